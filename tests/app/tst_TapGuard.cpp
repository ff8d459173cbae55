// A double tap on what brings a layer (a screen, an alert, an action sheet, a tip, the coach marks,
// the side bar, the root frame after the launch screens) or takes it away acts once: its second
// tap, within the double-click interval by the events' own times, reaches neither the new layer nor
// what lies under the old one, however quickly the layer has settled. A second tap just past the
// interval is a tap of its own and acts. In the app's window with its real screens, against the
// fake server; the cases that need a freshly started app run in a process of their own.
#include "AppScreens.h"
#include "AppWindowFixture.h"
#include "QuickSupport.h"
#include "SwipeRowFixtures.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/PressClock.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "db/LocalDicDataBaseManager.h"
#include "launch/AppStyle.h"
#include "launch/ChooseLoginViewController.h"
#include "launch/RootFrame.h"
#include "paging/ListPaging.h"
#include "photos/ImagePicker.h"
#include "dotask/DoTaskViewController.h"
#include "root/MainTab.h"
#include "root/MineMenu.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"
#include "NetworkActivity.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest>

Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

using namespace kelo;
using kelo::test::centreOf;
using kelo::test::findAllItems;

namespace {

enum class Layer {
    LogoutAlert,
    CoachMarks,
    SideBarHome,
    SideBarJobs,
    SideBarExpress,
    StudentEntry,
    AvatarSheet,
    AddTileSheet,
    ApplyWithdrawTip,
    WithdrawAccountTip,
    DeleteTask,
    Unfavourite,
    BackTwice,
};

// Set in the process a case that needs a freshly started app runs in.
constexpr char kFreshRun[] = "KELO_TAP_GUARD_FRESH_RUN";
// Screens come up in seconds under the sanitizers' full allocation stacks.
constexpr int kShowsWithinMs = 30000;

} // namespace

Q_DECLARE_METATYPE(Layer)

class tst_TapGuard : public QObject {
    Q_OBJECT

    test::AppWindowFixture f;
    RecordingImagePicker m_picker;

    static bool freshRun() { return qEnvironmentVariableIsSet(kFreshRun); }

    void openWindow() { f.openWindow(); }
    QQuickItem *item(const QString &name) const { return f.item(name); }
    bool settled() const { return f.atRest(); }

    // The item of that name once it shows on a still window, or null.
    QQuickItem *restingItem(const QString &name)
    {
        QQuickItem *found = nullptr;
        return QTest::qWaitFor([&] { return settled() && (found = item(name)) != nullptr; }, kShowsWithinMs) ? found
                                                                                                              : nullptr;
    }

    QQuickItem *rowAt(QPoint at) const { return test::listRowAt(f.window, at); }

    RootViewController *rootFrame() const { return f.rootFrame(); }

    // Every screen the window holds: presented, on the window's stack and on the frame's tab stacks.
    int screensOpen() const
    {
        int count = int(f.app->window()->presentedViewControllers().size());
        if (auto *nav = qobject_cast<NavigationController *>(f.app->window()->rootViewController()))
            count += nav->depth();
        if (RootViewController *root = rootFrame())
            for (int tab = 0; tab < MainTabCount; ++tab)
                count += root->contentViewController()->navigationControllerAt(tab)->depth();
        return count;
    }

    bool sheetShown() const
    {
        AlertView *alert = f.currentAlert();
        return alert && alert->style() == AlertView::ActionSheet;
    }

    static test::SwipeList swipeList(Layer layer)
    {
        return layer == Layer::DeleteTask ? test::SwipeList::MyTasks : test::SwipeList::Favourites;
    }

    int deletesAsked(Layer layer) const { return int(test::swipeDeletesAsked(*f.server, swipeList(layer)).size()); }

    // Runs this row again in a new process of this test, where nothing has been pressed yet.
    void runInFreshProcess()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFreshRun), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const QString function = QStringLiteral("%1:%2").arg(QString::fromLatin1(QTest::currentTestFunction()),
                                                             QString::fromUtf8(QTest::currentDataTag()));
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_TapGuard"), function});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForFinished(240000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        // The row ran there and passed.
        const QByteArray passed = QByteArray("PASS   : tst_TapGuard::") + QTest::currentTestFunction() + '('
                                  + QTest::currentDataTag() + ')';
        QVERIFY2(output.contains(passed), output.constData());
    }

    // The first row of 我的任务 or 我的收藏, swiped open at rest (its action in full view); null, the
    // test failed, when it does not.
    QQuickItem *openSwipeRow(Layer layer, ModelViewController *&screen, ListPaging *&paging)
    {
        [&] {
            QVERIFY(test::logIn());
            QVERIFY((screen = test::pushSwipeList(f, swipeList(layer), paging, kShowsWithinMs)));
            openWindow();
        }();
        if (QTest::currentTestFailed())
            return nullptr;
        QQuickItem *row = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                if (!settled())
                    return false;
                for (QQuickItem *r : findAllItems(f.window->contentItem(), QStringLiteral("pagedSwipeRow")))
                    if (r->isVisible() && r->property("rowIndex").toInt() == 0 && r->height() > 0)
                        row = r;
                return row != nullptr;
            },
            kShowsWithinMs);
        if (!shown) {
            QTest::qFail("the list's first row does not show", __FILE__, __LINE__);
            return nullptr;
        }
        test::swipeLeft(f.window, row);
        QQuickItem *button = nullptr;
        const bool open = QTest::qWaitFor(
            [&] {
                button = test::findItem(row, QStringLiteral("swipeActionButton"));
                return button && button->mapToScene(QPointF(button->width(), 0)).x() == qreal(f.window->width());
            },
            kShowsWithinMs);
        if (!open)
            QTest::qFail("the row does not swipe open", __FILE__, __LINE__);
        return open ? row : nullptr;
    }

private slots:
    void initTestCase() { registerAppScreens(Storyboard::main()); }

    void init()
    {
        f.slideScreens();
        f.init();
        services::setImagePicker(&m_picker);
        ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsHomeTip, true);
        test::servePages(*f.server, "job/home", 30);
        test::servePages(*f.server, "job/search/pt", 30);
        test::servePages(*f.server, "express/job/home/list", 30);
    }

    void cleanup()
    {
        f.cleanup();
        services::setImagePicker(nullptr);
    }

    void doubleTapActsOnce_data()
    {
        QTest::addColumn<Layer>("layer");
        // When each tap comes, from the first.
        QTest::addColumn<QList<int>>("tapsMs");
        // Whether the double tap needs an app where nothing was pressed before.
        QTest::addColumn<bool>("fresh");
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QVERIFY(interval > 300);
        const struct {
            const char *name;
            Layer layer;
            bool fresh;
        } cases[] = {
            {"logout alert", Layer::LogoutAlert, false},
            {"Home coach marks", Layer::CoachMarks, false},
            {"side bar over Home", Layer::SideBarHome, false},
            {"side bar over Jobs", Layer::SideBarJobs, false},
            {"side bar over Express", Layer::SideBarExpress, false},
            {"student entry on first start", Layer::StudentEntry, true},
            {"avatar action sheet", Layer::AvatarSheet, false},
            {"add tile action sheet", Layer::AddTileSheet, false},
            {"apply-withdraw tip", Layer::ApplyWithdrawTip, false},
            {"withdraw-account tip", Layer::WithdrawAccountTip, false},
            {"first delete-task action", Layer::DeleteTask, true},
            {"first unfavourite action", Layer::Unfavourite, true},
            {"back twice, short slide", Layer::BackTwice, false},
        };
        for (const auto &c : cases) {
            for (int gap : {80, 160, 300, interval + 50})
                QTest::addRow("%s, %d ms", c.name, gap) << c.layer << QList<int>{0, gap} << c.fresh;
            // An impatient third tap is as much the first's as the second is.
            QTest::addRow("%s, three taps 120 ms apart", c.name) << c.layer << QList<int>{0, 120, 240} << c.fresh;
        }
    }

    // The student double-taps what brings a layer or takes one away. Whatever the first tap
    // brought has come to rest before the second tap is handled, as when the renderer ends a slide
    // early or the app gets to the tap late: only the taps' own times tell it was a double tap.
    void doubleTapActsOnce()
    {
        QFETCH(Layer, layer);
        QFETCH(QList<int>, tapsMs);
        QFETCH(bool, fresh);
        if (fresh && !freshRun()) {
            runInFreshProcess();
            return;
        }
        const bool twice = tapsMs.at(1) >= QGuiApplication::styleHints()->mouseDoubleClickInterval();
        Scene scene;
        setUp(layer, twice, scene);
        if (QTest::currentTestFailed())
            return;

        bool rested = false;
        int screensAfterFirst = 0;
        test::tapsStamped(f.window, scene.at, tapsMs, [&](int tap) {
            if (tap > 0) {
                // What the second tap may have begun has ended.
                if (!QTest::qWaitFor([this] { return settled(); }, kShowsWithinMs))
                    qWarning("the second tap's outcome never came to rest");
                return;
            }
            rested = QTest::qWaitFor(scene.firstAtRest, kShowsWithinMs);
            // Drawn as it rests (positioners lay their items out for the frame), as the student sees it.
            QSignalSpy drawn(f.window, &QQuickWindow::frameSwapped);
            f.window->update();
            rested = rested && drawn.wait(kShowsWithinMs);
            screensAfterFirst = screensOpen();
        });
        QVERIFY2(rested, "the first tap brought nothing to rest");
        // What the second tap may have begun (a reply, a slide) has ended.
        QTest::qWait(200);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kShowsWithinMs);

        if (scene.check) {
            scene.check();
            if (QTest::currentTestFailed())
                return;
        }
        if (scene.countsScreens)
            QCOMPARE(screensOpen(), screensAfterFirst + (twice ? scene.secondTapScreens : 0));
    }

    // A tap on the row, beside its action, shuts it: no screen opens and the action is not taken.
    // Past the double-click interval the row, shut, opens as any row does.
    void tapOnAnOpenRowShutsIt_data()
    {
        QTest::addColumn<Layer>("layer");
        QTest::newRow("我的任务") << Layer::DeleteTask;
        QTest::newRow("我的收藏") << Layer::Unfavourite;
    }

    void tapOnAnOpenRowShutsIt()
    {
        QFETCH(Layer, layer);
        ModelViewController *screen = nullptr;
        ListPaging *paging = nullptr;
        QQuickItem *row = openSwipeRow(layer, screen, paging);
        if (!row)
            return;
        QVERIFY(row->property("swipeOpen").toBool());
        const int depth = f.nav->depth();
        const QPoint onRow(60, int(row->mapToScene(QPointF(0, row->height() / 2)).y()));
        test::tapsStamped(f.window, onRow, {0});
        QTRY_VERIFY(!row->property("swipeOpen").toBool());
        QTRY_VERIFY(settled());
        QCOMPARE(f.nav->depth(), depth);
        QCOMPARE(deletesAsked(layer), 0);
        QCOMPARE(paging->count(), 5);

        test::tapsStamped(f.window, onRow, {0});
        QTRY_COMPARE(f.nav->depth(), depth + 1);
    }

    void toggleTakesNoPressWhileItsWriteIsOnItsWay_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("the bar's 收藏") << QStringLiteral("topCollectBtn");
        QTest::newRow("the page's 收藏, then the bar's") << QStringLiteral("bottomCollectBtn");
    }

    // A job detail's 收藏 shows twice: on the page and in the navigation bar, which stays in view
    // while "收藏中..." covers the page under it. Once either has sent its write, the bar's takes no
    // press while the write is on its way, however late the press: the student taps it twice past
    // the double-click interval while the server holds the reply, and nothing more is sent. Once
    // answered it takes taps again: the next one is the opposite write.
    void toggleTakesNoPressWhileItsWriteIsOnItsWay()
    {
        QFETCH(QString, first);
        QVERIFY(test::logIn());
        openRootFrame(f.app->window());
        openWindow();
        QQuickItem *row = f.restingRow(QStringLiteral("jobNomalCell"), 0, kShowsWithinMs);
        QVERIFY(row);
        test::tapsStamped(f.window, centreOf(row), {0});
        QQuickItem *collect = restingItem(QStringLiteral("topCollectBtn"));
        QVERIFY(collect);
        QQuickItem *opener = restingItem(first);
        QVERIFY(opener);
        auto *detail = qobject_cast<ModelViewController *>(
            rootFrame()->contentViewController()->navigationControllerAt(MainTabHome)->topViewController());
        QVERIFY(detail);
        const QStringList writes{QStringLiteral("favor/insert"), QStringLiteral("favor/delete/multiple")};
        // The writes the app began, as it begins them: a tap's request is counted with the tap.
        int written = 0;
        const QMetaObject::Connection counting =
            connect(NetworkActivity::instance(), &NetworkActivity::requestStarted, this, [&](QObject *request) {
                auto *reply = qobject_cast<QNetworkReply *>(request);
                for (const QString &path : writes)
                    written += reply && reply->url().path().endsWith(path) ? 1 : 0;
            });
        const auto stopCounting = qScopeGuard([&] { disconnect(counting); });
        for (const QString &path : writes)
            f.server->setFault(path, fake::Fault::hold().once());
        test::tapsStamped(f.window, centreOf(opener), {0});
        QTRY_COMPARE_WITH_TIMEOUT(f.server->heldCount(), 1, kShowsWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(detail->feedback()->progressVisible() && settled(), kShowsWithinMs);
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const QPoint at = centreOf(collect);
        test::tapsStamped(f.window, at, {0, interval + 100}, [&](int) { QTRY_VERIFY(settled()); });
        QTRY_VERIFY(settled());
        QCOMPARE(written, 1);

        f.server->release();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->heldCount(), 0, kShowsWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->feedback()->progressVisible() && settled(), kShowsWithinMs);
        test::tapsStamped(f.window, at, {0});
        QTRY_COMPARE_WITH_TIMEOUT(written, 2, kShowsWithinMs);
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(writes.at(0)), 1, kShowsWithinMs);
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(writes.at(1)), 1, kShowsWithinMs);
    }

    void inFlightHoldsOnlyWrites_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a write: the page's 收藏, tapped again") << QStringLiteral("write");
        QTest::newRow("a read: the Mine tab, tapped again") << QStringLiteral("mine tab");
        QTest::newRow("a read: a job row, tapped again after back") << QStringLiteral("job row");
        QTest::newRow("a read: the side bar's 我的钱包, again after back") << QStringLiteral("wallet row");
    }

    // The in-flight rule alone, every tap past the double-click interval of the one before: a
    // control that began a write takes no press while the write is on its way, even with its
    // screen's progress gone; a control whose read is on its way, and what opened a screen whose
    // read is on its way, act when tapped again.
    void inFlightHoldsOnlyWrites()
    {
        QFETCH(QString, kind);
        QVERIFY(test::logIn());
        openRootFrame(f.app->window());
        openWindow();
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const auto tapPast = [&](QQuickItem *target) {
            QVERIFY(target);
            test::tapsStamped(f.window, centreOf(target), {0});
            QTest::lastMouseTimestamp += interval;
        };
        NavigationController *home = rootFrame()->contentViewController()->navigationControllerAt(MainTabHome);
        NavigationController *outer = rootFrameNavigation(f.app->window());
        if (kind == QLatin1String("write")) {
            QVERIFY(f.restingRow(QStringLiteral("jobNomalCell"), 0, kShowsWithinMs));
            tapPast(f.restingRow(QStringLiteral("jobNomalCell"), 0, kShowsWithinMs));
            QQuickItem *collect = restingItem(QStringLiteral("bottomCollectBtn"));
            QVERIFY(collect);
            auto *detail = qobject_cast<ModelViewController *>(home->topViewController());
            QVERIFY(detail);
            f.server->setFault(QStringLiteral("favor/insert"), fake::Fault::hold());
            tapPast(collect);
            QTRY_COMPARE_WITH_TIMEOUT(f.server->heldCount(), 1, kShowsWithinMs);
            // No other guard: the progress over the page is gone.
            detail->feedback()->hiddenProgress();
            QTRY_VERIFY_WITH_TIMEOUT(settled() && collect->isEnabled(), kShowsWithinMs);
            tapPast(collect);
            QTRY_VERIFY(settled());
            QCOMPARE(f.server->requestCount(QStringLiteral("favor/insert")), 1);
            f.server->release();
            return;
        }
        if (kind == QLatin1String("mine tab")) {
            f.server->setFault(QStringLiteral("account/balance"), fake::Fault::hold());
            QVERIFY(restingItem(QStringLiteral("tabItem3")));
            tapPast(item(QStringLiteral("tabItem3")));
            QTRY_COMPARE_WITH_TIMEOUT(f.server->heldCount(QStringLiteral("account/balance")), 1, kShowsWithinMs);
            QTRY_COMPARE(rootFrame()->contentViewController()->selectedIndex(), int(MainTabMine));
            QVERIFY(restingItem(QStringLiteral("tabItem0")));
            tapPast(item(QStringLiteral("tabItem0")));
            QTRY_COMPARE(rootFrame()->contentViewController()->selectedIndex(), int(MainTabHome));
            QVERIFY(restingItem(QStringLiteral("tabItem3")));
            tapPast(item(QStringLiteral("tabItem3")));
            QTRY_COMPARE(rootFrame()->contentViewController()->selectedIndex(), int(MainTabMine));
            f.server->release();
            return;
        }
        const bool row = kind == QLatin1String("job row");
        NavigationController *stack = row ? home : outer;
        f.server->setFault(row ? QStringLiteral("job/detail") : QStringLiteral("account/balance"), fake::Fault::hold());
        const auto open = [&] {
            if (row) {
                tapPast(f.restingRow(QStringLiteral("jobNomalCell"), 0, kShowsWithinMs));
            } else {
                rootFrame()->presentLeftMenuViewController();
                QVERIFY(QTest::qWaitFor(
                    [&] { return settled() && item(QStringLiteral("sideMenuContent"))->x() > 0; }, kShowsWithinMs));
                tapPast(restingItem(QStringLiteral("sideBarRow_1_0")));
            }
        };
        open();
        QTRY_COMPARE_WITH_TIMEOUT(stack->depth(), 2, kShowsWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(f.server->heldCount() >= 1 && settled(), kShowsWithinMs);
        // The wallet of a student with no withdraw account opens under its tip, over back: a tap
        // puts the tip away.
        if (QQuickItem *tip = row ? nullptr : item(QStringLiteral("balanceTip")); tip && tip->property("shown").toBool()) {
            tapPast(tip);
            QTRY_VERIFY_WITH_TIMEOUT(!tip->property("shown").toBool() && settled(), kShowsWithinMs);
        }
        tapPast(restingItem(QStringLiteral("navBackButton")));
        QTRY_VERIFY_WITH_TIMEOUT(stack->depth() == 1 && settled(), kShowsWithinMs);
        open();
        QTRY_COMPARE_WITH_TIMEOUT(stack->depth(), 2, kShowsWithinMs);
        f.server->release();
    }

    // Two job types of the Jobs filter tapped 150 ms apart, at different places: both are chosen
    // and both go with the load 确认 asks for.
    void neighbouringChoicesBothAct()
    {
        QJsonArray types;
        for (const auto &[id, name] : {std::pair{1, "传单派发"}, std::pair{3, "促销导购"}, std::pair{12, "家教"}})
            types.append(QJsonObject{{"id", id}, {"name", QString::fromUtf8(name)}});
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {QJsonObject{{"tableName", "v1jobtype"}, {"tableVer", 1}, {"versions", types}}}));
        QVERIFY(test::logIn());
        openRootFrame(f.app->window());
        openWindow();
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const auto tapPast = [&](QQuickItem *target) {
            QVERIFY(target);
            test::tapsStamped(f.window, centreOf(target), {0});
            QTest::lastMouseTimestamp += interval;
        };
        tapPast(restingItem(QStringLiteral("tabItem2")));
        // The tab's own first load, reached before the filter's: the load 确认 asks for is the one after.
        QTRY_VERIFY_WITH_TIMEOUT(f.server->requestCount(QStringLiteral("job/search/pt")) >= 1, kShowsWithinMs);
        QQuickItem *buttons = restingItem(QStringLiteral("filterButtons"));
        QVERIFY(buttons);
        QQuickItem *jobTypes = nullptr;
        for (QQuickItem *b : buttons->childItems())
            if (!jobTypes && b->objectName().startsWith(QLatin1String("filterButton")) && b->isVisible())
                jobTypes = b;
        QVERIFY(jobTypes);
        QVERIFY(QTest::qWaitFor([&] { return settled() && PressClock::pressTargetAt(f.window->contentItem(), centreOf(jobTypes)); },
                                kShowsWithinMs));
        tapPast(jobTypes);
        // The panel's first two job types, top down.
        QList<QQuickItem *> cells;
        QVERIFY(QTest::qWaitFor(
            [&] {
                cells.clear();
                for (QQuickItem *c : findAllItems(f.window->contentItem(), QStringLiteral("jobSelectCell")))
                    if (c->isVisible())
                        cells << c;
                return settled() && cells.size() >= 2;
            },
            kShowsWithinMs));
        std::sort(cells.begin(), cells.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        QQuickItem *first = cells.at(0);
        QQuickItem *second = cells.at(1);
        f.server->clearRequests();
        const int start = QTest::lastMouseTimestamp + interval;
        for (const auto &[row, ms] : {std::pair{first, 0}, std::pair{second, 150}}) {
            const QPointF at = centreOf(row);
            qt_handleMouseEvent(f.window, at, f.window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                                QEvent::MouseButtonPress, Qt::NoModifier, start + ms);
            qt_handleMouseEvent(f.window, at, f.window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, Qt::NoModifier, start + ms);
        }
        QTest::lastMouseTimestamp = start + 150 + interval;
        tapPast(restingItem(QStringLiteral("confirmBtn")));
        QTRY_VERIFY_WITH_TIMEOUT(f.server->requestCount(QStringLiteral("job/search/pt")) >= 1 && settled(), kShowsWithinMs);
        QString sent;
        for (const fake::RecordedRequest &r : f.server->requests())
            if (r.path.contains(QLatin1String("job/search/pt")))
                sent = r.param(QStringLiteral("jobtypes"));
        QCOMPARE(sent.split(QLatin1Char('|'), Qt::SkipEmptyParts).size(), 2);
    }

private:
    struct Scene {
        QPoint at; // where the finger lands, twice
        std::function<bool()> firstAtRest; // what the first tap brought (or took away), at rest
        std::function<void()> check; // what the taps did
        bool countsScreens = true;
        int secondTapScreens = 1; // the screens the second tap opens (or closes) when it acts
    };

    void setUp(Layer layer, bool twice, Scene &scene)
    {
        switch (layer) {
        case Layer::LogoutAlert: {
            QVERIFY(test::logIn());
            openRootFrame(f.app->window());
            ViewController *about = Storyboard::main().instantiateViewControllerWithIdentifier(MineMenu::aboutIdentifier());
            QVERIFY(about);
            rootFrameNavigation(f.app->window())->pushViewController(about, false);
            openWindow();
            QQuickItem *row = restingItem(QStringLiteral("logoutRow"));
            QVERIFY(row);
            scene.at = centreOf(row);
            scene.firstAtRest = [this] { return f.currentAlert() && settled() && item(QStringLiteral("alertBox")); };
            // Just past the interval the second tap lands on "确认", which pops the about screen.
            scene.check = [this, twice] {
                QCOMPARE(ProjectUtil::isLoggedIn(), !twice);
                QCOMPARE(f.currentAlert() != nullptr, !twice);
            };
            scene.secondTapScreens = -1;
            return;
        }
        case Layer::CoachMarks: {
            ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsHomeTip, false);
            QVERIFY(test::logIn());
            openRootFrame(f.app->window());
            openWindow();
            scene.at = QPoint(f.window->width() / 2, f.window->height() - 150);
            QVERIFY(QTest::qWaitFor(
                [&] {
                    QQuickItem *tip = item(QStringLiteral("homeTipView"));
                    return tip && tip->y() == 0 && settled() && rowAt(scene.at);
                },
                kShowsWithinMs));
            scene.firstAtRest = [this] { return !item(QStringLiteral("homeTipView")) && settled(); };
            scene.check = [] { QVERIFY(ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsHomeTip)); };
            return;
        }
        case Layer::SideBarHome:
        case Layer::SideBarJobs:
        case Layer::SideBarExpress: {
            QVERIFY(test::logIn());
            openRootFrame(f.app->window());
            const int tab = layer == Layer::SideBarHome   ? MainTabHome
                            : layer == Layer::SideBarJobs ? MainTabJobs
                                                          : MainTabExpress;
            rootFrame()->contentViewController()->setSelectedIndex(tab);
            openWindow();
            // A row of the list lies where the finger lands once the content is back.
            const QPoint onRow(int(f.window->width() * 0.15), f.window->height() - 150);
            QVERIFY(QTest::qWaitFor([&] { return settled() && rowAt(onRow); }, kShowsWithinMs));
            rootFrame()->presentLeftMenuViewController();
            QVERIFY(QTest::qWaitFor([&] { return settled() && item(QStringLiteral("sideMenuContent"))->x() > 0; },
                                    kShowsWithinMs));
            scene.at = onRow + QPoint(int(item(QStringLiteral("sideMenuContent"))->x()), 0);
            scene.firstAtRest = [this, onRow] { return !rootFrame()->isMenuVisible() && settled() && rowAt(onRow); };
            return;
        }
        case Layer::StudentEntry: {
            f.app->window()->setRootViewController(new ChooseLoginViewController);
            openWindow();
            QQuickItem *button = restingItem(QStringLiteral("studentButton"));
            QVERIFY(button);
            scene.at = centreOf(button);
            scene.firstAtRest = [this, at = scene.at] { return rootFrame() && settled() && rowAt(at); };
            return;
        }
        case Layer::AvatarSheet:
        case Layer::AddTileSheet: {
            QVERIFY(test::logIn());
            QString opener;
            if (layer == Layer::AvatarSheet) {
                f.open(QStringLiteral("UserAccountInfoViewController"), QStringLiteral("个人信息"));
                opener = QStringLiteral("avatarRow");
            } else {
                f.server->setReplyData("microjob/regi/detail",
                                       QJsonObject{{"carePoint", QStringLiteral("截图上传")},
                                                   {"samplePhoto", "/upload/task/step1.jpg"},
                                                   {"screenshot", ""}, {"status", 0}});
                f.showStack(new ModelViewController);
                auto *task = new DoTaskViewController;
                task->setTask(301, QStringLiteral("关注公众号"), 2.5);
                QSignalSpy loaded(task, &DoTaskViewController::loadedChanged);
                f.nav->pushViewController(task, false);
                QVERIFY(loaded.wait(kShowsWithinMs));
                opener = QStringLiteral("uploadAddTile");
            }
            openWindow();
            QQuickItem *target = restingItem(opener);
            QVERIFY(target);
            scene.at = centreOf(target);
            scene.firstAtRest = [this] { return sheetShown() && settled() && item(QStringLiteral("actionSheet")); };
            // Just past the interval the second tap closes the sheet (beside it, or by a button).
            scene.check = [this, twice] { QCOMPARE(sheetShown(), !twice); };
            scene.countsScreens = false;
            return;
        }
        case Layer::ApplyWithdrawTip:
        case Layer::WithdrawAccountTip: {
            ZRLoginData login = test::loginRecord(10086, QStringLiteral("token-10086"));
            login.stu.isBank = 1; // an account to withdraw to: the balance screen shows no tip of its own
            QVERIFY(ProjectUtil::saveLoginInfoWith(login));
            f.open(QStringLiteral("AccoutBalanceViewController"), QStringLiteral("账户余额"));
            openWindow();
            const bool apply = layer == Layer::ApplyWithdrawTip;
            QQuickItem *opener = restingItem(apply ? QStringLiteral("withdrawButton") : QStringLiteral("settingsButton"));
            QVERIFY(opener);
            scene.at = centreOf(opener);
            const QString tipName = apply ? QStringLiteral("applyWithdrawTip") : QStringLiteral("setWithdrawAccountTip");
            const QLatin1StringView flag = apply ? ProjectUtil::SettingsKey::ApplyWithdrawAccount
                                                 : ProjectUtil::SettingsKey::SetWithdrawAccount;
            scene.firstAtRest = [this, tipName] {
                QQuickItem *tip = item(tipName);
                return tip && tip->y() == 0 && settled();
            };
            // Just past the interval the second tap is the student's own dismissal of the tip.
            scene.check = [this, twice, tipName, flag] {
                QCOMPARE(item(tipName) != nullptr, !twice);
                QCOMPARE(ProjectUtil::boolSetting(flag), twice);
            };
            scene.secondTapScreens = 0;
            return;
        }
        case Layer::DeleteTask:
        case Layer::Unfavourite: {
            ModelViewController *screen = nullptr;
            ListPaging *paging = nullptr;
            QQuickItem *row = openSwipeRow(layer, screen, paging);
            if (!row)
                return;
            QQuickItem *button = nullptr;
            QTRY_VERIFY((button = test::findItem(row, QStringLiteral("swipeActionButton"))));
            scene.at = centreOf(button);
            // The row is deleted and the list back from the server: the next row lies under the finger.
            scene.firstAtRest = [this, paging, screen, layer] {
                if (deletesAsked(layer) != 1 || paging->count() != 4 || screen->feedback()->progressVisible() || !settled())
                    return false;
                for (QQuickItem *r : findAllItems(f.window->contentItem(), QStringLiteral("pagedSwipeRow")))
                    if (r->property("swipeOpen").toBool())
                        return false;
                return true;
            };
            // Just past the interval the second tap opens the row that came under the finger.
            scene.check = [this, layer] { QCOMPARE(deletesAsked(layer), 1); };
            return;
        }
        case Layer::BackTwice: {
            // The slide is over long before the second tap of any double tap.
            AppStyle::instance()->setScreenTransitionMs(20);
            f.showStack(new ModelViewController);
            for (const QString &title : {QStringLiteral("一"), QStringLiteral("二")}) {
                auto *screen = new ModelViewController;
                screen->setTitle(title);
                f.nav->pushViewController(screen, false);
            }
            openWindow();
            QQuickItem *back = restingItem(QStringLiteral("navBackButton"));
            QVERIFY(back);
            scene.at = centreOf(back);
            scene.firstAtRest = [this] { return f.nav->depth() == 2 && settled(); };
            scene.secondTapScreens = -1;
            return;
        }
        }
    }
};

QTEST_MAIN(tst_TapGuard)
#include "tst_TapGuard.moc"
