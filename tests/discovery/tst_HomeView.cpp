// The home tab rendered offscreen under a navigation bar against the fake server: the rows as
// the delegate lays them out (badges, red packet, name widths), the carousel and shortcuts, the
// coach marks and the overlay.
#include "HomeViewController.h"
#include "JobListFixtures.h"
#include "JobNomalCell.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "imagecache/RemoteImageCache.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace kelo;
using kelo::test::centreOf;
using kelo::test::findAllItems;
using kelo::test::findItem;

namespace {

// Returns the visible delegate whose rowIndex property equals index, or null when there is none.
// Hidden delegates are skipped, so an item that is not on screen never matches. Callers use the
// null result both to wait for a row inside QTRY_VERIFY and to check that a row is absent.
QQuickItem *rowItem(QQuickItem *root, int index)
{
    for (QQuickItem *row : findAllItems(root, QStringLiteral("jobNomalCell")))
        if (row->isVisible() && row->property("rowIndex").toInt() == index)
            return row;
    return nullptr;
}

} // namespace

class tst_HomeView : public QObject {
    Q_OBJECT

    test::ListAppFixture f;
    // Owns the QML scene and its window. It is reset in cleanup before the fixture's cleanup, so
    // the scene that reads homeController goes away first.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Not owned here: the window is the engine's single root object and goes away with the engine.
    QQuickWindow *m_window = nullptr;
    // The same controller backs both the navigation stack and the QML page, which reaches it
    // through the homeController context property.
    HomeViewController *m_home = nullptr;

private slots:
    void init()
    {
        f.init();
        m_home = new HomeViewController;
        f.nav = new NavigationController(m_home);
        // The spy is made before the root is set because setting it starts the first page request,
        // and wait() would miss a pageHandled that fired before the spy existed.
        QSignalSpy handled(m_home->paging(), &ListPaging::pageHandled);
        f.app->window()->setRootViewController(f.nav);
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));

        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Remote images are cached under the per-test sandbox directory. init fails here if the
        // install returns false.
        QVERIFY(RemoteImageCache::install(m_engine.get(), f.sandbox->dir.filePath("images")));
        // The screen under a navigation bar with its bar items, as its tab's stack shows it.
        m_engine->rootContext()->setContextProperty("homeController", m_home);
        // The window is 375 wide, which is the screenWidth the layout test asserts. The page
        // starts under the 44-point bar and leaves 49 points at the bottom, so it is 667 - 44 - 49
        // = 574 high.
        m_engine->loadData("import QtQuick\nimport Kelo.Frame\nimport Kelo.Discovery\n"
                           "Window { width: 375; height: 667; visible: true\n"
                           "  NavigationBar { id: bar; width: parent.width; height: 44; title: homeController.title\n"
                           "    leftItem: page.navigationBarLeftItem; titleItem: page.navigationBarTitleItem\n"
                           "    rightItem: page.navigationBarRightItem }\n"
                           "  HomeViewController { id: page; y: 44; width: parent.width; height: parent.height - 44 - 49\n"
                           "    controller: homeController } }\n");
        // Exactly one root object means the inline QML loaded without errors.
        QCOMPARE(m_engine->rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        // The test waits for exposure so that the items have real geometry before any test reads
        // positions.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        // Only coachMarksThenShortcut registers this screen. Unregistering it here keeps that
        // registration from reaching later tests.
        Storyboard::main().unregisterScreen("QuickEarnViewController");
        m_engine.reset();
        f.cleanup();
    }

    void rowsAsTheDelegateLaysThemOut()
    {
        QQuickItem *root = m_window->contentItem();
        // Delegates appear after the first reply has been laid out, so the test waits for row 3
        // before reading geometry.
        QTRY_VERIFY(rowItem(root, 3));
        QCOMPARE(m_home->screenWidth(), 375.0);
        // Job 1004: express, elite and recommended, a red packet of 10.
        QQuickItem *express = rowItem(root, 3);
        QCOMPARE(express->height(), 80.0);
        QQuickItem *recommend = findItem(express, "jobSpecialTypeRecommendLabel");
        QQuickItem *elite = findItem(express, "jobSpecialTypeEliteLabel");
        QVERIFY(recommend && elite);
        QCOMPARE(recommend->x(), 0.0); // "荐" first, then "精" 3 points after
        // The elite badge follows the recommend badge's 18-point width and a 3-point gap: 0 + 18 +
        // 3 = 21.
        QCOMPARE(elite->x(), 21.0);
        QCOMPARE(recommend->size(), QSizeF(18, 18));
        QQuickItem *packet = findItem(express, "redPacketLabel");
        QVERIFY(packet);
        QCOMPARE(packet->rotation(), -30.0);
        QCOMPARE(packet->x(), 325.0);
        QCOMPARE(packet->y(), 30.0);
        QQuickItem *name = findItem(express, "jobInfoLabel");
        // The name starts after the 80-point leading area and two 18-point badges, each followed
        // by 3 points: 80 + 18 + 3 + 18 + 3 = 122.
        QCOMPARE(name->x(), 80.0 + 18 + 3 + 18 + 3);
        const auto row = m_home->paging()->model()->formAt(3).value<JobNomalCellData>();
        // The name width depends on this row's own payWidth, so a wider salary text narrows the
        // name: 375 - payWidth - 95 - 39.
        QCOMPARE(name->width(), 375 - row.payWidth - 95 - 39);
        QQuickItem *salary = findItem(express, "salaryLabel");
        // The salary is right-aligned 15 points in from the edge, so its right edge is at 360.
        QCOMPARE(salary->x() + salary->width(), 375.0 - 15);

        // Job 1001 is part-time: flags set, but no badges and no red packet.
        QQuickItem *partTime = rowItem(root, 0);
        QVERIFY(partTime);
        QVERIFY(!findItem(partTime, "jobSpecialTypeEliteLabel"));
        QVERIFY(!findItem(partTime, "redPacketLabel"));
        // With no badges, the name sits directly at the 80-point leading edge.
        QCOMPARE(findItem(partTime, "jobInfoLabel")->x(), 80.0);
        QVERIFY(findItem(partTime, "bottomInfoLabel")->property("text").toString().contains("~"));

        // The shortcuts and the heading sit above the rows, the carousel above them.
        QVERIFY(findItem(root, "homeBannerView"));
        QVERIFY(findItem(root, "topCellButton2"));
        QVERIFY(findItem(root, "sectionHeader"));
        QVERIFY(findItem(root, "chooseCityBtn"));
        QCOMPARE(findItem(root, "chooseCityBtn")->property("text").toString(), QStringLiteral("合肥市"));
    }

    void coachMarksThenShortcut()
    {
        QQuickItem *root = m_window->contentItem();
        QQuickItem *tips = nullptr;
        // The extra parentheses let the assignment serve as the macro's condition while keeping
        // the found item.
        QTRY_VERIFY((tips = findItem(root, "homeTipView")));
        QTest::qWait(400);
        // A tap in the middle of the screen dismisses the coach marks. The dismissal is stored in
        // the IsHomeTip setting, which is checked next.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(180, 400));
        QTRY_VERIFY(!m_home->isTipViewShown());
        QVERIFY(ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsHomeTip));

        // A tap on a banner opens its link (the router is not installed here).
        QQuickItem *banner = findItem(root, "homeBannerView");
        QVERIFY(banner);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(banner));
        QCOMPARE(m_home->feedback()->toastMessages(), QStringList{notYetAvailableText()});

        // A screen must be registered for the shortcut to push. An empty URL is enough because
        // only its title is checked.
        Storyboard::main().registerScreen<ModelViewController>("QuickEarnViewController", QUrl());
        QQuickItem *shortcut = findItem(root, "topCellButton2");
        QVERIFY(shortcut);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(shortcut));
        // The test retries because the push follows the click through the event loop.
        QTRY_COMPARE(f.nav->depth(), 2);
        QCOMPARE(f.nav->topViewController()->title(), QStringLiteral("宅赚任务"));
    }

    void noDataOverlay()
    {
        // pageData(1, 0, 0) is a page with no rows and a total of 0.
        f.server->setReplyData("job/home", test::pageData(1, 0, 0));
        QSignalSpy handled(m_home->paging(), &ListPaging::pageHandled);
        // This calls the notification handler directly to reload page 1 with the empty reply.
        m_home->updateJobListNotiAction();
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
        QQuickItem *label = nullptr;
        QTRY_VERIFY((label = findItem(m_window->contentItem(), "loadedLabel")));
        QCOMPARE(label->property("text").toString(), QStringLiteral("该城市还没有任何职位哦！"));
        // With no jobs, neither the section heading nor any row remains, only the overlay text.
        QVERIFY(!findItem(m_window->contentItem(), "sectionHeader"));
        QVERIFY(!rowItem(m_window->contentItem(), 0));
    }
};

QTEST_MAIN(tst_HomeView)
#include "tst_HomeView.moc"
