#include "NavigationController.h"

#include "PressClock.h"
#include "Storyboard.h"

#include <QTimer>

namespace kelo {

NavigationController::NavigationController(ViewController *rootViewController, QObject *parent)
    : ViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("NavigationView")));
    if (rootViewController) {
        adopt(rootViewController);
        m_stack.append(rootViewController);
    }
}

NavigationController::~NavigationController()
{
    // The children go with the QObject tree; they must not call back into a half-destroyed stack.
    for (ViewController *c : std::as_const(m_stack))
        disconnect(c, nullptr, this, nullptr);
    // A released screen still waiting for its timer would otherwise outlive everything.
    for (const QPointer<ViewController> &c : std::as_const(m_leaving))
        if (c && !c->parent())
            delete c.data();
}

int NavigationController::indexOfViewController(const ViewController *controller) const
{
    return int(m_stack.indexOf(const_cast<ViewController *>(controller)));
}

ViewController *NavigationController::viewControllerBelow(const ViewController *controller) const
{
    const int at = indexOfViewController(controller);
    return at > 0 ? m_stack.at(at - 1) : nullptr;
}

void NavigationController::adopt(ViewController *controller)
{
    addChildViewController(controller);
    // The typed pointer is kept from here: by the time `destroyed` is sent the screen is only a
    // QObject any more, and casting it back would be undefined. It is compared, never used.
    connect(controller, &QObject::destroyed, this, [this, controller] {
        // A screen deleted while on the stack just leaves it.
        if (m_stack.removeAll(controller) > 0)
            finishChange(false);
    });
}

void NavigationController::release(const QList<ViewController *> &controllers)
{
    for (ViewController *c : controllers) {
        disconnect(c, &QObject::destroyed, this, nullptr);
        c->removeFromParentViewController();
        c->markReleased();
        if (m_releaseDelayMs > 0) {
            m_leaving.removeAll(nullptr);
            m_leaving.append(c);
            QTimer::singleShot(m_releaseDelayMs, c, &QObject::deleteLater);
        } else {
            c->deleteLater();
        }
    }
}

void NavigationController::finishChange(bool animated)
{
    PressClock::acted();
    emit viewControllersChanged();
    emit stackChanged(animated);
    setNeedsAppearanceUpdate();
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    QList<ViewController *> next;
    for (ViewController *c : controllers)
        if (c && !next.contains(c))
            next.append(c);
    QList<ViewController *> leaving;
    for (ViewController *c : std::as_const(m_stack))
        if (!next.contains(c))
            leaving.append(c);
    for (ViewController *c : std::as_const(next))
        if (!m_stack.contains(c))
            adopt(c);
    m_stack = next;
    release(leaving);
    if (ViewController *top = topViewController())
        top->loadViewIfNeeded();
    finishChange(animated);
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    if (!controller || controller == this || m_stack.contains(controller))
        return;
    adopt(controller);
    m_stack.append(controller);
    // Loaded once it is on the stack, so its set-up already sees its navigation controller.
    controller->loadViewIfNeeded();
    finishChange(animated);
}

void NavigationController::popViewControllerAnimated(bool animated)
{
    if (m_stack.size() <= 1)
        return;
    ViewController *top = m_stack.takeLast();
    release({top});
    finishChange(animated);
}

void NavigationController::popToRootViewControllerAnimated(bool animated)
{
    if (m_stack.size() <= 1)
        return;
    popToViewController(m_stack.constFirst(), animated);
}

void NavigationController::popToViewController(ViewController *controller, bool animated)
{
    const int at = indexOfViewController(controller);
    if (at < 0 || at == m_stack.size() - 1)
        return;
    const QList<ViewController *> leaving = m_stack.mid(at + 1);
    m_stack.resize(at + 1);
    release(leaving);
    finishChange(animated);
}

void NavigationController::childViewControllerRemoved(ViewController *child)
{
    // Taken by another container while on this stack: it leaves the stack without being released.
    if (!m_stack.contains(child))
        return;
    disconnect(child, &QObject::destroyed, this, nullptr);
    m_stack.removeAll(child);
    finishChange(false);
}

bool NavigationController::hidesBottomBar() const
{
    for (int i = 1; i < m_stack.size(); ++i)
        if (m_stack.at(i)->hidesBottomBarWhenPushed())
            return true;
    return false;
}

void NavigationController::setReleaseDelayMs(int ms)
{
    if (ms == m_releaseDelayMs)
        return;
    m_releaseDelayMs = ms;
    emit releaseDelayMsChanged();
}

QList<ViewController *> NavigationController::shownChildViewControllers() const
{
    if (ViewController *top = topViewController())
        return {top};
    return {};
}

QList<QObject *> NavigationController::viewControllerObjects() const
{
    QList<QObject *> list;
    for (ViewController *c : m_stack)
        list.append(c);
    return list;
}

} // namespace kelo
