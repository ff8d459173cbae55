// The local route search's plans read as a driver, a rider and a walker would read them: drives
// to the demo job places keep to the streets and head for the destination, a short trip by
// transit is one walking plan, and the side streets a walk follows are drawn at the zoom the
// route screen fits the walk to.
#include "JobListFixtures.h"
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
#include <QRandomGenerator>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace kelo;
using namespace kelo::test;

namespace {

// Where the walk's device stands (长江西路), the centre of the nearby map's demo jobs.
const QGeoCoordinate kCentre(31.8463, 117.2479);
// One block of the side-street lattice, north to south (0.004° of latitude).
constexpr double kBlockMetres = 450;

bool onLine(double degrees, double spacing)
{
    const double k = degrees / spacing;
    return std::abs(k - std::round(k)) < 1e-6;
}

// The legs of a street route: each step runs straight from its entrance to the next one's.
QList<QPair<QGeoCoordinate, QGeoCoordinate>> legsOf(const RouteLine &line)
{
    QList<QPair<QGeoCoordinate, QGeoCoordinate>> legs;
    for (int i = 0; i < line.steps.size(); ++i)
        legs.append({line.steps.at(i).entrance,
                     i + 1 < line.steps.size() ? line.steps.at(i + 1).entrance : line.end});
    return legs;
}

// Which street a leg runs along: 0 none (it crosses a block), 1 a side street, 2 a main street.
int streetKind(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    double along;
    if (std::abs(a.latitude() - b.latitude()) < 1e-9)
        along = a.latitude();
    else if (std::abs(a.longitude() - b.longitude()) < 1e-9)
        along = a.longitude();
    else
        return 0;
    if (onLine(along, StreetLattice::kMainStreetSpacing))
        return 2;
    return onLine(along, StreetLattice::kStreetSpacing) ? 1 : 0;
}

double latticeMetres(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    const QGeoCoordinate corner(a.latitude(), b.longitude());
    return MapGeometry::metersBetween(a, corner) + MapGeometry::metersBetween(corner, b);
}

// A plan's way as drawn: its straight stretches, from all its steps' points in order.
QList<QPair<QGeoCoordinate, QGeoCoordinate>> stretchesOf(const RouteLine &line)
{
    QList<MapPoint> points;
    for (const RouteStep &s : line.steps)
        for (const MapPoint &p : s.points)
            if (points.isEmpty() || !(points.constLast() == p))
                points.append(p);
    QList<QPair<QGeoCoordinate, QGeoCoordinate>> stretches;
    QList<double> headings;
    for (int i = 1; i < points.size(); ++i) {
        const double h = std::atan2(points.at(i).y - points.at(i - 1).y, points.at(i).x - points.at(i - 1).x);
        const QGeoCoordinate b = MapGeometry::coordinateForMapPoint(points.at(i));
        if (!headings.isEmpty() && std::abs(std::remainder(h - headings.constLast(), 2 * M_PI)) < 0.01) {
            stretches.last().second = b;
            continue;
        }
        stretches.append({MapGeometry::coordinateForMapPoint(points.at(i - 1)), b});
        headings.append(h);
    }
    return stretches;
}

// Whether a stretch off the streets stays within half a block of the street it joins.
bool withinHalfABlock(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    const double half = StreetLattice::kStreetSpacing / 2 + 1e-7;
    const double dLat = std::abs(a.latitude() - b.latitude()), dLon = std::abs(a.longitude() - b.longitude());
    return dLat <= half && dLon <= half;
}

// The shortest way along the side-street lattice between two points, each joining the nearest
// street along either direction by a straight leg: a graph of the crossings around both ends and
// the points where the ends join, searched with Dijkstra. What a walk's first plan should match.
double shortestStreetWay(const QGeoCoordinate &from, const QGeoCoordinate &to)
{
    const double side = StreetLattice::kStreetSpacing;
    QList<QGeoCoordinate> nodes{from, to};
    QList<QList<QPair<int, double>>> edges(2);
    const auto node = [&](const QGeoCoordinate &c) {
        for (int i = 2; i < nodes.size(); ++i)
            if (std::abs(nodes.at(i).latitude() - c.latitude()) < 1e-9 && std::abs(nodes.at(i).longitude() - c.longitude()) < 1e-9)
                return int(i);
        nodes.append(c);
        edges.append(QList<QPair<int, double>>());
        return int(nodes.size() - 1);
    };
    const auto link = [&](int a, int b) {
        const double m = MapGeometry::metersBetween(nodes.at(a), nodes.at(b));
        edges[a].append({b, m});
        edges[b].append({a, m});
    };
    const auto index = [side](double v) { return std::llround(std::floor(v / side + 1e-9)); };
    const qint64 lat0 = index(std::min(from.latitude(), to.latitude())) - 1, lat1 = index(std::max(from.latitude(), to.latitude())) + 2;
    const qint64 lon0 = index(std::min(from.longitude(), to.longitude())) - 1, lon1 = index(std::max(from.longitude(), to.longitude())) + 2;
    // The points on each street, crossings and joins, linked in their order along it.
    QMap<qint64, QMap<double, int>> eastWest, northSouth;
    for (qint64 i = lat0; i <= lat1; ++i)
        for (qint64 j = lon0; j <= lon1; ++j) {
            const int n = node(QGeoCoordinate(i * side, j * side));
            eastWest[i][j * side] = n;
            northSouth[j][i * side] = n;
        }
    for (int end : {0, 1}) {
        const QGeoCoordinate c = nodes.at(end);
        const qint64 i = std::llround(c.latitude() / side), j = std::llround(c.longitude() / side);
        const int onEastWest = node(QGeoCoordinate(i * side, c.longitude()));
        const int onNorthSouth = node(QGeoCoordinate(c.latitude(), j * side));
        eastWest[i][c.longitude()] = onEastWest;
        northSouth[j][c.latitude()] = onNorthSouth;
        link(end, onEastWest);
        link(end, onNorthSouth);
    }
    for (const auto *streets : {&eastWest, &northSouth})
        for (const QMap<double, int> &street : *streets)
            for (auto it = street.cbegin(); std::next(it) != street.cend(); ++it)
                link(it.value(), std::next(it).value());
    QList<double> best(nodes.size(), std::numeric_limits<double>::infinity());
    QList<bool> done(nodes.size(), false);
    best[0] = 0;
    for (;;) {
        int u = -1;
        for (int i = 0; i < nodes.size(); ++i)
            if (!done.at(i) && (u < 0 || best.at(i) < best.at(u)))
                u = i;
        if (u < 0 || u == 1)
            break;
        done[u] = true;
        for (const auto &[v, m] : edges.at(u))
            best[v] = std::min(best.at(v), best.at(u) + m);
    }
    return best.at(1);
}

// A rider may walk away from the destination to a stop behind only when the stop ahead is far
// further: never more than a quarter of a main block or so.
constexpr double kFurthestWalkAway = 600;

// Figures of the plans of one mode over pairs of ends in one band of distances.
struct BandFigures {
    int pairs = 0;
    double worstEndLeg = 0;   // metres: the longest stretch off the streets at an end
    int offStreetFaults = 0;  // plans off the streets other than at an end, or further than half a block
    double worstRatio = 0;    // plan 0's length over the lattice distance
    int turningBack = 0;      // plans that turn back
    int notShortest = 0;      // walks whose plan 0 is longer than another plan or than the shortest way
    double worstWalkAway = 0; // metres: how much further back a ride's first stop is than the start
};

} // namespace

class tst_RouteShapes : public QObject {
    Q_OBJECT

  private slots:
    // Every distinct demo job place the nearby map shows around the walk's centre (within its 5 km),
    // and a few short trips; a drive keeps to the streets, leaves them only to reach its ends
    // (a leg no longer than a block), never turns back, and is not much longer than the way along
    // the lattice. A short drive stays on side streets but for the street an end lies on.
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
            if (!shortTrip) {
                bool main = false;
                for (const auto &[a, b] : legs)
                    main = main || streetKind(a, b) == 2;
                QVERIFY2(main || r > 0, qPrintable(QString("plan %1 keeps to side streets").arg(r)));
            }
        }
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

    // Seeded random pairs of ends around the places of every demo city, at several distances, in
    // every mode: no plan leaves the streets but for a leg at an end of at most half a block, none
    // turns back, and past a short walk the first plan is within 1.5 times the way along the
    // lattice. A walk's first plan is its shortest, and as short as the shortest way along the
    // streets; transit's walk-only plan is that walk. The figures per band are logged.
    void randomPairsKeepToTheStreets()
    {
        QFile file(QStringLiteral(KELO_SOURCE_DIR "/src/platform/map/places/places.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray cities = QJsonDocument::fromJson(file.readAll())["cities"].toArray();
        QVERIFY(cities.size() >= 8);
        const QList<QPair<double, double>> bands{{100, 500}, {500, 1500}, {1500, 5000}, {5000, 15000}};
        const QList<RouteMode> modes{RouteMode::Walking, RouteMode::Transit, RouteMode::Driving};
        const QStringList modeNames{"walking", "transit", "driving"};
        QMap<QPair<int, int>, BandFigures> figures; // (mode, band)
        QStringList faults;
        QRandomGenerator random(20261213);
        const auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * random.generateDouble(); };
        for (const QJsonValue &city : cities) {
            const QJsonArray places = city["places"].toArray();
            for (int b = 0; b < bands.size(); ++b) {
                for (int k = 0; k < 12; ++k) {
                    const QJsonArray place = places.at(int(random.bounded(int(places.size())))).toArray();
                    const QGeoCoordinate from(place.at(2).toDouble() + uniform(-0.01, 0.01),
                                              place.at(3).toDouble() + uniform(-0.01, 0.01));
                    const double bearing = uniform(0, 2 * M_PI), metres = uniform(bands.at(b).first, bands.at(b).second);
                    const QGeoCoordinate to(from.latitude() + metres * std::cos(bearing) / 111'000,
                                            from.longitude() + metres * std::sin(bearing) / 111'000 /
                                                                   std::cos(from.latitude() * M_PI / 180));
                    const double lattice = latticeMetres(from, to);
                    const QString pair = QString("%1 %2,%3 → %4,%5")
                                             .arg(city["city"].toString())
                                             .arg(from.latitude(), 0, 'f', 5)
                                             .arg(from.longitude(), 0, 'f', 5)
                                             .arg(to.latitude(), 0, 'f', 5)
                                             .arg(to.longitude(), 0, 'f', 5);
                    int walk0 = -1;
                    for (int m = 0; m < modes.size(); ++m) {
                        const auto [result, error] = LocalRoutes::plan(modes.at(m), from, to, city["city"].toString());
                        QCOMPARE(error, 0);
                        QVERIFY(!result.routes.isEmpty());
                        BandFigures &f = figures[{m, b}];
                        ++f.pairs;
                        const QString where = modeNames.at(m) + " " + pair;
                        for (int r = 0; r < result.routes.size(); ++r) {
                            const RouteLine &line = result.routes.at(r);
                            const auto stretches = stretchesOf(line);
                            QString offStreet;
                            bool turnsBack = false;
                            for (int i = 0; i < stretches.size(); ++i) {
                                const auto &[a, z] = stretches.at(i);
                                if (streetKind(a, z) != 0)
                                    continue;
                                const bool atEnd = i == 0 || i == stretches.size() - 1;
                                if (atEnd)
                                    f.worstEndLeg = std::max(f.worstEndLeg, MapGeometry::metersBetween(a, z));
                                if (!atEnd || !withinHalfABlock(a, z))
                                    offStreet = QString("stretch %1 of %2, %3 m from %4,%5")
                                                    .arg(i)
                                                    .arg(stretches.size())
                                                    .arg(MapGeometry::metersBetween(a, z))
                                                    .arg(a.latitude(), 0, 'f', 7)
                                                    .arg(a.longitude(), 0, 'f', 7);
                            }
                            for (int i = 1; i < stretches.size(); ++i) {
                                const auto heading = [](const QPair<QGeoCoordinate, QGeoCoordinate> &st) {
                                    return st.first.azimuthTo(st.second);
                                };
                                turnsBack = turnsBack ||
                                            std::abs(std::remainder(heading(stretches.at(i)) - heading(stretches.at(i - 1)), 360.0)) > 150;
                            }
                            for (const RouteStep &step : line.steps)
                                turnsBack = turnsBack || step.instruction.contains("掉头") || step.entranceInstruction.contains("掉头");
                            if (!offStreet.isEmpty()) {
                                ++f.offStreetFaults;
                                faults << QString("%1 plan %2 leaves the streets: %3").arg(where).arg(r).arg(offStreet);
                            }
                            if (turnsBack) {
                                ++f.turningBack;
                                faults << QString("%1 plan %2 turns back").arg(where).arg(r);
                            }
                        }
                        const RouteLine &first = result.routes.first();
                        if (first.steps.size() > 1 && first.steps.at(1).stepType >= 0) {
                            // Back along a direction the trip goes (one it crosses a block or more in).
                            const QGeoCoordinate stop = first.steps.at(1).entrance;
                            double away = 0;
                            if (std::abs(to.latitude() - from.latitude()) >= StreetLattice::kStreetSpacing)
                                away = std::max(away, MapGeometry::metersBetween(QGeoCoordinate(stop.latitude(), to.longitude()), to) -
                                                          MapGeometry::metersBetween(QGeoCoordinate(from.latitude(), to.longitude()), to));
                            if (std::abs(to.longitude() - from.longitude()) >= StreetLattice::kStreetSpacing)
                                away = std::max(away, MapGeometry::metersBetween(QGeoCoordinate(to.latitude(), stop.longitude()), to) -
                                                          MapGeometry::metersBetween(QGeoCoordinate(to.latitude(), from.longitude()), to));
                            f.worstWalkAway = std::max(f.worstWalkAway, away);
                            if (away > kFurthestWalkAway)
                                faults << QString("%1: the first stop is %2 m further from the destination").arg(where).arg(away);
                        }
                        const double ratio = first.distance / lattice;
                        f.worstRatio = std::max(f.worstRatio, ratio);
                        if (lattice >= 1500 && ratio > 1.5)
                            faults << QString("%1: plan 0 %2 m for %3 m along the lattice").arg(where).arg(first.distance).arg(lattice);
                        if (modes.at(m) == RouteMode::Walking) {
                            walk0 = first.distance;
                            bool shortest = true;
                            for (const RouteLine &other : result.routes)
                                shortest = shortest && first.distance <= other.distance;
                            const double tolerance = 1 + 0.5 * first.steps.size();
                            if (lattice < 1500 && first.distance > shortestStreetWay(from, to) + tolerance)
                                shortest = false;
                            if (!shortest) {
                                ++f.notShortest;
                                faults << QString("%1: plan 0 of %2 m is not the shortest (%3 m along the streets)")
                                              .arg(where)
                                              .arg(first.distance)
                                              .arg(lattice < 1500 ? shortestStreetWay(from, to) : -1);
                            }
                        } else if (modes.at(m) == RouteMode::Transit && first.steps.size() == 1 &&
                                   std::abs(first.distance - walk0) > 2) {
                            faults << QString("%1: the walk-only plan of %2 m is not the walk of %3 m")
                                          .arg(where)
                                          .arg(first.distance)
                                          .arg(walk0);
                        }
                    }
                }
            }
        }
        qInfo("mode     band (m)      pairs  worst end leg (m)  off streets  worst plan 0 / lattice  turning back  "
              "not shortest  worst walk away (m)");
        for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
            const QPair<double, double> band = bands.at(it.key().second);
            qInfo("%-8s %5.0f–%-6.0f %6d %18.0f %12d %23.2f %13d %13d %20.0f", qPrintable(modeNames.at(it.key().first)),
                  band.first, band.second, it->pairs, it->worstEndLeg, it->offStreetFaults, it->worstRatio,
                  it->turningBack, it->notShortest, it->worstWalkAway);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QString("%1 faults, first ones:\n").arg(faults.size()) + faults.mid(0, 12).join('\n')));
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
