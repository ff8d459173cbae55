#include "RootFrame.h"

#include "EmptyRootFrameViewController.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"

namespace kelo {

NavigationController *openRootFrame(Window *window)
{
    if (!window)
        return nullptr;
    ViewController *root =
        Storyboard::main().instantiateViewControllerWithIdentifier(rootViewControllerIdentifier());
    if (!root)
        root = new EmptyRootFrameViewController;
    auto *navigation = new NavigationController(root);
    window->setRootViewController(navigation);
    return navigation;
}

NavigationController *rootFrameNavigation(Window *window)
{
    return window ? qobject_cast<NavigationController *>(window->rootViewController()) : nullptr;
}

} // namespace kelo
