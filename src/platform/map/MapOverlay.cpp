#include "MapOverlay.h"

#include <cmath>

namespace kelo {

MapPolyline::MapPolyline(const QVector<MapPoint> &points, QObject *parent) : MapOverlay(parent), m_points(points)
{
    if (m_points.isEmpty())
        return;
    double x0 = m_points.first().x, x1 = x0, y0 = m_points.first().y, y1 = y0;
    for (const MapPoint &p : m_points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    m_bounds = MapRect::make(x0, y0, x1 - x0, y1 - y0);
}

MapPolyline *MapPolyline::polylineWithCoordinates(const QList<QGeoCoordinate> &coordinates, QObject *parent)
{
    QVector<MapPoint> points;
    points.reserve(coordinates.size());
    for (const QGeoCoordinate &c : coordinates)
        points.append(MapGeometry::mapPointForCoordinate(c));
    return new MapPolyline(points, parent);
}

QVector<MapPoint> MapPolyline::thinnedPoints(double tolerance) const
{
    const int n = int(m_points.size());
    if (n < 3 || tolerance <= 0)
        return m_points;
    // Radial distance: a point closer than the tolerance to the last one kept adds nothing that can
    // be seen (a corner skipped this way is off by less than the tolerance).
    QVector<MapPoint> out;
    out.reserve(n);
    out.append(m_points.first());
    const double t2 = tolerance * tolerance;
    for (int i = 1; i < n - 1; ++i) {
        const MapPoint &last = out.constLast();
        const MapPoint &p = m_points.at(i);
        const double dx = p.x - last.x, dy = p.y - last.y;
        if (dx * dx + dy * dy >= t2)
            out.append(p);
    }
    out.append(m_points.last());
    return out;
}

} // namespace kelo
