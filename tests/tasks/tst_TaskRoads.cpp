// The roads from a task to its photo submission, walked with the app's real screens as the
// storyboard holds them: the task list or My tasks opens the detail, and the detail's button, the
// apply alert's "继续任务" or the "applied before" reply opens the submission, which loads and
// submits for the task it was handed and, once the photos are taken, returns where the student
// came from.
#include "../discovery/JobListFixtures.h"
#include "TasksScreens.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "dotask/DoTaskViewController.h"
#include "paging/ListPaging.h"
#include "quickearn/MyTaskDetailViewController.h"
#include "quickearn/MyTaskViewController.h"
#include "quickearn/QuickEarnScreens.h"
#include "quickearn/QuickEarnViewController.h"
#include "widgets/ViewFeedback.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace kelo;
using namespace kelo::test;
using kelo::fake::Fault;

namespace {

// The one task id every fixture row carries; the test compares it against the id, jobId params of
// the detail, exec, regi/detail and submit requests, so an id lost on any road fails there.
constexpr int kTaskId = 42;
const QString kTaskName = QStringLiteral("关注公众号");
constexpr double kPostMoney = 1.5;

// Wraps one row into a list reply of two identical rows with count 2; the test waits for a paging
// count of 2 and then selects index 1, the second copy.
QJsonObject page(const QJsonObject &row)
{
    return QJsonObject{{"count", 2}, {"list", QJsonArray{row, row}}};
}

} // namespace

class tst_TaskRoads : public QObject {
    Q_OBJECT
    ListAppFixture f;

    // The screen on top of the fixture's navigation stack; each step reads it to learn which
    // screen the previous action pushed or popped to.
    ViewController *top() const { return f.nav->topViewController(); }

  private slots:
    // Both screen sets are registered on the main storyboard once for the whole run, before any
    // road asks the storyboard for a screen.
    void initTestCase()
    {
        registerQuickEarnScreens(Storyboard::main());
        registerTasksScreens(Storyboard::main());
    }
    void init() { f.init(); }
    void cleanup() { f.cleanup(); }

    // Each row is one road: regiStatus -1 starts from the task list and needs an apply (applyCode
    // 200 or 7500), while 0 or 1 starts from My tasks with no apply; editable false makes the row
    // stop once the submit button is checked.
    void roadsToTheSubmission_data()
    {
        QTest::addColumn<int>("regiStatus"); // the student's sign-up as the opener knows it; -1 none
        QTest::addColumn<int>("applyCode");  // the apply's reply (0: no apply)
        QTest::addColumn<bool>("editable");  // the submission takes photos
        // After the apply: the alert's "去查看" opens My tasks, whose row opens the task again.
        QTest::addColumn<bool>("viaMyTasks");
        // Where the submission returns: true to My tasks, false to the task list.
        QTest::addColumn<bool>("backToMyTasks");
        QTest::newRow("detail's 继续任务") << 0 << 0 << true << false << true;
        QTest::newRow("detail's 查看") << 1 << 0 << false << false << false;
        QTest::newRow("apply alert's 继续任务") << -1 << 200 << true << false << false;
        // For 7500 no alert is clicked: the exec reply itself, code 7500 with status 0, is
        // expected to lead on to the submission.
        QTest::newRow("applied before (7500)") << -1 << 7500 << true << false << false;
        QTest::newRow("apply alert's 去查看, My tasks' 继续任务") << -1 << 200 << true << true << true;
    }
    void roadsToTheSubmission()
    {
        QFETCH(int, regiStatus);
        QFETCH(int, applyCode);
        QFETCH(bool, editable);
        QFETCH(bool, viaMyTasks);
        QFETCH(bool, backToMyTasks);
        logIn(10001);
        f.server->setReplyData("microjob/list", page({{"id", kTaskId},
                                                      {"name", kTaskName},
                                                      {"postMoney", kPostMoney},
                                                      {"total", 3},
                                                      {"logo", "/upload/task/t.png"},
                                                      {"isHot", 0},
                                                      {"offTime", 0}}));
        // qMax keeps the My tasks row at status 0 when the road starts from the task list (-1), so
        // after the apply the row reopens a detail showing "继续任务".
        f.server->setReplyData("microjob/regi/my", page({{"id", 900},
                                                         {"jobId", kTaskId},
                                                         {"name", kTaskName},
                                                         {"postMoney", kPostMoney},
                                                         {"total", 3},
                                                         {"status", qMax(regiStatus, 0)},
                                                         {"logo", "/upload/task/t.png"},
                                                         {"offTime", 0}}));
        f.server->setReplyData("microjob/detail", QJsonObject{{"id", kTaskId},
                                                              {"logo", "/upload/task/t.png"},
                                                              {"name", kTaskName},
                                                              {"postMoney", kPostMoney},
                                                              {"operationPhoto", ""},
                                                              {"operationStep", QStringLiteral("关注后截图")},
                                                              {"verifyCondition", QStringLiteral("截图清晰")},
                                                              {"verifyTime", QStringLiteral("1天")},
                                                              {"iosTaskLink", ""},
                                                              {"status", 0}});
        // The sign-up detail decides editable: an empty screenshot with status 0 leaves the
        // submission open, while a stored screenshot with status 1 makes it read-only, which
        // submitEnabled then reports.
        f.server->setReplyData("microjob/regi/detail",
                               QJsonObject{{"carePoint", QStringLiteral("截图上传")},
                                           {"samplePhoto", ""},
                                           {"screenshot", editable ? "" : "/upload/task/s1.jpg"},
                                           {"status", editable ? 0 : 1}});
        // Only the 7500 row installs this fault, answering exec with an envelope of code 7500 and
        // data status 0.
        if (applyCode == 7500)
            f.server->setFault("microjob/regi/exec",
                               Fault::envelope(7500, QStringLiteral("已申请"), QJsonObject{{"status", 0}}));

        // The task list's row for a task not applied for; My tasks' row (opened from the list's bar)
        // for one applied for.
        f.showStack(new ModelViewController);
        auto *list = new QuickEarnViewController;
        f.nav->pushViewController(list, false);
        QTRY_COMPARE_WITH_TIMEOUT(list->paging()->count(), 2, test::kReplyWithinMs);
        QPointer<MyTaskViewController> mine;
        // With -1 the task list's row opens the detail; otherwise My tasks is pushed over the list
        // and its row opens it, leaving the list underneath to return to.
        if (regiStatus < 0) {
            list->didSelectRowAtIndex(1);
        } else {
            mine = new MyTaskViewController;
            f.nav->pushViewController(mine, false);
            QTRY_COMPARE_WITH_TIMEOUT(mine->paging()->count(), 2, test::kReplyWithinMs);
            mine->didSelectRowAtIndex(1);
        }
        auto *detail = qobject_cast<MyTaskDetailViewController *>(top());
        QVERIFY(detail);
        QCOMPARE(detail->taskId(), kTaskId);
        // The detail must hold exactly the opener's sign-up status, -1 when opened from the task
        // list.
        QCOMPARE(detail->regiStatus(), regiStatus);
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("microjob/detail"), 1, test::kReplyWithinMs);
        QCOMPARE(f.server->requestsTo("microjob/detail").constFirst().param("id"), QString::number(kTaskId));
        QTRY_VERIFY_WITH_TIMEOUT(detail->isLoaded(), test::kReplyWithinMs);

        // With status 0 or 1 the button opens the submission at once; with -1 it applies first,
        // sending regi/exec.
        detail->actionBtnAction();
        if (applyCode == 200) {
            // After a successful apply the alert's button 1 is "继续任务"; viaMyTasks clicks button 0
            // instead, which opens My tasks.
            QTRY_VERIFY(f.app->window()->currentAlert());
            AlertView *alert = f.app->window()->currentAlert();
            QCOMPARE(alert->buttonTitles().value(1), QStringLiteral("继续任务"));
            alert->clickButtonAtIndex(viaMyTasks ? 0 : 1);
        }
        if (applyCode) {
            QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("microjob/regi/exec"), 1, test::kReplyWithinMs);
            QCOMPARE(f.server->requestsTo("microjob/regi/exec").constFirst().param("id"),
                     QString::number(kTaskId));
        }
        // Through My tasks a second detail is opened on the same task; its button must now read
        // "继续任务", and pressing it leads to the submission.
        if (viaMyTasks) {
            QTRY_VERIFY((mine = qobject_cast<MyTaskViewController *>(top())));
            QTRY_COMPARE_WITH_TIMEOUT(mine->paging()->count(), 2, test::kReplyWithinMs);
            mine->didSelectRowAtIndex(1);
            QTRY_VERIFY((detail = qobject_cast<MyTaskDetailViewController *>(top())));
            QTRY_VERIFY_WITH_TIMEOUT(detail->isLoaded(), test::kReplyWithinMs);
            QCOMPARE(detail->actionTitle(), QStringLiteral("继续任务"));
            detail->actionBtnAction();
        }

        DoTaskViewController *screen = nullptr;
        // Every road ends with the submission on top, carrying the id, name and money of the task
        // it was opened for.
        QTRY_VERIFY((screen = qobject_cast<DoTaskViewController *>(top())));
        QCOMPARE(screen->storyboardIdentifier(), QStringLiteral("DoTaskViewController"));
        QCOMPARE(screen->title(), QStringLiteral("上传图片"));
        QCOMPARE(screen->taskId, kTaskId);
        QCOMPARE(screen->name, kTaskName);
        QCOMPARE(screen->postMoney, kPostMoney);
        QTRY_VERIFY_WITH_TIMEOUT(screen->isLoaded(), test::kReplyWithinMs);
        // The submission loads its sign-up detail exactly once, keyed by jobId rather than id.
        QCOMPARE(f.server->requestCount("microjob/regi/detail"), 1);
        QCOMPARE(f.server->requestsTo("microjob/regi/detail").constFirst().param("jobId"),
                 QString::number(kTaskId));
        QCOMPARE(screen->submitEnabled(), editable);
        if (!editable)
            return;

        // One 40×30 photo with an empty URL is enough for postTaskAction to send a photo
        // submission.
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        screen->uploadImagesView()->appendEntry(QUrl(), photo);
        // My tasks loads are counted and the toast record cleared before submitting, so the reload
        // and the toast checked afterwards can only come from the submission.
        const int myTaskLoads = f.server->requestCount("microjob/regi/my");
        ViewFeedback::window()->clearRecord();
        screen->postTaskAction();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("microjob/regi/submit/photo"), 1,
                                  test::kUploadWithinMs);
        QCOMPARE(f.server->requestsTo("microjob/regi/submit/photo").constFirst().param("jobId"),
                 QString::number(kTaskId));

        // Back where the student came from: My tasks, told on the window and reloaded; or the task
        // list, which offers the way to My tasks.
        if (backToMyTasks) {
            QVERIFY(mine);
            QTRY_COMPARE(top(), mine.data());
            QCOMPARE(ViewFeedback::window()->toastMessages(), QStringList{QStringLiteral("提交成功")});
            // Returning to My tasks reloads it exactly once more and shows no alert.
            QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("microjob/regi/my"), myTaskLoads + 1,
                                      test::kReplyWithinMs);
            QVERIFY(!f.app->window()->currentAlert());
        } else {
            QTRY_COMPARE(top(), list);
            QTRY_VERIFY(f.app->window()->currentAlert());
            QCOMPARE(f.app->window()->currentAlert()->title(), QStringLiteral("任务提交成功"));
            // Returning to the task list shows the success alert and leaves My tasks unloaded.
            QCOMPARE(f.server->requestCount("microjob/regi/my"), myTaskLoads);
        }
        QCOMPARE(int(f.nav->viewControllers().indexOf(list)), 1);
    }
};

QTEST_MAIN(tst_TaskRoads)
#include "tst_TaskRoads.moc"
