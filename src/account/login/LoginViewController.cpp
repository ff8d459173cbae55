#include "LoginViewController.h"

#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "client/ZRWebClient.h"
#include "core/RecordMapper.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyStringCategory.h"

namespace kelo {

LoginViewController::LoginViewController(QObject *parent) : ModelTableViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("LoginViewController")));
}

void LoginViewController::loginSuccessHandle(std::function<void()> action)
{
    m_successAction = std::move(action);
}

void LoginViewController::setPhoneText(const QString &text)
{
    if (text == m_phoneText)
        return;
    m_phoneText = text;
    emit phoneTextChanged();
}

void LoginViewController::setPassText(const QString &text)
{
    if (text == m_passText)
        return;
    m_passText = text;
    emit passTextChanged();
}

void LoginViewController::phoneEdited(const QString &text)
{
    setPhoneText(text);
    applyFormRule();
}

void LoginViewController::passEdited(const QString &text)
{
    setPassText(text);
    applyFormRule();
}

void LoginViewController::applyFormRule()
{
    const bool enabled = !m_phoneText.isEmpty() && !m_passText.isEmpty();
    if (enabled == m_loginEnabled)
        return;
    m_loginEnabled = enabled;
    emit loginEnabledChanged();
}

void LoginViewController::viewWillAppear()
{
    ModelTableViewController::viewWillAppear();
    // Also on coming back from registration or reset, which store the phone they used.
    const QString phone = ProjectUtil::getLoginPhone();
    setPhoneText(phone.isNull() ? QString(QLatin1String("")) : phone);
}

void LoginViewController::phoneFieldReturn()
{
    emit focusPassField();
}

void LoginViewController::passFieldReturn()
{
    if (m_loginEnabled)
        loginAction();
}

void LoginViewController::showPassAction()
{
    m_passVisible = !m_passVisible;
    emit passVisibleChanged();
}

namespace {

// The login record of a reply that logs in, or null. A success without the record, or with a token
// that cannot go into a header, is no login: nothing is stored and nothing runs.
const ZRLoginData *acceptedLogin(const ZRReply &reply)
{
    if (reply.code() != ZRCodeSuccess)
        return nullptr;
    const auto *login = reply.as<ZRLoginResponse>();
    if (!login || RecordMapper::isEmpty(login->data) ||
        (!login->data.token.isEmpty() && !ProjectUtil::isUsableToken(login->data.token)))
        return nullptr;
    return &login->data;
}

} // namespace

void LoginViewController::loginAction()
{
    endEditing();
    makeProgress(QStringLiteral("登录中..."));
    const QVariantMap params{
        {QStringLiteral("loginName"), m_phoneText},
        {QStringLiteral("loginPassword"), MyStringCategory::changeToStringToMd5String(m_passText)},
    };
    // A login the server accepted is kept even when the student left meanwhile: the server now
    // holds that session. Only the way back and the opener's step need this screen. A login the
    // student made while this one was on its way stays: it is the newer.
    const QString phone = m_phoneText;
    const quint64 loginsBefore = ProjectUtil::loginCount();
    ZRWebClient::loginWithParams(params, nullptr,
                                 outlivingReply(
                                     [phone, loginsBefore](const ZRReply &reply) {
                                         if (const ZRLoginData *login = acceptedLogin(reply))
                                             if (ProjectUtil::saveLoginInfoWith(*login, loginsBefore))
                                                 ProjectUtil::saveLoginPhone(phone);
                                     },
                                     [this](const ZRReply &reply) { handleLoginReply(reply); }));
}

void LoginViewController::handleLoginReply(const ZRReply &reply)
{
    hiddenProgress();
    if (reply.code() != ZRCodeSuccess) {
        handleErrorWithErrorResponse(reply);
        return;
    }
    if (!acceptedLogin(reply)) {
        ZRResponse failure = *reply.response();
        if (failure.codeInfo.isEmpty())
            failure.codeInfo = ZRNetworkFailureText();
        handleErrorWithErrorResponse(failure);
        return;
    }

    // The screen is released after its pop: keep the action, and run it only once.
    std::function<void()> action = std::exchange(m_successAction, {});
    if (NavigationController *nav = navigationController()) {
        ViewController *below = nav->viewControllerBelow(this);
        if (below && (below->isKindOfClass(QStringLiteral("ChangeLoginPassViewController")) ||
                      below->isKindOfClass(QStringLiteral("SideBarViewController"))))
            nav->popToRootViewControllerAnimated(true);
        else if (below)
            nav->popToViewController(below, true);
    }
    if (action)
        action();
}

void LoginViewController::registerAction()
{
    pushStoryboardScreen(QStringLiteral("RegisterStep1ViewController"), QStringLiteral("注册"));
}

void LoginViewController::forgetPass()
{
    pushStoryboardScreen(QStringLiteral("ForgetPassStep1ViewController"), QStringLiteral("忘记密码"));
}

} // namespace kelo
