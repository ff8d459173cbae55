#include "AccountWalk.h"

#include "AppShell.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"

namespace kelo::accountwalk {

NavigationController *freshStack()
{
    Window *window = AppDelegate::sharedWindow();
    if (!window)
        return nullptr;
    // An action sheet left open by an earlier step is answered with its cancel button.
    for (AlertView *alert : window->alerts())
        if (alert->style() == AlertView::ActionSheet)
            alert->clickButtonAtIndex(int(alert->buttonTitles().size()) - 1);
    for (ViewController *presented : window->presentedViewControllers())
        window->dismissPresentedViewController(presented, false);
    NavigationController *nav = AppShell::shownStack();
    if (!nav)
        return nullptr;
    nav->popToRootViewControllerAnimated(false);
    return nav;
}

ViewController *push(NavigationController *nav, const QString &identifier, const QString &title)
{
    if (!nav)
        return nullptr;
    ViewController *screen = Storyboard::main().instantiateViewControllerWithIdentifier(identifier);
    if (!screen)
        return nullptr;
    screen->setTitle(title);
    nav->pushViewController(screen, false);
    return screen;
}

} // namespace kelo::accountwalk
