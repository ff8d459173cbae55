/*
 * Implements the Web-Mercator conversions between coordinates, map points, rects and regions that
 * the map view builds its viewport on. mapPointForCoordinate and coordinateForMapPoint undo each
 * other within the clamped latitude range. mapRectForRegion and regionForMapRect convert spans
 * both ways, with latitudeSpanForHeight undoing the non-linear north–south scale by bisection.
 * scaleForZoom ties zoom levels to pixels per map point, and the distance helpers work in metres
 * on a sphere.
 */
#include "MapTypes.h"

#include <algorithm>
#include <cmath>

namespace kelo {

// Works from the edges rather than origin and size, so any overlap gives the same result; e.g.
// (0,0,10,10) with (5,5,10,10) gives (0,0,15,15).
MapRect MapRect::united(const MapRect &o) const
{
    const double x0 = std::min(minX(), o.minX());
    const double y0 = std::min(minY(), o.minY());
    const double x1 = std::max(maxX(), o.maxX());
    const double y1 = std::max(maxY(), o.maxY());
    return make(x0, y0, x1 - x0, y1 - y0);
}

namespace MapGeometry {

MapPoint mapPointForCoordinate(const QGeoCoordinate &coordinate)
{
    // Clamping first keeps tan and log finite; at ±90° the formula would send y to infinity.
    const double lat = std::clamp(coordinate.latitude(), -kMaxLatitude, kMaxLatitude) * M_PI / 180.0;
    const double x = (coordinate.longitude() + 180.0) / 360.0 * kWorldSize;
    // Mercator y is 0 at the northern clamp latitude, kWorldSize / 2 at the equator and kWorldSize
    // at the southern clamp.
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI) / 2.0 * kWorldSize;
    return MapPoint{x, y};
}

QGeoCoordinate coordinateForMapPoint(const MapPoint &point)
{
    const double lon = point.x / kWorldSize * 360.0 - 180.0;
    // Undoes the Mercator y: y = 0 gives n = π and about 85.05°, and y = kWorldSize / 2 gives
    // latitude 0.
    const double n = M_PI * (1.0 - 2.0 * point.y / kWorldSize);
    const double lat = std::atan(std::sinh(n)) * 180.0 / M_PI;
    return QGeoCoordinate(lat, lon);
}

double scaleForZoom(double zoom)
{
    // Zoom 20 gives 1, and each level doubles it; zoom 12 gives 2^-8, so one pixel spans 256 map
    // points.
    return std::exp2(zoom - 20.0);
}

double mapPointsPerMeterAtLatitude(double latitude)
{
    const double earthCircumference = 40075016.686;
    return kWorldSize / (earthCircumference * std::cos(latitude * M_PI / 180.0));
}

double metersBetween(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    const double r = 6371000.0;
    const double p1 = a.latitude() * M_PI / 180.0, p2 = b.latitude() * M_PI / 180.0;
    const double dp = p2 - p1, dl = (b.longitude() - a.longitude()) * M_PI / 180.0;
    const double h = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    // min(1, …) keeps asin's argument in range when rounding pushes h just above 1 for nearly
    // antipodal points.
    return 2 * r * std::asin(std::min(1.0, std::sqrt(h)));
}

MapRect mapRectForRegion(const MapRegion &region)
{
    const MapPoint c = mapPointForCoordinate(region.center);
    const double lat = region.center.latitude(), lon = region.center.longitude();
    const MapPoint top = mapPointForCoordinate(QGeoCoordinate(lat + region.latitudeDelta / 2, lon));
    const MapPoint bottom = mapPointForCoordinate(QGeoCoordinate(lat - region.latitudeDelta / 2, lon));
    const double w = region.longitudeDelta / 360.0 * kWorldSize;
    // Height comes from the Mercator y of both edges because map points per degree of latitude
    // grow away from the equator, while width is linear in longitude.
    const double h = bottom.y - top.y;
    return MapRect::make(c.x - w / 2, c.y - h / 2, w, h);
}

double latitudeSpanForHeight(double latitude, double height)
{
    if (height <= 0)
        return 0;
    // Map-point height of a span centred on the latitude; it grows with the span, which the
    // bisection relies on.
    const auto heightOf = [latitude](double span) {
        return mapPointForCoordinate(QGeoCoordinate(latitude - span / 2, 0)).y
               - mapPointForCoordinate(QGeoCoordinate(latitude + span / 2, 0)).y;
    };
    double lo = 0, hi = 2 * kMaxLatitude;
    // A height beyond the whole clamped latitude range gets that full range.
    if (heightOf(hi) <= height)
        return hi;
    // Bisection halves [lo, hi] until it is narrower than 1e-13 degrees, capped at 100 rounds.
    for (int i = 0; i < 100 && hi - lo > 1e-13; ++i) {
        const double mid = (lo + hi) / 2;
        (heightOf(mid) < height ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

MapRegion regionForMapRect(const MapRect &rect)
{
    const QGeoCoordinate centre = coordinateForMapPoint(MapPoint{rect.midX(), rect.midY()});
    return MapRegion::make(centre, latitudeSpanForHeight(centre.latitude(), rect.size.height),
                           rect.size.width / kWorldSize * 360.0);
}

} // namespace MapGeometry
} // namespace kelo
