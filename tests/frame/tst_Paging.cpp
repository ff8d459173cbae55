// The one paging mechanism against the fake server, over the three job lists that differ in their
// rules (home, jobs tab, search): first pages, later pages, empty pages, failures, stale replies.
#include "../discovery/JobListFixtures.h"
#include "JobListPaging.h"
#include "TestSupport.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "client/ZRWebClient.h"
#include "core/RecordMapper.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"
#include "paging/ListPaging.h"
#include "widgets/MyLoadingView.h"
#include "widgets/RefreshControlState.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace kelo;
using kelo::fake::Fault;

namespace {

QString pathOf(const QString &variant)
{
    if (variant == "home")
        return QStringLiteral("job/home");
    if (variant == "jobsTab")
        return QStringLiteral("job/search/pt");
    return QStringLiteral("job/search/all");
}

JobListPaging::JobList listOf(const QString &variant)
{
    if (variant == "home")
        return JobListPaging::Home;
    if (variant == "jobsTab")
        return JobListPaging::JobsTab;
    return JobListPaging::Search;
}

void addVariants()
{
    QTest::addColumn<QString>("variant");
    QTest::newRow("home") << "home";
    QTest::newRow("jobsTab") << "jobsTab";
    QTest::newRow("search") << "search";
}

} // namespace

class tst_Paging : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstPage_data();
    void firstPage();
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

private:
    std::unique_ptr<ListPaging> makePaging(const QString &variant);
    // Starts `action` and waits until the paging handled the reply it caused.
    bool handled(ListPaging &paging, const std::function<void()> &action);

    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<test::Sandbox> m_sandbox;
    std::unique_ptr<NavigationController> m_nav; // owns m_screen
    ModelViewController *m_screen = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_Paging::init()
{
    m_sandbox = std::make_unique<test::Sandbox>();
    m_server = test::startFakeServer();
    m_screen = new ModelViewController;
    m_nav = std::make_unique<NavigationController>(m_screen);
}

void tst_Paging::cleanup()
{
    m_tester.reset();
    m_nav.reset();
    m_screen = nullptr;
    m_server.reset();
    m_sandbox.reset();
}

std::unique_ptr<ListPaging> tst_Paging::makePaging(const QString &variant)
{
    ListPagingConfig config = JobListPaging::configFor(listOf(variant), m_screen);
    config.params = [] { return QVariantMap{{"cityId", 126}}; };
    auto paging = std::make_unique<ListPaging>(std::move(config));
    m_tester = std::make_unique<QAbstractItemModelTester>(paging->model(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    return paging;
}

bool tst_Paging::handled(ListPaging &paging, const std::function<void()> &action)
{
    QSignalSpy spy(&paging, &ListPaging::pageHandled);
    action();
    return spy.wait(5000);
}

void tst_Paging::firstPage_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<int>("footerState");
    const int idle = RefreshControlState::Idle;
    const int noMore = RefreshControlState::NoMoreData;
    // An exactly complete first page: home and jobs tab attach a footer that says so at once,
    // search attaches none.
    QTest::newRow("home 10/10") << "home" << 10 << true << noMore;
    QTest::newRow("jobsTab 10/10") << "jobsTab" << 10 << true << noMore;
    QTest::newRow("search 10/10") << "search" << 10 << false << idle;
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
    auto paging = makePaging(variant);

    QVERIFY(!paging->hasRefreshHeader());
    QVERIFY(handled(*paging, [&] {
        paging->reloadFirstPage();
        QCOMPARE(paging->loadingView()->status(), int(MyLoadingView::LoadingStatusLoading));
        QVERIFY(paging->loadingView()->isShown());
    }));

    QCOMPARE(paging->count(), 10);
    QCOMPARE(paging->totalCount(), total);
    QCOMPARE(paging->items<ZRJobInfo>().first().id, 1);
    QVERIFY(!paging->loadingView()->isShown());
    QVERIFY(paging->hasRefreshHeader());
    QCOMPARE(paging->hasRefreshFooter(), footer);
    QCOMPARE(paging->refreshFooter()->state(), footerState);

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
    test::servePages(*m_server, pathOf(variant), 25);
    auto paging = makePaging(variant);
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));

    // The footer's own action loads the next page.
    QVERIFY(handled(*paging, [&] { paging->refreshFooter()->beginRefreshing(); }));
    QCOMPARE(paging->count(), 20);
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::Idle));
    QVERIFY(handled(*paging, [&] { paging->refreshFooter()->beginRefreshing(); }));

    QCOMPARE(test::pagesAsked(*m_server, pathOf(variant)), (QList<int>{1, 2, 3}));
    QCOMPARE(paging->count(), 25);
    QCOMPARE(paging->itemAt<ZRJobInfo>(24).id, 25);
    QCOMPARE(paging->currentPage(), 3);
    QVERIFY(paging->hasRefreshFooter());
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::NoMoreData));
    // Later pages ask job/home alone.
    QCOMPARE(m_server->requestCount("banner/list"), variant == "home" ? 1 : 0);

    // A pull-down starts again from page 1 and the footer is idle again.
    QVERIFY(handled(*paging, [&] { paging->refreshHeader()->beginRefreshing(); }));
    QCOMPARE(paging->count(), 10);
    QCOMPARE(paging->currentPage(), 1);
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::Idle));
    QVERIFY(!paging->refreshHeader()->isRefreshing());
}

void tst_Paging::emptyLaterPageRemovesTheFooter()
{
    QFETCH(QString, variant);
    test::servePages(*m_server, pathOf(variant), 25, 1, 2);
    auto paging = makePaging(variant);
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));
    QVERIFY(handled(*paging, [&] { paging->refreshFooter()->beginRefreshing(); }));

    QCOMPARE(paging->count(), 10);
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
    m_server->setReplyData(pathOf(variant), test::pageData(1, 0, 0));
    QVERIFY(handled(*paging, [&] { paging->refreshHeader()->beginRefreshing(); }));

    QCOMPARE(paging->count(), 0);
    QVERIFY(paging->loadingView()->isShown());
    QCOMPARE(paging->loadingView()->status(), int(MyLoadingView::LoadingStatusNoData));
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
    m_server->setFault(path, Fault::delay(400).once());
    QSignalSpy asked(m_server.get(), &fake::FakeServer::requestReceived);
    paging->refreshFooter()->beginRefreshing();
    QTRY_COMPARE(asked.size(), 1);
    test::servePages(*m_server, path, 25, 101);
    QVERIFY(handled(*paging, [&] { paging->refreshHeader()->beginRefreshing(); }));
    QCOMPARE(paging->count(), 10);
    QCOMPARE(paging->itemAt<ZRJobInfo>(0).id, 101);

    // The late page 2 arrives and changes nothing.
    QSignalSpy handledSpy(paging.get(), &ListPaging::pageHandled);
    QTest::qWait(700);
    QCOMPARE(handledSpy.size(), 0);
    QCOMPARE(paging->count(), 10);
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

    m_server->setFault("job/search/pt", Fault::delay(200).once());
    paging->refreshHeader()->beginRefreshing();
    paging->refreshFooter()->beginRefreshing();
    QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::Idle));
    QTRY_VERIFY(!paging->isLoading());
    QCOMPARE(test::pagesAsked(*m_server, "job/search/pt"), (QList<int>{1, 1}));
    QCOMPARE(paging->count(), 10);
}

void tst_Paging::searchReplacesAFooterLeftFromAnEarlierQuery()
{
    test::servePages(*m_server, "job/search/all", 25);
    auto paging = makePaging("search");
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));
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
    ProjectUtil::saveLoginInfoWith(RecordMapper::fromJson<ZRLoginData>(
        QJsonObject{{"token", "t-1"}, {"stu", QJsonObject{{"id", 7}, {"name", "学生"}}}}));
    QVERIFY(ProjectUtil::isLoggedIn());
    ListPagingConfig config;
    config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
        ZRWebClient::requestWithMethod<ZRJobListResponse>(ZRRequestMethod::Get, "/v1/api/stu/job/regi/list",
                                                          params, context, std::move(done));
    };
    config.readPage = [](const ZRReply &reply) { return JobListPaging::readJobListReply(reply, false); };
    config.sessionScreen = m_screen;
    ListPaging paging(std::move(config));
    m_server->setFault("job/regi/list", Fault::envelope(303, "登录已失效"));
    QVERIFY(handled(paging, [&] { paging.reloadFirstPage(); }));

    QVERIFY(!ProjectUtil::isLoggedIn());
    QCOMPARE(paging.loadingView()->status(), int(MyLoadingView::LoadingStatusFailed));
    QCOMPARE(paging.loadingView()->loadedText(), QStringLiteral("vez，该帐号已在另一设备上登录！"));
    QCOMPARE(paging.loadingView()->reloadTitle(), QStringLiteral("点击重新登录"));
    QVERIFY(paging.loadingView()->reloadButtonVisible());
}

void tst_Paging::rowsAndTheirOpening()
{
    QJsonArray list{test::jobJson(1, 1), test::jobJson(2, 2), test::jobJson(3, 7)};
    m_server->setReplyData("job/search/all", QJsonObject{{"count", 3}, {"list", list}, {"t", test::kServerTime}});
    auto paging = makePaging("search");
    QVERIFY(handled(*paging, [&] { paging->reloadFirstPage(); }));

    // Rows carry their form and the record's fields as roles.
    PagedListModel *model = paging->model();
    const QHash<int, QByteArray> roles = model->roleNames();
    QCOMPARE(model->data(model->index(1), roles.key("name")).toString(), QStringLiteral("职位2"));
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
    Storyboard::main().registerScreen("BaoSongDetailViewController", QUrl(), [] {
        auto *detail = new ModelViewController;
        detail->setProperty("jobId", 0);
        return static_cast<ViewController *>(detail);
    });
    paging->selectRow(1);
    Storyboard::main().unregisterScreen("BaoSongDetailViewController");
    QCOMPARE(m_nav->depth(), 2);
    ViewController *detail = m_nav->topViewController();
    QCOMPARE(detail->title(), QStringLiteral("保送详情"));
    QCOMPARE(detail->property("jobId").toInt(), 2);
    QVERIFY(detail->hidesBottomBarWhenPushed());
}

void tst_Paging::noReplyAfterThePagingIsGone()
{
    test::servePages(*m_server, "job/search/pt", 25);
    m_server->setFault("job/search/pt", Fault::delay(200));
    bool called = false;
    ListPagingConfig config = JobListPaging::configFor(JobListPaging::JobsTab, m_screen);
    config.replyArrived = [&called](const ZRReply &, int) { called = true; };
    auto paging = std::make_unique<ListPaging>(std::move(config));
    paging->reloadFirstPage();
    paging.reset();
    QTest::qWait(400);
    QVERIFY(!called);
}

QTEST_MAIN(tst_Paging)
#include "tst_Paging.moc"
