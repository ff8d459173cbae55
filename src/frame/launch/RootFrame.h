#pragma once
// Opening the root frame, the same way from every place (the advert, the login choice, a push
// link): the storyboard screen "RootViewController" becomes the root of a new navigation
// controller, which becomes the window's root. While no module has registered that identifier,
// an empty frame (EmptyRootFrameViewController) stands in.
#include <QString>

namespace kelo {

class NavigationController;
class Window;

inline QString rootViewControllerIdentifier()
{
    return QStringLiteral("RootViewController");
}

// Returns the new root navigation controller (nullptr without a window).
NavigationController *openRootFrame(Window *window);

// The window's root when it is already a root frame's navigation controller, else nullptr.
NavigationController *rootFrameNavigation(Window *window);

} // namespace kelo
