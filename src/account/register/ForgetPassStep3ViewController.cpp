#include "ForgetPassStep3ViewController.h"

#include "FlowReturns.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "client/ZRWebClient.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyStringCategory.h"
#include "widgets/ViewFeedback.h"

namespace kelo {

ForgetPassStep3ViewController::ForgetPassStep3ViewController(QObject *parent) : ModelTableViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("ForgetPassStep3ViewController")));
}

void ForgetPassStep3ViewController::setPhone(const QString &phone)
{
    m_phone = phone;
    emit flowChanged();
}

void ForgetPassStep3ViewController::setCaptcha(const QString &captcha)
{
    m_captcha = captcha;
    emit flowChanged();
}

void ForgetPassStep3ViewController::passEdited(const QString &text)
{
    m_passText = text;
    applyFormRule();
}

void ForgetPassStep3ViewController::rePassEdited(const QString &text)
{
    m_rePassText = text;
    applyFormRule();
}

void ForgetPassStep3ViewController::applyFormRule()
{
    const int n = int(m_passText.size());
    m_nextEnabled = n >= kMinPassLength && n <= kMaxPassLength && m_passText == m_rePassText;
    emit fieldsChanged();
}

void ForgetPassStep3ViewController::passFieldReturn()
{
    emit focusRePassField();
}

void ForgetPassStep3ViewController::rePassFieldReturn()
{
    if (m_nextEnabled)
        nextAction();
}

void ForgetPassStep3ViewController::nextAction()
{
    if (!m_nextEnabled || m_sending)
        return;
    m_sending = true;
    endEditing();
    makeProgress(QStringLiteral("提交中..."));
    const QVariantMap params{
        {QStringLiteral("phone"), m_phone},
        {QStringLiteral("newLoginPassword"), MyStringCategory::changeToStringToMd5String(m_passText)},
        {QStringLiteral("captcha"), m_captcha},
    };
    ZRWebClient::forgetPassWithParams(params, this, [this](const ZRReply &reply) { handleResetReply(reply); });
}

void ForgetPassStep3ViewController::handleResetReply(const ZRReply &reply)
{
    m_sending = false;
    hiddenProgress();
    if (reply.code() != ZRCodeSuccess) {
        handleErrorWithErrorResponse(reply);
        return;
    }
    ViewFeedback::window()->makeToast(QStringLiteral("充值密码成功赶快登录吧!"));
    ProjectUtil::saveLoginPhone(m_phone);
    NavigationController *nav = navigationController();
    if (ViewController *target = flowReturnTarget(nav, this, FlowReturn::LoginScreen))
        nav->popToViewController(target, true);
}

} // namespace kelo
