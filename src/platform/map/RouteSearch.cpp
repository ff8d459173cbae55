#include "RouteSearch.h"

#include "StreetLattice.h"

#include <QTimer>
#include <cmath>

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
constexpr double kPointSpacing = 10;       // metres between the points of a line, up to the cap below

// A line's points spread out as it grows, so one far end (a job's place comes from the server)
// never costs millions of points to plan, keep and draw.
double spacingFor(double lineMetres)
{
    return std::max(kPointSpacing, lineMetres / LocalRoutes::MaxLinePoints);
}

// Invented street names for stops and turns (the lattice is not real map data).
const char *const kNorthSouth[] = {"金寨路", "潜山路", "马鞍山路", "宁国路", "徽州大道", "合作化路", "翡翠路", "史河路", "肥西路", "环城路"};
const char *const kEastWest[] = {"长江路", "黄山路", "望江路", "繁华大道", "南二环路", "北一环路", "淮河路", "芜湖路", "习友路", "创新大道"};

double snap(double v, double spacing)
{
    return StreetLattice::snap(v, spacing);
}

QGeoCoordinate snapped(const QGeoCoordinate &c, double spacing)
{
    return QGeoCoordinate(snap(c.latitude(), spacing), snap(c.longitude(), spacing));
}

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

QString stopName(const QGeoCoordinate &c)
{
    const int ns = int(std::llabs(std::llround(c.longitude() / StreetLattice::kMainStreetSpacing))) % 10;
    const int ew = int(std::llabs(std::llround(c.latitude() / StreetLattice::kMainStreetSpacing))) % 10;
    return QString::fromUtf8(kEastWest[ew]) + QString::fromUtf8(kNorthSouth[ns]) + QStringLiteral("口");
}

// The (invented) name of the street a straight stretch runs along.
QString streetName(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    if (std::abs(b.latitude() - a.latitude()) < 1e-9) {
        const int ew = int(std::llabs(std::llround(a.latitude() / StreetLattice::kStreetSpacing))) % 10;
        return QString::fromUtf8(kEastWest[ew]);
    }
    const int ns = int(std::llabs(std::llround(a.longitude() / StreetLattice::kStreetSpacing))) % 10;
    return QString::fromUtf8(kNorthSouth[ns]);
}

Corners cleaned(const Corners &in)
{
    Corners out;
    for (const QGeoCoordinate &c : in) {
        if (!out.isEmpty() && MapGeometry::metersBetween(out.constLast(), c) < 1)
            continue;
        // Drop a middle corner that continues straight on.
        if (out.size() >= 2) {
            const double h1 = heading(out.at(out.size() - 2), out.constLast());
            const double h2 = heading(out.constLast(), c);
            if (std::abs(std::remainder(h2 - h1, 360.0)) < 1)
                out.removeLast();
        }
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

// Walking and driving: one step per straight stretch.
RouteLine streetRoute(const Corners &path, bool driving)
{
    RouteLine line;
    line.start = path.constFirst();
    line.end = path.constLast();
    double seconds = 0;
    const double spacing = spacingFor(length(path));
    for (int i = 1; i < path.size(); ++i) {
        const QGeoCoordinate &a = path.at(i - 1), &b = path.at(i);
        const double metres = MapGeometry::metersBetween(a, b);
        const double h = heading(a, b);
        RouteStep step;
        step.entrance = a;
        step.points = pointsAlong({a, b}, spacing);
        const QString then = i + 1 < path.size() ? turnText(h, heading(b, path.at(i + 1))) : QStringLiteral("到达终点");
        const QString street = streetName(a, b);
        if (driving) {
            step.instruction = QStringLiteral("行驶%1，%2").arg(distanceText(metres), then);
            step.entranceInstruction = i == 1 ? QStringLiteral("从起点向%1出发").arg(directionName(h))
                                              : QStringLiteral("%1进入%2").arg(turnText(heading(path.at(i - 2), a), h), street);
            step.direction = int(std::lround(h / 30)) % 12;
            seconds += metres / kDriveSpeed + 20;
        } else {
            step.instruction = QStringLiteral("步行%1米，%2").arg(int(std::lround(metres))).arg(then);
            step.entranceInstruction = i == 1 ? QStringLiteral("从起点向%1出发").arg(directionName(h))
                                              : QStringLiteral("%1，沿%2向%3步行").arg(turnText(heading(path.at(i - 2), a), h), street, directionName(h));
            step.direction = int(std::lround(h)) % 360;
            seconds += metres / kWalkSpeed;
        }
        line.distance += int(std::lround(metres));
        line.steps.append(step);
    }
    line.duration = RouteDuration::fromSeconds(qint64(std::lround(seconds)));
    return line;
}

Corners walkPath(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    return cleaned({a, QGeoCoordinate(a.latitude(), b.longitude()), b});
}

RouteStep walkStep(const QGeoCoordinate &a, const QGeoCoordinate &b, const QString &toward, double spacing,
                   double &seconds, int &distance)
{
    const Corners path = walkPath(a, b);
    const double metres = length(path);
    RouteStep step;
    step.entrance = a;
    step.stepType = 2;
    step.points = pointsAlong(path, spacing);
    step.instruction = QStringLiteral("步行%1米，到达%2").arg(int(std::lround(metres))).arg(toward);
    seconds += metres / kWalkSpeed;
    distance += int(std::lround(metres));
    return step;
}

RouteLine transitRoute(const QGeoCoordinate &from, const QGeoCoordinate &to, const QString &vehicle, bool subway,
                       bool eastWestFirst)
{
    const double stationSpacing = subway ? 1500 : 800;
    const QGeoCoordinate on = snapped(from, StreetLattice::kMainStreetSpacing);
    const QGeoCoordinate off = snapped(to, StreetLattice::kMainStreetSpacing);
    RouteLine line;
    line.start = from;
    line.end = to;
    double seconds = 0;
    const QString onName = stopName(on) + QStringLiteral("站");
    const QString offName = stopName(off) + QStringLiteral("站");
    if (MapGeometry::metersBetween(on, off) < 1) {
        // Too near for a ride: the plan is a walk.
        line.steps.append(walkStep(from, to, QStringLiteral("终点"), spacingFor(length(walkPath(from, to))), seconds,
                                   line.distance));
        line.duration = RouteDuration::fromSeconds(qint64(std::lround(seconds)));
        return line;
    }
    const QGeoCoordinate corner = eastWestFirst ? QGeoCoordinate(on.latitude(), off.longitude())
                                                : QGeoCoordinate(off.latitude(), on.longitude());
    const Corners ride = cleaned({on, corner, off});
    const double metres = length(ride);
    const double spacing = spacingFor(length(walkPath(from, on)) + metres + length(walkPath(off, to)));
    line.steps.append(walkStep(from, on, onName, spacing, seconds, line.distance));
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
    line.steps.append(walkStep(off, to, QStringLiteral("终点"), spacing, seconds, line.distance));
    line.duration = RouteDuration::fromSeconds(qint64(std::lround(seconds)));
    return line;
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
        return {result, 0};
    }
    const double spacing = mode == RouteMode::Driving ? StreetLattice::kMainStreetSpacing : StreetLattice::kStreetSpacing;
    const QGeoCoordinate a = snapped(from, spacing), b = snapped(to, spacing);
    QList<Corners> paths{cleaned({from, a, QGeoCoordinate(a.latitude(), b.longitude()), b, to}),
                         cleaned({from, a, QGeoCoordinate(b.latitude(), a.longitude()), b, to})};
    if (mode == RouteMode::Driving) {
        const double midLat = snap((a.latitude() + b.latitude()) / 2, spacing);
        paths.append(cleaned({from, a, QGeoCoordinate(midLat, a.longitude()), QGeoCoordinate(midLat, b.longitude()), b, to}));
    }
    QList<Corners> distinct;
    for (const Corners &p : paths) {
        if (!distinct.contains(p))
            distinct.append(p);
    }
    for (const Corners &p : distinct)
        result.routes.append(streetRoute(p, mode == RouteMode::Driving));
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
