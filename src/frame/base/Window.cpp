#include "Window.h"

#include "AlertView.h"
#include "ViewController.h"
#include "widgets/ViewFeedback.h"

namespace kelo {

namespace {
QPointer<Window> &keyWindowRef()
{
    static QPointer<Window> key;
    return key;
}
} // namespace

Window::Window(QObject *parent) : QObject(parent) {}

Window::~Window()
{
    if (keyWindowRef() == this)
        keyWindowRef() = nullptr;
}

Window *Window::keyWindow()
{
    return keyWindowRef();
}

void Window::makeKeyAndVisible()
{
    keyWindowRef() = this;
}

void Window::setRootViewController(ViewController *controller)
{
    if (controller == m_root)
        return;
    // Screens presented over the old root go with it.
    const QList<QPointer<ViewController>> presented = m_presented;
    m_presented.clear();
    ViewController *old = m_root;
    m_root = controller;
    if (controller) {
        controller->removeFromParentViewController();
        controller->setParent(this);
        controller->setAttachedWindow(this);
    }
    if (!presented.isEmpty())
        emit presentedChanged(false);
    emit rootViewControllerChanged();
    refreshAppearance();
    if (old) {
        old->setAttachedWindow(nullptr);
        // The old root may live on inside the new one (wrapped in a navigation stack).
        if (!old->parentViewController()) {
            old->setParent(nullptr);
            old->deleteLater();
        }
    }
    for (const QPointer<ViewController> &c : presented) {
        if (!c)
            continue;
        c->setAttachedWindow(nullptr);
        c->setParent(nullptr);
        c->deleteLater();
    }
}

void Window::presentViewController(ViewController *controller, bool animated)
{
    if (!controller || m_presented.contains(controller))
        return;
    controller->removeFromParentViewController();
    controller->setParent(this);
    controller->setAttachedWindow(this);
    m_presented.append(controller);
    emit presentedChanged(animated);
    refreshAppearance();
}

void Window::dismissPresentedViewController(ViewController *controller, bool animated)
{
    const qsizetype at = m_presented.indexOf(controller);
    if (at < 0)
        return;
    // Closing a presented screen closes whatever was presented over it too.
    const QList<QPointer<ViewController>> closing = m_presented.mid(at);
    m_presented.resize(at);
    emit presentedChanged(animated);
    refreshAppearance();
    for (const QPointer<ViewController> &c : closing) {
        if (!c)
            continue;
        c->setAttachedWindow(nullptr);
        c->setParent(nullptr);
        c->deleteLater();
    }
}

QList<ViewController *> Window::presentedViewControllers() const
{
    QList<ViewController *> list;
    for (const QPointer<ViewController> &c : m_presented)
        if (c)
            list.append(c);
    return list;
}

QList<QObject *> Window::presentedObjects() const
{
    QList<QObject *> list;
    for (ViewController *c : presentedViewControllers())
        list.append(c);
    return list;
}

void Window::showAlert(AlertView *alert)
{
    if (!alert)
        return;
    alert->setParent(this);
    m_alerts.append(alert);
    connect(alert, &AlertView::dismissed, this, [this, alert] {
        m_alerts.removeAll(alert);
        emit alertsChanged();
    });
    connect(alert, &QObject::destroyed, this, [this] {
        m_alerts.removeAll(nullptr);
        emit alertsChanged();
    });
    emit alertsChanged();
}

QList<AlertView *> Window::alerts() const
{
    QList<AlertView *> list;
    for (const QPointer<AlertView> &a : m_alerts)
        if (a)
            list.append(a);
    return list;
}

QList<QObject *> Window::alertObjects() const
{
    QList<QObject *> list;
    for (AlertView *a : alerts())
        list.append(a);
    return list;
}

AlertView *Window::currentAlert() const
{
    const QList<AlertView *> list = alerts();
    return list.isEmpty() ? nullptr : list.constLast();
}

ViewFeedback *Window::feedback() const
{
    return ViewFeedback::window();
}

void Window::setExiting(bool exiting)
{
    if (exiting == m_exiting)
        return;
    m_exiting = exiting;
    emit exitingChanged();
}

void Window::collectShown(ViewController *controller, QList<ViewController *> &shown) const
{
    if (!controller || shown.contains(controller))
        return;
    shown.append(controller);
    for (ViewController *child : controller->shownChildViewControllers())
        collectShown(child, shown);
}

void Window::refreshAppearance()
{
    // An appearance call may itself push or pop; run again until nothing changes underneath.
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    do {
        m_refreshAgain = false;
        QList<ViewController *> shown;
        const QList<ViewController *> presented = presentedViewControllers();
        // A presented screen covers the whole window, so the screens below it leave the window.
        collectShown(presented.isEmpty() ? m_root.data() : presented.constLast(), shown);

        const QList<QPointer<ViewController>> before = m_appeared;
        m_appeared.clear();
        for (ViewController *c : shown)
            m_appeared.append(c);
        for (const QPointer<ViewController> &c : before)
            if (c && !shown.contains(c.data()))
                c->setInWindow(false);
        for (ViewController *c : shown) {
            if (m_refreshAgain)
                break;
            c->loadViewIfNeeded();
            c->setInWindow(true);
        }
    } while (m_refreshAgain);
    m_refreshing = false;
}

} // namespace kelo
