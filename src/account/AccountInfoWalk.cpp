// Registration, password reset and account info in the --screenshots walk, against the demo server.
#include "AccountScreens.h"
#include "AccountWalk.h"
#include "AppShell.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "client/ZRWebClient.h"
#include "info/UserAccountInfoViewController.h"
#include "register/ForgetPassStep3ViewController.h"
#include "register/SmsCodeStepViewController.h"
#include "register/SmsPhoneStepViewController.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyStringCategory.h"

#include <QCoreApplication>

namespace kelo {

namespace {
constexpr int kSettleMs = 1200;

// The account screens need the demo student's session.
void withDemoLogin(std::function<void()> then)
{
    if (ProjectUtil::isLoggedIn()) {
        then();
        return;
    }
    const QVariantMap params{{QStringLiteral("loginName"), QStringLiteral("13856012345")},
                             {QStringLiteral("loginPassword"),
                              MyStringCategory::changeToStringToMd5String(QStringLiteral("123456"))}};
    ZRWebClient::loginWithParams(params, qApp, [then](const ZRReply &reply) {
        if (const auto *login = reply.as<ZRLoginResponse>(); login && reply.code() == ZRCodeSuccess)
            ProjectUtil::saveLoginInfoWith(login->data);
        then();
    });
}

UserAccountInfoViewController *openAccountInfo()
{
    NavigationController *nav = accountwalk::freshStack();
    return qobject_cast<UserAccountInfoViewController *>(
        accountwalk::push(nav, QStringLiteral("UserAccountInfoViewController"), QStringLiteral("个人信息")));
}
} // namespace

void addAccountInfoWalkSteps()
{
    using namespace accountwalk;
    AppShell::addWalkStep({QStringLiteral("account-1-register-step1"), [](AppShell &shell) {
                               NavigationController *nav = freshStack();
                               push(nav, QStringLiteral("LoginViewController"), QStringLiteral("登录"));
                               if (auto *step1 = qobject_cast<SmsPhoneStepViewController *>(
                                       push(nav, QStringLiteral("RegisterStep1ViewController"), QStringLiteral("注册"))))
                                   step1->phoneEdited(QStringLiteral("13900001111"));
                               expectTexts(shell, QStringLiteral("account-1-register-step1"),
                                           {QStringLiteral("注册"), QStringLiteral("13900001111"),
                                            QStringLiteral("获取验证码")},
                                           kSettleMs - 200);
                           },
                           kSettleMs});
    AppShell::addWalkStep({QStringLiteral("account-2-register-step2"), [](AppShell &shell) {
                               NavigationController *nav = freshStack();
                               push(nav, QStringLiteral("LoginViewController"), QStringLiteral("登录"));
                               push(nav, QStringLiteral("RegisterStep1ViewController"), QStringLiteral("注册"));
                               if (auto *step2 = qobject_cast<SmsCodeStepViewController *>(
                                       push(nav, QStringLiteral("RegisterStep2ViewController"), QStringLiteral("注册")))) {
                                   step2->setPhone(QStringLiteral("13900001111"));
                                   step2->codeEdited(QStringLiteral("4821"));
                               }
                               expectTexts(shell, QStringLiteral("account-2-register-step2"),
                                           {QStringLiteral("等待"), QStringLiteral("13900001111")}, kSettleMs - 200);
                           },
                           kSettleMs});
    AppShell::addWalkStep({QStringLiteral("account-3-reset-step3"), [](AppShell &shell) {
                               NavigationController *nav = freshStack();
                               push(nav, QStringLiteral("LoginViewController"), QStringLiteral("登录"));
                               if (auto *step3 = qobject_cast<ForgetPassStep3ViewController *>(
                                       push(nav, QStringLiteral("ForgetPassStep3ViewController"),
                                            QStringLiteral("忘记密码")))) {
                                   step3->setPhone(QStringLiteral("13856012345"));
                                   step3->passEdited(QStringLiteral("qinghe2026"));
                                   step3->rePassEdited(QStringLiteral("qinghe2026"));
                               }
                               expectTexts(shell, QStringLiteral("account-3-reset-step3"),
                                           {QStringLiteral("忘记密码"), QStringLiteral("13856012345"),
                                            QStringLiteral("提交")},
                                           kSettleMs - 200);
                           },
                           kSettleMs});
    AppShell::addWalkStep({QStringLiteral("account-4-account-info"), [](AppShell &shell) {
                               withDemoLogin([] { openAccountInfo(); });
                               expectTexts(shell, QStringLiteral("account-4-account-info"),
                                           {QStringLiteral("个人信息"), QStringLiteral("头像"),
                                            QStringLiteral("修改密码")},
                                           1800);
                           },
                           2000});
    AppShell::addWalkStep({QStringLiteral("account-5-account-info-sheet"), [](AppShell &shell) {
                               withDemoLogin([] {
                                   if (UserAccountInfoViewController *info = openAccountInfo())
                                       info->didSelectRowAtIndex(0);
                               });
                               expectTexts(shell, QStringLiteral("account-5-account-info-sheet"),
                                           {QStringLiteral("拍照"), QStringLiteral("从相册中选取"),
                                            QStringLiteral("取消")},
                                           1300);
                           },
                           1500});
}

} // namespace kelo
