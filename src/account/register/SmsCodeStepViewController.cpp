/*
 * Drives step 2 of both SMS flows. The count-down starts on first load. Each edit of the code
 * works out again whether Next is enabled. A resend asks the server for a new code and, on
 * success, restarts the count-down. Next asks the server to check the phone and code, then pushes
 * the flow's step 3 with both. Both requests go through outlivingReply with a separate window part
 * and screen handler. The two subclasses only choose their QML screen; the step 3 identifier and
 * title come from their header overrides.
 */
#include "SmsCodeStepViewController.h"

#include "SmsPhoneStepViewController.h"
#include "base/Storyboard.h"
#include "client/ZRWebClient.h"
#include "widgets/ViewFeedback.h"

namespace kelo {

namespace {
// What step 2 hands on to step 3 (both flows' step 3 take these two properties).
void handOn(ViewController *next, const QString &phone, const QString &captcha)
{
    // With no pushed screen there is nothing to hand the phone and code to, so the hand-over is
    // skipped.
    if (!next)
        return;
    next->handOver("phone", phone);
    next->handOver("captcha", captcha);
}
} // namespace

SmsCodeStepViewController::SmsCodeStepViewController(QObject *parent)
    : ModelTableViewController(parent), m_countdown(new SmsCountdown(this))
{
}

void SmsCodeStepViewController::setPhone(const QString &phone)
{
    // An equal phone changes nothing and emits nothing, so phoneChanged fires only on a real
    // change.
    if (phone == m_phone)
        return;
    m_phone = phone;
    emit phoneChanged();
}

void SmsCodeStepViewController::firstLoad()
{
    m_countdown->start();
}

void SmsCodeStepViewController::codeEdited(const QString &text)
{
    if (text != m_codeText) {
        m_codeText = text;
        emit codeTextChanged();
    }
    // Only the length counts, whatever the characters are: 5 or 7 characters both leave Next
    // disabled, and exactly 6 enables it.
    const bool enabled = m_codeText.size() == kCodeLength;
    // Emitted only when the flag flips, so typing a 4th character after a 3rd sends no signal.
    if (enabled != m_nextEnabled) {
        m_nextEnabled = enabled;
        emit nextEnabledChanged();
    }
}

void SmsCodeStepViewController::getIdentityCodeAction()
{
    // Two guards. The count-down must have reached 0, and a resend already in flight blocks a
    // second tap, so only one code is asked for at a time.
    if (!m_countdown->isTouchable() || m_resending)
        return;
    m_resending = true;
    makeProgress(QStringLiteral("获取中..."));
    ZRWebClient::getCaptchaWithParams({{QStringLiteral("phone"), m_phone}}, nullptr,
                                      outlivingReply({}, [this](const ZRReply &reply) { handleResendReply(reply); },
                                                     toastOnSuccess(SmsPhoneStepViewController::codeSentText())));
}

void SmsCodeStepViewController::handleResendReply(const ZRReply &reply)
{
    // Reset before anything else, so either outcome frees the button. On failure the count-down is
    // not restarted and stays at 0, so the button is touchable again at once.
    m_resending = false;
    hiddenProgress();
    if (reply.code() != ZRCodeSuccess) {
        handleErrorWithErrorResponse(reply);
        return;
    }
    makeToast(SmsPhoneStepViewController::codeSentText());
    // Restarting puts the button back to 120 seconds and makes it untouchable.
    m_countdown->start();
}

void SmsCodeStepViewController::nextStepAction()
{
    // The same gate as the bound button, for a call that does not come through it.
    if (!m_nextEnabled)
        return;
    endEditing();
    makeProgress(QStringLiteral("核对中..."));
    const QVariantMap params{{QStringLiteral("phone"), m_phone}, {QStringLiteral("captcha"), m_codeText}};
    ZRWebClient::checkCaptchaWithWithParams(params, nullptr,
                                            outlivingReply(toastOnSuccess(QStringLiteral("验证码正确")),
                                                           [this](const ZRReply &reply) { handleCheckReply(reply); }));
}

void SmsCodeStepViewController::handleCheckReply(const ZRReply &reply)
{
    hiddenProgress();
    if (reply.code() != ZRCodeSuccess) {
        handleErrorWithErrorResponse(reply);
        return;
    }
    // Covered by a screen the student opened meanwhile: the window has told the outcome, and the
    // flow does not lead on over what covers it.
    if (!isInWindow())
        return;
    // Captured by value, so step 3 gets the phone and code as they were checked, whatever is
    // edited here later.
    const QString phone = m_phone;
    const QString captcha = m_codeText;
    pushStoryboardScreen(nextStepIdentifier(), flowTitle(),
                         [phone, captcha](ViewController *next) { handOn(next, phone, captcha); });
}

RegisterStep2ViewController::RegisterStep2ViewController(QObject *parent) : SmsCodeStepViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("RegisterStep2ViewController")));
}

ForgetPassStep2ViewController::ForgetPassStep2ViewController(QObject *parent) : SmsCodeStepViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("ForgetPassStep2ViewController")));
}

} // namespace kelo
