// The express tab, the express-job detail, the student's express sign-up, the roll call and the
// favourites against the fake server, in a window of the screen model without QML. Tab: requests
// and banners, the paging table, overlays, a city change during a late reply, the rows and the
// banner grid. Detail: loading, the sign-up button, the sign-up road with its login, résumé and
// F-code gates, favourites, texts, share, QQ and the screens it opens. Sign-up detail: its load,
// bottom button and overlays. Roll call: preselection, taps and the payload. Favourites: rows,
// removal, reloading on appearance and the lost session.
#include "../discovery/JobListFixtures.h"
#include "base/LoginScreen.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/ResumeEditorScreen.h"
#include "map/MapPlace.h"
#include "records/ZRLoginResponse.h"
#include "store/ProjectUtilStore.h"
#include <functional>
#include "SignupsScreens.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "JobListPaging.h"
#include "JobNomalCell.h"
#include "app/AppDelegate.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/PlatformServices.h"
#include "launch/PlatformClients.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "express/BaoSongDetailInfoCell.h"
#include "express/BaoSongDetailViewController.h"
#include "express/BaoSongViewController.h"
#include "favourites/MyCollectionCell.h"
#include "favourites/MyCollectionViewController.h"
#include "mysignup/MyBaoSongDetailViewController.h"
#include "rollcall/LeaderRollCallViewController.h"
#include "services/RecordingServices.h"
#include "base/PlatformServices.h"
#include "share/QQChatClient.h"
#include "share/SharePanel.h"
#include "share/SocialShareService.h"
#include "widgets/MyLoadingView.h"
#include "widgets/RefreshControlState.h"
#include "widgets/SharePanelViewController.h"
#include "widgets/ViewFeedback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>
#include <limits>
#include <tuple>

using namespace kelo;
using namespace kelo::test;
using kelo::fake::Fault;



namespace {

const QStringList kOpened{"JobDetailViewController", "SelectCityViewController", "JobRoutePlanViewController"};
const QString kList = QStringLiteral("express/job/home/list");

QJsonArray banners(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{"id", 50 + i},
                                {"photoUrl", QStringLiteral("/upload/banner/b%1.jpg").arg(i)},
                                {"photoInfoUrl", QStringLiteral("kelo://expressjobdetail=%1").arg(2000 + i)}});
    return list;
}

QJsonObject detailJson(int jobId = 2001)
{
    return QJsonObject{{"address", QStringLiteral("合肥市包河区锦绣大道99号")},
                       {"areaId", 0},
                       {"corpName", QStringLiteral("湖畔会展")},
                       {"height", 0},
                       {"isFCode", 0},
                       {"jobDate", 1735603200},
                       {"jobStartHM", 1735633800},
                       {"jobEndHM", 1735666200},
                       {"jobId", jobId},
                       {"jobName", QStringLiteral("车展礼仪保送")},
                       {"jobtypeId", 6},
                       {"oddNum", 6},
                       {"postMoney", 350},
                       {"payunit", 1},
                       {"lon", 117.3},
                       {"lat", 31.79},
                       {"sex", 2},
                       {"grade", 0},
                       {"maxAge", 30},
                       {"minAge", 18},
                       {"regiEndTime", 1735560000},
                       {"regiStartTime", 1735000000},
                       {"workContent", QStringLiteral("展台礼仪\n")},
                       {"salaryDesc", QStringLiteral("350元/天")},
                       {"needKnow", QStringLiteral("提前30分钟到达\n迟到视为缺岗")},
                       {"recommendReason", QStringLiteral("名企\n合作")},
                       {"workRequire", QStringLiteral("在校大学生")},
                       {"status", 2},
                       {"qq", "12345"}};
}

QJsonArray similarJson()
{
    return QJsonArray{QJsonObject{{"id", 1009}, {"name", QStringLiteral("奶茶店员")}, {"jobtypeId", 3}, {"pay", 14},
                                  {"payUnit", 2}, {"type", 1}, {"corpLogo", ""}},
                      QJsonObject{{"id", 2004}, {"name", QStringLiteral("分拣保送")}, {"jobtypeId", 8}, {"pay", 220},
                                  {"payUnit", 1}, {"type", 2}, {"corpLogo", ""}}};
}

} // namespace

class tst_Signups : public QObject {
    Q_OBJECT

    ListAppFixture f;
    std::unique_ptr<PlatformStandIns> m_platform;
    BaoSongViewController *m_tab = nullptr;
    BaoSongDetailViewController *m_detail = nullptr;
    QStringList m_routed;

    void showTab(bool wait = true)
    {
        m_tab = new BaoSongViewController;
        f.nav = new NavigationController(m_tab);
        QSignalSpy handled(m_tab->paging(), &ListPaging::pageHandled);
        f.app->window()->setRootViewController(f.nav);
        if (wait)
            QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
    }

    bool pageHandled(const std::function<void()> &action)
    {
        QSignalSpy handled(m_tab->paging(), &ListPaging::pageHandled);
        action();
        return handled.wait(kelo::test::kReplyWithinMs);
    }

    void showDetail(int jobId = 2001)
    {
        f.showStack(new ModelViewController);
        m_detail = new BaoSongDetailViewController;
        m_detail->setJobId(jobId);
        f.nav->pushViewController(m_detail, false);
        QVERIFY(waitForLoad(m_detail->loadingView()));
    }

    bool waitNoProgress()
    {
        QPointer<BaoSongDetailViewController> detail(m_detail);
        return QTest::qWaitFor([&] { return !detail || !detail->feedback()->progressVisible(); }, kelo::test::kReplyWithinMs);
    }

    // The roll call of job 2001 pushed on a stack of its own, once `sheet` has come in (null if it
    // does not).
    LeaderRollCallViewController *pushLoadedRollCall(const QJsonObject &sheet)
    {
        f.server->setReplyData("express/job/regi/namelist", sheet);
        f.showStack(new ModelViewController);
        auto *screen = new LeaderRollCallViewController;
        screen->setJobId(2001);
        f.nav->pushViewController(screen, false);
        return QTest::qWaitFor([&] { return screen->rows().size() == 6; }, kelo::test::kReplyWithinMs) ? screen : nullptr;
    }

    void setDetail(const QJsonObject &changes)
    {
        QJsonObject d = detailJson();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            d.insert(it.key(), it.value());
        f.server->setReplyData("express/job/detail", d);
    }

private slots:
    void init()
    {
        f.init();
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {dictionary("v1jobpayunit", {{1, QStringLiteral("元/天")}, {2, QStringLiteral("元/小时")}}),
             dictionary("v1jobtypelogo", {{3, QStringLiteral("/upload/jobtype/fuwuyuan.png")}}),
             dictionary("v2expressbgphoto", {{6, QStringLiteral("/upload/express/bg_liyi.jpg")}}),
             dictionary("v1sharetitle", {{1, QStringLiteral("https://m.kelo.cn")},
                                         {2, QStringLiteral("我在青禾兼职发现了一个好兼职，快来看看：")},
                                         {3, QStringLiteral("/upload/share/logo.png")}})}));
        servePages(*f.server, kList, 11, 100);
        f.server->setReplyData("banner/list", banners(2));
        f.server->setReplyData("express/job/detail", detailJson());
        f.server->setReplyData("job/similar", similarJson());
        f.server->setFavoriteJobIds({});
        m_platform = std::make_unique<PlatformStandIns>();
        registerSignupsScreens(Storyboard::main());
        for (const QString &id : kOpened)
            Storyboard::main().registerScreen<OpenedScreen>(id, QUrl());
        Storyboard::main().registerScreen<StubLoginScreen>(loginViewControllerIdentifier(), QUrl());
        Storyboard::main().registerScreen<StubResumeEditor>(resumeEditorIdentifier(), QUrl());
        m_routed.clear();
        ModelViewController::setLinkRouter([this](ModelViewController *, const QString &link) { m_routed.append(link); });
    }

    void cleanup()
    {
        for (const QString &id : kOpened)
            Storyboard::main().unregisterScreen(id);
        Storyboard::main().unregisterScreen(loginViewControllerIdentifier());
        Storyboard::main().unregisterScreen(resumeEditorIdentifier());
        Storyboard::main().unregisterScreen(QStringLiteral("BaoSongViewController"));
        Storyboard::main().unregisterScreen(QStringLiteral("BaoSongDetailViewController"));
        ModelViewController::setLinkRouter({});
        f.cleanup();
        m_platform.reset();
        m_tab = nullptr;
        m_detail = nullptr;
    }

    // ---- the tab

    void firstPageWithBannersLaterPagesWithout()
    {
        // The first page goes out for the stored city 126 (shown as 合肥市) with a longitude and
        // latitude of zero, page 1 and a page size of 10. The banners are asked once, for position
        // 3 and the same city. With 11 jobs served from id 100, page 1 holds 10 rows and keeps a
        // footer that still offers more.
        showTab();
        const fake::RecordedRequest list = f.server->requestsTo(kList).constFirst();
        QCOMPARE(list.param("cityId"), "126");
        QCOMPARE(list.param("lon").toDouble(), 0.0);
        QCOMPARE(list.param("lat").toDouble(), 0.0);
        QCOMPARE(list.param("pageNum"), "1");
        QCOMPARE(list.param("pageSize"), "10");
        const fake::RecordedRequest banner = f.server->requestsTo("banner/list").constFirst();
        QCOMPARE(banner.param("position"), "3");
        QCOMPARE(banner.param("cityId"), "126");
        QCOMPARE(m_tab->cityName(), QStringLiteral("合肥市"));
        QCOMPARE(m_tab->tabBarSelectedImage(), QStringLiteral("menu_baosong_focus"));
        QCOMPARE(m_tab->paging()->count(), 10);
        QVERIFY(m_tab->paging()->hasRefreshFooter());
        QVERIFY(!m_tab->paging()->refreshFooter()->noMoreDataShown());

        // Page 2 brings the eleventh row, so the footer switches to no more data. No second
        // banners request goes out, and the grid from page 1 stays.
        QVERIFY(pageHandled([&] { m_tab->paging()->loadNextPage(); }));
        QCOMPARE(pagesAsked(*f.server, kList), (QList<int>{1, 2}));
        QCOMPARE(m_tab->paging()->count(), 11);
        QVERIFY(m_tab->paging()->refreshFooter()->noMoreDataShown());
        QCOMPARE(f.server->requestCount("banner/list"), 1);
        QVERIFY(m_tab->bannerView()); // later pages leave the grid

        // The notification of a sign-up asks page 1 again, with banners.
        QVERIFY(pageHandled([] {
            NotificationCenter::defaultCenter()->postNotificationName(
                QString::fromLatin1(UpdateBaoSongJobListNotification));
        }));
        QCOMPARE(pagesAsked(*f.server, kList), (QList<int>{1, 2, 1}));
        QCOMPARE(f.server->requestCount("banner/list"), 2);
    }

    void pagingTable_data()
    {
        // Each row gives the number of jobs served, the page from which the server answers empty
        // (0 means none), and how many banners come back.
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("emptyFrom");
        QTest::addColumn<int>("bannerCount");
        QTest::newRow("10 of 10: no more data at once") << 10 << 0 << 2;
        QTest::newRow("empty first page with banners") << 0 << 0 << 2;
        QTest::newRow("empty first page without banners") << 0 << 0 << 0;
        QTest::newRow("empty later page") << 15 << 2 << 2;
    }
    // Only one branch runs per row. An empty first page shows the no-data overlay. Exactly 10 jobs
    // fill page 1, so the footer shows no more data at once. An empty page 2 removes the footer
    // and keeps the 10 rows.
    void pagingTable()
    {
        QFETCH(int, total);
        QFETCH(int, emptyFrom);
        QFETCH(int, bannerCount);
        servePages(*f.server, kList, total, 100, emptyFrom);
        f.server->setReplyData("banner/list", banners(bannerCount));
        showTab();
        // A grid exists exactly when banner/list returned at least one banner.
        QCOMPARE(bool(m_tab->bannerView()), bannerCount > 0);
        if (total == 0) {
            MyLoadingView *overlay = m_tab->paging()->loadingView();
            QVERIFY(overlay->isShown());
            QCOMPARE(overlay->look(), int(MyLoadingView::LoadingStatusNoData));
            QCOMPARE(overlay->loadedText(), QStringLiteral("该城市还没有任何保送职位哦！"));
            // With banners, the no-data overlay is pushed down by half of twice the banner height
            // plus 25. Without banners the offset is zero.
            const qreal half = bannerCount > 0 ? (2 * m_tab->topBannerHeight() + 25) / 2 : 0;
            QCOMPARE(overlay->topInsert(), half);
            return;
        }
        if (total == 10) {
            QVERIFY(m_tab->paging()->hasRefreshFooter());
            QVERIFY(m_tab->paging()->refreshFooter()->noMoreDataShown());
            return;
        }
        QVERIFY(pageHandled([&] { m_tab->paging()->loadNextPage(); }));
        QCOMPARE(m_tab->paging()->count(), 10);
        QVERIFY(!m_tab->paging()->hasRefreshFooter());
    }

    void failedLaterPageClearsTheList()
    {
        // After page 1 has loaded, a 500 envelope on page 2 empties the whole list, shows the
        // reload button and removes the footer. The grid from page 1 stays.
        showTab();
        f.server->setFault(kList, Fault::envelope(500, QStringLiteral("服务器错误")));
        QVERIFY(pageHandled([&] { m_tab->paging()->loadNextPage(); }));
        QCOMPARE(m_tab->paging()->count(), 0);
        MyLoadingView *overlay = m_tab->paging()->loadingView();
        QVERIFY(overlay->reloadButtonVisible());
        QVERIFY(!m_tab->paging()->hasRefreshFooter());
        QVERIFY(m_tab->bannerView()); // the grid of that reply stays
        f.server->clearFault(kList);
        // Reloading from the overlay starts again at page 1, with banners. That makes the pages 1,
        // 2, 1, a second banner request, and 10 rows again.
        QVERIFY(pageHandled([&] { overlay->reloadBtnAction(); }));
        QCOMPARE(pagesAsked(*f.server, kList), (QList<int>{1, 2, 1}));
        QCOMPARE(f.server->requestCount("banner/list"), 2);
        QCOMPARE(m_tab->paging()->count(), 10);
    }

    void cityChangeDuringALateLoadDropsTheOldCity()
    {
        // Jobs for city 128 are numbered from 500 and jobs for any other city from 100. Each reply
        // is a single page of three, so whichever city's rows are shown can be read from the first
        // id.
        f.server->setHandler(kList, [](const fake::RecordedRequest &request) {
            const int first = request.param("cityId") == "128" ? 500 : 100;
            return QJsonObject{{"code", 200}, {"codeInfo", ""}, {"data", pageData(first, 3, 3)}};
        });
        // The first list request, made for the old city, is held until release() is called, so it
        // arrives after the new city's reply.
        f.server->setFault(kList, Fault::hold().once());
        showTab(false);
        QVERIFY(QTest::qWaitFor([&] { return f.server->heldCount(kList) == 1; }, kelo::test::kReplyWithinMs));
        // The picker stores another city; the tab finds it as it shows again.
        saveCity(128, QStringLiteral("蚌埠市"));
        auto *other = new ModelViewController;
        f.nav->pushViewController(other, false);
        f.nav->popViewControllerAnimated(false);
        QCOMPARE(m_tab->cityName(), QStringLiteral("蚌埠市"));
        QVERIFY(QTest::qWaitFor([&] { return m_tab->paging()->count() == 3; }, kelo::test::kReplyWithinMs));
        // The old city's late reply arrives and is dropped.
        test::ClientReplies replies;
        f.server->release(kList);
        QVERIFY(replies.waitFor(kList));
        QCOMPARE(m_tab->paging()->itemAt<ZRJobInfo>(0).id, 500);
        QCOMPARE(f.server->requestsTo(kList).constLast().param("cityId"), "128");
    }

    void rowsInTheExpressForm_data()
    {
        // The grid of flag values crossed with red-packet amounts 0 and 5. Only the value 1 counts
        // as elite or recommended; a 2 in either flag adds no badge and no part to the name. Each
        // row gets its expected cell identifier and badge count.
        QTest::addColumn<int>("isElite");
        QTest::addColumn<int>("isRecommend");
        QTest::addColumn<int>("redpaper");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("badges");
        const QList<std::tuple<int, int, QString, int>> flags{
            {0, 0, "", 0}, {1, 0, "Elite", 1}, {0, 1, "Recommend", 1}, {1, 1, "EliteRecommend", 2},
            {2, 0, "", 0}, {0, 2, "", 0}, {2, 2, "", 0}, {1, 2, "", 0}, {2, 1, "", 0}};
        for (const auto &[elite, recommend, middle, badges] : flags) {
            for (int red : {0, 5}) {
                // Example: elite 1, recommend 1, red 5 gives "BaoSongJobEliteRecommendRedCell"
                // with two badges. Elite 2, recommend 0, red 0 gives "BaoSongJobCell" with none.
                const QString id = "BaoSongJob" + middle + (red ? "Red" : "") + "Cell";
                QTest::addRow("elite %d recommend %d red %d", elite, recommend, red)
                    << elite << recommend << red << id << badges;
            }
        }
    }
    void rowsInTheExpressForm()
    {
        QFETCH(int, isElite);
        QFETCH(int, isRecommend);
        QFETCH(int, redpaper);
        QFETCH(QString, identifier);
        QFETCH(int, badges);
        ZRJobInfo job;
        job.id = 7;
        job.type = 2;
        job.jobtypeId = 3;
        job.isElite = isElite;
        job.isRecommend = isRecommend;
        job.redpaper = redpaper;
        job.oddNum = 4;
        // The job ended 10 seconds before the server time, and the time text still shows zero
        // hours left rather than a negative count.
        job.endTime = kServerTime - 10;
        const JobNomalCellData row = JobListPaging::rowFor(job, JobListPaging::Express, kServerTime);
        QCOMPARE(row.identifier, identifier);
        QCOMPARE(row.badgeCount(), badges);
        // Any non-zero red packet sets awardType 1 and fills a styled text that carries a 15px
        // size.
        QCOMPARE(row.awardType, redpaper ? 1 : 0);
        QCOMPARE(row.redPacketText.isEmpty(), redpaper == 0);
        if (redpaper)
            QVERIFY(row.redPacketText.contains("15px"));
        QCOMPARE(row.timeText, QStringLiteral("还剩0小时"));
        QVERIFY(row.logoUrl.endsWith("/upload/jobtype/fuwuyuan.png")); // no corpLogo: the type's
    }

    void rowTapOpensTheExpressDetail()
    {
        // The first page has jobs 100 to 109, so row 1 is job 101. The detail is pushed with the
        // express title and hides the bottom bar.
        showTab();
        m_tab->didSelectRowAtIndex(1);
        auto *detail = f.top<BaoSongDetailViewController>();
        QVERIFY(detail);
        QCOMPARE(detail->title(), QStringLiteral("保送详情"));
        QCOMPARE(detail->jobId(), 101);
        QVERIFY(detail->hidesBottomBarWhenPushed());
    }

    void bannerGrid()
    {
        showTab();
        BaoSongBannerView *grid = m_tab->bannerView();
        QVERIFY(grid);
        // On a 375-point screen, two banners and a 25-point gap share the width. Each banner is
        // (375 - 25) / 2 = 175 points wide and 175 × 0.68 = 119 points high.
        QCOMPARE(grid->bannerWidth(), (375 - 25) / 2.0);
        QCOMPARE(grid->bannerHeight(), (375 - 25) / 2.0 * 0.68);
        // The grid always has four tiles, tagged 100 to 103. The two filled by banners carry their
        // image plus the fallback; the other two carry the fallback alone.
        const QVariantList tiles = grid->tiles();
        QCOMPARE(tiles.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QVariantMap tile = tiles.at(i).toMap();
            QCOMPARE(tile.value("tag").toInt(), 100 + i);
            const QStringList sources = tile.value("sources").toStringList();
            QVERIFY(sources.constLast().endsWith("baosong_fail.svg"));
            QCOMPARE(sources.size(), i < 2 ? 2 : 1);
        }
        // Tapping an empty tile routes nothing. Tile 100 routes banner 0's link, which points to
        // job 2000.
        grid->btnAction(102);
        grid->btnAction(103);
        QVERIFY(m_routed.isEmpty());
        grid->btnAction(100);
        QCOMPARE(m_routed, QStringList{"kelo://expressjobdetail=2000"});

        // No banners on the next first page: no grid.
        f.server->setReplyData("banner/list", QJsonArray());
        QVERIFY(pageHandled([&] { m_tab->paging()->reloadFirstPage(); }));
        QVERIFY(!m_tab->bannerView());
    }

    // The grid comes with the rows of page 1: whether it arrives after the view is laid out or the
    // view is made over a list already loaded (a tab opened later), the list shows its top, so
    // all four tiles show above the first row.
    void bannerGridShowsAboveTheRows_data()
    {
        // True lays out the QML view before page 1 arrives; false waits for page 1 and then builds
        // the view over the loaded list.
        QTest::addColumn<bool>("viewFirst");
        QTest::newRow("view, then the rows") << true;
        QTest::newRow("rows, then the view") << false;
    }

    void bannerGridShowsAboveTheRows()
    {
        QFETCH(bool, viewFirst);
        f.server->setReplyData("banner/list", banners(4));
        // Page 1 is delayed 300 ms once, so in the view-first case the view exists before the rows
        // do.
        f.server->setFault(kList, fake::Fault::delay(300).once());
        m_tab = new BaoSongViewController;
        f.nav = new NavigationController(m_tab);
        QSignalSpy handled(m_tab->paging(), &ListPaging::pageHandled);
        f.app->window()->setRootViewController(f.nav);
        if (!viewFirst)
            QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty("testScreen", m_tab);
        QQuickWindow *window = loadInWindow(engine, "Kelo.Signups", "BaoSongViewController { anchors.fill: parent; controller: testScreen }");
        QVERIFY(window);
        // In the rows-first case the page was already counted by the spy; otherwise the test waits
        // for it here.
        QVERIFY(handled.count() > 0 || handled.wait(kelo::test::kReplyWithinMs));
        QCOMPARE(m_tab->paging()->count(), 10);

        const QRectF shown(0, 0, window->width(), window->height());
        const auto sceneRect = [](QQuickItem *item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        QQuickItem *list = findItem(window->contentItem(), "pagedList");
        QVERIFY(list);
        // Scene top of the visible delegate for row 0, or -1 when no such delegate exists yet.
        const auto firstRowTop = [&] {
            for (QQuickItem *item : list->property("contentItem").value<QQuickItem *>()->childItems())
                if (item->property("rowIndex") == QVariant(0) && item->isVisible() && item->height() > 0)
                    return sceneRect(item).top();
            return -1.0;
        };
        for (int tag = 100; tag < 104; ++tag) {
            QQuickItem *tile = nullptr;
            // The QTRY macros retry until the tile exists, has height, and lies fully inside the
            // window.
            QTRY_VERIFY((tile = findItem(window->contentItem(), QStringLiteral("bannerTile%1").arg(tag)))
                        && tile->height() > 0);
            QTRY_VERIFY2(shown.contains(sceneRect(tile)),
                         qPrintable(QStringLiteral("tile %1 at %2").arg(tag).arg(sceneRect(tile).y())));
        }
        // The grid is as tall as its tiles and the first row starts below it, not over it.
        QQuickItem *grid = findItem(window->contentItem(), "baoSongBannerView");
        QVERIFY(grid);
        // The grid must contain its last tile, so it is as tall as its tiles and does not end
        // inside them.
        QQuickItem *lastTile = findItem(window->contentItem(), "bannerTile103");
        QTRY_VERIFY2(sceneRect(grid).contains(sceneRect(lastTile)),
                     qPrintable(QStringLiteral("grid %1 high").arg(grid->height())));
        QTRY_VERIFY2(firstRowTop() >= sceneRect(lastTile).bottom(),
                     qPrintable(QStringLiteral("row at %1, tiles end at %2").arg(firstRowTop()).arg(sceneRect(lastTile).bottom())));

        // A later first page with the grid again keeps it in view.
        QVERIFY(pageHandled([&] { m_tab->paging()->reloadFirstPage(); }));
        QTRY_VERIFY(shown.contains(sceneRect(findItem(window->contentItem(), "bannerTile100"))));
        QVERIFY(firstRowTop() >= sceneRect(lastTile).bottom());
    }

    void scrollToTopButton()
    {
        showTab();
        // The scroll-to-top button hides at an offset of 200, shows at 150 and hides again at 180.
        // These are the offsets the button is expected to follow.
        m_tab->scrollViewDidScroll(200);
        QVERIFY(!m_tab->isScrollTopBtnShown());
        m_tab->scrollViewDidScroll(150);
        QVERIFY(m_tab->isScrollTopBtnShown());
        m_tab->scrollViewDidScroll(180);
        QVERIFY(!m_tab->isScrollTopBtnShown());
        m_tab->chooseCityBtnAction();
        auto *picker = f.top<OpenedScreen>();
        QVERIFY(picker);
        QCOMPARE(picker->title(), QStringLiteral("选择城市"));
    }

    // ---- the detail

    void load_data()
    {
        // Each row sets whether the user is logged in, whether job/similar returns jobs, whether
        // the job is already a favourite, and the number of sections expected. The similar section
        // is the third; it is dropped when the similar list is empty.
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("withSimilar");
        QTest::addColumn<bool>("favourite");
        QTest::addColumn<int>("sections");
        QTest::newRow("guest, similar") << false << true << true << 3;
        QTest::newRow("logged in, favourite, no similar") << true << false << true << 2;
        QTest::newRow("logged in, not favourite") << true << true << false << 3;
    }
    void load()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, withSimilar);
        QFETCH(bool, favourite);
        QFETCH(int, sections);
        if (loggedIn)
            logIn();
        f.server->setFavoriteJobIds(favourite ? QSet<int>{2001} : QSet<int>{});
        if (!withSimilar)
            f.server->setReplyData("job/similar", QJsonArray());
        showDetail();
        const fake::RecordedRequest detail = f.server->requestsTo("express/job/detail").constFirst();
        QCOMPARE(detail.param("jobId"), "2001");
        QCOMPARE(f.server->requestsTo("job/similar").constFirst().param("type"), "2");
        // The favourite check is sent only for a logged-in user, and the collect button shows
        // selected only when that check finds the job.
        QCOMPARE(f.server->requestCount("favor/is/exist"), loggedIn ? 1 : 0);
        QCOMPARE(m_detail->numberOfSections(), sections);
        QVERIFY(!m_detail->isBottomViewHidden());
        QCOMPARE(m_detail->isBottomCollectBtnSelected(), loggedIn && favourite);
        QCOMPARE(m_detail->numberOfRowsInSection(1), 3);
        // Fixed row heights: 150 for the header, 60 for a one-line address in section 1, and 155
        // for the similar-jobs row.
        QCOMPARE(m_detail->heightForRow(0, 0), 150.0);
        QCOMPARE(m_detail->heightForRow(1, 1), 60.0); // a one-line address
        if (sections == 3)
            QCOMPARE(m_detail->heightForRow(2, 0), 155.0);
        const QVariantMap header = m_detail->rowTexts().value("header").toMap();
        QCOMPARE(header.value("name").toString(), QStringLiteral("车展礼仪保送"));
        // The header's bottom line shows the whole city for areaId 0 and the six places left from
        // oddNum. The F-code note appears only when isFCode is 1.
        QVERIFY(header.value("bottomInfo").toString().contains(QStringLiteral("全城")));
        QVERIFY(header.value("bottomInfo").toString().contains(QStringLiteral("还需6人")));
        QVERIFY(!header.value("bottomInfo").toString().contains(QStringLiteral("本职位需要F码")));
        // The background is the type-6 image from the v2expressbgphoto dictionary, falling back to
        // the bundled svg.
        const QStringList bg = header.value("bgSources").toStringList();
        QVERIFY(bg.constFirst().endsWith("/upload/express/bg_liyi.jpg"));
        QVERIFY(bg.constLast().endsWith("bsxq_bg.svg"));
    }

    void failedLoadShowsTheOverlayAndReloads()
    {
        // A failed detail load leaves no sections, hides the bottom bar and shows the reload
        // button. A reload after the fault is cleared sends a second request and loads.
        f.server->setFault("express/job/detail", Fault::envelope(500, QStringLiteral("服务器错误")));
        showDetail();
        QCOMPARE(m_detail->numberOfSections(), 0);
        QVERIFY(m_detail->isBottomViewHidden());
        QVERIFY(m_detail->loadingView()->reloadButtonVisible());
        f.server->clearFault("express/job/detail");
        m_detail->loadingView()->reloadBtnAction();
        QVERIFY(QTest::qWaitFor([&] { return m_detail->isLoaded(); }, kelo::test::kReplyWithinMs));
        QCOMPARE(f.server->requestCount("express/job/detail"), 2);
    }

    void registerButtonTable_data()
    {
        // For each status with zero or one place left, the expected button title and whether it is
        // enabled. Only status 2 with a place left is enabled; status 2 with no places shows the
        // full title.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("oddNum");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");
        for (int odd : {0, 1}) {
            QTest::addRow("status 0, odd %d", odd) << 0 << odd << "" << false;
            QTest::addRow("status 1, odd %d", odd) << 1 << odd << "未开始" << false;
            QTest::addRow("status 2, odd %d", odd) << 2 << odd << (odd ? "马上抢" : "已报满") << bool(odd);
            QTest::addRow("status 3, odd %d", odd) << 3 << odd << "已结束" << false;
            QTest::addRow("status 4, odd %d", odd) << 4 << odd << "" << false;
        }
    }
    void registerButtonTable()
    {
        QFETCH(int, status);
        QFETCH(int, oddNum);
        QFETCH(QString, title);
        QFETCH(bool, enabled);
        logIn();
        setDetail({{"status", status}, {"oddNum", oddNum}});
        showDetail();
        QCOMPARE(m_detail->registerBtnTitle(), title);
        QCOMPARE(m_detail->isRegisterBtnEnabled(), enabled);
        // Enabled buttons use the orange 254,121,30 and disabled ones the grey 209,209,209.
        QCOMPARE(m_detail->registerBtnColor(), enabled ? QColor(254, 121, 30) : QColor(209, 209, 209));
        // A tap sends the sign-up only when the button is enabled. The short wait lets any request
        // reach the fake server before the count is read.
        m_detail->registerAction();
        QTest::qWait(100);
        QCOMPARE(f.server->requestCount("express/job/regi/insert"), enabled ? 1 : 0);
    }

    void guestSignsUpAfterLogin()
    {
        showDetail();
        // A guest's tap opens the login first and sends nothing. Finishing the login as account
        // 10086 with the second argument 1 continues the same sign-up, with an empty fCode.
        m_detail->registerAction();
        auto *login = f.top<StubLoginScreen>();
        QVERIFY(login);
        QCOMPARE(f.server->requestCount("express/job/regi/insert"), 0);
        login->finish(10086, 1);
        QVERIFY(QTest::qWaitFor([&] { return f.server->requestCount("express/job/regi/insert") == 1; }, kelo::test::kReplyWithinMs));
        const fake::RecordedRequest insert = f.server->requestsTo("express/job/regi/insert").constFirst();
        QCOMPARE(insert.param("jobId"), "2001");
        QCOMPARE(insert.param("fCode"), "");
    }

    void resumeGate()
    {
        // Logging in with a second argument of 0 makes the sign-up stop at the résumé alert, tag
        // 102. Its second button opens the résumé editor, and saving there sends the sign-up with
        // no alert left open.
        logIn(10086, 0);
        showDetail();
        m_detail->registerAction();
        AlertView *alert = f.app->window()->currentAlert();
        QVERIFY(alert);
        QCOMPARE(alert->tag(), 102);
        QCOMPARE(alert->message(), QStringLiteral("请完善简历后报名"));
        QCOMPARE(alert->buttonTitles(), (QStringList{"取消", "去完善"}));
        alert->clickButtonAtIndex(1);
        auto *editor = f.top<StubResumeEditor>();
        QVERIFY(editor);
        editor->save();
        QVERIFY(QTest::qWaitFor([&] { return f.server->requestCount("express/job/regi/insert") == 1; }, kelo::test::kReplyWithinMs));
        QVERIFY(!f.app->window()->currentAlert());
    }

    void fCode()
    {
        logIn();
        // With isFCode 1 the header notes the F code, and the sign-up first asks for the code in
        // an alert with a text field, tag 101, that uses a Latin keyboard.
        setDetail({{"isFCode", 1}});
        showDetail();
        QVERIFY(m_detail->rowTexts().value("header").toMap().value("bottomInfo").toString().contains(
            QStringLiteral(" 本职位需要F码")));
        m_detail->registerAction();
        AlertView *alert = f.app->window()->currentAlert();
        QVERIFY(alert);
        QCOMPARE(alert->tag(), 101);
        QCOMPARE(alert->title(), QStringLiteral("请输入F码"));
        QCOMPARE(alert->buttonTitles(), (QStringList{"取消", "确认"}));
        QVERIFY(alert->hasTextField());
        QCOMPARE(alert->placeholder(), QStringLiteral("请输入F码"));
        QVERIFY(alert->latinKeyboard());
        // Cancel sends nothing; an empty code gives a toast on the window and sends nothing.
        alert->setText(QStringLiteral("HF2026"));
        alert->clickButtonAtIndex(0);
        m_detail->registerAction();
        f.app->window()->currentAlert()->clickButtonAtIndex(1);
        QVERIFY(ViewFeedback::window()->toastMessages().contains(QStringLiteral("请输入F码")));
        QTest::qWait(100);
        QCOMPARE(f.server->requestCount("express/job/regi/insert"), 0);
        // Blanks go out as typed; a refused code keeps the screen.
        f.server->setFault("express/job/regi/insert", Fault::envelope(500, QStringLiteral("F码错误")));
        m_detail->registerAction();
        f.app->window()->currentAlert()->setText(QStringLiteral("  "));
        f.app->window()->currentAlert()->clickButtonAtIndex(1);
        QCOMPARE(m_detail->feedback()->progressText(), QStringLiteral("报名中..."));
        QVERIFY(waitNoProgress());
        QCOMPARE(f.server->requestsTo("express/job/regi/insert").constFirst().param("fCode"), "  ");
        QCOMPARE(f.nav->topViewController(), m_detail);
        QVERIFY(ViewFeedback::window()->toastMessages().contains(QStringLiteral("F码错误")));
    }

    void successfulSignUpPopsAndTheTabReloads()
    {
        logIn();
        showTab();
        // The detail is opened from the tab's row 0, so the tab lies under it in the same stack.
        m_tab->didSelectRowAtIndex(0);
        m_detail = f.top<BaoSongDetailViewController>();
        QVERIFY(m_detail);
        QVERIFY(QTest::qWaitFor([&] { return m_detail->isLoaded(); }, kelo::test::kReplyWithinMs));
        int notifications = 0;
        QObject observer;
        // The observer counts sign-up notifications. A successful sign-up posts exactly one, pops
        // back to the tab, and the tab then asks page 1 once more.
        NotificationCenter::defaultCenter()->addObserver(&observer, UpdateBaoSongJobListNotification,
                                                         [&](const QVariant &) { ++notifications; });
        const int pagesBefore = f.server->requestCount(kList);
        m_detail->registerAction();
        QVERIFY(waitNoProgress());
        QVERIFY(ViewFeedback::window()->toastMessages().contains(QStringLiteral("报名成功")));
        QCOMPARE(f.nav->topViewController(), m_tab);
        QCOMPARE(notifications, 1);
        QVERIFY(QTest::qWaitFor([&] { return f.server->requestCount(kList) == pagesBefore + 1; }, kelo::test::kReplyWithinMs));
        QCOMPARE(f.server->requestsTo(kList).constLast().param("pageNum"), "1");
    }

    void lostSessionOnAnActionOpensTheLogin_data()
    {
        // The same lost-session path is checked for the sign-up request and the favourite request.
        QTest::addColumn<bool>("signUp");
        QTest::newRow("sign-up") << true;
        QTest::newRow("favourite") << false;
    }
    void lostSessionOnAnActionOpensTheLogin()
    {
        QFETCH(bool, signUp);
        logIn();
        showDetail();
        const QString path = signUp ? "express/job/regi/insert" : "favor/insert";
        // A 303 envelope logs the user out and opens a login that holds the pending action. After
        // the fault is cleared, finishing the login sends that request a second time.
        f.server->setFault(path, Fault::envelope(303, QStringLiteral("登录失效")));
        signUp ? m_detail->registerAction() : m_detail->collectJobAction();
        auto *login = qobject_cast<StubLoginScreen *>(f.nav->topViewController());
        // The wait keeps taking the top screen until a login stub is on top, because the login
        // appears only after the refused reply.
        QVERIFY(QTest::qWaitFor([&] { return (login = f.top<StubLoginScreen>()) != nullptr; }, kelo::test::kReplyWithinMs));
        QVERIFY(!ProjectUtil::isLoggedIn());
        QVERIFY(login->hasAction());
        f.server->clearFault(path);
        login->finish();
        QVERIFY(QTest::qWaitFor([&] { return f.server->requestCount(path) == 2; }, kelo::test::kReplyWithinMs));
    }

    // A lost session on the favourite: the login opens, and the account that logs in is asked
    // first (favor/is/exist), as for a guest. An add is not sent twice for a job that account
    // already holds; a remove only shows what that account holds and never becomes an add.
    void lostSessionOnTheFavouriteRechecksTheNewAccount_data()
    {
        // Each row sets whether the tapped action is a remove, whether the account that logs in
        // already holds job 2001, the total favor/insert requests expected, and the final state of
        // the button.
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("held"); // by the account that logs in
        QTest::addColumn<int>("adds");
        QTest::addColumn<bool>("selected");
        QTest::newRow("add, held") << false << true << 1 << true; // only the refused add
        QTest::newRow("add, not held") << false << false << 2 << true;
        QTest::newRow("remove, held") << true << true << 0 << true;
        QTest::newRow("remove, not held") << true << false << 0 << false;
    }
    void lostSessionOnTheFavouriteRechecksTheNewAccount()
    {
        QFETCH(bool, remove);
        QFETCH(bool, held);
        QFETCH(int, adds);
        QFETCH(bool, selected);
        logIn();
        f.server->setFavoriteJobIds(remove ? QSet<int>{2001} : QSet<int>{});
        showDetail();
        QCOMPARE(m_detail->isBottomCollectBtnSelected(), remove);
        const QString refused = remove ? "favor/delete/multiple" : "favor/insert";
        // Only the first request on that path is refused with 303. Any repeat goes through.
        f.server->setFault(refused, Fault::envelope(303, QStringLiteral("登录失效")).once());
        m_detail->collectJobAction();
        StubLoginScreen *login = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (login = f.top<StubLoginScreen>()) != nullptr; }, kelo::test::kReplyWithinMs));
        QVERIFY(!ProjectUtil::isLoggedIn());
        // The favourites are changed while the login is open, so the state after login comes from
        // the new account's favor/is/exist check and not from the first account.
        f.server->setFavoriteJobIds(held ? QSet<int>{2001} : QSet<int>{});
        const int checks = f.server->requestCount("favor/is/exist");
        login->finish();
        QVERIFY(QTest::qWaitFor([&] { return f.server->requestCount("favor/is/exist") == checks + 1; }, kelo::test::kReplyWithinMs));
        QVERIFY(waitNoProgress());
        QTest::qWait(100);
        QCOMPARE(f.server->requestCount("favor/insert"), adds);
        QCOMPARE(f.server->requestCount("favor/delete/multiple"), remove ? 1 : 0); // only the refused one
        QCOMPARE(m_detail->isBottomCollectBtnSelected(), selected);
        // A success toast appears only when a second add was actually sent.
        QCOMPARE(m_detail->feedback()->toastMessages().contains(QStringLiteral("收藏成功")), adds == 2);
    }

    void favourites()
    {
        logIn();
        showDetail();
        // Adding sends a GET with jobId 2001 and type 2 while the progress text shows, and selects
        // the button. A second tap removes the favourite.
        m_detail->collectJobAction();
        QCOMPARE(m_detail->feedback()->progressText(), QStringLiteral("收藏中..."));
        QVERIFY(waitNoProgress());
        const fake::RecordedRequest add = f.server->requestsTo("favor/insert").constFirst();
        QCOMPARE(add.method, QByteArray("GET"));
        QCOMPARE(add.param("jobId"), "2001");
        QCOMPARE(add.param("type"), "2");
        QVERIFY(m_detail->isBottomCollectBtnSelected());
        m_detail->collectJobAction();
        QCOMPARE(m_detail->feedback()->progressText(), QStringLiteral("取消中..."));
        QVERIFY(waitNoProgress());
        // The remove is a POST with stuId and type. Its ids hold the job as a JSON array of one
        // {type, id} object, written over several lines.
        const fake::RecordedRequest remove = f.server->requestsTo("favor/delete/multiple").constFirst();
        QCOMPARE(remove.method, QByteArray("POST"));
        QCOMPARE(remove.param("stuId"), "10086");
        QCOMPARE(remove.param("type"), "2");
        QCOMPARE(QJsonDocument::fromJson(remove.param("ids").toUtf8()).array(),
                 (QJsonArray{QJsonObject{{"type", 2}, {"id", 2001}}}));
        QVERIFY(remove.param("ids").contains('\n'));
        QVERIFY(!m_detail->isBottomCollectBtnSelected());
    }

    void guestFavouriteAfterLogin_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("already a favourite") << true;
        QTest::newRow("not yet") << false;
    }
    void guestFavouriteAfterLogin()
    {
        QFETCH(bool, held);
        // After a guest logs in, the job is first checked with type 2. An add is sent only when
        // the account does not hold it yet, and the button ends selected in both cases.
        f.server->setFavoriteJobIds(held ? QSet<int>{2001} : QSet<int>{});
        showDetail();
        m_detail->collectJobAction();
        auto *login = f.top<StubLoginScreen>();
        QVERIFY(login);
        login->finish();
        QVERIFY(QTest::qWaitFor([&] { return f.server->requestCount("favor/is/exist") == 1; }, kelo::test::kReplyWithinMs));
        QVERIFY(waitNoProgress());
        QTest::qWait(100);
        QCOMPARE(f.server->requestCount("favor/insert"), held ? 0 : 1);
        QCOMPARE(f.server->requestsTo("favor/is/exist").constFirst().param("type"), "2");
        QVERIFY(m_detail->isBottomCollectBtnSelected());
    }

    void descriptionTexts_data()
    {
        // Each row gives a workContent value and the text expected between its heading and the pay
        // heading. Examples: "x\n\n" shows "x", "x\ny" shows "xy", "a\nb\nc\n" shows "a\nb\nc",
        // while a lone "\n" and "x\r" stay as they are. An absent field shows empty.
        QTest::addColumn<QVariant>("workContent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QVariant(QString()) << "";
        QTest::newRow("one character") << QVariant(QStringLiteral("a")) << "a";
        QTest::newRow("two trailing line feeds") << QVariant(QStringLiteral("x\n\n")) << "x";
        QTest::newRow("line feed before the last") << QVariant(QStringLiteral("x\ny")) << "xy";
        QTest::newRow("inner line feeds stay") << QVariant(QStringLiteral("a\nb\nc\n")) << "a\nb\nc";
        QTest::newRow("a lone line feed") << QVariant(QStringLiteral("\n")) << "\n";
        QTest::newRow("a carriage return") << QVariant(QStringLiteral("x\r")) << "x\r";
        QTest::newRow("absent") << QVariant() << "";
    }
    void descriptionTexts()
    {
        QFETCH(QVariant, workContent);
        QFETCH(QString, shown);
        QJsonObject d = detailJson();
        // Without recommendReason its heading is followed by nothing. The line feed inside
        // needKnow is dropped, joining its two lines.
        d.remove("recommendReason");
        if (workContent.isValid())
            d.insert("workContent", workContent.toString());
        else
            d.remove("workContent");
        f.server->setReplyData("express/job/detail", d);
        showDetail();
        const BaoSongDetailFields fields = BaoSongDetailViewController::fieldsOf(m_detail->detailInfo());
        const QString text = BaoSongDetailTexts::getWorkDescription(fields).plainText();
        QVERIFY(text.startsWith(QStringLiteral("岗位要求  招聘条件\n")));
        QVERIFY(text.contains(QStringLiteral("工作内容\n") + shown + QStringLiteral("\n薪资说明")));
        QVERIFY(text.contains(QStringLiteral("推荐理由  \n求职须知  提前30分钟到达迟到视为缺岗")));
        QVERIFY(text.endsWith(QStringLiteral("迟到视为缺岗")));
        const QString dates = BaoSongDetailTexts::getWorkTimeStr(fields).plainText();
        // For detailJson's times the date block reads 2024.12.31, 16:30~01:30, and a closing date
        // of 2024.12.30 20:00.
        QCOMPARE(dates, QStringLiteral("工作日期  2024.12.31\n工作时间  16:30~01:30\n截止日期  2024.12.30 20:00"));
    }

    void share()
    {
        showDetail();
        m_detail->shareJobAction();
        // Sharing presents the share panel as the window's first presented controller.
        auto *panel = qobject_cast<SharePanelViewController *>(f.app->window()->presentedViewControllers().value(0));
        QVERIFY(panel);
        const ShareRequest &request = panel->panel()->request();
        using P = SocialShareService::Platform;
        // The share link is v1sharetitle entry 1 plus /wechat/#/expressDetail/share/ plus the job
        // id.
        const QString link = QStringLiteral("https://m.kelo.cn/wechat/#/expressDetail/share/2001");
        QCOMPARE(panel->panel()->platforms(), (QList<P>{P::QQ, P::WechatSession, P::WechatTimeline, P::Qzone, P::Sina}));
        QCOMPARE(request.shareText, QStringLiteral("350元/天"));
        QCOMPARE(request.shareImage, QStringLiteral("app_logo"));
        for (P p : {P::QQ, P::WechatSession, P::Qzone}) {
            QCOMPARE(request.contents.value(p).url, link);
            QCOMPARE(request.contents.value(p).title, QStringLiteral("车展礼仪保送"));
        }
        // The timeline title adds the pay text on a new line. The Sina text is entry 2, a space
        // and line feed, then name(pay), a space and the link, with entry 3 as its image.
        QCOMPARE(request.contents.value(P::WechatTimeline).title, QStringLiteral("车展礼仪保送\n350元/天"));
        QCOMPARE(request.contents.value(P::Sina).text,
                 QStringLiteral("我在青禾兼职发现了一个好兼职，快来看看： \n车展礼仪保送(350元/天) ") + link);
        QVERIFY(request.contents.value(P::Sina).image.endsWith("/upload/share/logo.png"));
    }

    void qqChat_data()
    {
        // Each row gives the job's qq value, whether a handler accepts mqq URLs, and the toast
        // expected (empty when the chat opens).
        QTest::addColumn<QString>("qq");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("toast");
        QTest::newRow("digits") << "12345" << true << "";
        QTest::newRow("not only digits") << "12&x=1" << true << "暂无客服QQ";
        QTest::newRow("no handler") << "12345" << false << "您还未安装QQ客户端";
    }
    void qqChat()
    {
        QFETCH(QString, qq);
        QFETCH(bool, installed);
        QFETCH(QString, toast);
        setDetail({{"qq", qq}});
        // The opener accepts a URL only when it uses the mqq scheme and the row says QQ is
        // installed.
        m_platform->opener.accepts = [installed](const QUrl &url) { return installed && url.scheme() == "mqq"; };
        showDetail();
        m_detail->qqBtnAction();
        if (toast.isEmpty()) {
            // A number made only of digits opens exactly one chat URL, with the number as uin. A
            // number with other characters, or no handler, gives the matching toast instead.
            QCOMPARE(m_platform->opener.opened.size(), 1);
            QCOMPARE(m_platform->opener.opened.constFirst().toString(),
                     QStringLiteral("mqq://im/chat?chat_type=wpa&uin=12345&version=1&src_type=web"));
        } else {
            QVERIFY(m_platform->opener.opened.isEmpty() || !installed);
            QCOMPARE(m_detail->feedback()->toastMessages().value(0), toast);
        }
    }

    void opensRouteAndSimilarJobs()
    {
        showDetail();
        // The route screen gets plan type 2, the job's address as the destination and its
        // latitude.
        m_detail->routePlanAction();
        auto *route = f.top<OpenedScreen>();
        QVERIFY(route);
        QCOMPARE(route->planType, 2);
        QCOMPARE(route->endLocation.address, QStringLiteral("合肥市包河区锦绣大道99号"));
        QCOMPARE(route->endLocation.pt.latitude(), 31.79);
        f.nav->popViewControllerAnimated(false);
        // Similar job 1009, of type 1, opens the ordinary job detail. Job 2004, of type 2, opens
        // another express detail.
        m_detail->jobListScrollViewDidSelected(0);
        QCOMPARE(f.top<OpenedScreen>()->title(), QStringLiteral("职位详情"));
        QCOMPARE(f.top<OpenedScreen>()->jobId, 1009);
        f.nav->popViewControllerAnimated(false);
        m_detail->jobListScrollViewDidSelected(1);
        auto *express = f.top<BaoSongDetailViewController>();
        QVERIFY(express);
        QCOMPARE(express->title(), QStringLiteral("保送详情"));
        QCOMPARE(express->jobId(), 2004);
    }
    // ---- the student's express sign-up

    QJsonObject myDetailJson(int isLeader, int status, const QString &leaderPhone, int isFCode = 0)
    {
        // The sign-up record carries the pay unit as payUnit rather than payunit, plus the leader
        // flag, the status, the leader's phone and the F-code flag.
        QJsonObject d = detailJson();
        d.remove("payunit");
        d.insert("payUnit", 1);
        d.insert("isLeader", isLeader);
        d.insert("status", status);
        d.insert("leaderPhone", leaderPhone);
        d.insert("isFCode", isFCode);
        return d;
    }

    // Pushes the sign-up detail for sign-up 5003 and job 2001, and waits until it has loaded or
    // shows a reload button.
    MyBaoSongDetailViewController *showMyDetail()
    {
        f.showStack(new ModelViewController);
        auto *detail = new MyBaoSongDetailViewController;
        detail->setRegiId(5003);
        detail->setJobId(2001);
        f.nav->pushViewController(detail, false);
        // QVERIFY returns from the function it is written in, so it sits in a void lambda here;
        // the helper itself must return a pointer.
        [&] { QVERIFY(QTest::qWaitFor([&] { return !detail->loadingView()->isShown() || detail->loadingView()->reloadButtonVisible(); }, kelo::test::kReplyWithinMs)); }();
        return detail;
    }

    void signUpDetailBottomButton_data()
    {
        // Each row gives the leader flag, the status, the leader's phone, the expected bottom
        // title and whether it is enabled. Only a leader with status 1 gets the roll call.
        // Everyone else gets the contact button, enabled only when the phone is digits.
        QTest::addColumn<int>("isLeader");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("leaderPhone");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("leader, active") << 1 << 1 << "" << "小队长点名" << true;
        QTest::newRow("leader, other status") << 1 << 2 << "13966012345" << "联系小队长" << true;
        QTest::newRow("member, active") << 0 << 1 << "13966012345" << "联系小队长" << true;
        QTest::newRow("member without a number") << 0 << 1 << "" << "联系小队长" << false;
        QTest::newRow("member with a bad number") << 0 << 1 << "139&x" << "联系小队长" << false;
    }
    void signUpDetailBottomButton()
    {
        QFETCH(int, isLeader);
        QFETCH(int, status);
        QFETCH(QString, leaderPhone);
        QFETCH(QString, title);
        QFETCH(bool, enabled);
        logIn();
        f.server->setReplyData("job/regi/detail/type", myDetailJson(isLeader, status, leaderPhone));
        // A recording dialler takes the calls, so the test can count them. It is unset before the
        // unique_ptr that owns it is destroyed.
        auto dialler = std::make_unique<RecordingDialler>();
        services::setDialler(dialler.get());
        MyBaoSongDetailViewController *detail = showMyDetail();
        // The load carries regiId 5003, type 2 and jobId 2001, and no favourite check is made.
        const fake::RecordedRequest load = f.server->requestsTo("job/regi/detail/type").constFirst();
        QCOMPARE(load.param("regiId"), "5003");
        QCOMPARE(load.param("type"), "2");
        QCOMPARE(load.param("jobId"), "2001");
        QCOMPARE(f.server->requestCount("favor/is/exist"), 0);
        QCOMPARE(detail->bottomBtnTitle(), title);
        QCOMPARE(detail->isBottomBtnEnabled(), enabled);
        detail->bottomBtnAction();
        // The roll-call branch checks the pushed screen's title and job. The contact branch
        // expects one call when enabled and none otherwise.
        if (title == "小队长点名") {
            auto *rollCall = f.top<LeaderRollCallViewController>();
            QVERIFY(rollCall);
            QCOMPARE(rollCall->title(), QStringLiteral("小队长点名"));
            QCOMPARE(rollCall->jobId(), 2001);
        } else {
            QCOMPARE(dialler->calls.size(), enabled ? 1 : 0);
        }
        services::setDialler(nullptr);
    }

    void signUpDetailSectionsAndFCodeItem_data()
    {
        QTest::addColumn<int>("isFCode");
        QTest::addColumn<bool>("withSimilar");
        QTest::newRow("F code, similar") << 1 << true;
        QTest::newRow("no F code, no similar") << 0 << false;
    }
    void signUpDetailSectionsAndFCodeItem()
    {
        QFETCH(int, isFCode);
        QFETCH(bool, withSimilar);
        f.server->setReplyData("job/regi/detail/type", myDetailJson(0, 1, "13966012345", isFCode));
        if (!withSimilar)
            f.server->setReplyData("job/similar", QJsonArray());
        MyBaoSongDetailViewController *detail = showMyDetail();
        QCOMPARE(detail->numberOfSections(), withSimilar ? 3 : 2);
        const QString info = detail->rowTexts().value("header").toMap().value("bottomInfo").toString();
        // Each item in the bottom line brings an img tag: two normally, and a third with the
        // F-code note.
        QCOMPARE(info.contains(QStringLiteral("本职位需要F码")), isFCode == 1);
        QCOMPARE(info.count(QStringLiteral("<img")), isFCode == 1 ? 3 : 2);
        QCOMPARE(detail->heightForRow(0, 0), 150.0);
    }

    // The shared job actions read the sign-up's own record: the express share page with the
    // handed-over job id (the record has none), its pay unit, its QQ number and its place.
    void signUpDetailJobActions()
    {
        // The shared actions read the sign-up record. The share link uses job id 2001 as handed to
        // the screen, the pay text uses payUnit, the chat uses qq 12345, and the route uses the
        // record's address and latitude.
        f.server->setReplyData("job/regi/detail/type", myDetailJson(0, 1, "13966012345"));
        MyBaoSongDetailViewController *detail = showMyDetail();
        detail->shareJobAction();
        auto *panel = qobject_cast<SharePanelViewController *>(f.app->window()->presentedViewControllers().value(0));
        QVERIFY(panel);
        const ShareRequest &request = panel->panel()->request();
        QCOMPARE(request.shareText, QStringLiteral("350元/天"));
        QCOMPARE(request.contents.value(SocialShareService::Platform::QQ).url,
                 QStringLiteral("https://m.kelo.cn/wechat/#/expressDetail/share/2001"));
        QCOMPARE(request.contents.value(SocialShareService::Platform::QQ).title, QStringLiteral("车展礼仪保送"));
        // The panel is dismissed first so the later actions work on the sign-up detail.
        f.app->window()->dismissPresentedViewController(panel, false);
        m_platform->opener.accepts = [](const QUrl &url) { return url.scheme() == "mqq"; };
        detail->qqBtnAction();
        QCOMPARE(m_platform->opener.opened.value(0).query().contains(QStringLiteral("uin=12345")), true);
        detail->routePlanAction();
        auto *route = f.top<OpenedScreen>();
        QVERIFY(route);
        QCOMPARE(route->endLocation.address, QStringLiteral("合肥市包河区锦绣大道99号"));
        QCOMPARE(route->endLocation.pt.latitude(), 31.79);
    }

    void signUpDetailOverlays_data()
    {
        // 303 logs the user out, so the overlay offers a relogin that goes through the login stub.
        // 500 keeps the session, so reload fetches again at once. Either way a second load
        // follows.
        QTest::addColumn<int>("code");
        QTest::newRow("session lost") << 303;
        QTest::newRow("failure") << 500;
    }
    void signUpDetailOverlays()
    {
        QFETCH(int, code);
        logIn();
        f.server->setReplyData("job/regi/detail/type", myDetailJson(1, 1, ""));
        f.server->setFault("job/regi/detail/type", Fault::envelope(code, QStringLiteral("登录失效")));
        MyBaoSongDetailViewController *detail = showMyDetail();
        QCOMPARE(detail->numberOfSections(), 0);
        MyLoadingView *overlay = detail->loadingView();
        QVERIFY(overlay->reloadButtonVisible());
        f.server->clearFault("job/regi/detail/type");
        if (code == 303) {
            QVERIFY(!ProjectUtil::isLoggedIn());
            QCOMPARE(overlay->loadedText(), ListPaging::sessionLostText());
            QCOMPARE(overlay->reloadTitle(), ListPaging::reloginTitle());
            overlay->reloadBtnAction();
            auto *login = f.top<StubLoginScreen>();
            QVERIFY(login);
            login->finish();
        } else {
            QVERIFY(ProjectUtil::isLoggedIn());
            overlay->reloadBtnAction();
        }
        QVERIFY(QTest::qWaitFor([&] { return detail->isLoaded(); }, kelo::test::kReplyWithinMs));
        QCOMPARE(f.server->requestCount("job/regi/detail/type"), 2);
    }

    // ---- the roll call

    static ZRRollCallStuInfo member(int id, int type, int isRoll = 0)
    {
        // Builds a roll-call member with a generated name, the given type and the called flag.
        ZRRollCallStuInfo m;
        m.id = id;
        m.name = QStringLiteral("同学%1").arg(id);
        m.type = type;
        m.isRoll = isRoll;
        return m;
    }

    void rollCallPayload_data()
    {
        // Each row gives the tapped indexes in order and the expected comma-joined student and
        // assistant ids. Members of type 1 and 0 count as students and type 2 as assistants.
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QString>("stuIds");
        QTest::addColumn<QString>("assistIds");
        // Members: 0 student 12, 1 student 15, 2 assistant 7, 3 assistant 9.
        QTest::newRow("students and an assistant") << QList<int>{0, 1, 2} << "12,15" << "7";
        QTest::newRow("only assistants") << QList<int>{3, 2} << "" << "9,7";
        QTest::newRow("only students") << QList<int>{1, 0} << "15,12" << "";
        // Taps 0, 1, 0, 0 select 12, select 15, unselect 12, then select 12 again. The selection
        // keeps tap order, so the result is "15,12".
        QTest::newRow("off and on moves to the end") << QList<int>{0, 1, 0, 0} << "15,12" << "";
    }
    void rollCallPayload()
    {
        QFETCH(QList<int>, taps);
        QFETCH(QString, stuIds);
        QFETCH(QString, assistIds);
        RollCallNameView view;
        view.setItemArr({member(12, 1), member(15, 0), member(7, 2), member(9, 2)});
        QVERIFY(view.selectedArr().isEmpty());
        for (int tap : taps)
            view.didSelectItemAtIndex(tap);
        // The payload is JSON written over several lines with exactly four keys: leaderId, jobId,
        // stuIds and assistIds.
        const QString data = LeaderRollCallViewController::rollCallData(10086, 2001, view.selectedArr());
        QVERIFY(data.contains('\n'));
        const QJsonObject object = QJsonDocument::fromJson(data.toUtf8()).object();
        QCOMPARE(object.size(), 4);
        QCOMPARE(object.value("leaderId"), QJsonValue(10086));
        QCOMPARE(object.value("jobId"), QJsonValue(2001));
        QCOMPARE(object.value("stuIds"), QJsonValue(stuIds));
        QCOMPARE(object.value("assistIds"), QJsonValue(assistIds));
    }

    void rollCallScreen()
    {
        logIn(10086);
        // Called members are 12 and 7 and uncalled are 15 and 12. Member 12 is listed twice, so
        // only three chips show: 12, 7 and 15, with the first two preselected.
        const QJsonObject sheet{
            {"corpName", QStringLiteral("湖畔会展")}, {"jobName", QStringLiteral("车展礼仪保送")}, {"pay", 350}, {"payunit", 1},
            {"jobDate", 1735603200}, {"jobStartHM", 1735633800}, {"jobEndHM", 1735666200},
            {"address", QStringLiteral("合肥市包河区锦绣大道99号")},
            {"call", QJsonArray{QJsonObject{{"id", 12}, {"name", "甲"}, {"type", 1}, {"isRoll", 1}},
                                QJsonObject{{"id", 7}, {"name", "乙"}, {"type", 2}, {"isRoll", 1}}}},
            {"unCall", QJsonArray{QJsonObject{{"id", 15}, {"name", "丙"}, {"type", 1}, {"isRoll", 0}},
                                  QJsonObject{{"id", 12}, {"name", "甲"}, {"type", 1}, {"isRoll", 0}}}}};
        LeaderRollCallViewController *screen = pushLoadedRollCall(sheet);
        QVERIFY(screen);
        const fake::RecordedRequest load = f.server->requestsTo("express/job/regi/namelist").constFirst();
        QCOMPARE(load.param("stuId"), "10086");
        QCOMPARE(load.param("jobId"), "2001");
        // Summary row 2 holds the pay and row 4 the working hours. Every summary row is 44 points
        // high.
        QCOMPARE(screen->rows().value(2).toMap().value("text").toString(), QStringLiteral("薪   资:   350元/天"));
        QCOMPARE(screen->rows().value(4).toMap().value("text").toString(), QStringLiteral("工作时间:   16:30~01:30"));
        QCOMPARE(screen->heightForRow(0), 44.0);
        // Called members are preselected; one listed twice shows once.
        RollCallNameView *grid = screen->rollNameView();
        QCOMPARE(grid->chips().size(), 3);
        QCOMPARE(grid->selectedArr().size(), 2);
        // Nothing selected: a toast and no request.
        grid->didSelectItemAtIndex(0);
        grid->didSelectItemAtIndex(1);
        screen->applyAction();
        QCOMPARE(screen->feedback()->toastMessages().constLast(), QStringLiteral("请至少选择一个人"));
        QTest::qWait(50);
        QCOMPARE(f.server->requestCount("express/job/regi/rollcall"), 0);
        // Selecting 15 and 7 sends stuIds "15" and assistIds "7". On success the screen pops to
        // depth 1 and a window toast appears.
        grid->didSelectItemAtIndex(2);
        grid->didSelectItemAtIndex(1);
        QPointer<LeaderRollCallViewController> guard(screen);
        screen->applyAction();
        QCOMPARE(screen->feedback()->progressText(), QStringLiteral("点名中..."));
        QVERIFY(QTest::qWaitFor([&] { return f.server->requestCount("express/job/regi/rollcall") == 1; }, kelo::test::kReplyWithinMs));
        const QJsonObject data = QJsonDocument::fromJson(
            f.server->requestsTo("express/job/regi/rollcall").constFirst().param("data").toUtf8()).object();
        QCOMPARE(data.value("stuIds"), QJsonValue("15"));
        QCOMPARE(data.value("assistIds"), QJsonValue("7"));
        QVERIFY(QTest::qWaitFor([&] { return f.nav->depth() == 1; }, kelo::test::kReplyWithinMs));
        QVERIFY(ViewFeedback::window()->toastMessages().contains(QStringLiteral("点名成功")));
    }

    // The roll call's look: the grid starts right under the summary rows (no empty band between
    // them) and reaches the apply button, and no line of names shows cut along the grid's bottom.
    void rollCallLayout()
    {
        logIn(10086);
        QJsonArray called, uncalled;
        // 25 members, the first 6 called, with ids 100 to 124. That is enough chips to overflow
        // the grid, so its bottom edge can be checked.
        for (int i = 0; i < 25; ++i)
            (i < 6 ? called : uncalled).append(QJsonObject{{"id", 100 + i}, {"name", QStringLiteral("队员%1").arg(i)}, {"type", 1}, {"isRoll", i < 6 ? 1 : 0}});
        const QJsonObject sheet{
            {"corpName", QStringLiteral("湖光大酒店")}, {"jobName", QStringLiteral("酒店年会宴会服务保送")}, {"pay", 240}, {"payunit", 1},
            {"jobDate", 1735603200}, {"jobStartHM", 1735633800}, {"jobEndHM", 1735666200},
            {"address", QStringLiteral("合肥市包河区马鞍山路128号")}, {"call", called}, {"unCall", uncalled}};
        LeaderRollCallViewController *screen = pushLoadedRollCall(sheet);
        QVERIFY(screen);
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty("testScreen", screen);
        // The screen's area under a 64-point bar on a 375 x 667 phone.
        QQuickWindow *window = loadInWindow(engine, "Kelo.Signups",
                                            "LeaderRollCallViewController { objectName: \"rollCallScreen\"; width: 375; height: 603; controller: testScreen }");
        QVERIFY(window);
        const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        QQuickItem *table = findItem(window->contentItem(), "rollCallTable");
        QQuickItem *grid = findItem(window->contentItem(), "rollCallNameView");
        QQuickItem *apply = findItem(window->contentItem(), "applyBtn");
        QVERIFY(table && grid && apply);
        // The part of the grid that scrolls: its one child.
        QQuickItem *names = grid->childItems().value(0);
        QVERIFY(names && names->property("contentY").isValid());
        QTRY_VERIFY(findItem(window->contentItem(), "rollCallChip24"));
        // With room to spare the table is as tall as its content, at least six 44-point rows. The
        // grid starts within one point of the table's end and reaches down to the apply button.
        const qreal rowsHeight = table->property("contentHeight").toReal();
        QVERIFY(rowsHeight >= 6 * 44);
        QCOMPARE(table->height(), rowsHeight);
        QVERIFY(qAbs(sceneRect(grid).top() - (sceneRect(table).top() + rowsHeight)) <= 1.0);
        QCOMPARE(sceneRect(grid).bottom(), sceneRect(apply).top());
        const QRectF shown = sceneRect(names);
        // Each chip is either fully inside the visible part of the grid or starts at or below its
        // bottom edge, so no chip is cut in half.
        for (int i = 0; i < 25; ++i) {
            const QRectF chip = sceneRect(findAllItems(window->contentItem(), QStringLiteral("rollCallChip%1").arg(i)).value(0));
            QVERIFY2(shown.contains(chip) || chip.top() >= shown.bottom(),
                     qPrintable(QStringLiteral("chip %1 at %2..%3, names shown to %4").arg(i).arg(chip.top()).arg(chip.bottom()).arg(shown.bottom())));
        }
        // A short grid (a phone of 480 points) still ends between two lines of names.
        findItem(window->contentItem(), "rollCallScreen")->setHeight(480 - 64);
        QTRY_VERIFY(table->height() < rowsHeight);
        QCOMPARE(sceneRect(grid).bottom(), sceneRect(apply).top());
        QVERIFY(grid->height() >= 150 - 1); // under a one-point line
        const QRectF shortShown = sceneRect(names);
        for (int i = 0; i < 25; ++i) {
            const QRectF chip = sceneRect(findAllItems(window->contentItem(), QStringLiteral("rollCallChip%1").arg(i)).value(0));
            QVERIFY2(shortShown.contains(chip) || chip.top() >= shortShown.bottom(), qPrintable(QString::number(i)));
        }
    }

    // A name of three lines or more keeps to its 44-point row (its last line elided) instead of
    // running over the rows beside it; the address row grows, and keeps to its height too.
    void rollCallSummaryTextsStayInTheirRows()
    {
        logIn(10086);
        // A long name and a long address fill the table's summary rows for this check.
        const QString longName = QStringLiteral("合肥滨湖国际会展中心大型车展礼仪接待与现场秩序维护及观众引导服务项目组第二期夏季专场周末双休日全天班次");
        const QJsonObject sheet{
            {"corpName", longName + QStringLiteral("有限公司")}, {"jobName", longName}, {"pay", 240}, {"payunit", 1},
            {"jobDate", 1735603200}, {"jobStartHM", 1735633800}, {"jobEndHM", 1735666200},
            {"address", QStringLiteral("安徽省合肥市包河区滨湖新区锦绣大道与南京路交口合肥滨湖国际会展中心二号馆北门东侧停车场入口处"
                                       "向南五十米的蓝色帐篷内签到处")},
            {"call", QJsonArray{}}, {"unCall", QJsonArray{QJsonObject{{"id", 15}, {"name", "丙"}, {"type", 1}, {"isRoll", 0}}}}};
        LeaderRollCallViewController *screen = pushLoadedRollCall(sheet);
        QVERIFY(screen);
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty("testScreen", screen);
        QQuickWindow *window = loadInWindow(engine, "Kelo.Signups",
                                            "LeaderRollCallViewController { width: 375; height: 603; controller: testScreen }");
        QVERIFY(window);
        // The summary texts: the text of each row of the table.
        QQuickItem *table = findItem(window->contentItem(), "rollCallTable");
        QVERIFY(table);
        // Collects the Text items found in each row of the summary table's content.
        const auto summaryTexts = [table] {
            QList<QQuickItem *> texts;
            QQuickItem *rows = table->property("contentItem").value<QQuickItem *>()->childItems().value(0);
            for (QQuickItem *row : rows ? rows->childItems() : QList<QQuickItem *>())
                for (QQuickItem *child : row->childItems())
                    if (child->inherits("QQuickText"))
                        texts.append(child);
            return texts;
        };
        QTRY_COMPARE(summaryTexts().size(), 6);
        const QList<QQuickItem *> texts = summaryTexts();
        const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        for (int i = 0; i < texts.size(); ++i) {
            QQuickItem *text = texts[i];
            QQuickItem *row = text->parentItem();
            const QString tag = QString::number(i);
            QVERIFY2(sceneRect(row).contains(sceneRect(text)), qPrintable(tag));
            // Every text stays inside its row. Only the company and job names, the first two
            // texts, are truncated, and the address row grows beyond 44 points.
            QVERIFY2(text->property("contentHeight").toReal() <= row->height(), qPrintable(tag));
            // The two names need three lines and lose their end; pay, date and time fit, and the
            // address row grows to hold all of its text.
            QVERIFY2(text->property("truncated").toBool() == (i < 2), qPrintable(tag));
        }
        QCOMPARE(texts[0]->property("text").toString(), QStringLiteral("商家名称:   ") + longName + QStringLiteral("有限公司"));
        QCOMPARE(texts[0]->height(), 44.0);
        QVERIFY(texts[5]->height() > 44);
    }

    // Addresses that fit two lines alone but need a third with the row's title before them.
    void rollCallAddressRowShowsTheWholeAddress_data()
    {
        // Lengths 44 to 48 characters each need a third line once the row title is put before
        // them.
        QTest::addColumn<int>("length");
        for (int length = 44; length <= 48; ++length)
            QTest::addRow("%d characters", length) << length;
    }
    void rollCallAddressRowShowsTheWholeAddress()
    {
        QFETCH(int, length);
        logIn(10086);
        const QString address = QStringLiteral("安徽省合肥市包河区滨湖新区锦绣大道与南京路交口会展中心二号馆北门东侧停车场入口向南五十米的蓝色帐篷处")
                                    .left(length - 1) + QStringLiteral("尾");
        QCOMPARE(address.size(), length);
        const QJsonObject sheet{
            {"corpName", "青禾"}, {"jobName", "礼仪"}, {"pay", 240}, {"payunit", 1},
            {"jobDate", 1735603200}, {"jobStartHM", 1735633800}, {"jobEndHM", 1735666200}, {"address", address},
            {"call", QJsonArray{}}, {"unCall", QJsonArray{QJsonObject{{"id", 15}, {"name", "丙"}, {"type", 1}, {"isRoll", 0}}}}};
        LeaderRollCallViewController *screen = pushLoadedRollCall(sheet);
        QVERIFY(screen);
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty("testScreen", screen);
        QQuickWindow *window = loadInWindow(engine, "Kelo.Signups",
                                            "LeaderRollCallViewController { width: 375; height: 603; controller: testScreen }");
        QVERIFY(window);
        QQuickItem *table = findItem(window->contentItem(), "rollCallTable");
        QVERIFY(table);
        QQuickItem *addressText = nullptr;
        // The loop finds the Text whose string ends with the address, retrying for up to 10
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QQuickItem *rows = table->property("contentItem").value<QQuickItem *>()->childItems().value(0);
                for (QQuickItem *row : rows ? rows->childItems() : QList<QQuickItem *>())
                    for (QQuickItem *child : row->childItems())
                        if (child->inherits("QQuickText") && child->property("text").toString().endsWith(address))
                            addressText = child;
                return addressText != nullptr;
            }(),
            10000);
        QCOMPARE(addressText->property("text").toString(), QStringLiteral("工作地点:   ") + address);
        // The address takes exactly three lines, none elided, and fits the height of its row.
        QCOMPARE(addressText->property("lineCount").toInt(), 3);
        QVERIFY(!addressText->property("truncated").toBool());
        QVERIFY(addressText->property("contentHeight").toReal() <= addressText->parentItem()->height());
    }

    void rollCallOverlays_data()
    {
        // Each row gives a status code and whether a login exists. Without a login record the list
        // is never asked, and the overlay shows the session-lost text, as it does for 303. Only
        // the 500 row shows another text and retries without a login.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("failure") << 500 << true;
        QTest::newRow("session lost") << 303 << true;
        QTest::newRow("no login record") << 200 << false;
    }
    void rollCallOverlays()
    {
        QFETCH(int, code);
        QFETCH(bool, loggedIn);
        if (loggedIn)
            logIn();
        if (code != 200)
            f.server->setFault("express/job/regi/namelist", Fault::envelope(code, QStringLiteral("错误")));
        f.showStack(new ModelViewController);
        auto *screen = new LeaderRollCallViewController;
        screen->setJobId(2001);
        f.nav->pushViewController(screen, false);
        QVERIFY(QTest::qWaitFor([&] { return screen->loadingView()->reloadButtonVisible(); }, kelo::test::kReplyWithinMs));
        QCOMPARE(f.server->requestCount("express/job/regi/namelist"), loggedIn ? 1 : 0);
        QCOMPARE(screen->loadingView()->loadedText() == ListPaging::sessionLostText(), code != 500);
        f.server->clearFaults();
        screen->loadingView()->reloadBtnAction();
        if (code != 500) {
            auto *login = f.top<StubLoginScreen>();
            QVERIFY(login);
            login->finish();
        }
        QVERIFY(QTest::qWaitFor([&] { return screen->rows().size() == 6; }, kelo::test::kReplyWithinMs));
    }

    // ---- favourites

    static QJsonObject favouriteJson(int type, int id, const QString &statusStr = QStringLiteral("招聘中"))
    {
        // A favourite record for favor/list with 12 sign-ups of a count of 10, a red packet of 5,
        // both badges and 4 places.
        return QJsonObject{{"type", type}, {"id", id}, {"name", QStringLiteral("收藏%1").arg(id)},
                           {"corpLogo", ""}, {"jobtypeId", 3}, {"pay", 15}, {"payUnit", 2},
                           {"regiNum", 12}, {"count", 10}, {"startTime", 1735603200}, {"endTime", 1735689600},
                           {"areaId", 0}, {"redPaperMoney", 5}, {"isElite", 1}, {"isRecommend", 1},
                           {"status", 2}, {"now", 1735603200}, {"oddNum", 4}, {"statusStr", statusStr}};
    }

    // favor/list answers the fixture entries still among the server's favourites.
    void serveFavourites(const QJsonArray &all)
    {
        // Sets the server's favourites to the ids in all. The handler filters on the server's
        // current set at each request, so favourites removed later drop out of the next list. It
        // captures the server pointer and a copy of all.
        fake::FakeServer *server = f.server.get();
        QSet<int> ids;
        for (const QJsonValue &v : all)
            ids.insert(v.toObject().value("id").toInt());
        f.server->setFavoriteJobIds(ids);
        f.server->setHandler("favor/list", [server, all](const fake::RecordedRequest &) {
            QJsonArray list;
            for (const QJsonValue &v : all)
                if (server->favoriteJobIds().contains(v.toObject().value("id").toInt()))
                    list.append(v);
            return QJsonObject{{"code", 200}, {"codeInfo", ""}, {"data", list}};
        });
    }

    // Pushes the favourites screen, optionally waiting for its first handled page. QVERIFY sits in
    // a lambda for the same return-type reason as showMyDetail.
    MyCollectionViewController *showFavourites(bool wait = true)
    {
        f.showStack(new ModelViewController);
        auto *screen = new MyCollectionViewController;
        screen->setTitle(QStringLiteral("我的收藏"));
        QSignalSpy handled(screen->paging(), &ListPaging::pageHandled);
        f.nav->pushViewController(screen, false);
        if (wait)
            [&] { QVERIFY(handled.wait(kelo::test::kReplyWithinMs)); }();
        return screen;
    }

    void favouriteRows_data()
    {
        // Each row gives the kind, the end time relative to now, the status string, and the
        // expected cell, places text, time text and stamp.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("endOffset");
        QTest::addColumn<QString>("statusStr");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("stamp");
        // Part-time rows show count minus sign-ups with a floor of zero (10 - 12 gives 0) and a
        // date range. Express rows show oddNum, here 4, and the hours left, so 7200 seconds shows
        // 2 hours and an end at or before now shows 0.
        QTest::newRow("part-time, full") << 1 << 86400 << "已报满" << "MyCollectionCell" << "还剩余0人" << "12.31~01.01" << "wdsc_ybm";
        QTest::newRow("express, running") << 2 << 7200 << "招聘中" << "JobEliteRecommendRedCell" << "还剩余4人" << "还剩2小时" << "";
        QTest::newRow("express, at now") << 2 << 0 << "已结束" << "JobEliteRecommendRedCell" << "还剩余4人" << "还剩0小时" << "wdsc_yjs";
        QTest::newRow("express, past now") << 2 << -60 << "已结束" << "JobEliteRecommendRedCell" << "还剩余4人" << "还剩0小时" << "wdsc_yjs";
        QTest::newRow("another kind") << 3 << 86400 << "招聘中" << "MyCollectionCell" << "" << "" << "";
        // Places offered at the server's largest count, a negative count taken: no overflow.
        QTest::newRow("part-time, extremes") << 1 << 86400 << "招聘中" << "MyCollectionCell" << "还剩余2147483647人"
                                             << "12.31~01.01" << "";
    }
    void favouriteRows()
    {
        QFETCH(int, type);
        QFETCH(int, endOffset);
        QFETCH(QString, statusStr);
        QFETCH(QString, identifier);
        QFETCH(QString, places);
        QFETCH(QString, time);
        QFETCH(QString, stamp);
        QJsonObject json = favouriteJson(type, 9, statusStr);
        json.insert("endTime", 1735603200 + endOffset);
        ZRMyFavoriteJobInfo favourite;
        favourite.type = type;
        favourite.id = 9;
        favourite.name = json.value("name").toString();
        favourite.jobtypeId = 3;
        // The row's data tag, not a column, marks the extremes row.
        const bool extremes = QByteArray(QTest::currentDataTag()).endsWith("extremes");
        favourite.regiNum = extremes ? -1 : 12;
        favourite.count = extremes ? std::numeric_limits<int>::max() : 10;
        favourite.startTime = 1735603200;
        favourite.endTime = 1735603200 + endOffset;
        favourite.now = 1735603200;
        favourite.redPaperMoney = 5;
        favourite.isElite = 1;
        favourite.isRecommend = 1;
        favourite.oddNum = 4;
        favourite.statusStr = statusStr;
        const JobNomalCellData row = MyCollectionCell::fill(favourite);
        QCOMPARE(row.identifier, identifier);
        QCOMPARE(row.placesText, places);
        QCOMPARE(row.timeText, time);
        QCOMPARE(row.stampSource.isEmpty(), stamp.isEmpty());
        if (!stamp.isEmpty())
            QVERIFY(row.stampSource.endsWith(stamp + ".svg"));
        // Two badges take 39 points off the name; plain rows none.
        const qreal plain = JobNomalCell::nameWidth(375, row.payWidth, JobSpecialNone);
        QCOMPARE(row.nameWidthFor(375), type == 2 ? plain - 39 : plain);
    }

    void favouriteRemoval()
    {
        logIn(10086);
        // The list has no paging: it carries no pageNum, has a pull header and no footer, and
        // sends stuId 10086.
        serveFavourites({favouriteJson(1, 1003), favouriteJson(2, 2002)});
        MyCollectionViewController *screen = showFavourites();
        QCOMPARE(screen->paging()->count(), 2);
        QVERIFY(screen->paging()->hasRefreshHeader());
        QVERIFY(!screen->paging()->hasRefreshFooter());
        QCOMPARE(f.server->requestsTo("favor/list").constFirst().param("stuId"), "10086");
        QVERIFY(!f.server->requestsTo("favor/list").constFirst().hasParam("pageNum"));

        // A refusal keeps the row.
        f.server->setFault("favor/delete/multiple", Fault::envelope(500, QStringLiteral("取消失败")));
        screen->paging()->commitSwipeAction(1);
        QVERIFY(QTest::qWaitFor([&] { return !screen->feedback()->progressVisible(); }, kelo::test::kReplyWithinMs));
        QCOMPARE(screen->paging()->count(), 2);
        f.server->clearFault("favor/delete/multiple");

        // The swiped row's own favourite goes, whatever happens to the list afterwards.
        QSignalSpy handled(screen->paging(), &ListPaging::pageHandled);
        // Swiping row 1 removes favourite 2002. The request has stuId and the ids JSON, but no
        // separate type. It toasts success and leaves job 1003 in a reloaded list.
        screen->paging()->commitSwipeAction(1);
        QCOMPARE(screen->feedback()->progressText(), QStringLiteral("取消中..."));
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
        const fake::RecordedRequest remove = f.server->requestsTo("favor/delete/multiple").constLast();
        QCOMPARE(QJsonDocument::fromJson(remove.param("ids").toUtf8()).array(),
                 (QJsonArray{QJsonObject{{"type", 2}, {"id", 2002}}}));
        QVERIFY(remove.param("ids").contains('\n'));
        QCOMPARE(remove.param("stuId"), "10086");
        QVERIFY(!remove.hasParam("type"));
        QCOMPARE(screen->feedback()->toastMessages().constLast(), QStringLiteral("取消收藏成功"));
        QCOMPARE(screen->paging()->count(), 1);
        QCOMPARE(screen->paging()->itemAt<ZRMyFavoriteJobInfo>(0).id, 1003);

        // The last one: the no-data overlay and no header.
        screen->paging()->commitSwipeAction(0);
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
        QCOMPARE(screen->paging()->count(), 0);
        QVERIFY(screen->paging()->loadingView()->isShown());
        QCOMPARE(screen->paging()->loadingView()->loadedText(), MyCollectionViewController::emptyText());
        QVERIFY(!screen->paging()->hasRefreshHeader());
    }

    void favouritesReloadOnReturnAndOpenTheJob()
    {
        logIn(10086);
        serveFavourites({favouriteJson(1, 1003), favouriteJson(2, 2002), favouriteJson(3, 7)});
        MyCollectionViewController *screen = showFavourites();
        QCOMPARE(screen->paging()->count(), 3);
        // A favourite of kind 3 opens nothing. Kind 1 opens the job detail with id 1003.
        screen->didSelectRowAtIndex(2); // another kind opens nothing
        QCOMPARE(f.nav->topViewController(), screen);
        screen->didSelectRowAtIndex(0);
        QCOMPARE(f.top<OpenedScreen>()->title(), QStringLiteral("职位详情"));
        QCOMPARE(f.top<OpenedScreen>()->jobId, 1003);
        {
            // Back on the list, it loads again.
            QSignalSpy reloaded(screen->paging(), &ListPaging::pageHandled);
            // Popping back makes the list load again.
            f.nav->popViewControllerAnimated(false);
            QVERIFY(reloaded.wait(kelo::test::kReplyWithinMs));
        }
        screen->didSelectRowAtIndex(1);
        auto *detail = f.top<BaoSongDetailViewController>();
        QVERIFY(detail);
        QCOMPARE(detail->title(), QStringLiteral("保送详情"));
        QCOMPARE(detail->jobId(), 2002);
        // The favourite removed on the detail screen is gone on return.
        QVERIFY(QTest::qWaitFor([&] { return detail->isLoaded(); }, kelo::test::kReplyWithinMs));
        // Storing the detail in m_detail lets waitNoProgress watch its removal progress.
        m_detail = detail;
        QVERIFY(detail->isBottomCollectBtnSelected());
        detail->collectJobAction();
        QVERIFY(waitNoProgress());
        QVERIFY(!f.server->favoriteJobIds().contains(2002));
        // After the favourite is removed on the detail, the return reload drops 2002 and leaves
        // two rows.
        QSignalSpy handled(screen->paging(), &ListPaging::pageHandled);
        f.nav->popViewControllerAnimated(false);
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
        QCOMPARE(screen->paging()->count(), 2);
    }

    void favouritesSessionLost_data()
    {
        // A 302 reply logs the user out, while a missing login record sends no request. Both show
        // the session-lost overlay, whose reload opens the login, and finishing it loads the list
        // for 10086.
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("302") << true;
        QTest::newRow("no login record") << false;
    }
    void favouritesSessionLost()
    {
        QFETCH(bool, loggedIn);
        if (loggedIn)
            logIn(10086);
        serveFavourites({favouriteJson(1, 1003)});
        if (loggedIn)
            f.server->setFault("favor/list", Fault::envelope(302, QStringLiteral("登录失效")));
        MyCollectionViewController *screen = showFavourites();
        QCOMPARE(f.server->requestCount("favor/list"), loggedIn ? 1 : 0);
        MyLoadingView *overlay = screen->paging()->loadingView();
        QVERIFY(overlay->reloadButtonVisible());
        QCOMPARE(overlay->loadedText(), ListPaging::sessionLostText());
        QVERIFY(!ProjectUtil::isLoggedIn());
        f.server->clearFaults();
        overlay->reloadBtnAction();
        auto *login = f.top<StubLoginScreen>();
        QVERIFY(login);
        QSignalSpy handled(screen->paging(), &ListPaging::pageHandled);
        login->finish();
        QVERIFY(QTest::qWaitFor([&] { return screen->paging()->count() == 1; }, kelo::test::kReplyWithinMs));
        QCOMPARE(f.server->requestsTo("favor/list").constLast().param("stuId"), "10086");
    }

    void guestFavouriteShowsOnceInTheList_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("held by the server") << true;
        QTest::newRow("not held") << false;
    }
    void guestFavouriteShowsOnceInTheList()
    {
        QFETCH(bool, held);
        serveFavourites(held ? QJsonArray{favouriteJson(2, 2001)} : QJsonArray{});
        // This handler lists every id the server holds, so a duplicate added by the favourite
        // action would show as two rows.
        f.server->setHandler("favor/list", [server = f.server.get()](const fake::RecordedRequest &) {
            QJsonArray list;
            for (int id : server->favoriteJobIds())
                list.append(favouriteJson(2, id));
            return QJsonObject{{"code", 200}, {"codeInfo", ""}, {"data", list}};
        });
        showDetail();
        m_detail->collectJobAction();
        // The guest's favourite continues after the login stub finishes. It is sent only when the
        // server does not hold the job yet, and the list then shows job 2001 once.
        f.top<StubLoginScreen>()->finish();
        QVERIFY(QTest::qWaitFor([&] { return m_detail->isBottomCollectBtnSelected(); }, kelo::test::kReplyWithinMs));
        QVERIFY(waitNoProgress());
        QCOMPARE(f.server->requestCount("favor/insert"), held ? 0 : 1);
        MyCollectionViewController *screen = showFavourites();
        QCOMPARE(screen->paging()->count(), 1);
        QCOMPARE(screen->paging()->itemAt<ZRMyFavoriteJobInfo>(0).id, 2001);
    }
    // ---- the views

    void favouriteSwipeInTheView()
    {
        logIn(10086);
        serveFavourites({favouriteJson(1, 1003), favouriteJson(2, 2002)});
        MyCollectionViewController *screen = showFavourites();
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty("testScreen", screen);
        QQuickWindow *window = loadInWindow(engine, "Kelo.Signups", "MyCollectionViewController { anchors.fill: parent; controller: testScreen }");
        QVERIFY(window);
        QTRY_VERIFY(findItem(window->contentItem(), "pagedSwipeRow"));
        QQuickItem *row = nullptr;
        // The test waits for a swipe row with real height before dragging it.
        QTRY_VERIFY((row = findItem(window->contentItem(), "pagedSwipeRow")) && row->height() > 0);
        // A finger dragged left across the row opens it: the cell's own taps do not hold it back.
        const int y = int(row->mapToScene(QPointF(0, row->height() / 2)).y());
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(340, y));
        for (int x = 330; x >= 120; x -= 15)
            QTest::mouseMove(window, QPoint(x, y), 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(120, y), 10);
        QTRY_VERIFY(row->property("swipeOpen").toBool());
        QQuickItem *button = findItem(row, "swipeActionButton");
        QVERIFY(button);
        QStringList texts;
        for (QQuickItem *child : button->childItems())
            texts << child->property("text").toString();
        QVERIFY(texts.contains(QStringLiteral("取消收藏")));
        // The action's tap commits the row (PagedSwipeRow.commit, as its button does). The row may
        // go with the list's reload, so the favourite it shows is read first.
        const int shownId = row->property("row").value<JobNomalCellData>().jobId;
        QVERIFY(shownId == 1003 || shownId == 2002);
        QMetaObject::invokeMethod(row, "commit");
        QVERIFY(QTest::qWaitFor([&] { return f.server->requestCount("favor/delete/multiple") == 1; }, kelo::test::kReplyWithinMs));
        // The extra wait checks that no second removal follows the first.
        QTest::qWait(200);
        QCOMPARE(f.server->requestCount("favor/delete/multiple"), 1);
        QCOMPARE(QJsonDocument::fromJson(f.server->requestsTo("favor/delete/multiple").constFirst().param("ids").toUtf8())
                     .array().at(0).toObject().value("id").toInt(),
                 shownId);
    }

    void chipTapSwapsColours()
    {
        // Chip 0 is called and chip 1 is not. A called chip is blue 0,186,255 and an uncalled one
        // is white.
        RollCallNameView grid;
        grid.setItemArr({member(12, 1, 1), member(15, 1, 0)});
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty("testGrid", &grid);
        QQuickWindow *window = loadInWindow(engine, "Kelo.Signups", "RollCallNameView { width: 375; height: 150; nameView: testGrid }");
        QVERIFY(window);
        QQuickItem *called = nullptr;
        QQuickItem *other = nullptr;
        QTRY_VERIFY((called = findItem(window->contentItem(), "rollCallChip0")) != nullptr);
        other = findItem(window->contentItem(), "rollCallChip1");
        QVERIFY(other);
        QCOMPARE(called->property("color").value<QColor>(), QColor(0, 186, 255));
        QCOMPARE(other->property("color").value<QColor>(), QColor(Qt::white));
        // A click on chip 1 turns it blue with a white label and appends member 15 last to the
        // selection.
        QTest::mouseClick(window, Qt::LeftButton, {}, other->mapToScene(QPointF(30, 15)).toPoint());
        QTRY_COMPARE(findItem(window->contentItem(), "rollCallChip1")->property("color").value<QColor>(),
                     QColor(0, 186, 255));
        QQuickItem *label = findItem(findItem(window->contentItem(), "rollCallChip1"), "titleLabel");
        QVERIFY(label);
        QCOMPARE(label->property("color").value<QColor>(), QColor(Qt::white));
        QCOMPARE(grid.selectedArr().size(), 2);
        QCOMPARE(grid.selectedArr().constLast().id, 15);
    }
};

QTEST_MAIN(tst_Signups)
#include "tst_Signups.moc"
