#include "MapOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    // Douglas-Peucker: a stretch is drawn as one segment when none of its points lies farther than
    // the tolerance from that segment, so a smooth curve keeps only the points its bends need (a
    // line sampled every few pixels would otherwise be stroked with a join at every sample).
    const double t2 = tolerance * tolerance;
    QVector<bool> keep(n, false);
    keep[0] = keep[n - 1] = true;
    QVector<std::pair<int, int>> stretches{{0, n - 1}};
    while (!stretches.isEmpty()) {
        const auto [first, last] = stretches.takeLast();
        const MapPoint &a = m_points.at(first), &b = m_points.at(last);
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        double farthest = -1;
        int at = -1;
        for (int i = first + 1; i < last; ++i) {
            const MapPoint &p = m_points.at(i);
            double d2;
            if (length2 == 0) {
                d2 = (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
            } else {
                // Distance to the segment (not the endless line), so a stretch that turns back is kept.
                const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
                const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
                d2 = ex * ex + ey * ey;
            }
            if (d2 > farthest) {
                farthest = d2;
                at = i;
            }
        }
        if (at < 0 || farthest <= t2)
            continue;
        keep[at] = true;
        stretches.append({first, at});
        stretches.append({at, last});
    }
    QVector<MapPoint> out;
    for (int i = 0; i < n; ++i)
        if (keep.at(i))
            out.append(m_points.at(i));
    return out;
}

} // namespace kelo
