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
    AppShell::addWalkStep({QStringLiteral("login"), [](AppShell &) {
                               AppDelegate *app = AppDelegate::shared();
                               if (!app)
                                   return;
                               ViewController *login = Storyboard::main().instantiateViewControllerWithIdentifier(
                                   loginViewControllerIdentifier());
                               if (!login)
                                   return;
                               login->setTitle(loginScreenTitle());
                               Window *window = app->window();
                               // On the app's own stack when it has one, else over whatever is shown.
                               if (auto *nav = qobject_cast<NavigationController *>(window->rootViewController()))
                                   nav->pushViewController(login, false);
                               else
                                   window->presentViewController(new NavigationController(login), false);
                           },
                           800});
}

} // namespace kelo
