/*
 * Reads each bundled per-city JSON file once into district outlines. Each district's rings of flat
 * longitude/latitude pairs become closed subpaths in map points, with a bounding rect and a label
 * point. districts() keeps the list in a static that every later call reuses.
 */
#include "CityOutlines.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kelo {

namespace {
QList<CityDistrictOutline> load()
{
    QList<CityDistrictOutline> out;
    const QDir dir(QStringLiteral(":/kelo/map/outlines"));
    // Sorted by name so the district order, which MapCanvas uses to pick fill colours, is the same
    // on every run; a file that fails to open is skipped.
    for (const QString &file : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject city = QJsonDocument::fromJson(f.readAll()).object();
        for (const QJsonValue &dv : city.value(QStringLiteral("districts")).toArray()) {
            const QJsonObject d = dv.toObject();
            CityDistrictOutline district;
            district.cityId = city.value(QStringLiteral("cityId")).toInt();
            district.cityName = city.value(QStringLiteral("name")).toString();
            district.name = d.value(QStringLiteral("name")).toString();
            for (const QJsonValue &rv : d.value(QStringLiteral("rings")).toArray()) {
                const QJsonArray ring = rv.toArray();
                // A ring is [lon, lat, lon, lat, ...]; a trailing odd value is ignored, so a
                // 5-value ring yields two points.
                for (int i = 0; i + 1 < ring.size(); i += 2) {
                    const MapPoint p = MapGeometry::mapPointForCoordinate(
                        QGeoCoordinate(ring.at(i + 1).toDouble(), ring.at(i).toDouble()));
                    if (i == 0)
                        district.path.moveTo(p.x, p.y);
                    else
                        district.path.lineTo(p.x, p.y);
                }
                district.path.closeSubpath();
            }
            const QRectF b = district.path.boundingRect();
            district.bounds = MapRect::make(b.x(), b.y(), b.width(), b.height());
            const QJsonArray cp = d.value(QStringLiteral("cp")).toArray();
            // Without a two-value cp the label sits at the bounding-box centre.
            district.labelPoint = cp.size() == 2
                                      ? MapGeometry::mapPointForCoordinate(QGeoCoordinate(cp.at(1).toDouble(), cp.at(0).toDouble()))
                                      : MapPoint{b.center().x(), b.center().y()};
            out.append(district);
        }
    }
    return out;
}
} // namespace

const QList<CityDistrictOutline> &CityOutlines::districts()
{
    static const QList<CityDistrictOutline> all = load();
    return all;
}

} // namespace kelo
