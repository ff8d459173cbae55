// The screen model without a window: the error rule, the forced-update alert, navigation and the
// in-window state, the storyboard, notifications and the phone call.
#include "AppContext.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/LoginScreen.h"
#include "base/ModelTableViewController.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/PlatformServices.h"
#include "base/ScreenClock.h"
#include "base/ScrollTopRule.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "client/ZRWebClient.h"
#include "services/RecordingServices.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyDatePicker.h"
#include "widgets/MyLoadingView.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;

namespace {

// A screen that records its build order and its appearances.
class ProbeViewController : public ModelViewController {
    Q_OBJECT
  public:
    // Filled in call order by the overrides below, so screenBuildsInOrderOnItsFirstPush can
    // require layoutSubViews strictly before firstLoad, and exactly those two entries even after a
    // later loadViewIfNeeded.
    QStringList steps;
    // Background colour read while layoutSubViews runs, which shows whether the base screen has
    // already set its default colour, (240, 240, 240), before layout starts.
    QColor colourAtLayout;
    // Counted in viewWillAppear. The root reads 1 right after init, because setting it as the
    // window's root shows it, and a covered screen reaches 2 once the screen above it is popped.
    int appearances = 0;
    // Counted in viewDidDisappear. Covering a screen raises it, but a screen under an
    // OverCurrentContext sheet must keep the same count.
    int disappearances = 0;

  protected:
    // Records only and calls no base version, so anything the base does around layout, such as
    // setting the background, has already happened when this runs.
    void layoutSubViews() override
    {
        steps << QStringLiteral("layoutSubViews");
        colourAtLayout = backgroundColor();
    }
    // Runs after layoutSubViews on the first push and never again for the same screen.
    void firstLoad() override { steps << QStringLiteral("firstLoad"); }
    void viewWillAppear() override { ++appearances; }
    void viewDidDisappear() override { ++disappearances; }
};

// The login screen as the base screens see it: it keeps the step to run after a login.
class StubLoginViewController : public ModelViewController, public LoginScreen {
    Q_OBJECT
  public:
    // The step handed over by loginSuccessHandle, kept so the test can run it by hand in place of
    // a finished login.
    std::function<void()> afterLogin;
    // Stores the action instead of running it. sessionLostOverlayOnADetailScreen runs it once
    // while the detail screen exists and once after that screen was deleted.
    void loginSuccessHandle(std::function<void()> action) override { afterLogin = std::move(action); }
};

// A table screen with no overrides, used to check the base data source's empty answers: zero
// sections, and zero rows in section 0.
class PlainTableViewController : public ModelTableViewController {
    Q_OBJECT
};

// A stored login (id 7, with a token). Tests save it before a reply so that
// ProjectUtil::isLoggedIn shows afterwards whether the error rule logged the user out.
ZRLoginData someLogin()
{
    return test::loginRecord(7, QStringLiteral("token-1"), QStringLiteral("13800000000"));
}

// Builds a reply envelope directly, without the network, for tests that feed
// handleErrorWithErrorResponse or handleSessionLost. data defaults to an undefined JSON value, the
// same value as the "absent" row of upgradeButton.
ZRReply replyWith(int code, const QString &codeInfo, const QJsonValue &data = QJsonValue::Undefined)
{
    ZRNomalResponse r;
    r.code = code;
    r.codeInfo = codeInfo;
    r.data = data;
    return ZRReply::make(r);
}

} // namespace

// Each test starts from the state init builds: a reset AppContext whose settings and data live in
// a new temporary directory, recording dialler, opener and quit services, and a window whose root
// is a navigation stack over one ProbeViewController.
class tst_BaseControllers : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Held so cleanup can destroy the delegate, and with it the window and its screens, before
    // AppContext is reset.
    std::unique_ptr<AppDelegate> m_app;
    // Installed in init in place of the platform services. Tests read its calls, opened and
    // statuses lists instead of dialling, opening links or quitting.
    RecordingDialler m_dialler;
    RecordingLinkOpener m_opener;
    RecordingAppQuit m_quit;
    // Rebuilt by every init and handed to the window as its root. The test never deletes it;
    // cleanup only resets m_app.
    NavigationController *m_nav = nullptr;
    ProbeViewController *m_root = nullptr;

    // Toasts and alerts that belong to the window rather than to a screen are read here. errorRule
    // requires the screen's own feedback to stay empty.
    ViewFeedback *windowFeedback() const { return m_app->window()->feedback(); }

    // Pushes without animation. When the call returns, the new screen is in the window and the one
    // below has left it, which the isInWindow checks rely on.
    ProbeViewController *pushProbe()
    {
        auto *probe = new ProbeViewController;
        m_nav->pushViewController(probe, false);
        return probe;
    }

  private slots:
    // Order matters. The context is reset before it is pointed at the new temporary directory, the
    // services are installed before the AppDelegate is made, and the feedback record is cleared
    // last so nothing shown while setting the root counts.
    void init()
    {
        AppContext::reset();
        m_dir = std::make_unique<QTemporaryDir>();
        AppContext::setSettingsFilePath(m_dir->filePath(QStringLiteral("settings.ini")));
        AppContext::setDataDir(m_dir->path());
        m_dialler.calls.clear();
        m_opener.opened.clear();
        // Drops the acceptance rule left by an earlier upgradeButton row.
        m_opener.accepts = nullptr;
        m_quit.statuses.clear();
        services::setDialler(&m_dialler);
        services::setLinkOpener(&m_opener);
        services::setAppQuit(&m_quit);
        m_app = std::make_unique<AppDelegate>();
        m_root = new ProbeViewController;
        m_nav = new NavigationController(m_root);
        m_app->window()->setRootViewController(m_nav);
        windowFeedback()->clearRecord();
    }

    // The delegate goes first, then the context. Flushing deferred deletes makes screens released
    // with deleteLater during the test disappear before the next init.
    void cleanup()
    {
        m_app.reset();
        AppContext::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- the error rule

    void errorRule_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("codeInfo");
        // True when a second screen is pushed over the one that handles the error, so that screen
        // has left the window.
        QTest::addColumn<bool>("leftWindow");
        QTest::addColumn<QString>("toast"); // null: no toast
        QTest::addColumn<QString>("alert"); // null: no alert "提示" with this message
        // Whether the rule clears the saved login. The test saves one before every row.
        QTest::addColumn<bool>("loggedOut");

        const QString twenty = QStringLiteral("报名人数已满请选择其他职位谢谢您的关注好"); // 20 UTF-16 units
        // One UTF-16 unit over the limit. The 20/21 pair pins the boundary between a toast and an
        // alert.
        const QString twentyOne = twenty + QStringLiteral("的");
        // Checked here as well, because every toast/alert row depends on this length.
        QCOMPARE(twenty.size(), 20);

        // Codes 302, 303 and 304 log the user out with neither toast nor alert, whatever their
        // text, even an empty one.
        QTest::newRow("302") << 302 << QStringLiteral("已在另一设备登录") << false << QString() << QString()
                             << true;
        QTest::newRow("303") << 303 << QStringLiteral("x") << false << QString() << QString() << true;
        QTest::newRow("304") << 304 << QString() << false << QString() << QString() << true;
        // A refusal of 20 units or fewer becomes a toast on the window.
        QTest::newRow("20 characters: toast") << 500 << twenty << false << twenty << QString() << false;
        // At 21 units the same refusal becomes an alert titled 提示 with one button, 确定.
        QTest::newRow("21 characters: alert") << 500 << twentyOne << false << QString() << twentyOne << false;
        // An empty message still goes the toast way, but records no message.
        QTest::newRow("empty: toast, which shows nothing")
            << 500 << QString() << false << QString() << QString() << false;
        // The time-out code with its own text is toasted like any short refusal.
        QTest::newRow("time-out text")
            << ZRCodeTimedOut << ZRTimedOutText() << false << ZRTimedOutText() << QString() << false;
        // Once the screen is covered, a short refusal shows nothing at all.
        QTest::newRow("left the window: no toast")
            << 500 << twenty << true << QString() << QString() << false;
        // A long refusal still raises its alert while the screen is covered.
        QTest::newRow("left the window: alert still")
            << 500 << twentyOne << true << QString() << twentyOne << false;
    }

    // Runs one row of the table: it saves a login, pushes the handling screen, optionally covers
    // it, feeds it one reply, then reads the window's toasts and alerts and the login state.
    void errorRule()
    {
        QFETCH(int, code);
        QFETCH(QString, codeInfo);
        QFETCH(bool, leftWindow);
        QFETCH(QString, toast);
        QFETCH(QString, alert);
        QFETCH(bool, loggedOut);

        // Saved first, so that loggedOut tells whether the rule removed a login that existed.
        ProjectUtil::saveLoginInfoWith(someLogin());
        ProbeViewController *screen = pushProbe();
        QVERIFY(screen->isInWindow());
        if (leftWindow) {
            // The second probe covers the first, which is what makes the handling screen leave the
            // window.
            pushProbe();
            QVERIFY(!screen->isInWindow());
        }
        screen->handleErrorWithErrorResponse(replyWith(code, codeInfo));

        // A null toast column means no toast at all, not a single empty one. The empty-message row
        // therefore also expects an empty list.
        QCOMPARE(windowFeedback()->toastMessages(), toast.isNull() ? QStringList() : QStringList{toast});
        QVERIFY(screen->feedback()->toastMessages().isEmpty());
        const QList<AlertView *> alerts = m_app->window()->alerts();
        if (alert.isNull()) {
            QVERIFY(alerts.isEmpty());
        } else {
            QCOMPARE(alerts.size(), 1);
            QCOMPARE(alerts.at(0)->title(), QStringLiteral("提示"));
            QCOMPARE(alerts.at(0)->message(), alert);
            QCOMPARE(alerts.at(0)->buttonTitles(), QStringList{QStringLiteral("确定")});
            // Clicking the only button must close the alert and leave no other one behind.
            alerts.at(0)->clickButtonAtIndex(0);
            QVERIFY(m_app->window()->alerts().isEmpty());
        }
        QCOMPARE(ProjectUtil::isLoggedIn(), !loggedOut);
        // No row here carries code 301, and none leaves AppDelegate::alertShow set.
        QVERIFY(!m_app->alertShow());
    }

    // Two real requests both come back from the server with code 301. Only the first may raise the
    // update alert, keep its address and leave the login in place.
    void forcedUpdateFromTheServerShowsOneAlertPerRun()
    {
        auto server = test::startFakeServer();
        const QString path = QStringLiteral("/v1/api/stu/job/regi/insert");
        // An envelope fault makes the server answer with this code, message and data instead of a
        // normal reply.
        fake::Fault fault;
        fault.kind = fake::Fault::Envelope;
        fault.code = 301;
        fault.codeInfo = QStringLiteral("发现新版本，请升级");
        fault.data = QStringLiteral("https://www.kelo.cn/download");
        server->setFault(path, fault);

        ProjectUtil::saveLoginInfoWith(someLogin());
        ProbeViewController *screen = pushProbe();
        int replies = 0;
        // After each reply the fault is changed, so the second reply brings a different message
        // and address.
        for (int i = 0; i < 2; ++i) {
            ZRWebClient::registerJobWithParams({{QStringLiteral("jobId"), 1}}, screen,
                                               [&](const ZRReply &reply) {
                                                   ++replies;
                                                   QVERIFY(reply.code() == ZRCodeForceUpdate);
                                                   screen->handleErrorWithErrorResponse(reply);
                                               });
            // Waits for this round's reply before changing the fault, so the two replies cannot
            // share one setting.
            QTRY_COMPARE_WITH_TIMEOUT(replies, i + 1, test::kReplyWithinMs);
            // The second reply carries another message, which must not replace the first.
            fault.codeInfo = QStringLiteral("第二条");
            fault.data = QStringLiteral("https://other.example/");
            server->setFault(path, fault);
        }

        const QList<AlertView *> alerts = m_app->window()->alerts();
        QCOMPARE(alerts.size(), 1);
        // The update alert carries kUpdateAlertTag, which sets it apart from the plain 提示 alerts
        // of the error rule.
        QCOMPARE(alerts.at(0)->tag(), AppDelegate::kUpdateAlertTag);
        QCOMPARE(alerts.at(0)->title(), QStringLiteral("提示"));
        QCOMPARE(alerts.at(0)->message(), QStringLiteral("发现新版本，请升级"));
        QCOMPARE(alerts.at(0)->buttonTitles(),
                 (QStringList{QStringLiteral("退出"), QStringLiteral("立即升级")}));
        // The address is the first reply's. The second reply's message and address are ignored
        // while the first alert stands.
        QCOMPARE(m_app->updateUrl(), std::optional<QString>(QStringLiteral("https://www.kelo.cn/download")));
        QVERIFY(windowFeedback()->toastMessages().isEmpty());
        // A forced update neither toasts nor logs out.
        QVERIFY(ProjectUtil::isLoggedIn());

        // Index 1 is the upgrade button: it opens the stored address and does not quit.
        alerts.at(0)->clickButtonAtIndex(1);
        QCOMPARE(m_opener.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.kelo.cn/download"))});
        QVERIFY(m_quit.statuses.isEmpty());
        QVERIFY(m_app->window()->alerts().isEmpty());
        // Once answered, the run shows no other update alert.
        screen->handleErrorWithErrorResponse(
            replyWith(301, QStringLiteral("again"), QStringLiteral("https://a.b/")));
        QVERIFY(m_app->window()->alerts().isEmpty());
    }

    // An action's reply that comes in after its screen left: the effects run whatever became of
    // the screen, the screen's own work only while it is there and not released (a popped screen
    // waits for its view before it is deleted), and a failure without a screen takes the error
    // rule's window part.
    void outlivingReplies_data()
    {
        QTest::addColumn<QString>("screen"); // "shown", "released" (popped, not deleted yet), "deleted"
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("codeInfo");
        // Whether the second callback given to outlivingReply, the screen's own work, runs.
        QTest::addColumn<bool>("screenWork");
        QTest::addColumn<QString>("alert"); // title of the alert on the window; empty for none
        QTest::addColumn<bool>("loggedOut");

        // Twenty-one UTF-16 units, one over the toast limit, so every failing row that uses it
        // expects an alert.
        const QString longText = QStringLiteral("报名人数已满请选择其他职位谢谢您的关注好的");
        QTest::newRow("shown, success") << "shown" << 200 << QString() << true << QString() << false;
        QTest::newRow("released, success") << "released" << 200 << QString() << false << QString() << false;
        QTest::newRow("deleted, success") << "deleted" << 200 << QString() << false << QString() << false;
        // A released screen gets no work, but its long refusal still reaches the window as an
        // alert.
        QTest::newRow("released, long refusal") << "released" << 500 << longText << false << "提示" << false;
        QTest::newRow("deleted, long refusal") << "deleted" << 500 << longText << false << "提示" << false;
        // With the screen gone, a short refusal is toasted on the window instead.
        QTest::newRow("deleted, short refusal: a toast on the window")
            << "deleted" << 500 << QStringLiteral("已满") << false << QString() << false;
        // Losing the session logs out even with no screen left, and shows nothing.
        QTest::newRow("deleted, session lost") << "deleted" << 303 << QStringLiteral("x") << false << QString()
                                               << true;
        // A forced update still raises the tagged update alert after its screen was deleted.
        QTest::newRow("deleted, forced update") << "deleted" << 301 << QStringLiteral("请升级") << false << "提示"
                                                << false;
    }

    // Holds the request on the server, changes what became of the screen, then releases the reply.
    // Effects must run exactly once, and work only for a shown screen.
    void outlivingReplies()
    {
        QFETCH(QString, screen);
        QFETCH(int, code);
        QFETCH(QString, codeInfo);
        QFETCH(bool, screenWork);
        QFETCH(QString, alert);
        QFETCH(bool, loggedOut);

        auto server = test::startFakeServer();
        const QString path = QStringLiteral("/v1/api/stu/job/regi/insert");
        fake::Fault fault = fake::Fault::envelope(code, codeInfo);
        // A held fault keeps the reply on the server until release, so the screen can be popped or
        // deleted while its request waits.
        fault.held = true;
        server->setFault(path, fault);
        ProjectUtil::saveLoginInfoWith(someLogin());
        // A long release delay keeps the popped screen alive but released, which is the state the
        // "released" rows test.
        if (screen == QLatin1String("released"))
            m_nav->setReleaseDelayMs(60000);

        // A QPointer, so the test can tell whether the screen was deleted before the reply came
        // in.
        QPointer<ProbeViewController> probe = pushProbe();
        int effects = 0;
        int work = 0;
        // No owner is passed. outlivingReply splits the answer into effects, which always run, and
        // work, which runs only while the screen is shown and not released.
        ZRWebClient::registerJobWithParams({{QStringLiteral("jobId"), 1}}, nullptr,
                                           probe->outlivingReply([&](const ZRReply &) { ++effects; },
                                                                 [&](const ZRReply &) { ++work; }));
        // Waits until the server really holds the request before touching the screen.
        QTRY_COMPARE_WITH_TIMEOUT(server->heldCount(path), 1, test::kReplyWithinMs);
        if (screen != QLatin1String("shown"))
            m_nav->popViewControllerAnimated(false);
        // Flushing deferred deletes removes the popped screen in the "deleted" rows. In the
        // "released" rows the release delay keeps it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(probe.isNull(), screen == QLatin1String("deleted"));

        server->release(path);
        // The reply arrives through the event loop, so the check retries until the effects have
        // run.
        QTRY_COMPARE(effects, 1);
        QCOMPARE(work, screenWork ? 1 : 0);
        const QList<AlertView *> alerts = m_app->window()->alerts();
        QCOMPARE(alerts.size(), alert.isEmpty() ? 0 : 1);
        if (!alerts.isEmpty()) {
            QCOMPARE(alerts.at(0)->title(), alert);
            QCOMPARE(alerts.at(0)->message(), codeInfo);
            // Only the forced-update alert is tagged. A plain long-refusal alert carries tag 0.
            QCOMPARE(alerts.at(0)->tag(), code == 301 ? AppDelegate::kUpdateAlertTag : 0);
        }
        // A short refusal is told on the window once the screen is gone.
        const bool shortRefusal = !screenWork && alert.isEmpty() && code != 200 && code != 303;
        // Example: the "deleted, short refusal" row has no work, no alert and code 500, so 已满 must
        // be toasted on the window. Code 200 and the logout code 303 toast nothing.
        QCOMPARE(windowFeedback()->toastMessages(), shortRefusal ? QStringList{codeInfo} : QStringList());
        QCOMPARE(ProjectUtil::isLoggedIn(), !loggedOut);
    }

    // Each row answers a 301 reply with one data value and presses upgrade. Only a web address
    // that the opener accepts is opened; every other value, including a refused https address, a
    // file address, empty text, an absent value, an object or a number, toasts 升级地址错误.
    void upgradeButton_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<bool>("openerAccepts");
        QTest::addColumn<int>("opened");
        QTest::addColumn<QStringList>("toasts");

        const QStringList wrong{QStringLiteral("升级地址错误")};
        QTest::newRow("web address") << QJsonValue(QStringLiteral("http://kelo.cn/app")) << true << 1
                                     << QStringList();
        QTest::newRow("cannot be opened")
            << QJsonValue(QStringLiteral("https://kelo.cn/app")) << false << 0 << wrong;
        QTest::newRow("not an address") << QJsonValue(QStringLiteral("升级")) << true << 0 << wrong;
        QTest::newRow("not a web address")
            << QJsonValue(QStringLiteral("file:///etc/passwd")) << true << 0 << wrong;
        QTest::newRow("empty text") << QJsonValue(QString()) << true << 0 << wrong;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << true << 0 << wrong;
        QTest::newRow("dictionary")
            << QJsonValue(QJsonObject{{QStringLiteral("balance"), 1}}) << true << 0 << wrong;
        QTest::newRow("number") << QJsonValue(3) << true << 0 << wrong;
    }

    void upgradeButton()
    {
        QFETCH(QJsonValue, data);
        QFETCH(bool, openerAccepts);
        QFETCH(int, opened);
        QFETCH(QStringList, toasts);

        // The opener's answer for this row. The "cannot be opened" row refuses a well-formed https
        // address.
        m_opener.accepts = [openerAccepts](const QUrl &) { return openerAccepts; };
        ProbeViewController *screen = pushProbe();
        screen->handleErrorWithErrorResponse(replyWith(301, QStringLiteral("请升级"), data));
        AlertView *alert = m_app->window()->currentAlert();
        QVERIFY(alert);
        QCOMPARE(alert->tag(), AppDelegate::kUpdateAlertTag);
        // Index 1 is the upgrade button.
        alert->clickButtonAtIndex(1);
        QCOMPARE(m_opener.opened.size(), opened);
        QCOMPARE(windowFeedback()->toastMessages(), toasts);
        QVERIFY(m_app->window()->alerts().isEmpty());
        // A failed upgrade closes the alert but neither starts the exit animation nor quits.
        QVERIFY(!m_app->window()->isExiting());
        QVERIFY(m_quit.statuses.isEmpty());
    }

    // The quit button starts the window's exit animation at once. It quits with status 0 only
    // after kExitAnimationMs, and opens nothing.
    void quitButtonShrinksTheWindowThenQuitsWithZero()
    {
        m_app->showUpdateAlertViewWithMessage(QStringLiteral("请升级"), QStringLiteral("https://kelo.cn"));
        QElapsedTimer clock;
        clock.start();
        m_app->window()->currentAlert()->clickButtonAtIndex(0);
        QVERIFY(m_app->window()->isExiting());
        // Nothing is quit synchronously. The quit waits for the animation.
        QVERIFY(m_quit.statuses.isEmpty());
        QTRY_COMPARE(m_quit.statuses, QList<int>{0});
        // Lower bound with 20 ms of slack for timer granularity: quitting earlier than the
        // animation length fails here.
        QVERIFY(clock.elapsed() >= AppDelegate::kExitAnimationMs - 20);
        QVERIFY(m_opener.opened.isEmpty());
    }

    // ---- screens and navigation

    void screenBuildsInOrderOnItsFirstPush()
    {
        // Making a screen does not load its view; the first push does.
        auto *probe = new ProbeViewController;
        QVERIFY(!probe->isViewLoaded());
        // Even an animated push builds the view before returning.
        m_nav->pushViewController(probe, true);
        QCOMPARE(probe->steps, (QStringList{QStringLiteral("layoutSubViews"), QStringLiteral("firstLoad")}));
        QCOMPARE(probe->colourAtLayout, QColor(240, 240, 240));
        // A second load request repeats neither step.
        probe->loadViewIfNeeded();
        QCOMPARE(probe->steps.size(), 2);

        PlainTableViewController table;
        // The base table source reports no sections, and zero rows even for section 0.
        QCOMPARE(table.numberOfSections(), 0);
        QCOMPARE(table.numberOfRowsInSection(0), 0);
    }

    void navigationStackAndWindowState()
    {
        // The root appeared once, when init made its stack the window's root.
        QCOMPARE(m_root->appearances, 1);
        QVERIFY(m_root->isInWindow());
        // The outer stack is not itself inside another stack.
        QCOMPARE(m_nav->navigationController(), nullptr);

        ProbeViewController *a = pushProbe();
        // Only a sets the flag. The stack still reports a hidden bottom bar while b, which does
        // not set it, is on top.
        a->setHidesBottomBarWhenPushed(true);
        ProbeViewController *b = pushProbe();
        QCOMPARE(m_nav->viewControllers(), (QList<ViewController *>{m_root, a, b}));
        QCOMPARE(b->navigationController(), m_nav);
        QCOMPARE(m_nav->viewControllerBelow(b), a);
        QVERIFY(b->isInWindow());
        QVERIFY(!a->isInWindow());
        QVERIFY(!m_root->isInWindow());
        // Covering a counts one disappearance; the root under it is out of the window too.
        QCOMPARE(a->disappearances, 1);
        QVERIFY(m_nav->hidesBottomBar());

        QPointer<ProbeViewController> gone = b;
        // An animated pop shows a again at once but deletes b later, so the test waits on the
        // QPointer.
        m_nav->popViewControllerAnimated(true);
        QVERIFY(a->isInWindow());
        QCOMPARE(a->appearances, 2);
        QTRY_VERIFY(gone.isNull());

        pushProbe();
        pushProbe();
        // Pops both screens above a in one step: depth 2 means the root plus a.
        m_nav->popToViewController(a, false);
        QCOMPARE(m_nav->depth(), 2);
        m_nav->popToRootViewControllerAnimated(true);
        QCOMPARE(m_nav->viewControllers(), QList<ViewController *>{m_root});
        // With only the root left, no screen asks to hide the bottom bar.
        QVERIFY(!m_nav->hidesBottomBar());
        // Popping the root is ignored.
        m_nav->popViewControllerAnimated(true);
        QCOMPARE(m_nav->depth(), 1); // the root stays

        // A screen taken by another stack leaves this one.
        ProbeViewController *d = pushProbe();
        NavigationController other(new ProbeViewController);
        // Pushing d onto another stack takes it out of m_nav, which then shows its root again.
        other.pushViewController(d, false);
        QCOMPARE(m_nav->viewControllers(), QList<ViewController *>{m_root});
        QCOMPARE(d->navigationController(), &other);
        QVERIFY(m_root->isInWindow());

        // A screen deleted while on the stack simply leaves it.
        ProbeViewController *c = pushProbe();
        // Deleting a screen directly takes it off the stack, and the root comes back into the
        // window.
        delete c;
        QCOMPARE(m_nav->topViewController(), m_root);
        QVERIFY(m_root->isInWindow());
    }

    void presentedScreenCoversTheRoot()
    {
        auto *modalRoot = new ProbeViewController;
        // Presenting a stack over the root puts the stack's root in the window and takes the
        // presenter out.
        m_root->presentViewController(new NavigationController(modalRoot));
        QVERIFY(modalRoot->isInWindow());
        QVERIFY(!m_root->isInWindow());
        modalRoot->dismissViewControllerAnimated(true);
        QVERIFY(m_root->isInWindow());
        QVERIFY(!modalRoot->isInWindow());

        // A new root closes what was presented over the old one, and keeps an old root it wraps.
        QPointer<ProbeViewController> modal = new ProbeViewController;
        m_root->presentViewController(modal);
        QPointer<NavigationController> oldRoot = m_nav;
        // The wrapper takes the old stack as its root, so the old stack must survive the root
        // change below.
        auto *wrapper = new NavigationController(m_nav);
        // Setting a new root dismisses what was presented over the old one.
        m_app->window()->setRootViewController(wrapper);
        QVERIFY(m_app->window()->presentedViewControllers().isEmpty());
        QVERIFY(m_root->isInWindow());
        // After deferred deletes the dismissed modal is gone, but the wrapped old stack is not.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(modal.isNull());
        QVERIFY(!oldRoot.isNull());
        // Replacing the wrapper with a plain screen deletes the wrapper together with the old
        // stack inside it.
        m_app->window()->setRootViewController(new ProbeViewController);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(oldRoot.isNull());
    }

    void aScreenLetGoOfPresentsNothing()
    {
        // Covered by a pushed screen, it still presents.
        ProbeViewController *popped = pushProbe();
        auto *sheet = new ProbeViewController;
        // The root is covered by a pushed screen, yet it can still present.
        m_root->presentViewController(sheet);
        QCOMPARE(m_app->window()->presentedViewControllers(), QList<ViewController *>{sheet});
        sheet->dismissViewControllerAnimated(false);

        // Popped, its late presentation (an album listed after back) is dropped.
        m_nav->popViewControllerAnimated(false);
        // After the pop the screen is released and waits for deletion.
        QVERIFY(popped->isReleased());
        QPointer<ProbeViewController> late = new ProbeViewController;
        // A released screen's presentation is dropped, and the dropped screen is deleted on the
        // next flush.
        popped->presentViewController(late);
        QVERIFY(m_app->window()->presentedViewControllers().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(late.isNull());
    }

    void overContextPresentationKeepsThePresenterAndDismissalAnimates()
    {
        Window *window = m_app->window();
        auto *browser = new ProbeViewController;
        // A full-screen presentation takes the root out of the window, and the root itself has no
        // presenter.
        m_root->presentViewController(browser);
        QCOMPARE(browser->presentingViewController(), m_root);
        QVERIFY(!m_root->isInWindow());
        QVERIFY(!m_root->presentingViewController());

        // A share sheet over the browser: the browser stays in the window and sees no disappearance.
        auto *sheet = new ProbeViewController;
        // Over the current context the presenter stays in the window and gets no viewDidDisappear.
        sheet->setModalPresentationStyle(ViewController::OverCurrentContext);
        // Baseline, so the check after presenting the sheet compares against the count the browser
        // already had.
        const int gone = browser->disappearances;
        browser->presentViewController(sheet);
        QVERIFY(sheet->isInWindow());
        QVERIFY(browser->isInWindow());
        QVERIFY(!m_root->isInWindow());
        QCOMPARE(browser->disappearances, gone);
        QCOMPARE(sheet->presentingViewController(), browser);
        // Two presentation rows are drawn: the browser and the sheet over it.
        QCOMPARE(window->presentations()->rowCount(), 2);

        // Animated, the sheet leaves the window at once but is drawn (and kept) while it slides away.
        ManualScreenClock clock;
        ScreenClock::install(&clock);
        window->setDismissAnimationMs(300);
        QPointer<ProbeViewController> leaving = sheet;
        // An animated dismissal takes the sheet out of the window and out of
        // presentedViewControllers at once. Its row stays, and isDismissing reports it, until the
        // animation ends.
        sheet->dismissViewControllerAnimated(true);
        QVERIFY(!sheet->isInWindow());
        QVERIFY(browser->isInWindow());
        QVERIFY(window->isDismissing(sheet));
        QCOMPARE(window->presentedViewControllers(), QList<ViewController *>{browser});
        QCOMPARE(window->presentations()->rowCount(), 2);
        // At 299 ms the sheet is still drawn and not deleted; at 300 ms its row goes and it is
        // deleted.
        clock.advance(299);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!leaving.isNull());
        clock.advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(leaving.isNull());
        QCOMPARE(window->presentations()->rowCount(), 1);

        // Without animation it goes at once.
        QPointer<ProbeViewController> second = browser;
        // Without animation the row goes and the screen is deleted on the next flush, with no
        // clock involved.
        browser->dismissViewControllerAnimated(false);
        QCOMPARE(window->presentations()->rowCount(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second.isNull());
        QVERIFY(m_root->isInWindow());
        // Uninstalls the manual clock so later tests run on the real one.
        ScreenClock::install(nullptr);
    }

    void alertAnswersGoToTheHandlerOrTheScreen()
    {
        // A screen that records its delegate answers as (tag, button index) pairs.
        struct Answering : ModelViewController {
            QList<QPair<int, int>> answers;
            void alertViewClickedButtonAtIndex(AlertView *alert, int index) override
            {
                answers.append({alert->tag(), index});
            }
        };
        auto *screen = new Answering;
        m_nav->pushViewController(screen, false);
        // No handler is given, so the answer to alert a goes to the screen's
        // alertViewClickedButtonAtIndex.
        screen->showAlert(QStringLiteral("提示"), QStringLiteral("a"),
                          {QStringLiteral("取消"), QStringLiteral("去设置")}, 101);
        int handled = -1;
        // Alert b, shown later, comes over a. Its handler takes the answer instead of the screen.
        screen->showAlert(QStringLiteral("提示"), QStringLiteral("b"), {QStringLiteral("确定")}, 102,
                          [&handled](int index) { handled = index; });
        QCOMPARE(m_app->window()->currentAlert()->message(), QStringLiteral("b"));
        m_app->window()->currentAlert()->clickButtonAtIndex(0);
        QCOMPARE(handled, 0);
        QCOMPARE(m_app->window()->currentAlert()->message(), QStringLiteral("a"));
        m_app->window()->currentAlert()->clickButtonAtIndex(1);
        // Only alert a reached the screen, as tag 101 with button 1. Alert b's answer went to its
        // handler.
        QCOMPARE(screen->answers, (QList<QPair<int, int>>{{101, 1}}));

        // An alert outliving its screen answers nobody.
        screen->showAlert(QString(), QStringLiteral("c"), {QStringLiteral("确定")}, 103);
        AlertView *orphan = m_app->window()->currentAlert();
        // The screen is popped and deleted while its alert is still up. Clicking the alert
        // afterwards only closes it.
        m_nav->popViewControllerAnimated(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        orphan->clickButtonAtIndex(0);
        QVERIFY(m_app->window()->alerts().isEmpty());

        // The cancel title comes after the two options, so the cancel button's index is 2, which
        // the handler receives.
        m_root->showActionSheet(QStringLiteral("选择"), {QStringLiteral("拍照"), QStringLiteral("相册")},
                                QStringLiteral("取消"), 0, [&handled](int index) { handled = index; });
        AlertView *sheet = m_app->window()->currentAlert();
        QCOMPARE(sheet->style(), AlertView::ActionSheet);
        QCOMPARE(sheet->cancelButtonIndex(), 2);
        sheet->clickButtonAtIndex(2);
        QCOMPARE(handled, 2);
    }

    void textAlertAnswersWithTheTypedText()
    {
        QList<QPair<int, QString>> answers;
        // The returned alert is the window's current one. Its answer brings both the button index
        // and the typed text.
        AlertView *alert = m_root->showTextAlert(
            QStringLiteral("请输入F码"), QString(), QStringLiteral("请输入F码"),
            {QStringLiteral("取消"), QStringLiteral("确认")}, 101,
            [&answers](int index, const QString &text) { answers.append({index, text}); });
        QCOMPARE(m_app->window()->currentAlert(), alert);
        QCOMPARE(alert->style(), AlertView::PlainTextInput);
        QVERIFY(alert->hasTextField());
        QCOMPARE(alert->placeholder(), QStringLiteral("请输入F码"));
        QVERIFY(alert->latinKeyboard());
        QCOMPARE(alert->tag(), 101);
        // The text reaches the handler as typed, with no trimming.
        alert->setText(QStringLiteral(" F12 "));
        alert->clickButtonAtIndex(1);
        QCOMPARE(answers, (QList<QPair<int, QString>>{{1, QStringLiteral(" F12 ")}}));

        // Without a handler the screen's delegate operation reads the text from the alert.
        struct Answering : ModelViewController {
            QStringList texts;
            void alertViewClickedButtonAtIndex(AlertView *alert, int index) override
            {
                texts << QStringLiteral("%1:%2:%3").arg(alert->tag()).arg(index).arg(alert->text());
            }
        };
        auto *screen = new Answering;
        m_nav->pushViewController(screen, false);
        // Without a handler the answer goes to the screen, and the screen reads the text back from
        // the alert.
        screen->showTextAlert(QStringLiteral("请输入F码"), QString(), QString(),
                              {QStringLiteral("取消"), QStringLiteral("确认")}, 101);
        m_app->window()->currentAlert()->clickButtonAtIndex(0);
        // Cancel at index 0 with nothing typed gives tag 101, index 0 and an empty text.
        QCOMPARE(screen->texts, QStringList{QStringLiteral("101:0:")});
        QVERIFY(!m_app->window()->currentAlert());
    }

    void popupSlotSitsUnderTheAlerts()
    {
        Window *window = m_app->window();
        // Counts changes of the window's pop-up list. The check at the end only asks for a loose
        // lower bound.
        QSignalSpy changed(window, &Window::popupsChanged);
        // The pop-up is made with the root as its screen. Pop-ups are listed in the order shown,
        // and the last one is current.
        auto *first = new PopupView(QUrl(QStringLiteral("qrc:/first.qml")), m_root);
        auto *picker = new MyDatePicker(m_root);
        QSignalSpy firstDismissed(first, &PopupView::dismissed);
        first->show();
        picker->show();
        QCOMPARE(window->popups(), (QList<PopupView *>{first, picker}));
        QCOMPARE(window->currentPopup(), picker);
        QVERIFY(first->isShown() && picker->isShown());

        // An alert asked for meanwhile comes over the pop-ups, which stay until it is answered.
        AlertView *alert = m_root->showAlert(QStringLiteral("提示"), QStringLiteral("x"), {QStringLiteral("确定")});
        QCOMPARE(window->currentAlert(), alert);
        alert->clickButtonAtIndex(0);
        QCOMPARE(window->popups().size(), 2);

        // A tap outside closes the top one without a result; closing from inside is not a dismissal.
        QList<QDate> results;
        picker->getDatePickerResult([&results](const QDate &date) { results.append(date); });
        QSignalSpy pickerDismissed(picker, &PopupView::dismissed);
        // A tap outside closes only the top pop-up, emits dismissed, and gives the picker's
        // callback no date.
        picker->tapOutside();
        QVERIFY(!picker->isShown());
        QCOMPARE(pickerDismissed.size(), 1);
        QVERIFY(results.isEmpty());
        QCOMPARE(window->popups(), QList<PopupView *>{first});
        // Closing from inside removes the pop-up without a dismissed signal.
        first->close();
        QCOMPARE(firstDismissed.size(), 0);
        QVERIFY(window->popups().isEmpty());
        picker->show();
        // Confirming hands one date to the callback and closes the picker.
        picker->confirmBtnAction();
        QCOMPARE(results.size(), 1);
        QVERIFY(window->popups().isEmpty());

        // A pop-up goes with its screen.
        auto *screen = pushProbe();
        (new MyDatePicker(screen))->show();
        QCOMPARE(window->popups().size(), 1);
        m_nav->popViewControllerAnimated(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window->popups().isEmpty());
        QVERIFY(changed.size() >= 6);
    }

    void sessionLostOverlayOnADetailScreen()
    {
        // Registers the login screen class under the login identifier, so the overlay's button has
        // a screen to push. It is unregistered at the end of the test.
        Storyboard::main().registerScreen<StubLoginViewController>(loginViewControllerIdentifier(), QUrl());
        ProjectUtil::saveLoginInfoWith(someLogin());
        ProbeViewController *detail = pushProbe();
        MyLoadingView overlay;
        int reloads = 0;
        const auto reload = [&reloads] { ++reloads; };

        // Other replies are the caller's.
        QVERIFY(!detail->handleSessionLost(replyWith(200, QString()), &overlay, reload));
        QVERIFY(!detail->handleSessionLost(replyWith(301, QStringLiteral("升级")), &overlay, reload));
        QVERIFY(!overlay.isShown());
        QVERIFY(ProjectUtil::isLoggedIn());

        // Code 304 returns true, logs out and turns the overlay into its failed state with a
        // re-login button, with no toast and no reload yet.
        QVERIFY(detail->handleSessionLost(replyWith(304, QStringLiteral("登录失效")), &overlay, reload));
        QVERIFY(!ProjectUtil::isLoggedIn());
        QVERIFY(overlay.isShown());
        QCOMPARE(overlay.status(), int(MyLoadingView::LoadingStatusFailed));
        QCOMPARE(overlay.loadedText(), QStringLiteral("vez，该帐号已在另一设备上登录！"));
        QCOMPARE(overlay.reloadTitle(), QStringLiteral("点击重新登录"));
        QVERIFY(windowFeedback()->toastMessages().isEmpty());
        QCOMPARE(reloads, 0);

        // The button opens login on the screen's stack; the screen loads again after the login.
        overlay.reloadBtnAction();
        auto *login = qobject_cast<StubLoginViewController *>(m_nav->topViewController());
        QVERIFY(login);
        QCOMPARE(login->title(), QStringLiteral("登录"));
        QCOMPARE(reloads, 0);
        // Running that step reloads the detail screen once.
        login->afterLogin();
        QCOMPARE(reloads, 1);

        // A screen that is gone loads nothing after a later login.
        overlay.reloadBtnAction();
        auto *second = qobject_cast<StubLoginViewController *>(m_nav->topViewController());
        QVERIFY(second && second != login);
        // Copies the second login's step, then pops to the root and flushes, so the detail screen
        // is deleted before the step runs.
        const std::function<void()> afterLogin = second->afterLogin;
        m_nav->popToRootViewControllerAnimated(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        afterLogin();
        // The step finds its screen gone and reloads nothing, so the count stays at 1.
        QCOMPARE(reloads, 1);
        Storyboard::main().unregisterScreen(loginViewControllerIdentifier());
    }

    void storyboardMakesRegisteredScreensAndReportsOthers()
    {
        Storyboard &board = Storyboard::main();
        // Each registration links an identifier to a class and its QML source. The pushed screen
        // reports both.
        board.registerScreen<ProbeViewController>(QStringLiteral("ProbeScreen"),
                                                  QUrl(QStringLiteral("qrc:/probe.qml")));
        ViewController *pushed =
            m_root->pushStoryboardScreen(QStringLiteral("ProbeScreen"), QStringLiteral("探针"),
                                         [](ViewController *c) { c->setHidesBottomBarWhenPushed(true); });
        QVERIFY(pushed);
        QCOMPARE(m_nav->topViewController(), pushed);
        QCOMPARE(pushed->title(), QStringLiteral("探针"));
        QCOMPARE(pushed->storyboardIdentifier(), QStringLiteral("ProbeScreen"));
        QCOMPARE(pushed->qmlSource(), QUrl(QStringLiteral("qrc:/probe.qml")));
        QCOMPARE(pushed->className(), QStringLiteral("ProbeViewController"));
        QVERIFY(pushed->isKindOfClass(QStringLiteral("ModelViewController")));
        // Only the app's own classes are recognised by name: a class of the same name elsewhere
        // (this test's probe) is not taken for one.
        QVERIFY(!pushed->isKindOfClass(QStringLiteral("ProbeViewController")));
        // The qualified name of the app's base class is recognised.
        QVERIFY(pushed->isKindOfClass(QStringLiteral("kelo::ViewController")));
        QVERIFY(pushed->hidesBottomBarWhenPushed());

        // An unknown identifier makes no screen.
        QVERIFY(!board.instantiateViewControllerWithIdentifier(QStringLiteral("NoSuchViewController")));
        // Pushing an unknown identifier returns null, toasts notYetAvailableText on the pushing
        // screen and leaves the stack as it was.
        QVERIFY(!pushed->pushStoryboardScreen(QStringLiteral("NoSuchViewController"), QStringLiteral("x")));
        QCOMPARE(pushed->feedback()->toastMessages(), QStringList{notYetAvailableText()});
        QCOMPARE(m_nav->topViewController(), pushed);
        board.unregisterScreen(QStringLiteral("ProbeScreen"));

        // Screens in a module's sub-folder are found through the module's qmldir.
        QCOMPARE(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("NavigationView")),
                 QUrl(QStringLiteral("qrc:/qt/qml/Kelo/Frame/base/NavigationView.qml")));
        // The resolved file really exists among the resources.
        QVERIFY(QFile::exists(QStringLiteral(":/qt/qml/Kelo/Frame/base/NavigationView.qml")));
    }

    void notificationsReachLivingObservers()
    {
        // The default center is shared, so the observers added here are counted again at the end.
        NotificationCenter *center = NotificationCenter::defaultCenter();
        QStringList heard;
        auto *observer = new QObject;
        QObject other;
        center->addObserver(observer, ChangeLoginPassSuccessNotification,
                            [&heard](const QVariant &object) { heard << object.toString(); });
        // This observer removes itself while the post runs. It is still called this time, and only
        // this time.
        center->addObserver(&other, ChangeLoginPassSuccessNotification, [&](const QVariant &) {
            // An observer that stops observing while the post runs.
            heard << QStringLiteral("other");
            center->removeObserver(&other);
        });
        // A post under another name reaches neither observer.
        center->postNotificationName(UpdateJobListNotification);
        QVERIFY(heard.isEmpty());
        center->postNotificationName(ChangeLoginPassSuccessNotification, QStringLiteral("1"));
        // Observers are called in the order they were added, each with the posted object.
        QCOMPARE(heard, (QStringList{QStringLiteral("1"), QStringLiteral("other")}));
        // A deleted observer is skipped. With other already removed, nobody is left under this
        // name.
        delete observer;
        center->postNotificationName(ChangeLoginPassSuccessNotification, QStringLiteral("2"));
        QCOMPARE(heard.size(), 2);
        QCOMPARE(center->observerCount(ChangeLoginPassSuccessNotification), 0);
    }

    // ---- the screen clock

    void clockDrivesACountDown()
    {
        ManualScreenClock clock;
        // With the manual clock installed, the count-down moves only when the test advances it.
        ScreenClock::install(&clock);
        CountDown countDown;
        QList<int> seen;
        int finished = 0;
        connect(&countDown, &CountDown::remainingChanged, this, [&seen](int left) { seen << left; });
        connect(&countDown, &CountDown::finished, this, [&finished] { ++finished; });
        // Starts at 120 seconds. The remaining count drops by one for each full 1000 ms.
        countDown.start(120);
        QVERIFY(countDown.isActive());
        clock.advance(999);
        QCOMPARE(countDown.remaining(), 120);
        // The first tick comes at exactly 1000 ms; 999 ms changes nothing.
        clock.advance(1);
        QCOMPARE(countDown.remaining(), 119);
        // Another 118 seconds takes the count from 119 to 1, still without finishing.
        clock.advance(118 * 1000);
        QCOMPARE(countDown.remaining(), 1);
        QCOMPARE(finished, 0);
        clock.advance(1000);
        QCOMPARE(countDown.remaining(), 0);
        QCOMPARE(finished, 1);
        QVERIFY(!countDown.isActive());
        // 121 values: the starting 120 plus one for each of the 120 ticks down to 0.
        QCOMPARE(seen.size(), 121);
        QCOMPARE(clock.pendingCount(), 0);
        clock.advance(5000);
        // Once finished, the count-down leaves nothing pending, so more time fires nothing.
        QCOMPARE(finished, 1);

        // A restart forgets the running count; a stop leaves nothing pending.
        countDown.start(3);
        // The restart at 1500 ms begins a new full second: 1000 ms later the count is 3 − 1 = 2.
        clock.advance(1500);
        countDown.start(3);
        clock.advance(1000);
        QCOMPARE(countDown.remaining(), 2);
        // Stopping leaves no pending tick, so 10 seconds later the count is still 2.
        countDown.stop();
        QCOMPARE(clock.pendingCount(), 0);
        clock.advance(10000);
        QCOMPARE(countDown.remaining(), 2);

        // A single-shot timer ends with its owner; a repeating one keeps its period.
        int shots = 0;
        {
            // Destroyed at the end of this block before its 200 ms are up, so it never fires.
            ClockTimer once(200, true);
            connect(&once, &ClockTimer::timeout, this, [&shots] { ++shots; });
            once.start();
        }
        // Every 5 ms over 1000 ms gives 200 timeouts, each adding 10, which makes 2000. The
        // destroyed single shot adds nothing.
        ClockTimer every(5, false);
        connect(&every, &ClockTimer::timeout, this, [&shots] { shots += 10; });
        every.start();
        clock.advance(1000);
        QCOMPARE(shots, 2000);
        every.stop();
        // Without the manual clock, timers run on the event loop, as the last check shows.
        ScreenClock::install(nullptr);

        // The real clock runs on the event loop.
        ClockTimer real(10, true);
        QSignalSpy fired(&real, &ClockTimer::timeout);
        real.start();
        QVERIFY(fired.wait(2000));
        QVERIFY(!real.isActive());
    }

    // Every back-to-top button of the app follows this rule, each list with its own threshold.
    void scrollTopRuleShowsWhileMovingUpFromBeyondItsThreshold()
    {
        struct Step {
            qreal offset;
            bool shown;
            bool changed;
        };
        // Threshold 20. Each step below gives the offset, whether the button should then show, and
        // whether this call changed that.
        ScrollTopRule rule(20);
        const Step steps[] = {
            {20, false, false},  // down
            {10, false, false},  // up, but from the threshold itself
            {30, false, false},  // down
            {25, true, true},    // up from beyond it
            {21, true, false},   // still up: no second change
            {21, true, false},   // standing still changes nothing
            {21.6, true, false}, // nor does a step under a point (a list resting on a whole pixel)
            {30, false, true},   // down
            {1, true, true},     // up, still off the top
            {0, false, true},    // at the top: nothing to go back to
            {30, false, false},  // down
            {-15, false, false}, // up into the pull-down overscroll
            {0, false, false},   // back down
            {30, false, false},  // down
            {0, false, false},   // straight to the top
        };
        // scrolledTo returns true only when the call changed whether the button shows.
        for (const Step &s : steps) {
            const bool changed = rule.scrolledTo(s.offset);
            QCOMPARE(rule.isShown(), s.shown);
            QCOMPARE(changed, s.changed);
        }
    }

    // Only a plain number made of ASCII digits, optionally with a leading plus and dashes, is
    // dialled. Blanks, anything after it, a tel: prefix or full-width digits mean no call.
    void phoneCall_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address"); // null: nothing dialled

        QTest::newRow("mobile") << QStringLiteral("13856012345") << QStringLiteral("tel:13856012345");
        // The plus sign reaches the dialler percent-encoded as %2B when the address is read fully
        // encoded.
        QTest::newRow("plus and dashes")
            << QStringLiteral("+86-551-6512345") << QStringLiteral("tel:%2B86-551-6512345");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blank inside") << QStringLiteral("0551 6512345") << QString();
        QTest::newRow("more after the number") << QStringLiteral("10086;sms:1") << QString();
        QTest::newRow("an address") << QStringLiteral("tel:10086") << QString();
        QTest::newRow("wide digits") << QStringLiteral("１００８６") << QString();
    }

    void phoneCall()
    {
        QFETCH(QString, number);
        QFETCH(QString, address);
        // The result tells whether a call was handed to the dialler. Refused numbers leave the
        // recorded calls empty.
        const bool dialled = m_root->callWithPhoneNum(number);
        QCOMPARE(dialled, !address.isNull());
        if (address.isNull())
            QVERIFY(m_dialler.calls.isEmpty());
        else
            QCOMPARE(m_dialler.calls.value(0).toString(QUrl::FullyEncoded), address);
    }
};

// Runs the tests under an application without a GUI; the window and screens here never need a
// display.
QTEST_GUILESS_MAIN(tst_BaseControllers)
#include "tst_BaseControllers.moc"
