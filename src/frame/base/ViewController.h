#pragma once
// The plain view controller of the phone toolkit, as this app stands it in: one screen's state and
// behaviour in C++, its layout in a QML file (qmlSource) that receives the controller as the property
// `controller`. It knows where it hangs (its container and window), whether it is in the window, and
// asks for toasts, progress and alerts, which QML renders and tests read without a window.
//
// Lifecycle: loadViewIfNeeded() runs viewDidLoad() once (a navigation controller does it when the
// screen is pushed); viewWillAppear/viewDidAppear and viewWillDisappear/viewDidDisappear follow the
// screen into and out of the window.
#include "AlertView.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

Q_MOC_INCLUDE("widgets/ViewFeedback.h")
Q_MOC_INCLUDE("base/NavigationController.h")

namespace kelo {

class NavigationController;
class Storyboard;
class ViewFeedback;
class Window;

class ViewController : public QObject, public AlertViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QUrl qmlSource READ qmlSource NOTIFY qmlSourceChanged)
    Q_PROPERTY(QString className READ className CONSTANT)
    Q_PROPERTY(QString storyboardIdentifier READ storyboardIdentifier CONSTANT)
    Q_PROPERTY(
        QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(bool navigationBarHidden READ isNavigationBarHidden WRITE setNavigationBarHidden NOTIFY
                   navigationBarHiddenChanged)
    // Whether the last change of navigationBarHidden slides the bar (the view reads it with it).
    Q_PROPERTY(bool navigationBarAnimated READ isNavigationBarAnimated NOTIFY navigationBarHiddenChanged)
    Q_PROPERTY(NavigationBarStyle navigationBarStyle READ navigationBarStyle WRITE setNavigationBarStyle NOTIFY
                   navigationBarLookChanged)
    Q_PROPERTY(qreal navigationBarAlpha READ navigationBarAlpha WRITE setNavigationBarAlpha NOTIFY
                   navigationBarLookChanged)
    Q_PROPERTY(bool prefersStatusBarHidden READ prefersStatusBarHidden WRITE setPrefersStatusBarHidden NOTIFY
                   navigationBarLookChanged)
    Q_PROPERTY(bool hidesBottomBarWhenPushed READ hidesBottomBarWhenPushed WRITE setHidesBottomBarWhenPushed
                   NOTIFY hidesBottomBarWhenPushedChanged)
    Q_PROPERTY(bool viewLoaded READ isViewLoaded NOTIFY viewLoadedChanged)
    Q_PROPERTY(bool inWindow READ isInWindow NOTIFY inWindowChanged)
    Q_PROPERTY(kelo::ViewFeedback *feedback READ feedback CONSTANT)
    Q_PROPERTY(kelo::NavigationController *navigationController READ navigationController NOTIFY
                   parentViewControllerChanged)
    Q_PROPERTY(ModalPresentationStyle modalPresentationStyle READ modalPresentationStyle WRITE
                   setModalPresentationStyle NOTIFY modalPresentationStyleChanged)
    Q_PROPERTY(kelo::ViewController *presentingViewController READ presentingViewController NOTIFY
                   parentViewControllerChanged)
  public:
    // The bar this screen shows while it is the top of its stack: the app's white bar, or the
    // translucent black one laid over the screen's full-screen content (photo browser).
    enum NavigationBarStyle { BarDefault, BarBlackTranslucent };
    Q_ENUM(NavigationBarStyle)
    // How a presented screen covers what is below: FullScreen takes the presenting screens out of
    // the window; OverCurrentContext leaves them in it and drawn (a share sheet over the photo
    // browser).
    enum ModalPresentationStyle { FullScreen, OverCurrentContext };
    Q_ENUM(ModalPresentationStyle)

    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // The QML file that lays this screen out. A screen sets its own in its constructor, or the
    // storyboard sets the registered one.
    QUrl qmlSource() const { return m_qmlSource; }
    void setQmlSource(const QUrl &source);

    // The class name without namespace ("LoginViewController"), and whether this screen is of the
    // named class of the app or derives from it: how screens recognise the screen below or the
    // first screen of a stack without knowing its C++ type. The name is the app's own class
    // (kelo::<name>), so a class of that name elsewhere is not taken for it.
    QString className() const;
    bool isKindOfClass(const QString &className) const;

    // --- hand-over: the values an opener gives the screen it opens
    // Writes the screen's declared property `name`. A name the screen does not declare, a property
    // it cannot write or a value it cannot take is the opener's fault: it is logged as critical
    // (which fails a test) and nothing is set, instead of Qt making a dynamic property that the
    // screen never reads.
    bool handOver(const char *name, const QVariant &value);

    QString storyboardIdentifier() const { return m_storyboardIdentifier; }
    void setStoryboardIdentifier(const QString &identifier) { m_storyboardIdentifier = identifier; }

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    bool isNavigationBarHidden() const { return m_navigationBarHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    bool isNavigationBarAnimated() const { return m_navigationBarAnimated; }
    NavigationBarStyle navigationBarStyle() const { return m_navigationBarStyle; }
    void setNavigationBarStyle(NavigationBarStyle style);
    // The bar's opacity (0 to 1); the view fades it to a new value over AppStyle.barAnimationMs.
    qreal navigationBarAlpha() const { return m_navigationBarAlpha; }
    void setNavigationBarAlpha(qreal alpha);
    // The phone's status bar is hidden while this screen shows (the window has none of its own to
    // draw; the flag is for the view and the platform layer).
    bool prefersStatusBarHidden() const { return m_prefersStatusBarHidden; }
    void setPrefersStatusBarHidden(bool hidden);
    // The tab bar hides while this screen is on a tab's stack above the tab's root.
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides);

    // --- lifecycle
    Q_INVOKABLE void loadViewIfNeeded();
    bool isViewLoaded() const { return m_viewLoaded; }

    // --- where the screen hangs
    // The container that shows this screen (a navigation controller, a tab bar, a side menu).
    ViewController *parentViewController() const { return m_parentViewController; }
    // The nearest navigation controller above this screen: the stack it is on, or its container's.
    NavigationController *navigationController() const;
    // The window of this screen's tree (the root or a presented screen is attached to it), or null.
    Window *window() const;
    // True while the screen is shown: every container above it shows it and the top of the tree is
    // the window's root (with nothing presented over it) or the top presented screen.
    bool isInWindow() const { return m_inWindow; }
    // Containers answer which of their children are shown now.
    virtual QList<ViewController *> shownChildViewControllers() const { return {}; }
    // Containers adopt their children: the child is owned by and hangs below this screen.
    void addChildViewController(ViewController *child);
    void removeFromParentViewController();
    // True once the container that held this screen, or one above it, let go of it for good
    // (popped, dismissed, replaced): it only waits for its view to leave before it is deleted, and
    // nothing should act on it any more.
    bool isReleased() const;

    // --- screens by identifier
    // The storyboard "Main".
    Storyboard &storyboard() const;
    // Makes the screen of the identifier, titles it, lets `configure` set it up and pushes it on this
    // screen's navigation stack. A screen not registered yet shows the toast notYetAvailableText()
    // and gives nullptr.
    ViewController *pushStoryboardScreen(const QString &identifier, const QString &title,
                                         const std::function<void(ViewController *)> &configure = {},
                                         bool animated = true);

    // --- modal screens
    // Shows the screen over everything in this screen's window (or the key window).
    void presentViewController(ViewController *controller, bool animated = true);
    // Closes the presented screen that this screen is, or is inside of.
    Q_INVOKABLE void dismissViewControllerAnimated(bool animated = true);
    // Set before presenting; read by the window.
    ModalPresentationStyle modalPresentationStyle() const { return m_modalPresentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style);
    // The screen that presented this one (or the presented screen this one is inside of), while
    // presented; null otherwise.
    ViewController *presentingViewController() const;

    // --- feedback on this screen's own view
    ViewFeedback *feedback() const { return m_feedback; }
    Q_INVOKABLE void makeToast(const QString &message);
    Q_INVOKABLE void makeProgress(const QString &text);
    Q_INVOKABLE void hiddenProgress();
    // Ends text editing on the screen (the keyboard goes away); QML drops the focus.
    Q_INVOKABLE void endEditing();

    // --- alerts: shown on this screen's window, or the key window when the screen has left it
    // The answer goes to `handler` when given (never after this screen is destroyed), else to
    // alertViewClickedButtonAtIndex with the alert's tag.
    AlertView *showAlert(const QString &title, const QString &message, const QStringList &buttonTitles,
                         int tag = 0, AlertView::Handler handler = {}, int cancelButtonIndex = 0);
    // An alert with one plain text field (Latin keyboard): the handler gets the button and the text
    // as typed; without a handler the delegate reads the alert's text().
    AlertView *showTextAlert(const QString &title, const QString &message, const QString &placeholder,
                             const QStringList &buttonTitles, int tag = 0,
                             AlertView::TextHandler handler = {}, int cancelButtonIndex = 0);
    // An action sheet: the buttons, then the cancel title (its index is buttonTitles.size()).
    AlertView *showActionSheet(const QString &title, const QStringList &buttonTitles,
                               const QString &cancelTitle, int tag = 0, AlertView::Handler handler = {});
    void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

  signals:
    void titleChanged();
    void qmlSourceChanged();
    void backgroundColorChanged();
    void navigationBarHiddenChanged();
    void navigationBarLookChanged();
    void hidesBottomBarWhenPushedChanged();
    void viewLoadedChanged();
    void inWindowChanged();
    void parentViewControllerChanged();
    void modalPresentationStyleChanged();
    void appeared();
    void disappeared();
    void editingEnded();

  protected:
    // While set, this screen's toasts go on the window when the screen is out of it (another screen
    // covers it): the outcome of an action it started still reaches the student.
    void setToastsOnWindow(bool onWindow) { m_toastsOnWindow = onWindow; }
    bool toastsOnWindow() const { return m_toastsOnWindow; }
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
    // Containers call this after changing which children they show.
    void setNeedsAppearanceUpdate();
    // A child is leaving this container (taken by another one, or removed): containers forget it.
    virtual void childViewControllerRemoved(ViewController *child) { Q_UNUSED(child); }

  private:
    friend class Window;
    friend class NavigationController;
    void setParentViewController(ViewController *parent);
    void setAttachedWindow(Window *window);
    Window *attachedWindow() const;
    void setInWindow(bool inWindow);
    ViewController *treeTop() const;
    // Called by the container that lets go of this screen, just before it deletes it.
    void markReleased() { m_released = true; }
    Window *alertWindow(const QString &title, const QString &message) const;

    QString m_title;
    QUrl m_qmlSource;
    QString m_storyboardIdentifier;
    QColor m_backgroundColor = QColor(255, 255, 255);
    bool m_navigationBarHidden = false;
    bool m_navigationBarAnimated = false;
    NavigationBarStyle m_navigationBarStyle = BarDefault;
    qreal m_navigationBarAlpha = 1;
    bool m_prefersStatusBarHidden = false;
    bool m_hidesBottomBarWhenPushed = false;
    bool m_viewLoaded = false;
    bool m_inWindow = false;
    bool m_released = false;
    bool m_toastsOnWindow = false;
    QPointer<ViewController> m_parentViewController;
    QPointer<Window> m_attachedWindow;
    QPointer<ViewController> m_presentingViewController;
    ModalPresentationStyle m_modalPresentationStyle = FullScreen;
    ViewFeedback *m_feedback = nullptr;
};

} // namespace kelo
