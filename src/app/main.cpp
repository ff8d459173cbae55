// The composition root: the application object, the network manager, the platform stand-ins, every
// module's screens and screenshot steps, the app delegate with its launch sequence, and the shell.
#include "AccountScreens.h"
#include "ActionWalk.h"
#include "AppScreens.h"
#include "FrameWalk.h"
#include "AppContext.h"
#include "AppShell.h"
#include "DiscoveryScreens.h"
#include "DiscoveryWalk.h"
#include "SignupsScreens.h"
#include "TasksScreens.h"
#include "HomeWalk.h"
#include "quickearn/QuickEarnScreens.h"
#include "detail/DetailWalk.h"
#include "router/LinkRouter.h"
#include "WebEngineSetup.h"
#include "analytics/AnalyticsClient.h"
#include "app/AppDelegate.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "launch/GuideViewController.h"
#include "launch/LaunchScreens.h"
#include "launch/PlatformClients.h"
#include "launch/ServiceKeys.h"
#include "location/LocationHelper.h"
#include "map/MapWalk.h"
#include "network/CurlNetworkAccessManager.h"
#include "push/AppBadge.h"
#include "push/LocalPushClient.h"
#include "root/RootScreens.h"
#include "services/RecordingServices.h"
#include "share/SocialShareService.h"
#include "widgets/WidgetWalk.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QTimer>

namespace {
// --push '<payload JSON>': the local push client delivers that payload two seconds after start.
void scheduleDemoPush(const QStringList &arguments, kelo::LocalPushClient *push)
{
    const int at = arguments.indexOf(QStringLiteral("--push"));
    if (at < 0 || at + 1 >= arguments.size())
        return;
    const QVariantMap payload = QJsonDocument::fromJson(arguments.at(at + 1).toUtf8()).toVariant().toMap();
    QTimer::singleShot(2000, push, [push, payload] { push->deliverRemoteNotification(payload); });
}
} // namespace

int main(int argc, char **argv)
{
    kelo::AppShell::prepareProcess();
    kelo::initWebEngine(); // before the application object
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kelo"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("青禾兼职"));
    const QStringList arguments = app.arguments();
    const kelo::AppShell::Mode mode = kelo::AppShell::modeFor(arguments);

    // Every API exchange goes through this one manager on the main thread, never cached.
    kelo::CurlNetworkAccessManager network;
    network.setCache(nullptr);
    kelo::AppContext::setNetworkManager(&network);

    // Platform stand-ins. The screenshot walk must not dial, open a browser or end the process.
    const kelo::ServiceKeys keys = kelo::ServiceKeys::load();
    kelo::LocalPushClient push;
    kelo::LocalAnalyticsClient analytics;
    kelo::LocalSocialShareService share;
    share.setInstalledPlatforms(keys.installedSharePlatforms);
    kelo::AppBadge badge;
    kelo::services::setPushClient(&push);
    kelo::services::setAnalyticsClient(&analytics);
    kelo::services::setSocialShare(&share);
    kelo::services::setAppBadge(&badge);
    kelo::RecordingDialler walkDialler;
    kelo::RecordingLinkOpener walkLinks;
    kelo::RecordingAppQuit walkQuit;
    if (mode == kelo::AppShell::Mode::Screenshots) {
        kelo::services::setDialler(&walkDialler);
        kelo::services::setLinkOpener(&walkLinks);
        kelo::services::setAppQuit(&walkQuit);
    }

    // "Location services off" is told on the window: untitled, one button "确定".
    LocationHelper::setServicesOffAlertHandler([](const QString &message) {
        if (kelo::Window *window = kelo::Window::keyWindow())
            window->showAlert(new kelo::AlertView(QString(), message, {QStringLiteral("确定")}, 0));
    });

    // The storyboard "Main": every module puts its screens in.
    kelo::registerAppScreens(kelo::Storyboard::main());

    // The screenshot walk, in the order a student meets the screens. The frame's steps answer the
    // push alert and end with the forced-update alert, which stays on top, so they come last.
    kelo::addLaunchWalkSteps();
    kelo::addWidgetWalkSteps();
    kelo::addLoginWalkStep();
    kelo::addHomeWalkSteps();
    kelo::addMapWalkSteps();
    kelo::addRootWalkSteps();
    kelo::addAccountInfoWalkSteps();
    kelo::addWalletWalkSteps();
    kelo::addQuickEarnWalkSteps();
    kelo::addDetailWalkSteps();
    kelo::addJobsWalkSteps();
    kelo::addTasksWalkSteps();
    kelo::addSignupsWalkSteps();
    kelo::addActionWalkSteps();
    kelo::addPushWalkStep();
    kelo::addFrameWalkSteps();

    kelo::AppDelegate appDelegate;
    kelo::AppShell shell;
    shell.setStartup([&](kelo::AppShell::Mode m) {
        if (m == kelo::AppShell::Mode::SelfTest) {
            // No server and no settings are touched: one local screen is enough to render.
            appDelegate.window()->setRootViewController(new kelo::GuideViewController);
            return;
        }
        appDelegate.didFinishLaunchingWithOptions();
        scheduleDemoPush(arguments, &push);
    });
    const int status = shell.run(arguments);
    kelo::AppContext::setNetworkManager(nullptr);
    return status;
}
