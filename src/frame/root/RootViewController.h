#pragma once
// The root frame: the side-menu container that the outer navigation controller holds as its root.
// Its content is the tab bar "TabBarVC" and its left menu the side bar. The frame shows without a
// navigation bar; every screen pushed above it on the outer stack shows one.
//
// The menu is presented from a bar button of a tab page (presentLeftMenuViewController) or by a
// sideways drag on the content while the pan gesture is on (the tab pages switch it per tab). Just
// before the menu shows, the delegate hears sideMenuWillShowMenuViewController once per showing.
// RootViewController.qml draws it: the menu under the content, which slides aside with a shadow.
#include "base/TabPage.h"
#include "base/ViewController.h"

#include <QColor>
#include <QPointF>
#include <QPointer>

Q_MOC_INCLUDE("TabBarController.h")
Q_MOC_INCLUDE("SideBarViewController.h")

namespace kelo {

class RootViewController;
class SideBarViewController;
class TabBarController;

// The side-menu container's delegate role.
class SideMenuDelegate {
public:
    virtual ~SideMenuDelegate() = default;
    virtual void sideMenuWillShowMenuViewController(RootViewController *sideMenu, ViewController *menu) = 0;
};

class RootViewController : public ViewController, public SideMenuHost {
    Q_OBJECT
    QML_NAMED_ELEMENT(RootController)
    QML_UNCREATABLE("the storyboard makes the root frame")
    Q_PROPERTY(kelo::TabBarController *contentViewController READ contentViewController CONSTANT)
    Q_PROPERTY(kelo::SideBarViewController *leftMenuViewController READ leftMenuViewController CONSTANT)
    Q_PROPERTY(bool menuVisible READ isMenuVisible NOTIFY menuVisibleChanged)
    Q_PROPERTY(bool panGestureEnabled READ isPanGestureEnabled WRITE setPanGestureEnabled NOTIFY
                   panGestureEnabledChanged)
    // The container's settings, for its view.
    Q_PROPERTY(int statusBarStyle READ statusBarStyle NOTIFY menuVisibleChanged)
    Q_PROPERTY(bool contentViewShadowEnabled READ contentViewShadowEnabled CONSTANT)
    Q_PROPERTY(QColor contentViewShadowColor READ contentViewShadowColor CONSTANT)
    Q_PROPERTY(QPointF contentViewShadowOffset READ contentViewShadowOffset CONSTANT)
    Q_PROPERTY(qreal contentViewShadowOpacity READ contentViewShadowOpacity CONSTANT)
    Q_PROPERTY(qreal contentViewShadowRadius READ contentViewShadowRadius CONSTANT)
    Q_PROPERTY(bool bouncesHorizontally READ bouncesHorizontally CONSTANT)
public:
    Q_INVOKABLE explicit RootViewController(QObject *parent = nullptr);
    ~RootViewController() override;

    // The side-menu container that holds a screen (its content or menu, at any depth), or null.
    static RootViewController *sideMenuOf(const ViewController *screen);

    TabBarController *contentViewController() const { return m_content; }
    SideBarViewController *leftMenuViewController() const { return m_leftMenu; }

    bool isMenuVisible() const { return m_menuVisible; }
    bool isPanGestureEnabled() const override { return m_panGestureEnabled; }
    void setPanGestureEnabled(bool enabled) override;

    // The delegate (not owned; forgotten when its QObject is destroyed).
    void setDelegate(SideMenuDelegate *delegate, QObject *guard);

    Q_INVOKABLE void presentLeftMenuViewController() override;
    Q_INVOKABLE void hideMenuViewController();
    // The view tells this as a drag starts to open the menu; the delegate hears it once per showing.
    Q_INVOKABLE void menuWillShow();

    int statusBarStyle() const { return m_menuVisible ? 1 : 0; }
    bool contentViewShadowEnabled() const { return true; }
    QColor contentViewShadowColor() const { return QColor(Qt::cyan); }
    QPointF contentViewShadowOffset() const { return QPointF(0, 0); }
    qreal contentViewShadowOpacity() const { return 0.6; }
    qreal contentViewShadowRadius() const { return 12; }
    bool bouncesHorizontally() const { return false; }

    // The menu's view lies under the content all the time, so both are shown with the frame.
    QList<ViewController *> shownChildViewControllers() const override;

signals:
    void menuVisibleChanged();
    void panGestureEnabledChanged();

private:
    void setMenuVisible(bool visible);

    TabBarController *m_content = nullptr;
    SideBarViewController *m_leftMenu = nullptr;
    SideMenuDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard;
    bool m_menuVisible = false;
    bool m_willShowSent = false;
    bool m_panGestureEnabled = true;
};

} // namespace kelo
