#pragma once
// The app's window: its root screen, the screens presented over it, the alerts it shows and its own
// toasts (ViewFeedback::window()). WindowView.qml renders it; tests use it without any QML.
// It also decides which screens are "in the window" and tells them when they appear and disappear.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "AlertView.h"
#include "ViewController.h"

Q_MOC_INCLUDE("widgets/ViewFeedback.h")

namespace kelo {

class ViewFeedback;

class Window : public QObject {
    Q_OBJECT
    // "Window" is QtQuick's own type name.
    QML_NAMED_ELEMENT(AppWindow)
    QML_UNCREATABLE("the app delegate owns the window")
    Q_PROPERTY(
        kelo::ViewController *rootViewController READ rootViewController NOTIFY rootViewControllerChanged)
    Q_PROPERTY(QList<QObject *> presentedViewControllers READ presentedObjects NOTIFY presentedChanged)
    Q_PROPERTY(QList<QObject *> alerts READ alertObjects NOTIFY alertsChanged)
    Q_PROPERTY(kelo::AlertView *currentAlert READ currentAlert NOTIFY alertsChanged)
    Q_PROPERTY(kelo::ViewFeedback *feedback READ feedback CONSTANT)
    Q_PROPERTY(bool exiting READ isExiting NOTIFY exitingChanged)
  public:
    explicit Window(QObject *parent = nullptr);
    ~Window() override;

    // The window alerts and window toasts go to when a screen has none of its own.
    static Window *keyWindow();
    void makeKeyAndVisible();

    ViewController *rootViewController() const { return m_root; }
    // The window owns its root. A replaced root is released unless the new root holds it, and the
    // screens presented over it are closed.
    void setRootViewController(ViewController *controller);

    // Modal screens over the root, the last one on top. The window owns them while presented.
    void presentViewController(ViewController *controller, bool animated = true);
    void dismissPresentedViewController(ViewController *controller, bool animated = true);
    QList<ViewController *> presentedViewControllers() const;

    // Alerts wait here until answered; the newest is shown on top of the older ones.
    void showAlert(AlertView *alert);
    QList<AlertView *> alerts() const;
    AlertView *currentAlert() const;

    // The window's own toasts (one per process, so they outlive every screen).
    ViewFeedback *feedback() const;

    // Set while the app shrinks its window before quitting.
    bool isExiting() const { return m_exiting; }
    void setExiting(bool exiting);

    // Works out again which screens are shown and sends them their appearance calls.
    void refreshAppearance();

  signals:
    void rootViewControllerChanged();
    void presentedChanged(bool animated);
    void alertsChanged();
    void exitingChanged();

  private:
    QList<QObject *> presentedObjects() const;
    QList<QObject *> alertObjects() const;
    void collectShown(ViewController *controller, QList<ViewController *> &shown) const;

    QPointer<ViewController> m_root;
    QList<QPointer<ViewController>> m_presented;
    QList<QPointer<AlertView>> m_alerts;
    QList<QPointer<ViewController>> m_appeared;
    bool m_exiting = false;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
};

} // namespace kelo
