#include "AccountScreens.h"

#include "AppShell.h"
#include "app/AppDelegate.h"
#include "base/LoginScreen.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "login/ChangeLoginPassViewController.h"
#include "login/LoginViewController.h"

namespace kelo {

namespace {
QUrl accountQml(const char *name)
{
    return qmlScreenUrl(QStringLiteral("Kelo.Account"), QString::fromLatin1(name));
}
} // namespace

void registerAccountScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<LoginViewController>(loginViewControllerIdentifier(),
                                                   accountQml("LoginViewController"));
    storyboard.registerScreen<ChangeLoginPassViewController>(QStringLiteral("ChangeLoginPassViewController"),
                                                             accountQml("ChangeLoginPassViewController"));
}

void addLoginWalkStep()
{
    AppShell::addWalkStep(
        {QStringLiteral("login"),
         [](AppShell &) {
             AppDelegate *app = AppDelegate::shared();
             if (!app)
                 return;
             ViewController *login =
                 Storyboard::main().instantiateViewControllerWithIdentifier(loginViewControllerIdentifier());
             if (!login)
                 return;
             login->setTitle(loginScreenTitle());
             Window *window = app->window();
             // Pushed over the screen shown, as an opener does: on its stack, or on
             // a stack made around it.
             auto *nav = qobject_cast<NavigationController *>(window->rootViewController());
             if (!nav) {
                 nav = window->rootViewController() ? new NavigationController(window->rootViewController())
                                                    : new NavigationController(login);
                 window->setRootViewController(nav);
             }
             nav->pushViewController(login, false);
         },
         800, {QStringLiteral("请输入手机号"), QStringLiteral("请输入密码"), QStringLiteral("快速注册"), QStringLiteral("忘记密码？")}});
}

} // namespace kelo
