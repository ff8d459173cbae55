// Taps through the app's window where one tappable thing lies over another, on the real screens
// against the fake server: a double tap on a swiped row's action acts once, on the row it was
// opened on; the back-to-top buttons lying over the rows of five lists take their tap alone.
#include "../discovery/JobListFixtures.h"
#include "QuickSupport.h"
#include "SwipeRowFixtures.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "HomeViewController.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "express/BaoSongViewController.h"
#include "jobs/JobViewController.h"
#include "paging/ListPaging.h"
#include "quickearn/QuickEarnViewController.h"
#include "search/SearchJobsViewController.h"
#include "store/ProjectUtilStore.h"
#include "records/ZRMyFavoriteJobListResponse.h"
#include "records/ZRMyTaskResponse.h"
#include "widgets/ViewFeedback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QGuiApplication>
#include <QStyleHints>
#include <QtTest>

using namespace kelo;
using kelo::test::SwipeList;
using kelo::test::centreOf;
using kelo::test::findAllItems;
using kelo::test::findTopmostItem;

namespace {

enum class FloatingList { Home, JobsTab, Search, Express, QuickEarn };

} // namespace

Q_DECLARE_METATYPE(FloatingList)

class tst_TapTargets : public QObject {
    Q_OBJECT

    test::ListAppFixture f;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;

    void openWindow()
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_window = test::loadInWindow(*m_engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(m_window);
    }

    // The shown swipe row of that row index, once the stack has stopped moving.
    QQuickItem *swipeRow(int index) const
    {
        QQuickItem *stack = findTopmostItem(m_window->contentItem(), QStringLiteral("navStack"));
        if (!stack || stack->property("busy").toBool())
            return nullptr;
        for (QQuickItem *row : findAllItems(m_window->contentItem(), QStringLiteral("pagedSwipeRow")))
            if (row->isVisible() && row->property("rowIndex").toInt() == index && row->height() > 0)
                return row;
        return nullptr;
    }

    // A stack of `screen` in the app's window: as its tab's root, or pushed over a plain screen.
    void show(ViewController *screen, bool asRoot)
    {
        if (asRoot) {
            f.nav = new NavigationController(screen);
            f.app->window()->setRootViewController(f.nav);
        } else {
            f.showStack(new ModelViewController);
            f.nav->pushViewController(screen, false);
        }
        QVERIFY(screen->isInWindow());
    }

private slots:
    void init()
    {
        f.init();
        for (const char *id : {"JobDetailViewController", "BaoSongDetailViewController"})
            Storyboard::main().registerScreen<test::OpenedScreen>(QString::fromLatin1(id), QUrl());
    }

    void cleanup()
    {
        for (const char *id : {"JobDetailViewController", "BaoSongDetailViewController"})
            Storyboard::main().unregisterScreen(QString::fromLatin1(id));
        m_engine.reset();
        m_window = nullptr;
        f.cleanup();
    }

    void doubleTapOnASwipeActionActsOnce_data()
    {
        QTest::addColumn<SwipeList>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("gapMs");
        // Whether the list came back from the server (the next row under the finger) before the
        // second tap reached the app, and the app (busy, or a slow machine) handled that tap later
        // in real time than a double tap lasts.
        QTest::addColumn<bool>("reloadedBetween");
        QTest::newRow("删除任务, first row, 80 ms") << SwipeList::MyTasks << 0 << 80 << false;
        QTest::newRow("删除任务, second row, 150 ms") << SwipeList::MyTasks << 1 << 150 << false;
        QTest::newRow("删除任务, second row, 150 ms, the list back and the app slow between")
            << SwipeList::MyTasks << 1 << 150 << true;
        QTest::newRow("取消收藏, first row, 80 ms") << SwipeList::Favourites << 0 << 80 << false;
        QTest::newRow("取消收藏, second row, 150 ms") << SwipeList::Favourites << 1 << 150 << false;
        QTest::newRow("取消收藏, second row, 150 ms, the list back and the app slow between")
            << SwipeList::Favourites << 1 << 150 << true;
    }

    // A student swipes a row open and taps its action twice in quick succession: the server is
    // asked once, for the row that was swiped, and the rows around it stay.
    void doubleTapOnASwipeActionActsOnce()
    {
        QFETCH(SwipeList, list);
        QFETCH(int, row);
        QFETCH(int, gapMs);
        QFETCH(bool, reloadedBetween);
        QVERIFY(test::logIn(10086));
        ListPaging *paging = nullptr;
        ModelViewController *screen = test::pushSwipeList(f, list, paging, kelo::test::kReplyWithinMs);
        QVERIFY(screen);
        openWindow();

        QQuickItem *swiped = nullptr;
        QTRY_VERIFY((swiped = swipeRow(row)));
        const int expected = 5501 - row;
        test::swipeLeft(m_window, swiped);
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = test::findItem(swiped, QStringLiteral("swipeActionButton"))));
        // Fully open: the action's right edge on the window's.
        QTRY_COMPARE(button->mapToScene(QPointF(button->width(), 0)).x(), qreal(m_window->width()));
        const QPoint at = centreOf(button);

        test::tapTwiceStamped(m_window, at, gapMs, [&] {
            if (reloadedBetween) {
                QVERIFY2(QTest::qWaitFor([&] { return paging->count() == 4; }, 10000), "the list never reloaded");
                QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
            } else
                QCoreApplication::processEvents();
        });

        QTRY_COMPARE_WITH_TIMEOUT(test::swipeDeletesAsked(*f.server, list), QList<int>{expected},
                                  test::kReplyWithinMs);
        // The list comes back from the server without that row; nothing else was asked or removed.
        QTRY_COMPARE_WITH_TIMEOUT(paging->count(), 4, test::kReplyWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feedback()->progressVisible(), test::kReplyWithinMs);
        QTest::qWait(500);
        QCOMPARE(test::swipeDeletesAsked(*f.server, list), QList<int>{expected});
        QCOMPARE(paging->count(), 4);
        QCOMPARE(f.nav->topViewController(), screen);
    }

    void backToTopTakesItsTapAlone_data()
    {
        QTest::addColumn<FloatingList>("list");
        QTest::addColumn<bool>("touch");
        QTest::newRow("home, a finger") << FloatingList::Home << true;
        QTest::newRow("jobs tab, a click") << FloatingList::JobsTab << false;
        QTest::newRow("search, a click") << FloatingList::Search << false;
        QTest::newRow("express, a finger") << FloatingList::Express << true;
        QTest::newRow("quick-earn, a click") << FloatingList::QuickEarn << false;
    }

    // Scrolled down and back up a little, a list shows its back-to-top button over a row: a tap on
    // the button takes the list to its top and opens nothing.
    void backToTopTakesItsTapAlone()
    {
        QFETCH(FloatingList, list);
        QFETCH(bool, touch);
        ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsHomeTip, true); // no coach marks
        ViewController *screen = nullptr;
        ListPaging *paging = nullptr;
        switch (list) {
        case FloatingList::Home: {
            test::servePages(*f.server, "job/home", 30);
            auto *home = new HomeViewController;
            screen = home;
            paging = home->paging();
            break;
        }
        case FloatingList::JobsTab: {
            test::servePages(*f.server, "job/search/pt", 30);
            auto *jobs = new JobViewController;
            screen = jobs;
            paging = jobs->paging();
            break;
        }
        case FloatingList::Search: {
            test::servePages(*f.server, "job/search/all", 30);
            auto *search = new SearchJobsViewController;
            search->setSearchType(SearchTypeKeyword);
            screen = search;
            paging = search->paging();
            break;
        }
        case FloatingList::Express: {
            test::servePages(*f.server, "express/job/home/list", 30);
            auto *express = new BaoSongViewController;
            screen = express;
            paging = express->paging();
            break;
        }
        case FloatingList::QuickEarn: {
            f.server->setHandler("microjob/list", [](const fake::RecordedRequest &request) {
                const int page = request.param(QStringLiteral("pageNum")).toInt();
                const int size = request.param(QStringLiteral("pageSize")).toInt();
                QJsonArray rows;
                for (int id = (page - 1) * size + 1; id <= qMin(30, page * size); ++id)
                    rows.append(QJsonObject{{"id", id}, {"isHot", 0}, {"logo", ""}, {"offTime", 0},
                                            {"name", QStringLiteral("任务%1").arg(id)}, {"postMoney", 2.5},
                                            {"total", 100}});
                return QJsonObject{{"code", 200}, {"codeInfo", ""},
                                   {"data", QJsonObject{{"count", 30}, {"list", rows}}}};
            });
            auto *quickEarn = new QuickEarnViewController;
            screen = quickEarn;
            paging = quickEarn->paging();
            break;
        }
        }
        QSignalSpy loaded(paging, &ListPaging::pageHandled);
        show(screen, list == FloatingList::Home || list == FloatingList::Express);
        if (list == FloatingList::Search) {
            auto *search = qobject_cast<SearchJobsViewController *>(screen);
            search->setSearchText(QStringLiteral("兼职"));
            search->searchAction();
        }
        QVERIFY(loaded.wait(kelo::test::kReplyWithinMs));
        QVERIFY(paging->count() >= 10);
        openWindow();
        const int depth = f.nav->viewControllers().size();

        QQuickItem *view = nullptr;
        QTRY_VERIFY((view = findTopmostItem(m_window->contentItem(), QStringLiteral("pagedList"))));
        const qreal top = view->property("originY").toReal();
        const auto end = [&] { return top + view->property("contentHeight").toReal() - view->height(); };
        QTRY_VERIFY(end() > top + 150);
        // Down to the end, then a little way back up: the button shows.
        view->setProperty("contentY", end());
        view->setProperty("contentY", end() - 100);
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = findTopmostItem(m_window->contentItem(), QStringLiteral("scrollTopBtn"))));
        const QPoint at = centreOf(button);
        // A row lies under the button.
        const auto rowUnder = [&] {
            for (const char *name : {"jobNomalCell", "quickEarnCell"})
                for (QQuickItem *row : findAllItems(m_window->contentItem(), QString::fromLatin1(name)))
                    if (row->isVisible()
                        && row->mapRectToScene(QRectF(0, 0, row->width(), row->height())).contains(at))
                        return true;
            return false;
        };
        QVERIFY(rowUnder());

        if (touch) {
            test::touchTap(m_window, at);
        } else {
            QTest::mouseClick(m_window, Qt::LeftButton, {}, at);
        }
        QTRY_COMPARE(view->property("contentY").toReal(), top);
        QCOMPARE(f.nav->viewControllers().size(), depth);
        QCOMPARE(f.nav->topViewController(), screen);
    }
};

QTEST_MAIN(tst_TapTargets)
#include "tst_TapTargets.moc"
