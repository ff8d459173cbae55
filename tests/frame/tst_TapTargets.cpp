// Taps through the app's window on the real screens against the fake server: a double tap on a
// swiped row's action acts once, on the row it was opened on.
#include "../discovery/JobListFixtures.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "favourites/MyCollectionViewController.h"
#include "paging/ListPaging.h"
#include "quickearn/MyTaskViewController.h"
#include "records/ZRMyFavoriteJobListResponse.h"
#include "records/ZRMyTaskResponse.h"
#include "widgets/ViewFeedback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace kelo;
using kelo::test::centreOf;
using kelo::test::findAllItems;
using kelo::test::findTopmostItem;

namespace {

enum class SwipeList { MyTasks, Favourites };

QJsonObject myTaskJson(int applicationId)
{
    return QJsonObject{{"id", applicationId}, {"jobId", applicationId - 100}, {"logo", ""},
                       {"name", QStringLiteral("任务%1").arg(applicationId)}, {"postMoney", 3.0},
                       {"total", 10}, {"status", 0}, {"offTime", 0}};
}

QJsonObject favouriteJson(int id)
{
    return QJsonObject{{"type", 1}, {"id", id}, {"name", QStringLiteral("收藏%1").arg(id)}, {"corpLogo", ""},
                       {"jobtypeId", 3}, {"pay", 15}, {"payUnit", 2}, {"regiNum", 2}, {"count", 10},
                       {"startTime", 1735603200}, {"endTime", 1735689600}, {"areaId", 0}, {"redPaperMoney", 0},
                       {"isElite", 0}, {"isRecommend", 0}, {"status", 2}, {"now", 1735603200}, {"oddNum", 4},
                       {"statusStr", QStringLiteral("招聘中")}};
}

} // namespace

Q_DECLARE_METATYPE(SwipeList)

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

    // Records the rows of `list` as the server holds them (five, their ids from 5501 down), the
    // deletion of each taking it off the list.
    void serveRows(SwipeList list)
    {
        auto ids = std::make_shared<QList<int>>(QList<int>{5501, 5500, 5499, 5498, 5497});
        if (list == SwipeList::MyTasks) {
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
                const QJsonArray named = QJsonDocument::fromJson(request.param("ids").toUtf8()).array();
                for (const QJsonValue &v : named)
                    ids->removeAll(v.toObject().value("id").toInt());
                return QJsonObject{{"code", 200}, {"codeInfo", ""}};
            });
        }
    }

    // The ids the app asked the server to delete, in order.
    QList<int> deletesAsked(SwipeList list) const
    {
        QList<int> ids;
        if (list == SwipeList::MyTasks) {
            for (const fake::RecordedRequest &r : f.server->requestsTo("microjob/regi/delete"))
                ids << r.param("id").toInt();
        } else {
            for (const fake::RecordedRequest &r : f.server->requestsTo("favor/delete/multiple"))
                for (const QJsonValue &v : QJsonDocument::fromJson(r.param("ids").toUtf8()).array())
                    ids << v.toObject().value("id").toInt();
        }
        return ids;
    }

private slots:
    void init() { f.init(); }

    void cleanup()
    {
        m_engine.reset();
        m_window = nullptr;
        f.cleanup();
    }

    void doubleTapOnASwipeActionActsOnce_data()
    {
        QTest::addColumn<SwipeList>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("gapMs");
        QTest::newRow("删除任务, first row, 80 ms") << SwipeList::MyTasks << 0 << 80;
        QTest::newRow("删除任务, second row, 150 ms") << SwipeList::MyTasks << 1 << 150;
        QTest::newRow("取消收藏, first row, 80 ms") << SwipeList::Favourites << 0 << 80;
        QTest::newRow("取消收藏, second row, 150 ms") << SwipeList::Favourites << 1 << 150;
    }

    // A student swipes a row open and taps its action twice in quick succession: the server is
    // asked once, for the row that was swiped, and the rows around it stay.
    void doubleTapOnASwipeActionActsOnce()
    {
        QFETCH(SwipeList, list);
        QFETCH(int, row);
        QFETCH(int, gapMs);
        QVERIFY(test::logIn(10086));
        serveRows(list);
        ModelViewController *screen = nullptr;
        ListPaging *paging = nullptr;
        if (list == SwipeList::MyTasks) {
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
        QVERIFY(loaded.wait(5000));
        QCOMPARE(paging->count(), 5);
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

        QTest::mouseClick(m_window, Qt::LeftButton, {}, at);
        QTest::qWait(gapMs);
        QTest::mousePress(m_window, Qt::LeftButton, {}, at, gapMs);
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, at, 10);

        QTRY_COMPARE(deletesAsked(list), QList<int>{expected});
        // The list comes back from the server without that row; nothing else was asked or removed.
        QTRY_COMPARE(paging->count(), 4);
        QTRY_VERIFY(!screen->feedback()->progressVisible());
        QTest::qWait(500);
        QCOMPARE(deletesAsked(list), QList<int>{expected});
        QCOMPARE(paging->count(), 4);
        QCOMPARE(f.nav->topViewController(), screen);
    }
};

QTEST_MAIN(tst_TapTargets)
#include "tst_TapTargets.moc"
