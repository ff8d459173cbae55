#pragma once
// Helpers of the account screens' steps in the --screenshots walk.
#include <QString>
#include <QStringList>

namespace kelo {

class NavigationController;
class ViewController;

namespace accountwalk {

// The stack of the window's root (the root frame's), popped back to its first screen; made around
// the root when the root is no stack.
NavigationController *freshStack();
// Pushes the storyboard screen titled `title` without animation; null when not registered.
ViewController *push(NavigationController *nav, const QString &identifier, const QString &title);

} // namespace accountwalk
} // namespace kelo
