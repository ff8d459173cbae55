#include "RootScreens.h"

#include "AppShell.h"
#include "MainTab.h"
#include "MyViewController.h"
#include "RootFrame.h"
#include "RootViewController.h"
#include "TabBarController.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "client/ZRWebClient.h"
#include "store/ProjectUtilStore.h"

#include <QQmlEngine>

namespace kelo {

namespace {
QUrl frameQml(const char *name)
{
    return qmlScreenUrl(QStringLiteral("Kelo.Frame"), QString::fromLatin1(name));
}

RootViewController *showFrameOnTab(int tab)
{
    NavigationController *nav = openRootFrame(AppDelegate::sharedWindow());
    auto *root = nav ? qobject_cast<RootViewController *>(nav->rootViewController()) : nullptr;
    if (root)
        root->contentViewController()->selectTab(tab);
    return root;
}
} // namespace

void registerRootScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<RootViewController>(rootViewControllerIdentifier(), frameQml("RootViewController"));
    storyboard.registerScreen<TabBarController>(QStringLiteral("TabBarVC"), frameQml("TabBarView"));
    storyboard.registerScreen<MyViewController>(QStringLiteral("MyViewController"), frameQml("MyViewController"));
}

void addRootWalkSteps()
{
    AppShell::addWalkStep({QStringLiteral("root-1-mine-guest"), [](AppShell &) {
                               ProjectUtil::deleteLoginInfo();
                               showFrameOnTab(MainTabMine);
                           },
                           800, {QStringLiteral("登录 / 注册"), QStringLiteral("我的兼职"), QStringLiteral("首页"), QStringLiteral("我的")}});
    AppShell::addWalkStep({QStringLiteral("root-2-mine-logged-in"), [](AppShell &) {
                               // A real login, so the header and the balance are the server's.
                               AppShell::logInToDemo([] { showFrameOnTab(MainTabMine); });
                           },
                           // Taken once the photo is drawn in the avatar's circle and the sex icon shows.
                           8000,
                           {QStringLiteral("小禾同学"), QStringLiteral("13856012345"), QStringLiteral("268.50"),
                            QStringLiteral("申请提现"), QStringLiteral("image:20001_s.jpg"), QStringLiteral("image:wode_nv.svg")},
                           true});
    AppShell::addWalkStep({QStringLiteral("root-3-side-bar"), [](AppShell &) {
                               if (RootViewController *root = showFrameOnTab(MainTabHome))
                                   root->presentLeftMenuViewController();
                           },
                           1500,
                           {QStringLiteral("我的钱包"), QStringLiteral("（余额268.50元）"), QStringLiteral("我的收藏"),
                            QStringLiteral("image:20001_s.jpg"), QStringLiteral("image:wode_nv.svg")}});
}

RootScreens *RootScreens::create(QQmlEngine *, QJSEngine *)
{
    return new RootScreens;
}

ViewController *RootScreens::showRootFrame()
{
    if (!Storyboard::main().isAvailable(rootViewControllerIdentifier()))
        registerRootScreens(Storyboard::main());
    NavigationController *nav = openRootFrame(AppDelegate::sharedWindow());
    ViewController *root = nav ? nav->rootViewController() : nullptr;
    if (root)
        QQmlEngine::setObjectOwnership(root, QQmlEngine::CppOwnership);
    return root;
}

} // namespace kelo
