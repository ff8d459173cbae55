#pragma once
// The application's delegate: owns the window and answers for the app as a whole. main() makes one
// (tests make their own); screens reach it through AppDelegate::shared().
//
// Forced update: the first code 301 reply of a run shows one alert "提示" with the reply's message
// and the buttons "退出" and "立即升级" (tag 101); later 301 replies of the run show nothing.
// "退出" shrinks the window for 0.5 s and ends the process with status 0; "立即升级" opens the
// update address (toast "升级地址错误" when it cannot be opened) and the app runs on.
#include "base/AlertView.h"

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <optional>

Q_MOC_INCLUDE("base/Window.h")

class QQmlEngine;
class QJSEngine;

namespace kelo {

class LaunchSequence;
class Window;

class AppDelegate : public QObject, public AlertViewDelegate {
    Q_OBJECT
    Q_PROPERTY(kelo::Window *window READ window CONSTANT)
  public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // The delegate of the running app: the most recently made one that is still alive.
    static AppDelegate *shared();
    // The shared delegate's window, or the key window while there is no delegate.
    static Window *sharedWindow();
    // The app's window, made key at construction.
    Window *window() const { return m_window; }

    // ---- Forced update
    static constexpr int kUpdateAlertTag = 101;
    static constexpr int kExitAnimationMs = 500;
    // The address is the 301 reply's data: a text is the update address; anything else (absent, a
    // number, a dictionary) gives an alert without one, whose "立即升级" then shows "升级地址错误"
    // as for an address that cannot be opened.
    void showUpdateAlertViewWithMessage(const QString &message, const QJsonValue &updateUrl);
    // The address kept from the first forced-update reply of this run (none when it was not a text).
    std::optional<QString> updateUrl() const { return m_updateUrl; }
    // Set on the first forced-update alert of the run and never reset.
    bool alertShow() const { return m_alertShow; }
    // Shrinks the window (QML animates Window::exiting) and quits with status 0 when that is done.
    void exitApplication();

    // ---- Launch: the start-up in its fixed order and the system's notices (pushes, the device
    // token) are run by the launch sequence (launch/LaunchSequence.h), made on the first call.
    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions = {});
    LaunchSequence *launchSequence() const { return m_launch; }

    // The one alert answer of the app delegate, by tag.
    void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

  private:
    void openUpdateUrl();

    Window *m_window = nullptr;
    std::optional<QString> m_updateUrl;
    bool m_alertShow = false;
    LaunchSequence *m_launch = nullptr;
};

// QML's singleton AppDelegate is the shared delegate (one is made for QML when the app made none).
// A wrapper, because QML would otherwise construct a second delegate of its own.
struct AppDelegateForeign {
    Q_GADGET
    QML_FOREIGN(kelo::AppDelegate)
    QML_NAMED_ELEMENT(AppDelegate)
    QML_SINGLETON
  public:
    static AppDelegate *create(QQmlEngine *, QJSEngine *);
};

} // namespace kelo
