// Every control a screen shows acts once for a double or triple tap. From a freshly started app,
// logged in against the fake server, each row brings one screen of the app's walk up, finds every
// enabled item that a tap reaches (at its middle, else at a point of it that shows), and taps each
// there through the window with events stamped 80, 160 and 300 ms apart (twice) and 120 ms apart
// (three times): at most one screen change, at most one request to each address, and no alert or
// action sheet that came up answered before the student could see it. Two taps 450 ms apart are two
// taps: both reach the screen. So are taps on two neighbouring controls 150 ms apart (a control and
// back, where the screen has one): the second acts too, and a text field it lands on takes the
// focus and the keys typed next. Between the taps the app comes to rest, as when it gets to the
// later taps late: only the events' own times and places tell a double tap.
#include "../tasks/PhotoFixtures.h"
#include "AppScreens.h"
#include "AppWindowFixture.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "WalkScript.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/ItemTree.h"
#include "base/ModelController.h"
#include "base/NavigationController.h"
#include "base/PopupView.h"
#include "base/PressClock.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "NetworkActivity.h"
#include "complain/ComplainJobViewController.h"
#include "dotask/DoTaskViewController.h"
#include "launch/AppStyle.h"
#include "launch/RootFrame.h"
#include "photos/PhotoLibrary.h"
#include "root/MainTab.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"
#include "store/ProjectUtilStore.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QNetworkReply>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

using namespace kelo;
using kelo::test::centreOf;

namespace {

// How a screen of the walk is brought up from Home at rest.
enum class Screen {
    Home,
    Express,
    Jobs,
    Mine,
    SideBar,
    JobsDropDown,
    Search,
    JobDetail,
    SharePanel,
    Favourites,
    QuickEarn,
    PhotoSheet,
    PhotoPicker,
    AccountInfo,
    AvatarSheet,
    Wallet,
    ApplyWithdraw,
    SetWithdrawAccount,
    Resume,
    WorkTime,
    Feedback,
    Complain,
    MySignups,
    SignupDetail,
    Login,
};

// The census runs in two processes side by side (the table is long): KELO_TAP_CENSUS_PART 1 takes
// the rows of even index, 2 those of odd index; unset, every row.
constexpr char kPartVariable[] = "KELO_TAP_CENSUS_PART";

constexpr int kShowsWithinMs = 30000;

struct Control {
    QString name; // objectName, else type and shown text: for the report
    QPoint at;
};

bool operator==(const Control &a, const Control &b) { return a.name == b.name && a.at == b.at; }

// The taps of one round, by their times from the first.
struct Taps {
    const char *name;
    QList<int> atMs;
    bool once; // within the double-click interval: the control acts once
};

const Taps kRounds[] = {
    {"double 80 ms", {0, 80}, true},
    {"double 160 ms", {0, 160}, true},
    {"double 300 ms", {0, 300}, true},
    {"triple 120 ms", {0, 120, 240}, true},
    {"twice 450 ms", {0, 450}, false},
};

// Two neighbouring controls: the second tapped this long after the first.
constexpr int kPairGapMs = 150;

bool isTextField(const QQuickItem *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

bool declaresDoubleTaps(const QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (item->property("takesDoubleTaps").toBool())
            return true;
    return false;
}

// The first text the item shows, itself or in what it holds.
QString shownTextIn(QQuickItem *item)
{
    if (const QString t = WalkScript::shownText(item, "text"); !t.isEmpty())
        return t;
    for (QQuickItem *child : kelo::itemtree::childItemsToWalk(item))
        if (const QString t = shownTextIn(child); !t.isEmpty())
            return t;
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Screen)

class tst_TapCensus : public QObject {
    Q_OBJECT

    test::AppWindowFixture f;
    QTemporaryDir m_pictures;
    std::unique_ptr<LocalPhotoLibrary> m_library;

    QQuickItem *item(const QString &name) const { return f.item(name); }
    bool atRest() const { return f.atRest(); }
    RootViewController *rootFrame() const { return f.rootFrame(); }

    QList<NavigationController *> stacks() const
    {
        QList<NavigationController *> all;
        if (auto *outer = rootFrameNavigation(f.app->window()))
            all << outer;
        if (RootViewController *root = rootFrame())
            for (int tab = 0; tab < MainTabCount; ++tab)
                all << root->contentViewController()->navigationControllerAt(tab);
        return all;
    }

    // What screens the window holds, in order: a change of it is a screen change.
    QList<const void *> screens() const
    {
        QList<const void *> shown{f.app->window()->rootViewController()};
        for (NavigationController *stack : stacks()) {
            shown << stack;
            for (ViewController *c : stack->viewControllers())
                shown << c;
        }
        for (ViewController *c : f.app->window()->presentedViewControllers())
            shown << c;
        return shown;
    }

    void startApp()
    {
        f.closeApp();
        f.init();
        // The first-use tips have been seen: the screens under them are what the census taps (the
        // tips' own taps are the tap guard's).
        for (QLatin1StringView tip : {ProjectUtil::SettingsKey::IsHomeTip, ProjectUtil::SettingsKey::ApplyWithdrawAccount,
                                      ProjectUtil::SettingsKey::SetWithdrawAccount})
            ProjectUtil::setBoolSetting(tip, true);
        test::servePages(*f.server, "job/home", 30);
        test::servePages(*f.server, "job/search/pt", 30);
        test::servePages(*f.server, "express/job/home/list", 30);
        // The address a shared job links to: the share panel opens.
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {test::dictionary(QStringLiteral("v1sharetitle"), {{1, QStringLiteral("https://m.kelo.cn")}})}));
        // A task in progress: its photo submission takes photos.
        f.server->setReplyData("microjob/regi/detail",
                               QJsonObject{{"carePoint", QStringLiteral("截图上传")},
                                           {"samplePhoto", "/upload/task/step1.jpg"}, {"screenshot", ""}, {"status", 0}});
        // With an account to withdraw to: the wallet's withdrawal opens 申请提现.
        ZRLoginData login = test::loginRecord(10086, QStringLiteral("token-10086"));
        login.stu.isResume = 1;
        login.stu.isBank = 1;
        QVERIFY(ProjectUtil::saveLoginInfoWith(login));
        QVERIFY(openRootFrame(f.app->window()));
        f.openWindow();
    }

    // Back to Home at rest: every stack at its first screen, nothing presented or over the content.
    void backHome()
    {
        for (PopupView *popup : f.app->window()->popups())
            popup->close();
        for (ViewController *c : f.app->window()->presentedViewControllers())
            f.app->window()->dismissPresentedViewController(c, false);
        if (RootViewController *root = rootFrame(); root && root->isMenuVisible())
            root->hideMenuViewController();
        for (NavigationController *stack : stacks())
            if (stack->depth() > 1)
                stack->popToRootViewControllerAnimated(false);
        if (RootViewController *root = rootFrame())
            root->contentViewController()->setSelectedIndex(MainTabHome);
        QTRY_VERIFY_WITH_TIMEOUT(atRest() && !rootFrame()->isMenuVisible(), kShowsWithinMs);
    }

    // Whether a press at the item's middle goes to it, to what it holds, or to a tap area beside it
    // that covers it (a cell's).
    bool takesTapsAtItsMiddle(QQuickItem *item) const
    {
        QQuickItem *target = PressClock::pressTargetAt(f.window->contentItem(), centreOf(item));
        return target
               && (target == item || item->isAncestorOf(target)
                   || (target->parentItem() && target->parentItem()->isAncestorOf(item)));
    }

    // A tap at `first`, then one at `second` whose events are stamped `gapMs` later, whatever time
    // really passes: `between` runs after the first.
    void tapPair(QPoint first, QPoint second, int gapMs, const std::function<void()> &between)
    {
        const int start = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
        const auto tapAt = [this](QPoint at, int ms) {
            const QPointF global = f.window->mapToGlobal(QPointF(at));
            qt_handleMouseEvent(f.window, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                                QEvent::MouseButtonPress, Qt::NoModifier, ms);
            qt_handleMouseEvent(f.window, QPointF(at), global, Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, Qt::NoModifier, ms);
        };
        tapAt(first, start);
        between();
        tapAt(second, start + gapMs);
        QTest::lastMouseTimestamp = start + gapMs + QTest::mouseDoubleClickInterval;
    }

    // Taps an item of that name once it rests and takes taps, as the student does on the way to a screen.
    bool tapOn(const QString &name)
    {
        QQuickItem *found = nullptr;
        if (!QTest::qWaitFor([&] { return atRest() && (found = item(name)) && takesTapsAtItsMiddle(found); },
                             kShowsWithinMs)) {
            // Say what was in the way, so a failed run shows its cause.
            QQuickItem *target = found ? PressClock::pressTargetAt(f.window->contentItem(), centreOf(found)) : nullptr;
            qWarning() << "no tap on" << name << (found ? "" : "(not shown)") << "at rest:" << atRest()
                       << "the press goes to:" << target;
            return false;
        }
        test::tapsStamped(f.window, centreOf(found), {0});
        return true;
    }

    bool pushedOn(NavigationController *stack, int depth)
    {
        return QTest::qWaitFor([&] { return stack->depth() == depth && atRest(); }, kShowsWithinMs);
    }

    bool restsWith(const QString &name)
    {
        return QTest::qWaitFor([&] { return item(name) && atRest(); }, kShowsWithinMs);
    }

    // Taps the first row (row index 0) of that name once it shows on a still window and takes taps.
    bool tapFirstRow(const QString &name)
    {
        QQuickItem *row = nullptr;
        if (!QTest::qWaitFor([&] { return atRest() && (row = f.shownRow(name, 0)) && takesTapsAtItsMiddle(row); },
                             kShowsWithinMs))
            return false;
        test::tapsStamped(f.window, centreOf(row), {0});
        return true;
    }

    void openSideBar()
    {
        rootFrame()->presentLeftMenuViewController();
        QVERIFY(QTest::qWaitFor([&] { return atRest() && item(QStringLiteral("sideMenuContent"))->x() > 0; },
                                kShowsWithinMs));
    }

    // The screen of a side bar row, on the frame's own stack.
    void openFromSideBar(const QString &row)
    {
        openSideBar();
        QVERIFY(tapOn(row));
        QVERIFY(pushedOn(rootFrameNavigation(f.app->window()), 2));
    }

    // The search screen with a search of the student's in its history: the first time in an app, a
    // keyword typed and searched for, and the screen opened again.
    void openSearchWithHistory(NavigationController *home)
    {
        const auto open = [&] {
            QVERIFY(tapOn(QStringLiteral("searchBtn")));
            QVERIFY(pushedOn(home, 2));
            QVERIFY(restsWith(QStringLiteral("hotSearchView")));
        };
        const auto history = [&] {
            QQuickItem *record = item(QStringLiteral("recordViewLoader"));
            return record && record->height() > 0;
        };
        open();
        if (QTest::currentTestFailed() || history())
            return;
        QVERIFY(tapOn(QStringLiteral("searchField")));
        QQuickItem *field = item(QStringLiteral("searchField"));
        QTRY_VERIFY(field->hasActiveFocus());
        test::composeInto(field, QStringLiteral("naicha"), QStringLiteral("奶茶"));
        const int searches = f.server->requestCount(QStringLiteral("job/search/all"));
        QVERIFY(tapOn(QStringLiteral("searchButton")));
        QTRY_VERIFY_WITH_TIMEOUT(f.server->requestCount(QStringLiteral("job/search/all")) > searches, kShowsWithinMs);
        QVERIFY(quiet());
        QVERIFY(tapOn(QStringLiteral("navBackButton")));
        QVERIFY(pushedOn(home, 1));
        open();
        QVERIFY(QTest::qWaitFor([&] { return history() && atRest(); }, kShowsWithinMs));
    }

    // Brings the row's screen up from Home at rest, as the student gets there.
    void reach(Screen screen)
    {
        RootViewController *root = rootFrame();
        QVERIFY(root);
        NavigationController *home = root->contentViewController()->navigationControllerAt(MainTabHome);
        switch (screen) {
        case Screen::Home:
            break;
        case Screen::Express:
            QVERIFY(tapOn(QStringLiteral("tabItem1")));
            break;
        case Screen::Jobs:
        case Screen::JobsDropDown:
            QVERIFY(tapOn(QStringLiteral("tabItem2")));
            if (screen == Screen::JobsDropDown) {
                QQuickItem *buttons = nullptr;
                QVERIFY2(QTest::qWaitFor([&] { return atRest() && (buttons = item(QStringLiteral("filterButtons"))); },
                                         kShowsWithinMs),
                         qPrintable(QStringLiteral("at rest: %1, tab %2, shown: %3")
                                        .arg(atRest())
                                        .arg(root->contentViewController()->selectedIndex())
                                        .arg(shownTexts())));
                QQuickItem *first = nullptr;
                for (QQuickItem *b : buttons->childItems())
                    if (b->objectName().startsWith(QLatin1String("filterButton")) && b->isVisible())
                        first = first ? first : b;
                QVERIFY(first);
                QVERIFY(QTest::qWaitFor([&] { return takesTapsAtItsMiddle(first); }, kShowsWithinMs));
                test::tapsStamped(f.window, centreOf(first), {0});
                QVERIFY(QTest::qWaitFor([&] { return item(QStringLiteral("confirmBtn")) && atRest(); }, kShowsWithinMs));
            }
            break;
        case Screen::Mine:
            QVERIFY(tapOn(QStringLiteral("tabItem3")));
            break;
        case Screen::SideBar:
            openSideBar();
            break;
        case Screen::Search:
            openSearchWithHistory(home);
            break;
        case Screen::JobDetail:
        case Screen::SharePanel:
            QVERIFY(tapFirstRow(QStringLiteral("jobNomalCell")));
            QVERIFY(pushedOn(home, 2));
            QVERIFY(restsWith(QStringLiteral("jobDetailTable")));
            if (screen == Screen::SharePanel) {
                QVERIFY(tapOn(QStringLiteral("shareBtn")));
                QVERIFY(QTest::qWaitFor(
                    [&] { return f.app->window()->presentedViewControllers().size() == 1 && atRest(); },
                    kShowsWithinMs));
            }
            break;
        case Screen::Favourites:
            openFromSideBar(QStringLiteral("sideBarRow_1_2"));
            QVERIFY(QTest::qWaitFor([&] { return test::listRowAt(f.window, QPoint(100, 200)) && atRest(); },
                                    kShowsWithinMs));
            break;
        case Screen::QuickEarn:
            QVERIFY(tapOn(QStringLiteral("topCellButton2")));
            QVERIFY(pushedOn(home, 2));
            QVERIFY(QTest::qWaitFor([&] { return test::listRowAt(f.window, QPoint(100, 300)) && atRest(); },
                                    kShowsWithinMs));
            break;
        case Screen::PhotoSheet:
        case Screen::PhotoPicker: {
            // The photo submission of a task in progress, as 继续任务 opens it.
            auto *task = new DoTaskViewController;
            task->setTask(301, QStringLiteral("关注公众号"), 2.5);
            home->pushViewController(task, true);
            QVERIFY(pushedOn(home, 2));
            QVERIFY(tapOn(QStringLiteral("uploadAddTile")));
            QVERIFY(restsWith(QStringLiteral("actionSheet")));
            if (screen == Screen::PhotoPicker) {
                QVERIFY(tapOn(QStringLiteral("sheetButton1")));
                QVERIFY(QTest::qWaitFor(
                    [&] {
                        return f.app->window()->presentedViewControllers().size() == 1 && atRest()
                               && item(QStringLiteral("gridSelectButton"));
                    },
                    kShowsWithinMs));
            }
            break;
        }
        case Screen::AccountInfo:
        case Screen::AvatarSheet:
            openSideBar();
            QVERIFY(tapOn(QStringLiteral("userNameText")));
            QVERIFY(pushedOn(rootFrameNavigation(f.app->window()), 2));
            QVERIFY(restsWith(QStringLiteral("avatarRow")));
            if (screen == Screen::AvatarSheet) {
                QVERIFY(tapOn(QStringLiteral("avatarRow")));
                QVERIFY(restsWith(QStringLiteral("actionSheet")));
            }
            break;
        case Screen::Wallet:
        case Screen::ApplyWithdraw:
        case Screen::SetWithdrawAccount:
            openFromSideBar(QStringLiteral("sideBarRow_1_0"));
            QVERIFY(restsWith(QStringLiteral("withdrawButton")));
            if (screen != Screen::Wallet) {
                const bool apply = screen == Screen::ApplyWithdraw;
                QVERIFY(tapOn(apply ? QStringLiteral("withdrawButton") : QStringLiteral("settingsButton")));
                QVERIFY(pushedOn(rootFrameNavigation(f.app->window()), 3));
                QVERIFY(restsWith(apply ? QStringLiteral("withdrawBtn") : QStringLiteral("finishBtn")));
            }
            break;
        case Screen::Resume:
        case Screen::WorkTime:
            openFromSideBar(QStringLiteral("sideBarRow_1_3"));
            QVERIFY(restsWith(QStringLiteral("resumeIntro")));
            if (screen == Screen::WorkTime) {
                QVERIFY(tapOn(QStringLiteral("resumeRow_freeTimes")));
                QVERIFY(restsWith(QStringLiteral("jobTimeBox")));
            }
            break;
        case Screen::Feedback:
            home->pushViewController(
                Storyboard::main().instantiateViewControllerWithIdentifier(QStringLiteral("FeedBackViewController")), true);
            QVERIFY(pushedOn(home, 2));
            break;
        case Screen::Complain: {
            auto *complain = Storyboard::main().instantiate<ComplainJobViewController>(
                QStringLiteral("ComplainJobViewController"));
            QVERIFY(complain);
            complain->setRegiId(7);
            home->pushViewController(complain, true);
            QVERIFY(pushedOn(home, 2));
            break;
        }
        case Screen::MySignups:
        case Screen::SignupDetail:
            openFromSideBar(QStringLiteral("sideBarRow_1_1"));
            QVERIFY(QTest::qWaitFor([&] { return test::listRowAt(f.window, QPoint(100, 200)) && atRest(); },
                                    kShowsWithinMs));
            if (screen == Screen::SignupDetail) {
                QVERIFY(tapFirstRow(QStringLiteral("myJobCell")));
                QVERIFY(pushedOn(rootFrameNavigation(f.app->window()), 3));
            }
            break;
        case Screen::Login: {
            // What a guest's tap on a screen that needs a login opens.
            auto *homeScreen = qobject_cast<ModelController *>(home->topViewController());
            QVERIFY(homeScreen);
            QVERIFY(homeScreen->jumpToLoginAndSuccessAction());
            QVERIFY(pushedOn(home, 2));
            QVERIFY(restsWith(QStringLiteral("loginBtn")));
            break;
        }
        }
        // What the screen loads on the way in has come.
        QVERIFY(quiet());
    }

    QString shownTexts() const
    {
        QStringList texts;
        for (QQuickItem *shown : WalkScript::shownItems(f.window))
            if (const QString t = WalkScript::shownText(shown, "text"); !t.isEmpty())
                texts << t;
        return texts.join(QLatin1Char('|')).left(600);
    }

    // The app's own requests: how many began, and how many are still on their way.
    quint64 m_begun = 0;
    int m_open = 0;

    void countRequests()
    {
        connect(NetworkActivity::instance(), &NetworkActivity::requestStarted, this, [this](QObject *request) {
            ++m_begun;
            ++m_open;
            auto ended = std::make_shared<bool>(false);
            const auto end = [this, ended] {
                if (!std::exchange(*ended, true))
                    --m_open;
            };
            if (auto *reply = qobject_cast<QNetworkReply *>(request))
                connect(reply, &QNetworkReply::finished, this, end);
            connect(request, &QObject::destroyed, this, end);
        });
    }

    // What the taps caused has settled: the window rests, no request of the app's is on its way,
    // and what was queued meanwhile (a reply's handling, a screen's appearance) began none.
    bool quiet()
    {
        return QTest::qWaitFor(
            [&] {
                if (!atRest() || m_open > 0)
                    return false;
                const quint64 begun = m_begun;
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                return begun == m_begun && m_open == 0 && atRest();
            },
            kShowsWithinMs);
    }

    // Every enabled item a tap at its middle reaches, in paint order; `leftOut` gets what takes
    // presses but is not tapped, and why.
    QList<Control> controls(QStringList *leftOut = nullptr, bool withFields = false) const
    {
        const QList<QQuickItem *> shown = WalkScript::shownItems(f.window);
        const QRectF window(0, 0, f.window->width(), f.window->height());
        QList<Control> found;
        for (QQuickItem *candidate : shown) {
            if (!PressClock::takesPresses(candidate) || !candidate->isEnabled())
                continue;
            QString name = candidate->objectName();
            if (name.isEmpty() && candidate->parentItem())
                name = candidate->parentItem()->objectName();
            if (name.isEmpty())
                name = QString::fromLatin1(candidate->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
            QString text = shownTextIn(candidate);
            if (text.isEmpty() && candidate->parentItem())
                text = shownTextIn(candidate->parentItem());
            if (!text.isEmpty())
                name += QLatin1Char(' ') + text.left(12);
            const auto leave = [&](const char *why) {
                if (leftOut)
                    *leftOut << QStringLiteral("%1 (%2)").arg(name, QLatin1String(why));
            };
            // An item with pointer handlers takes every press for them; without a tap handler among them
            // (and being no mouse area or button itself) it only drags.
            const QObjectList children = candidate->children();
            const bool handled = std::any_of(children.cbegin(), children.cend(),
                                             [](const QObject *h) { return h->inherits("QQuickPointerHandler"); });
            const bool tapHandled = std::any_of(children.cbegin(), children.cend(),
                                                [](const QObject *h) { return h->inherits("QQuickTapHandler"); });
            if (handled && !tapHandled && !candidate->inherits("QQuickMouseArea")
                && !candidate->inherits("QQuickAbstractButton")) {
                leave("drag handlers only: it swipes, a tap does nothing");
                continue;
            }
            if (candidate->inherits("QQuickFlickable")) {
                leave("a list or scroll area: drags it");
                continue;
            }
            if (isTextField(candidate) && !withFields) {
                leave("a text field: its double tap selects a word");
                continue;
            }
            if (declaresDoubleTaps(candidate)) {
                leave("made for double taps");
                continue;
            }
            const QRectF area = candidate->mapRectToScene(QRectF(0, 0, candidate->width(), candidate->height()))
                                    .intersected(window);
            if (area.width() < 4 || area.height() < 4) {
                leave("outside the window");
                continue;
            }
            // Where a tap reaches it: its middle, else the first of a grid over what of it shows (a
            // dim layer with a panel over its middle).
            QPoint at(-1, -1);
            for (int i = 0; i < 10 && at.x() < 0; ++i) {
                const QPoint point = i == 0 ? area.center().toPoint()
                                            : QPointF(area.left() + area.width() * (1 + (i - 1) % 3) / 4,
                                                      area.top() + area.height() * (1 + (i - 1) / 3) / 4)
                                                  .toPoint();
                if (PressClock::pressTargetAt(f.window->contentItem(), point) == candidate)
                    at = point;
            }
            if (at.x() < 0) {
                leave("covered wherever it shows");
                continue;
            }
            if (std::any_of(found.cbegin(), found.cend(), [&](const Control &c) { return c.at == at; }))
                continue;
            found << Control{name, at};
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        registerAppScreens(Storyboard::main());
        // The album the photo picker shows.
        QVERIFY(m_pictures.isValid());
        for (int i = 0; i < 3; ++i)
            test::writePicture(m_pictures.filePath(QStringLiteral("p%1.jpg").arg(i)), 120 + 40 * i, 90, i * 60);
        m_library = std::make_unique<LocalPhotoLibrary>(m_pictures.path());
        PhotoLibrary::install(m_library.get());
        countRequests();
        QVERIFY(QGuiApplication::styleHints()->mouseDoubleClickInterval() > 300);
        QVERIFY(QGuiApplication::styleHints()->mouseDoubleClickInterval() < 450);
    }

    // Short slides: the rounds wait for rest between taps, and there are many rounds.
    void cleanupTestCase() { PhotoLibrary::install(nullptr); }

    void init() { f.slideScreens(40); }
    void cleanup() { f.cleanup(); }

    void everyControlActsOnce_data()
    {
        QTest::addColumn<Screen>("screen");
        const struct {
            const char *name;
            Screen screen;
        } rows[] = {
            {"Home", Screen::Home},
            {"Express", Screen::Express},
            {"Jobs", Screen::Jobs},
            {"Jobs filter drop-down", Screen::JobsDropDown},
            {"Mine", Screen::Mine},
            {"side bar", Screen::SideBar},
            {"search, with a history", Screen::Search},
            {"job detail", Screen::JobDetail},
            {"share panel (presented)", Screen::SharePanel},
            {"favourites", Screen::Favourites},
            {"quick-earn tasks", Screen::QuickEarn},
            {"photo submission's add sheet", Screen::PhotoSheet},
            {"photo picker (presented)", Screen::PhotoPicker},
            {"account info", Screen::AccountInfo},
            {"avatar sheet", Screen::AvatarSheet},
            {"wallet", Screen::Wallet},
            {"apply withdraw", Screen::ApplyWithdraw},
            {"set withdraw account", Screen::SetWithdrawAccount},
            {"résumé", Screen::Resume},
            {"résumé's work times", Screen::WorkTime},
            {"feedback", Screen::Feedback},
            {"report a job", Screen::Complain},
            {"my sign-ups", Screen::MySignups},
            {"sign-up detail", Screen::SignupDetail},
            {"login", Screen::Login},
        };
        const int part = qEnvironmentVariableIntValue(kPartVariable);
        for (int i = 0; i < int(std::size(rows)); ++i)
            if (part == 0 || i % 2 == part - 1)
                QTest::newRow(rows[i].name) << rows[i].screen;
    }

    void everyControlActsOnce()
    {
        QFETCH(Screen, screen);
        QElapsedTimer wall;
        wall.start();
        const auto restart = [&] {
            startApp();
            if (!QTest::currentTestFailed())
                reach(screen);
            return !QTest::currentTestFailed();
        };
        if (!restart())
            return;
        QStringList leftOut;
        const QList<Control> census = controls(&leftOut);
        QVERIFY(!census.isEmpty());
        QList<Control> pairable = controls(nullptr, true);
        if (pairable.size() == 1)
            if (QQuickItem *back = item(QStringLiteral("navBackButton")); back && takesTapsAtItsMiddle(back))
                pairable << Control{QStringLiteral("navBackButton"), centreOf(back)};

        for (const Control &control : census) {
            for (const Taps &round : kRounds) {
                const QByteArray where = QStringLiteral("%1 at (%2, %3), %4")
                                             .arg(control.name)
                                             .arg(control.at.x())
                                             .arg(control.at.y())
                                             .arg(QLatin1String(round.name))
                                             .toUtf8();
                // The screen as it was, with this control where it was; a fresh app when the
                // round before left what going back cannot undo (an alert, a login gone).
                backHome();
                if (!f.currentAlert() && ProjectUtil::isLoggedIn())
                    reach(screen);
                if ((QTest::currentTestFailed() || f.currentAlert() || !ProjectUtil::isLoggedIn()
                     || !controls().contains(control))
                    && !restart())
                    return;
                if (!controls().contains(control)) {
                    // A fresh app lays the screen out otherwise (a list scrolled as it loaded).
                    leftOut << control.name + QStringLiteral(" (not in its place again in a fresh app)");
                    break;
                }

                const int requestsBefore = f.server->requestCount();
                const quint64 pressesBefore = PressClock::latest().serial;
                QList<QPointer<AlertView>> cameUp;
                const QList<AlertView *> alertsBefore = f.app->window()->alerts();
                const auto noteAlerts = [&] {
                    for (AlertView *a : f.app->window()->alerts())
                        if (!alertsBefore.contains(a) && !cameUp.contains(a))
                            cameUp << a;
                };
                QMetaObject::Connection watch =
                    connect(f.app->window(), &Window::alertsChanged, this, noteAlerts);
                int screenChanges = 0;
                QList<const void *> before = screens();
                const auto countChange = [&] {
                    QVERIFY(quiet());
                    const QList<const void *> now = screens();
                    screenChanges += now != before ? 1 : 0;
                    before = now;
                };
                test::tapsStamped(f.window, control.at, round.atMs, [&](int) { countChange(); });
                countChange();
                disconnect(watch);
                if (QTest::currentTestFailed())
                    return;

                const int presses = int(PressClock::latest().serial - pressesBefore);
                if (!round.once) {
                    QVERIFY2(presses == 2, where.constData());
                    continue;
                }
                QVERIFY2(screenChanges <= 1, where.constData());
                QHash<QString, int> asked;
                const QList<fake::RecordedRequest> log = f.server->requests();
                for (qsizetype i = requestsBefore; i < log.size(); ++i)
                    if (log.at(i).path.contains(QLatin1String("/api/")))
                        asked[log.at(i).path] += 1;
                for (auto it = asked.cbegin(); it != asked.cend(); ++it)
                    QVERIFY2(it.value() == 1, (where + ": " + it.key().toUtf8()).constData());
                for (const QPointer<AlertView> &alert : cameUp)
                    QVERIFY2(alert && f.app->window()->alerts().contains(alert.data()),
                             (where + ": an alert came and went").constData());
                // Nor did the later taps reach anything whose doing the checks above cannot see.
                QVERIFY2(presses == 1, where.constData());
            }
        }
        // Each control, then its neighbour 150 ms later: both act.
        for (qsizetype i = 0; pairable.size() > 1 && i < pairable.size(); ++i) {
            const Control &first = pairable.at(i);
            // The next control past the double-tap distance: a tap within it is the platform's double click.
            const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
            const Control *second = nullptr;
            for (qsizetype n = 1; n < pairable.size() && !second; ++n) {
                const Control &c = pairable.at((i + n) % pairable.size());
                if (qAbs(c.at.x() - first.at.x()) > distance || qAbs(c.at.y() - first.at.y()) > distance)
                    second = &c;
            }
            if (!second)
                continue;
            const QByteArray where = QStringLiteral("%1 at (%2, %3), then %4 at (%5, %6) %7 ms later")
                                         .arg(first.name)
                                         .arg(first.at.x())
                                         .arg(first.at.y())
                                         .arg(second->name)
                                         .arg(second->at.x())
                                         .arg(second->at.y())
                                         .arg(kPairGapMs)
                                         .toUtf8();
            backHome();
            if (!f.currentAlert() && ProjectUtil::isLoggedIn())
                reach(screen);
            const auto inPlace = [&] {
                const QList<Control> now = controls(nullptr, true);
                return (now.contains(first) || first.name == QLatin1String("navBackButton"))
                       && (now.contains(*second) || second->name == QLatin1String("navBackButton"));
            };
            if ((QTest::currentTestFailed() || f.currentAlert() || !ProjectUtil::isLoggedIn() || !inPlace())
                && !restart())
                return;
            if (!inPlace()) {
                leftOut << QString::fromUtf8(where) + QStringLiteral(" (not in place again in a fresh app)");
                continue;
            }
            QPointer<QQuickItem> field = PressClock::pressTargetAt(f.window->contentItem(), second->at);
            if (!isTextField(field))
                field = nullptr;
            if (field) {
                f.window->requestActivate();
                QVERIFY(QTest::qWaitForWindowActive(f.window));
            }
            const quint64 pressesBefore = PressClock::latest().serial;
            bool fieldStillThere = false;
            tapPair(first.at, second->at, kPairGapMs, [&] {
                QVERIFY(quiet());
                fieldStillThere = field && PressClock::pressTargetAt(f.window->contentItem(), second->at) == field;
            });
            QVERIFY(quiet());
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(PressClock::latest().serial - pressesBefore == 2, where.constData());
            if (fieldStillThere) {
                QVERIFY2(field && field->hasActiveFocus(), (where + ": the field is not focused").constData());
                // A key that changes any field: one more digit in an empty one, one less in a full one.
                const QString before = field->property("text").toString();
                if (before.isEmpty()) {
                    QTest::keyClick(f.window, '1');
                } else {
                    QTest::keyClick(f.window, Qt::Key_End);
                    QTest::keyClick(f.window, Qt::Key_Backspace);
                }
                QVERIFY2(field->property("text").toString() != before,
                         (where + ": the keys typed did not reach the field").constData());
            }
        }

        QStringList visited;
        for (const Control &c : census)
            if (!leftOut.contains(c.name + QStringLiteral(" (not in its place again in a fresh app)")))
                visited << c.name;
        std::fprintf(stderr, "census: %s: %d controls visited in %lld s: %s\ncensus: %s: left out: %s\n",
                     QTest::currentDataTag(), int(visited.size()), wall.elapsed() / 1000,
                     qPrintable(visited.join(QStringLiteral(", "))), QTest::currentDataTag(),
                     qPrintable(leftOut.join(QStringLiteral(", "))));
    }
};

KELO_WEBENGINE_TEST_MAIN(tst_TapCensus)
#include "tst_TapCensus.moc"

