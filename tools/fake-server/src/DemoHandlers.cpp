/*
 * Installs the parts of the demo server whose replies depend on the request or switch the whole
 * server. It registers two prefix faults: one turns every reply under /force-update into a
 * code-301 envelope, the other delays every reply under /slow. It then reads a job pool once from
 * the demo folder and registers a handler for job/search/nearby. The handler captures that pool by
 * value and filters it by great-circle distance from the request's point. If the pool file cannot
 * be opened, only the two prefix faults are installed.
 */
#include "DemoHandlers.h"

#include "FakeServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace kelo::fake {

namespace {
// Inclusive limit, because the filter keeps d <= 5000. A job exactly 5000 m away is listed.
constexpr double kNearbyRadiusMeters = 5000;

// Haversine distance on a sphere of radius 6371 km, with inputs in degrees. Example: two points
// 0.045° of latitude apart on one meridian give dp ≈ 7.854e-4 rad and a result ≈ 5004 m, just
// outside the nearby radius.
double metersBetween(double lat1, double lon1, double lat2, double lon2)
{
    const double r = 6371000.0, rad = M_PI / 180.0;
    const double dp = (lat2 - lat1) * rad, dl = (lon2 - lon1) * rad;
    const double h = std::sin(dp / 2) * std::sin(dp / 2)
                     + std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dl / 2) * std::sin(dl / 2);
    // The clamp keeps asin's argument at 1 or below when rounding pushes sqrt(h) slightly over it
    // near antipodal points.
    return 2 * r * std::asin(std::min(1.0, std::sqrt(h)));
}
} // namespace

void installDemoHandlers(FakeServer &server, const QString &demoDir)
{
    // handle() matches this key only when a slash follows it, and strips the prefix before
    // building the reply. A client based at /force-update/v1/api/stu/ therefore gets this envelope
    // for every API path.
    server.setPrefixFault(QStringLiteral("/force-update"),
                          Fault::envelope(301, forceUpdateMessage(),
                                          QString::fromLatin1(FakeServer::DefaultUpdateAddress)));
    server.setPrefixFault(QStringLiteral("/slow"), Fault::delay(slowReplyMs));

    // The file is read once here, so later edits to it do not reach the handler until the handlers
    // are installed again.
    QFile file(demoDir + QStringLiteral("/job/search/nearby.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Unreadable or non-object JSON yields an empty object, so the pool is empty and every search
    // answers count 0.
    const QJsonObject pool = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("data")).toObject();
    const QJsonArray jobs = pool.value(QStringLiteral("list")).toArray();
    const QJsonValue now = pool.value(QStringLiteral("t"));
    server.setHandler(QStringLiteral("job/search/nearby"), [jobs, now](const RecordedRequest &request) {
        bool latOk = false, lonOk = false;
        const double lat = request.param(QStringLiteral("lat")).toDouble(&latOk);
        const double lon = request.param(QStringLiteral("lon")).toDouble(&lonOk);
        QList<QPair<double, QJsonObject>> near;
        if (latOk && lonOk) {
            for (const QJsonValue &v : jobs) {
                const QJsonObject job = v.toObject();
                // A job without lat/lon reads as 0,0, so it only matches points near that
                // coordinate.
                const double d = metersBetween(lat, lon, job.value(QStringLiteral("lat")).toDouble(),
                                               job.value(QStringLiteral("lon")).toDouble());
                if (d <= kNearbyRadiusMeters)
                    near.append({d, job});
            }
        }
        // The sort is stable, so jobs at equal distance keep the order they have in the file.
        std::stable_sort(near.begin(), near.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QJsonArray list;
        for (const auto &entry : near)
            list.append(entry.second);
        const QJsonObject data{{QStringLiteral("count"), list.size()}, {QStringLiteral("list"), list}, {QStringLiteral("t"), now}};
        return QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("codeInfo"), QString()},
                           {QStringLiteral("data"), data}, {QStringLiteral("dataId"), 0}};
    });
}

} // namespace kelo::fake
