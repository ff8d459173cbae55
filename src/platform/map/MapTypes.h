#pragma once
// The map kit's value types. Map points are Web-Mercator: the world is 2^28 points wide and high,
// x grows east from 180°W, y grows south from 85.05°N; at zoom level 20 one map point is one pixel.
#include "MapPlace.h"

#include <QGeoCoordinate>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace kelo {

struct MapPoint {
    Q_GADGET
    Q_PROPERTY(double x MEMBER x)
    Q_PROPERTY(double y MEMBER y)
public:
    double x = 0;
    double y = 0;
    bool operator==(const MapPoint &) const = default;
};

struct MapSize {
    Q_GADGET
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double height MEMBER height)
public:
    double width = 0;
    double height = 0;
    bool operator==(const MapSize &) const = default;
};

struct MapRect {
    Q_GADGET
    Q_PROPERTY(kelo::MapPoint origin MEMBER origin)
    Q_PROPERTY(kelo::MapSize size MEMBER size)
public:
    MapPoint origin;
    MapSize size;
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    bool contains(const MapPoint &p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    bool intersects(const MapRect &o) const
    {
        return o.minX() <= maxX() && o.maxX() >= minX() && o.minY() <= maxY() && o.maxY() >= minY();
    }
    // The smallest rect holding both (a null rect, size 0 at the origin, counts as a point).
    MapRect united(const MapRect &o) const;
    static MapRect make(double x, double y, double w, double h) { return MapRect{MapPoint{x, y}, MapSize{w, h}}; }
    bool operator==(const MapRect &) const = default;
};

// A centre and a span in degrees (latitudeDelta north–south, longitudeDelta east–west).
struct MapRegion {
    Q_GADGET
    Q_PROPERTY(QGeoCoordinate center MEMBER center)
    Q_PROPERTY(double latitudeDelta MEMBER latitudeDelta)
    Q_PROPERTY(double longitudeDelta MEMBER longitudeDelta)
public:
    QGeoCoordinate center;
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    static MapRegion make(const QGeoCoordinate &c, double latDelta, double lonDelta)
    {
        MapRegion r;
        r.center = c;
        r.latitudeDelta = latDelta;
        r.longitudeDelta = lonDelta;
        return r;
    }
    bool operator==(const MapRegion &) const = default;
};

namespace MapGeometry {

inline constexpr double kWorldSize = 268435456.0; // 2^28
inline constexpr double kMaxLatitude = 85.0511287798066;
inline constexpr double kMinZoom = 3.0;
inline constexpr double kMaxZoom = 21.0;

// Latitudes beyond ±85.05° are clamped to the edge of the world.
MapPoint mapPointForCoordinate(const QGeoCoordinate &coordinate);
QGeoCoordinate coordinateForMapPoint(const MapPoint &point);
// Screen pixels per map point at a zoom level.
double scaleForZoom(double zoom);
// Map points per metre at a latitude, and metres between two coordinates (great circle).
double mapPointsPerMeterAtLatitude(double latitude);
double metersBetween(const QGeoCoordinate &a, const QGeoCoordinate &b);
// The map rect that a region covers: as wide as its longitude span and as high as the map points
// between latitude ± latitudeDelta / 2, centred on the region's centre point.
MapRect mapRectForRegion(const MapRegion &region);
// The region of a rect: its centre point's coordinate and the spans that mapRectForRegion turns
// back into the rect's size (so the two are inverse to each other).
MapRegion regionForMapRect(const MapRect &rect);
// The latitude span, symmetric around `latitude`, that is `height` map points high.
double latitudeSpanForHeight(double latitude, double height);

} // namespace MapGeometry
} // namespace kelo

