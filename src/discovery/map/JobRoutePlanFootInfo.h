#pragma once
// What the route footer shows of one plan: its name, its detail line and its rows (the start,
// one row per step, the end).
#include <QList>
#include <QObject>
#include <QString>

namespace kelo {

struct JobRoutePlanFootRouteInfo {
    Q_GADGET
    Q_PROPERTY(QString routeInfo MEMBER routeInfo)
public:
    QString routeInfo;
    bool operator==(const JobRoutePlanFootRouteInfo &) const = default;
};

struct JobRoutePlanFootInfo {
    Q_GADGET
    Q_PROPERTY(QString routeName MEMBER routeName)
    Q_PROPERTY(QString routeDetail MEMBER routeDetail)
    Q_PROPERTY(QList<kelo::JobRoutePlanFootRouteInfo> routes MEMBER routes)
public:
    QString routeName;
    QString routeDetail;
    QList<JobRoutePlanFootRouteInfo> routes;
    bool operator==(const JobRoutePlanFootInfo &) const = default;
};

} // namespace kelo
