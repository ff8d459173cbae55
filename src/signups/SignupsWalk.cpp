#include "SignupsScreens.h"
#include "MySignupsScreens.h"

#include "AppShell.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "client/ZRWebClientEndpoints.h"
#include "express/BaoSongDetailViewController.h"
#include "express/BaoSongViewController.h"
#include "favourites/MyCollectionViewController.h"
#include "mysignup/MyBaoSongDetailViewController.h"
#include "rollcall/LeaderRollCallViewController.h"
#include "detail/JobDetailActions.h"
#include "launch/RootFrame.h"
#include "records/ZRLoginResponse.h"
#include "root/MainTab.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"
#include "store/ProjectUtilStore.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace kelo {

namespace {

constexpr int kSettleMs = 1500;

TabBarController *tabs()
{
    Window *window = AppDelegate::sharedWindow();
    if (!window)
        return nullptr;
    // Whatever an earlier step presented over the frame goes first.
    const QList<ViewController *> presented = window->presentedViewControllers();
    for (auto it = presented.crbegin(); it != presented.crend(); ++it)
        window->dismissPresentedViewController(*it, false);
    // An earlier step may have left a stack of its own as the root: the frame comes back.
    NavigationController *nav = rootFrameNavigation(window);
    auto *root = nav ? qobject_cast<RootViewController *>(nav->rootViewController()) : nullptr;
    if (!root) {
        nav = openRootFrame(window);
        root = nav ? qobject_cast<RootViewController *>(nav->rootViewController()) : nullptr;
    }
    if (!root)
        return nullptr;
    nav->popToRootViewControllerAnimated(false);
    root->hideMenuViewController();
    return root->contentViewController();
}

BaoSongViewController *expressTab()
{
    TabBarController *frame = tabs();
    if (!frame)
        return nullptr;
    frame->selectTab(MainTabExpress);
    return qobject_cast<BaoSongViewController *>(frame->rootViewControllerAt(MainTabExpress));
}

void setCity(int id, const QString &name)
{
    ZRCityInfo city;
    city.id = id;
    city.name = name;
    ProjectUtil::saveCurrentCityInfo(city);
}

QPointer<BaoSongDetailViewController> &shownDetail()
{
    static QPointer<BaoSongDetailViewController> detail;
    return detail;
}

// The express detail pushed over the express tab, as a row opens it.
void showDetail(int jobId)
{
    BaoSongViewController *tab = expressTab();
    if (!tab || !tab->navigationController())
        return;
    NavigationController *nav = tab->navigationController();
    nav->popToRootViewControllerAnimated(false);
    auto *detail = new BaoSongDetailViewController;
    detail->setTitle(QStringLiteral("保送详情"));
    detail->setJobId(jobId);
    detail->setHidesBottomBarWhenPushed(true);
    shownDetail() = detail;
    nav->pushViewController(detail, false);
}

// A plain stack with `screen` over a first screen, as the window's root.
void showOnStack(ViewController *screen)
{
    Window *window = AppDelegate::sharedWindow();
    if (!window)
        return;
    auto *nav = new NavigationController(new ModelViewController);
    window->setRootViewController(nav);
    nav->pushViewController(screen, false);
}

QPointer<MyBaoSongDetailViewController> &shownSignUp()
{
    static QPointer<MyBaoSongDetailViewController> screen;
    return screen;
}

void showSignUp(int regiId, int jobId)
{
    auto *screen = new MyBaoSongDetailViewController;
    screen->setTitle(QStringLiteral("职位详情"));
    screen->setRegiId(regiId);
    screen->setJobId(jobId);
    shownSignUp() = screen;
    showOnStack(screen);
}

QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    return nullptr;
}

} // namespace

void addSignupsWalkSteps()
{
    addMySignupsWalkSteps();
    AppShell::addWalkStep({QStringLiteral("express-1-tab"),
                           [](AppShell &) {
                               setCity(126, QStringLiteral("合肥市"));
                               if (BaoSongViewController *tab = expressTab())
                                   QTimer::singleShot(900, tab, [tab] { tab->scrollToTopBtnAction(); });
                           },
                           kSettleMs,
                           {QStringLiteral("合肥市"), QStringLiteral("image:express_top.jpg"),
                            QStringLiteral("image:autoshow.jpg"), QStringLiteral("圣诞夜商场活动执行")}});
    AppShell::addWalkStep({QStringLiteral("express-2-city-without-jobs"),
                           [](AppShell &) {
                               setCity(128, QStringLiteral("蚌埠市"));
                               // The tab notices the city as it appears again, as after the picker.
                               if (TabBarController *frame = tabs())
                                   frame->selectTab(MainTabHome);
                               expressTab();
                           },
                           kSettleMs, {QStringLiteral("蚌埠市"), QStringLiteral("该城市还没有任何保送职位哦！")}});
    AppShell::addWalkStep({QStringLiteral("express-3-detail-open"),
                           [](AppShell &) {
                               setCity(126, QStringLiteral("合肥市"));
                               AppShell::logInToDemo([] { showDetail(2002); });
                           },
                           kSettleMs, {QStringLiteral("保送详情"), QStringLiteral("马上抢"), QStringLiteral("圣诞夜商场活动执行")}});
    AppShell::addWalkStep({QStringLiteral("express-4-detail-full"),
                           [](AppShell &) {
                               showDetail(2003);
                           },
                           kSettleMs, {QStringLiteral("已报满")}});
    AppShell::addWalkStep({QStringLiteral("express-5-fcode-alert"),
                           [](AppShell &) {
                               showDetail(2005);
                               QTimer::singleShot(kSettleMs / 2, AppDelegate::sharedWindow(), [] {
                                   if (auto stu = ProjectUtil::getLoginStuInfo()) {
                                       stu->isResume = 1;
                                       ProjectUtil::saveStuInfoWith(*stu);
                                   }
                                   if (BaoSongDetailViewController *detail = shownDetail())
                                       detail->registerAction();
                               });
                           },
                           kSettleMs + 500, {QStringLiteral("请输入F码"), QStringLiteral("本职位需要F码")}});
    AppShell::addWalkStep({QStringLiteral("express-6-back-to-tab"),
                           [](AppShell &) {
                               if (Window *window = AppDelegate::sharedWindow();
                                   window && window->currentAlert())
                                   window->currentAlert()->clickButtonAtIndex(0);
                               if (BaoSongViewController *tab = expressTab(); tab && tab->navigationController())
                                   tab->navigationController()->popToRootViewControllerAnimated(false);
                           },
                           600, {QStringLiteral("合肥市"), QStringLiteral("车展礼仪保送（包食宿）")}});
    AppShell::addWalkStep({QStringLiteral("signup-1-leader-detail"),
                           [](AppShell &) {
                               AppShell::logInToDemo([] { showSignUp(5007, 2005); });
                           },
                           kSettleMs, {QStringLiteral("小队长点名"), QStringLiteral("酒店年会宴会服务保送"), QStringLiteral("本职位需要F码")}});
    AppShell::addWalkStep({QStringLiteral("signup-2-roll-call"),
                           [](AppShell &) {
                               if (MyBaoSongDetailViewController *detail = shownSignUp())
                                   detail->bottomBtnAction();
                           },
                           // The demo's date and hours are written for China time, as the demo runs.
                           kSettleMs, {QStringLiteral("小队长点名"), QStringLiteral("商家名称"), QStringLiteral("王晓雨"), QStringLiteral("确认点名"),
                                       QStringLiteral("2027.01.04"), QStringLiteral("10:00~21:00")}});
    AppShell::addWalkStep({QStringLiteral("signup-3-member-detail"),
                           [](AppShell &) {
                               showSignUp(5005, 2009);
                           },
                           kSettleMs, {QStringLiteral("联系小队长")}});
    AppShell::addWalkStep({QStringLiteral("favourites-1-list"),
                           [](AppShell &) {
                               auto *screen = new MyCollectionViewController;
                               screen->setTitle(QStringLiteral("我的收藏"));
                               showOnStack(screen);
                           },
                           kSettleMs, {QStringLiteral("我的收藏"), QStringLiteral("车展礼仪保送（包食宿）")}});
    AppShell::addWalkStep({QStringLiteral("favourites-2-swipe"),
                           [](AppShell &shell) {
                               if (QQuickItem *screen = findItem(shell.window() ? shell.window()->contentItem() : nullptr,
                                                                 QStringLiteral("collectionScreen")))
                                   QMetaObject::invokeMethod(screen, "openSwipeAt", Q_ARG(QVariant, 1));
                           },
                           900, {QStringLiteral("取消收藏")}});
    AppShell::addWalkStep({QStringLiteral("favourites-3-empty"),
                           [](AppShell &) {
                               // Every demo favourite removed on the server, then the list again.
                               const auto stu = ProjectUtil::getLoginStuInfo();
                               QList<QPair<int, int>> ids;
                               for (int id : {2001, 1003, 2002, 2003, 1010, 2009, 2013, 1001})
                                   ids.append({id > 2000 ? 2 : 1, id});
                               ZRWebClient::deleteFavoriteJobWithParams(
                                   {{QStringLiteral("ids"), JobDetailActions::favoriteIdsJson(ids)},
                                    {QStringLiteral("stuId"), stu ? stu->id : 0}},
                                   AppDelegate::sharedWindow(), [](const ZRReply &) {
                                       auto *screen = new MyCollectionViewController;
                                       screen->setTitle(QStringLiteral("我的收藏"));
                                       showOnStack(screen);
                                   });
                           },
                           kSettleMs, {QStringLiteral("还没有收藏过任何职位哦！")}});
}

} // namespace kelo
