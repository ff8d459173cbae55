#pragma once
// How the local route search's plans read over many pairs of ends, shared by the route test and the
// route figures tool (bench/bench_routes): seeded random pairs around the places of every demo city
// in four bands of distance and with both ends in one block, each planned in every mode and checked
// as a walker, a rider and a driver would read it, against the shortest walk and the shortest drive
// along the streets, each found by a graph search of its own.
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
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <tuple>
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

// The points of a street graph, each once: a point given again answers its first index. Points
// put in at the start (the two ends) are never taken for another.
struct Places {
    QList<QGeoCoordinate> at;
    QHash<QPair<qint64, qint64>, int> byPoint;
    int operator()(const QGeoCoordinate &c)
    {
        const QPair<qint64, qint64> key{std::llround(c.latitude() * 1e9), std::llround(c.longitude() * 1e9)};
        const auto found = byPoint.constFind(key);
        if (found != byPoint.cend())
            return found.value();
        at.append(c);
        byPoint.insert(key, int(at.size() - 1));
        return int(at.size() - 1);
    }
};

// Along each lattice line (by its number), the points on that street by where they stand along it.
using StreetPoints = QMap<qint64, QMap<double, int>>;

// Puts every crossing of the side streets in a box `margin` blocks round both ends among the places
// and on its two streets.
inline void addCrossings(Places &places, const QGeoCoordinate &from, const QGeoCoordinate &to, int margin,
                         StreetPoints &eastWest, StreetPoints &northSouth)
{
    const double side = StreetLattice::kStreetSpacing;
    const auto index = [side](double v) { return std::llround(std::floor(v / side + 1e-9)); };
    const qint64 lat0 = index(std::min(from.latitude(), to.latitude())) - margin,
                 lat1 = index(std::max(from.latitude(), to.latitude())) + margin + 1;
    const qint64 lon0 = index(std::min(from.longitude(), to.longitude())) - margin,
                 lon1 = index(std::max(from.longitude(), to.longitude())) + margin + 1;
    for (qint64 i = lat0; i <= lat1; ++i)
        for (qint64 j = lon0; j <= lon1; ++j) {
            const int n = places(QGeoCoordinate(i * side, j * side));
            eastWest[i][j * side] = n;
            northSouth[j][i * side] = n;
        }
}

// The shortest way along the side-street lattice between two points, each joining any street of
// its own block by a straight leg: Dijkstra over a graph of the crossings around both ends and the
// points where the ends join their streets. What a walk's first plan should match.
inline double shortestStreetWay(const QGeoCoordinate &from, const QGeoCoordinate &to)
{
    const double side = StreetLattice::kStreetSpacing;
    Places node{{from, to}, {}};
    const QList<QGeoCoordinate> &nodes = node.at;
    std::vector<std::vector<std::pair<int, double>>> edges;
    const auto link = [&](int a, int b) {
        edges.resize(std::max(edges.size(), size_t(nodes.size())));
        const double m = MapGeometry::metersBetween(nodes.at(a), nodes.at(b));
        edges[a].push_back({b, m});
        edges[b].push_back({a, m});
    };
    // The points on each street, crossings and joins, linked in their order along it.
    StreetPoints eastWest, northSouth;
    addCrossings(node, from, to, 1, eastWest, northSouth);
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
    edges.resize(nodes.size());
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

// The ways along the streets between two points, one for each pair of streets the ends join (any
// street of its block, by a straight leg): each way's length and its metres off the streets (its
// legs that cross a block; a leg along a street is on it).
struct StreetWay {
    double metres = 0;
    double offStreet = 0;
};

inline QList<StreetWay> streetWaysByJoins(const QGeoCoordinate &from, const QGeoCoordinate &to)
{
    const double side = StreetLattice::kStreetSpacing;
    Places node;
    const QList<QGeoCoordinate> &nodes = node.at;
    std::vector<std::vector<std::pair<int, double>>> edges;
    StreetPoints eastWest, northSouth;
    addCrossings(node, from, to, 1, eastWest, northSouth);
    // Each end's joins: the streets never pass through an end, only its legs reach it.
    QList<QList<int>> joins(2);
    for (int end : {0, 1}) {
        const QGeoCoordinate c = end == 0 ? from : to;
        for (double lat : linesAround(c.latitude())) {
            const int join = node(QGeoCoordinate(lat, c.longitude()));
            eastWest[std::llround(lat / side)][c.longitude()] = join;
            joins[end].append(join);
        }
        for (double lon : linesAround(c.longitude())) {
            const int join = node(QGeoCoordinate(c.latitude(), lon));
            northSouth[std::llround(lon / side)][c.latitude()] = join;
            joins[end].append(join);
        }
    }
    edges.resize(nodes.size());
    for (const auto *streets : {&eastWest, &northSouth})
        for (const QMap<double, int> &street : *streets)
            for (auto it = street.cbegin(); std::next(it) != street.cend(); ++it)
                if (it.value() != std::next(it).value()) {
                    const int a = it.value(), b = std::next(it).value();
                    const double m = MapGeometry::metersBetween(nodes.at(a), nodes.at(b));
                    edges[a].push_back({b, m});
                    edges[b].push_back({a, m});
                }
    const auto leg = [](const QGeoCoordinate &end, const QGeoCoordinate &join) {
        return StreetWay{MapGeometry::metersBetween(end, join),
                         streetKind(end, join) == 0 ? MapGeometry::metersBetween(end, join) : 0.0};
    };
    QList<StreetWay> ways;
    for (int s : joins.at(0)) {
        std::vector<double> best(nodes.size(), std::numeric_limits<double>::infinity());
        using Entry = std::pair<double, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
        best[s] = 0;
        queue.push({0, s});
        while (!queue.empty()) {
            const auto [m, u] = queue.top();
            queue.pop();
            if (m > best[u])
                continue;
            for (const auto &[v, w] : edges[u])
                if (m + w < best[v]) {
                    best[v] = m + w;
                    queue.push({best[v], v});
                }
        }
        const StreetWay first = leg(from, nodes.at(s));
        for (int e : joins.at(1)) {
            const StreetWay last = leg(to, nodes.at(e));
            ways.append({first.metres + best[e] + last.metres, first.offStreet + last.offStreet});
        }
    }
    return ways;
}

// Ways within this many metres of each other are nearly as long: of those, a walk takes the one
// along the streets.
inline constexpr double kNearlyAsLong = 2;

// How many metres a walk's plan 0 could have kept to the streets that it crosses blocks instead:
// its metres off the streets less the fewest of any way along the streets nearly as short as the
// shortest of those ways and plan 0 (0 where none keeps to them better).
inline double needlessOffStreet(const QGeoCoordinate &from, const QGeoCoordinate &to, const QList<Stretch> &stretches)
{
    double off = 0, metres = 0;
    for (const auto &[a, z] : stretches) {
        metres += MapGeometry::metersBetween(a, z);
        if (streetKind(a, z) == 0)
            off += MapGeometry::metersBetween(a, z);
    }
    const QList<StreetWay> ways = streetWaysByJoins(from, to);
    double shortest = metres;
    for (const StreetWay &w : ways)
        shortest = std::min(shortest, w.metres);
    double fewest = off;
    for (const StreetWay &w : ways)
        if (w.metres <= shortest + kNearlyAsLong)
            fewest = std::min(fewest, w.offStreet);
    return off - fewest;
}

// The streets round the block an end lies in, when it lies inside one (not on a street).
inline bool blockOf(const QGeoCoordinate &c, QList<double> &lats, QList<double> &lons)
{
    lats = linesAround(c.latitude());
    lons = linesAround(c.longitude());
    return lats.size() == 2 && lons.size() == 2;
}

// How many sides of the block the end lies in a plan runs along (over a metre of each).
inline int sidesAlongBlock(const QGeoCoordinate &end, const QList<Stretch> &stretches)
{
    QList<double> lats, lons;
    if (!blockOf(end, lats, lons))
        return 0;
    const auto overlap = [](double a0, double a1, double b0, double b1) {
        return std::min(std::max(a0, a1), std::max(b0, b1)) - std::max(std::min(a0, a1), std::min(b0, b1));
    };
    QList<int> sides;
    for (const auto &[a, z] : stretches) {
        if (streetKind(a, z) == 0)
            continue;
        const bool eastWest = std::abs(a.latitude() - z.latitude()) < 1e-9;
        for (int k = 0; k < 2; ++k) {
            const int sideIndex = (eastWest ? 0 : 2) + k;
            const double line = eastWest ? lats.at(k) : lons.at(k);
            const double along = eastWest ? a.latitude() : a.longitude();
            if (std::abs(along - line) > 1e-7 || sides.contains(sideIndex))
                continue;
            // Over the side's own length, in metres along it.
            const double o = eastWest ? overlap(a.longitude(), z.longitude(), lons.at(0), lons.at(1))
                                      : overlap(a.latitude(), z.latitude(), lats.at(0), lats.at(1));
            const double metres = o * (eastWest ? 111'000 * std::cos(line * M_PI / 180) : 111'000);
            if (metres > 1)
                sides.append(sideIndex);
        }
    }
    return int(sides.size());
}

// The metres from a point to the nearest street round it (0 on a street).
inline double nearestStreetLeg(const QGeoCoordinate &c)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (double lat : linesAround(c.latitude()))
        nearest = std::min(nearest, MapGeometry::metersBetween(c, QGeoCoordinate(lat, c.longitude())));
    for (double lon : linesAround(c.longitude()))
        nearest = std::min(nearest, MapGeometry::metersBetween(c, QGeoCoordinate(c.latitude(), lon)));
    return nearest;
}

// The shortest drive along the side-street lattice between two points that never turns back on
// itself: each end joins a street of its block by a straight leg (any of them, or only its nearest:
// any street as near, give or take a millimetre), and between them the car goes from point to
// point along the streets but never back the way it came. Dijkstra over every crossing in a box two
// blocks round both ends and the joins, each reached in one of four headings (north, east, south,
// west), where a move against the heading arrived in is never taken. What a drive's first plan
// should match (any street); the nearest streets only tell a needlessly long leg from an end.
enum class Joins { AnyStreetOfTheBlock, NearestStreet };

inline double shortestDrive(const QGeoCoordinate &from, const QGeoCoordinate &to, Joins joins)
{
    const double side = StreetLattice::kStreetSpacing;
    // Places: 0 the start, 1 the destination, then the crossings and joins. Along each street
    // the places it holds in their order; a move from one to the next heads east or north, back
    // west or south.
    Places place{{from, to}, {}};
    const QList<QGeoCoordinate> &places = place.at;
    StreetPoints eastWest, northSouth;
    addCrossings(place, from, to, 2, eastWest, northSouth);
    enum Heading { North, East, South, West, Any };
    struct Move {
        int to;
        int heading;
        double metres;
    };
    QHash<int, QList<Move>> moves;
    const auto headingOf = [](const QGeoCoordinate &a, const QGeoCoordinate &b) {
        if (MapGeometry::metersBetween(a, b) < 1e-9)
            return int(Any);
        if (std::abs(a.latitude() - b.latitude()) > std::abs(a.longitude() - b.longitude()))
            return int(b.latitude() > a.latitude() ? North : South);
        return int(b.longitude() > a.longitude() ? East : West);
    };
    // Each end's joins: only a leg from the start onto its street, and one from the
    // destination's street to it.
    for (int end : {0, 1}) {
        const QGeoCoordinate c = places.at(end);
        const double nearest = nearestStreetLeg(c);
        // A join on the street along `line` (a latitude, or a longitude), where c stands along it.
        const auto join = [&](StreetPoints &streets, double line, const QGeoCoordinate &at,
                              double along) {
            if (joins == Joins::NearestStreet && MapGeometry::metersBetween(c, at) > nearest + 1e-3)
                return;
            const int j = place(at);
            streets[std::llround(line / side)][along] = j;
            if (end == 0)
                moves[0].append({j, headingOf(c, at), MapGeometry::metersBetween(c, at)});
            else
                moves[j].append({1, headingOf(at, c), MapGeometry::metersBetween(c, at)});
        };
        for (double lat : linesAround(c.latitude()))
            join(eastWest, lat, QGeoCoordinate(lat, c.longitude()), c.longitude());
        for (double lon : linesAround(c.longitude()))
            join(northSouth, lon, QGeoCoordinate(c.latitude(), lon), c.latitude());
    }
    for (const auto *streets : {&eastWest, &northSouth})
        for (const QMap<double, int> &street : *streets)
            for (auto it = street.cbegin(); std::next(it) != street.cend(); ++it) {
                const int a = it.value(), b = std::next(it).value();
                if (a == b)
                    continue;
                const double m = MapGeometry::metersBetween(places.at(a), places.at(b));
                const bool alongEastWest = streets == &eastWest;
                moves[a].append({b, alongEastWest ? East : North, m});
                moves[b].append({a, alongEastWest ? West : South, m});
            }
    // States: a place and the heading it was reached in (Any at the start).
    std::vector<double> best(places.size() * 5, std::numeric_limits<double>::infinity());
    using Entry = std::tuple<double, int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    best[0 * 5 + Any] = 0;
    queue.push({0, 0, Any});
    while (!queue.empty()) {
        const auto [m, u, h] = queue.top();
        queue.pop();
        if (u == 1)
            return m;
        if (m > best[u * 5 + h])
            continue;
        for (const Move &move : moves.value(u)) {
            if (h != Any && move.heading != Any && move.heading == (h + 2) % 4)
                continue;
            const int arrived = move.heading == Any ? h : move.heading;
            if (m + move.metres < best[move.to * 5 + arrived]) {
                best[move.to * 5 + arrived] = m + move.metres;
                queue.push({m + move.metres, move.to, arrived});
            }
        }
    }
    return std::numeric_limits<double>::infinity();
}

// Whether a way drives along a street one way and then, after less than `jog` metres of other
// stretches, back along that same street the other way: a U-turn, also behind a short jog.
inline bool turnsRoundOnAStreet(const QList<Stretch> &stretches, double jog = 10)
{
    const auto lineOf = [](const Stretch &st) {
        return std::abs(st.first.latitude() - st.second.latitude()) < 1e-9 ? st.first.latitude() : st.first.longitude();
    };
    for (int i = 0; i < stretches.size(); ++i) {
        if (streetKind(stretches.at(i).first, stretches.at(i).second) == 0)
            continue;
        double between = 0;
        for (int j = i + 1; j < stretches.size() && between < jog; ++j) {
            const Stretch &a = stretches.at(i), &b = stretches.at(j);
            const bool sameAxis = (std::abs(a.first.latitude() - a.second.latitude()) < 1e-9) ==
                                  (std::abs(b.first.latitude() - b.second.latitude()) < 1e-9);
            if (streetKind(b.first, b.second) != 0 && sameAxis && std::abs(lineOf(a) - lineOf(b)) < 1e-7 &&
                std::abs(std::remainder(b.first.azimuthTo(b.second) - a.first.azimuthTo(a.second), 360.0)) > 150)
                return true;
            between += MapGeometry::metersBetween(b.first, b.second);
        }
    }
    return false;
}

// A rider may walk away from the destination to a stop behind only when the stop ahead is far
// further: never more than a quarter of a main block or so.
inline constexpr double kFurthestWalkAway = 600;

inline const QList<QPair<double, double>> &bands()
{
    static const QList<QPair<double, double>> b{{100, 500}, {500, 1500}, {1500, 5000}, {5000, 15000}};
    return b;
}

// A band apart from those of distance: both ends inside one block, this far apart, where a drive
// must leave the block and come back into it.
inline constexpr int kOneBlockBand = 4;
inline constexpr double kOneBlockNearest = 60, kOneBlockFurthest = 200;

inline QString bandName(int band)
{
    if (band == kOneBlockBand)
        return QString::asprintf("%.0f–%-.0f in 1 block", kOneBlockNearest, kOneBlockFurthest);
    return QString::asprintf("%5.0f–%-6.0f", bands().at(band).first, bands().at(band).second);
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
// within about a kilometre of a place, an end at a distance of the band in any direction; then as
// many of the one-block band, an end anywhere in the start's block at such a distance.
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
    const double side = StreetLattice::kStreetSpacing;
    for (const QJsonValue &city : cities) {
        const QJsonArray places = city["places"].toArray();
        for (int k = 0; k < perCityAndBand;) {
            const QJsonArray place = places.at(int(random.bounded(int(places.size())))).toArray();
            const QGeoCoordinate from(place.at(2).toDouble() + uniform(-0.01, 0.01),
                                      place.at(3).toDouble() + uniform(-0.01, 0.01));
            const double lat = std::floor(from.latitude() / side) * side, lon = std::floor(from.longitude() / side) * side;
            const QGeoCoordinate to(lat + side * uniform(0.001, 0.999), lon + side * uniform(0.001, 0.999));
            const double metres = MapGeometry::metersBetween(from, to);
            if (metres < kOneBlockNearest || metres > kOneBlockFurthest)
                continue;
            pairs.append({city["city"].toString(), from, to, kOneBlockBand});
            ++k;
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
    int crossingBlocks = 0;   // walks whose plan 0 crosses a block where a way along the streets is nearly as short
    int backAtStart = 0;      // plans whose leg from the start goes one way and the way then comes back
    int circling = 0;         // plans that run along three sides of the block the destination lies in
    int emptySteps = 0;       // plans with a step of no length ("步行0米")
    // Plans 0 of drives against the shortest drive that never turns back and joins any street of
    // each end's block (shortestDrive):
    double worstOverDrive = 0; // metres plan 0 is longer, at worst
    int overDrive = 0;         // plans 0 longer by more than kOverDrive metres
    int overDriveRatio = 0;    // plans 0 longer by more than kOverDriveRatio times
    int longEndLegs = 0;       // plans 0 leaving or reaching an end by a farther street than its nearest for no shorter drive
    int uTurns = 0;            // plans 0 that turn round on a street, also behind a short jog
    // A drive's further plans against its plan 0:
    int otherPlans = 0;        // further plans
    int shorterPlans = 0;      // further plans shown shorter than plan 0
    int littleOwnShare = 0;    // further plans less than kOwnShare of whose length is off plan 0
    double leastOwnShare = 1;  // the least share of a further plan's length off plan 0
};

inline constexpr double kOverDrive = 5;
inline constexpr double kOverDriveRatio = 1.25;
// A further plan of a drive runs at least this share of its length where plan 0 does not.
inline constexpr double kOwnShare = 0.25;

// The share of a way's length (its straight stretches) that runs along no stretch of another way.
// Both keep to the lattice's two directions, so two stretches overlap only along one line.
inline double shareOff(const QList<Stretch> &way, const QList<Stretch> &other)
{
    const auto along = [](const Stretch &st, bool eastWest) {
        const double a = eastWest ? st.first.longitude() : st.first.latitude();
        const double b = eastWest ? st.second.longitude() : st.second.latitude();
        return std::pair<double, double>{std::min(a, b), std::max(a, b)};
    };
    double metres = 0, off = 0;
    for (const Stretch &st : way) {
        const double m = MapGeometry::metersBetween(st.first, st.second);
        metres += m;
        const bool eastWest = std::abs(st.first.latitude() - st.second.latitude()) < 1e-9;
        const bool northSouth = std::abs(st.first.longitude() - st.second.longitude()) < 1e-9;
        const auto [lo, hi] = along(st, eastWest);
        double covered = 0; // in degrees along the stretch
        for (const Stretch &o : other) {
            const bool sameLine = eastWest ? std::abs(o.first.latitude() - o.second.latitude()) < 1e-9 &&
                                                 std::abs(o.first.latitude() - st.first.latitude()) < 1e-9
                                           : northSouth && std::abs(o.first.longitude() - o.second.longitude()) < 1e-9 &&
                                                 std::abs(o.first.longitude() - st.first.longitude()) < 1e-9;
            if (!sameLine || !(eastWest || northSouth))
                continue;
            const auto [olo, ohi] = along(o, eastWest);
            covered += std::max(0.0, std::min(hi, ohi) - std::max(lo, olo));
        }
        off += hi > lo ? m * std::max(0.0, 1 - covered / (hi - lo)) : 0;
    }
    return metres > 0 ? off / metres : 0;
}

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
// shortest nor as short as the shortest way along the streets (give or take kNearlyAsLong), a walk's
// plan 0 that crosses a block where a way along the streets is nearly as short, a walk that circles
// the destination's block, a step of no length, transit's walk-only plan other than that walk, a
// drive's plan 0 more than kOverDrive metres longer than the shortest drive that never turns back
// (shortestDrive, joining any street of each end's block), a drive's plan 0 that leaves or reaches
// an end by a farther street than its nearest where that makes the drive no shorter, a drive's plan
// that turns round on a street, and a drive's further plan shown shorter than its first or with
// less than kOwnShare of its length off it.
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
            // The start's leg off the streets, then a way along one street, then back against the
            // leg and past the line it left the start along: the plan crosses back over its start.
            // A drive that joins its nearest street behind the start does so without turning round
            // (the shortest drive, checked below, tells a needless one).
            const auto metresOf = [](const Stretch &st) { return MapGeometry::metersBetween(st.first, st.second); };
            if (stretches.size() >= 3 && streetKind(stretches.at(0).first, stretches.at(0).second) == 0 &&
                std::abs(std::remainder(stretches.at(2).first.azimuthTo(stretches.at(2).second) -
                                            stretches.at(0).first.azimuthTo(stretches.at(0).second),
                                        360.0)) > 150 &&
                metresOf(stretches.at(2)) > metresOf(stretches.at(0))) {
                ++f.backAtStart;
            }
            // A ride's line may pass along the destination's block before the walk from its stop,
            // and a drive that joins the far side of its block from the start's side runs along
            // three of its sides (the shortest drive, checked below, tells a needless circle).
            if (sidesAlongBlock(to, stretches) >= 3) {
                ++f.circling;
                if (modes().at(m) == RouteMode::Walking)
                    faults << QString("%1 plan %2 circles the destination's block").arg(where).arg(r);
            }
            if (modes().at(m) == RouteMode::Driving) {
                // Plan 0 leaves or reaches an end by a farther street than its nearest only where
                // that makes the drive shorter than any that joins the nearest streets. A way
                // straight from end to end (two legs that met across a hand's width of street) is
                // no leg of one end.
                QStringList legs;
                if (r == 0 && stretches.size() >= 2) {
                    const Stretch &head = stretches.constFirst(), &tail = stretches.constLast();
                    const bool farFrom = streetKind(head.first, head.second) == 0 &&
                                         metresOf(head) > nearestStreetLeg(from) + 0.5;
                    const bool farTo = streetKind(tail.first, tail.second) == 0 && metresOf(tail) > nearestStreetLeg(to) + 0.5;
                    if (farFrom || farTo) {
                        double drawn = 0;
                        for (const Stretch &st : stretches)
                            drawn += metresOf(st);
                        const double nearestOnly = shortestDrive(from, to, Joins::NearestStreet);
                        if (drawn > nearestOnly - 0.5)
                            legs << QString("%1 m drawn, %2 m joining the nearest streets (legs %3 m for %4 m, %5 m for %6 m)")
                                        .arg(drawn, 0, 'f', 0)
                                        .arg(nearestOnly, 0, 'f', 0)
                                        .arg(metresOf(head), 0, 'f', 0)
                                        .arg(nearestStreetLeg(from), 0, 'f', 0)
                                        .arg(metresOf(tail), 0, 'f', 0)
                                        .arg(nearestStreetLeg(to), 0, 'f', 0);
                    }
                }
                if (!legs.isEmpty()) {
                    ++f.longEndLegs;
                    faults << QString("%1 plan 0 joins a farther street for no shorter drive: %2").arg(where).arg(legs.join(", "));
                }
                // A further plan reads no shorter than plan 0 (which may take fewer turns or main
                // streets for a few metres more), and is a way of its own for a real share of it.
                if (r > 0) {
                    ++f.otherPlans;
                    const RouteLine &plan0 = result.routes.constFirst();
                    if (line.distance < plan0.distance) {
                        ++f.shorterPlans;
                        faults << QString("%1 plan %2 of %3 m is shorter than plan 0 of %4 m")
                                      .arg(where)
                                      .arg(r)
                                      .arg(line.distance)
                                      .arg(plan0.distance);
                    }
                    const double own = shareOff(stretches, stretchesOf(plan0));
                    f.leastOwnShare = std::min(f.leastOwnShare, own);
                    if (own < kOwnShare - 0.005) {
                        ++f.littleOwnShare;
                        faults << QString("%1 plan %2 of %3 m runs %4 % off plan 0 of %5 m")
                                      .arg(where)
                                      .arg(r)
                                      .arg(line.distance)
                                      .arg(own * 100, 0, 'f', 0)
                                      .arg(plan0.distance);
                    }
                }
                if (turnsRoundOnAStreet(stretches)) {
                    f.uTurns += r == 0;
                    faults << QString("%1 plan %2 turns round on a street").arg(where).arg(r);
                }
            }
            static const QRegularExpression noMetres(QStringLiteral("(^|[^0-9.])0米"));
            bool empty = false;
            for (const RouteStep &step : line.steps) {
                double metres = 0;
                for (int i = 1; i < step.points.size(); ++i)
                    metres += MapGeometry::metersBetween(MapGeometry::coordinateForMapPoint(step.points.at(i - 1)),
                                                         MapGeometry::coordinateForMapPoint(step.points.at(i)));
                empty = empty || metres < 0.5 || step.instruction.contains(noMetres);
            }
            if (empty) {
                ++f.emptySteps;
                faults << QString("%1 plan %2 has a step of no length").arg(where).arg(r);
            }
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
        if (modes().at(m) == RouteMode::Driving) {
            // Plan 0 as drawn, in metres, against the shortest drive that never turns back.
            double drawn = 0;
            for (const Stretch &st : stretchesOf(first))
                drawn += MapGeometry::metersBetween(st.first, st.second);
            const double shortest = shortestDrive(from, to, Joins::AnyStreetOfTheBlock);
            const double over = drawn - shortest;
            f.worstOverDrive = std::max(f.worstOverDrive, over);
            f.overDrive += over > kOverDrive;
            f.overDriveRatio += drawn > kOverDriveRatio * shortest;
            if (over > kOverDrive)
                faults << QString("%1: plan 0 drives %2 m where %3 m do without turning back")
                              .arg(where)
                              .arg(drawn, 0, 'f', 0)
                              .arg(shortest, 0, 'f', 0);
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
            // Each step's length is rounded to the metre, and a way along the streets goes before
            // one nearly as short that crosses blocks.
            const double tolerance = kNearlyAsLong + 1 + 0.5 * first.steps.size();
            bool shortest = true;
            for (const RouteLine &other : result.routes)
                shortest = shortest && first.distance <= other.distance + tolerance;
            const double streets = shortestStreetWay(from, to);
            shortest = shortest && first.distance <= streets + tolerance;
            if (!shortest) {
                ++f.notShortest;
                faults << QString("%1: plan 0 of %2 m is not the shortest (%3 m along the streets)")
                              .arg(where)
                              .arg(first.distance)
                              .arg(streets, 0, 'f', 0);
            }
            const double needless = needlessOffStreet(from, to, stretchesOf(first));
            if (needless > 1) {
                ++f.crossingBlocks;
                faults << QString("%1: plan 0 crosses %2 m of a block where a way along the streets is nearly as short")
                              .arg(where)
                              .arg(needless, 0, 'f', 0);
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
        "mode     band (m)            pairs  worst end leg (m)  off streets  worst plan 0 / lattice  turning back  "
        "not shortest  worst walk away (m)  crossing blocks  back at start  circling  empty steps  "
        "worst over drive (m)  over drive >5 m  over drive >1.25x  long end legs  U-turns  "
        "plans 1-2  shorter than plan 0  <1/4 off plan 0  least off plan 0"};
    for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
        // Crossing blocks is a walk's figure; the last nine a drive's.
        const bool walking = it.key().first == 0, driving = it.key().first == 2;
        const QString crossing = walking ? QString::number(it->crossingBlocks) : QStringLiteral("-");
        const auto drive = [driving](double v, int decimals) {
            return driving ? QString::number(v, 'f', decimals) : QStringLiteral("-");
        };
        rows << QString::asprintf("%-8s %-19s %6d %18.0f %12d %23.2f %13d %13d %20.0f %16s %14d %9d %12d %21s %16s %18s %14s %8s %10s %18s %15s %18s",
                                  qPrintable(modeName(it.key().first)), qPrintable(bandName(it.key().second)),
                                  it->pairs, it->worstEndLeg, it->offStreetFaults, it->worstRatio, it->turningBack,
                                  it->notShortest, it->worstWalkAway, qPrintable(crossing), it->backAtStart,
                                  it->circling, it->emptySteps, qPrintable(drive(it->worstOverDrive, 0)),
                                  qPrintable(drive(it->overDrive, 0)), qPrintable(drive(it->overDriveRatio, 0)),
                                  qPrintable(drive(it->longEndLegs, 0)), qPrintable(drive(it->uTurns, 0)),
                                  qPrintable(drive(it->otherPlans, 0)), qPrintable(drive(it->shorterPlans, 0)),
                                  qPrintable(drive(it->littleOwnShare, 0)), qPrintable(drive(it->leastOwnShare, 2)));
    }
    return rows;
}

} // namespace kelo::test::routes
