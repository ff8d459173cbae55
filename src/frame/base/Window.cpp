#include "Window.h"

#include "AlertView.h"
#include "PressClock.h"
#include "ScreenClock.h"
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

Window::Window(QObject *parent) : QObject(parent), m_presentations(new PresentationModel(this))
{
    // The first press of the run already counts.
    PressClock::start();
}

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
    PressClock::acted();
    if (!presented.isEmpty())
        emit presentedChanged(false);
    emit rootViewControllerChanged();
    refreshAppearance();
    if (old) {
        old->setAttachedWindow(nullptr);
        // The old root may live on inside the new one (wrapped in a navigation stack).
        if (!old->parentViewController()) {
            old->setParent(nullptr);
            old->markReleased();
            old->deleteLater();
        }
    }
    for (const QPointer<ViewController> &c : presented)
        release(c);
}

void Window::release(ViewController *controller)
{
    if (!controller)
        return;
    m_presentations->remove(controller);
    controller->m_presentingViewController = nullptr;
    controller->setAttachedWindow(nullptr);
    controller->setParent(nullptr);
    controller->markReleased();
    controller->deleteLater();
}

void Window::setDismissAnimationMs(int ms)
{
    if (ms == m_dismissAnimationMs)
        return;
    m_dismissAnimationMs = ms;
    emit dismissAnimationMsChanged();
}

void Window::presentViewController(ViewController *controller, bool animated, ViewController *presenter)
{
    if (!controller || m_presented.contains(controller))
        return;
    if (!presenter) {
        const QList<ViewController *> presented = presentedViewControllers();
        presenter = presented.isEmpty() ? m_root.data() : presented.constLast();
    }
    controller->removeFromParentViewController();
    controller->setParent(this);
    controller->setAttachedWindow(this);
    controller->m_presentingViewController = presenter;
    m_presented.append(controller);
    m_presentations->append(controller, animated);
    connect(controller, &QObject::destroyed, m_presentations, [this] { m_presentations->remove(nullptr); });
    PressClock::acted();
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
    PressClock::acted();
    emit presentedChanged(animated);
    refreshAppearance();
    for (const QPointer<ViewController> &c : closing) {
        if (!c)
            continue;
        if (!animated || m_dismissAnimationMs <= 0) {
            release(c);
            continue;
        }
        // Out of the window at once (no answers, no appearance), drawn until it has slid away.
        m_presentations->markDismissing(c, animated);
        c->setAttachedWindow(nullptr);
        ViewController *leaving = c;
        ScreenClock::current()->singleShot(m_dismissAnimationMs, leaving, [this, leaving] { release(leaving); });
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

void Window::showPopup(PopupView *popup)
{
    if (!popup || m_popups.contains(popup))
        return;
    m_popups.append(popup);
    connect(popup, &PopupView::shownChanged, this, [this, popup] {
        if (popup->isShown() || !m_popups.contains(popup))
            return;
        m_popups.removeAll(popup);
        disconnect(popup, nullptr, this, nullptr);
        PressClock::acted();
        emit popupsChanged();
    });
    connect(popup, &QObject::destroyed, this, [this] {
        m_popups.removeAll(nullptr);
        emit popupsChanged();
    });
    popup->setShown(true);
    PressClock::acted();
    emit popupsChanged();
}

QList<PopupView *> Window::popups() const
{
    QList<PopupView *> list;
    for (const QPointer<PopupView> &p : m_popups)
        if (p)
            list.append(p);
    return list;
}

QList<QObject *> Window::popupObjects() const
{
    QList<QObject *> list;
    for (PopupView *p : popups())
        list.append(p);
    return list;
}

PopupView *Window::currentPopup() const
{
    const QList<PopupView *> list = popups();
    return list.isEmpty() ? nullptr : list.constLast();
}

void Window::showAlert(AlertView *alert)
{
    if (!alert)
        return;
    alert->setParent(this);
    m_alerts.append(alert);
    connect(alert, &AlertView::dismissed, this, [this, alert] {
        m_alerts.removeAll(alert);
        PressClock::acted();
        emit alertsChanged();
    });
    connect(alert, &QObject::destroyed, this, [this] {
        m_alerts.removeAll(nullptr);
        emit alertsChanged();
    });
    PressClock::acted();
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
        // A full-screen presentation covers the whole window, so the screens below it leave the
        // window; one over the current context leaves the screen below it shown.
        for (qsizetype i = presented.size() - 1; i >= -1; --i) {
            ViewController *layer = i >= 0 ? presented.at(i) : m_root.data();
            collectShown(layer, shown);
            if (i < 0 || layer->modalPresentationStyle() != ViewController::OverCurrentContext)
                break;
        }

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
