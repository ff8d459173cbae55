#include "SmsPhoneStepViewController.h"

#include "base/Storyboard.h"
#include "base/Window.h"
#include "client/ZRWebClient.h"
#include "widgets/ViewFeedback.h"

namespace kelo {

SmsPhoneStepViewController::SmsPhoneStepViewController(QObject *parent) : ModelTableViewController(parent) {}

void SmsPhoneStepViewController::phoneEdited(const QString &text)
{
    if (text != m_phoneText) {
        m_phoneText = text;
        emit phoneTextChanged();
    }
    const bool enabled = m_phoneText.size() == kPhoneLength;
    if (enabled != m_nextEnabled) {
        m_nextEnabled = enabled;
        emit nextEnabledChanged();
    }
}

void SmsPhoneStepViewController::nextStepAction()
{
    if (!m_nextEnabled)
        return;
    endEditing();
    makeProgress(QStringLiteral("获取中..."));
    // The code the server sent is told on the window even when the student left meanwhile.
    ZRWebClient::getCaptchaWithParams({{QStringLiteral("phone"), m_phoneText}}, nullptr,
                                      outlivingReply(toastOnSuccess(codeSentText()),
                                                     [this](const ZRReply &reply) { handleCaptchaReply(reply); }));
}

void SmsPhoneStepViewController::handleCaptchaReply(const ZRReply &reply)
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
    const QString phone = m_phoneText;
    pushStoryboardScreen(nextStepIdentifier(), flowTitle(),
                         [phone](ViewController *next) { next->handOver("phone", phone); });
}

RegisterStep1ViewController::RegisterStep1ViewController(QObject *parent) : SmsPhoneStepViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("RegisterStep1ViewController")));
}

ForgetPassStep1ViewController::ForgetPassStep1ViewController(QObject *parent) : SmsPhoneStepViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("ForgetPassStep1ViewController")));
}

} // namespace kelo
