// The home tab against the fake server, in a window of the screen model without QML: the first
// load for the stored (or default) city, reloads on a city change and on the notification, the
// banners, the coach marks, the shortcuts and other openings, the overlays and back-to-top.
#include "HomeViewController.h"
#include "JobListFixtures.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "core/RecordMapper.h"
#include "records/ZRJobListResponse.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"
#include "widgets/RefreshControlState.h"
#include "widgets/ViewFeedback.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kelo;
using kelo::test::saveCity;
using kelo::fake::Fault;
using kelo::test::OpenedScreen;

namespace {

// Every screen the home tab can open is registered as OpenedScreen in init and unregistered in
// cleanup. A push can then be checked by identifier, title and the fields the opener set.
const QStringList kOpenedIdentifiers{"HotJobsViewController",  "NearByJobsViewController",
                                     "QuickEarnViewController", "SelectCityViewController",
                                     "SearchJobsViewController", "JobDetailViewController",
                                     "BaoSongDetailViewController"};

} // namespace

class tst_HomeViewController : public QObject {
    Q_OBJECT

    test::ListAppFixture f;
    // Owned here and installed as the global screen clock in showHome. cleanup installs null, and
    // the next showHome replaces this one.
    std::unique_ptr<ManualScreenClock> m_clock;
    HomeViewController *m_home = nullptr;

    // Builds the home tab as its tab's root and shows it; waits for the first reply when asked.
    void showHome(bool waitForReply = true)
    {
        m_home = new HomeViewController;
        // The clock is installed before the tab is shown so the carousel's auto-scroll schedules
        // on it rather than on real time.
        m_clock = std::make_unique<ManualScreenClock>();
        ScreenClock::install(m_clock.get());
        f.nav = new NavigationController(m_home);
        // The spy comes before setRootViewController because becoming root is what sends the first
        // request.
        QSignalSpy handled(m_home->paging(), &ListPaging::pageHandled);
        f.app->window()->setRootViewController(f.nav);
        // Being set as the navigation root puts the tab in the window at once, without waiting for
        // events.
        QVERIFY(m_home->isInWindow());
        // With false the request still goes out, but the test goes on without its reply. This is
        // used by tests that only call actions or layout getters.
        if (waitForReply)
            QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
    }

    // Creates the spy before running the action so that even a synchronous pageHandled is caught.
    // Returns false when no page is handled within the reply timeout, so callers wrap it in
    // QVERIFY.
    bool replyHandled(const std::function<void()> &action)
    {
        QSignalSpy handled(m_home->paging(), &ListPaging::pageHandled);
        action();
        return handled.wait(kelo::test::kReplyWithinMs);
    }

    // Pushes a plain screen without animation so the home tab leaves the window.
    // popViewControllerAnimated(false) makes it appear again.
    ViewController *pushOther()
    {
        auto *other = new ModelViewController;
        f.nav->pushViewController(other, false);
        return other;
    }

private slots:
    void init()
    {
        f.init();
        for (const QString &identifier : kOpenedIdentifiers)
            Storyboard::main().registerScreen<OpenedScreen>(identifier, QUrl());
    }

    void cleanup()
    {
        for (const QString &identifier : kOpenedIdentifiers)
            Storyboard::main().unregisterScreen(identifier);
        // Clears the link router that bannerTapOpensItsLink installs, so later tests see no
        // router.
        ModelViewController::setLinkRouter({});
        f.cleanup();
        ScreenClock::install(nullptr);
        m_home = nullptr;
    }

    void firstLoadForTheDefaultCity()
    {
        showHome();
        // With no stored city the request uses city 126 (shown as 合肥市), page 1 and a page size of
        // 10.
        const fake::RecordedRequest list = f.server->requestsTo("job/home").constFirst();
        QCOMPARE(list.param("cityId"), "126");
        QCOMPARE(list.param("pageNum"), "1");
        QCOMPARE(list.param("pageSize"), "10");
        const fake::RecordedRequest banner = f.server->requestsTo("banner/list").constFirst();
        QCOMPARE(banner.param("cityId"), "126");
        QCOMPARE(banner.param("position"), "0");
        QCOMPARE(m_home->cityName(), QStringLiteral("合肥市"));
        QCOMPARE(m_home->currentCityId(), 126);
        QVERIFY(m_home->cityButtonWidth() > 30);

        // Ten rows of 36 in total. nowTime is the server time carried in the reply.
        QCOMPARE(m_home->paging()->count(), 10);
        QCOMPARE(m_home->paging()->totalCount(), 36);
        QCOMPARE(m_home->paging()->nowTime(), 1718850600);
        QVERIFY(m_home->homeBannerView());
        QCOMPARE(m_home->homeBannerView()->count(), 3);
        QCOMPARE(m_home->bannerListArr().size(), 3);
        // A guest's avatar is the default face.
        QCOMPARE(m_home->faceSources().size(), 1);
        QVERIFY(m_home->faceSources().constFirst().endsWith("home_face.svg"));
        QCOMPARE(m_home->tabBarSelectedImage(), QStringLiteral("menu_shouye_focus"));

        // The carousel moves back and forth on the home tab's clock.
        QList<int> shown;
        for (int i = 0; i < 6; ++i) {
            // Each advance of one period moves the carousel one step. Starting at 1, the shown
            // positions go 2, 3, then turn back to 2, 1, and forward again to 2, 3: back and forth
            // rather than wrapping around.
            m_clock->advance(HomeBannerView::kAutoScrollMs);
            shown.append(m_home->homeBannerView()->shownIndex() + 1);
        }
        QCOMPARE(shown, (QList<int>{2, 3, 2, 1, 2, 3}));

        // Later pages ask job/home alone and leave the banners alone.
        HomeBannerView *carousel = m_home->homeBannerView();
        // Starting the footer refresh loads page 2, which adds 3 rows (10 to 13). The banner count
        // staying at 1 and the same carousel object show that later pages leave the banners
        // untouched.
        QVERIFY(replyHandled([&] { m_home->paging()->refreshFooter()->beginRefreshing(); }));
        QCOMPARE(f.server->requestCount("banner/list"), 1);
        QCOMPARE(m_home->paging()->count(), 13);
        QCOMPARE(m_home->homeBannerView(), carousel);
    }

    void storedCityAndLoggedInFace()
    {
        saveCity(76, QStringLiteral("广州市"));
        // The stored login brings a photo path. The expected face URL is this path joined to the
        // server's base URL.
        ProjectUtil::saveLoginInfoWith(RecordMapper::fromJson<ZRLoginData>(
            QJsonObject{{"token", "t-1"}, {"stu", QJsonObject{{"id", 7}, {"photoscale", "/upload/stu/7.jpg"}}}}));
        showHome();
        QCOMPARE(f.server->requestsTo("job/home").constFirst().param("cityId"), "76");
        QCOMPARE(m_home->cityName(), QStringLiteral("广州市"));
        QCOMPARE(m_home->faceSources().size(), 2);
        QCOMPARE(m_home->faceSources().constFirst(), f.server->baseUrl().toString() + "/upload/stu/7.jpg");
    }

    void cityChangeSeenAtAppearance()
    {
        // Row ids are built from the city, so the first id tells which city a page belongs to:
        // city 126 gives 1260 and city 127 gives 1270.
        f.server->setHandler("job/home", [](const fake::RecordedRequest &r) {
            const int city = r.param("cityId").toInt();
            return QJsonObject{{"code", 200}, {"data", test::pageData(city * 10, 10, 30)}};
        });
        showHome();
        QCOMPARE(m_home->paging()->itemAt<ZRJobInfo>(0).id, 1260);

        // Another city is picked on a screen above; nothing happens until the home tab appears.
        pushOther();
        saveCity(127, QStringLiteral("芜湖市"));
        QTest::qWait(50);
        // Saving a city while the tab is covered sends nothing; the only job/home request is still
        // the first one.
        QCOMPARE(f.server->requestCount("job/home"), 1);

        f.server->clearRequests();
        // A one-time 150 ms delay keeps the reply from arriving before the test checks the state
        // between the pop and the new page.
        f.server->setFault("job/home", Fault::delay(150).once());
        QSignalSpy handled(m_home->paging(), &ListPaging::pageHandled);
        f.nav->popViewControllerAnimated(false);
        QVERIFY(m_home->isInWindow());
        QCOMPARE(m_home->cityName(), QStringLiteral("芜湖市"));
        // The old city's rows stay, without the loading overlay, until page 1 of the new one.
        QCOMPARE(m_home->paging()->count(), 10);
        QCOMPARE(m_home->paging()->itemAt<ZRJobInfo>(0).id, 1260);
        // Rows are already on screen, so the reload for the new city shows no loading overlay over
        // them.
        QVERIFY(!m_home->paging()->loadingView()->isShown());
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
        QCOMPARE(m_home->paging()->itemAt<ZRJobInfo>(0).id, 1270);
        QCOMPARE(f.server->requestsTo("job/home").constFirst().param("cityId"), "127");
        QCOMPARE(f.server->requestsTo("job/home").constFirst().param("pageNum"), "1");
        QCOMPARE(f.server->requestsTo("banner/list").constFirst().param("cityId"), "127");

        // Coming back without a change asks nothing.
        f.server->clearRequests();
        pushOther();
        f.nav->popViewControllerAnimated(false);
        QTest::qWait(100);
        // Coming back with an unchanged city sends no request at all, not even for banners.
        QCOMPARE(f.server->requestCount(), 0);
    }

    void cityChangeDuringALoadKeepsTheNewCity()
    {
        f.server->setHandler("job/home", [](const fake::RecordedRequest &r) {
            const int city = r.param("cityId").toInt();
            return QJsonObject{{"code", 200}, {"data", test::pageData(city * 10, 10, 30)}};
        });
        showHome();
        pushOther();
        // The old city's reload is slow; the new city's answer comes first.
        f.server->setFault("job/home", Fault::hold().once());
        NotificationCenter::defaultCenter()->postNotificationName(UpdateJobListNotification);
        QTRY_COMPARE_WITH_TIMEOUT(f.server->heldCount("job/home"), 1, test::kReplyWithinMs);
        saveCity(127, QStringLiteral("芜湖市"));
        QVERIFY(replyHandled([&] { f.nav->popViewControllerAnimated(false); }));
        QCOMPARE(m_home->paging()->itemAt<ZRJobInfo>(0).id, 1270);
        // Created before the release so the test can wait until the client has actually received
        // the stale reply before checking the rows.
        test::ClientReplies replies;
        f.server->release("job/home");
        QVERIFY(replies.waitFor("job/home"));
        QCOMPARE(m_home->paging()->itemAt<ZRJobInfo>(0).id, 1270);
    }

    void notificationReloadsWhileHidden()
    {
        showHome();
        // Loads page 2 first so the notification reload can be seen to go back to page 1 and 10
        // rows.
        QVERIFY(replyHandled([&] { m_home->paging()->refreshFooter()->beginRefreshing(); }));
        pushOther();
        QVERIFY(!m_home->isInWindow());
        f.server->clearRequests();
        QVERIFY(replyHandled([] {
            NotificationCenter::defaultCenter()->postNotificationName(UpdateJobListNotification);
        }));
        QCOMPARE(f.server->requestsTo("job/home").constFirst().param("pageNum"), "1");
        // A notification reload asks for the banners again, unlike later pages.
        QCOMPARE(f.server->requestCount("banner/list"), 1);
        QCOMPARE(m_home->paging()->count(), 10);
    }

    void bannersComeAndGoWithPageOne()
    {
        showHome();
        QVERIFY(m_home->homeBannerView());
        // The one pending clock entry is the carousel's auto-scroll.
        QCOMPARE(m_clock->pendingCount(), 1);

        // A first page without banners drops the carousel and its schedule.
        f.server->setReplyData("banner/list", QJsonArray());
        QSignalSpy changed(m_home, &HomeViewController::homeBannerViewChanged);
        // A header refresh reloads page 1, which fetches the banners along with the jobs.
        QVERIFY(replyHandled([&] { m_home->paging()->refreshHeader()->beginRefreshing(); }));
        QVERIFY(!m_home->homeBannerView());
        // The carousel is dropped with exactly one change signal, and its clock entry is
        // cancelled.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m_clock->pendingCount(), 0);
        QVERIFY(m_home->bannerListArr().isEmpty());

        // A failed banner part does the same; a later banner makes a new carousel.
        f.server->clearReply("banner/list");
        // clearReply brings back the default banner reply. The new carousel starts at index 0.
        QVERIFY(replyHandled([&] { m_home->paging()->refreshHeader()->beginRefreshing(); }));
        QVERIFY(m_home->homeBannerView());
        QCOMPARE(m_home->homeBannerView()->shownIndex(), 0);
        f.server->setFault("banner/list", Fault::status(500));
        QVERIFY(replyHandled([&] { m_home->paging()->refreshHeader()->beginRefreshing(); }));
        QVERIFY(!m_home->homeBannerView());
        // A banner failure does not touch the job rows, which stay at 10.
        QCOMPARE(m_home->paging()->count(), 10);
    }

    void bannerTapOpensItsLink()
    {
        showHome();
        // Without the router the student is told it is not there yet.
        m_home->homeBannerView()->didSelectItemAtIndex(2);
        QCOMPARE(m_home->feedback()->toastMessages(), QStringList{notYetAvailableText()});

        QStringList opened;
        ModelViewController::setLinkRouter(
            [&opened](ModelViewController *, const QString &link) { opened.append(link); });
        m_home->homeBannerView()->didSelectItemAtIndex(2);
        // With a router installed, the banner's link is handed to it unchanged.
        QCOMPARE(opened, QStringList{"https://m.kelo.cn/activity/safety.html"});
    }

    void overlaysMoveDownUnderTheBanner()
    {
        // The job part fails while the banners come: failure overlay, further down.
        f.server->setFault("job/home", Fault::status(500));
        showHome();
        QVERIFY(m_home->homeBannerView());
        MyLoadingView *overlay = m_home->paging()->loadingView();
        QCOMPARE(overlay->status(), int(MyLoadingView::LoadingStatusFailed));
        // With a 375-wide screen: 375 / 2.5 = 150, plus 80 is 230, divided by 4 is 57.5, plus 40
        // gives 97.5.
        QCOMPARE(overlay->topInsert(), (375 / 2.5 + 80) / 4 + 40);
        // A failed first load leaves the list without a pull-to-refresh header.
        QVERIFY(!m_home->paging()->hasRefreshHeader());

        // A city without jobs and without banners: the home text, 40 down.
        f.server->clearFaults();
        f.server->setReplyData("banner/list", QJsonArray());
        f.server->setReplyData("job/home", test::pageData(1, 0, 0));
        // The overlay's reload button retries page 1 with the new empty replies.
        QVERIFY(replyHandled([&] { overlay->reloadBtnAction(); }));
        QCOMPARE(overlay->status(), int(MyLoadingView::LoadingStatusNoData));
        QCOMPARE(overlay->loadedText(), QStringLiteral("该城市还没有任何职位哦！"));
        QCOMPARE(overlay->topInsert(), 40.0);
    }

    void coachMarksOnceAndNeverStacked()
    {
        // The first reply of the first run brings them, even a failed one.
        f.server->setFault("job/home", Fault::status(500));
        QVERIFY(!ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsHomeTip));
        showHome();
        QVERIFY(m_home->isTipViewShown());
        QSignalSpy shownChanges(m_home, &HomeViewController::tipViewShownChanged);
        // Another reply before the tap adds nothing that one tap could not remove.
        QVERIFY(replyHandled([&] { m_home->paging()->reloadFirstPage(); }));
        // A second reply while the marks are shown emits no change, so one dismissal is enough.
        QCOMPARE(shownChanges.size(), 0);

        // Dismissing stores IsHomeTip, so later replies never bring the marks again. The one
        // recorded change is the dismissal itself.
        m_home->dismissTipView();
        QVERIFY(!m_home->isTipViewShown());
        QVERIFY(ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsHomeTip));
        f.server->clearFaults();
        QVERIFY(replyHandled([&] { m_home->paging()->reloadFirstPage(); }));
        QVERIFY(!m_home->isTipViewShown());
        QCOMPARE(shownChanges.size(), 1);
    }

    void shortcutsAndBarActionsOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("title");
        // action is the shortcut index as text, or "city" or "search" for the bar actions. An
        // empty title means the screen is opened without one.
        QTest::newRow("热门职位") << "0" << "HotJobsViewController" << "热门职位";
        QTest::newRow("身边兼职") << "1" << "NearByJobsViewController" << "";
        QTest::newRow("宅赚任务") << "2" << "QuickEarnViewController" << "宅赚任务";
        QTest::newRow("city") << "city" << "SelectCityViewController" << "选择城市";
        QTest::newRow("search") << "search" << "SearchJobsViewController" << "";
    }
    void shortcutsAndBarActionsOpenTheirScreens()
    {
        QFETCH(QString, action);
        QFETCH(QString, identifier);
        QFETCH(QString, title);
        showHome(false);
        // Bar actions are called directly; a shortcut index goes to the top cell's button handler.
        if (action == "city")
            m_home->chooseCityBtnAction();
        else if (action == "search")
            m_home->searchAction();
        else
            m_home->topCell()->topBtnAction(action.toInt());
        // The push happens synchronously within the action.
        QCOMPARE(f.nav->depth(), 2);
        auto *opened = qobject_cast<OpenedScreen *>(f.nav->topViewController());
        QVERIFY(opened);
        QCOMPARE(opened->storyboardIdentifier(), identifier);
        QCOMPARE(opened->title(), title);
        QVERIFY(opened->hidesBottomBarWhenPushed());
        // Only search sets searchType, to 2. The other screens leave it at -1.
        QCOMPARE(opened->searchType, action == "search" ? 2 : -1);
    }

    void shortcutOfAScreenNotBuiltYet()
    {
        // Removes the registration that init made, so index 2 has no screen to open.
        Storyboard::main().unregisterScreen("QuickEarnViewController");
        showHome(false);
        m_home->topCell()->topBtnAction(2);
        // Index 7 lies beyond the three buttons.
        m_home->topCell()->topBtnAction(7);
        QCOMPARE(f.nav->depth(), 1);
        // One toast is recorded for the two taps, and nothing is pushed.
        QCOMPARE(m_home->feedback()->toastMessages(), QStringList{notYetAvailableText()});
        QCOMPARE(m_home->topCell()->btnArr().size(), 3);
    }

    void rowsOpenByKind()
    {
        // The second argument differs per row: 1 opens job details, 2 opens the express details,
        // and 5 opens nothing, as the checks below show.
        QJsonArray list{test::jobJson(11, 1), test::jobJson(12, 2), test::jobJson(13, 5)};
        f.server->setReplyData("job/home", QJsonObject{{"count", 3}, {"list", list}, {"t", test::kServerTime}});
        showHome();
        m_home->didSelectRowAtIndex(2);
        QCOMPARE(f.nav->depth(), 1);
        m_home->didSelectRowAtIndex(1);
        auto *express = qobject_cast<OpenedScreen *>(f.nav->topViewController());
        QCOMPARE(express->storyboardIdentifier(), QStringLiteral("BaoSongDetailViewController"));
        QCOMPARE(express->title(), QStringLiteral("保送详情"));
        QCOMPARE(express->jobId, 12);
        f.nav->popViewControllerAnimated(false);
        m_home->didSelectRowAtIndex(0);
        auto *detail = qobject_cast<OpenedScreen *>(f.nav->topViewController());
        QCOMPARE(detail->storyboardIdentifier(), QStringLiteral("JobDetailViewController"));
        QCOMPARE(detail->title(), QStringLiteral("职位详情"));
        QCOMPARE(detail->jobId, 11);
    }

    void backToTopWhileScrollingUp()
    {
        showHome(false);
        struct Step {
            qreal offset;
            bool shown;
        };
        const QList<Step> steps{{100, false}, {60, true}, {80, false}, {40, true},
                                {4, true},    {2, false}, {0, false}};
        for (const Step &s : steps) {
            m_home->scrollViewDidScroll(s.offset);
            QCOMPARE(m_home->isScrollTopBtnShown(), s.shown);
        }
        // A slow scroll down whose list puts itself on a whole pixel as the finger lifts (a step
        // back of a fraction) is still a scroll down; a slow scroll up counts once it adds up to
        // a point, and a flick up slowing to a rest keeps the button.
        const QList<Step> slow{{100, false}, {130.4, false}, {130, false}, {129.6, false},
                               {129.2, true},  {129.1, true},  {129.3, true},  {140, false}};
        for (const Step &s : slow) {
            m_home->scrollViewDidScroll(s.offset);
            // The offset is printed with a failure so the failing step can be seen.
            QVERIFY2(m_home->isScrollTopBtnShown() == s.shown, qPrintable(QString::number(s.offset)));
        }
        QSignalSpy toTop(m_home, &HomeViewController::scrollToTopRequested);
        m_home->scrollToTopBtnAction();
        // The button only emits scrollToTopRequested, once per tap; the list does the scrolling.
        QCOMPARE(toTop.size(), 1);
    }

    void searchBoxFollowsTheCityName()
    {
        showHome(false);
        const qreal w = m_home->cityButtonWidth();
        // The search image's x takes off the city button and 130, then 25 more at width 375, 65
        // more at 414 and nothing more at 320.
        QCOMPARE(m_home->searchImageX(), 375 - w - 130 - 25);
        m_home->setScreenWidth(414);
        QCOMPARE(m_home->searchImageX(), 414 - w - 130 - 65);
        // The banner is 2.5 times wider than high: 414 / 2.5 = 165.6.
        QCOMPARE(m_home->topBannerHeight(), 414 / 2.5);
        m_home->setScreenWidth(320);
        QCOMPARE(m_home->searchImageX(), 320 - w - 130);
        m_home->updateNavigationItemWithCityName(QStringLiteral("乌鲁木齐市"));
        // A longer city name widens the city button, which in turn moves the search image left.
        QVERIFY(m_home->cityButtonWidth() > w);
    }
};

QTEST_MAIN(tst_HomeViewController)
#include "tst_HomeViewController.moc"
