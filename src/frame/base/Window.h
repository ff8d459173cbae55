#pragma once
// The app's window: its root screen, the screens presented over it, its pop-up slot, the alerts it
// shows and its own toasts (ViewFeedback::window()). WindowView.qml renders it; tests use it without any QML.
// It also decides which screens are "in the window" and tells them when they appear and disappear.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "AlertView.h"
#include "PopupView.h"
#include "PresentationModel.h"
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
    // What WindowView draws over the root: the presented screens and those on their way out.
    Q_PROPERTY(QAbstractListModel *presentations READ presentations CONSTANT)
    Q_PROPERTY(int dismissAnimationMs READ dismissAnimationMs WRITE setDismissAnimationMs NOTIFY
                   dismissAnimationMsChanged)
    Q_PROPERTY(QList<QObject *> popups READ popupObjects NOTIFY popupsChanged)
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
    // `presenter` becomes the screen's presentingViewController (default: the screen on top).
    void presentViewController(ViewController *controller, bool animated = true,
                               ViewController *presenter = nullptr);
    // An animated dismissal keeps the screen drawn (and alive, out of the window) for
    // dismissAnimationMs on the screen clock, then releases it; WindowView sets the time (without a
    // view it is 0 and the screen goes at once).
    void dismissPresentedViewController(ViewController *controller, bool animated = true);
    QList<ViewController *> presentedViewControllers() const;
    QAbstractListModel *presentations() const { return m_presentations; }
    bool isDismissing(ViewController *controller) const { return m_presentations->isDismissing(controller); }
    int dismissAnimationMs() const { return m_dismissAnimationMs; }
    void setDismissAnimationMs(int ms);

    // Pop-ups over the screens and under the alerts, the newest on top; one leaves the slot when it
    // closes or is destroyed.
    void showPopup(PopupView *popup);
    QList<PopupView *> popups() const;
    PopupView *currentPopup() const;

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
    void dismissAnimationMsChanged();
    void alertsChanged();
    void popupsChanged();
    void exitingChanged();

  private:
    QList<QObject *> presentedObjects() const;
    QList<QObject *> alertObjects() const;
    QList<QObject *> popupObjects() const;
    void collectShown(ViewController *controller, QList<ViewController *> &shown) const;
    void release(ViewController *controller);

    QPointer<ViewController> m_root;
    QList<QPointer<ViewController>> m_presented;
    QList<QPointer<AlertView>> m_alerts;
    QList<QPointer<PopupView>> m_popups;
    QList<QPointer<ViewController>> m_appeared;
    PresentationModel *m_presentations;
    int m_dismissAnimationMs = 0;
    bool m_exiting = false;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
};

} // namespace kelo
