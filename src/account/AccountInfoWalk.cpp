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
// The wait given to each of the three registration and reset steps. The two account-info steps
// pass 2000 and 1500 instead, since they log in to the demo first and only then open their screen.
constexpr int kSettleMs = 1200;

// Opens the account info screen titled 个人信息 on a fresh stack. The result is null when push yields
// null or the screen pushed is not a UserAccountInfoViewController, so callers must check it, as
// step 5 does.
UserAccountInfoViewController *openAccountInfo()
{
    NavigationController *nav = accountwalk::freshStack();
    return qobject_cast<UserAccountInfoViewController *>(
        accountwalk::push(nav, QStringLiteral("UserAccountInfoViewController"), QStringLiteral("个人信息")));
}
} // namespace

// Adds five steps in this order. Each one rebuilds its stack from freshStack(), so no step depends
// on what the one before left on screen. The last field of each step holds strings from the screen
// it sets up: its title, the number typed and labels.
void addAccountInfoWalkSteps()
{
    using namespace accountwalk;
    // Login is pushed first so that registration sits over it, as when it is reached from login.
    // If the cast fails, the screen is still shown, just with an empty field.
    AppShell::addWalkStep({QStringLiteral("account-1-register-step1"), [](AppShell &) {
                               NavigationController *nav = freshStack();
                               push(nav, QStringLiteral("LoginViewController"), QStringLiteral("登录"));
                               if (auto *step1 = qobject_cast<SmsPhoneStepViewController *>(
                                       push(nav, QStringLiteral("RegisterStep1ViewController"), QStringLiteral("注册"))))
                                   step1->phoneEdited(QStringLiteral("13900001111"));
                           },
                           kSettleMs,
                           {QStringLiteral("注册"), QStringLiteral("13900001111"),
                                            QStringLiteral("获取验证码")}});
    // The whole path is pushed in order: login, registration step 1, then step 2. Only the top
    // screen is filled in.
    AppShell::addWalkStep({QStringLiteral("account-2-register-step2"), [](AppShell &) {
                               NavigationController *nav = freshStack();
                               push(nav, QStringLiteral("LoginViewController"), QStringLiteral("登录"));
                               push(nav, QStringLiteral("RegisterStep1ViewController"), QStringLiteral("注册"));
                               if (auto *step2 = qobject_cast<SmsCodeStepViewController *>(
                                       push(nav, QStringLiteral("RegisterStep2ViewController"), QStringLiteral("注册")))) {
                                   // This is the same number as step 1 types, and it is one of the
                                   // strings listed for this step.
                                   step2->setPhone(QStringLiteral("13900001111"));
                                   step2->codeEdited(QStringLiteral("4821"));
                               }
                           },
                           kSettleMs,
                           {QStringLiteral("等待"), QStringLiteral("13900001111")}});
    // The reset's third screen goes straight over login, skipping the reset's first two screens.
    AppShell::addWalkStep({QStringLiteral("account-3-reset-step3"), [](AppShell &) {
                               NavigationController *nav = freshStack();
                               push(nav, QStringLiteral("LoginViewController"), QStringLiteral("登录"));
                               if (auto *step3 = qobject_cast<ForgetPassStep3ViewController *>(
                                       push(nav, QStringLiteral("ForgetPassStep3ViewController"),
                                            QStringLiteral("忘记密码")))) {
                                   step3->setPhone(QStringLiteral("13856012345"));
                                   // Both password fields get the same value, so the two entries
                                   // match.
                                   step3->passEdited(QStringLiteral("qinghe2026"));
                                   step3->rePassEdited(QStringLiteral("qinghe2026"));
                               }
                           },
                           kSettleMs,
                           {QStringLiteral("忘记密码"), QStringLiteral("13856012345"),
                                            QStringLiteral("提交")}});
    // The screen is opened only in the callback, once the demo login has run.
    AppShell::addWalkStep({QStringLiteral("account-4-account-info"), [](AppShell &) {
                               AppShell::logInToDemo([] { openAccountInfo(); });
                           },
                           2000,
                           {QStringLiteral("个人信息"), QStringLiteral("头像"),
                                            QStringLiteral("修改密码")}});
    // Row 0 is selected as a tap would select it. The strings listed are the choices of the sheet
    // this brings up.
    AppShell::addWalkStep({QStringLiteral("account-5-account-info-sheet"), [](AppShell &) {
                               AppShell::logInToDemo([] {
                                   if (UserAccountInfoViewController *info = openAccountInfo())
                                       info->didSelectRowAtIndex(0);
                               });
                           },
                           1500,
                           {QStringLiteral("拍照"), QStringLiteral("从相册中选取"),
                                            QStringLiteral("取消")}});
}

} // namespace kelo
