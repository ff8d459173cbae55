#include "RootViewController.h"

#include "SideBarViewController.h"
#include "TabBarController.h"
#include "base/Storyboard.h"

namespace kelo {

RootViewController::RootViewController(QObject *parent) : ViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("RootViewController")));
    setBackgroundColor(Qt::transparent);
    // The frame has no bar of its own; what is pushed above it on the outer stack has one.
    setNavigationBarHidden(true);

    m_content = Storyboard::main().instantiate<TabBarController>(QStringLiteral("TabBarVC"));
    if (!m_content)
        m_content = new TabBarController;
    addChildViewController(m_content);

    m_leftMenu = new SideBarViewController;
    addChildViewController(m_leftMenu);
}

RootViewController::~RootViewController() = default;

RootViewController *RootViewController::sideMenuOf(const ViewController *screen)
{
    for (ViewController *p = screen ? screen->parentViewController() : nullptr; p; p = p->parentViewController()) {
        if (auto *root = qobject_cast<RootViewController *>(p))
            return root;
    }
    return nullptr;
}

void RootViewController::setPanGestureEnabled(bool enabled)
{
    if (enabled == m_panGestureEnabled)
        return;
    m_panGestureEnabled = enabled;
    emit panGestureEnabledChanged();
}

void RootViewController::setDelegate(SideMenuDelegate *delegate, QObject *guard)
{
    m_delegate = delegate;
    m_delegateGuard = guard;
}

void RootViewController::menuWillShow()
{
    if (m_willShowSent)
        return;
    m_willShowSent = true;
    if (m_delegate && m_delegateGuard)
        m_delegate->sideMenuWillShowMenuViewController(this, m_leftMenu);
}

void RootViewController::presentLeftMenuViewController()
{
    if (m_menuVisible)
        return;
    menuWillShow();
    setMenuVisible(true);
}

void RootViewController::hideMenuViewController()
{
    m_willShowSent = false;
    setMenuVisible(false);
}

void RootViewController::setMenuVisible(bool visible)
{
    if (visible == m_menuVisible)
        return;
    m_menuVisible = visible;
    emit menuVisibleChanged();
}

QList<ViewController *> RootViewController::shownChildViewControllers() const
{
    return {m_leftMenu, m_content};
}

} // namespace kelo
