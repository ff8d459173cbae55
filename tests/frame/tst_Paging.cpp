// The one paging mechanism against the fake server, over the three job lists that differ in their
// rules (home, jobs tab, search): first pages, later pages, empty pages, failures, stale replies.
#include "../discovery/JobListFixtures.h"
#include "JobListPaging.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "express/BaoSongDetailViewController.h"
#include "client/ZRWebClient.h"
#include "core/RecordMapper.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"
#include "paging/ListPaging.h"
#include "widgets/MyLoadingView.h"
#include "widgets/RefreshControlState.h"

#include "db/LocalDicDataBaseManager.h"
#include "records/ZRExpenseResponse.h"
#include "records/ZRIncomeResponse.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <atomic>

using namespace kelo;
using kelo::test::swipeLeft;
using kelo::fake::Fault;

namespace {

// Maps a data row's variant to the fake server path its list requests. Anything other than "home"
// or "jobsTab" falls through to the search path, so a misspelled variant quietly runs as search.
QString pathOf(const QString &variant)
{
    if (variant == "home")
        return QStringLiteral("job/home");
    if (variant == "jobsTab")
        return QStringLiteral("job/search/pt");
    return QStringLiteral("job/search/all");
}

// Picks the JobListPaging list for a variant with the same fallthrough as pathOf. The two must
// agree, or the paging asks a path the fake server was never told to serve.
JobListPaging::JobList listOf(const QString &variant)
{
    if (variant == "home")
        return JobListPaging::Home;
    if (variant == "jobsTab")
        return JobListPaging::JobsTab;
    return JobListPaging::Search;
}

// Shared data function that gives one "variant" column with a row for each of the three lists.
// Every test fed by it reads that column with QFETCH(QString, variant).
void addVariants()
{
    QTest::addColumn<QString>("variant");
    QTest::newRow("home") << "home";
    QTest::newRow("jobsTab") << "jobsTab";
    QTest::newRow("search") << "search";
}

} // namespace

// Every test builds its own ListPaging; the fixture keeps only what the pagings lean on: the fake
// server, the sandbox, the screen whose navigation and feedback the pagings use, and a model
// tester for pagings made by makePaging.
class tst_Paging : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every test function and every data row, so each row starts with a
    // fresh sandbox, server and screen.
    void init();
    // Runs after every test function and data row, undoing init.
    void cleanup();

    void firstPage_data();
    void firstPage();
    // The tests declared with an inline data slot only need the three variants; the others declare
    // their own columns below.
    void laterPagesUpToTheTotal_data() { addVariants(); }
    void laterPagesUpToTheTotal();
    void emptyLaterPageRemovesTheFooter_data() { addVariants(); }
    void emptyLaterPageRemovesTheFooter();
    void emptyFirstPage_data() { addVariants(); }
    void emptyFirstPage();
    void failureEmptiesAndReloadsPageOne_data();
    void failureEmptiesAndReloadsPageOne();
    void pullDownDuringLoadMoreDropsTheOlderReply_data() { addVariants(); }
    void pullDownDuringLoadMoreDropsTheOlderReply();
    void loadMoreWhilePageOneLoadsIsIgnored();
    void searchReplacesAFooterLeftFromAnEarlierQuery();
    void sessionLostOffersLoginAgain();
    void rowsAndTheirOpening();
    void noReplyAfterThePagingIsGone();

    // What a screen may configure beyond the plain rule.
    void homeIsJudgedByItsJobs_data();
    void homeIsJudgedByItsJobs();
    void dictionaryTextsComeToListedRows_data() { addVariants(); }
    void dictionaryTextsComeToListedRows();
    void laterServerTimeRemakesListedRows_data();
    void laterServerTimeRemakesListedRows();
    void controlsByConfig_data();
    void controlsByConfig();
    void restartDropsTheOldConfigsLateReply();
    void rowsOfTwoRecordTypes();
    void loadMoreDuringALoadIsIgnored();
    void paramsFromAWorkerGoOutOnlyForTheLatestLoad();
    void swipeActionHandsTheRecordOver();
    void swipeRowInTheView_data();
    void swipeRowInTheView();
    void scrollToTopEndsAtTheTop_data();
    void scrollToTopEndsAtTheTop();

private:
    // Builds the paging for one of the three lists and attaches m_tester to its model.
    std::unique_ptr<ListPaging> makePaging(const QString &variant);
    // Starts `action` and waits until the paging handled the reply it caused.
    bool handled(ListPaging &paging, const std::function<void()> &action);

    // Fake back end the web client talks to; tests set replies, faults, holds and handlers per
    // path on it and read back the requests it got.
    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<test::Sandbox> m_sandbox;
    std::unique_ptr<NavigationController> m_nav; // owns m_screen
    ModelViewController *m_screen = nullptr;
    // Reports model signal and index inconsistencies as QtTest failures; only pagings built by
    // makePaging are watched by it.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// The sandbox is made before the server, and the screen is created raw and handed to the
// navigation controller, which owns it from then on.
void tst_Paging::init()
{
    m_sandbox = std::make_unique<test::Sandbox>();
    m_server = test::startFakeServer();
    m_screen = new ModelViewController;
    m_nav = std::make_unique<NavigationController>(m_screen);
}

// Tears down in reverse order of init. m_screen is set to null because resetting m_nav deleted the
// screen, and a stale pointer would dangle into the next row.
void tst_Paging::cleanup()
{
    m_tester.reset();
    m_nav.reset();
    m_screen = nullptr;
    m_server.reset();
    m_sandbox.reset();
}

// Takes the list's own config and replaces only its params with a fixed city, which firstPage
// later expects back as the string "126". Calling it again replaces m_tester, so only the latest
// paging is watched.
std::unique_ptr<ListPaging> tst_Paging::makePaging(const QString &variant)
{
    ListPagingConfig config = JobListPaging::configFor(listOf(variant), m_screen);
    config.params = [] { return QVariantMap{{"cityId", 126}}; };
    auto paging = std::make_unique<ListPaging>(std::move(config));
    m_tester = std::make_unique<QAbstractItemModelTester>(paging->model(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    return paging;
}

// The spy is attached before `action` runs, and wait returns false once kReplyWithinMs passes with
// no pageHandled, which the callers turn into a failure through QVERIFY. A QCOMPARE inside
// `action` returns only from that lambda, but its failure is still recorded for the test.
bool tst_Paging::handled(ListPaging &paging, const std::function<void()> &action)
{
    QSignalSpy spy(&paging, &ListPaging::pageHandled);
    action();
    return spy.wait(kelo::test::kReplyWithinMs);
}

void tst_Paging::firstPage_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<int>("footerState");
    // The footer states are compared as ints, so the enum values are converted once here for the
    // rows below.
    const int idle = RefreshControlState::Idle;
    const int noMore = RefreshControlState::NoMoreData;
    // An exactly complete first page: home and jobs tab attach a footer that says so at once,
    // search attaches none.
    QTest::newRow("home 10/10") << "home" << 10 << true << noMore;
    QTest::newRow("jobsTab 10/10") << "jobsTab" << 10 << true << noMore;
    QTest::newRow("search 10/10") << "search" << 10 << false << idle;
    // With 25 in all and 10 listed, more pages remain, so every list attaches a footer and leaves
    // it idle.
    QTest::newRow("home 10/25") << "home" << 25 << true << idle;
    QTest::newRow("jobsTab 10/25") << "jobsTab" << 25 << true << idle;
    QTest::newRow("search 10/25") << "search" << 25 << true << idle;
    // A server total below the rows listed: no footer is attached by it.
    QTest::newRow("home 10/8") << "home" << 8 << false << idle;
}

void tst_Paging::firstPage()
{
    QFETCH(QString, variant);
    QFETCH(int, total);
    QFETCH(bool, footer);
    QFETCH(int, footerState);
    if (total < 10) // a page of ten all the same
        m_server->setReplyData(pathOf(variant), test::pageData(1, 10, total));
    else
        test::servePages(*m_server, pathOf(variant), total);
    // The server must be set up before the paging exists, since the first request goes out as soon
    // as reloadFirstPage is called.
    auto paging = makePaging(variant);

    // A paging that has loaded nothing yet has no pull-down header.
    QVERIFY(!paging->hasRefreshHeader());
    // The overlay checks run inside the action, straight after the call, so they see the state
    // while page 1 is still on its way.
    QVERIFY(handled(*paging, [&] {
        paging->reloadFirstPage();
        QCOMPARE(paging->loadingView()->status(), int(MyLoadingView::LoadingStatusLoading));
        QVERIFY(paging->loadingView()->isShown());
    }));

    // Ten rows is the page size, whichever total the server reports; totalCount keeps the server's
    // number even when it is below the rows listed, as in the 10/8 row.
    QCOMPARE(paging->count(), 10);
    QCOMPARE(paging->totalCount(), total);
    QCOMPARE(paging->items<ZRJobInfo>().first().id, 1);
    QVERIFY(!paging->loadingView()->isShown());
    QVERIFY(paging->hasRefreshHeader());
    QCOMPARE(paging->hasRefreshFooter(), footer);
    QCOMPARE(paging->refreshFooter()->state(), footerState);

    // The first request to the path is page 1; all of its parameters reach the server as strings.
    const fake::RecordedRequest asked = m_server->requestsTo(pathOf(variant)).constFirst();
    QCOMPARE(asked.param("pageNum"), "1");
    QCOMPARE(asked.param("pageSize"), "10");
    QCOMPARE(asked.param("cityId"), "126");
    // Banners are asked with page 1 of the home tab only.
    QCOMPARE(m_server->requestCount("banner/list"), variant == "home" ? 1 : 0);
}

void tst_Paging::laterPagesUpToTheTotal()
{
    QFETCH(QString, variant);
    // Twenty-five jobs at ten a page make three pages: 10, 10 and 5 rows.
    test::servePages(*m_server, pathOf(variant), 25);
    auto paging = makePaging(variant);
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));

    // The footer's own action loads the next page.
    QVERIFY(handled(*paging, [&] { paging->refreshFooter()->beginRefreshing(); }));
    QCOMPARE(paging->count(), 20);
    // After page 2 there are 20 of 25 rows, so the footer goes back to idle rather than to no more
    // data.
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::Idle));
    QVERIFY(handled(*paging, [&] { paging->refreshFooter()->beginRefreshing(); }));

    QCOMPARE(test::pagesAsked(*m_server, pathOf(variant)), (QList<int>{1, 2, 3}));
    // Rows are numbered from 1 in server order, so the last of the 25 rows, at index 24, is job
    // 25.
    QCOMPARE(paging->count(), 25);
    QCOMPARE(paging->itemAt<ZRJobInfo>(24).id, 25);
    QCOMPARE(paging->currentPage(), 3);
    QVERIFY(paging->hasRefreshFooter());
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::NoMoreData));
    // Later pages ask job/home alone.
    QCOMPARE(m_server->requestCount("banner/list"), variant == "home" ? 1 : 0);

    // A pull-down starts again from page 1 and the footer is idle again.
    QVERIFY(handled(*paging, [&] { paging->refreshHeader()->beginRefreshing(); }));
    // A pull-down replaces the 25 rows with page 1 alone rather than adding to them.
    QCOMPARE(paging->count(), 10);
    QCOMPARE(paging->currentPage(), 1);
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::Idle));
    QVERIFY(!paging->refreshHeader()->isRefreshing());
}

void tst_Paging::emptyLaterPageRemovesTheFooter()
{
    QFETCH(QString, variant);
    // The extra arguments shape the served pages; after the load-more the count stays at 10, so
    // page 2 adds no rows.
    test::servePages(*m_server, pathOf(variant), 25, 1, 2);
    auto paging = makePaging(variant);
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));
    QVERIFY(handled(*paging, [&] { paging->refreshFooter()->beginRefreshing(); }));

    QCOMPARE(paging->count(), 10);
    // When a later page brings no rows the footer is taken away, while the header stays and no
    // overlay covers the rows already listed.
    QVERIFY(!paging->hasRefreshFooter());
    QVERIFY(paging->hasRefreshHeader());
    QVERIFY(!paging->loadingView()->isShown());
}

void tst_Paging::emptyFirstPage()
{
    QFETCH(QString, variant);
    test::servePages(*m_server, pathOf(variant), 25);
    auto paging = makePaging(variant);
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));
    QVERIFY(paging->hasRefreshFooter());

    // The query now has no jobs at all (a city without jobs, a search without hits).
    m_server->clearReply(pathOf(variant));
    // Page 1 with zero rows and a total of zero, the same page, rows, total order that firstPage
    // uses.
    m_server->setReplyData(pathOf(variant), test::pageData(1, 0, 0));
    QVERIFY(handled(*paging, [&] { paging->refreshHeader()->beginRefreshing(); }));

    QCOMPARE(paging->count(), 0);
    QVERIFY(paging->loadingView()->isShown());
    QCOMPARE(paging->loadingView()->status(), int(MyLoadingView::LoadingStatusNoData));
    // Only the home list has its own no-data text; the jobs tab and search show the overlay's
    // default one.
    QCOMPARE(paging->loadingView()->loadedText(),
             variant == "home" ? QStringLiteral("该城市还没有任何职位哦！") : MyLoadingView::noDataText());
    // The controls stay as they were; the footer is idle.
    QVERIFY(paging->hasRefreshHeader());
    QVERIFY(paging->hasRefreshFooter());
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::Idle));
}

void tst_Paging::failureEmptiesAndReloadsPageOne_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("fault");
    // The rows cover each way a reply can fail: an HTTP error status, a dropped connection, a good
    // status with an error code in the envelope, and a body that is not JSON.
    QTest::newRow("home http 500") << "home" << int(Fault::HttpStatus);
    QTest::newRow("home closed connection") << "home" << int(Fault::CloseConnection);
    QTest::newRow("jobsTab http 500") << "jobsTab" << int(Fault::HttpStatus);
    QTest::newRow("jobsTab code 500") << "jobsTab" << int(Fault::Envelope);
    QTest::newRow("search not json") << "search" << int(Fault::NotJson);
    QTest::newRow("search code 500") << "search" << int(Fault::Envelope);
}

void tst_Paging::failureEmptiesAndReloadsPageOne()
{
    QFETCH(QString, variant);
    QFETCH(int, fault);
    const QString path = pathOf(variant);
    test::servePages(*m_server, path, 25);
    auto paging = makePaging(variant);
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));

    // The HTTP status and the envelope code are both set to 500, so the same Fault fits whichever
    // kind the row chose.
    Fault f;
    f.kind = Fault::Kind(fault);
    f.httpStatus = 500;
    f.code = 500;
    f.codeInfo = QStringLiteral("服务器开小差了");
    m_server->setFault(path, f);
    // A failed later page empties the whole list.
    QVERIFY(handled(*paging, [&] { paging->refreshFooter()->beginRefreshing(); }));

    QCOMPARE(paging->count(), 0);
    QVERIFY(!paging->hasRefreshHeader());
    QVERIFY(!paging->hasRefreshFooter());
    QCOMPARE(paging->loadingView()->status(), int(MyLoadingView::LoadingStatusFailed));
    QCOMPARE(paging->loadingView()->loadedText(), MyLoadingView::failedText());
    QVERIFY(paging->loadingView()->reloadButtonVisible());

    // The reload button asks page 1 again, with the loading overlay while it waits.
    m_server->clearFaults();
    // Clearing the request log lets pagesAsked below see only the reload's request, so it must be
    // exactly {1}.
    m_server->clearRequests();
    QVERIFY(handled(*paging, [&] {
        paging->loadingView()->reloadBtnAction();
        QCOMPARE(paging->loadingView()->status(), int(MyLoadingView::LoadingStatusLoading));
    }));
    QCOMPARE(test::pagesAsked(*m_server, path), QList<int>{1});
    QCOMPARE(paging->count(), 10);
    QVERIFY(paging->hasRefreshHeader());
    QVERIFY(paging->hasRefreshFooter());
    QVERIFY(!paging->loadingView()->isShown());
}

void tst_Paging::pullDownDuringLoadMoreDropsTheOlderReply()
{
    QFETCH(QString, variant);
    const QString path = pathOf(variant);
    test::servePages(*m_server, path, 25);
    auto paging = makePaging(variant);
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));

    // Page 2 is slow; the pull-down's page 1 (of a list that changed meanwhile) comes first.
    m_server->setFault(path, Fault::hold().once());
    paging->refreshFooter()->beginRefreshing();
    // Waiting until the server holds page 2 makes sure that request is in flight before the
    // pull-down starts.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(path), 1, test::kReplyWithinMs);
    // The pages are served again with ids from 101, so rows of the new page 1 can be told apart
    // from anything page 2 would add.
    test::servePages(*m_server, path, 25, 101);
    QVERIFY(handled(*paging, [&] { paging->refreshHeader()->beginRefreshing(); }));
    QCOMPARE(paging->count(), 10);
    QCOMPARE(paging->itemAt<ZRJobInfo>(0).id, 101);

    // The late page 2 arrives and changes nothing.
    QSignalSpy handledSpy(paging.get(), &ListPaging::pageHandled);
    // Set up before the release, so waitFor below returns only once the client has the held reply
    // and the checks after it see its effect or lack of one.
    test::ClientReplies replies;
    m_server->release(path);
    QVERIFY(replies.waitFor(path));
    QCOMPARE(handledSpy.size(), 0);
    QCOMPARE(paging->count(), 10);
    // Row 9 is still job 110, the last of 101 to 110, so the late page 2 appended nothing.
    QCOMPARE(paging->itemAt<ZRJobInfo>(9).id, 110);
    QCOMPARE(paging->currentPage(), 1);
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::Idle));
    QVERIFY(!paging->isLoading());
}

void tst_Paging::loadMoreWhilePageOneLoadsIsIgnored()
{
    test::servePages(*m_server, "job/search/pt", 25);
    auto paging = makePaging("jobsTab");
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));

    // Page 1 of the pull-down is held back 200 ms so the footer's load-more lands while it is
    // still loading.
    m_server->setFault("job/search/pt", Fault::delay(200).once());
    paging->refreshHeader()->beginRefreshing();
    paging->refreshFooter()->beginRefreshing();
    // The footer is still idle straight after its beginRefreshing, meaning the load-more was
    // refused rather than started.
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::Idle));
    QTRY_VERIFY_WITH_TIMEOUT(!paging->isLoading(), test::kReplyWithinMs);
    // Only the first load and the pull-down were sent, both page 1; no page 2 ever left.
    QCOMPARE(test::pagesAsked(*m_server, "job/search/pt"), (QList<int>{1, 1}));
    QCOMPARE(paging->count(), 10);
}

void tst_Paging::searchReplacesAFooterLeftFromAnEarlierQuery()
{
    test::servePages(*m_server, "job/search/all", 25);
    auto paging = makePaging("search");
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));
    // Two load-mores take the 25 jobs to the end, leaving the footer at no more data.
    QVERIFY(handled(*paging, [&] { paging->refreshFooter()->beginRefreshing(); }));
    QVERIFY(handled(*paging, [&] { paging->refreshFooter()->beginRefreshing(); }));
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::NoMoreData));

    // A new query with more to come gets a fresh, idle footer.
    test::servePages(*m_server, "job/search/all", 40, 500);
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));
    QVERIFY(paging->hasRefreshFooter());
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::Idle));

    // One whose first page is all there is: the footer left from before shows no more data.
    test::servePages(*m_server, "job/search/all", 10, 900);
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));
    QVERIFY(paging->hasRefreshFooter());
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::NoMoreData));
}

void tst_Paging::sessionLostOffersLoginAgain()
{
    // A stored login is needed so the test can see the session-lost reply log the user out.
    ProjectUtil::saveLoginInfoWith(RecordMapper::fromJson<ZRLoginData>(
        QJsonObject{{"token", "t-1"}, {"stu", QJsonObject{{"id", 7}, {"name", "学生"}}}}));
    QVERIFY(ProjectUtil::isLoggedIn());
    // A config built by hand rather than by configFor, with sessionScreen set so the paging has a
    // screen to handle a lost session with; no model tester watches this paging.
    ListPagingConfig config;
    config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
        ZRWebClient::requestWithMethod<ZRJobListResponse>(ZRRequestMethod::Get, "/v1/api/stu/job/regi/list",
                                                          params, context, std::move(done));
    };
    config.readPage = [](const ZRReply &reply) { return JobListPaging::readJobListReply(reply, false); };
    config.sessionScreen = m_screen;
    ListPaging paging(std::move(config));
    // The envelope code 303 with its message marks this reply as a lost session.
    m_server->setFault("job/regi/list", Fault::envelope(303, "登录已失效"));
    QVERIFY(handled(paging, [&] { paging.reloadFirstPage(); }));

    // After the reply the stored login is gone, and the failure overlay offers a login again
    // instead of a plain reload.
    QVERIFY(!ProjectUtil::isLoggedIn());
    QCOMPARE(paging.loadingView()->status(), int(MyLoadingView::LoadingStatusFailed));
    QCOMPARE(paging.loadingView()->loadedText(), QStringLiteral("vez，该帐号已在另一设备上登录！"));
    QCOMPARE(paging.loadingView()->reloadTitle(), QStringLiteral("点击重新登录"));
    QVERIFY(paging.loadingView()->reloadButtonVisible());
}

void tst_Paging::rowsAndTheirOpening()
{
    // The second argument of jobJson is the job's kind, as the express jobs built later show: here
    // three jobs of kinds 1, 2 and 7.
    QJsonArray list{test::jobJson(1, 1), test::jobJson(2, 2), test::jobJson(3, 7)};
    // The count equals the rows given, and the reply carries the fixture's server time under "t",
    // which the row's time text is worked out against.
    m_server->setReplyData("job/search/all", QJsonObject{{"count", 3}, {"list", list}, {"t", test::kServerTime}});
    auto paging = makePaging("search");
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));

    // Rows carry their form and the record's fields as roles.
    PagedListModel *model = paging->model();
    const QHash<int, QByteArray> roles = model->roleNames();
    // Field roles are found by name through roleNames, since their numbers are assigned by the
    // model.
    QCOMPARE(model->data(model->index(1), roles.key("name")).toString(), QStringLiteral("职位2"));
    // RowRole carries the row's whole form, the cell data the delegate is built from.
    const auto row = model->data(model->index(1), PagedListModel::RowRole).value<JobNomalCellData>();
    QCOMPARE(row.identifier, QStringLiteral("JobCell"));
    QCOMPARE(row.timeText, QStringLiteral("还剩1天"));

    // Opening by kind goes through the storyboard; neither detail is registered here, and a
    // job of another type opens nothing.
    paging->selectRow(0);
    paging->selectRow(2);
    QCOMPARE(m_screen->feedback()->toastMessages(), QStringList{notYetAvailableText()});
    QCOMPARE(m_nav->depth(), 1);

    // A registered detail is pushed with its title, the job id and the tab bar hidden.
    Storyboard::main().registerScreen<BaoSongDetailViewController>("BaoSongDetailViewController", QUrl());
    paging->selectRow(1);
    Storyboard::main().unregisterScreen("BaoSongDetailViewController");
    QCOMPARE(m_nav->depth(), 2);
    auto *detail = qobject_cast<BaoSongDetailViewController *>(m_nav->topViewController());
    QVERIFY(detail);
    QCOMPARE(detail->title(), QStringLiteral("保送详情"));
    // The pushed detail carries the id of the job in row 1, which is job 2.
    QCOMPARE(detail->jobId(), 2);
    QVERIFY(detail->hidesBottomBarWhenPushed());
}

void tst_Paging::noReplyAfterThePagingIsGone()
{
    test::servePages(*m_server, "job/search/pt", 25);
    // Without once() the server holds every request to this path.
    m_server->setFault("job/search/pt", Fault::hold());
    bool called = false;
    ListPagingConfig config = JobListPaging::configFor(JobListPaging::JobsTab, m_screen);
    // The callback captures a local by reference; the test checks it is never called once the
    // paging is destroyed.
    config.replyArrived = [&called](const ZRReply &, int) { called = true; };
    auto paging = std::make_unique<ListPaging>(std::move(config));
    paging->reloadFirstPage();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount("job/search/pt"), 1, test::kReplyWithinMs);
    // The paging is destroyed while its page 1 request is still held by the server.
    paging.reset();
    test::ClientReplies replies;
    m_server->release("job/search/pt");
    // The reply really reaches the client before the flag is checked, so the check is not passed
    // just by being early.
    QVERIFY(replies.waitFor("job/search/pt"));
    QVERIFY(!called);
}

// The home tab succeeds when the reply carries `jobs`: whatever the banner part answers, a good
// page of jobs is listed; a job part that fails is a failure whatever it answered.
void tst_Paging::homeIsJudgedByItsJobs_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("code");
    QTest::addColumn<QJsonValue>("jobData"); // Undefined: the generated pages
    QTest::addColumn<int>("rows");           // -1: the failure overlay
    QTest::newRow("banner 301") << "banner/list" << int(ZRCodeForceUpdate) << QJsonValue(QJsonValue::Undefined) << 10;
    QTest::newRow("banner 302") << "banner/list" << int(ZRCodeSessionLost) << QJsonValue(QJsonValue::Undefined) << 10;
    QTest::newRow("banner 500") << "banner/list" << 500 << QJsonValue(QJsonValue::Undefined) << 10;
    QTest::newRow("jobs 301") << "job/home" << int(ZRCodeForceUpdate) << QJsonValue(QJsonValue::Undefined) << -1;
    QTest::newRow("jobs 302") << "job/home" << int(ZRCodeSessionLost) << QJsonValue(QJsonValue::Undefined) << -1;
    // Answered 200: an empty list is a city without jobs; no list at all is no page.
    QTest::newRow("jobs empty") << "" << 0 << QJsonValue(QJsonObject{{"count", 0}, {"list", QJsonArray()}, {"t", 0}})
                                << 0;
    QTest::newRow("jobs without list") << "" << 0 << QJsonValue(QJsonObject{{"count", 36}, {"t", test::kServerTime}})
                                       << -1;
}

// The data rows choose one of two ways to answer job/home and, when failing is not empty, which
// part returns an error envelope.
void tst_Paging::homeIsJudgedByItsJobs()
{
    QFETCH(QString, failing);
    QFETCH(int, code);
    QFETCH(QJsonValue, jobData);
    QFETCH(int, rows);
    if (jobData.isUndefined())
        test::servePages(*m_server, "job/home", 25);
    else
        m_server->setReplyData("job/home", jobData);
    if (!failing.isEmpty())
        m_server->setFault(failing, Fault::envelope(code, QStringLiteral("请升级到最新版本")));
    auto paging = makePaging("home");
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));

    // Whatever the banner part answered, the jobs were asked for exactly once, with no retry.
    QCOMPARE(m_server->requestCount("job/home"), 1);
    // A failed home page shows the failure overlay and takes the header off, as in
    // failureEmptiesAndReloadsPageOne.
    if (rows < 0) {
        QCOMPARE(paging->count(), 0);
        QCOMPARE(paging->loadingView()->status(), int(MyLoadingView::LoadingStatusFailed));
        QVERIFY(!paging->hasRefreshHeader());
        return;
    }
    QCOMPARE(paging->count(), rows);
    // The overlay is shown only for an empty page; a page with rows hides it.
    QVERIFY(paging->loadingView()->isShown() == (rows == 0));
    if (rows == 0) {
        QCOMPARE(paging->loadingView()->status(), int(MyLoadingView::LoadingStatusNoData));
        return;
    }
    // Twenty-five is the generated total, so header and footer both remain after a good page.
    QCOMPARE(paging->totalCount(), 25);
    QVERIFY(paging->hasRefreshHeader());
    QVERIFY(paging->hasRefreshFooter());
}

// Rows listed before the dictionaries came (the first sync failed) show the pay without its unit
// and no job-type picture; once a sync brings them, the rows already listed show both.
void tst_Paging::dictionaryTextsComeToListedRows()
{
    QFETCH(QString, variant);
    test::servePages(*m_server, pathOf(variant), 10);
    auto paging = makePaging(variant);
    // The form is read again on every call, so after the dictionary insert this sees the remade
    // row rather than a copy taken earlier.
    const auto row = [&](int index) { return paging->model()->formAt(index).value<JobNomalCellData>(); };
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));
    QCOMPARE(paging->count(), 10);
    // Before the dictionaries exist the pay amount is shown but no unit text and no job-type
    // picture.
    QVERIFY(row(0).payText.contains(QStringLiteral("15")));
    QVERIFY(!row(0).payText.contains(QStringLiteral("元/小时")));
    QVERIFY(row(0).logoUrl.isEmpty());

    // The checks below follow at once, with no wait, so the listed rows must be remade while the
    // insert itself runs. For them to pass, the generated jobs must point at unit 2 and job type
    // 3.
    QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
        {test::dictionary("v1jobpayunit", {{1, QStringLiteral("元/天")}, {2, QStringLiteral("元/小时")}}),
         test::dictionary("v1jobtypelogo", {{3, QStringLiteral("/upload/jobtype/chuandan.png")}})}));
    for (int i : {0, 9}) {
        // QVERIFY2 prints the pay text when it fails, to show what the row got instead.
        QVERIFY2(row(i).payText.contains(QStringLiteral("元/小时")), qPrintable(row(i).payText));
        QVERIFY(row(i).logoUrl.endsWith(QStringLiteral("/upload/jobtype/chuandan.png")));
    }
}

// A later page with a later server time: every row already listed shows its time left against
// that time, not the one of its own page.
void tst_Paging::laterServerTimeRemakesListedRows_data()
{
    QTest::addColumn<QString>("variant");
    // follow sets remakeRowsOnNewServerTime; the last row keeps rows as they were made on their
    // own page.
    QTest::addColumn<bool>("follow");
    QTest::newRow("home") << "home" << true;
    QTest::newRow("search") << "search" << true;
    QTest::newRow("search, rows kept as made") << "search" << false;
}

void tst_Paging::laterServerTimeRemakesListedRows()
{
    QFETCH(QString, variant);
    QFETCH(bool, follow);
    const QString path = pathOf(variant);
    // Express jobs ending 90000 s after the first page's time; page 2 comes 23 hours later.
    m_server->setHandler(path, [](const fake::RecordedRequest &request) {
        // Every page has ten express jobs, with ids (page - 1) * 10 + 1 onward, so page 1 holds
        // jobs 1 to 10 and page 2 holds jobs 11 to 20.
        const int page = request.param(QStringLiteral("pageNum")).toInt();
        QJsonArray list;
        for (int i = 0; i < 10; ++i)
            list.append(test::jobJson((page - 1) * 10 + i + 1, JobKindExpress));
        // Each page moves the server time 82800 s on. A job ending 90000 s after page 1's time
        // shows the one-day text on page 1; against page 2's time 90000 - 82800 = 7200 s remain,
        // the two-hours text.
        const qint64 time = test::kServerTime + (page - 1) * 82800;
        // A count of 20 makes the second page the last.
        return QJsonObject{{"code", 200}, {"data", QJsonObject{{"count", 20}, {"list", list}, {"t", time}}}};
    });
    ListPagingConfig config = JobListPaging::configFor(listOf(variant), m_screen);
    config.remakeRowsOnNewServerTime = follow;
    // Built from the config directly rather than by makePaging, so that the flag can be set first;
    // no model tester watches it.
    ListPaging paging(std::move(config));
    const auto timeAt = [&](int row) {
        return paging.model()->formAt(row).value<JobNomalCellData>().timeText;
    };
    QVERIFY(handled(paging, [&] { paging.reloadFirstPage(); }));
    QCOMPARE(timeAt(0), QStringLiteral("还剩1天"));

    // Counts dataChanged emissions: all listed rows remade must come as a single one, and none
    // when rows are kept.
    QSignalSpy changed(paging.model(), &QAbstractItemModel::dataChanged);
    QVERIFY(handled(paging, [&] { paging.loadNextPage(); }));
    // nowTime follows the latest page's server time, page 2's, either way.
    QCOMPARE(paging.nowTime(), test::kServerTime + 82800);
    QCOMPARE(timeAt(0), follow ? QStringLiteral("还剩2小时") : QStringLiteral("还剩1天"));
    // Row 9 comes from page 1 like row 0 and must show the same text.
    QCOMPARE(timeAt(9), timeAt(0));
    // Row 10 is page 2's first row and was made with page 2's own time, so it shows two hours
    // whatever the flag says.
    QCOMPARE(timeAt(10), QStringLiteral("还剩2小时"));
    QCOMPARE(changed.size(), follow ? 1 : 0);

    // A first page replaces the rows: made with its own time, nothing remade.
    changed.clear();
    // Page 1 again brings the first time back; its rows replace the list rather than being remade
    // in place, so no dataChanged comes.
    QVERIFY(handled(paging, [&] { paging.reloadFirstPage(); }));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(timeAt(0), QStringLiteral("还剩1天"));
}

// The controls a list keeps, by its config: no footer at all, the header off on an empty first
// page, the footer kept on a failure.
void tst_Paging::controlsByConfig_data()
{
    QTest::addColumn<int>("footerRule");
    QTest::addColumn<bool>("emptyDropsHeader");
    QTest::addColumn<bool>("failureKeepsFooter");
    QTest::addColumn<QString>("then"); // "empty" or "fail"
    QTest::addColumn<bool>("footerAtFirst");
    QTest::addColumn<bool>("headerAfter");
    QTest::addColumn<bool>("footerAfter");
    // The footer rules are passed as ints through the data table and cast back in the test.
    const int replace = int(ListPagingConfig::FooterRule::ReplaceWhileMore);
    const int none = int(ListPagingConfig::FooterRule::None);
    // Rows read as footer rule, empty page drops header, failure keeps footer, what follows, then
    // the expected footer after page 1 and header and footer after the pull-down.
    QTest::newRow("None, then empty") << none << false << false << "empty" << false << true << false;
    QTest::newRow("None, header off when empty") << none << true << false << "empty" << false << false << false;
    QTest::newRow("plain empty keeps both") << replace << false << false << "empty" << true << true << true;
    QTest::newRow("plain failure drops both") << replace << false << false << "fail" << true << false << false;
    QTest::newRow("failure keeps the footer") << replace << false << true << "fail" << true << false << true;
}

void tst_Paging::controlsByConfig()
{
    QFETCH(int, footerRule);
    QFETCH(bool, emptyDropsHeader);
    QFETCH(bool, failureKeepsFooter);
    QFETCH(QString, then);
    QFETCH(bool, footerAtFirst);
    QFETCH(bool, headerAfter);
    QFETCH(bool, footerAfter);
    test::servePages(*m_server, "job/search/all", 25);
    // The search config with its controls rules overridden from the row before the paging is
    // built.
    ListPagingConfig config = JobListPaging::configFor(JobListPaging::Search, m_screen);
    config.footerRule = ListPagingConfig::FooterRule(footerRule);
    config.emptyFirstPageDropsHeader = emptyDropsHeader;
    config.failureKeepsFooter = failureKeepsFooter;
    ListPaging paging(std::move(config));
    QVERIFY(handled(paging, [&] { paging.reloadFirstPage(); }));
    QCOMPARE(paging.count(), 10);
    QVERIFY(paging.hasRefreshHeader());
    // With 25 jobs more pages remain, so only the None rule leaves the list without a footer after
    // page 1.
    QCOMPARE(paging.hasRefreshFooter(), footerAtFirst);

    // The second load is either an empty page 1, with the served pages cleared first, or an HTTP
    // 500 on that path.
    if (then == "empty") {
        m_server->clearReply("job/search/all");
        m_server->setReplyData("job/search/all", test::pageData(1, 0, 0));
    } else {
        m_server->setFault("job/search/all", Fault::status(500));
    }
    // Both cases go through a pull-down, so the empty or failed reply is a new page 1.
    QVERIFY(handled(paging, [&] { paging.refreshHeader()->beginRefreshing(); }));
    QCOMPARE(paging.count(), 0);
    QCOMPARE(paging.loadingView()->status(), int(then == "empty" ? MyLoadingView::LoadingStatusNoData
                                                                 : MyLoadingView::LoadingStatusFailed));
    QCOMPARE(paging.hasRefreshHeader(), headerAfter);
    QCOMPARE(paging.hasRefreshFooter(), footerAfter);
}

// A tab switch or a new mode: one call drops what is pending, empties the list, takes the header
// off and loads page 1 with the edited config; a late reply of the old config changes nothing.
void tst_Paging::restartDropsTheOldConfigsLateReply()
{
    test::servePages(*m_server, "job/search/pt", 25);
    // The list the restarted paging will load: 40 search jobs with ids from 500.
    test::servePages(*m_server, "job/search/all", 40, 500);
    auto paging = makePaging("jobsTab");
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));
    QVERIFY(paging->hasRefreshHeader());

    // The old tab's page 2 is slow.
    m_server->setFault("job/search/pt", Fault::hold().once());
    paging->loadNextPage();
    // The paging counts as loading as soon as the load-more is sent.
    QVERIFY(paging->isLoading());
    QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount("job/search/pt"), 1, test::kReplyWithinMs);

    // The request and params are swapped in place while the old page 2 is still held, the way a
    // screen changes tab or mode.
    paging->editableConfig().request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
        ZRWebClient::searchJobListWithParams(params, context, std::move(done));
    };
    paging->editableConfig().params = [] { return QVariantMap{{"cityId", 126}, {"query", "服务员"}}; };
    // Attached before the restart so that it counts both the new page 1 and anything the old reply
    // could set off.
    QSignalSpy handledSpy(paging.get(), &ListPaging::pageHandled);
    paging->restart(true);
    // Everything checked here holds straight after the call, before any reply: the list is
    // emptied, page and total reset, the header is off and the loading overlay is up.
    QCOMPARE(paging->count(), 0);
    QCOMPARE(paging->totalCount(), 0);
    QCOMPARE(paging->currentPage(), 1);
    QVERIFY(!paging->hasRefreshHeader());
    QCOMPARE(paging->loadingView()->status(), int(MyLoadingView::LoadingStatusLoading));

    QVERIFY(handledSpy.wait(kelo::test::kReplyWithinMs));
    QCOMPARE(paging->itemAt<ZRJobInfo>(0).id, 500);
    QCOMPARE(paging->totalCount(), 40);
    QVERIFY(paging->hasRefreshHeader());
    // The new params, including the query, go out with the restart's page 1.
    QCOMPARE(m_server->requestsTo("job/search/all").constFirst().param("query"), QStringLiteral("服务员"));
    QCOMPARE(m_server->requestsTo("job/search/all").constFirst().param("pageNum"), QStringLiteral("1"));

    // The old page 2 comes in late and is dropped.
    test::ClientReplies replies;
    m_server->release("job/search/pt");
    QVERIFY(replies.waitFor("job/search/pt"));
    // Still one pageHandled, the new page 1's, after the old page 2 arrived.
    QCOMPARE(handledSpy.size(), 1);
    QCOMPARE(paging->count(), 10);
    // Rows 500 to 509 are still there with nothing appended, so the late page of the old config
    // was dropped.
    QCOMPARE(paging->itemAt<ZRJobInfo>(9).id, 509);
}

// Wallet-like lists: income and expense rows in one list; the row role always works, field roles
// read each row's own record.
void tst_Paging::rowsOfTwoRecordTypes()
{
    m_server->setReplyData("income/list",
                           QJsonObject{{"count", 1},
                                       {"list", QJsonArray{QJsonObject{{"id", 1}, {"amount", 12.5}, {"userName", "王"}}}}});
    // Two expense records; the second has no memo field.
    m_server->setReplyData("account/withdraw/list",
                           QJsonObject{{"count", 2},
                                       {"list", QJsonArray{QJsonObject{{"id", 7}, {"amount", 50}, {"memo", "提现"}},
                                                           QJsonObject{{"id", 8}, {"amount", 20}}}}});
    // Fills a config for the income tab; the expense tab later replaces the same three fields by
    // hand.
    const auto incomeConfig = [](ListPagingConfig &config) {
        config.recordType = QMetaType::fromType<ZRIncomeInfo>();
        config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
            ZRWebClient::getInComeListWithParams(params, context, std::move(done));
        };
        // A reply that is not an income response reads as no page at all, std::nullopt, rather
        // than as an empty page.
        config.readPage = [](const ZRReply &reply) -> std::optional<ListPage> {
            const auto *r = reply.as<ZRIncomeResponse>();
            return r ? std::optional(ListPage::from(r->data.list, r->data.count)) : std::nullopt;
        };
    };
    ListPagingConfig config;
    incomeConfig(config);
    // The expense type is declared up front, so its field roles such as memo are in roleNames
    // before any expense row was ever loaded.
    config.otherRecordTypes = {QMetaType::fromType<ZRExpenseInfo>()};
    config.successKey = QStringLiteral("list");
    // Each row's form is its record's type name, which shows which type a row was built from.
    config.rowForm = [](const QVariant &record, const ListPaging &) {
        return QVariant(QString::fromLatin1(record.metaType().name()));
    };
    ListPaging paging(std::move(config));
    // A local tester, since this paging is not made by makePaging.
    QAbstractItemModelTester tester(paging.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    PagedListModel *model = paging.model();
    const QHash<int, QByteArray> roles = model->roleNames();
    QVERIFY(roles.values().contains("userName"));
    QVERIFY(roles.values().contains("memo"));
    // Looks a field role up by name and reads it for one row.
    const auto field = [&](int row, const QByteArray &name) { return model->data(model->index(row), roles.key(name)); };

    QVERIFY(handled(paging, [&] { paging.reloadFirstPage(); }));
    QCOMPARE(field(0, "userName").toString(), QStringLiteral("王"));
    QCOMPARE(field(0, "amount").toDouble(), 12.5);

    // The expense tab: same list, other request and record type.
    paging.editableConfig().recordType = QMetaType::fromType<ZRExpenseInfo>();
    paging.editableConfig().request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
        ZRWebClient::getExpenseListWithParams(params, context, std::move(done));
    };
    paging.editableConfig().readPage = [](const ZRReply &reply) -> std::optional<ListPage> {
        const auto *r = reply.as<ZRExpenseResponse>();
        return r ? std::optional(ListPage::from(r->data.list, r->data.count)) : std::nullopt;
    };
    QVERIFY(handled(paging, [&] { paging.restart(); }));
    QCOMPARE(paging.count(), 2);
    QCOMPARE(field(0, "memo").toString(), QStringLiteral("提现"));
    QCOMPARE(field(1, "amount").toDouble(), 20.0);
    // An expense record has no userName, so the role gives an invalid QVariant rather than a value
    // from the earlier income row.
    QVERIFY(!field(0, "userName").isValid());
    QCOMPARE(model->data(model->index(0), PagedListModel::RowRole).toString(), QStringLiteral("ZRExpenseInfo"));
    QCOMPARE(paging.itemAt<ZRExpenseInfo>(1).id, 8);
}

// A load-more asked while another load is under way goes nowhere, whichever page that load is.
void tst_Paging::loadMoreDuringALoadIsIgnored()
{
    // Thirty-five jobs make four pages, so a page 3 exists for the last step.
    test::servePages(*m_server, "job/search/pt", 35);
    auto paging = makePaging("jobsTab");
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));

    // Page 2 is held back 200 ms so both extra load-mores below arrive while it is still loading.
    m_server->setFault("job/search/pt", Fault::delay(200).once());
    QVERIFY(handled(*paging, [&] {
        paging->refreshFooter()->beginRefreshing();
        paging->loadNextPage();
        paging->refreshFooter()->beginRefreshing();
        // The page already moved to 2 when the first load-more started, before its reply came.
        QCOMPARE(paging->currentPage(), 2);
    }));
    // Only page 2 was asked for; the second footer action and loadNextPage sent nothing.
    QCOMPARE(test::pagesAsked(*m_server, "job/search/pt"), (QList<int>{1, 2}));
    QCOMPARE(paging->count(), 20);
    // Twenty of 35 rows are listed, so the footer is idle again after page 2.
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::Idle));
    // Once the load is done, a load-more goes out again and asks page 3.
    QVERIFY(handled(*paging, [&] { paging->loadNextPage(); }));
    QCOMPARE(test::pagesAsked(*m_server, "job/search/pt"), (QList<int>{1, 2, 3}));
}

// Filter values worked out on a worker from copies: a load that a newer one replaced while its
// values were being worked out is never sent; the request leaves from the main thread.
void tst_Paging::paramsFromAWorkerGoOutOnlyForTheLatestLoad()
{
    test::servePages(*m_server, "job/search/pt", 25);
    // A job-type dictionary with only id 3, so id 4 has no name.
    LocalDicDataBaseManager::insertLocalDicDataWith(
        {QJsonObject{{"tableName", "v1jobtype"}, {"tableVer", 1},
                     {"versions", QJsonArray{QJsonObject{{"id", 3}, {"name", "家教"}}}}}});
    // Starts with no permits, so the first load's job blocks in acquire until the test releases
    // it.
    auto gate = std::make_shared<QSemaphore>();
    // The job copies hold these by shared_ptr, so the semaphore and counters stay valid even for a
    // job still running on the worker after the paging is gone.
    auto loads = std::make_shared<std::atomic<int>>(0);
    auto workerThread = std::make_shared<std::atomic<QThread *>>(nullptr);
    QString chosen = QStringLiteral("3"); // the screen's state, copied at each load
    ListPagingConfig config = JobListPaging::configFor(JobListPaging::JobsTab, m_screen);
    config.params = [] { return QVariantMap{{"cityId", 126}}; };
    // Called once per load on the main thread; the job it returns runs on the worker with copies
    // of the load number and of `chosen` taken at that call.
    config.paramsOnWorker = [gate, loads, workerThread, &chosen] {
        const int load = ++*loads;
        return ListPagingConfig::ParamsJob([gate, workerThread, load, ids = chosen] {
            workerThread->store(QThread::currentThread());
            if (load == 1)
                gate->acquire(); // the first load's values take long
            QStringList names;
            // Names come from the dictionary one by one, and an id without an entry gives an empty
            // name, so "3,4" joins to a name with nothing after the comma.
            for (const QString &id : ids.split(','))
                names << LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeJobType, id.toInt());
            return QVariantMap{{"jobtypes", ids}, {"names", names.join(',')}};
        });
    };
    auto paging = std::make_unique<ListPaging>(std::move(config));
    // The first load starts and its job blocks at the gate.
    paging->reloadFirstPage();
    // Changed after the first load copied it, so only the second load carries "3,4".
    chosen = QStringLiteral("3,4");
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));
    // The job's thread was stored when it ran, and it is not the thread the test runs on.
    QVERIFY(workerThread->load() != QThread::currentThread());

    // Lets the first, replaced load finish its values; the 300 ms wait leaves time for a request
    // it might still send.
    gate->release();
    QTest::qWait(300);
    const QList<fake::RecordedRequest> asked = m_server->requestsTo("job/search/pt");
    // Only the second load's request reached the server, with its own values merged with the plain
    // params.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().param("jobtypes"), QStringLiteral("3,4"));
    QCOMPARE(asked.first().param("names"), QStringLiteral("家教,"));
    QCOMPARE(asked.first().param("cityId"), QStringLiteral("126"));
    QCOMPARE(asked.first().param("pageNum"), QStringLiteral("1"));
    QCOMPARE(paging->count(), 10);

    // A paging gone while its values are worked out sends nothing either.
    *loads = 0;
    paging->reloadFirstPage();
    // The paging is destroyed while its job still waits at the gate.
    paging.reset();
    gate->release();
    QTest::qWait(200);
    // Still only the one earlier request: the job that finished after the paging was gone sent
    // nothing.
    QCOMPARE(m_server->requestCount("job/search/pt"), 1);
}

// The swipe action hands the record of the row it was committed on to the screen.
void tst_Paging::swipeActionHandsTheRecordOver()
{
    // Three jobs, ids 1 to 3, in a single page.
    test::servePages(*m_server, "job/search/pt", 3);
    QList<int> removed;
    ListPagingConfig config = JobListPaging::configFor(JobListPaging::JobsTab, m_screen);
    config.swipeActionTitle = QStringLiteral("取消收藏");
    config.swipeAction = [&removed](const QVariant &record) { removed << record.value<ZRJobInfo>().id; };
    ListPaging paging(std::move(config));
    QCOMPARE(paging.swipeActionTitle(), QStringLiteral("取消收藏"));
    QVERIFY(handled(paging, [&] { paging.reloadFirstPage(); }));
    // Row 1 is job 2.
    paging.commitSwipeAction(1);
    // removeRowAt itself does not call the swipe action; after it rows 0 and 1 hold jobs 2 and 3,
    // so row 1 is now job 3.
    paging.removeRowAt(0);
    paging.commitSwipeAction(1);
    // Row 5 does not exist, so nothing is handed over.
    paging.commitSwipeAction(5);
    QCOMPARE(removed, (QList<int>{2, 3}));
}

namespace {
// Walks the visual tree depth first and gathers every visible item named as a swipe row; hidden
// delegates, such as ones waiting in the view's pool, are left out. A null item is skipped.
void collectRows(QQuickItem *item, QList<QQuickItem *> &rows)
{
    if (!item)
        return;
    if (item->objectName() == QLatin1String("pagedSwipeRow") && item->isVisible())
        rows.append(item);
    for (QQuickItem *child : item->childItems())
        collectRows(child, rows);
}

// Finds the shown row whose rowIndex property equals index, or null while the view has not made
// that row yet.
QQuickItem *swipeRowAt(QQuickWindow *window, int index)
{
    QList<QQuickItem *> rows;
    collectRows(window->contentItem(), rows);
    for (QQuickItem *row : rows)
        if (row->property("rowIndex").toInt() == index)
            return row;
    return nullptr;
}

// The shown row whose record is the job `jobId`.
QQuickItem *swipeRowShowing(QQuickWindow *window, int jobId)
{
    // Finds the row by the record it shows rather than by index, since after a removal the indices
    // move.
    QList<QQuickItem *> rows;
    collectRows(window->contentItem(), rows);
    for (QQuickItem *row : rows)
        if (row->property("record").value<ZRJobInfo>().id == jobId)
            return row;
    return nullptr;
}

} // namespace

void tst_Paging::swipeRowInTheView_data()
{
    QTest::addColumn<bool>("removeFirst");
    // Rows tell whether row 0 is removed locally before the swipe.
    QTest::newRow("as loaded") << false;
    // The rows below a row removed in place (a deleted task, before page 1 comes back) moved up:
    // the swipe still acts on the record the row shows.
    QTest::newRow("after a local removal") << true;
}

// The swipe in the view: swiped left a row shows the action with its title; a tap on it hands
// that row's record over; a delegate that scrolls out and is reused comes back closed.
void tst_Paging::swipeRowInTheView()
{
    QFETCH(bool, removeFirst);
    test::servePages(*m_server, "job/search/pt", 30);
    QList<int> removed;
    ListPagingConfig config = JobListPaging::configFor(JobListPaging::JobsTab, m_screen);
    // A page of 30 takes all 30 jobs at once, so scrolling never sets off a load-more.
    config.pageSize = 30;
    config.swipeActionTitle = QStringLiteral("删除任务");
    config.swipeAction = [&removed](const QVariant &record) { removed << record.value<ZRJobInfo>().id; };
    ListPaging paging(std::move(config));
    QVERIFY(handled(paging, [&] { paging.reloadFirstPage(); }));

    // The engine is local and outlives the window, which is deleted before it at the end.
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The paging is reached from QML as testPaging.
    engine.rootContext()->setContextProperty("testPaging", &paging);
    // A 375 by 200 window with 50-high rows shows about four rows at a time, so most of the 30
    // rows need a scroll to be made.
    engine.loadData("import QtQuick\nimport Kelo.Frame\n"
                    "Window { width: 375; height: 200; visible: true\n"
                    "  PagedListView { id: view; objectName: 'view'; anchors.fill: parent; paging: testPaging\n"
                    "    delegate: PagedSwipeRow { id: r; required property var record\n"
                    "      Rectangle { width: r.width; height: 50; Text { text: r.record.name } } } } }\n");
    // A single root object means the inline QML loaded; on an error there would be none.
    QCOMPARE(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Waits until the view has made the delegate for row 1.
    QTRY_VERIFY(swipeRowAt(window, 1));
    if (removeFirst) {
        paging.removeRowAt(0);
        // The rows below moved up: the second job's row is now the first.
        QTRY_VERIFY(swipeRowShowing(window, 2) && swipeRowShowing(window, 2)->y() == 0);
    }

    // The second row on the screen, found by the job it shows.
    const int secondJob = paging.itemAt<ZRJobInfo>(1).id;
    // After the removal row 1 holds job 3; as loaded it holds job 2.
    QCOMPARE(secondJob, removeFirst ? 3 : 2);
    QQuickItem *row = nullptr;
    // The row is assigned inside QTRY_VERIFY so that the wait also gives the found item.
    QTRY_VERIFY((row = swipeRowShowing(window, secondJob)));
    QCOMPARE(row->height(), 50.0);
    swipeLeft(window, row);
    QTRY_VERIFY(row->property("swipeOpen").toBool());
    // The lambda takes itself as a parameter so it can recurse, since a lambda cannot name itself.
    const auto findButton = [&](QQuickItem *item, const auto &self) -> QQuickItem * {
        if (item->objectName() == QLatin1String("swipeActionButton"))
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = self(child, self))
                return found;
        return nullptr;
    };
    QQuickItem *button = findButton(row, findButton);
    QVERIFY(button);
    // Waits until the button has slid in far enough that its left edge lies inside the 375-wide
    // window, so the click lands on it.
    QTRY_VERIFY(button->isVisible() && button->mapToScene(QPointF(0, 0)).x() < 375);
    // Clicks 20 px in and 25 px down from the button's corner, half the height of a 50-high row.
    QTest::mouseClick(window, Qt::LeftButton, {}, button->mapToScene(QPointF(20, 25)).toPoint());
    // The tap handed over exactly the record the row showed, which after the removal is job 3
    // rather than the job first loaded at that index.
    QTRY_COMPARE(removed, QList<int>{secondJob});
    // The row closes again after its action ran.
    QTRY_VERIFY(!row->property("swipeOpen").toBool());

    // Leave row 2 open, scroll to the end and back: its delegate went back to the pool and every
    // row shown is closed. (Row 0 is the list's current item, which a list never gives away.)
    QQuickItem *third = swipeRowAt(window, 2);
    swipeLeft(window, third);
    QTRY_VERIFY(third->property("swipeOpen").toBool());
    // The list inside PagedListView is reached by its object name to call its positioning methods.
    auto *list = engine.rootObjects().constFirst()->findChild<QQuickItem *>("pagedList");
    QVERIFY(list);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    // Waits until the last row is made, so the view really scrolled to the end and pooled the rows
    // it left.
    QTRY_VERIFY(swipeRowAt(window, paging.count() - 1));
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    // Back at the beginning, row 2's delegate is made or taken from the pool again.
    QTRY_VERIFY(swipeRowAt(window, 2));
    // Collects the rowIndex of every shown row still open.
    const auto openRows = [window] {
        QList<QQuickItem *> rows;
        collectRows(window->contentItem(), rows);
        QStringList open;
        for (QQuickItem *shown : rows)
            if (shown->property("swipeOpen").toBool())
                open << shown->property("rowIndex").toString();
        return open;
    };
    QTRY_COMPARE(openRows(), QStringList());
    // Scrolling away and back set off no further swipe action.
    QCOMPARE(removed, QList<int>{secondJob});

    // The action item Qt made on the first swipe goes away with the view's rows.
    const QPointer<QQuickItem> action(button);
    delete window;
    // The button must be deleted together with the window's items.
    QTRY_VERIFY(action.isNull());
}

void tst_Paging::scrollToTopEndsAtTheTop_data()
{
    QTest::addColumn<qreal>("headerBefore");
    QTest::addColumn<qreal>("headerOnTheWay");
    // Header heights before the slide and the one set while the list slides.
    QTest::newRow("header unchanged") << 60.0 << 60.0;
    // A first page's banners come while the list slides up.
    QTest::newRow("header comes on the way") << 0.0 << 180.0;
    QTest::newRow("header grows on the way") << 60.0 << 180.0;
    QTest::newRow("header goes on the way") << 180.0 << 0.0;
}

// The back-to-top slide ends with the list's header at the top of the view, also when the header
// changes size while the list slides.
void tst_Paging::scrollToTopEndsAtTheTop()
{
    QFETCH(qreal, headerBefore);
    QFETCH(qreal, headerOnTheWay);
    test::servePages(*m_server, "job/search/pt", 30);
    ListPagingConfig config = JobListPaging::configFor(JobListPaging::JobsTab, m_screen);
    // All 30 rows in one page, so the list can be scrolled far down without a load-more.
    config.pageSize = 30;
    ListPaging paging(std::move(config));
    QVERIFY(handled(paging, [&] { paging.reloadFirstPage(); }));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.rootContext()->setContextProperty("testPaging", &paging);
    // The first header height reaches QML as a context property.
    engine.rootContext()->setContextProperty("headerBefore", headerBefore);
    engine.loadData("import QtQuick\nimport Kelo.Frame\n"
                    "Window { width: 375; height: 300; visible: true\n"
                    "  property real headerHeight: headerBefore\n"
                    "  PagedListView { objectName: 'view'; anchors.fill: parent; paging: testPaging\n"
                    "    header: Rectangle { objectName: 'head'; width: 375; height: headerHeight; color: 'red' }\n"
                    "    delegate: Rectangle { width: 375; height: 50 } } }\n");
    QCOMPARE(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *view = window->findChild<QQuickItem *>("view");
    auto *list = window->findChild<QQuickItem *>("pagedList");
    QVERIFY(view && list);
    // Places row 20 at the top of the view; with 50-high rows that is at least 1000 px down, more
    // than the 800 checked below.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 20), Q_ARG(int, 1 /* ListView.Beginning */));
    QTRY_VERIFY(list->property("contentY").toReal() > 800);

    QMetaObject::invokeMethod(view, "scrollToTop");
    // The flag is already set straight after the call, so the slide has begun before the header
    // changes.
    QVERIFY(view->property("scrollingToTop").toBool());
    // Changing the window property resizes the header while the list is still sliding.
    window->setProperty("headerHeight", headerOnTheWay);
    // Waits until nothing in the window still moves.
    QTRY_VERIFY(test::windowAtRest(window));
    // Compared with originY rather than 0, since the list's origin moves when the header changes
    // size.
    QCOMPARE(list->property("contentY").toReal(), list->property("originY").toReal());
    // A header of height 0 has no top edge worth checking, so only a header that still has height
    // is located.
    if (headerOnTheWay > 0) {
        auto *head = window->findChild<QQuickItem *>("head");
        QVERIFY(head);
        // The header's top is at the top of the window, so the slide ended right at the header.
        QCOMPARE(head->mapToScene(QPointF(0, 0)).y(), 0.0);
    }
}

// Builds the application object and runs each private slot as a test, with every _data slot giving
// the rows of the slot of the same name.
QTEST_MAIN(tst_Paging)
#include "tst_Paging.moc"
