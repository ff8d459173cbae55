#pragma once
// A navigation stack owned in C++: push, pop, pop to a screen, pop to the root. NavigationView.qml
// mirrors it with a StackView (stackChanged tells it to reconcile) and draws the navigation bar with
// the top screen's title and a back button. Screens on the stack are owned by it; a popped screen
// is released once its QML page is gone (releaseDelayMs, 0 without a view).
#include "ViewController.h"

#include <QList>
#include <QPointer>

namespace kelo {

class NavigationController : public ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("navigation stacks are made in C++")
    Q_PROPERTY(QList<QObject *> viewControllers READ viewControllerObjects NOTIFY viewControllersChanged)
    Q_PROPERTY(kelo::ViewController *topViewController READ topViewController NOTIFY viewControllersChanged)
    Q_PROPERTY(int depth READ depth NOTIFY viewControllersChanged)
    Q_PROPERTY(bool hidesBottomBar READ hidesBottomBar NOTIFY viewControllersChanged)
    Q_PROPERTY(int releaseDelayMs READ releaseDelayMs WRITE setReleaseDelayMs NOTIFY releaseDelayMsChanged)
  public:
    explicit NavigationController(ViewController *rootViewController = nullptr, QObject *parent = nullptr);
    ~NavigationController() override;

    QList<ViewController *> viewControllers() const { return m_stack; }
    ViewController *topViewController() const { return m_stack.isEmpty() ? nullptr : m_stack.constLast(); }
    // The first screen of the stack.
    ViewController *rootViewController() const { return m_stack.isEmpty() ? nullptr : m_stack.constFirst(); }
    int depth() const { return int(m_stack.size()); }
    int indexOfViewController(const ViewController *controller) const;
    bool containsViewController(const ViewController *controller) const
    {
        return indexOfViewController(controller) >= 0;
    }
    // The screen directly below the given one, or null.
    ViewController *viewControllerBelow(const ViewController *controller) const;

    // Replaces the whole stack; screens not in the new list are released.
    void setViewControllers(const QList<ViewController *> &controllers, bool animated = false);
    // The screen joins the stack (taken from any container it was in) and loads its view.
    Q_INVOKABLE void pushViewController(kelo::ViewController *controller, bool animated = true);
    // Each pop leaves at least the root on the stack. Popped screens are released: never push one again.
    Q_INVOKABLE void popViewControllerAnimated(bool animated = true);
    Q_INVOKABLE void popToRootViewControllerAnimated(bool animated = true);
    void popToViewController(ViewController *controller, bool animated = true);

    // True while a screen above the root asks for the tab bar to be hidden.
    bool hidesBottomBar() const;

    int releaseDelayMs() const { return m_releaseDelayMs; }
    void setReleaseDelayMs(int ms);

    QList<ViewController *> shownChildViewControllers() const override;

  signals:
    void viewControllersChanged();
    // For the QML mirror: the stack changed; animate when asked.
    void stackChanged(bool animated);
    void releaseDelayMsChanged();

  protected:
    void childViewControllerRemoved(ViewController *child) override;

  private:
    QList<QObject *> viewControllerObjects() const;
    void adopt(ViewController *controller);
    void release(const QList<ViewController *> &controllers);
    void finishChange(bool animated);

    QList<ViewController *> m_stack;
    // Released screens still waiting out their page's exit; they go with the stack if it goes first.
    QList<QPointer<ViewController>> m_leaving;
    int m_releaseDelayMs = 0;
};

} // namespace kelo
