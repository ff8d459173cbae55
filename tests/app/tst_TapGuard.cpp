// A double tap on what brings a layer (a screen, an alert, an action sheet, a tip, the coach marks,
// the side bar, the root frame after the launch screens) or takes it away acts once: its second
// tap, within the double-click interval by the events' own times, reaches neither the new layer nor
// what lies under the old one, however quickly the layer has settled. A second tap just past the
// interval is a tap of its own and acts. In the app's window with its real screens, against the
// fake server; the cases that need a freshly started app run in a process of their own.
#include "../discovery/JobListFixtures.h"
#include "AppScreens.h"
#include "QuickSupport.h"
#include "SwipeRowFixtures.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "favourites/MyCollectionViewController.h"
#include "imagecache/RemoteImageCache.h"
#include "launch/AppStyle.h"
#include "launch/ChooseLoginViewController.h"
#include "launch/RootFrame.h"
#include "paging/ListPaging.h"
#include "photos/ImagePicker.h"
#include "quickearn/MyTaskViewController.h"
#include "dotask/DoTaskViewController.h"
#include "root/MainTab.h"
#include "root/MineMenu.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest>

using namespace kelo;
using kelo::test::favouriteJson;
using kelo::test::myTaskJson;
using kelo::test::centreOf;
using kelo::test::findAllItems;
using kelo::test::findTopmostItem;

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

    test::ListAppFixture f;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    // Requests end with the server's reply alone: a slow machine must not time them out.
    test::ManualRequestTimer m_heldTimeOuts;
    RecordingImagePicker m_picker;
    int m_appTransitionMs = 0;

    static bool freshRun() { return qEnvironmentVariableIsSet(kFreshRun); }

    void openWindow()
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(RemoteImageCache::install(m_engine.get(), f.sandbox->dir.filePath("images")));
        m_window = test::loadInWindow(*m_engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(m_window);
    }

    QQuickItem *item(const QString &name) const { return findTopmostItem(m_window->contentItem(), name); }

    bool settled() const { return test::windowAtRest(m_window); }

    // The item of that name once it shows on a still window, or null.
    QQuickItem *restingItem(const QString &name)
    {
        QQuickItem *found = nullptr;
        QTest::qWaitFor([&] { return settled() && (found = item(name)) != nullptr; }, kShowsWithinMs);
        return found;
    }

    QQuickItem *rowAt(QPoint at) const { return test::listRowAt(m_window, at); }

    RootViewController *rootFrame() const
    {
        NavigationController *outer = rootFrameNavigation(f.app->window());
        return outer ? qobject_cast<RootViewController *>(outer->rootViewController()) : nullptr;
    }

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

    void serveSwipeRows(Layer layer)
    {
        auto ids = std::make_shared<QList<int>>(QList<int>{5501, 5500, 5499, 5498, 5497});
        if (layer == Layer::DeleteTask) {
            f.server->setHandler("microjob/regi/my", [ids](const fake::RecordedRequest &) {
                QJsonArray rows;
                for (int id : *ids)
                    rows.append(myTaskJson(id));
                return QJsonObject{{"code", 200}, {"codeInfo", ""},
                                   {"data", QJsonObject{{"count", int(ids->size())}, {"list", rows}}}};
            });
            f.server->setHandler("microjob/regi/delete", [ids](const fake::RecordedRequest &request) {
                ids->removeAll(request.param("id").toInt());
                return QJsonObject{{"code", 200}, {"codeInfo", ""}};
            });
        } else {
            f.server->setHandler("favor/list", [ids](const fake::RecordedRequest &) {
                QJsonArray rows;
                for (int id : *ids)
                    rows.append(favouriteJson(id));
                return QJsonObject{{"code", 200}, {"codeInfo", ""}, {"data", rows}};
            });
            f.server->setHandler("favor/delete/multiple", [ids](const fake::RecordedRequest &request) {
                for (const QJsonValue &v : QJsonDocument::fromJson(request.param("ids").toUtf8()).array())
                    ids->removeAll(v.toObject().value("id").toInt());
                return QJsonObject{{"code", 200}, {"codeInfo", ""}};
            });
        }
    }

    int deletesAsked(Layer layer) const
    {
        return layer == Layer::DeleteTask ? f.server->requestCount("microjob/regi/delete")
                                          : f.server->requestCount("favor/delete/multiple");
    }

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
            serveSwipeRows(layer);
            if (layer == Layer::DeleteTask) {
                auto *tasks = new MyTaskViewController;
                paging = tasks->paging();
                screen = tasks;
            } else {
                auto *favourites = new MyCollectionViewController;
                favourites->setTitle(QStringLiteral("我的收藏"));
                paging = favourites->paging();
                screen = favourites;
            }
            f.showStack(new ModelViewController);
            QSignalSpy loaded(paging, &ListPaging::pageHandled);
            f.nav->pushViewController(screen, false);
            QVERIFY(loaded.wait(kShowsWithinMs));
            QCOMPARE(paging->count(), 5);
            openWindow();
        }();
        if (QTest::currentTestFailed())
            return nullptr;
        QQuickItem *row = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                if (!settled())
                    return false;
                for (QQuickItem *r : findAllItems(m_window->contentItem(), QStringLiteral("pagedSwipeRow")))
                    if (r->isVisible() && r->property("rowIndex").toInt() == 0 && r->height() > 0)
                        row = r;
                return row != nullptr;
            },
            kShowsWithinMs);
        if (!shown) {
            QTest::qFail("the list's first row does not show", __FILE__, __LINE__);
            return nullptr;
        }
        test::swipeLeft(m_window, row);
        QQuickItem *button = nullptr;
        const bool open = QTest::qWaitFor(
            [&] {
                button = test::findItem(row, QStringLiteral("swipeActionButton"));
                return button && button->mapToScene(QPointF(button->width(), 0)).x() == qreal(m_window->width());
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
        ZRWebClient::installRequestTimer(&m_heldTimeOuts);
        m_appTransitionMs = AppStyle::instance()->screenTransitionMs();
        f.init();
        services::setImagePicker(&m_picker);
        ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsHomeTip, true);
        test::servePages(*f.server, "job/home", 30);
        test::servePages(*f.server, "job/search/pt", 30);
        test::servePages(*f.server, "express/job/home/list", 30);
    }

    void cleanup()
    {
        m_engine.reset();
        m_window = nullptr;
        f.cleanup();
        services::setImagePicker(nullptr);
        AppStyle::instance()->setScreenTransitionMs(m_appTransitionMs);
        ZRWebClient::installRequestTimer(nullptr);
        m_heldTimeOuts.started.clear();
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
        test::tapsStamped(m_window, scene.at, tapsMs, [&](int tap) {
            if (tap > 0) {
                // What the second tap may have begun has ended.
                QTest::qWaitFor([this] { return settled(); }, kShowsWithinMs);
                return;
            }
            rested = QTest::qWaitFor(scene.firstAtRest, kShowsWithinMs);
            // Drawn as it rests (positioners lay their items out for the frame), as the student sees it.
            QSignalSpy drawn(m_window, &QQuickWindow::frameSwapped);
            m_window->update();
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
        test::tapsStamped(m_window, onRow, {0});
        QTRY_VERIFY(!row->property("swipeOpen").toBool());
        QTRY_VERIFY(settled());
        QCOMPARE(f.nav->depth(), depth);
        QCOMPARE(deletesAsked(layer), 0);
        QCOMPARE(paging->count(), 5);

        test::tapsStamped(m_window, onRow, {0});
        QTRY_COMPARE(f.nav->depth(), depth + 1);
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
            scene.at = QPoint(m_window->width() / 2, m_window->height() - 150);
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
            const QPoint onRow(int(m_window->width() * 0.15), m_window->height() - 150);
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
                for (QQuickItem *r : findAllItems(m_window->contentItem(), QStringLiteral("pagedSwipeRow")))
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
