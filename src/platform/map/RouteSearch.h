#pragma once
// Walking, transit and driving route search between two points (the map kit's route search).
// A search is started with one of the three operations, which answers at once whether it was
// accepted; its one answer comes later on the main thread to the delegate set at that time: the
// search, the result and an error code (0 found; 1–9 as the map error texts: 3 no transit in that
// city, 4 no transit across cities, 5 nothing found, 6 ends too close, 8/9 network). An answer
// that comes while no delegate is set is dropped.
//
// The app reads a RouteSearchProvider from the app context's services (AppContext::service), so a
// real service can take the local one's place.
#include "MapTypes.h"

#include <QGeoCoordinate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace kelo {

struct RouteDuration {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    static RouteDuration fromSeconds(qint64 total);
    bool operator==(const RouteDuration &) const = default;
};

// One step of a route. Walking and driving steps carry entranceInstruction and direction (walking:
// degrees clockwise from north; driving: 0–11, the clock direction in twelfths); transit steps carry
// stepType (0 bus, 1 subway, 2 walking) and, for vehicles, vehicleTitle.
struct RouteStep {
    QGeoCoordinate entrance;
    QString instruction;
    QVector<MapPoint> points;
    QString entranceInstruction;
    int direction = 0;
    int stepType = -1;
    QString vehicleTitle;
    bool operator==(const RouteStep &) const = default;
};

struct RouteLine {
    QGeoCoordinate start;
    QGeoCoordinate end;
    int distance = 0; // metres
    RouteDuration duration;
    QList<RouteStep> steps;
    bool operator==(const RouteLine &) const = default;
};

struct RouteResult {
    QList<RouteLine> routes;
    bool operator==(const RouteResult &) const = default;
};

enum class RouteMode { Walking, Transit, Driving };

class RouteSearch;

class RouteSearchDelegate {
public:
    virtual ~RouteSearchDelegate() = default;
    virtual void onGetWalkingRouteResult(RouteSearch *search, const RouteResult &result, int errorCode) = 0;
    virtual void onGetTransitRouteResult(RouteSearch *search, const RouteResult &result, int errorCode) = 0;
    virtual void onGetDrivingRouteResult(RouteSearch *search, const RouteResult &result, int errorCode) = 0;
};

class RouteSearch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void setDelegate(RouteSearchDelegate *delegate);
    RouteSearchDelegate *delegate() const;

    virtual bool walkingSearch(const QGeoCoordinate &from, const QGeoCoordinate &to) = 0;
    virtual bool transitSearch(const QGeoCoordinate &from, const QGeoCoordinate &to, const QString &city, int policy) = 0;
    virtual bool drivingSearch(const QGeoCoordinate &from, const QGeoCoordinate &to, int policy) = 0;

protected:
    void deliver(RouteMode mode, const RouteResult &result, int errorCode);

private:
    RouteSearchDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};

class RouteSearchProvider : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual RouteSearch *createRouteSearch(QObject *parent) = 0;
};

// Routes along the street lattice (StreetLattice.h), deterministic: no clock, no randomness.
namespace LocalRoutes {
// Points of one line at most (give or take one per corner): a point every 10 m, spread further
// apart on a line longer than that allows.
inline constexpr int MaxLinePoints = 5000;
// The answer the local provider gives (result and error code).
std::pair<RouteResult, int> plan(RouteMode mode, const QGeoCoordinate &from, const QGeoCoordinate &to,
                                 const QString &city = QString());
} // namespace LocalRoutes

class LocalRouteSearchProvider;

class LocalRouteSearch : public RouteSearch {
    Q_OBJECT
public:
    LocalRouteSearch(LocalRouteSearchProvider *provider, QObject *parent);
    bool walkingSearch(const QGeoCoordinate &from, const QGeoCoordinate &to) override;
    bool transitSearch(const QGeoCoordinate &from, const QGeoCoordinate &to, const QString &city, int policy) override;
    bool drivingSearch(const QGeoCoordinate &from, const QGeoCoordinate &to, int policy) override;
    void releaseHeldAnswers();

    struct Call {
        RouteMode mode;
        QGeoCoordinate from;
        QGeoCoordinate to;
        QString city;
        int policy = 0;
    };
    QList<Call> calls; // what was asked, in order (tests read it)

private:
    bool start(const Call &call);
    struct Answer {
        RouteMode mode;
        RouteResult result;
        int errorCode;
    };
    QPointer<LocalRouteSearchProvider> m_provider;
    QList<Answer> m_held;
};

class LocalRouteSearchProvider : public RouteSearchProvider {
    Q_OBJECT
public:
    using RouteSearchProvider::RouteSearchProvider;
    RouteSearch *createRouteSearch(QObject *parent) override;

    // Injection: every answer carries this code (no routes when not 0); or code 0 with no routes;
    // or this scripted result; after delayMs; or held until releaseHeldAnswers().
    int injectedErrorCode = 0;
    bool zeroRoutes = false;
    std::optional<RouteResult> scriptedResult;
    int delayMs = 0;
    bool holdAnswers = false;
    void releaseHeldAnswers();
    QList<QPointer<LocalRouteSearch>> searches;
};

} // namespace kelo
