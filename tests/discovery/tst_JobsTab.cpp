// The jobs tab: the filter values, the drop-down panel's state, and the tab against the fake
// server (what each load sends, the city change, the notification, failures, opening a row).
#include "JobListFixtures.h"
#include "JobNomalCell.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "core/RecordMapper.h"
#include "db/LocalDicDataBaseManager.h"
#include "db/ZRCitySchoolDataManager.h"
#include "jobs/JobFilter.h"
#include "jobs/JobSelectedView.h"
#include "jobs/JobViewController.h"
#include "pickers/SelectCityViewController.h"
#include "records/ZRJobListResponse.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"
#include "widgets/RefreshControlState.h"
#include "widgets/ViewFeedback.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace kelo;
using kelo::test::dictionary;
using kelo::test::saveCity;
using kelo::fake::Fault;
using kelo::test::OpenedScreen;
using kelo::test::centreOf;
using kelo::test::findTopmostItem;

namespace {

// Builds one filter entry as a map with "id" and "name" keys; the filter and the panel compare
// entries by the whole map, so both keys matter.
QVariantMap entry(int id, const QString &name)
{
    return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

// The names come out as "项" followed by the id, and the order follows the ids as given, so
// entries({12, 1, 3}) holds the same maps as entries({1, 3, 12}) in a different order.
QVariantList entries(const QList<int> &ids)
{
    QVariantList list;
    for (int id : ids)
        list.append(entry(id, QStringLiteral("项%1").arg(id)));
    return list;
}


} // namespace

class tst_JobsTab : public QObject {
    Q_OBJECT

    test::ListAppFixture f;
    // The tab under test: null until showJobs runs, and set back to null in cleanup so no test
    // reaches a controller from an earlier test.
    JobViewController *m_jobs = nullptr;

    // Wraps a new tab in a navigation controller and makes that the window's root. The spy is made
    // before the tab goes into the window, so a first page handled as soon as it shows is still
    // counted. The helper then waits for that page.
    void showJobs()
    {
        m_jobs = new JobViewController;
        f.nav = new NavigationController(m_jobs);
        QSignalSpy handled(m_jobs->paging(), &ListPaging::pageHandled);
        f.app->window()->setRootViewController(f.nav);
        QVERIFY(m_jobs->isInWindow());
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
    }

    // The spy is made before the action runs, so a reply handled inside the action is not missed.
    // It returns false when no page is handled within kReplyWithinMs, and callers wrap it in
    // QVERIFY.
    bool replyHandled(const std::function<void()> &action)
    {
        QSignalSpy handled(m_jobs->paging(), &ListPaging::pageHandled);
        action();
        return handled.wait(kelo::test::kReplyWithinMs);
    }

    // Ticks rows of the panel opened for `tag`, by their places in its list.
    void tick(int tag, const QList<int> &rows)
    {
        // Opens the panel of that filter kind; each row index then toggles its row. Picking a row
        // twice unticks it, and the panel reports rows in tap order, so {2, 1} yields 12 then 3.
        m_jobs->topBtnAction(tag);
        for (int row : rows)
            m_jobs->selectedView()->didSelectRowAtIndex(row);
    }

    // The newest request to the list endpoint; the tests read it only after a load was handled.
    fake::RecordedRequest lastListRequest() const { return f.server->requestsTo("job/search/pt").constLast(); }

private slots:
    // Both screens are registered as OpenedScreen with an empty URL, so opening a job or the city
    // picker pushes an object whose identifier and fields the tests can read. The dictionary gives
    // job types 1, 3, 12 and screen conditions 1, 2. The server holds 25 jobs: with page size 10,
    // the first load fills 10 rows and a footer load brings the count to 20.
    void init()
    {
        f.init();
        Storyboard::main().registerScreen<OpenedScreen>(QStringLiteral("JobDetailViewController"), QUrl());
        Storyboard::main().registerScreen<OpenedScreen>(QStringLiteral("SelectCityViewController"), QUrl());
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {dictionary("v1jobtype", {{1, QStringLiteral("传单派发")}, {3, QStringLiteral("促销导购")},
                                      {12, QStringLiteral("家教")}}),
             dictionary("v1jobscreencondition", {{1, QStringLiteral("日结")}, {2, QStringLiteral("周末")}})}));
        test::servePages(*f.server, "job/search/pt", 25);
    }

    // The city picker is unregistered here as well, because panelOpenAcrossACityChange registers
    // the real picker under the same name and it must not carry over into the next test.
    void cleanup()
    {
        Storyboard::main().unregisterScreen(QStringLiteral("JobDetailViewController"));
        Storyboard::main().unregisterScreen(QStringLiteral("SelectCityViewController"));
        f.cleanup();
        m_jobs = nullptr;
    }

    // --- filter values

    void filterValue_data()
    {
        // Each row gives a selection, the source list it was made from, and the string expected
        // from JobFilter::valueFor.
        QTest::addColumn<QVariantList>("selected");
        QTest::addColumn<QVariantList>("source");
        QTest::addColumn<QString>("value");
        const QVariantList source = entries({1, 3, 12});
        // Choosing nothing and choosing every entry both give "", since a narrowing to every entry
        // narrows nothing. The order of the picks does not matter for this.
        QTest::newRow("none") << QVariantList() << source << QString("");
        QTest::newRow("all by the all entry") << source << source << QString("");
        QTest::newRow("all one by one") << entries({12, 1, 3}) << source << QString("");
        // A partial selection joins its ids with '|' in selection order, not source order.
        QTest::newRow("12 then 3") << entries({12, 3}) << source << QString("12|3");
        QTest::newRow("one") << entries({3}) << source << QString("3");
        // Another city's districts, as many as this city has: still a narrowing by their ids.
        QTest::newRow("stale selection of the same size") << entries({7, 8, 9}) << source << QString("7|8|9");
        // Equal by content, whatever number type the id came in.
        QTest::newRow("same entries as other number types")
            << QVariantList{QVariantMap{{"id", qlonglong(1)}, {"name", "项1"}},
                            QVariantMap{{"id", 3.0}, {"name", "项3"}}, entry(12, "项12")}
            << source << QString("");
        // Entries are matched by the whole map, so an old name leaves entry 1 unmatched and all
        // three ids are sent.
        QTest::newRow("a name that changed") << QVariantList{entry(1, "旧名"), entry(3, "项3"), entry(12, "项12")}
                                             << source << QString("1|3|12");
        // With an empty source the result is "" even though an entry is selected.
        QTest::newRow("empty source") << entries({4}) << QVariantList() << QString("");
    }

    void filterValue()
    {
        QFETCH(QVariantList, selected);
        QFETCH(QVariantList, source);
        QFETCH(QString, value);
        QCOMPARE(JobFilter::valueFor(selected, source), value);
    }

    // The same rule as JobFilter::valueFor, driven by the stored data. The second argument is 1
    // for city 126's districts and 0 for job types. getJobType returns 1, 3, 12 in that order, so
    // indexes 2 then 1 give "12|3".
    void filterValueReadsTheStoredCitysDistricts()
    {
        const QVariantList districts = ZRCitySchoolDataManager::getCountyWithParentId(126);
        // More than two districts are needed so that one district differs clearly from all of
        // them.
        QVERIFY(districts.size() > 2);
        const QString first = districts.at(0).toMap().value("id").toString();
        QCOMPARE(JobViewController::dealWithTypeArr({districts.at(0)}, 1), first);
        QCOMPARE(JobViewController::dealWithTypeArr(districts, 1), QString());
        const QVariantList types = LocalDicDataBaseManager::getJobType();
        QCOMPARE(JobViewController::dealWithTypeArr({types.at(2), types.at(1)}, 0), QString("12|3"));
        QCOMPARE(JobViewController::dealWithTypeArr(types, 0), QString());
    }

    // --- the panel

    void panelTicks()
    {
        JobSelectedView panel;
        QList<QVariantList> results;
        // Every report is kept so the test can count them and read the latest; confirmAction
        // counts confirms separately.
        panel.getJobSelectedResult([&](const QVariantList &s) { results.append(s); });
        int confirms = 0;
        panel.confirmAction([&] { ++confirms; });

        // An empty source shows the all entry ticked.
        panel.setSelectedArr({});
        // With nothing to choose from, the all entry counts as ticked.
        panel.setItemArr({});
        QVERIFY(panel.isAllSelected());

        const QVariantList items = entries({1, 3, 12});
        panel.setSelectedArr({});
        panel.setItemArr(items);
        panel.setSelectedAllBtnTitle(QStringLiteral("全部"));
        QVERIFY(!panel.isAllSelected());
        // Rows 2 and 0 tick 12 and 1; only after row 1 is every row ticked. The report lists the
        // picks in tap order: 12, 1, 3.
        panel.didSelectRowAtIndex(2);
        panel.didSelectRowAtIndex(0);
        QVERIFY(!panel.isAllSelected());
        panel.didSelectRowAtIndex(1);
        QVERIFY(panel.isAllSelected());
        QCOMPARE(results.constLast(), (QVariantList{items[2], items[0], items[1]}));
        // Tapping row 0 again unticks 1 and leaves 12, 3.
        panel.didSelectRowAtIndex(0);
        QVERIFY(!panel.isAllSelected());
        QCOMPARE(results.constLast(), (QVariantList{items[2], items[1]}));
        // One report per row tap; setSelectedArr and setItemArr report nothing.
        QCOMPARE(results.size(), 4);

        // The all entry: everything in source order, then nothing.
        panel.selectAllBtnAction();
        // The first press ticks everything and reports the source order; the second press clears
        // everything and reports an empty list.
        QCOMPARE(results.constLast(), items);
        QVERIFY(panel.isSelectedAt(0) && panel.isSelectedAt(1) && panel.isSelectedAt(2));
        panel.selectAllBtnAction();
        QVERIFY(results.constLast().isEmpty());
        QVERIFY(!panel.isSelectedAt(0));

        // An entry equal by content is ticked.
        panel.setSelectedArr({QVariantMap{{"id", qlonglong(3)}, {"name", "项3"}}});
        // The selection is set before the items. The qlonglong id still matches entry 3 at row 1,
        // because entries are compared by content.
        panel.setItemArr(items);
        QVERIFY(panel.isSelectedAt(1));
        QVERIFY(!panel.isSelectedAt(0));

        // A tap beside the panel only closes it.
        panel.showFromView();
        // The count is taken before dismissing, to show that dismissDismiss sends neither a report
        // nor a confirm.
        const int reported = results.size();
        panel.dismissView();
        QVERIFY(!panel.isShown());
        QCOMPARE(results.size(), reported);
        QCOMPARE(confirms, 0);
        // "确认" confirms, then closes.
        panel.showFromView();
        QSignalSpy confirmed(&panel, &JobSelectedView::confirmed);
        // Confirming calls the callback and emits confirmed, once each, and hides the panel.
        panel.confirmBtnAction();
        QCOMPARE(confirms, 1);
        QCOMPARE(confirmed.size(), 1);
        QVERIFY(!panel.isShown());
    }

    // The cases show each row is 40 high, so 3 rows give 120. Twenty rows would need 800, so the
    // table is capped at 534 - 135 = 399. The panel adds 95 to the table: 3 rows give 215. Fifteen
    // rows need 600, which is capped at 399, and 399 + 95 = 494 = 534 - 40.
    void panelHeights()
    {
        // 667 high screen, 44 bar, 49 tab bar: the tab's view is 574, the overlay 534.
        QCOMPARE(JobSelectedView::tableHeightFor(3, 534), 120.0);
        QCOMPARE(JobSelectedView::tableHeightFor(0, 534), 0.0);
        QCOMPARE(JobSelectedView::tableHeightFor(20, 534), 534.0 - 135);
        JobSelectedView panel;
        panel.setOverlayHeight(534);
        panel.setItemArr(entries({1, 2, 3}));
        QCOMPARE(panel.panelHeight(), 120.0 + 95);
        panel.setItemArr(entries({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
        QCOMPARE(panel.panelHeight(), 534.0 - 40);
    }

    // --- the tab against the server

    void firstLoadSendsNoNarrowing()
    {
        // The fixture's stored city is 126. The three filter keys are always sent, even when
        // empty, and the first load asks for page 1 of 10.
        showJobs();
        const fake::RecordedRequest r = lastListRequest();
        QCOMPARE(r.param("cityId"), "126");
        for (const char *key : {"jobtypes", "areas", "pattern"}) {
            QVERIFY2(r.hasParam(key), key);
            QCOMPARE(r.param(key), QString());
        }
        QCOMPARE(r.param("pageNum"), "1");
        QCOMPARE(r.param("pageSize"), "10");
        QCOMPARE(m_jobs->paging()->count(), 10);
        QCOMPARE(m_jobs->cityName(), QStringLiteral("合肥市"));
        QCOMPARE(m_jobs->tabBarSelectedImage(), QStringLiteral("menu_jianzhi_focus"));
        // Rows are all in the part-time form.
        QCOMPARE(m_jobs->paging()->model()->formAt(0).value<JobNomalCellData>().identifier,
                 QStringLiteral("JobNomalCell"));
    }

    // Ticking rows without confirming sends nothing. The choices are kept and go out with the next
    // load. Rows 2 and 1 of the types are 12 and 3, and row 0 of the conditions is id 1, which
    // becomes "pattern".
    void choicesWithoutConfirmGoWithTheNextLoad()
    {
        showJobs();
        f.server->clearRequests();
        tick(JobFilterKindJobType, {2, 1}); // 12, then 3
        tick(JobFilterKindScreenCondition, {0});
        // Every row of the districts, one by one: no narrowing.
        m_jobs->topBtnAction(JobFilterKindArea);
        QCOMPARE(m_jobs->selectedView()->selectedAllBtnTitle(), QStringLiteral("全城"));
        for (int i = 0; i < m_jobs->selectedView()->itemArr().size(); ++i)
            m_jobs->selectedView()->didSelectRowAtIndex(i);
        QVERIFY(m_jobs->selectedView()->isAllSelected());
        m_jobs->selectedView()->dismissView();
        // Gives any stray request 100 ms to arrive before checking that there were none.
        QTest::qWait(100);
        QCOMPARE(f.server->requestCount(), 0);
        QCOMPARE(m_jobs->jobTypeSelectedArr().size(), 2);

        // The panel opens again with what was chosen.
        m_jobs->topBtnAction(JobFilterKindJobType);
        QCOMPARE(m_jobs->selectedView()->selectedAllBtnTitle(), QStringLiteral("全部"));
        // Reopening the type panel ticks rows 1 and 2, which hold 3 and 12.
        QVERIFY(m_jobs->selectedView()->isSelectedAt(1) && m_jobs->selectedView()->isSelectedAt(2));
        m_jobs->selectedView()->dismissView();

        // A pull-down sends the kept choices. Ticking every district gives areas "", the same as
        // no narrowing.
        QVERIFY(replyHandled([&] { m_jobs->paging()->refreshHeader()->beginRefreshing(); }));
        const fake::RecordedRequest r = lastListRequest();
        QCOMPARE(r.param("jobtypes"), "12|3");
        QCOMPARE(r.param("areas"), QString());
        QCOMPARE(r.param("pattern"), "1");
        QCOMPARE(r.param("pageNum"), "1");
    }

    // The delayed request has already left when the type is ticked. It keeps its empty jobtypes,
    // and ticking adds no request.
    void aSelectionAfterTheLoadStartedLeavesItsRequest()
    {
        showJobs();
        f.server->clearRequests();
        f.server->setFault("job/search/pt", Fault::delay(200).once());
        QSignalSpy handled(m_jobs->paging(), &ListPaging::pageHandled);
        m_jobs->paging()->reloadFirstPage();
        tick(JobFilterKindJobType, {0});
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
        QCOMPARE(f.server->requestCount("job/search/pt"), 1);
        QCOMPARE(lastListRequest().param("jobtypes"), QString());
    }

    // Here the pull-down is not yet sent when "确认" starts the load that has type 12. Only that
    // load's request is sent and handled.
    void aSupersededLoadIsNeverSent()
    {
        showJobs();
        f.server->clearRequests();
        QSignalSpy handled(m_jobs->paging(), &ListPaging::pageHandled);
        // A pull-down whose filter values are still being worked out when "确认" starts another.
        m_jobs->paging()->reloadFirstPage();
        tick(JobFilterKindJobType, {2});
        m_jobs->selectedView()->confirmBtnAction();
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
        // Gives a second request 200 ms to show up before checking there is only one.
        QTest::qWait(200);
        QCOMPARE(f.server->requestCount("job/search/pt"), 1);
        QCOMPARE(lastListRequest().param("jobtypes"), "12");
        QCOMPARE(handled.size(), 1);
    }

    void confirmDuringALoadShowsOnlyTheNewerReply()
    {
        // Replies to an unfiltered request start at id 100 and filtered ones at 500, so the first
        // row's id shows which reply the list is showing.
        f.server->setHandler("job/search/pt", [](const fake::RecordedRequest &r) {
            const int first = r.param("jobtypes").isEmpty() ? 100 : 500;
            return QJsonObject{{"code", 200}, {"data", test::pageData(first, 10, 30)}};
        });
        showJobs();
        QCOMPARE(m_jobs->paging()->itemAt<ZRJobInfo>(0).id, 100);
        // A slow pull-down; "确认" with a type while it is on its way.
        f.server->setFault("job/search/pt", Fault::delay(400).once());
        m_jobs->paging()->reloadFirstPage();
        // Lets the slow pull-down go out before the type is ticked and confirmed.
        QTest::qWait(30);
        tick(JobFilterKindJobType, {0});
        QVERIFY(replyHandled([&] { m_jobs->selectedView()->confirmBtnAction(); }));
        QVERIFY(!m_jobs->selectedView()->isShown());
        QCOMPARE(m_jobs->paging()->itemAt<ZRJobInfo>(0).id, 500);
        // Waits until the slow reply has arrived too; the list keeps the newer reply's rows.
        QTest::qWait(500);
        QCOMPARE(m_jobs->paging()->itemAt<ZRJobInfo>(0).id, 500);
        QCOMPARE(lastListRequest().param("jobtypes"), "1");
    }

    void confirmEmptiesTheListAtOnce()
    {
        showJobs();
        f.server->setFault("job/search/pt", Fault::delay(200).once());
        QSignalSpy handled(m_jobs->paging(), &ListPaging::pageHandled);
        m_jobs->topBtnAction(JobFilterKindArea);
        // Confirming clears the rows and shows the loading view before the delayed reply comes;
        // once it arrives, 10 rows are back.
        m_jobs->selectedView()->confirmBtnAction();
        QCOMPARE(m_jobs->paging()->count(), 0);
        QVERIFY(m_jobs->paging()->loadingView()->isShown());
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
        QCOMPARE(m_jobs->paging()->count(), 10);
    }

    void cityChangeAsksTheNewCitysFirstPage()
    {
        showJobs();
        tick(JobFilterKindArea, {0});
        tick(JobFilterKindJobType, {1});
        // The picker is pushed above the tab. The test stores city 127 itself and then pops the
        // picker.
        m_jobs->chooseCityBtnAction();
        QCOMPARE(f.nav->viewControllers().size(), 2);
        QCOMPARE(f.nav->topViewController()->title(), QStringLiteral("选择城市"));
        QVERIFY(f.nav->topViewController()->hidesBottomBarWhenPushed());
        saveCity(127, QStringLiteral("芜湖市"));
        f.server->clearRequests();
        f.server->setFault("job/search/pt", Fault::delay(150).once());
        QSignalSpy handled(m_jobs->paging(), &ListPaging::pageHandled);
        f.nav->popViewControllerAnimated(false);
        // Going back to the tab takes the stored city's name. It keeps the old rows with no
        // loading view, clears both selections, and asks 127's first page with no filters.
        QCOMPARE(m_jobs->cityName(), QStringLiteral("芜湖市"));
        // The old rows stay until the reply.
        QCOMPARE(m_jobs->paging()->count(), 10);
        QVERIFY(!m_jobs->paging()->loadingView()->isShown());
        QVERIFY(m_jobs->jobTypeSelectedArr().isEmpty() && m_jobs->areaSelectedArr().isEmpty());
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
        const fake::RecordedRequest r = lastListRequest();
        QCOMPARE(r.param("cityId"), "127");
        QCOMPARE(r.param("pageNum"), "1");
        QCOMPARE(r.param("areas"), QString());
        QCOMPARE(r.param("jobtypes"), QString());
        // The panel now lists the new city's districts.
        m_jobs->topBtnAction(JobFilterKindArea);
        // The area panel is filled from the current city's districts, read again when it opens.
        QCOMPARE(m_jobs->selectedView()->itemArr(), ZRCitySchoolDataManager::getCountyWithParentId(127));
    }

    // Uses the real QML picker, so it is registered in place of the one set up in init; cleanup
    // unregisters it.
    void panelOpenAcrossACityChange()
    {
        // The tab and the real city picker in the app's window, driven by taps.
        Storyboard::main().registerScreen<SelectCityViewController>(
            QStringLiteral("SelectCityViewController"),
            qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("SelectCityViewController")));
        showJobs();
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::loadInWindow(engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(window);
        // A tap once the stack has stopped moving, on the shown item of that name.
        const auto tap = [&](const QString &name) {
            QQuickItem *item = nullptr;
            if (!QTest::qWaitFor(
                    [&] {
                        QQuickItem *stack = findTopmostItem(window->contentItem(), "navStack");
                        return stack && !stack->property("busy").toBool()
                               && (item = findTopmostItem(window->contentItem(), name));
                    },
                    5000))
                return false;
            QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
            return true;
        };
        const auto panelShown = [&] { return findTopmostItem(window->contentItem(), "jobSelectedView") != nullptr; };

        // "区域" open on 合肥市 (126) with a district ticked; the city is changed above it.
        QVERIFY(tap(QStringLiteral("filterButton101")));
        QTRY_VERIFY(panelShown());
        // The area button opens the panel listing 126's districts; a district is ticked before the
        // city is changed above the open panel.
        QCOMPARE(m_jobs->selectedView()->itemArr(), ZRCitySchoolDataManager::getCountyWithParentId(126));
        m_jobs->selectedView()->didSelectRowAtIndex(0);
        QVERIFY(tap(QStringLiteral("chooseCityBtn")));
        QTRY_VERIFY(qobject_cast<SelectCityViewController *>(f.nav->topViewController()));
        f.server->clearRequests();
        QSignalSpy handled(m_jobs->paging(), &ListPaging::pageHandled);
        // Tapping 南京市 returns to the tab, whose next request carries cityId 102.
        QVERIFY(tap(QStringLiteral("cityButton_南京市")));
        QTRY_COMPARE(f.nav->topViewController(), m_jobs);
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
        QCOMPARE(lastListRequest().param("cityId"), "102");

        // Back on the tab the old city's districts are gone with its choices.
        QTRY_VERIFY(!panelShown());
        QVERIFY(!m_jobs->selectedView()->isShown());
        QVERIFY(tap(QStringLiteral("filterButton101")));
        QTRY_VERIFY(panelShown());
        QCOMPARE(m_jobs->selectedView()->itemArr(), ZRCitySchoolDataManager::getCountyWithParentId(102));
        QVERIFY(tap(QStringLiteral("selectedAllBtn")));
        // The rows under the panel take none of its taps.
        QCOMPARE(f.nav->topViewController(), m_jobs);
        QVERIFY(tap(QStringLiteral("confirmBtn")));
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
        QTRY_VERIFY(!panelShown());
        // Both requests, from the city change and from the confirm, carry 102 and no area, because
        // the 126 district was dropped.
        for (const fake::RecordedRequest &r : f.server->requestsTo("job/search/pt")) {
            QCOMPARE(r.param("cityId"), "102");
            QCOMPARE(r.param("areas"), QString());
        }
        QCOMPARE(f.server->requestCount("job/search/pt"), 2);
    }

    // A footer load first takes the list to 20 rows. Row 1 of the conditions, id 2, is ticked
    // without confirming. The tab is covered so it is out of the window.
    void notificationWhileHiddenReloadsPageOne()
    {
        showJobs();
        QVERIFY(replyHandled([&] { m_jobs->paging()->refreshFooter()->beginRefreshing(); }));
        QCOMPARE(m_jobs->paging()->count(), 20);
        tick(JobFilterKindScreenCondition, {1});
        f.nav->pushViewController(new ModelViewController, false);
        QVERIFY(!m_jobs->isInWindow());
        f.server->clearRequests();
        // The notification reloads page 1 even while the tab is hidden. The ticked condition goes
        // with the load, and the list drops back to 10 rows.
        QVERIFY(replyHandled(
            [] { NotificationCenter::defaultCenter()->postNotificationName(UpdateJobListNotification); }));
        QCOMPARE(lastListRequest().param("pageNum"), "1");
        QCOMPARE(lastListRequest().param("pattern"), "2");
        QCOMPARE(m_jobs->paging()->count(), 10);
    }

    // A failing server code, and 302, which the test name calls a lost session.
    void failureShowsTheOverlayOnly_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("server code") << 500;
        QTest::newRow("session lost") << 302;
    }

    void failureShowsTheOverlayOnly()
    {
        QFETCH(int, code);
        // Login info is saved first so the test can show that a failure, 302 included, leaves it
        // in place.
        ProjectUtil::saveLoginInfoWith(RecordMapper::fromJson<ZRLoginData>(
            QJsonObject{{"token", "t-1"}, {"stu", QJsonObject{{"id", 7}}}}));
        showJobs();
        // This fault has no once(), so every load fails until clearFaults.
        f.server->setFault("job/search/pt", Fault::envelope(code, QStringLiteral("出错了")));
        QVERIFY(replyHandled([&] { m_jobs->paging()->refreshHeader()->beginRefreshing(); }));
        // A failed first page leaves the list empty, with the reload button and neither refresh
        // control. No toast appears on the tab or on the window.
        QCOMPARE(m_jobs->paging()->count(), 0);
        QVERIFY(m_jobs->paging()->loadingView()->reloadButtonVisible());
        QVERIFY(!m_jobs->paging()->hasRefreshHeader());
        QVERIFY(!m_jobs->paging()->hasRefreshFooter());
        QVERIFY(m_jobs->feedback()->toastMessages().isEmpty());
        QVERIFY(f.app->window()->feedback()->toastMessages().isEmpty());
        QVERIFY(ProjectUtil::getLoginInfo().has_value());
        // The reload asks page 1 again.
        f.server->clearFaults();
        // The reload button asks page 1 again and fills 10 rows.
        QVERIFY(replyHandled([&] { m_jobs->paging()->loadingView()->reloadBtnAction(); }));
        QCOMPARE(m_jobs->paging()->count(), 10);
    }

    void everyRowOpensPartTimeJobDetail()
    {
        // Two jobs, 41 and 42; row 0 must open the first one.
        f.server->setHandler("job/search/pt", [](const fake::RecordedRequest &) {
            QJsonArray list{test::jobJson(41, 2), test::jobJson(42, 1)};
            return QJsonObject{{"code", 200}, {"data", QJsonObject{{"count", 2}, {"list", list}}}};
        });
        showJobs();
        // The detail screen is pushed with the row's job id and its title, and hides the bottom
        // bar.
        m_jobs->didSelectRowAtIndex(0);
        auto *detail = qobject_cast<OpenedScreen *>(f.nav->topViewController());
        QVERIFY(detail);
        QCOMPARE(detail->storyboardIdentifier(), QStringLiteral("JobDetailViewController"));
        QCOMPARE(detail->title(), QStringLiteral("职位详情"));
        QCOMPARE(detail->jobId, 41);
        QVERIFY(detail->hidesBottomBarWhenPushed());
    }

    // The threshold lies between 20 and 30. Scrolling back from 20 to 10 shows nothing, scrolling
    // back from 30 to 25 shows the button, and a later scroll down to 40 hides it.
    void scrollTopButtonThreshold()
    {
        showJobs();
        m_jobs->scrollViewDidScroll(20);
        m_jobs->scrollViewDidScroll(10);
        QVERIFY(!m_jobs->isScrollTopBtnShown()); // from 20: not above the threshold
        m_jobs->scrollViewDidScroll(30);
        m_jobs->scrollViewDidScroll(25);
        QVERIFY(m_jobs->isScrollTopBtnShown());
        m_jobs->scrollViewDidScroll(40);
        QVERIFY(!m_jobs->isScrollTopBtnShown());
    }
};

// Builds the application and runs every private slot of tst_JobsTab, with init and cleanup around
// each.
QTEST_MAIN(tst_JobsTab)
#include "tst_JobsTab.moc"
