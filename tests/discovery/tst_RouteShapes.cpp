// The local route search's plans read as a driver, a rider and a walker would read them: drives
// to the demo job places keep to the streets and head for the destination, a short trip by
// transit is one walking plan, and the side streets a walk follows are drawn at the zoom the
// route screen fits the walk to.
#include "JobListFixtures.h"
#include "RouteFigures.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "location/ScriptedLocationProvider.h"
#include "map/JobRoutePlanViewController.h"
#include "map/MapCanvas.h"
#include "map/MapOverlay.h"
#include "map/RouteSearch.h"
#include "map/StreetLattice.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace kelo;
using namespace kelo::test;
using namespace kelo::test::routes;

namespace {

// Where the walk's device stands (长江西路), the centre of the nearby map's demo jobs.
const QGeoCoordinate kCentre(31.8463, 117.2479);
// One block of the side-street lattice, north to south (0.004° of latitude).
constexpr double kBlockMetres = 450;

// The legs of a street route: each step runs straight from its entrance to the next one's.
QList<QPair<QGeoCoordinate, QGeoCoordinate>> legsOf(const RouteLine &line)
{
    QList<QPair<QGeoCoordinate, QGeoCoordinate>> legs;
    for (int i = 0; i < line.steps.size(); ++i)
        legs.append({line.steps.at(i).entrance,
                     i + 1 < line.steps.size() ? line.steps.at(i + 1).entrance : line.end});
    return legs;
}

} // namespace

class tst_RouteShapes : public QObject {
    Q_OBJECT

  private slots:
    // Every distinct demo job place the nearby map shows around the walk's centre (within its 5 km),
    // and a few short trips; a drive keeps to the streets, leaves them only to reach its ends
    // (a leg no longer than a block), never turns back, and is not much longer than the way along
    // the lattice. A short drive stays on side streets but for the street an end lies on; a longer
    // one offers a way along a main street among its plans.
    void drivesKeepToTheStreets_data()
    {
        QTest::addColumn<QGeoCoordinate>("to");
        QFile file(QStringLiteral(KELO_DEMO_DIR "/job/search/nearby.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray jobs = QJsonDocument::fromJson(file.readAll())["data"]["list"].toArray();
        QList<QGeoCoordinate> places;
        for (const QJsonValue &v : jobs) {
            const QGeoCoordinate at(v["lat"].toDouble(), v["lon"].toDouble());
            const double metres = MapGeometry::metersBetween(kCentre, at);
            if (metres < 50 || metres > 5000 || places.contains(at))
                continue;
            places.append(at);
            QTest::newRow(qPrintable(v["address"].toString() +
                                     QString(" %1,%2").arg(at.latitude()).arg(at.longitude())))
                << at;
        }
        QCOMPARE(places.size(), 9);
        QTest::newRow("short, north-east")
            << QGeoCoordinate(kCentre.latitude() + 0.003, kCentre.longitude() + 0.002);
        QTest::newRow("short, south-east")
            << QGeoCoordinate(kCentre.latitude() - 0.006, kCentre.longitude() + 0.004);
        QTest::newRow("short, west") << QGeoCoordinate(kCentre.latitude() + 0.001,
                                                       kCentre.longitude() - 0.007);
    }
    void drivesKeepToTheStreets()
    {
        QFETCH(QGeoCoordinate, to);
        const auto [result, error] = LocalRoutes::plan(RouteMode::Driving, kCentre, to);
        QCOMPARE(error, 0);
        QVERIFY(!result.routes.isEmpty());
        const double lattice = latticeMetres(kCentre, to);
        const bool shortTrip = lattice < 1500;
        bool alongMain = false;
        for (int r = 0; r < result.routes.size(); ++r) {
            const RouteLine &line = result.routes.at(r);
            const auto legs = legsOf(line);
            for (int i = 0; i < legs.size(); ++i) {
                const auto &[a, b] = legs.at(i);
                const int kind = streetKind(a, b);
                const QString where =
                    QString("plan %1 leg %2: %3").arg(r).arg(i).arg(line.steps.at(i).instruction);
                if (kind == 0) {
                    QVERIFY2(i == 0 || i == legs.size() - 1, qPrintable(where + " leaves the streets"));
                    QVERIFY2(MapGeometry::metersBetween(a, b) <= kBlockMetres,
                             qPrintable(where + " crosses blocks"));
                }
                if (shortTrip && kind == 2) {
                    // Only where an end lies on that main street (within half a block of it).
                    const bool eastWest = std::abs(a.latitude() - b.latitude()) < 1e-9;
                    const auto offset = [&](const QGeoCoordinate &end) {
                        return eastWest ? std::abs(end.latitude() - a.latitude())
                                        : std::abs(end.longitude() - a.longitude());
                    };
                    QVERIFY2(std::min(offset(kCentre), offset(to)) <= StreetLattice::kStreetSpacing / 2,
                             qPrintable(where + " takes a main street on a short trip"));
                }
                QVERIFY2(!line.steps.at(i).instruction.contains("掉头"), qPrintable(where));
                QVERIFY2(line.steps.at(i).instruction.startsWith("行驶"), qPrintable(where));
            }
            QVERIFY2(line.distance <= 1.5 * lattice,
                     qPrintable(QString("plan %1: %2 m for %3 m along the lattice")
                                    .arg(r)
                                    .arg(line.distance)
                                    .arg(lattice)));
            for (const auto &[a, b] : legs)
                alongMain = alongMain || streetKind(a, b) == 2;
        }
        QVERIFY2(shortTrip || alongMain, "every plan keeps to side streets");
    }

    // A walk keeps to the streets as a drive does: off them only to reach its ends, never turning
    // back, and not much longer than the way along the lattice.
    void walksKeepToTheStreets_data() { drivesKeepToTheStreets_data(); }
    void walksKeepToTheStreets()
    {
        QFETCH(QGeoCoordinate, to);
        const auto [result, error] = LocalRoutes::plan(RouteMode::Walking, kCentre, to);
        QCOMPARE(error, 0);
        QVERIFY(!result.routes.isEmpty());
        const double lattice = latticeMetres(kCentre, to);
        for (int r = 0; r < result.routes.size(); ++r) {
            const RouteLine &line = result.routes.at(r);
            const auto legs = legsOf(line);
            for (int i = 0; i < legs.size(); ++i) {
                const auto &[a, b] = legs.at(i);
                const QString where =
                    QString("plan %1 leg %2: %3").arg(r).arg(i).arg(line.steps.at(i).instruction);
                if (streetKind(a, b) == 0) {
                    QVERIFY2(i == 0 || i == legs.size() - 1, qPrintable(where + " leaves the streets"));
                    QVERIFY2(MapGeometry::metersBetween(a, b) <= kBlockMetres,
                             qPrintable(where + " crosses blocks"));
                }
                QVERIFY2(!line.steps.at(i).instruction.contains("掉头"), qPrintable(where));
            }
            QVERIFY2(line.distance <= 1.5 * lattice,
                     qPrintable(QString("plan %1: %2 m for %3 m along the lattice")
                                    .arg(r)
                                    .arg(line.distance)
                                    .arg(lattice)));
        }
    }

    // Seeded random pairs of ends around the places of every demo city, 384 in each band of
    // distance and 384 with both ends in one block, and a few pairs that once went wrong, in every
    // mode (RouteFigures.h): no plan leaves the streets but for a leg from an end to a street of its
    // block, none turns back, past a short trip plan 0 is within 1.5 times the way along the
    // lattice, a ride's first stop is never far back, a walk's plan 0 is as short as the shortest
    // way along the streets, transit's walk-only plan is that walk, and a drive's plan 0 is as short
    // as the shortest drive that never turns back, its plans joining the nearest streets and never
    // turning round on one. The figures per band are logged (bench/bench_routes prints them for
    // other seeds and more pairs).
    void randomPairsKeepToTheStreets()
    {
        QList<Pair> pairs = randomPairs(20261213, 48);
        QCOMPARE(pairs.size(), 8 * 5 * 48);
        // A drive that left for the main street behind its start (1.56 times the lattice), and a
        // ride whose stop lay 92 m past the destination's street: refused as turning back, its
        // rider walked 1.3 km the other way to board.
        const auto pinned = [&](const char *city, double lat0, double lon0, double lat1, double lon1) {
            const QGeoCoordinate from(lat0, lon0), to(lat1, lon1);
            const double metres = MapGeometry::metersBetween(from, to);
            int band = 0;
            while (band + 1 < bands().size() && metres >= bands().at(band).second)
                ++band;
            pairs.append({QString::fromUtf8(city), from, to, band});
        };
        pinned("蚌埠市", 32.8981048, 117.4613905, 32.8817579, 117.4622836);
        pinned("上海市", 31.2316790, 121.4956240, 31.2190573, 121.3609671);

        Figures figures;
        QStringList faults;
        for (const Pair &pair : pairs)
            faults << checkPair(pair, figures);
        for (const QString &row : figureTable(figures))
            qInfo("%s", qPrintable(row));
        QVERIFY2(faults.isEmpty(), qPrintable(QString("%1 faults, first ones:\n").arg(faults.size()) + faults.mid(0, 12).join('\n')));
    }

    // Pairs that once read wrong, checked as the figures check every pair: a 494 m walk whose plan 0
    // crossed 319 m of its block where the way along the street was a metre longer; short drives
    // whose nearest street lies 2–3 m behind the start (they join it and go on without turning
    // round), or whose plans 1 and 2 circled the destination's block; joins a hand's width from a
    // crossing that made a
    // "步行0米" or "行驶0米" step, or a way that touched its street there only to come back; a 61 m
    // trip inside one block driven 704 m round it where 89 m along its street do; a 12 km drive
    // that left its start by 363 m across its block where its street was 29 m away; short trips
    // driven round the block because each end joined its own nearest street; and drives from a
    // hand's width off a crossing whose first step read "行驶0米，左转".
    void onceWrongPairsReadRight_data()
    {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QGeoCoordinate>("from");
        QTest::addColumn<QGeoCoordinate>("to");
        const auto row = [](const char *name, const char *city, double lat0, double lon0, double lat1, double lon1) {
            QTest::newRow(name) << QString::fromUtf8(city) << QGeoCoordinate(lat0, lon0) << QGeoCoordinate(lat1, lon1);
        };
        row("walk across its block", "合肥市", 31.8428706, 117.1898525, 31.8404876, 117.1885762);
        row("drive back across 2.9 m, circling", "合肥市", 31.8520257, 117.2546450, 31.8557541, 117.2558254);
        row("drive back across 2.7 m", "北京市", 40.0080247, 116.3258779, 40.0092071, 116.3262869);
        row("drive plans 1 and 2 circling", "合肥市", 31.7870664, 117.2062107, 31.7853424, 117.2052768);
        row("0 m step on a long walk and drive", "合肥市", 31.8520042, 117.1885427, 31.8545474, 117.1443545);
        row("0 m step before the end's leg", "北京市", 39.9130688, 116.3920757, 39.9120025, 116.4106233);
        row("0 m step between the legs", "上海市", 31.2289568, 121.4699668, 31.2289587, 121.4669110);
        row("walk touching its street 0.3 m off a crossing", "合肥市", 31.8662340, 117.2909495, 31.8641839, 117.2909529);
        row("drive touching its street 0.4 m off a crossing", "南京市", 32.0515823, 118.8007252, 32.0515791, 118.8026369);
        row("61 m in one block driven 704 m", "芜湖市", 31.3327617, 118.3720682, 31.3329099, 118.3726907);
        row("12 km drive leaving across its block", "合肥市", 31.8567365, 117.1803091, 31.8822266, 117.3076970);
        row("160 m in one row of blocks driven 888 m round the block", "北京市", 40.0056566, 116.3236638, 40.0056413, 116.3217891);
        row("238 m driven 986 m round the block", "杭州市", 30.2417303, 120.1421091, 30.2418138, 120.1402720);
        // A start 0.2 m north and east of a crossing: its streets' joins lie that close to it.
        const double north = 0.2 / 111'320, east = 0.2 / (111'320 * std::cos(31.848 * M_PI / 180));
        row("drive from 0.2 m off a crossing, south-west", "合肥市", 31.848 + north, 117.248 + east, 31.8455, 117.2455);
        row("drive from 0.2 m off a crossing, west", "合肥市", 31.848 + north, 117.248 + east, 31.8483, 117.2445);
        row("drive from 0.2 m off a crossing, south", "合肥市", 31.848 + north, 117.248 + east, 31.8445, 117.2483);
    }
    void onceWrongPairsReadRight()
    {
        QFETCH(QString, city);
        QFETCH(QGeoCoordinate, from);
        QFETCH(QGeoCoordinate, to);
        const double metres = MapGeometry::metersBetween(from, to);
        int band = 0;
        while (band + 1 < bands().size() && metres >= bands().at(band).second)
            ++band;
        Figures figures;
        const QStringList faults = checkPair({city, from, to, band}, figures);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // A rider boards at the stop a few metres past where the start meets the bus's street, and
    // gets off at the one just past where the destination meets it: the walk leaves along the
    // street across rather than back along the ride, and is no longer for it. Start and
    // destination lie a block's tenth off the same main street, twelve kilometres apart.
    void aStopJustPastAnEndIsTaken_data()
    {
        QTest::addColumn<double>("startPast");
        QTest::addColumn<double>("destinationPast");
        QTest::newRow("off 3 m past") << 0.0 << 3.0;
        QTest::newRow("off 90 m past") << 0.0 << 90.0;
        QTest::newRow("on 3 m past") << 3.0 << 0.0;
    }
    void aStopJustPastAnEndIsTaken()
    {
        QFETCH(double, startPast);
        QFETCH(double, destinationPast);
        // The main street along latitude 31.22, side streets across it every 0.004°; the bus runs
        // west. Each end is 111 m north or south of it and `past` metres beyond a side street.
        const auto past = [](const QGeoCoordinate &c, double metres, double azimuth) {
            return metres > 0 ? c.atDistanceAndAzimuth(metres, azimuth) : c;
        };
        const QGeoCoordinate from = past(QGeoCoordinate(31.221, 121.492), startPast, 270);
        const QGeoCoordinate to = past(QGeoCoordinate(31.219, 121.36), destinationPast, 90);
        const auto [result, error] = LocalRoutes::plan(RouteMode::Transit, from, to, QStringLiteral("上海市"));
        QCOMPARE(error, 0);
        const RouteLine &plan = result.routes.first();
        QCOMPARE(plan.steps.size(), 3);
        QCOMPARE(plan.steps.at(1).stepType, 0);
        const double across = MapGeometry::metersBetween(QGeoCoordinate(31.221, 121.36), QGeoCoordinate(31.22, 121.36));
        const auto walked = [](const RouteStep &step) { return step.instruction.section(QStringLiteral("米"), 0, 0); };
        QCOMPARE(walked(plan.steps.at(0)), QStringLiteral("步行%1").arg(std::lround(across + startPast)));
        QCOMPARE(walked(plan.steps.at(2)), QStringLiteral("步行%1").arg(std::lround(across + destinationPast)));
        const auto stretches = stretchesOf(plan);
        for (int i = 1; i < stretches.size(); ++i)
            QVERIFY2(std::abs(std::remainder(stretches.at(i).first.azimuthTo(stretches.at(i).second) -
                                                 stretches.at(i - 1).first.azimuthTo(stretches.at(i - 1).second),
                                             360.0)) <= 150,
                     qPrintable(QString("turns back at stretch %1 of %2").arg(i).arg(stretches.size())));
    }

    // An end that lies on the bus's own street, a few metres on from the stop nearest it along
    // the ride: the rider neither walks back to board at a stop behind the start nor rides past
    // the destination to walk back to it; the plan never turns back on itself.
    void anEndOnTheBusStreetNeverDoublesBack_data()
    {
        QTest::addColumn<QGeoCoordinate>("from");
        QTest::addColumn<QGeoCoordinate>("to");
        // The main street along latitude 31.22 (side streets cross it every 0.004°), and the one
        // along longitude 121.36; the bus runs west along the first, then south along the second.
        const double metreOfLongitude = 1 / (111'320 * std::cos(31.22 * M_PI / 180));
        QTest::newRow("start on the street, 10 m west of a stop")
            << QGeoCoordinate(31.22, 121.492 - 10 * metreOfLongitude) << QGeoCoordinate(31.2161, 121.3601);
        QTest::newRow("destination on the street, 11 m north of a stop")
            << QGeoCoordinate(31.2201, 121.4901) << QGeoCoordinate(31.216 + 11 / 111'320.0, 121.36);
    }
    void anEndOnTheBusStreetNeverDoublesBack()
    {
        QFETCH(QGeoCoordinate, from);
        QFETCH(QGeoCoordinate, to);
        const auto [result, error] = LocalRoutes::plan(RouteMode::Transit, from, to, QStringLiteral("上海市"));
        QCOMPARE(error, 0);
        for (int r = 0; r < result.routes.size(); ++r) {
            const RouteLine &plan = result.routes.at(r);
            QVERIFY2(plan.steps.size() == 3 && plan.steps.at(1).stepType >= 0, qPrintable(QString("plan %1 rides").arg(r)));
            const auto stretches = stretchesOf(plan);
            for (int i = 1; i < stretches.size(); ++i)
                QVERIFY2(std::abs(std::remainder(stretches.at(i).first.azimuthTo(stretches.at(i).second) -
                                                     stretches.at(i - 1).first.azimuthTo(stretches.at(i - 1).second),
                                                 360.0)) <= 150,
                         qPrintable(QString("plan %1 (%2) turns back at stretch %3 of %4")
                                        .arg(r)
                                        .arg(plan.steps.at(1).vehicleTitle)
                                        .arg(i)
                                        .arg(stretches.size())));
        }
    }

    // Plans that come out the same are answered once, in every mode: two ends at one crossing
    // make every transit plan the same walk.
    void samePlansAreAnsweredOnce_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QGeoCoordinate>("to");
        QTest::addColumn<int>("walkingOnly");
        QTest::newRow("transit, both ends at one crossing")
            << int(RouteMode::Transit)
            << QGeoCoordinate(kCentre.latitude() - 0.004, kCentre.longitude() - 0.003) << 1;
        QTest::newRow("transit across town")
            << int(RouteMode::Transit) << QGeoCoordinate(31.8223, 117.2136) << 0;
        QTest::newRow("driving, short")
            << int(RouteMode::Driving) << QGeoCoordinate(kCentre.latitude() + 0.003, kCentre.longitude())
            << -1;
        QTest::newRow("walking") << int(RouteMode::Walking) << QGeoCoordinate(31.8623, 117.2728) << -1;
    }
    void samePlansAreAnsweredOnce()
    {
        QFETCH(int, mode);
        QFETCH(QGeoCoordinate, to);
        QFETCH(int, walkingOnly);
        const auto [result, error] =
            LocalRoutes::plan(RouteMode(mode), kCentre, to, QStringLiteral("合肥市"));
        QCOMPARE(error, 0);
        QVERIFY(!result.routes.isEmpty());
        for (int i = 0; i < result.routes.size(); ++i)
            for (int j = i + 1; j < result.routes.size(); ++j)
                QVERIFY2(!(result.routes.at(i) == result.routes.at(j)),
                         qPrintable(QString("plans %1 and %2").arg(i).arg(j)));
        if (walkingOnly == 1) {
            QCOMPARE(result.routes.size(), 1);
            for (const RouteStep &s : result.routes.first().steps)
                QCOMPARE(s.stepType, 2);
        } else if (walkingOnly == 0) {
            QVERIFY(result.routes.size() >= 2);
        }
    }

    // A walk across town, drawn on the route screen at the zoom the screen fits it to: the side
    // streets it follows are drawn along their length, also beyond the line.
    void theSideStreetsOfAWalkAreDrawn()
    {
        Sandbox sandbox;
        ScriptedLocationProvider location;
        LocalRouteSearchProvider routes;
        AppContext::setService(QStringLiteral("kelo::LocationProvider"), &location);
        AppContext::setService(QStringLiteral("kelo::RouteSearchProvider"), &routes);
        Window window;
        auto *screen = new JobRoutePlanViewController;
        MapPlace start, end;
        start.pt = QGeoCoordinate(31.8206, 117.2272);
        end.pt = kCentre;
        screen->setStartLocation(start);
        screen->setEndLocation(end);
        screen->setPlanType(JobRoutePlanTypeWalk);
        auto *nav = new NavigationController(new ModelViewController);
        window.setRootViewController(nav);
        QSignalSpy answered(screen, &JobRoutePlanViewController::answerHandled);
        nav->pushViewController(screen, false);

        auto engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty("routeController", screen);
        engine->loadData(
            "import QtQuick\nimport Kelo.Discovery\n"
            "Window { width: 375; height: 603; visible: true\n"
            "  JobRoutePlanViewController { anchors.fill: parent; controller: routeController } }\n");
        QCOMPARE(engine->rootObjects().size(), 1);
        auto *quickWindow = qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst());
        QVERIFY(QTest::qWaitForWindowExposed(quickWindow));
        QVERIFY(answered.count() > 0 || answered.wait(3000));
        auto *canvas = quickWindow->findChild<MapCanvas *>(QStringLiteral("mapCanvas"));
        QVERIFY(canvas);
        MapView *map = screen->mapView();
        QVERIFY2(map->zoomLevel() < StreetLattice::kStreetZoom,
                 qPrintable(QString::number(map->zoomLevel())));

        // The side streets the line runs along, and its box on screen.
        auto *line = qobject_cast<MapPolyline *>(map->overlays().value(0));
        QVERIFY(line && line->pointCount() > 2);
        QList<double> eastWest, northSouth; // latitudes, longitudes
        QRectF box;
        const QVector<MapPoint> points = line->points();
        for (int i = 1; i < points.size(); ++i) {
            const QGeoCoordinate a = MapGeometry::coordinateForMapPoint(points.at(i - 1));
            const QGeoCoordinate b = MapGeometry::coordinateForMapPoint(points.at(i));
            if (points.at(i - 1) != points.at(i) && streetKind(a, b) == 1) {
                QList<double> &streets = a.latitude() == b.latitude() ? eastWest : northSouth;
                const double along = a.latitude() == b.latitude() ? a.latitude() : a.longitude();
                if (!streets.contains(along))
                    streets.append(along);
            }
            box |= QRectF(map->pointForCoordinate(a), QSizeF(1, 1));
        }
        QVERIFY(!eastWest.isEmpty() || !northSouth.isEmpty());

        QImage drawn(canvas->size().toSize(), QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&drawn);
            canvas->paint(&painter);
        }
        // Streets are white; land and district fills are not. A street is found at a point on its
        // line outside the route's box (the line covers it there), within a pixel across.
        const auto streetAt = [&](QPointF at, bool across) {
            for (int d = -1; d <= 1; ++d) {
                const QPoint p = (at + (across ? QPointF(d, 0) : QPointF(0, d))).toPoint();
                if (drawn.rect().contains(p) && drawn.pixelColor(p).blue() >= 250)
                    return true;
            }
            return false;
        };
        for (double lat : eastWest) {
            const double y = map->pointForCoordinate(QGeoCoordinate(lat, kCentre.longitude())).y();
            const QPointF at(box.left() > 40 ? box.left() / 2 : (box.right() + canvas->width()) / 2, y);
            QVERIFY2(streetAt(at, false), qPrintable(QString("street along latitude %1").arg(lat)));
        }
        for (double lon : northSouth) {
            const double x = map->pointForCoordinate(QGeoCoordinate(kCentre.latitude(), lon)).x();
            const QPointF at(x, box.top() > 40 ? box.top() / 2 : (box.bottom() + canvas->height()) / 2);
            QVERIFY2(streetAt(at, true), qPrintable(QString("street along longitude %1").arg(lon)));
        }
        engine.reset(); // the view goes before the screen it shows
        window.setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(tst_RouteShapes)
#include "tst_RouteShapes.moc"
