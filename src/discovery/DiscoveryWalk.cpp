#include "DiscoveryWalk.h"

#include "AppShell.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "db/LocalDicDataBaseManager.h"
#include "hotjobs/HotJobsViewController.h"
#include "jobs/JobFilter.h"
#include "jobs/JobViewController.h"
#include "launch/RootFrame.h"
#include "root/MainTab.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"
#include "search/SearchJobsViewController.h"

#include <QCoreApplication>
#include <QPointer>
#include <memory>

namespace kelo {

namespace {

constexpr int kSettleMs = 1500;
// The most a step that waits for a server's answer waits for it to show.
constexpr int kServerWaitMs = 8000;

// The root frame on the tab, opened when the window shows something else.
TabBarController *frameOnTab(int tab)
{
    // The window may hold another stack (an earlier step's); the frame is opened then.
    NavigationController *nav = rootFrameNavigation(AppDelegate::sharedWindow());
    auto *root = nav ? qobject_cast<RootViewController *>(nav->rootViewController()) : nullptr;
    if (!root) {
        nav = openRootFrame(AppDelegate::sharedWindow());
        root = nav ? qobject_cast<RootViewController *>(nav->rootViewController()) : nullptr;
    }
    if (!root)
        return nullptr;
    root->hideMenuViewController();
    root->contentViewController()->selectTab(tab);
    return root->contentViewController();
}

JobViewController *jobsTab()
{
    TabBarController *tabs = frameOnTab(MainTabJobs);
    return tabs ? qobject_cast<JobViewController *>(tabs->rootViewControllerAt(MainTabJobs)) : nullptr;
}

QPointer<SearchJobsViewController> &search()
{
    static QPointer<SearchJobsViewController> screen;
    return screen;
}

// A search screen pushed over the home tab, as the home tab's search box opens it.
SearchJobsViewController *pushSearch()
{
    TabBarController *tabs = frameOnTab(MainTabHome);
    NavigationController *nav = tabs ? tabs->navigationControllerAt(MainTabHome) : nullptr;
    if (!nav)
        return nullptr;
    nav->popToRootViewControllerAnimated(false);
    auto *screen = new SearchJobsViewController;
    screen->setSearchType(SearchTypeKeyword);
    screen->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(screen, false);
    search() = screen;
    return screen;
}

} // namespace

void addJobsWalkSteps()
{
    AppShell::addWalkStep({QStringLiteral("jobs-1-list"), [](AppShell &) { jobsTab(); }, kSettleMs,
                           {QStringLiteral("职位类型"), QStringLiteral("区域"), QStringLiteral("智能筛选"), QStringLiteral("合肥市"), QStringLiteral("汉堡店兼职服务员")}});
    AppShell::addWalkStep({QStringLiteral("jobs-2-area-drop-down"),
                           [](AppShell &) {
                               JobViewController *jobs = jobsTab();
                               if (!jobs)
                                   return;
                               jobs->topBtnAction(JobFilterKindArea);
                               jobs->selectedView()->didSelectRowAtIndex(0);
                               jobs->selectedView()->didSelectRowAtIndex(2);
                           },
                           800, {QStringLiteral("全城"), QStringLiteral("瑶海区"), QStringLiteral("蜀山区"), QStringLiteral("确认"), QStringLiteral("image:wdsc_dx.svg")}});
    // Nothing listens on the discard port. The address comes back as soon as the failure is in,
    // and at the latest once the picture is taken: a load that never answered must not send the
    // later steps' requests there too.
    static QByteArray savedApiBase;
    static QMetaObject::Connection restoreOnFailure;
    const auto restoreApiBase = [] {
        QObject::disconnect(restoreOnFailure);
        if (!savedApiBase.isNull())
            qputenv("KELO_API_BASE_URL", std::exchange(savedApiBase, QByteArray()));
    };
    AppShell::WalkStep unreachable{QStringLiteral("jobs-3-server-unreachable"),
                                   [restoreApiBase](AppShell &) {
                                       JobViewController *jobs = jobsTab();
                                       if (!jobs)
                                           return;
                                       jobs->selectedView()->dismissView();
                                       savedApiBase = qgetenv("KELO_API_BASE_URL");
                                       if (savedApiBase.isNull())
                                           savedApiBase = QByteArray(""); // unset: put back as empty
                                       qputenv("KELO_API_BASE_URL", "http://127.0.0.1:9");
                                       restoreOnFailure = QObject::connect(jobs->paging(), &ListPaging::pageHandled,
                                                                           restoreApiBase);
                                       jobs->selectedView()->confirmBtnAction();
                                   },
                                   kServerWaitMs,
                                   {QStringLiteral("职位类型"), QStringLiteral("vez，你的网络不给力哦！")}};
    unreachable.takeWhenShown = true;
    unreachable.after = restoreApiBase;
    AppShell::addWalkStep(unreachable);
    AppShell::addWalkStep({QStringLiteral("search-1-history-and-hot"),
                           [](AppShell &) {
                               // The page 1 after the failure, so the tab is left as it should be.
                               if (JobViewController *jobs = jobsTab())
                                   jobs->paging()->reloadFirstPage();
                               LocalDicDataBaseManager::insertSearchRecordDataWith(QStringLiteral("家教"));
                               LocalDicDataBaseManager::insertSearchRecordDataWith(QStringLiteral("奶茶"));
                               pushSearch();
                           },
                           kSettleMs, {QStringLiteral("历史记录"), QStringLiteral("奶茶"), QStringLiteral("家教"), QStringLiteral("清空记录"), QStringLiteral("热门搜索"), QStringLiteral("礼仪模特")}});
    AppShell::addWalkStep({QStringLiteral("search-2-keyword"),
                           [](AppShell &) {
                               if (SearchJobsViewController *screen = search()) {
                                   screen->setSearchText(QStringLiteral("奶茶"));
                                   screen->searchAction();
                               }
                           },
                           kSettleMs, {QStringLiteral("奶茶店周末兼职店员"), QStringLiteral("奶茶新品街头推广")}});
    AppShell::addWalkStep({QStringLiteral("search-3-nearby"),
                           [](AppShell &) {
                               // As a hot-spot link switches the screen shown.
                               if (SearchJobsViewController *screen = search()) {
                                   screen->setLon(117.28075);
                                   screen->setLat(31.73482);
                                   screen->searchJobWithSearchJobType(SearchTypeNearby);
                               }
                           },
                           kSettleMs, {QStringLiteral("汽车展礼仪接待"), QStringLiteral("家博会现场引导员")}});
    AppShell::addWalkStep({QStringLiteral("hot-jobs"),
                           [](AppShell &) {
                               TabBarController *tabs = frameOnTab(MainTabHome);
                               NavigationController *nav = tabs ? tabs->navigationControllerAt(MainTabHome) : nullptr;
                               if (!nav)
                                   return;
                               nav->popToRootViewControllerAnimated(false);
                               auto *hot = new HotJobsViewController;
                               hot->setTitle(QStringLiteral("热门职位"));
                               hot->setHidesBottomBarWhenPushed(true);
                               nav->pushViewController(hot, false);
                           },
                           kSettleMs, {QStringLiteral("热门职位"), QStringLiteral("换一批"), QStringLiteral("汉堡"), QStringLiteral("家教"), QStringLiteral("image:rmzw_bg.jpg")}});
    AppShell::addWalkStep({QStringLiteral("hot-jobs-next-batch"),
                           [](AppShell &) {
                               TabBarController *tabs = frameOnTab(MainTabHome);
                               NavigationController *nav = tabs ? tabs->navigationControllerAt(MainTabHome) : nullptr;
                               auto *hot = nav ? qobject_cast<HotJobsViewController *>(nav->topViewController()) : nullptr;
                               if (hot)
                                   hot->updateDataArrAndReloadTableView();
                           },
                           kSettleMs, {QStringLiteral("物流分拣"), QStringLiteral("餐饮服务"), QStringLiteral("换一批")}});
}

} // namespace kelo
