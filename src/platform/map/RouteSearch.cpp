#include "RouteSearch.h"

#include "StreetLattice.h"

#include <QHash>
#include <QMap>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

namespace kelo {

RouteDuration RouteDuration::fromSeconds(qint64 total)
{
    RouteDuration d;
    d.days = int(total / 86400);
    d.hours = int(total % 86400 / 3600);
    d.minutes = int(total % 3600 / 60);
    d.seconds = int(total % 60);
    return d;
}

void RouteSearch::setDelegate(RouteSearchDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

RouteSearchDelegate *RouteSearch::delegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void RouteSearch::deliver(RouteMode mode, const RouteResult &result, int errorCode)
{
    RouteSearchDelegate *d = delegate();
    if (!d)
        return;
    switch (mode) {
    case RouteMode::Walking:
        d->onGetWalkingRouteResult(this, result, errorCode);
        break;
    case RouteMode::Transit:
        d->onGetTransitRouteResult(this, result, errorCode);
        break;
    case RouteMode::Driving:
        d->onGetDrivingRouteResult(this, result, errorCode);
        break;
    }
}

// ---------------------------------------------------------------- local routes

namespace {

using Corners = QList<QGeoCoordinate>;

constexpr double kMinDistance = 50;        // metres: closer ends are "too close" (6)
constexpr double kMaxTransit = 100000;     // metres: farther is "across cities" (4)
constexpr double kWalkSpeed = 1.2;         // m/s
constexpr double kDriveSpeed = 30 / 3.6;
constexpr double kBusSpeed = 20 / 3.6;
constexpr double kSubwaySpeed = 35 / 3.6;
constexpr double kMainDriveSpeed = 45 / 3.6; // on main streets
constexpr double kShortestRide = 1000;     // metres: a shorter ride is walked
constexpr double kLongestDetour = 1.5;     // a ride whose way is this many times the way along the lattice is walked
constexpr int kWalkPlans = 2;               // walking plans answered, the shortest ones
constexpr int kDrivePlans = 3;              // driving plans answered, the shortest ones
constexpr double kPointSpacing = 10;       // metres between the points of a line, up to the cap below
constexpr double kFurthestWalkBack = 600;  // metres a rider walks away from the destination to board, where another stop allows
constexpr double kTurnBackTolerance = 5;   // metres: a shorter stretch back along a way is no turning back
constexpr double kNearlyAsLong = 2;        // metres: ways this close in length are taken as equally short

// A line's points spread out as it grows, so one far end (a job's place comes from the server)
// never costs millions of points to plan, keep and draw.
double spacingFor(double lineMetres, int corners = 0)
{
    // Each corner may add a point: leave room for them under the cap.
    return std::max(kPointSpacing, lineMetres / (LocalRoutes::MaxLinePoints - corners));
}

// Invented street names for stops and turns (the lattice is not real map data).
const char *const kNorthSouth[] = {"金寨路", "潜山路", "马鞍山路", "宁国路", "徽州大道", "合作化路", "翡翠路", "史河路", "肥西路", "环城路"};
const char *const kEastWest[] = {"长江路", "黄山路", "望江路", "繁华大道", "南二环路", "北一环路", "淮河路", "芜湖路", "习友路", "创新大道"};
const char *const kSideNorthSouth[] = {"怀宁路", "天鹅湖路", "祁门路", "石台路", "休宁路", "黟县路", "岳西路", "霍山路", "青阳路", "南屏路"};
const char *const kSideEastWest[] = {"湖光路", "梦园路", "樊洼路", "燕山路", "玉兰大道", "香樟大道", "海棠路", "紫云路", "蜀峰路", "荷叶路"};

double heading(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    const double dy = b.latitude() - a.latitude();
    const double dx = (b.longitude() - a.longitude()) * std::cos(a.latitude() * M_PI / 180);
    double h = std::atan2(dx, dy) * 180 / M_PI;
    if (h < 0)
        h += 360;
    return h;
}

QString directionName(double h)
{
    static const char *const names[] = {"北", "东北", "东", "东南", "南", "西南", "西", "西北"};
    return QString::fromUtf8(names[int(std::lround(h / 45)) % 8]);
}

QString turnText(double from, double to)
{
    const double delta = std::fmod(to - from + 360, 360);
    if (delta > 30 && delta < 150)
        return QStringLiteral("右转");
    if (delta > 210 && delta < 330)
        return QStringLiteral("左转");
    if (delta >= 150 && delta <= 210)
        return QStringLiteral("掉头");
    return QStringLiteral("直行");
}

QString distanceText(double metres)
{
    const int m = int(std::lround(metres));
    return m < 1000 ? QStringLiteral("%1米").arg(m) : QStringLiteral("%1公里").arg(m / 1000.0, 0, 'f', 1);
}

bool onLatticeLine(double degrees, double spacing)
{
    const double k = degrees / spacing;
    return std::abs(k - std::round(k)) < 1e-6;
}

// The (invented) name of the street a straight stretch runs along (main streets as the stops
// name them); empty for a stretch that is on no street (an end's way to or from its street).
QString streetName(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    const bool eastWest = std::abs(b.latitude() - a.latitude()) < 1e-9;
    if (!eastWest && std::abs(b.longitude() - a.longitude()) >= 1e-9)
        return QString();
    const double along = eastWest ? a.latitude() : a.longitude();
    if (onLatticeLine(along, StreetLattice::kMainStreetSpacing)) {
        const int k = int(std::llabs(std::llround(along / StreetLattice::kMainStreetSpacing))) % 10;
        return QString::fromUtf8(eastWest ? kEastWest[k] : kNorthSouth[k]);
    }
    if (!onLatticeLine(along, StreetLattice::kStreetSpacing))
        return QString();
    const int k = int(std::llabs(std::llround(along / StreetLattice::kStreetSpacing))) % 10;
    return QString::fromUtf8(eastWest ? kSideEastWest[k] : kSideNorthSouth[k]);
}

// A stop is named by the two streets that cross at it.
QString stopName(const QGeoCoordinate &c)
{
    const QGeoCoordinate east(c.latitude(), c.longitude() + 1), north(c.latitude() + 1, c.longitude());
    return streetName(c, east) + streetName(c, north) + QStringLiteral("口");
}

bool onMainStreet(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    if (std::abs(b.latitude() - a.latitude()) < 1e-9)
        return onLatticeLine(a.latitude(), StreetLattice::kMainStreetSpacing);
    return std::abs(b.longitude() - a.longitude()) < 1e-9 && onLatticeLine(a.longitude(), StreetLattice::kMainStreetSpacing);
}

// Metres from a to b along the lattice's two directions.
double latticeMetres(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    const QGeoCoordinate corner(a.latitude(), b.longitude());
    return MapGeometry::metersBetween(a, corner) + MapGeometry::metersBetween(corner, b);
}

Corners cleaned(const Corners &in)
{
    Corners out;
    for (const QGeoCoordinate &c : in) {
        // Only a repeated point goes: a corner a step from an end still puts the way on its street.
        if (!out.isEmpty() && MapGeometry::metersBetween(out.constLast(), c) < 1e-6)
            continue;
        // A hand's width along a street between two legs that run opposite ways (a leg that
        // touches its street all but at a crossing and comes back) is a turning back too: the
        // way runs straight on across the block.
        if (out.size() >= 3 && MapGeometry::metersBetween(out.at(out.size() - 2), out.constLast()) < 0.5 &&
            streetName(out.at(out.size() - 3), out.at(out.size() - 2)).isEmpty() &&
            streetName(out.constLast(), c).isEmpty() &&
            std::abs(std::remainder(heading(out.constLast(), c) - heading(out.at(out.size() - 3), out.at(out.size() - 2)),
                                    360.0)) > 179) {
            out.removeLast();
            out.removeLast();
        }
        // Drop a middle corner that continues straight on, or where the way turns back along
        // itself (an end's leg that runs along the street it joins): the way then runs straight
        // to where it turned back to.
        while (out.size() >= 2) {
            const double h1 = heading(out.at(out.size() - 2), out.constLast());
            const double h2 = heading(out.constLast(), c);
            const double turn = std::abs(std::remainder(h2 - h1, 360.0));
            if (turn >= 1 && turn <= 179)
                break;
            out.removeLast();
        }
        if (!out.isEmpty() && MapGeometry::metersBetween(out.constLast(), c) < 1e-6)
            continue;
        out.append(c);
    }
    return out;
}

double length(const Corners &corners)
{
    double m = 0;
    for (int i = 1; i < corners.size(); ++i)
        m += MapGeometry::metersBetween(corners.at(i - 1), corners.at(i));
    return m;
}

// Whether a way turns back on itself at one of its corners: turns round (by more than 150°)
// between two stretches both longer than `tolerance`. A stop a few metres past the street an end
// joins is no turning back: its walk can leave the stop along the street across instead.
bool turnsBack(const Corners &corners, double tolerance)
{
    Corners distinctCorners;
    for (const QGeoCoordinate &c : corners)
        if (distinctCorners.isEmpty() || MapGeometry::metersBetween(distinctCorners.constLast(), c) >= 1e-6)
            distinctCorners.append(c);
    for (int i = 2; i < distinctCorners.size(); ++i) {
        const QGeoCoordinate &a = distinctCorners.at(i - 2), &b = distinctCorners.at(i - 1), &c = distinctCorners.at(i);
        if (std::abs(std::remainder(heading(b, c) - heading(a, b), 360.0)) > 150 &&
            std::min(MapGeometry::metersBetween(a, b), MapGeometry::metersBetween(b, c)) > tolerance)
            return true;
    }
    return false;
}

// Metres of a way that cross blocks rather than run along a street.
double offStreet(const Corners &corners)
{
    double m = 0;
    for (int i = 1; i < corners.size(); ++i)
        if (streetName(corners.at(i - 1), corners.at(i)).isEmpty())
            m += MapGeometry::metersBetween(corners.at(i - 1), corners.at(i));
    return m;
}

// The block an end lies in (the streets either side along each axis), when not on a street.
bool blockAround(const QGeoCoordinate &c, double lats[2], double lons[2]);

// Whether a way runs along three or more sides of the block an end lies in: it circles that block
// rather than reach the end by the side it comes to.
bool circlesBlockOf(const Corners &corners, const QGeoCoordinate &end)
{
    double lats[2], lons[2];
    if (!blockAround(end, lats, lons))
        return false;
    bool sides[4] = {false, false, false, false};
    for (int i = 1; i < corners.size(); ++i) {
        const QGeoCoordinate &a = corners.at(i - 1), &b = corners.at(i);
        if (streetName(a, b).isEmpty())
            continue;
        const bool eastWest = std::abs(a.latitude() - b.latitude()) < 1e-9;
        for (int k = 0; k < 2; ++k) {
            const double line = eastWest ? lats[k] : lons[k];
            if (std::abs((eastWest ? a.latitude() : a.longitude()) - line) > 1e-7)
                continue;
            // Along the side for over a metre of its length.
            const QGeoCoordinate s0 = eastWest ? QGeoCoordinate(line, std::max(std::min(a.longitude(), b.longitude()), lons[0]))
                                               : QGeoCoordinate(std::max(std::min(a.latitude(), b.latitude()), lats[0]), line);
            const QGeoCoordinate s1 = eastWest ? QGeoCoordinate(line, std::min(std::max(a.longitude(), b.longitude()), lons[1]))
                                               : QGeoCoordinate(std::min(std::max(a.latitude(), b.latitude()), lats[1]), line);
            const bool forward = eastWest ? s1.longitude() > s0.longitude() : s1.latitude() > s0.latitude();
            if (forward && MapGeometry::metersBetween(s0, s1) > 1)
                sides[(eastWest ? 0 : 2) + k] = true;
        }
    }
    return int(sides[0]) + int(sides[1]) + int(sides[2]) + int(sides[3]) >= 3;
}

// A point about every `spacing` metres along the corners.
QVector<MapPoint> pointsAlong(const Corners &corners, double spacing)
{
    QVector<MapPoint> out;
    for (int i = 1; i < corners.size(); ++i) {
        const QGeoCoordinate &a = corners.at(i - 1), &b = corners.at(i);
        const int n = std::max(1, int(std::ceil(MapGeometry::metersBetween(a, b) / spacing)));
        const MapPoint pa = MapGeometry::mapPointForCoordinate(a), pb = MapGeometry::mapPointForCoordinate(b);
        for (int k = (out.isEmpty() ? 0 : 1); k <= n; ++k) {
            const double t = double(k) / n;
            out.append(MapPoint{pa.x + (pb.x - pa.x) * t, pa.y + (pb.y - pa.y) * t});
        }
    }
    return out;
}

// Walking and driving: one step per straight stretch. Stretches of less than a metre at the start
// (an end that stands all but on its street) go with the step after them, and one that rounds to no
// metres elsewhere (a join a hand's width from a crossing) with the step before it: no step reads
// "0米".
RouteLine streetRoute(const Corners &path, bool driving)
{
    RouteLine line;
    line.start = path.constFirst();
    line.end = path.constLast();
    double seconds = 0;
    const double spacing = spacingFor(length(path), int(path.size()));
    struct Span {
        int first, last, main; // corners path[first..last]; its direction is that of path[main - 1] → path[main]
    };
    QList<Span> spans;
    for (int i = 1; i < path.size(); ++i)
        spans.append({i - 1, i, i});
    const auto tiny = [&](const Span &s) { return MapGeometry::metersBetween(path.at(s.first), path.at(s.last)) < 1; };
    // Until the first step is a metre long: a start a hand's width from a crossing may reach its
    // street and the crossing in two such stretches.
    while (spans.size() >= 2 && tiny(spans.constFirst())) {
        spans[1].first = 0;
        spans.removeFirst();
    }
    const auto empty = [&](const Span &s) { return MapGeometry::metersBetween(path.at(s.first), path.at(s.last)) < 0.5; };
    for (int k = 1; k < spans.size() && spans.size() >= 2;) {
        if (!empty(spans.at(k))) {
            ++k;
            continue;
        }
        spans[k - 1].last = spans.at(k).last;
        spans.removeAt(k);
    }
    const auto headingOf = [&](const Span &s) { return heading(path.at(s.main - 1), path.at(s.main)); };
    for (int k = 0; k < spans.size(); ++k) {
        const Span &span = spans.at(k);
        const Corners corners = path.mid(span.first, span.last - span.first + 1);
        const QGeoCoordinate &ma = path.at(span.main - 1), &mb = path.at(span.main);
        const double metres = length(corners);
        const double h = headingOf(span);
        RouteStep step;
        step.entrance = corners.constFirst();
        step.points = pointsAlong(corners, spacing);
        const QString then = k + 1 < spans.size() ? turnText(h, headingOf(spans.at(k + 1))) : QStringLiteral("到达终点");
        const QString turn = k == 0 ? QString() : turnText(headingOf(spans.at(k - 1)), h);
        const QString street = streetName(ma, mb);
        if (driving) {
            step.instruction = QStringLiteral("行驶%1，%2").arg(distanceText(metres), then);
            step.entranceInstruction = k == 0            ? QStringLiteral("从起点向%1出发").arg(directionName(h))
                                       : street.isEmpty() ? QStringLiteral("%1驶向终点").arg(turn)
                                                          : QStringLiteral("%1进入%2").arg(turn, street);
            step.direction = int(std::lround(h / 30)) % 12;
            seconds += metres / (onMainStreet(ma, mb) ? kMainDriveSpeed : kDriveSpeed) + 20;
        } else {
            step.instruction = QStringLiteral("步行%1米，%2").arg(int(std::lround(metres))).arg(then);
            step.entranceInstruction = k == 0            ? QStringLiteral("从起点向%1出发").arg(directionName(h))
                                       : street.isEmpty() ? QStringLiteral("%1，向%2步行").arg(turn, directionName(h))
                                                          : QStringLiteral("%1，沿%2向%3步行").arg(turn, street, directionName(h));
            step.direction = int(std::lround(h)) % 360;
            seconds += metres / kWalkSpeed;
        }
        line.distance += int(std::lround(metres));
        line.steps.append(step);
    }
    line.duration = RouteDuration::fromSeconds(qint64(std::lround(seconds)));
    return line;
}

// The lattice line at v or the first one past it in direction dir (-1, 0 nearest, +1).
double toward(double v, int dir, double spacing)
{
    const double k = v / spacing;
    if (dir > 0)
        return std::ceil(k - 1e-9) * spacing;
    if (dir < 0)
        return std::floor(k + 1e-9) * spacing;
    return std::round(k) * spacing;
}

int signOf(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool between(double v, double from, double to)
{
    return (v - from) * (to - v) >= -1e-12;
}

bool blockAround(const QGeoCoordinate &c, double lats[2], double lons[2])
{
    const double side = StreetLattice::kStreetSpacing;
    lats[0] = toward(c.latitude(), -1, side);
    lats[1] = toward(c.latitude(), 1, side);
    lons[0] = toward(c.longitude(), -1, side);
    lons[1] = toward(c.longitude(), 1, side);
    return lats[1] - lats[0] > 1e-9 && lons[1] - lons[0] > 1e-9;
}

// Where an end meets the streets: by a straight leg across its own block to any of the four
// streets round it (two east–west, two north–south; an end on a street meets that one), so the
// leg never leaves its block. The nearest street can lie behind the end, and a trip that joins it
// then loops round the block; the far side of the block is often the shorter way.
struct Join {
    QGeoCoordinate at;
    bool eastWest = true;
};

QList<Join> joinsOf(const QGeoCoordinate &c)
{
    const double side = StreetLattice::kStreetSpacing;
    const auto around = [side](double v) {
        const double lo = toward(v, -1, side), hi = toward(v, 1, side);
        return std::abs(hi - lo) < 1e-9 ? QList<double>{lo} : QList<double>{lo, hi};
    };
    QList<Join> joins;
    for (double lat : around(c.latitude()))
        joins.append({QGeoCoordinate(lat, c.longitude()), true});
    for (double lon : around(c.longitude()))
        joins.append({QGeoCoordinate(c.latitude(), lon), false});
    return joins;
}

// The way along the streets between two points that lie on streets. Two streets along one
// direction are linked by a street across: the first one on the way (early) or the last; where
// none lies between them, the one nearest the way.
Corners streetWay(const Join &s, const Join &e, bool early)
{
    const double side = StreetLattice::kStreetSpacing;
    if (s.eastWest != e.eastWest) {
        // One turn, where the two streets cross; or (early) off the start's street at the first
        // street across and back onto the end's at the last one before it: a way east–west runs
        // shorter nearer the pole, so on a long walk this one can be as short or shorter.
        const QGeoCoordinate corner = s.eastWest ? QGeoCoordinate(s.at.latitude(), e.at.longitude())
                                                 : QGeoCoordinate(e.at.latitude(), s.at.longitude());
        if (early) {
            const double lat0 = s.at.latitude(), lon0 = s.at.longitude(), lat1 = e.at.latitude(), lon1 = e.at.longitude();
            const int dLat = signOf(lat1 - lat0), dLon = signOf(lon1 - lon0);
            if (dLat != 0 && dLon != 0) {
                if (s.eastWest) {
                    const double acrossLon = toward(lon0, dLon, side), lastLat = toward(lat1, -dLat, side);
                    if (between(acrossLon, lon0, lon1) && between(lastLat, lat0, lat1) && std::abs(acrossLon - lon1) > 1e-9)
                        return {s.at, QGeoCoordinate(lat0, acrossLon), QGeoCoordinate(lastLat, acrossLon),
                                QGeoCoordinate(lastLat, lon1), e.at};
                } else {
                    const double acrossLat = toward(lat0, dLat, side), lastLon = toward(lon1, -dLon, side);
                    if (between(acrossLat, lat0, lat1) && between(lastLon, lon0, lon1) && std::abs(acrossLat - lat1) > 1e-9)
                        return {s.at, QGeoCoordinate(acrossLat, lon0), QGeoCoordinate(acrossLat, lastLon),
                                QGeoCoordinate(lat1, lastLon), e.at};
                }
            }
        }
        return {s.at, corner, e.at};
    }
    const bool ew = s.eastWest;
    // Where the two points stand along their streets, and the streets themselves.
    const double from = ew ? s.at.longitude() : s.at.latitude(), to = ew ? e.at.longitude() : e.at.latitude();
    const double streetS = ew ? s.at.latitude() : s.at.longitude();
    const double streetE = ew ? e.at.latitude() : e.at.longitude();
    const auto at = [ew](double street, double along) {
        return ew ? QGeoCoordinate(street, along) : QGeoCoordinate(along, street);
    };
    if (std::abs(streetS - streetE) < 1e-9)
        return {s.at, e.at};
    const int dir = signOf(to - from);
    double across = early ? toward(from, dir, side) : toward(to, -dir, side);
    if (dir == 0 || !between(across, from, to)) {
        // Both in one row of blocks: round its nearer end.
        const double lo = toward(std::min(from, to), -1, side), hi = toward(std::max(from, to), 1, side);
        across = std::min(from, to) - lo <= hi - std::max(from, to) ? lo : hi;
    }
    return {s.at, at(streetS, across), at(streetE, across), e.at};
}

// Every way a walk can take between two points: each end joins any street of its block, and two
// streets along one direction are linked early or late. Those nearly as short as the shortest come
// first, the one along the streets before one that crosses blocks, then the one with fewest turns;
// the rest follow, the shortest first.
QList<Corners> walkWays(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    QList<std::pair<long, Corners>> measured; // whole metres, way
    const QList<Join> starts = joinsOf(a), ends = joinsOf(b);
    for (const Join &s : starts) {
        for (const Join &e : ends) {
            for (bool early : {true, false}) {
                Corners way{a};
                way << streetWay(s, e, early) << b;
                way = cleaned(way);
                const long metres = std::lround(length(way));
                const bool known = std::any_of(measured.cbegin(), measured.cend(), [&](const auto &m) {
                    return m.first == metres && m.second == way;
                });
                if (!known)
                    measured.append({metres, way});
            }
        }
    }
    // By whole metres, so that ways of one length keep the order above.
    std::stable_sort(measured.begin(), measured.end(),
                     [](const auto &x, const auto &y) { return x.first < y.first; });
    const double shortest = length(measured.constFirst().second);
    const auto nearlyShortest = [shortest](const Corners &way) { return length(way) <= shortest + kNearlyAsLong; };
    const auto nearEnd = std::stable_partition(measured.begin(), measured.end(),
                                               [&](const auto &m) { return nearlyShortest(m.second); });
    std::stable_sort(measured.begin(), nearEnd, [](const auto &x, const auto &y) {
        const long offX = std::lround(offStreet(x.second)), offY = std::lround(offStreet(y.second));
        if (offX != offY)
            return offX < offY;
        return x.second.size() < y.second.size();
    });
    QList<Corners> ways;
    for (const auto &m : measured)
        ways.append(m.second);
    return ways;
}

Corners walkPath(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    return walkWays(a, b).constFirst();
}

// The walk to a stop (before the ride) or from it (after): of its ways nearly as short as the
// shortest, in their order, the first that goes on from the ride rather than back along it.
Corners walkBeside(const QList<Corners> &ways, const Corners &ride, bool afterRide)
{
    double shortest = length(ways.constFirst());
    for (const Corners &way : ways)
        shortest = std::min(shortest, length(way));
    for (const Corners &way : ways) {
        if (length(way) > shortest + kNearlyAsLong)
            break;
        if (!turnsBack(afterRide ? ride + way : way + ride, 0))
            return way;
    }
    return ways.constFirst();
}

RouteStep walkStep(const Corners &path, const QString &toward, double spacing, double &seconds, int &distance)
{
    const double metres = length(path);
    RouteStep step;
    step.entrance = path.constFirst();
    step.stepType = 2;
    step.points = pointsAlong(path, spacing);
    step.instruction = QStringLiteral("步行%1米，到达%2").arg(int(std::lround(metres))).arg(toward);
    seconds += metres / kWalkSpeed;
    distance += int(std::lround(metres));
    return step;
}

// How much further from the destination a stop is than the start, along a direction in which the
// trip crosses a block or more (metres, 0 where it is nearer).
double walkBack(const QGeoCoordinate &from, const QGeoCoordinate &stop, const QGeoCoordinate &to)
{
    double back = 0;
    if (std::abs(to.latitude() - from.latitude()) >= StreetLattice::kStreetSpacing)
        back = std::max(back, MapGeometry::metersBetween(QGeoCoordinate(stop.latitude(), to.longitude()), to) -
                                  MapGeometry::metersBetween(QGeoCoordinate(from.latitude(), to.longitude()), to));
    if (std::abs(to.longitude() - from.longitude()) >= StreetLattice::kStreetSpacing)
        back = std::max(back, MapGeometry::metersBetween(QGeoCoordinate(to.latitude(), stop.longitude()), to) -
                                  MapGeometry::metersBetween(QGeoCoordinate(to.latitude(), from.longitude()), to));
    return back;
}

RouteLine transitRoute(const QGeoCoordinate &from, const QGeoCoordinate &to, const QString &vehicle, bool subway,
                       bool eastWestFirst)
{
    const double stationSpacing = subway ? 1500 : 800;
    const double main = StreetLattice::kMainStreetSpacing, side = StreetLattice::kStreetSpacing;
    // The line runs along a main street beside the start (east–west first, or north–south) and
    // turns onto a main street beside the destination; the rider gets on and off where side
    // streets cross it. Of the streets on either side of each end, those are taken that make the
    // way shortest with each metre walked counting twice: the rider walks toward the destination,
    // unless the stop that way is three times as far as the one behind. A stop further back than
    // kFurthestWalkBack is taken only where no other is left: the main street behind can be the
    // nearer by far, but the rider would walk away from where they go.
    const auto lines = [](double v, double spacing) {
        const double lo = toward(v, -1, spacing), hi = toward(v, 1, spacing);
        return std::abs(hi - lo) < 1e-9 ? QList<double>{lo} : QList<double>{lo, hi};
    };
    const auto at = [eastWestFirst](double p, double q) {
        return eastWestFirst ? QGeoCoordinate(p, q) : QGeoCoordinate(q, p);
    };
    const double p0 = eastWestFirst ? from.latitude() : from.longitude();
    const double q0 = eastWestFirst ? from.longitude() : from.latitude();
    const double p1 = eastWestFirst ? to.latitude() : to.longitude();
    const double q1 = eastWestFirst ? to.longitude() : to.latitude();
    QGeoCoordinate on, off;
    Corners toOn, fromOff;
    double best = 0, bestCost = 0;
    bool bestTooFarBack = false;
    // The walks from the start to each stop it may board at, and from each stop to get off at.
    QList<QList<Corners>> waysOff;
    for (double lineOff : lines(q1, main))
        for (double stopOff : lines(p1, side))
            waysOff.append(walkWays(at(stopOff, lineOff), to));
    for (double lineOn : lines(p0, main)) {
        for (double stopOn : lines(q0, side)) {
            const QGeoCoordinate a = at(lineOn, stopOn);
            const QList<Corners> waysOn = walkWays(from, a);
            int k = 0;
            for (double lineOff : lines(q1, main)) {
                for (double stopOff : lines(p1, side)) {
                    const QGeoCoordinate b = at(stopOff, lineOff);
                    const Corners ride = cleaned({a, at(lineOn, lineOff), b});
                    const Corners toStop = walkBeside(waysOn, ride, false), fromStop = walkBeside(waysOff.at(k++), ride, true);
                    // Never a ride back along the way just walked, nor a walk back along the ride.
                    if (turnsBack(toStop + ride, kTurnBackTolerance) || turnsBack(ride + fromStop, kTurnBackTolerance))
                        continue;
                    const double walk = length(toStop) + length(fromStop);
                    const double cost = 2 * walk + length(ride);
                    const bool tooFarBack = walkBack(from, a, to) > kFurthestWalkBack;
                    if (!on.isValid() || (bestTooFarBack && !tooFarBack) ||
                        (tooFarBack == bestTooFarBack && cost < bestCost - 0.5)) {
                        bestTooFarBack = tooFarBack;
                        on = a;
                        off = b;
                        toOn = toStop;
                        fromOff = fromStop;
                        best = walk + length(ride);
                        bestCost = cost;
                    }
                }
            }
        }
    }
    RouteLine line;
    line.start = from;
    line.end = to;
    double seconds = 0;
    const Corners walkWay = walkPath(from, to);
    const double walkOnly = length(walkWay);
    const Corners ride = on.isValid() ? cleaned({on, eastWestFirst ? QGeoCoordinate(on.latitude(), off.longitude())
                                                                   : QGeoCoordinate(off.latitude(), on.longitude()),
                                                 off})
                                      : Corners();
    const double metres = length(ride);
    const double toAndFromStops = on.isValid() ? best - metres : 0;
    if (!on.isValid() || metres < kShortestRide || toAndFromStops >= latticeMetres(from, to) ||
        best > kLongestDetour * latticeMetres(from, to)) {
        // Too near for a ride, or the ride goes too far round: the plan is a walk.
        line.steps.append(walkStep(walkWay, QStringLiteral("终点"), spacingFor(walkOnly, int(walkWay.size())), seconds,
                                   line.distance));
        line.duration = RouteDuration::fromSeconds(qint64(std::lround(seconds)));
        return line;
    }
    const QString onName = stopName(on) + QStringLiteral("站");
    const QString offName = stopName(off) + QStringLiteral("站");
    const double spacing = spacingFor(best, int(toOn.size() + ride.size() + fromOff.size()));
    line.steps.append(walkStep(toOn, onName, spacing, seconds, line.distance));
    const int stations = std::max(1, int(std::lround(metres / stationSpacing)));
    RouteStep vehicleStep;
    vehicleStep.entrance = on;
    vehicleStep.stepType = subway ? 1 : 0;
    vehicleStep.vehicleTitle = vehicle;
    vehicleStep.points = pointsAlong(ride, spacing);
    vehicleStep.instruction = QStringLiteral("乘坐%1，经过%2站，到达%3").arg(vehicle).arg(stations).arg(offName);
    line.steps.append(vehicleStep);
    line.distance += int(std::lround(metres));
    seconds += (subway ? 180 : 300) + metres / (subway ? kSubwaySpeed : kBusSpeed);
    line.steps.append(walkStep(fromOff, QStringLiteral("终点"), spacing, seconds, line.distance));
    line.duration = RouteDuration::fromSeconds(qint64(std::lround(seconds)));
    return line;
}

// Drives: one search over the streets round the two ends. Its places are the crossings of the
// side streets round each end's block and one more either side, of the main streets either side
// of each end, and where each end meets the streets of its block; each is reached in one of four
// headings, and a car goes on from it along a street in any heading but back the way it came: a
// U-turn is no move. No other street is needed for the shortest drive: a stretch north–south is
// as long on any street, and one east–west is shortest on the street nearest the pole, which is
// one round an end.
namespace drive {

enum Heading { North, East, South, West, Free }; // Free: an end on its street leaves it either way
constexpr int kHeadings = 5;
// Of ways all but equally long, the one with fewer turns, and the one along main streets (they
// are quicker): a turn weighs as much as a kilometre along a main street, and the way taken is at
// most a few metres longer than the shortest on a trip across town.
constexpr double kMainStreetBonus = 1e-4; // a metre's cost on a main street is this much less
constexpr double kTurnCost = 0.1;         // metres a turn adds
// An end leaves by a street further than its nearest only where the drive is shorter for it: of
// drives as short, the one that crosses less of the block.
constexpr double kFartherLegCost = 1;
// A place and heading is settled by this many ways at most: a way that must not pass a place
// twice still finds one when the first way there came the wrong way.
constexpr int kWaysPerState = 4;
// A further plan is no more than this many times as long as the first, and at least this share of
// its length runs where no plan before it does: one block's jog off a plan is no plan of its own.
constexpr double kLongestOtherPlan = 1.25;
constexpr double kOwnShare = 0.25;
// Each round that looks for a further plan weighs the streets the plans found so far take this many
// times more, so the search goes round them where another way is nearly as short.
constexpr double kTakenStreetWeight = 1.6;
constexpr int kOtherPlanRounds = 6;

struct Move {
    int to;
    Heading heading;
    double cost; // metres, less on a main street, more for a farther leg
};

struct Streets {
    Corners places; // 0 the start, 1 the destination
    QList<QList<Move>> moves;

    int add(const QGeoCoordinate &c)
    {
        places.append(c);
        moves.append(QList<Move>());
        return int(places.size() - 1);
    }
};

Heading headingBetween(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    const double dLat = b.latitude() - a.latitude(), dLon = b.longitude() - a.longitude();
    if (std::abs(dLat) < 1e-12 && std::abs(dLon) < 1e-12)
        return Free;
    if (std::abs(dLat) >= std::abs(dLon))
        return dLat > 0 ? North : South;
    return dLon > 0 ? East : West;
}

// Lattice line numbers (multiples of the side-street spacing) worth a place along one axis.
QList<qint64> linesNear(double a, double b)
{
    const double side = StreetLattice::kStreetSpacing;
    const qint64 perMain = std::llround(StreetLattice::kMainStreetSpacing / side);
    QList<qint64> lines;
    for (double v : {a, b}) {
        const qint64 k = qint64(std::floor(v / side + 1e-9));
        for (qint64 d = -1; d <= 2; ++d)
            lines.append(k + d);
        const qint64 m = qint64(std::floor(v / StreetLattice::kMainStreetSpacing + 1e-9));
        lines << m * perMain << (m + 1) * perMain;
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

Streets streetsAround(const QGeoCoordinate &from, const QGeoCoordinate &to)
{
    const double side = StreetLattice::kStreetSpacing;
    const qint64 perMain = std::llround(StreetLattice::kMainStreetSpacing / side);
    Streets g;
    g.add(from);
    g.add(to);
    const QList<qint64> lats = linesNear(from.latitude(), to.latitude());
    const QList<qint64> lons = linesNear(from.longitude(), to.longitude());
    // Along each street (by line number) its places by where they stand along it.
    QHash<qint64, QMap<double, int>> eastWest, northSouth;
    QHash<QPair<qint64, qint64>, int> crossings;
    for (qint64 i : lats)
        for (qint64 j : lons) {
            const int id = g.add(QGeoCoordinate(double(i) * side, double(j) * side));
            crossings.insert({i, j}, id);
            eastWest[i].insert(double(j) * side, id);
            northSouth[j].insert(double(i) * side, id);
        }
    const auto lineAt = [side](double v) -> std::optional<qint64> {
        const double k = v / side;
        if (std::abs(k - std::round(k)) < 1e-9)
            return qint64(std::llround(k));
        return std::nullopt;
    };
    // Each end meets every street round its block by a straight leg: the street beside it need not
    // be the one the drive wants, and the far side of the block is often the shorter way.
    for (int end : {0, 1}) {
        const QGeoCoordinate c = g.places.at(end);
        struct Leg {
            bool eastWest;
            qint64 line;
            double metres;
        };
        QList<Leg> legs;
        for (int dir : {-1, 1}) {
            const qint64 i = qint64(dir < 0 ? std::floor(c.latitude() / side + 1e-9) : std::ceil(c.latitude() / side - 1e-9));
            const qint64 j = qint64(dir < 0 ? std::floor(c.longitude() / side + 1e-9) : std::ceil(c.longitude() / side - 1e-9));
            legs.append({true, i, MapGeometry::metersBetween(c, QGeoCoordinate(double(i) * side, c.longitude()))});
            legs.append({false, j, MapGeometry::metersBetween(c, QGeoCoordinate(c.latitude(), double(j) * side))});
        }
        double nearest = legs.constFirst().metres;
        for (const Leg &leg : legs)
            nearest = std::min(nearest, leg.metres);
        QList<int> joined;
        for (const Leg &leg : legs) {
            const QGeoCoordinate at = leg.eastWest ? QGeoCoordinate(double(leg.line) * side, c.longitude())
                                                   : QGeoCoordinate(c.latitude(), double(leg.line) * side);
            // Where the end stands across a street too, its join is that crossing.
            const std::optional<qint64> across = lineAt(leg.eastWest ? c.longitude() : c.latitude());
            int join;
            if (across)
                join = crossings.value(leg.eastWest ? QPair<qint64, qint64>{leg.line, *across}
                                                    : QPair<qint64, qint64>{*across, leg.line});
            else {
                join = g.add(at);
                (leg.eastWest ? eastWest[leg.line] : northSouth[leg.line]).insert(leg.eastWest ? c.longitude() : c.latitude(), join);
            }
            if (joined.contains(join))
                continue;
            joined.append(join);
            const double cost = leg.metres + (leg.metres > nearest + 1e-3 ? kFartherLegCost : 0);
            if (end == 0)
                g.moves[0].append({join, headingBetween(c, at), cost});
            else
                g.moves[join].append({1, headingBetween(at, c), cost});
        }
    }
    for (bool alongEastWest : {true, false}) {
        const auto &streets = alongEastWest ? eastWest : northSouth;
        for (auto street = streets.cbegin(); street != streets.cend(); ++street) {
            const double factor = street.key() % perMain == 0 ? 1 - kMainStreetBonus : 1;
            for (auto it = street->cbegin(); std::next(it) != street->cend(); ++it) {
                const int a = it.value(), b = std::next(it).value();
                const double m = MapGeometry::metersBetween(g.places.at(a), g.places.at(b));
                g.moves[a].append({b, alongEastWest ? East : North, m * factor});
                g.moves[b].append({a, alongEastWest ? West : South, m * factor});
            }
        }
    }
    return g;
}

// A move between two places, whichever way it is driven.
using Link = QPair<int, int>;
Link linkOf(int a, int b)
{
    return a < b ? Link{a, b} : Link{b, a};
}

// The shortest way from the start to the destination that never turns round and never passes a
// place twice, each move's cost times its link's weight (1 where none is given): the places it
// passes, in order; empty where none is found.
QList<int> shortestWay(const Streets &g, const QHash<Link, double> &weights)
{
    struct Way {
        int place;
        Heading heading;
        int before; // the way this one goes on from, -1 at the start
    };
    std::vector<Way> ways{{0, Free, -1}};
    std::vector<int> settled(g.places.size() * kHeadings, 0);
    using Entry = std::pair<double, int>; // cost, way
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    queue.push({0, 0});
    while (!queue.empty()) {
        const auto [cost, w] = queue.top();
        queue.pop();
        const Way way = ways.at(w);
        int &times = settled[way.place * kHeadings + way.heading];
        if (times >= kWaysPerState)
            continue;
        ++times;
        if (way.place == 1) {
            QList<int> places;
            for (int k = w; k >= 0; k = ways.at(k).before)
                places.prepend(ways.at(k).place);
            return places;
        }
        for (const Move &move : g.moves.at(way.place)) {
            // Never back the way it came; a leg into the destination leaves its street whichever
            // way the car came (two legs that meet head on are one way across the block).
            if (move.to != 1 && way.heading != Free && move.heading != Free && move.heading == (way.heading + 2) % 4)
                continue;
            bool passed = false;
            for (int k = w; k >= 0 && !passed; k = ways.at(k).before)
                passed = ways.at(k).place == move.to;
            if (passed)
                continue;
            const bool turns = way.heading != Free && move.heading != Free && move.heading != way.heading;
            ways.push_back({move.to, move.heading == Free ? way.heading : move.heading, w});
            const double weight = weights.value(linkOf(way.place, move.to), 1.0);
            queue.push({cost + move.cost * weight + (turns ? kTurnCost : 0), int(ways.size() - 1)});
        }
    }
    return {};
}

// Metres of a way that run along another: the stretches of both lie along the lattice's two
// directions (an end's leg too), so two overlap only along one line.
double sharedMetres(const Corners &way, const Corners &other)
{
    double shared = 0;
    for (int i = 1; i < way.size(); ++i) {
        const QGeoCoordinate &a = way.at(i - 1), &b = way.at(i);
        const bool eastWest = std::abs(a.latitude() - b.latitude()) < 1e-9;
        if (!eastWest && std::abs(a.longitude() - b.longitude()) >= 1e-9)
            continue;
        for (int k = 1; k < other.size(); ++k) {
            const QGeoCoordinate &c = other.at(k - 1), &d = other.at(k);
            const double line = eastWest ? a.latitude() : a.longitude();
            if ((eastWest ? std::abs(c.latitude() - d.latitude()) : std::abs(c.longitude() - d.longitude())) >= 1e-9 ||
                std::abs((eastWest ? c.latitude() : c.longitude()) - line) >= 1e-9)
                continue;
            const auto along = [eastWest](const QGeoCoordinate &p) { return eastWest ? p.longitude() : p.latitude(); };
            const double lo = std::max(std::min(along(a), along(b)), std::min(along(c), along(d)));
            const double hi = std::min(std::max(along(a), along(b)), std::max(along(c), along(d)));
            if (hi > lo)
                shared += MapGeometry::metersBetween(a, b) * (hi - lo) / std::abs(along(b) - along(a));
        }
    }
    return shared;
}

// The drives offered, as their corners: first the shortest; then up to `wanted` - 1 more, each
// found by a search that weighs the streets taken so far more, and kept only where it runs a real
// share of its length (kOwnShare) apart from every plan before it, is not much longer than the
// first and reads no shorter than it (`measure` gives a way's length as shown).
QList<Corners> plannedWays(const QGeoCoordinate &from, const QGeoCoordinate &to, int wanted,
                           const std::function<int(const Corners &)> &measure)
{
    const Streets g = streetsAround(from, to);
    QHash<Link, double> weights;
    QList<Corners> plans;
    int first = 0;
    for (int round = 0; round <= kOtherPlanRounds && plans.size() < wanted; ++round) {
        const QList<int> places = shortestWay(g, weights);
        if (places.isEmpty())
            break;
        Corners way;
        for (int p : places)
            way.append(g.places.at(p));
        way = cleaned(way);
        for (int k = 1; k < places.size(); ++k) {
            double &weight = weights[linkOf(places.at(k - 1), places.at(k))];
            weight = (weight == 0 ? 1 : weight) * kTakenStreetWeight;
        }
        if (plans.isEmpty()) {
            plans.append(way);
            first = measure(way);
            continue;
        }
        const double metres = length(way);
        const int shown = measure(way);
        if (shown < first || shown > kLongestOtherPlan * first)
            continue;
        bool own = true;
        for (const Corners &plan : plans)
            own = own && metres - sharedMetres(way, plan) >= kOwnShare * metres;
        if (own)
            plans.append(way);
    }
    return plans;
}

} // namespace drive

// The ways that pass a test, in their order; all of them where none does.
QList<Corners> preferring(const QList<Corners> &ways, const std::function<bool(const Corners &)> &good)
{
    QList<Corners> out;
    for (const Corners &way : ways)
        if (good(way))
            out.append(way);
    return out.isEmpty() ? ways : out;
}

// The plans in their order without repeats: two ways can come out as one.
QList<RouteLine> distinct(const QList<RouteLine> &routes)
{
    QList<RouteLine> out;
    for (const RouteLine &r : routes) {
        if (!out.contains(r))
            out.append(r);
    }
    return out;
}

} // namespace

std::pair<RouteResult, int> LocalRoutes::plan(RouteMode mode, const QGeoCoordinate &from, const QGeoCoordinate &to,
                                              const QString &city)
{
    RouteResult result;
    if (!from.isValid() || !to.isValid())
        return {result, 5};
    const double direct = MapGeometry::metersBetween(from, to);
    if (direct < kMinDistance)
        return {result, 6};
    if (mode == RouteMode::Transit) {
        if (city.trimmed().isEmpty())
            return {result, 3};
        if (direct > kMaxTransit)
            return {result, 4};
        result.routes.append(transitRoute(from, to, QStringLiteral("12路"), false, true));
        result.routes.append(transitRoute(from, to, QStringLiteral("地铁1号线"), true, false));
        if (direct > 3000)
            result.routes.append(transitRoute(from, to, QStringLiteral("26路"), false, false));
        // A line whose every stop near the start lies far back (the start midway between two main
        // streets, the destination a block or so to one side) goes after the others: the first
        // plan is the one drawn.
        std::stable_partition(result.routes.begin(), result.routes.end(), [&](const RouteLine &r) {
            return r.steps.size() < 2 || walkBack(from, r.steps.at(1).entrance, to) <= kFurthestWalkBack;
        });
        result.routes = distinct(result.routes);
        return {result, 0};
    }
    if (mode == RouteMode::Driving) {
        // The shortest drive, then others that go a real part of their way apart from it.
        const auto shown = [](const Corners &way) { return streetRoute(way, true).distance; };
        for (const Corners &way : drive::plannedWays(from, to, kDrivePlans, shown))
            result.routes.append(streetRoute(way, true));
    } else {
        // The shortest walks first, of those nearly as short the one along the streets (walkWays):
        // the screen shows the first only. No walk circles the destination's block.
        const QList<Corners> ways = preferring(walkWays(from, to), [&to](const Corners &w) { return !circlesBlockOf(w, to); });
        for (const Corners &way : ways) {
            result.routes.append(streetRoute(way, false));
            result.routes = distinct(result.routes);
            if (result.routes.size() >= kWalkPlans)
                break;
        }
    }
    result.routes = distinct(result.routes);
    return {result, 0};
}

LocalRouteSearch::LocalRouteSearch(LocalRouteSearchProvider *provider, QObject *parent)
    : RouteSearch(parent), m_provider(provider)
{
}

bool LocalRouteSearch::walkingSearch(const QGeoCoordinate &from, const QGeoCoordinate &to)
{
    return start(Call{RouteMode::Walking, from, to, QString(), 0});
}

bool LocalRouteSearch::transitSearch(const QGeoCoordinate &from, const QGeoCoordinate &to, const QString &city, int policy)
{
    return start(Call{RouteMode::Transit, from, to, city, policy});
}

bool LocalRouteSearch::drivingSearch(const QGeoCoordinate &from, const QGeoCoordinate &to, int policy)
{
    return start(Call{RouteMode::Driving, from, to, QString(), policy});
}

bool LocalRouteSearch::start(const Call &call)
{
    calls.append(call);
    Answer answer{call.mode, {}, 0};
    LocalRouteSearchProvider *p = m_provider;
    if (p && p->injectedErrorCode != 0) {
        answer.errorCode = p->injectedErrorCode;
    } else if (p && p->zeroRoutes) {
        answer.errorCode = 0;
    } else if (p && p->scriptedResult) {
        answer.result = *p->scriptedResult;
    } else {
        const auto planned = LocalRoutes::plan(call.mode, call.from, call.to, call.city);
        answer.result = planned.first;
        answer.errorCode = planned.second;
    }
    if (p && p->holdAnswers) {
        m_held.append(answer);
        return true;
    }
    QTimer::singleShot(p ? p->delayMs : 0, this, [this, answer] { deliver(answer.mode, answer.result, answer.errorCode); });
    return true;
}

void LocalRouteSearch::releaseHeldAnswers()
{
    const QList<Answer> held = std::exchange(m_held, {});
    for (const Answer &a : held)
        deliver(a.mode, a.result, a.errorCode);
}

RouteSearch *LocalRouteSearchProvider::createRouteSearch(QObject *parent)
{
    auto *search = new LocalRouteSearch(this, parent);
    searches.append(search);
    return search;
}

void LocalRouteSearchProvider::releaseHeldAnswers()
{
    searches.removeAll(nullptr);
    for (const auto &s : searches) {
        if (s)
            s->releaseHeldAnswers();
    }
}

} // namespace kelo
