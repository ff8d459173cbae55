// The task list, the task detail and my tasks against the fake server, in a window of the screen
// model without QML: paging, rows, the action button and applying, the link, the photo browser's
// answers, the share, the tabs, deleting and the session-lost overlay.
#include "QuickSupport.h"
#include "TasksScreens.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/LoginScreen.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "paging/ListPaging.h"
#include "quickearn/MyTaskCell.h"
#include "records/ZRStatuses.h"
#include "quickearn/MyTaskDetailViewController.h"
#include "quickearn/MyTaskViewController.h"
#include "quickearn/QuickEarnCell.h"
#include "quickearn/QuickEarnViewController.h"
#include "quickearn/TaskShare.h"
#include "services/RecordingServices.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"
#include "widgets/RefreshControlState.h"
#include "widgets/ViewFeedback.h"
#include "db/DataBaseManager.h"
#include "db/LocalDicDataBaseManager.h"
#include "../discovery/JobListFixtures.h"

#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace kelo;
using kelo::fake::Fault;
using namespace kelo::test;

namespace {

// Builds one row of the task list as the server sends it, with offTime and isHot at 0 unless
// given. The name and total grow with the id, so rows can be told apart: id 3 gives the name "任务3"
// and a total of 103.
QJsonObject taskJson(int id, int offTime = 0, int isHot = 0)
{
    return QJsonObject{{"id", id},           {"isHot", isHot},  {"logo", "/upload/task/t.png"},
                       {"name", QStringLiteral("任务%1").arg(id)}, {"offTime", offTime},
                       {"postMoney", 2.5},   {"total", 100 + id}};
}

// Pages of `total` tasks (or my tasks) numbered from 1; `list` decides the row shape.
void serveTaskPages(fake::FakeServer &server, const QString &path, int total,
                    std::function<QJsonObject(int)> row = [](int id) { return taskJson(id); })
{
    // The handler serves any page from the pageNum and pageSize it is asked for. With total 23 and
    // size 10, page 3 runs i from 20 to 22 and returns ids 21 to 23. Page 4 returns an empty list.
    server.setHandler(path, [=](const fake::RecordedRequest &request) {
        const int page = request.param(QStringLiteral("pageNum")).toInt();
        const int size = request.param(QStringLiteral("pageSize")).toInt();
        QJsonArray list;
        for (int i = (page - 1) * size; i < qMin(total, page * size); ++i)
            list.append(row(i + 1));
        // count always carries the full total, whatever page was asked for, so the client can tell
        // when it has every row.
        return QJsonObject{{"code", 200}, {"codeInfo", ""}, {"data", QJsonObject{{"count", total}, {"list", list}}}};
    });
}

// The application id and the task id are kept apart. Deletes must send the application id (for
// example 902), while a row opens the detail of its jobId (for example 3).
QJsonObject myTaskJson(int applicationId, int taskId, int status)
{
    return QJsonObject{{"id", applicationId}, {"jobId", taskId}, {"logo", "/upload/task/t.png"},
                       {"name", QStringLiteral("任务%1").arg(taskId)}, {"postMoney", 3.0},
                       {"total", 10}, {"status", status}, {"offTime", 0}};
}

// The id is fixed at 7 to match the id that showDetail sets. The link, the '|'-joined photo paths
// and the task status are the only parts that vary.
QJsonObject detailJson(const QString &link, const QString &photos, int status = 0)
{
    return QJsonObject{{"id", 7},
                       {"logo", "/upload/task/t.png"},
                       {"name", QStringLiteral("关注公众号")},
                       {"postMoney", 1.5},
                       {"operationPhoto", photos},
                       {"operationStep", QStringLiteral("1. 关注；\n2. 截图。")},
                       {"verifyCondition", QStringLiteral("截图清晰")},
                       {"verifyTime", QStringLiteral("1天")},
                       {"iosTaskLink", link},
                       {"status", status}};
}

// The login screen is a stand-in; the photo submission is the real screen.
const QStringList kOpened{"LoginViewController"};

// ---- Qt Quick helpers (offscreen window of the screen's own QML)

QQuickItem *swipeRowAt(QQuickItem *item, int index)
{
    // This null guard covers a window with no content item. The recursion itself never passes
    // null.
    if (!item)
        return nullptr;
    // Hidden items with a matching index are skipped. After a delete the removed row is therefore
    // not found, and swipeDeletesInTheView waits on exactly that.
    if (item->objectName() == QLatin1String("pagedSwipeRow") && item->isVisible()
        && item->property("rowIndex").toInt() == index)
        return item;
    // The search is depth-first and returns the first visible match in child order.
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = swipeRowAt(child, index))
            return found;
    return nullptr;
}

QStringList textsUnder(QQuickItem *item)
{
    QStringList texts;
    // Items with no "text" property give an invalid QVariant and add nothing. Items whose text is
    // empty still add an empty string.
    if (const QVariant text = item->property("text"); text.isValid())
        texts << text.toString();
    for (QQuickItem *child : item->childItems())
        texts << textsUnder(child);
    return texts;
}

void tapCentre(QQuickWindow *window, QQuickItem *item)
{
    // QTest::mouseClick takes window coordinates, so the item's local centre is first mapped into
    // the scene.
    QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

} // namespace

// Each test gets a fresh fixture from init and cleanup. Screens are pushed over a plain root so
// they can be popped back to it, and pages are awaited through ListPaging::pageHandled.
class tst_QuickEarn : public QObject {
    Q_OBJECT

    ListAppFixture f;
    // init installs this as the app's link opener and cleanup removes it. opened collects every
    // URL handed to it, and accepts is reset to empty before each test.
    RecordingLinkOpener m_opener;

    // Pushes `screen` over a plain root and waits for `signal` (a first reply) when given.
    template <class Screen, class Sender, class Signal>
    Screen *show(Screen *screen, Sender *sender, Signal signal)
    {
        // The spy is made before the push, because pushing starts the first request and a fast
        // reply could otherwise be missed.
        QSignalSpy spy(sender, signal);
        f.showStack(new ModelViewController);
        f.nav->pushViewController(screen, false);
        // QVERIFY returns from the function it sits in, and show returns a pointer. The lambda
        // takes that return, so a timeout records the failure and show still hands back the
        // screen.
        [&] { QVERIFY(spy.wait(kelo::test::kReplyWithinMs)); }();
        return screen;
    }
    QuickEarnViewController *showList()
    {
        auto *list = new QuickEarnViewController;
        // The list screen is ready once its first page has been handled.
        return show(list, list->paging(), &ListPaging::pageHandled);
    }
    MyTaskViewController *showMyTasks()
    {
        auto *tasks = new MyTaskViewController;
        return show(tasks, tasks->paging(), &ListPaging::pageHandled);
    }
    MyTaskDetailViewController *showDetail(int regiStatus = -1)
    {
        auto *detail = new MyTaskDetailViewController;
        detail->setTaskId(7);
        detail->setRegiStatus(regiStatus);
        // The default regiStatus of -1 is the "not applied" case in bottomBar_data. The detail
        // counts as loaded on its first detailChanged signal.
        return show(detail, detail, &MyTaskDetailViewController::detailChanged);
    }
    bool handled(ListPaging *paging, const std::function<void()> &action)
    {
        // As in show, the spy exists before the action so a reply delivered synchronously is still
        // counted.
        QSignalSpy spy(paging, &ListPaging::pageHandled);
        action();
        // This is true only if a page reply was handled within kReplyWithinMs. Callers wrap it in
        // QVERIFY.
        return spy.wait(kelo::test::kReplyWithinMs);
    }
    ViewController *top() const { return f.nav->topViewController(); }

private slots:
    // The task screens are registered once for the whole run. The per-test registrations in init
    // sit on top of them.
    void initTestCase() { registerTasksScreens(Storyboard::main()); }

    void init()
    {
        f.init();
        // Each identifier in kOpened gets an OpenedScreen, so pushing the login screen yields a
        // screen whose identifier and title can be checked.
        for (const QString &identifier : kOpened)
            Storyboard::main().registerScreen<OpenedScreen>(identifier, QUrl());
        m_opener.opened.clear();
        m_opener.accepts = {};
        services::setLinkOpener(&m_opener);
        // Toasts and progress requests recorded by earlier tests are cleared so they cannot leak
        // into this test's comparisons.
        ViewFeedback::window()->clearRecord();
    }

    void cleanup()
    {
        // Unregistering here also removes the StubLoginScreen that myTasksSessionLost registers
        // under the same identifier.
        for (const QString &identifier : kOpened)
            Storyboard::main().unregisterScreen(identifier);
        services::setLinkOpener(nullptr);
        f.cleanup();
    }

    // ---- task list

    void listPages_data()
    {
        QTest::addColumn<int>("total");
        // Each entry is the cumulative row count after that page. 23 tasks at 10 per page give 10,
        // 20 and 23.
        QTest::addColumn<QList<int>>("counts"); // rows after page 1, 2, ...
        QTest::addColumn<bool>("noMoreAtEnd");
        QTest::newRow("23 tasks") << 23 << QList<int>{10, 20, 23} << true;
        // A single full page is already the last one, because count equals the rows shown. The
        // footer therefore ends at NoMoreData without any further load.
        QTest::newRow("exactly 10") << 10 << QList<int>{10} << true;
        // With no rows the footer is never created. noMoreAtEnd is false here, and the no-data
        // checks below apply instead.
        QTest::newRow("none") << 0 << QList<int>{0} << false;
    }
    void listPages()
    {
        QFETCH(int, total);
        QFETCH(QList<int>, counts);
        QFETCH(bool, noMoreAtEnd);
        serveTaskPages(*f.server, "microjob/list", total);
        QuickEarnViewController *list = showList();
        ListPaging *paging = list->paging();
        QCOMPARE(paging->count(), counts.first());
        // Every page after the first is loaded through the footer. The footer must sit at Idle
        // before each load.
        for (int i = 1; i < counts.size(); ++i) {
            QVERIFY(paging->hasRefreshFooter());
            QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::Idle));
            QVERIFY(handled(paging, [&] { paging->loadNextPage(); }));
            QCOMPARE(paging->count(), counts.at(i));
        }
        if (noMoreAtEnd)
            QCOMPARE(paging->refreshFooter()->state(), int(RefreshControlState::NoMoreData));
        if (total == 0) {
            // The no-data overlay and no controls: nothing to pull before rows were shown.
            QVERIFY(paging->loadingView()->isShown());
            // An empty first page shows the no-data look of the loading view, not an empty table.
            QCOMPARE(paging->loadingView()->look(), int(MyLoadingView::LoadingStatusNoData));
            QVERIFY(!paging->hasRefreshHeader());
            QVERIFY(!paging->hasRefreshFooter());
        }
        // The first request fixes the paging parameters. Page numbers start at 1 and each page
        // asks for 10 rows, which the expected counts depend on.
        const fake::RecordedRequest first = f.server->requestsTo("microjob/list").constFirst();
        QCOMPARE(first.param("pageNum"), "1");
        QCOMPARE(first.param("pageSize"), "10");
    }

    void listFailures_data()
    {
        // All five faults must lead to the same outcome in listFailures. That includes envelope
        // codes 301 and 302, and a 200 envelope whose data has a count but no list.
        QTest::addColumn<Fault>("fault");
        QTest::newRow("server error") << Fault::status(500);
        QTest::newRow("not JSON") << Fault::notJson();
        QTest::newRow("forced update") << Fault::envelope(301, QStringLiteral("请升级"));
        QTest::newRow("session lost needs nothing special") << Fault::envelope(302, QStringLiteral("登录失效"));
        QTest::newRow("no list") << Fault::envelope(200, QString(), QJsonObject{{"count", 3}});
    }
    void listFailures()
    {
        QFETCH(Fault, fault);
        logIn(10001);
        serveTaskPages(*f.server, "microjob/list", 23);
        QuickEarnViewController *list = showList();
        QCOMPARE(list->paging()->count(), 10);
        // The fault is installed only after page 1 succeeded, so it hits the load of page 2.
        f.server->setFault("microjob/list", fault);
        // A failed later page clears the rows loaded so far, under the failure overlay.
        QVERIFY(handled(list->paging(), [&] { list->paging()->loadNextPage(); }));
        QCOMPARE(list->paging()->count(), 0);
        QCOMPARE(list->paging()->loadingView()->look(), int(MyLoadingView::LoadingStatusFailed));
        QVERIFY(!list->paging()->hasRefreshFooter());
        QVERIFY(ProjectUtil::getLoginInfo()); // the list needs no login and drops none
        f.server->clearFaults();
        // Once the faults are cleared, the failure overlay's reload button starts again from page
        // 1, not from the page that failed.
        QVERIFY(handled(list->paging(), [&] { list->paging()->loadingView()->reloadBtnAction(); }));
        QCOMPARE(f.server->requestsTo("microjob/list").constLast().param("pageNum"), "1");
        QCOMPARE(list->paging()->count(), 10);
    }

    void listRows()
    {
        // 2024-03-01 20:30 in Shanghai.
        const ZRQuickEarnListInfo endless{1, 0, "/a.png", QStringLiteral("问卷"), 0, 5.0, 12};
        const ZRQuickEarnListInfo ending{2, 1, "/a.png", QStringLiteral("投票"), int(kServerTime + 20 * 3600 + 1800), 2.5, 3};
        const ZRQuickEarnListInfo otherHot{3, 2, "/a.png", QStringLiteral("拍照"), 0, 1.0, 0};

        // fill is checked directly on records here, with no server and no view.
        const QuickEarnCellData a = QuickEarnCell::fill(endless);
        QCOMPARE(a.type, 0);
        QCOMPARE(a.identifier, QStringLiteral("QuickEarnCell"));
        // A row with no end time uses the layout without the end line. Its done-count label sits
        // at 45 rather than the end-cell's 35.
        QCOMPARE(a.doCountTop, 45.0);
        QVERIFY(a.endTimeText.isEmpty());
        QVERIFY(!a.nameText.contains("kzrw_hot"));
        QVERIFY(a.doCountText.contains(QStringLiteral("  已完成12")));
        // postMoney 5.0 is printed with two decimals.
        QVERIFY(a.salaryText.contains("5.00"));

        const QuickEarnCellData b = QuickEarnCell::fill(ending);
        QCOMPARE(b.type, 1);
        QCOMPARE(b.identifier, QStringLiteral("QuickEarnEndCell"));
        QCOMPARE(b.doCountTop, 35.0);
        QVERIFY2(b.endTimeText.contains(QStringLiteral("03月01日 20:30结束")), qPrintable(b.endTimeText));
        QVERIFY(b.nameText.contains("kzrw_hot"));

        QVERIFY(!QuickEarnCell::fill(otherHot).nameText.contains("kzrw_hot"));
    }

    void listOpenings()
    {
        serveTaskPages(*f.server, "microjob/list", 3);
        QuickEarnViewController *list = showList();
        // A guest gets the login screen titled "登陆" and nothing runs after it.
        list->myTaskAction();
        // Without a session, the "my tasks" action pushes the login screen instead of the list.
        QCOMPARE(top()->storyboardIdentifier(), QStringLiteral("LoginViewController"));
        QCOMPARE(top()->title(), QStringLiteral("登陆"));
        f.nav->popViewControllerAnimated(false);

        // Row index 1 holds the task with id 2, because serveTaskPages numbers tasks from 1.
        list->didSelectRowAtIndex(1);
        auto *detail = qobject_cast<MyTaskDetailViewController *>(top());
        QVERIFY(detail);
        QCOMPARE(detail->title(), QStringLiteral("任务说明"));
        QCOMPARE(detail->taskId(), 2);
        // Opening from the list carries no application, so the detail's regiStatus is
        // TaskRegiStatusNone.
        QCOMPARE(detail->regiStatus(), int(TaskRegiStatusNone));
        f.nav->popViewControllerAnimated(false);

        // After a submission: the notice, and "去瞅瞅" opens my tasks for a logged-in student.
        logIn(10001);
        // The notice is posted only after logIn, because "去瞅瞅" opens my tasks only for a logged-in
        // user.
        NotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(JumpToMyTaskListNotification));
        AlertView *alert = f.app->window()->currentAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("任务提交成功"));
        QCOMPARE(alert->message(), QStringLiteral("快点击右上角的\"我的任务\"查看吧！"));
        QCOMPARE(alert->buttonTitles(), (QStringList{"不需要", "去瞅瞅"}));
        // Index 1 is "去瞅瞅", the second of the two button titles checked above.
        alert->clickButtonAtIndex(1);
        QVERIFY(qobject_cast<MyTaskViewController *>(top()));
        QCOMPARE(top()->title(), QStringLiteral("我的任务"));
    }

    // ---- task detail

    void detailSections_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("photos");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<int>("items");
        const QString two = "/upload/a.jpg|/upload/b.jpg";
        // The top and steps sections are always present. The link and photos sections follow in
        // that order, and only when their strings are non-empty.
        QTest::newRow("neither") << "" << "" << QStringList{"top", "steps"} << 0;
        QTest::newRow("link only") << "https://m.kelo.cn/t" << "" << QStringList{"top", "steps", "link"} << 0;
        QTest::newRow("photos only") << "" << two << QStringList{"top", "steps", "photos"} << 2;
        QTest::newRow("both") << "https://m.kelo.cn/t" << two << QStringList{"top", "steps", "link", "photos"} << 2;
        // Photos are split on '|' and empty parts are kept. "|/upload/b.jpg|" therefore yields
        // three items, not one.
        QTest::newRow("empty parts count") << "" << "|/upload/b.jpg|" << QStringList{"top", "steps", "photos"} << 3;
    }
    void detailSections()
    {
        QFETCH(QString, link);
        QFETCH(QString, photos);
        QFETCH(QStringList, sections);
        QFETCH(int, items);
        f.server->setReplyData("microjob/detail", detailJson(link, photos));
        MyTaskDetailViewController *detail = showDetail();
        // The detail is requested with the task id set by showDetail.
        QCOMPARE(f.server->requestsTo("microjob/detail").constFirst().param("id"), "7");
        QCOMPARE(detail->sections(), sections);
        QCOMPARE(detail->itemArr().size(), items);
        // The browser's answers: one photo per part, none past the strip.
        QCOMPARE(detail->numberOfPhotosInPhotoBrowser(nullptr), items);
        QVERIFY(!detail->photoBrowserPhotoAtIndex(nullptr, items));
        if (items > 1) {
            QVERIFY(detail->photoBrowserPhotoAtIndex(nullptr, 1));
            // Relative photo paths are joined to the server's base URL.
            QCOMPARE(detail->samplePhotoUrlAtIndex(1), f.server->baseUrl().toString() + "/upload/b.jpg");
        }
        QVERIFY(detail->isBottomBarShown());
    }

    void detailFailureOffersReload()
    {
        f.server->setFault("microjob/detail", Fault::envelope(500, QStringLiteral("错误")).once());
        // show is not used here, because it waits for detailChanged and this first reply fails.
        // The test instead polls the loading view until it shows the failed look.
        auto *detail = new MyTaskDetailViewController;
        detail->setTaskId(7);
        QSignalSpy changed(detail->loadingView(), &MyLoadingView::changed);
        f.showStack(detail);
        QTRY_COMPARE_WITH_TIMEOUT(detail->loadingView()->look(), int(MyLoadingView::LoadingStatusFailed),
                                  test::kReplyWithinMs);
        QVERIFY(detail->sections().isEmpty());
        // After a failed load there are no sections, and the bottom bar stays hidden.
        QVERIFY(!detail->isBottomBarShown());
        // The fault was set with once(), so the retry reaches this normal reply.
        f.server->setReplyData("microjob/detail", detailJson("", ""));
        QSignalSpy loaded(detail, &MyTaskDetailViewController::detailChanged);
        detail->loadingView()->reloadBtnAction();
        QVERIFY(loaded.wait(kelo::test::kReplyWithinMs));
        QCOMPARE(detail->sections().size(), 2);
        // Two requests prove that the reload button fetched the detail again.
        QCOMPARE(f.server->requestCount("microjob/detail"), 2);
    }

    void bottomBar_data()
    {
        QTest::addColumn<int>("taskStatus");
        QTest::addColumn<int>("regiStatus");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");
        // A taskStatus of 0 means online and any other value off the shelf. A regiStatus of -1
        // means not applied, and 0 to 4 and 9 are the application statuses listed in
        // myTaskStatuses.
        QTest::newRow("online, not applied") << 0 << -1 << "执行任务" << true;
        QTest::newRow("online, running") << 0 << 0 << "继续任务" << true;
        QTest::newRow("online, rejected") << 0 << 2 << "继续任务" << true;
        QTest::newRow("online, in review") << 0 << 1 << "查看" << true;
        // For an off-shelf task, an application that is running or rejected gets a grey, disabled
        // "已下架" button.
        QTest::newRow("off shelf, running") << 1 << 0 << "已下架" << false;
        QTest::newRow("off shelf, rejected") << 3 << 2 << "已下架" << false;
        // For an off-shelf task, "not applied" and "paid" still give an enabled "查看". Only running
        // and rejected applications are blocked.
        QTest::newRow("off shelf, not applied") << 1 << -1 << "查看" << true;
        QTest::newRow("off shelf, paid") << 1 << 4 << "查看" << true;
    }
    void bottomBar()
    {
        QFETCH(int, taskStatus);
        QFETCH(int, regiStatus);
        QFETCH(QString, title);
        QFETCH(bool, enabled);
        f.server->setReplyData("microjob/detail", detailJson("", "", taskStatus));
        MyTaskDetailViewController *detail = showDetail(regiStatus);
        QCOMPARE(detail->actionTitle(), title);
        QCOMPARE(detail->isActionEnabled(), enabled);
        // An enabled button is orange (248, 94, 55) and a disabled one grey (209, 209, 209).
        QCOMPARE(detail->actionColor(), enabled ? QColor(248, 94, 55) : QColor(209, 209, 209));
        // "查看" and "继续任务" go straight to the submission.
        logIn(10001);
        // The login is opened after the detail is shown, so the button title above was judged as a
        // guest. The action itself is judged as logged in.
        detail->actionBtnAction();
        if (title == "查看" || title == "继续任务") {
            QCOMPARE(top()->storyboardIdentifier(), QStringLiteral("DoTaskViewController"));
            QCOMPARE(top()->title(), QStringLiteral("上传图片"));
            QCOMPARE(top()->property("taskId").toInt(), 7);
            QCOMPARE(top()->property("name").toString(), QStringLiteral("关注公众号"));
            QCOMPARE(top()->property("postMoney").toDouble(), 1.5);
        } else {
            // "执行任务" starts an application, covered in apply, and "已下架" is disabled. Neither one
            // pushes a screen.
            QCOMPARE(top(), detail);
        }
    }

    void guestActionOpensLogin()
    {
        f.server->setReplyData("microjob/detail", detailJson("", ""));
        MyTaskDetailViewController *detail = showDetail();
        detail->actionBtnAction();
        QCOMPARE(top()->storyboardIdentifier(), QStringLiteral("LoginViewController"));
        QCOMPARE(top()->title(), QStringLiteral("登陆"));
        // A guest is sent to the login screen before any application request is made.
        QCOMPARE(f.server->requestCount("microjob/regi/exec"), 0);
        QCOMPARE(detail->actionTitle(), QStringLiteral("执行任务"));
    }

    void apply_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("title");     // the button after the reply
        QTest::addColumn<bool>("submission");   // the submission opened at once
        QTest::addColumn<bool>("loggedOut");
        QTest::addColumn<QString>("toast");
        // An undefined value stands for an envelope with no data at all.
        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("applied") << 200 << none << "继续任务" << false << false << "";
        // Code 7500 means the task was applied for before. The data's status then picks the
        // button: 0 or 2 gives "继续任务", and the submission opens right away.
        QTest::newRow("before, running") << 7500 << QJsonValue(QJsonObject{{"status", 0}}) << "继续任务" << true << false << "";
        QTest::newRow("before, rejected") << 7500 << QJsonValue(QJsonObject{{"status", 2}}) << "继续任务" << true << false << "";
        // Any other status, a missing status, or data that is not an object falls back to "查看".
        // The submission opens in all of these cases.
        QTest::newRow("before, ended") << 7500 << QJsonValue(QJsonObject{{"status", 9}}) << "查看" << true << false << "";
        QTest::newRow("before, no status") << 7500 << QJsonValue(QJsonObject{}) << "查看" << true << false << "";
        QTest::newRow("before, data not an object") << 7500 << QJsonValue(QStringLiteral("0")) << "查看" << true << false << "";
        // Only code 303 ends the session. The button stays "执行任务" and the reason shows as a toast.
        QTest::newRow("session lost") << 303 << none << "执行任务" << false << true << "登录失效";
        QTest::newRow("refused") << 500 << none << "执行任务" << false << false << "任务已满";
    }
    void apply()
    {
        QFETCH(int, code);
        QFETCH(QJsonValue, data);
        QFETCH(QString, title);
        QFETCH(bool, submission);
        QFETCH(bool, loggedOut);
        QFETCH(QString, toast);
        f.server->setReplyData("microjob/detail", detailJson("", ""));
        if (code != 200) {
            // The 7500 rows expect no toast, so their envelope gets a placeholder info text.
            const QString info = toast.isEmpty() ? QStringLiteral("已申请") : toast;
            f.server->setFault("microjob/regi/exec", Fault::envelope(code, info, data));
        }
        logIn(10001);
        MyTaskDetailViewController *detail = showDetail();
        detail->actionBtnAction();
        QCOMPARE(detail->feedback()->progressRequests(), QStringList{"执行中..."});
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("microjob/regi/exec"), 1, test::kReplyWithinMs);
        QTRY_COMPARE_WITH_TIMEOUT(detail->actionTitle(), title, test::kReplyWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->feedback()->progressVisible(), test::kReplyWithinMs);
        const fake::RecordedRequest request = f.server->requestsTo("microjob/regi/exec").constFirst();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.param("id"), "7");
        QCOMPARE(request.param("cityId"), "126");
        // The login survives every code except 303.
        QCOMPARE(bool(ProjectUtil::getLoginInfo()), !loggedOut);
        // Only the 7500 rows push the submission screen at once. A plain success shows an alert
        // instead.
        QCOMPARE(top()->storyboardIdentifier() == QStringLiteral("DoTaskViewController"), submission);
        if (!toast.isEmpty())
            QCOMPARE(detail->feedback()->toastMessages(), QStringList{toast});
        if (code == 200) {
            AlertView *alert = f.app->window()->currentAlert();
            QVERIFY(alert);
            // The alert is identified by kApplySuccessAlertTag, so the screen can tell this
            // alert's buttons apart from other alerts.
            QCOMPARE(alert->tag(), MyTaskDetailViewController::kApplySuccessAlertTag);
            QCOMPARE(alert->message(), QStringLiteral("任务申请成功，可在\"我的任务\"中查看"));
            QCOMPARE(alert->buttonTitles(), (QStringList{"去查看", "继续任务"}));
            // Index 0 is "去查看", which opens my tasks.
            alert->clickButtonAtIndex(0);
            QVERIFY(qobject_cast<MyTaskViewController *>(top()));
        }
    }

    void taskLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        // Only http and https links that have a host are handed to the opener. Every other scheme,
        // and a host-less https link, gets the "不支持的跳转链接" toast.
        QTest::newRow("https") << "https://m.kelo.cn/task/7" << true;
        QTest::newRow("http") << "http://m.kelo.cn/task/7" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("other app") << "weixin://dl/business" << false;
        QTest::newRow("no host") << "https:///task" << false;
    }
    void taskLink()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        f.server->setReplyData("microjob/detail", detailJson(link, ""));
        MyTaskDetailViewController *detail = showDetail();
        detail->openTaskLink();
        // The opener records each URL it is given, so its size shows whether the link got through.
        QCOMPARE(m_opener.opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(m_opener.opened.constFirst(), QUrl(link));
        else
            QCOMPARE(detail->feedback()->toastMessages(), QStringList{"不支持的跳转链接"});
        // Nothing takes the address: the same toast.
        if (opened) {
            // When the opener refuses the URL, the screen shows the same toast as for an
            // unsupported link.
            m_opener.accepts = [](const QUrl &) { return false; };
            detail->openTaskLink();
            QCOMPARE(detail->feedback()->toastMessages(), QStringList{"不支持的跳转链接"});
        }
    }

    void reviewTimeWraps()
    {
        QJsonObject shortText = detailJson("", "");
        f.server->setReplyData("microjob/detail", shortText);
        MyTaskDetailViewController *detail = showDetail();
        // A short verify condition keeps the review time on the same line, after three spaces. The
        // top row then stays at its base height of 80.
        QVERIFY(detail->detailText().contains(QStringLiteral("   审核时间：")));
        QCOMPARE(detail->topRowHeight(), 80.0);

        QJsonObject longText = detailJson("", "");
        // A condition this long moves the review time onto its own line, without the three-space
        // gap, and the top row grows taller.
        longText["verifyCondition"] = QStringLiteral("截图需清晰显示完成状态和时间，重复提交无效，同一设备只能参加一次。");
        f.server->setReplyData("microjob/detail", longText);
        MyTaskDetailViewController *wrapped = showDetail();
        QVERIFY(!wrapped->detailText().contains(QStringLiteral("   审核时间：")));
        QVERIFY(wrapped->detailText().contains(QStringLiteral("审核时间：")));
        QVERIFY(wrapped->topRowHeight() > 80.0);
    }

    void shareValues()
    {
        // Entries of the share dictionary as the sync delivers them.
        DataBaseManager::creatLocalTables();
        // These dictionary entries are what TaskShare reads. Id 4 gives the title, id 5 the text
        // suffix, id 2 the Sina prefix and id 3 the image path.
        QJsonArray entries;
        for (const auto &[id, name] : QList<std::pair<int, QString>>{
                 {2, "好兼职"}, {3, "/upload/share/logo.png"}, {4, "宅赚任务"}, {5, "快来一起赚"}})
            entries.append(QJsonObject{{"id", id}, {"name", name}});
        // The entries are inserted under table v1sharetitle at version 3, as one sync would
        // deliver them.
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {QJsonObject{{"tableName", "v1sharetitle"}, {"tableVer", 3}, {"versions", entries}}}));
        const ShareRequest request = TaskShare::request(7, QStringLiteral("关注公众号"), 1.5);
        // The shared link is the server's base URL followed by the wechat detail route for task 7.
        const QString link = f.server->baseUrl().toString() + "/wechat/#/microjobDetail/share/7";
        using P = SocialShareService::Platform;
        // The platforms are offered in this order: QQ, WeChat chat, WeChat timeline, Qzone, Sina.
        QCOMPARE(request.platforms, (QList<P>{P::QQ, P::WechatSession, P::WechatTimeline, P::Qzone, P::Sina}));
        // The share text is the task name, the money with two decimals plus "元", and the id-5
        // suffix.
        QCOMPARE(request.shareText, QStringLiteral("关注公众号 1.50元 快来一起赚"));
        QCOMPARE(request.shareImage, QStringLiteral("app_logo"));
        for (P p : {P::QQ, P::Qzone, P::WechatSession})
            QCOMPARE(request.contents.value(p), (ShareContent{link, "宅赚任务", "", ""}));
        // The timeline gets a single title: the id-4 title, a newline, then the share text.
        QCOMPARE(request.contents.value(P::WechatTimeline).title, QStringLiteral("宅赚任务\n关注公众号 1.50元 快来一起赚"));
        // Sina's text starts with the id-2 entry and ends with the link, without the id-5 suffix.
        QCOMPARE(request.contents.value(P::Sina).text, QStringLiteral("好兼职 \n关注公众号 1.50元 ") + link);
        // The id-3 image path is turned into a full URL with the server's base.
        QCOMPARE(request.contents.value(P::Sina).image, f.server->baseUrl().toString() + "/upload/share/logo.png");
    }

    // ---- my tasks

    void myTaskTabs()
    {
        logIn(10001);
        // Each row's application id is 900 plus its task id, so the two ids can be told apart
        // later.
        serveTaskPages(*f.server, "microjob/regi/my", 3, [](int id) { return myTaskJson(900 + id, id, 0); });
        MyTaskViewController *tasks = showMyTasks();
        tasks->setScreenWidth(375);
        // Tab tags 100, 101 and 102 send type = tag − 101, that is -1, 0 and 1. Tab 100 is
        // selected on entry.
        QCOMPARE(tasks->taskType(), 100);
        QCOMPARE(f.server->requestsTo("microjob/regi/my").constFirst().param("type"), "-1");
        // The underline sits 10 in from its tab's left and is a third of the width minus 20. At
        // width 375 that is x 10 and width 105.
        QCOMPARE(tasks->lineX(), 10.0);
        QCOMPARE(tasks->lineWidth(), 375.0 / 3 - 20);
        QCOMPARE(tasks->paging()->count(), 3);

        // The selected tab sends nothing.
        tasks->topBtnAction(100);
        QCOMPARE(f.server->requestCount("microjob/regi/my"), 1);

        // A late reply of the old tab is dropped; the list empties under the loading overlay.
        f.server->setFault("microjob/regi/my", Fault::hold().once());
        // The fault holds back only this tab-101 reply. Switching tabs clears the rows and shows
        // the loading look straight away, without waiting for the reply.
        tasks->topBtnAction(101);
        QTRY_COMPARE_WITH_TIMEOUT(f.server->heldCount("microjob/regi/my"), 1, test::kReplyWithinMs);
        QCOMPARE(tasks->paging()->count(), 0);
        QCOMPARE(tasks->paging()->loadingView()->look(), int(MyLoadingView::LoadingStatusLoading));
        // Tab 102 is chosen while 101's reply is still held. 102's own reply is the one that gets
        // handled.
        QVERIFY(handled(tasks->paging(), [&] { tasks->topBtnAction(102); }));
        // Tab 102 has index 2, so its underline starts at 2 × 125 + 10 = 260.
        QCOMPARE(tasks->lineX(), 2 * 375.0 / 3 + 10);
        const QList<fake::RecordedRequest> asked = f.server->requestsTo("microjob/regi/my");
        QCOMPARE(asked.at(1).param("type"), "0");
        QCOMPARE(asked.at(2).param("type"), "1");
        // After the held reply is released, no pageHandled may follow. The list must keep tab
        // 102's three rows.
        QSignalSpy late(tasks->paging(), &ListPaging::pageHandled);
        // ClientReplies is made before the release so that waitFor sees the held reply reach the
        // client.
        test::ClientReplies replies;
        f.server->release("microjob/regi/my");
        QVERIFY(replies.waitFor("microjob/regi/my"));
        QCOMPARE(late.count(), 0);
        QCOMPARE(tasks->paging()->count(), 3);

        // The update notice reloads page 1 without the loading overlay over the rows.
        QVERIFY(handled(tasks->paging(), [] {
            // The notice reloads the current tab, type 1, and keeps the three rows showing.
            NotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(UpdateMyTaskListNotification));
        }));
        QCOMPARE(f.server->requestsTo("microjob/regi/my").constLast().param("type"), "1");
        QCOMPARE(tasks->paging()->count(), 3);

        // A row opens the task's detail with the student's status.
        tasks->didSelectRowAtIndex(2);
        // Row 2 opens task 3 (its jobId, not the application id 903). The row's status 0 is passed
        // on as the detail's regiStatus.
        auto *detail = qobject_cast<MyTaskDetailViewController *>(top());
        QVERIFY(detail);
        QCOMPARE(detail->taskId(), 3);
        QCOMPARE(detail->regiStatus(), 0);
    }

    void myTaskStatuses()
    {
        // Each known status has its own text and colour. Statuses 5 and -1 get an empty text and
        // grey (133, 133, 133).
        const QList<std::tuple<int, QString, QColor>> table{
            {0, "进行中", QColor(0, 136, 251)}, {1, "待审核", QColor(138, 36, 210)},
            {2, "不通过", QColor(255, 0, 0)},   {3, "待支付", QColor(20, 49, 116)},
            {4, "已支付", QColor(40, 178, 8)},  {9, "已结束", QColor(153, 153, 153)},
            {5, "", QColor(133, 133, 133)},     {-1, "", QColor(133, 133, 133)}};
        for (const auto &[status, text, colour] : table) {
            ZRMyTaskInfo task;
            task.status = status;
            task.name = QStringLiteral("任务");
            task.postMoney = 3;
            task.total = 8;
            // The money appears with two spaces and two decimals, and the total follows " 已完成".
            const MyTaskCellData row = MyTaskCell::fill(task);
            QCOMPARE(row.statusText, text);
            QCOMPARE(row.statusColor, colour);
            QVERIFY(row.nameText.contains("  3.00"));
            QVERIFY(row.detailText.contains(QStringLiteral(" 已完成8")));
        }
    }

    void deleteTask()
    {
        logIn(10001);
        f.server->setReplyData("microjob/regi/my", QJsonObject{{"count", 3}, {"list", QJsonArray{
            myTaskJson(901, 1, 0), myTaskJson(902, 2, 1), myTaskJson(903, 3, 2)}}});
        MyTaskViewController *tasks = showMyTasks();
        const QVariant second = QVariant::fromValue(tasks->paging()->itemAt<ZRMyTaskInfo>(1));

        // Refused: the row stays, the reason as a toast.
        f.server->setFault("microjob/regi/delete", Fault::envelope(500, QStringLiteral("审核中不能删除")).once());
        // The fault is set with once(), so this delete is refused while the next delete succeeds.
        tasks->deleteTask(second);
        QTRY_COMPARE_WITH_TIMEOUT(tasks->feedback()->toastMessages(), QStringList{"审核中不能删除"},
                                  test::kReplyWithinMs);
        QCOMPARE(tasks->paging()->count(), 3);

        // Meanwhile a refresh moved the row: the one with that id goes, not the one at its old place.
        f.server->setReplyData("microjob/regi/my", QJsonObject{{"count", 3}, {"list", QJsonArray{
            myTaskJson(904, 4, 0), myTaskJson(901, 1, 0), myTaskJson(902, 2, 1)}}});
        // After this reload the rows are 904, 901, 902, so application 902 now sits at index 2
        // instead of 1.
        QVERIFY(handled(tasks->paging(), [&] { tasks->paging()->reloadFirstPage(); }));
        // The delay holds back the reload that follows a delete, so the rows can be checked before
        // that reload lands.
        f.server->setFault("microjob/regi/my", Fault::delay(1500).once()); // the reload comes later
        QSignalSpy reload(tasks->paging(), &ListPaging::pageHandled);
        tasks->deleteTask(second);
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("microjob/regi/delete"), 2, test::kReplyWithinMs);
        // The delete sends the application id kept in the record, not the id of whatever row now
        // sits at index 1.
        QCOMPARE(f.server->requestsTo("microjob/regi/delete").constLast().param("id"), "902");
        QTRY_VERIFY_WITH_TIMEOUT(tasks->feedback()->toastMessages().contains("删除成功"),
                                 test::kReplyWithinMs);
        QList<int> ids;
        for (const ZRMyTaskInfo &task : tasks->paging()->items<ZRMyTaskInfo>())
            ids.append(task.id);
        // Only 902 is removed, so 904 and 901 stay. Removing by the old index would have dropped
        // 901.
        QCOMPARE(ids, (QList<int>{904, 901}));
        // A successful delete also asks for page 1 again. This spy sees the delayed reload arrive.
        QVERIFY(reload.wait(kelo::test::kReplyWithinMs)); // and page 1 again
    }

    void swipeActionDeletes()
    {
        logIn(10001);
        f.server->setReplyData("microjob/regi/my", QJsonObject{{"count", 2}, {"list", QJsonArray{
            myTaskJson(901, 1, 0), myTaskJson(902, 2, 1)}}});
        MyTaskViewController *tasks = showMyTasks();
        QCOMPARE(tasks->paging()->swipeActionTitle(), QStringLiteral("删除任务"));
        // Committing the swipe action on row 1 deletes the application at that row, 902.
        tasks->paging()->commitSwipeAction(1);
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("microjob/regi/delete"), 1, test::kReplyWithinMs);
        QCOMPARE(f.server->requestsTo("microjob/regi/delete").constFirst().param("id"), "902");
    }

    // ---- the views

    // The list's header picture carries its own text ("宅赚任务", "动动手指…"): it shows whole at
    // any window width, not cropped to fill a wide one.
    void headerPictureShowsWhole_data()
    {
        QTest::addColumn<int>("width");
        // The widths cover a phone width and two wider windows.
        for (int width : {375, 768, 1280})
            QTest::addRow("%d wide", width) << width;
    }
    void headerPictureShowsWhole()
    {
        QFETCH(int, width);
        serveTaskPages(*f.server, "microjob/list", 3);
        QuickEarnViewController *list = showList();
        // Each test makes its own engine. The context property is set before loading, so the QML's
        // controller binding finds the screen.
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty("testScreen", list);
        QQuickWindow *window = loadInWindow(engine, "Kelo.Tasks", "QuickEarnViewController { anchors.fill: parent; controller: testScreen }");
        QVERIFY(window);
        // Only the width varies here. The height stays at 667.
        window->resize(width, 667);
        QQuickItem *picture = findItem(window->contentItem(), "kzrw_top");
        QVERIFY(picture);
        // The picture must stretch to the full window width before the crop is checked.
        QTRY_COMPARE(picture->width(), qreal(width));
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        // pictureCut's text is the failure message, and an empty result passes.
        QVERIFY2(pictureCut(picture).isEmpty(), qPrintable(pictureCut(picture)));
    }

    // Tapping a tab in the strip moves the underline under it and loads its type; the selected
    // tab's tap sends nothing.
    void myTaskTabsInTheView()
    {
        logIn(10001);
        serveTaskPages(*f.server, "microjob/regi/my", 3, [](int id) { return myTaskJson(900 + id, id, 0); });
        MyTaskViewController *tasks = showMyTasks();
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty("testScreen", tasks);
        QQuickWindow *window = loadInWindow(engine, "Kelo.Tasks", "MyTaskViewController { anchors.fill: parent; controller: testScreen }");
        QVERIFY(window);
        QQuickItem *line = findItem(window->contentItem(), "lineView");
        QVERIFY(line);
        // Before any tap the underline sits under tab 100, with the x and width from myTaskTabs,
        // 38 from the top.
        QTRY_COMPARE(line->x(), 10.0);
        QCOMPARE(line->width(), 375.0 / 3 - 20);
        QCOMPARE(line->y(), 38.0);
        // Both of its points show, over the strip's bottom line.
        const QImage shot = window->grabWindow();
        // Both pixel rows are sampled at the underline's horizontal middle.
        for (int y : {38, 39})
            QCOMPARE(shot.pixelColor(int(line->x() + line->width() / 2), y).name(), QStringLiteral("#fe791e"));

        // Every tap goes to a tab other than the current one, so each one sends a request. The
        // final 102 makes 102 the selected tab for the check below.
        const QList<std::tuple<int, QString>> taps{{102, "1"}, {101, "0"}, {100, "-1"}, {102, "1"}};
        for (const auto &[tag, type] : taps) {
            QQuickItem *tab = findItem(window->contentItem(), QStringLiteral("topBtn%1").arg(tag));
            QVERIFY(tab);
            const int asked = f.server->requestCount("microjob/regi/my");
            // The spy is made before the tap, so the page handled for this tab is counted.
            QSignalSpy handledSpy(tasks->paging(), &ListPaging::pageHandled);
            tapCentre(window, tab);
            QVERIFY(handledSpy.wait(kelo::test::kReplyWithinMs));
            QCOMPARE(f.server->requestCount("microjob/regi/my"), asked + 1);
            QCOMPARE(f.server->requestsTo("microjob/regi/my").constLast().param("type"), type);
            QCOMPARE(tasks->taskType(), tag);
            // The underline slides under the tapped tab, 10 in from its left, as wide as before.
            const qreal tabLeft = tab->mapToScene(QPointF(0, 0)).x();
            // The underline and the tab are compared in scene coordinates, because they need not
            // share a parent.
            QTRY_COMPARE(line->mapToScene(QPointF(0, 0)).x(), tabLeft + 10);
            // The underline stays 20 narrower than its tab, matching the 10 in from each side.
            QCOMPARE(line->width(), tab->width() - 20);
        }

        QQuickItem *selected = findItem(window->contentItem(), "topBtn102");
        const int asked = f.server->requestCount("microjob/regi/my");
        tapCentre(window, selected);
        // A fixed wait is used here because the check is for a request that must not happen, which
        // QTRY cannot wait for.
        QTest::qWait(300);
        QCOMPARE(f.server->requestCount("microjob/regi/my"), asked);

        // A tap on a row opens its task.
        QQuickItem *row = swipeRowAt(window->contentItem(), 2);
        QVERIFY(row);
        // The click lands inside row 2 rather than on its swipe action, so it opens the row's
        // task, 3.
        QTest::mouseClick(window, Qt::LeftButton, {}, row->mapToScene(QPointF(100, 40)).toPoint());
        QTRY_VERIFY(qobject_cast<MyTaskDetailViewController *>(top()));
        QCOMPARE(qobject_cast<MyTaskDetailViewController *>(top())->taskId(), 3);
    }

    // Each swipe row holds its cell exactly: a cell pushed down by the style's padding covered the
    // next row's separator and, below the last row, the top of the "no more data" footer.
    void myTaskRowsHoldTheirCells()
    {
        // Seven tasks fit in one page of 10, so the footer reaches NoMoreData on the first page.
        logIn(10001);
        serveTaskPages(*f.server, "microjob/regi/my", 7, [](int id) { return myTaskJson(900 + id, id, 0); });
        MyTaskViewController *tasks = showMyTasks();
        QCOMPARE(tasks->paging()->refreshFooter()->state(), int(RefreshControlState::NoMoreData));
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty("testScreen", tasks);
        QQuickWindow *window = loadInWindow(engine, "Kelo.Tasks", "MyTaskViewController { anchors.fill: parent; controller: testScreen }");
        QVERIFY(window);
        const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        QQuickItem *last = nullptr;
        // The check waits until the last row exists and has been laid out with a height before
        // comparing any geometry.
        QTRY_VERIFY((last = swipeRowAt(window->contentItem(), 6)) && last->height() > 0);
        for (int i = 0; i < 7; ++i) {
            QQuickItem *row = swipeRowAt(window->contentItem(), i);
            QVERIFY(row);
            QQuickItem *cell = findItem(row, "myTaskCell");
            QVERIFY(cell);
            // Each cell must fill exactly its row's rectangle in the scene.
            QCOMPARE(sceneRect(cell), sceneRect(row));
        }
        QQuickItem *footer = findItem(window->contentItem(), "refreshFooter");
        QVERIFY(footer);
        // The footer must start exactly where the last row ends.
        QCOMPARE(sceneRect(footer).top(), sceneRect(last).bottom());
    }

    // Swiped left a row shows "删除任务"; tapping it deletes that row's application on the server,
    // which no longer lists it when page 1 comes again.
    void swipeDeletesInTheView()
    {
        logIn(10001);
        // No handler is set for this test, so the fixture's own list is served.
        MyTaskViewController *tasks = showMyTasks(); // the fixture: 5501, then 5488
        QCOMPARE(tasks->paging()->count(), 2);
        QQmlApplicationEngine engine;
        engine.rootContext()->setContextProperty("testScreen", tasks);
        QQuickWindow *window = loadInWindow(engine, "Kelo.Tasks", "MyTaskViewController { anchors.fill: parent; controller: testScreen }");
        QVERIFY(window);
        QQuickItem *row = nullptr;
        // Row 1 holds application 5488, the second row of the fixture.
        QTRY_VERIFY((row = swipeRowAt(window->contentItem(), 1)) && row->height() > 0);
        QVERIFY(textsUnder(row).join('|').contains(QStringLiteral("关注青禾兼职抖音号")));

        swipeLeft(window, row);
        // The swipe has to open the row before its action button is looked up.
        QTRY_VERIFY(row->property("swipeOpen").toBool());
        QQuickItem *button = findItem(row, "swipeActionButton");
        QVERIFY(button);
        // The button must slide in from the right until its left edge is inside the 375-wide view.
        QTRY_VERIFY(button->mapToScene(QPointF(0, 0)).x() < 375);
        QVERIFY(textsUnder(button).contains(QStringLiteral("删除任务")));
        // The swipe opened nothing and the other row stays closed.
        QCOMPARE(top(), tasks);
        // A swipe on one row leaves the other rows closed.
        QVERIFY(!swipeRowAt(window->contentItem(), 0)->property("swipeOpen").toBool());

        // The spy is made before the tap, so the reload that follows a delete is counted.
        QSignalSpy reload(tasks->paging(), &ListPaging::pageHandled);
        tapCentre(window, button);
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("microjob/regi/delete"), 1, test::kReplyWithinMs);
        QCOMPARE(f.server->requestsTo("microjob/regi/delete").constFirst().param("id"), "5488");
        QTRY_VERIFY_WITH_TIMEOUT(tasks->feedback()->toastMessages().contains(QStringLiteral("删除成功")),
                                 test::kReplyWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(reload.count() > 0,
                                 test::kReplyWithinMs); // page 1 again, from the server's state
        // The server no longer lists 5488, so page 1 comes back with only 5501.
        QCOMPARE(tasks->paging()->count(), 1);
        QCOMPARE(tasks->paging()->itemAt<ZRMyTaskInfo>(0).id, 5501);
        // Once the row is gone from the model, no visible row 1 remains.
        QTRY_VERIFY(!swipeRowAt(window->contentItem(), 1));
    }

    void myTasksSessionLost()
    {
        logIn(10001);
        // The very first page of my tasks fails with a 303.
        f.server->setFault("microjob/regi/my", Fault::envelope(303, QStringLiteral("登录失效")).once());
        auto *tasks = new MyTaskViewController;
        f.showStack(new ModelViewController);
        // The spy is attached before the push, because the push itself starts the first request.
        QSignalSpy handledSpy(tasks->paging(), &ListPaging::pageHandled);
        f.nav->pushViewController(tasks, false);
        QVERIFY(handledSpy.wait(kelo::test::kReplyWithinMs));
        // A tab is chosen before the session is lost, so the test can check it is kept.
        tasks->topBtnAction(101); // the tab chosen before logging in again
        QVERIFY(handledSpy.wait(kelo::test::kReplyWithinMs));
        // A second 303 arrives, this time on a reload of page 1.
        f.server->setFault("microjob/regi/my", Fault::envelope(303, QStringLiteral("登录失效")).once());
        QVERIFY(handled(tasks->paging(), [&] { tasks->paging()->reloadFirstPage(); }));
        // After the 303 there is no login, and the overlay shows the paging's session-lost text
        // and its relogin title.
        QVERIFY(!ProjectUtil::getLoginInfo());
        QCOMPARE(tasks->paging()->loadingView()->loadedText(), ListPaging::sessionLostText());
        QCOMPARE(tasks->paging()->loadingView()->reloadTitle(), ListPaging::reloginTitle());
        // This registration replaces the OpenedScreen from init for this test. cleanup removes it.
        Storyboard::main().registerScreen<StubLoginScreen>(QStringLiteral("LoginViewController"), QUrl());
        // When the session is lost, the overlay's button opens the login screen instead of
        // reloading.
        tasks->paging()->loadingView()->reloadBtnAction();
        auto *login = qobject_cast<StubLoginScreen *>(top());
        QVERIFY(login);
        // After logging in again, page 1 of the same tab.
        logIn(10001);
        // The login screen is popped first. Its action then makes the list reload.
        f.nav->popViewControllerAnimated(false);
        QVERIFY(handled(tasks->paging(), [&] { login->runAction(); }));
        const fake::RecordedRequest again = f.server->requestsTo("microjob/regi/my").constLast();
        QCOMPARE(again.param("pageNum"), "1");
        // The reload starts again from page 1 with type 0, the tab-101 choice made before the
        // session was lost.
        QCOMPARE(again.param("type"), "0");
    }
};

// QTEST_MAIN runs each private slot between init and cleanup. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_QuickEarn)
#include "tst_QuickEarn.moc"
