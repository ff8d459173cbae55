#pragma once
// How the local route search's plans read over many pairs of ends, shared by the route test and the
// route figures tool (bench/bench_routes): seeded random pairs around the places of every demo city
// in four bands of distance, each planned in every mode and checked as a walker, a rider and a
// driver would read it, against a shortest way along the streets found by a graph search of its own.
#include "map/MapTypes.h"
#include "map/RouteSearch.h"
#include "map/StreetLattice.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

namespace kelo::test::routes {

using Stretch = QPair<QGeoCoordinate, QGeoCoordinate>;

inline bool onLine(double degrees, double spacing)
{
    const double k = degrees / spacing;
    return std::abs(k - std::round(k)) < 1e-6;
}

// Which street a straight stretch runs along: 0 none (it crosses a block), 1 a side street, 2 a
// main street.
inline int streetKind(const QGeoCoordinate &a, const QGeoCoordinate &b)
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

inline double latticeMetres(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    const QGeoCoordinate corner(a.latitude(), b.longitude());
    return MapGeometry::metersBetween(a, corner) + MapGeometry::metersBetween(corner, b);
}

// A plan's way as drawn: its straight stretches, from all its steps' points in order.
inline QList<Stretch> stretchesOf(const RouteLine &line)
{
    QList<MapPoint> points;
    for (const RouteStep &s : line.steps)
        for (const MapPoint &p : s.points)
            if (points.isEmpty() || !(points.constLast() == p))
                points.append(p);
    QList<Stretch> stretches;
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

// The streets around a point along one axis: the lattice lines either side (one, on a line).
inline QList<double> linesAround(double degrees)
{
    const double side = StreetLattice::kStreetSpacing;
    const double lo = std::floor(degrees / side + 1e-6) * side, hi = std::ceil(degrees / side - 1e-6) * side;
    return std::abs(hi - lo) < 1e-9 ? QList<double>{lo} : QList<double>{lo, hi};
}

// Whether the other end of a stretch off the streets that leaves `end` lies within end's block
// (on one of the streets round it, not past them).
inline bool withinItsBlock(const QGeoCoordinate &end, const QGeoCoordinate &other)
{
    const auto inside = [](double v, double around) {
        const QList<double> lines = linesAround(around);
        return v >= lines.constFirst() - 1e-7 && v <= lines.constLast() + 1e-7;
    };
    return inside(other.latitude(), end.latitude()) && inside(other.longitude(), end.longitude());
}

// The shortest way along the side-street lattice between two points, each joining any street of
// its own block by a straight leg: Dijkstra over a graph of the crossings around both ends and the
// points where the ends join their streets. What a walk's first plan should match.
inline double shortestStreetWay(const QGeoCoordinate &from, const QGeoCoordinate &to)
{
    const double side = StreetLattice::kStreetSpacing;
    QList<QGeoCoordinate> nodes{from, to};
    std::vector<std::vector<std::pair<int, double>>> edges(2);
    QHash<QPair<qint64, qint64>, int> byPlace;
    const auto node = [&](const QGeoCoordinate &c) {
        const QPair<qint64, qint64> key{std::llround(c.latitude() * 1e9), std::llround(c.longitude() * 1e9)};
        const auto found = byPlace.constFind(key);
        if (found != byPlace.cend())
            return found.value();
        nodes.append(c);
        edges.emplace_back();
        byPlace.insert(key, int(nodes.size() - 1));
        return int(nodes.size() - 1);
    };
    const auto link = [&](int a, int b) {
        const double m = MapGeometry::metersBetween(nodes.at(a), nodes.at(b));
        edges[a].push_back({b, m});
        edges[b].push_back({a, m});
    };
    const auto index = [side](double v) { return std::llround(std::floor(v / side + 1e-9)); };
    const qint64 lat0 = index(std::min(from.latitude(), to.latitude())) - 1,
                 lat1 = index(std::max(from.latitude(), to.latitude())) + 2;
    const qint64 lon0 = index(std::min(from.longitude(), to.longitude())) - 1,
                 lon1 = index(std::max(from.longitude(), to.longitude())) + 2;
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
        for (double lat : linesAround(c.latitude())) {
            const int join = node(QGeoCoordinate(lat, c.longitude()));
            eastWest[std::llround(lat / side)][c.longitude()] = join;
            link(end, join);
        }
        for (double lon : linesAround(c.longitude())) {
            const int join = node(QGeoCoordinate(c.latitude(), lon));
            northSouth[std::llround(lon / side)][c.latitude()] = join;
            link(end, join);
        }
    }
    for (const auto *streets : {&eastWest, &northSouth})
        for (const QMap<double, int> &street : *streets)
            for (auto it = street.cbegin(); std::next(it) != street.cend(); ++it)
                if (it.value() != std::next(it).value())
                    link(it.value(), std::next(it).value());
    std::vector<double> best(nodes.size(), std::numeric_limits<double>::infinity());
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    best[0] = 0;
    queue.push({0, 0});
    while (!queue.empty()) {
        const auto [m, u] = queue.top();
        queue.pop();
        if (u == 1)
            break;
        if (m > best[u])
            continue;
        for (const auto &[v, w] : edges[u])
            if (m + w < best[v]) {
                best[v] = m + w;
                queue.push({best[v], v});
            }
    }
    return best[1];
}

// A rider may walk away from the destination to a stop behind only when the stop ahead is far
// further: never more than a quarter of a main block or so.
inline constexpr double kFurthestWalkAway = 600;

inline const QList<QPair<double, double>> &bands()
{
    static const QList<QPair<double, double>> b{{100, 500}, {500, 1500}, {1500, 5000}, {5000, 15000}};
    return b;
}

inline const QList<RouteMode> &modes()
{
    static const QList<RouteMode> m{RouteMode::Walking, RouteMode::Transit, RouteMode::Driving};
    return m;
}

inline QString modeName(int mode)
{
    static const QStringList names{"walking", "transit", "driving"};
    return names.at(mode);
}

struct Pair {
    QString city;
    QGeoCoordinate from;
    QGeoCoordinate to;
    int band = 0;
};

// `perCityAndBand` seeded random pairs in each band around the places of every demo city: a start
// within about a kilometre of a place, an end at a distance of the band in any direction.
inline QList<Pair> randomPairs(quint32 seed, int perCityAndBand)
{
    QFile file(QStringLiteral(KELO_SOURCE_DIR "/src/platform/map/places/places.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray cities = QJsonDocument::fromJson(file.readAll())["cities"].toArray();
    QRandomGenerator random(seed);
    const auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * random.generateDouble(); };
    QList<Pair> pairs;
    for (const QJsonValue &city : cities) {
        const QJsonArray places = city["places"].toArray();
        for (int b = 0; b < bands().size(); ++b) {
            for (int k = 0; k < perCityAndBand; ++k) {
                const QJsonArray place = places.at(int(random.bounded(int(places.size())))).toArray();
                const QGeoCoordinate from(place.at(2).toDouble() + uniform(-0.01, 0.01),
                                          place.at(3).toDouble() + uniform(-0.01, 0.01));
                const double bearing = uniform(0, 2 * M_PI),
                             metres = uniform(bands().at(b).first, bands().at(b).second);
                const QGeoCoordinate to(from.latitude() + metres * std::cos(bearing) / 111'000,
                                        from.longitude() + metres * std::sin(bearing) / 111'000 /
                                                               std::cos(from.latitude() * M_PI / 180));
                pairs.append({city["city"].toString(), from, to, b});
            }
        }
    }
    return pairs;
}

// Figures of the plans of one mode over the pairs of one band.
struct BandFigures {
    int pairs = 0;
    double worstEndLeg = 0;   // metres: the longest stretch off the streets at an end
    int offStreetFaults = 0;  // plans off the streets other than at an end, or past the end's block
    double worstRatio = 0;    // plan 0's length over the lattice distance
    int turningBack = 0;      // plans that turn back
    int notShortest = 0;      // walks whose plan 0 is longer than another plan or than the shortest way
    double worstWalkAway = 0; // metres: how much further back a ride's first stop is than the start
};

using Figures = QMap<QPair<int, int>, BandFigures>; // (mode, band)

inline QString describe(const Pair &pair)
{
    return QString("%1 %2,%3 → %4,%5")
        .arg(pair.city)
        .arg(pair.from.latitude(), 0, 'f', 7)
        .arg(pair.from.longitude(), 0, 'f', 7)
        .arg(pair.to.latitude(), 0, 'f', 7)
        .arg(pair.to.longitude(), 0, 'f', 7);
}

// Plans one pair in every mode, adds what they show to the figures and answers the faults found:
// a plan off the streets other than by a leg from an end to a street of its block, a plan that
// turns back, past a short trip a plan 0 longer than 1.5 times the way along the lattice, a first
// stop more than kFurthestWalkAway further back than the start, a walk's plan 0 that is not its
// shortest nor as short as the shortest way along the streets, and transit's walk-only plan other
// than that walk.
inline QStringList checkPair(const Pair &pair, Figures &figures)
{
    QStringList faults;
    const QGeoCoordinate &from = pair.from, &to = pair.to;
    const double lattice = latticeMetres(from, to);
    const QString where0 = describe(pair);
    int walk0 = -1;
    for (int m = 0; m < modes().size(); ++m) {
        const QString where = modeName(m) + " " + where0;
        const auto [result, error] = LocalRoutes::plan(modes().at(m), from, to, pair.city);
        if (error != 0 || result.routes.isEmpty()) {
            faults << QString("%1: no plan (error %2)").arg(where).arg(error);
            continue;
        }
        BandFigures &f = figures[{m, pair.band}];
        ++f.pairs;
        for (int r = 0; r < result.routes.size(); ++r) {
            const RouteLine &line = result.routes.at(r);
            const auto stretches = stretchesOf(line);
            QString offStreet;
            bool turnsBack = false;
            for (int i = 0; i < stretches.size(); ++i) {
                const auto &[a, z] = stretches.at(i);
                if (streetKind(a, z) != 0)
                    continue;
                const bool first = i == 0, last = i == stretches.size() - 1;
                if (first || last)
                    f.worstEndLeg = std::max(f.worstEndLeg, MapGeometry::metersBetween(a, z));
                const bool withinBlock =
                    (first && withinItsBlock(from, z)) || (last && withinItsBlock(to, a));
                if (!withinBlock)
                    offStreet = QString("stretch %1 of %2, %3 m from %4,%5")
                                    .arg(i)
                                    .arg(stretches.size())
                                    .arg(MapGeometry::metersBetween(a, z))
                                    .arg(a.latitude(), 0, 'f', 7)
                                    .arg(a.longitude(), 0, 'f', 7);
            }
            for (int i = 1; i < stretches.size(); ++i) {
                const auto heading = [](const Stretch &st) { return st.first.azimuthTo(st.second); };
                turnsBack = turnsBack ||
                            std::abs(std::remainder(heading(stretches.at(i)) - heading(stretches.at(i - 1)),
                                                    360.0)) > 150;
            }
            for (const RouteStep &step : line.steps)
                turnsBack = turnsBack || step.instruction.contains("掉头") ||
                            step.entranceInstruction.contains("掉头");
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
                away = std::max(
                    away,
                    MapGeometry::metersBetween(QGeoCoordinate(stop.latitude(), to.longitude()), to) -
                        MapGeometry::metersBetween(QGeoCoordinate(from.latitude(), to.longitude()), to));
            if (std::abs(to.longitude() - from.longitude()) >= StreetLattice::kStreetSpacing)
                away = std::max(
                    away,
                    MapGeometry::metersBetween(QGeoCoordinate(to.latitude(), stop.longitude()), to) -
                        MapGeometry::metersBetween(QGeoCoordinate(to.latitude(), from.longitude()), to));
            f.worstWalkAway = std::max(f.worstWalkAway, away);
            if (away > kFurthestWalkAway)
                faults << QString("%1: the first stop is %2 m further from the destination")
                              .arg(where)
                              .arg(away);
        }
        const double ratio = first.distance / lattice;
        f.worstRatio = std::max(f.worstRatio, ratio);
        if (lattice >= 1500 && ratio > 1.5)
            faults << QString("%1: plan 0 %2 m for %3 m along the lattice")
                          .arg(where)
                          .arg(first.distance)
                          .arg(lattice);
        if (modes().at(m) == RouteMode::Walking) {
            walk0 = first.distance;
            bool shortest = true;
            for (const RouteLine &other : result.routes)
                shortest = shortest && first.distance <= other.distance;
            // Each step's length is rounded to the metre.
            const double tolerance = 1 + 0.5 * first.steps.size();
            const double streets = shortestStreetWay(from, to);
            shortest = shortest && first.distance <= streets + tolerance;
            if (!shortest) {
                ++f.notShortest;
                faults << QString("%1: plan 0 of %2 m is not the shortest (%3 m along the streets)")
                              .arg(where)
                              .arg(first.distance)
                              .arg(streets, 0, 'f', 0);
            }
        } else if (modes().at(m) == RouteMode::Transit && first.steps.size() == 1 &&
                   std::abs(first.distance - walk0) > 2) {
            faults << QString("%1: the walk-only plan of %2 m is not the walk of %3 m")
                          .arg(where)
                          .arg(first.distance)
                          .arg(walk0);
        }
    }
    return faults;
}

// The figures as a table, one row per mode and band.
inline QStringList figureTable(const Figures &figures)
{
    QStringList rows{
        "mode     band (m)      pairs  worst end leg (m)  off streets  worst plan 0 / lattice  turning back  "
        "not shortest  worst walk away (m)"};
    for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
        const QPair<double, double> band = bands().at(it.key().second);
        rows << QString::asprintf("%-8s %5.0f–%-6.0f %6d %18.0f %12d %23.2f %13d %13d %20.0f",
                                  qPrintable(modeName(it.key().first)), band.first, band.second, it->pairs,
                                  it->worstEndLeg, it->offStreetFaults, it->worstRatio, it->turningBack,
                                  it->notShortest, it->worstWalkAway);
    }
    return rows;
}

} // namespace kelo::test::routes
