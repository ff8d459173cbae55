#include "LaunchScreens.h"

#include "AppShell.h"
#include "ChooseLoginViewController.h"
#include "GuideViewController.h"
#include "base/ScreenClock.h"
#include "LaunchSequence.h"
#include "PlatformClients.h"
#include "RootFrame.h"
#include "StartAdViewController.h"
#include "app/AppDelegate.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "push/LocalPushClient.h"

namespace kelo {

namespace {
QUrl frameQml(const char *name)
{
    return qmlScreenUrl(QStringLiteral("Kelo.Frame"), QString::fromLatin1(name));
}

void showGuidePage(int page)
{
    Window *window = AppDelegate::sharedWindow();
    if (!window)
        return;
    auto *guide = qobject_cast<GuideViewController *>(window->rootViewController());
    if (!guide) {
        guide = new GuideViewController;
        window->setRootViewController(guide);
    }
    guide->setCurrentPage(page);
}
} // namespace

void registerLaunchScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<StartAdViewController>(QStringLiteral("StartAdViewController"),
                                                     frameQml("StartAdViewController"));
    storyboard.registerScreen<GuideViewController>(QStringLiteral("GuideViewController"),
                                                   frameQml("GuideViewController"));
}

void addLaunchWalkSteps()
{
    AppShell::addWalkStep({QStringLiteral("launch-1-advert"),
                           [](AppShell &) {
                               // Held: the advert must not move on while the walk looks at it.
                               static ManualScreenClock held;
                               ScreenClock::install(&held);
                               if (Window *window = AppDelegate::sharedWindow())
                                   window->setRootViewController(new StartAdViewController);
                           },
                           1500, {QStringLiteral("青禾兼职"), QStringLiteral("大学生身边的兼职平台"), QStringLiteral("image:start4.7inch.jpg")}});
    AppShell::addWalkStep({QStringLiteral("launch-2-guide1"),
                           [](AppShell &) {
                               ScreenClock::install(nullptr);
                               showGuidePage(0);
                           },
                           600, {QStringLiteral("image:guide1_4.7inch.jpg")}});
    AppShell::addWalkStep({QStringLiteral("launch-3-guide2"), [](AppShell &) { showGuidePage(1); }, 700,
                           {QStringLiteral("image:guide2_4.7inch.jpg")}});
    AppShell::addWalkStep({QStringLiteral("launch-4-guide3"), [](AppShell &) { showGuidePage(2); }, 700,
                           {QStringLiteral("image:guide3_4.7inch.jpg")}});
    AppShell::addWalkStep({QStringLiteral("launch-5-choose-login"),
                           [](AppShell &) {
                               if (Window *window = AppDelegate::sharedWindow())
                                   window->setRootViewController(new ChooseLoginViewController);
                           },
                           600, {QStringLiteral("请选择你的身份"), QStringLiteral("我是学生"), QStringLiteral("我是商家")}});
}

void deliverWalkPush(const QString &alert, const QString &url)
{
    LaunchSequence *launch = LaunchSequence::shared();
    if (!launch)
        return;
    if (!rootFrameNavigation(launch->window()))
        openRootFrame(launch->window());
    launch->setApplicationActiveProvider([] { return true; });
    const QVariantMap payload{{QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), alert}}},
                              {QStringLiteral("url"), url}};
    if (auto *push = qobject_cast<LocalPushClient *>(services::pushClient()))
        push->deliverRemoteNotification(payload);
    else
        launch->didReceiveRemoteNotification(payload);
}

void addPushWalkStep()
{
    AppShell::addWalkStep({QStringLiteral("push-new-message"),
                           [](AppShell &) {
                               deliverWalkPush(QStringLiteral("你报名的职位已通过审核，快去看看吧"),
                                               QStringLiteral("kelo://jobdetail=1001"));
                           },
                           700,
                           {QStringLiteral("新消息"), QStringLiteral("你报名的职位已通过审核，快去看看吧"),
                            QStringLiteral("去查看")}});
}

} // namespace kelo
