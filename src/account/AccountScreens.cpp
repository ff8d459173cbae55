/*
 * Registers the account module's screens with a storyboard, each under an identifier string, with
 * its QML file taken from the Kelo.Account module. registerAccountScreens registers login and
 * change-password itself, then calls the two other registration functions, so one call puts in
 * every screen here. The login walk step looks up its screen in Storyboard::main() by the same
 * identifier, so registration must already have run when that step runs.
 */
#include "AccountScreens.h"

#include "AppShell.h"
#include "app/AppDelegate.h"
#include "base/LoginScreen.h"
#include "base/ResumeEditorScreen.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "login/ChangeLoginPassViewController.h"
#include "feedback/AboutViewController.h"
#include "feedback/FeedBackViewController.h"
#include "feedback/InviteFriendsViewController.h"
#include "info/UserAccountInfoViewController.h"
#include "login/LoginViewController.h"
#include "register/ForgetPassStep3ViewController.h"
#include "resume/MyResumeViewController.h"
#include "register/RegisterStep3ViewController.h"
#include "register/SmsCodeStepViewController.h"
#include "register/SmsPhoneStepViewController.h"
#include "wallet/AccoutBalanceViewController.h"
#include "wallet/ApplyWithdrawViewController.h"
#include "wallet/SetWithdrawAccountViewController.h"

namespace kelo {

namespace {
// Builds the screen's URL with qmlScreenUrl for module Kelo.Account. For example,
// accountQml("AboutViewController") names the QML screen AboutViewController in that module. The
// name is read as Latin-1.
QUrl accountQml(const char *name)
{
    return qmlScreenUrl(QStringLiteral("Kelo.Account"), QString::fromLatin1(name));
}
} // namespace

// The login key comes from loginViewControllerIdentifier() rather than a literal. Any lookup, such
// as the one in addLoginWalkStep, must use the same function to find it.
void registerAccountScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<LoginViewController>(loginViewControllerIdentifier(),
                                                   accountQml("LoginViewController"));
    storyboard.registerScreen<ChangeLoginPassViewController>(QStringLiteral("ChangeLoginPassViewController"),
                                                             accountQml("ChangeLoginPassViewController"));
    registerAccountInfoScreens(storyboard);
    registerWalletScreens(storyboard);
}

// Except for the resume editor, the identifier string and the QML file name are both the class
// name. The walk finds screens by these strings, so renaming one here breaks its push there.
void registerAccountInfoScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<RegisterStep1ViewController>(QStringLiteral("RegisterStep1ViewController"),
                                                           accountQml("RegisterStep1ViewController"));
    storyboard.registerScreen<RegisterStep2ViewController>(QStringLiteral("RegisterStep2ViewController"),
                                                           accountQml("RegisterStep2ViewController"));
    storyboard.registerScreen<RegisterStep3ViewController>(QStringLiteral("RegisterStep3ViewController"),
                                                           accountQml("RegisterStep3ViewController"));
    storyboard.registerScreen<ForgetPassStep1ViewController>(QStringLiteral("ForgetPassStep1ViewController"),
                                                             accountQml("ForgetPassStep1ViewController"));
    storyboard.registerScreen<ForgetPassStep2ViewController>(QStringLiteral("ForgetPassStep2ViewController"),
                                                             accountQml("ForgetPassStep2ViewController"));
    storyboard.registerScreen<ForgetPassStep3ViewController>(QStringLiteral("ForgetPassStep3ViewController"),
                                                             accountQml("ForgetPassStep3ViewController"));
    storyboard.registerScreen<UserAccountInfoViewController>(QStringLiteral("UserAccountInfoViewController"),
                                                             accountQml("UserAccountInfoViewController"));
    // Registered under resumeEditorIdentifier(), so lookups must use that function and not the
    // class name.
    storyboard.registerScreen<MyResumeViewController>(resumeEditorIdentifier(), accountQml("MyResumeViewController"));
}

// Besides the wallet screens, this also registers feedback, about and invite. Identifiers are kept
// exactly as the class names are spelled.
void registerWalletScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<FeedBackViewController>(QStringLiteral("FeedBackViewController"),
                                                      accountQml("FeedBackViewController"));
    storyboard.registerScreen<AboutViewController>(QStringLiteral("AboutViewController"),
                                                   accountQml("AboutViewController"));
    storyboard.registerScreen<InviteFriendsViewController>(QStringLiteral("InviteFriendsViewController"),
                                                           accountQml("InviteFriendsViewController"));
    storyboard.registerScreen<SetWithdrawAccountViewController>(QStringLiteral("SetWithdrawAccountViewController"),
                                                                accountQml("SetWithdrawAccountViewController"));
    storyboard.registerScreen<ApplyWithdrawViewController>(QStringLiteral("ApplyWithdrawViewController"),
                                                           accountQml("ApplyWithdrawViewController"));
    storyboard.registerScreen<AccoutBalanceViewController>(QStringLiteral("AccoutBalanceViewController"),
                                                           accountQml("AccoutBalanceViewController"));
}

// Adds a step named "login" with an 800 ms value. Its strings are the login screen's field prompts
// and its two links.
void addLoginWalkStep()
{
    AppShell::addWalkStep(
        {QStringLiteral("login"),
         [](AppShell &) {
             AppDelegate *app = AppDelegate::shared();
             // Without a shared AppDelegate, the step shows nothing.
             if (!app)
                 return;
             ViewController *login =
                 Storyboard::main().instantiateViewControllerWithIdentifier(loginViewControllerIdentifier());
             // The instantiation gives null when the identifier was not registered, and then
             // nothing is pushed.
             if (!login)
                 return;
             // The title is set on the new instance before it is pushed.
             login->setTitle(loginScreenTitle());
             // Pushed over the screen shown, as an opener does.
             AppShell::pushOverShownStack(login);
         },
         800, {QStringLiteral("请输入手机号"), QStringLiteral("请输入密码"), QStringLiteral("快速注册"), QStringLiteral("忘记密码？")}});
}

} // namespace kelo
