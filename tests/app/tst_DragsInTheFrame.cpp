// Sideways drags in the app's window, inside the root frame, on the controls that take drags
// themselves (the maps, the carousel, the route's plan pager and footer, the photo pager): each
// drag belongs to the control under the finger and the side bar stays shut; on a plain part of
// Home or of a pushed screen the same drag opens the side bar; with the side bar open, a drag on
// the content beside it closes the bar and moves no control. Each drag starts from a freshly
// started app.
#include "../discovery/JobListFixtures.h"
#include "../tasks/PhotoFixtures.h"
#include "AppScreens.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/ScreenClock.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "detail/JobDetailActions.h"
#include "imagecache/RemoteImageCache.h"
#include "launch/RootFrame.h"
#include "location/ScriptedLocationProvider.h"
#include "map/JobRoutePlanFootView.h"
#include "map/JobRoutePlanViewController.h"
#include "map/MapView.h"
#include "map/NearByJobsViewController.h"
#include "photobrowser/PVPhotoBrowser.h"
#include "root/MainTab.h"
#include "root/MineMenu.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"
#include "store/ProjectUtilStore.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

using namespace kelo;
using kelo::test::findTopmostItem;
using kelo::test::MouseStep;

namespace {

// Where the student stands, and the job the route leads to.
const QGeoCoordinate kFix(31.8206, 117.2272);
const QGeoCoordinate kJob(31.8420, 117.2530);
// Home and the pushed screens take seconds to come up under the sanitizers, and the first window of
// the run compiles its QML there.
constexpr int kShowsWithinMs = 60000;

enum class Control { Carousel, NearbyMap, RouteMap, PlanPager, PlanFooter, PhotoPager };

} // namespace

class tst_DragsInTheFrame : public QObject {
    Q_OBJECT

    test::ListAppFixture f;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<ScriptedLocationProvider> m_location;
    std::unique_ptr<test::ImagesDelegate> m_photos;
    // The carousel steps on by itself only when the test says.
    ManualScreenClock m_clock;
    QQuickWindow *m_window = nullptr;
    QPointer<RootViewController> m_root;

    QQuickItem *item(const QString &name) const { return findTopmostItem(m_window->contentItem(), name); }
    NavigationController *home() const { return m_root->contentViewController()->navigationControllerAt(MainTabHome); }

    // Nothing of the window is moving: no stack (nor one pushed in C++ whose view has not followed
    // yet), no list still flicking, no side bar on its way. A drag begun on a moving list stops the
    // list instead of opening the side bar.
    bool settled() const { return test::windowAtRest(m_window); }
    QQuickItem *restingItem(const QString &name)
    {
        QQuickItem *found = nullptr;
        return QTest::qWaitFor([&] { return settled() && (found = item(name)) != nullptr; }, kShowsWithinMs) ? found
                                                                                                              : nullptr;
    }

    // A finger pressed at `from`, moved to `to` in steps of 12 points 16 ms apart and lifted after
    // resting `restMs` there: each event stamped with its own time.
    void drag(QPoint from, QPoint to, int restMs = 100)
    {
        const QPoint delta = to - from;
        const int steps = std::max(1, int(std::ceil(std::max(std::abs(delta.x()), std::abs(delta.y())) / 12.0)));
        QList<MouseStep> stream{{QEvent::MouseButtonPress, from, 0}};
        for (int i = 1; i <= steps; ++i)
            stream.append({QEvent::MouseMove, from + QPoint(delta.x() * i / steps, delta.y() * i / steps), 16 * i});
        stream.append({QEvent::MouseButtonRelease, to, 16 * steps + restMs});
        test::playMouse(m_window, stream);
    }

    // The nearby-jobs map from Home's "身边兼职", as the student opens it; null if it never comes.
    MapView *openNearbyMap()
    {
        QQuickItem *opener = restingItem(QStringLiteral("topCellButton1"));
        if (!opener)
            return nullptr;
        QTest::mouseClick(m_window, Qt::LeftButton, {}, test::centreOf(opener));
        if (!QTest::qWaitFor([&] { return qobject_cast<NearByJobsViewController *>(home()->topViewController()); },
                             kShowsWithinMs))
            return nullptr;
        auto *screen = qobject_cast<NearByJobsViewController *>(home()->topViewController());
        return screen ? screen->mapView() : nullptr;
    }

    // The route screen to the job, as the job's detail opens it, once it shows at least `pages`
    // plans; null if they never come.
    JobRoutePlanViewController *openRoutePlan(int pages)
    {
        JobDetailActions::openRoutePlan(home()->topViewController(), kJob.latitude(), kJob.longitude(),
                                        QStringLiteral("合肥市蜀山区长江西路189号"));
        auto *route = qobject_cast<JobRoutePlanViewController *>(home()->topViewController());
        if (!route || !QTest::qWaitFor([&] { return route->footView()->pageCount() >= pages; }, kShowsWithinMs))
            return nullptr;
        return route;
    }

    // The route screen with two plans and its footer at rest; nulls if they never come.
    std::pair<JobRoutePlanViewController *, QQuickItem *> openRouteFooter()
    {
        JobRoutePlanViewController *route = openRoutePlan(2);
        return {route, route ? restingItem(QStringLiteral("footView")) : nullptr};
    }

    // The nearby map or the route's map, shown and at rest; null if it never comes.
    MapView *openMap(Control control)
    {
        MapView *map = nullptr;
        if (control == Control::NearbyMap) {
            map = openNearbyMap();
        } else if (JobRoutePlanViewController *route = openRoutePlan(1)) {
            map = route->mapView();
        }
        if (!map || !QTest::qWaitFor([&] { return !map->isHidden() && settled(); }, kShowsWithinMs)
            || !restingItem(QStringLiteral("mapCanvas")))
            return nullptr;
        return map;
    }

    // The side bar is shut and the content rests in its place.
    bool sideBarShut() const
    {
        return !m_root->isMenuVisible() && item(QStringLiteral("sideMenuContent"))->x() == 0;
    }

private slots:
    void initTestCase() { registerAppScreens(Storyboard::main()); }

    void init()
    {
        // The marker layer's re-anchoring must not loop through its own position.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
        ScreenClock::install(&m_clock);
        f.init();
        m_location = std::make_unique<ScriptedLocationProvider>();
        m_location->autoAnswer = kFix;
        AppContext::setService(QStringLiteral("kelo::LocationProvider"), m_location.get());
        QVERIFY(test::logIn());
        ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsHomeTip, true);
        QPointer<NavigationController> outer = openRootFrame(f.app->window());
        QVERIFY(outer);
        m_root = qobject_cast<RootViewController *>(outer->rootViewController());
        QVERIFY(m_root);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(RemoteImageCache::install(m_engine.get(), f.sandbox->dir.filePath("images")));
        m_window = test::loadInWindow(*m_engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(m_window);
        // Home as the student sees it once it has loaded, its carousel holding several banners.
        QQuickItem *banner = restingItem(QStringLiteral("homeBannerView"));
        QVERIFY(banner);
        QTRY_VERIFY_WITH_TIMEOUT(banner->property("bannerView").value<QObject *>()->property("count").toInt() > 1,
                                 kShowsWithinMs);
    }

    void cleanup()
    {
        m_engine.reset();
        m_window = nullptr;
        f.cleanup();
        m_photos.reset();
        AppContext::setService(QStringLiteral("kelo::LocationProvider"), nullptr);
        m_location.reset();
        ScreenClock::install(nullptr);
    }

    void sidewaysDragsBelongToTheControlUnderTheFinger_data()
    {
        QTest::addColumn<Control>("control");
        QTest::addColumn<int>("dx"); // how far the finger goes right; negative: left
        QTest::addColumn<int>("dy"); // and down; negative: up
        QTest::addColumn<int>("restMs"); // how long the finger rests before it lifts
        for (int dx : {230, -230}) {
            const QByteArray way = dx > 0 ? " right" : " left";
            QTest::newRow("nearby map" + way) << Control::NearbyMap << dx << 0 << 100;
            QTest::newRow("route map" + way) << Control::RouteMap << dx << 0 << 100;
            QTest::newRow("Home carousel" + way) << Control::Carousel << dx << 0 << 100;
            QTest::newRow("plan pager" + way) << Control::PlanPager << dx << 0 << 100;
            // The footer moves up and down only: mostly sideways it stays, mostly up it rises and,
            // lifted while still moving up, stands raised; held still before the lift, it falls back.
            QTest::newRow("plan footer" + way) << Control::PlanFooter << dx << -40 << 100;
            QTest::newRow("plan footer up and" + way) << Control::PlanFooter << dx / 2 << -200 << 16;
            QTest::newRow("plan footer up, held still, and" + way) << Control::PlanFooter << dx / 2 << -200 << 300;
            QTest::newRow("photo pager" + way) << Control::PhotoPager << dx << 0 << 100;
        }
    }

    void sidewaysDragsBelongToTheControlUnderTheFinger()
    {
        QFETCH(Control, control);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, restMs);
        const int width = m_window->width();

        switch (control) {
        case Control::NearbyMap:
        case Control::RouteMap: {
            MapView *map = openMap(control);
            QVERIFY(map);
            const double originX = map->originX();
            const double originY = map->originY();
            const double scale = map->scale();
            drag(QPoint(width / 2 - dx / 2, 330), QPoint(width / 2 + dx / 2, 330), restMs);
            QVERIFY(sideBarShut());
            // The map went along with the finger, all the way and no further, and stays there.
            QVERIFY2(std::abs((originX - map->originX()) * scale - dx) < 1.5,
                     qPrintable(QString::number((originX - map->originX()) * scale)));
            QVERIFY(std::abs(map->originY() - originY) * scale < 1.5);
            QTest::qWait(400);
            QVERIFY(sideBarShut());
            QVERIFY(std::abs((originX - map->originX()) * scale - dx) < 1.5);
            break;
        }
        case Control::Carousel: {
            QQuickItem *strip = item(QStringLiteral("bannerStrip"));
            QVERIFY(strip);
            const QPoint at = test::centreOf(strip);
            drag(at - QPoint(dx / 2, 0), at + QPoint(dx / 2, 0));
            QVERIFY(sideBarShut());
            // Left: on to the second banner; right: the first stays, the strip at its start.
            const int page = dx < 0 ? 1 : 0;
            QTRY_COMPARE(strip->property("contentX").toDouble() - strip->property("originX").toDouble(),
                         page * strip->width());
            QVERIFY(sideBarShut());
            break;
        }
        case Control::PlanPager:
        case Control::PlanFooter: {
            const auto [route, foot] = openRouteFooter();
            QVERIFY(route && foot);
            const qreal collapsed = route->footTop();
            // The map under the footer stays still.
            MapView *map = route->mapView();
            const double originX = map->originX();
            const double originY = map->originY();
            const QPoint top = foot->mapToScene(QPointF(0, 0)).toPoint();
            if (control == Control::PlanPager) {
                const QPoint at(width / 2, top.y() + 45);
                drag(at - QPoint(dx / 2, 0), at + QPoint(dx / 2, 0));
                QVERIFY(sideBarShut());
                const int page = dx < 0 ? 1 : 0;
                QTRY_COMPARE(route->footView()->currentPage(), page);
                QCOMPARE(route->footTop(), collapsed);
            } else {
                // From the footer's top edge, above the pager. Let go while rising, it stands raised.
                const QPoint from(width / 2 - dx / 2, top.y() + 4);
                QSignalSpy moved(route, &JobRoutePlanViewController::layoutChanged);
                drag(from, from + QPoint(dx, dy), restMs);
                QVERIFY(sideBarShut());
                if (std::abs(dy) > std::abs(dx)) {
                    QVERIFY(moved.size() > 0);
                    QTRY_COMPARE(route->footTop(), restMs <= 16 ? 80.0 : collapsed); // lifted within a frame of moving
                } else {
                    QCOMPARE(moved.size(), 0);
                    QCOMPARE(route->footTop(), collapsed);
                }
                QCOMPARE(route->footView()->currentPage(), 0);
            }
            QVERIFY(sideBarShut());
            QCOMPARE(map->originX(), originX);
            QCOMPARE(map->originY(), originY);
            break;
        }
        case Control::PhotoPager: {
            m_photos = std::make_unique<test::ImagesDelegate>(3);
            auto *browser = new PVPhotoBrowser(m_photos.get(), m_photos.get());
            browser->presentFrom(home()->topViewController(), false);
            QQuickItem *paging = restingItem(QStringLiteral("pagingScrollView"));
            QVERIFY(paging);
            QTRY_VERIFY_WITH_TIMEOUT(paging->y() == 0 && paging->property("contentX").toDouble() == 0, kShowsWithinMs);
            drag(QPoint(width / 2 - dx / 2, 400), QPoint(width / 2 + dx / 2, 400));
            const int page = dx < 0 ? 1 : 0;
            QTRY_COMPARE(paging->property("contentX").toDouble(), page * 395.0);
            QCOMPARE(browser->currentIndex(), page);
            QVERIFY(sideBarShut());
            break;
        }
        }
    }

    // The map's handler may lose the finger to another item and take it back within one drag: the
    // map still moves by the finger's movement, all of it and no more.
    void aMapFollowsTheFingerThroughALostGrab_data()
    {
        QTest::addColumn<Control>("control");
        QTest::newRow("nearby map") << Control::NearbyMap;
        QTest::newRow("route map") << Control::RouteMap;
    }
    void aMapFollowsTheFingerThroughALostGrab()
    {
        QFETCH(Control, control);
        MapView *map = openMap(control);
        QVERIFY(map);
        const double originX = map->originX();
        const double originY = map->originY();
        const double scale = map->scale();
        // Another item takes the mouse for a while, halfway, as the window's delivery would.
        QQuickItem thief(m_window->contentItem());
        const auto grabMouse = [&](QObject *grabber, QPoint at) {
            QMouseEvent event(QEvent::MouseMove, at, at, m_window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {},
                              QPointingDevice::primaryPointingDevice());
            event.setExclusiveGrabber(event.point(0), grabber);
        };
        const QPoint from(100, 330);
        const auto along = [&](int step) { return from + QPoint(12 * step, 8 * step); };
        QList<MouseStep> first{{QEvent::MouseButtonPress, from, 0}};
        for (int step = 1; step <= 8; ++step)
            first.append({QEvent::MouseMove, along(step), 16 * step});
        test::playMouse(m_window, first);
        grabMouse(&thief, along(8));
        QList<MouseStep> rest;
        for (int step = 9; step <= 10; ++step)
            rest.append({QEvent::MouseMove, along(step), 16 * step});
        test::playMouse(m_window, rest);
        grabMouse(nullptr, along(10));
        rest.clear();
        for (int step = 11; step <= 16; ++step)
            rest.append({QEvent::MouseMove, along(step), 16 * step});
        rest.append({QEvent::MouseButtonRelease, along(16), 16 * 16 + 100});
        test::playMouse(m_window, rest);
        const QPointF moved((map->originX() - originX) * scale, (map->originY() - originY) * scale);
        const QPointF finger = along(16) - from;
        QVERIFY2((moved + finger).manhattanLength() < 1.5,
                 qPrintable(QStringLiteral("map moved (%1, %2), finger (%3, %4)")
                                .arg(-moved.x()).arg(-moved.y()).arg(finger.x()).arg(finger.y())));
    }

    // Another button pressed and let go while the left one drags the map: only the dragging
    // pointer's movement moves the map, all of it and no more.
    void aMapMovesOnlyByTheDraggingPointer_data()
    {
        QTest::addColumn<Control>("control");
        QTest::addColumn<Qt::MouseButton>("other");
        QTest::newRow("nearby map, right button") << Control::NearbyMap << Qt::RightButton;
        QTest::newRow("route map, right button") << Control::RouteMap << Qt::RightButton;
        QTest::newRow("nearby map, middle button") << Control::NearbyMap << Qt::MiddleButton;
    }
    void aMapMovesOnlyByTheDraggingPointer()
    {
        QFETCH(Control, control);
        QFETCH(Qt::MouseButton, other);
        MapView *map = openMap(control);
        QVERIFY(map);
        const double originX = map->originX();
        const double originY = map->originY();
        const double scale = map->scale();
        const QPoint from(100, 330);
        const auto along = [&](int step) { return from + QPoint(5 * step, 3 * step); };
        QList<MouseStep> steps{{QEvent::MouseButtonPress, from, 0}};
        for (int step = 1; step <= 14; ++step) {
            steps.append({QEvent::MouseMove, along(step), 16 * step});
            if (step == 6)
                steps.append({QEvent::MouseButtonPress, along(step), 16 * step + 4, other});
            if (step == 8)
                steps.append({QEvent::MouseButtonRelease, along(step), 16 * step + 4, other});
        }
        steps.append({QEvent::MouseButtonRelease, along(14), 16 * 14 + 100});
        test::playMouse(m_window, steps);
        const QPointF moved((map->originX() - originX) * scale, (map->originY() - originY) * scale);
        const QPointF finger = along(14) - from;
        QVERIFY2((moved + finger).manhattanLength() < 1.5,
                 qPrintable(QStringLiteral("map moved (%1, %2), pointer (%3, %4)")
                                .arg(-moved.x()).arg(-moved.y()).arg(finger.x()).arg(finger.y())));
    }

    // The wheel zooms the map far in, around a point off its centre: the marker layer goes far from
    // where it was anchored and takes a new anchor as it goes (no binding loop: see init), and every
    // marker stays on its own map point.
    void markersKeepTheirPlacesAsTheMapZoomsFarIn()
    {
        MapView *map = openNearbyMap();
        QVERIFY(map);
        QTRY_VERIFY_WITH_TIMEOUT(!map->isHidden() && settled(), kShowsWithinMs);
        QQuickItem *mapItem = restingItem(QStringLiteral("mapViewItem"));
        QVERIFY(mapItem);
        QTRY_VERIFY(!test::findAllItems(mapItem, QStringLiteral("marker")).isEmpty());
        const QPointF at(90, 250);
        const double zoom = map->zoomLevel();
        for (int notch = 0; notch < 24; ++notch) {
            QWheelEvent wheel(at, m_window->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(m_window, &wheel);
        }
        QVERIFY2(map->zoomLevel() > zoom + 4, qPrintable(QString::number(map->zoomLevel() - zoom)));
        QTest::qWait(300); // the markers' drop
        for (QQuickItem *marker : test::findAllItems(mapItem, QStringLiteral("marker"))) {
            const QPointF point = marker->mapToItem(
                mapItem, QPointF(marker->width() / 2 - marker->property("offsetX").toDouble(),
                                 marker->height() / 2 - marker->property("offsetY").toDouble()));
            const QPointF expected((marker->property("mapX").toDouble() - map->originX()) * map->scale(),
                                   (marker->property("mapY").toDouble() - map->originY()) * map->scale());
            QVERIFY2((point - expected).manhattanLength() < 1,
                     qPrintable(QStringLiteral("(%1, %2) for (%3, %4)").arg(point.x()).arg(point.y()).arg(expected.x()).arg(expected.y())));
        }
    }

    // With the side bar open, a drag on the strip of content still showing beside it is the bar's,
    // whatever control of the screen lies under the finger: the bar closes and the control stays
    // as it was.
    void aDragWithTheSideBarOpenClosesIt_data()
    {
        QTest::addColumn<Control>("control");
        QTest::newRow("nearby map") << Control::NearbyMap;
        QTest::newRow("route map") << Control::RouteMap;
        QTest::newRow("Home carousel") << Control::Carousel;
        QTest::newRow("plan pager") << Control::PlanPager;
        QTest::newRow("plan footer") << Control::PlanFooter;
    }
    void aDragWithTheSideBarOpenClosesIt()
    {
        QFETCH(Control, control);
        int y = 330; // the height of the strip the finger goes along
        std::function<QVariantList()> state; // what the control shows
        switch (control) {
        case Control::NearbyMap:
        case Control::RouteMap: {
            MapView *map = openMap(control);
            QVERIFY(map);
            state = [map] { return QVariantList{map->originX(), map->originY(), map->scale()}; };
            break;
        }
        case Control::Carousel: {
            QQuickItem *strip = item(QStringLiteral("bannerStrip"));
            QVERIFY(strip);
            y = test::centreOf(strip).y();
            state = [strip] { return QVariantList{strip->property("contentX"), strip->property("contentY")}; };
            break;
        }
        case Control::PlanPager:
        case Control::PlanFooter: {
            const auto [route, foot] = openRouteFooter();
            QVERIFY(route && foot);
            y = int(foot->mapToScene(QPointF(0, 0)).y()) + (control == Control::PlanPager ? 45 : 4);
            MapView *map = route->mapView();
            state = [route, map] {
                return QVariantList{route->footTop(), route->footView()->currentPage(), map->originX(), map->originY()};
            };
            break;
        }
        case Control::PhotoPager:
            QFAIL("the photo browser covers the root frame");
        }
        const QVariantList before = state();
        m_root->presentLeftMenuViewController();
        QTRY_COMPARE(item(QStringLiteral("sideMenuContent"))->x(), std::round(m_window->width() * 0.7));
        const int x = m_window->width() - 15;
        drag(QPoint(x, y), QPoint(x - 250, y));
        QTRY_VERIFY(sideBarShut());
        QCOMPARE(state(), before);
    }

    // Where nothing under the finger takes drags, the same drag opens the side bar: on Home's job
    // rows, and on a pushed screen whose form scrolls only up and down.
    void aDragOnAPlainPartOpensTheSideBar_data()
    {
        QTest::addColumn<QString>("pushed"); // the screen pushed over Home; none: Home
        QTest::addColumn<QString>("under"); // what the finger starts on
        QTest::newRow("Home's job row") << QString() << QStringLiteral("jobNomalCell");
        QTest::newRow("pushed form") << MineMenu::feedBackIdentifier() << QStringLiteral("kindRow1");
    }
    void aDragOnAPlainPartOpensTheSideBar()
    {
        QFETCH(QString, pushed);
        QFETCH(QString, under);
        if (!pushed.isEmpty()) {
            ViewController *screen = Storyboard::main().instantiateViewControllerWithIdentifier(pushed);
            QVERIFY(screen);
            home()->pushViewController(screen, false);
        }
        // One in sight, clear of the bars.
        const auto inSight = [&]() -> QQuickItem * {
            for (QQuickItem *row : test::findAllItems(m_window->contentItem(), under))
                if (row->isVisible() && test::centreOf(row).y() > 80 && test::centreOf(row).y() < m_window->height() - 100)
                    return row;
            return nullptr;
        };
        QQuickItem *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(settled() && (row = inSight()) != nullptr, kShowsWithinMs);
        const QPoint at = test::centreOf(row);
        drag(QPoint(40, at.y()), QPoint(200, at.y()));
        QTRY_VERIFY(m_root->isMenuVisible());
        QTRY_COMPARE(item(QStringLiteral("sideMenuContent"))->x(), std::round(m_window->width() * 0.7));
    }
};

QTEST_MAIN(tst_DragsInTheFrame)
#include "tst_DragsInTheFrame.moc"
