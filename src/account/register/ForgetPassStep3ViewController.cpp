/*
 * Sends the reset with the phone and SMS code handed on from step 2 and the MD5 of the new
 * password. The reply is handled in two parts. The first lambda toasts on the window and stores
 * the phone even when the student has left this screen. handleResetReply then clears the busy flag
 * and pops back to the login screen.
 */
#include "ForgetPassStep3ViewController.h"

#include "FlowReturns.h"
#include "PassLength.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "client/ZRWebClient.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyStringCategory.h"
#include "widgets/ViewFeedback.h"

namespace kelo {

ForgetPassStep3ViewController::ForgetPassStep3ViewController(QObject *parent)
    : NewPassStepViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("ForgetPassStep3ViewController")));
}

bool ForgetPassStep3ViewController::isFormComplete() const
{
    // A mismatch only keeps the button grey.
    return passlength::fits(passText()) && passText() == rePassText();
}

void ForgetPassStep3ViewController::rePassFieldReturn()
{
    if (isNextEnabled())
        nextAction();
}

void ForgetPassStep3ViewController::nextAction()
{
    // m_sending blocks a second tap or return while a reset is on its way; handleResetReply clears
    // it.
    if (!isNextEnabled() || m_sending)
        return;
    m_sending = true;
    endEditing();
    makeProgress(QStringLiteral("提交中..."));
    const QVariantMap params{
        {QStringLiteral("phone"), phone()},
        {QStringLiteral("newLoginPassword"), MyStringCategory::changeToStringToMd5String(passText())},
        {QStringLiteral("captcha"), captcha()},
    };
    // A reset the server made is told on the window, and its phone stored for the login screen, even
    // when the student left meanwhile.
    ZRWebClient::forgetPassWithParams(params, nullptr,
                                      outlivingReply(
                                          [phone = phone()](const ZRReply &reply) {
                                              // A refused reset shows no toast and leaves the
                                              // stored login phone as it was.
                                              if (reply.code() != ZRCodeSuccess)
                                                  return;
                                              ViewFeedback::window()->makeToast(
                                                  QStringLiteral("充值密码成功赶快登录吧!"));
                                              // The login screen reads this phone in
                                              // viewWillAppear, so it shows it after the pop.
                                              ProjectUtil::saveLoginPhone(phone);
                                          },
                                          [this](const ZRReply &reply) { handleResetReply(reply); }));
}

void ForgetPassStep3ViewController::handleResetReply(const ZRReply &reply)
{
    // Cleared first, so after a failure the student can send again.
    m_sending = false;
    hiddenProgress();
    if (reply.code() != ZRCodeSuccess) {
        handleErrorWithErrorResponse(reply);
        return;
    }
    NavigationController *nav = navigationController();
    // With no target (no navigation controller, or nothing below this screen), the screen stays
    // where it is.
    if (ViewController *target = flowReturnTarget(nav, this, FlowReturn::LoginScreen))
        nav->popToViewController(target, true);
}

} // namespace kelo
