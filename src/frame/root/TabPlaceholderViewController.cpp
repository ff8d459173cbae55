#include "TabPlaceholderViewController.h"

#include "RootViewController.h"
#include "base/Storyboard.h"

namespace kelo {

TabPlaceholderViewController::TabPlaceholderViewController(const QString &title, QObject *parent)
    : ViewController(parent)
{
    setTitle(title);
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("TabPlaceholderViewController")));
    setBackgroundColor(QColor(240, 240, 240));
    // The page draws its own bar with the menu button.
    setNavigationBarHidden(true);
}

void TabPlaceholderViewController::extendKQSideMenu()
{
    if (RootViewController *root = RootViewController::sideMenuOf(this))
        root->presentLeftMenuViewController();
}

void TabPlaceholderViewController::viewWillAppear()
{
    ViewController::viewWillAppear();
    if (RootViewController *root = RootViewController::sideMenuOf(this))
        root->setPanGestureEnabled(true);
}

} // namespace kelo
