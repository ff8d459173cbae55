#include "AppDelegate.h"

#include "base/PlatformServices.h"
#include "base/Window.h"
#include "launch/LaunchSequence.h"
#include "widgets/ViewFeedback.h"

#include <QJSEngine>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace kelo {

namespace {
QPointer<AppDelegate> &sharedRef()
{
    static QPointer<AppDelegate> shared;
    return shared;
}
} // namespace

AppDelegate::AppDelegate(QObject *parent) : QObject(parent), m_window(new Window(this))
{
    m_window->makeKeyAndVisible();
    sharedRef() = this;
}

AppDelegate::~AppDelegate()
{
    if (sharedRef() == this)
        sharedRef() = nullptr;
}

AppDelegate *AppDelegate::shared()
{
    return sharedRef();
}

Window *AppDelegate::sharedWindow()
{
    AppDelegate *app = shared();
    return app ? app->window() : Window::keyWindow();
}

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    if (!m_launch)
        m_launch = new LaunchSequence(this, this);
    return m_launch->didFinishLaunchingWithOptions(launchOptions);
}

AppDelegate *AppDelegateForeign::create(QQmlEngine *, QJSEngine *)
{
    if (AppDelegate *app = AppDelegate::shared()) {
        QJSEngine::setObjectOwnership(app, QJSEngine::CppOwnership);
        return app;
    }
    // Only a QML-only host (the QML tests) gets here; the engine owns this one.
    return new AppDelegate;
}

void AppDelegate::showUpdateAlertViewWithMessage(const QString &message, const QJsonValue &updateUrl)
{
    if (m_alertShow)
        return;
    m_alertShow = true;
    m_updateUrl = updateUrl.isString() ? std::optional<QString>(updateUrl.toString()) : std::nullopt;
    auto *alert = new AlertView(QStringLiteral("提示"), message,
                                {QStringLiteral("退出"), QStringLiteral("立即升级")}, 0, AlertView::Alert);
    alert->setTag(kUpdateAlertTag);
    alert->setDelegate(this, this);
    m_window->showAlert(alert);
}

void AppDelegate::alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex)
{
    if (alertView->tag() == kUpdateAlertTag) {
        if (buttonIndex == alertView->cancelButtonIndex())
            exitApplication();
        else
            openUpdateUrl();
    }
}

void AppDelegate::openUpdateUrl()
{
    // The address comes from the server: only web addresses are handed to the system. No address
    // at all is as wrong as a bad one: the alert shows once per run, so a silent button would
    // leave the student no way to the update and no word why.
    const QUrl url = m_updateUrl ? QUrl(*m_updateUrl, QUrl::StrictMode) : QUrl();
    const QString scheme = url.scheme().toLower();
    const bool web = url.isValid() && !url.host().isEmpty() &&
                     (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    if (!web || !services::linkOpener()->openUrl(url))
        m_window->feedback()->makeToast(QStringLiteral("升级地址错误"));
}

void AppDelegate::exitApplication()
{
    m_window->setExiting(true);
    QTimer::singleShot(kExitAnimationMs, this, [] { services::appQuit()->quit(0); });
}

} // namespace kelo
