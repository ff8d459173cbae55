#pragma once
// Lines on the map. A MapPolyline holds map points (none is allowed); the map view asks its
// delegate once per added line for a MapPolylineView, which says how it is drawn (fill, stroke
// with alpha, width). A line without a view is not drawn. Lines are drawn from their points
// thinned to the zoom shown (MapPolyline::thinnedPoints).
#include "MapTypes.h"

#include <QColor>
#include <QGeoCoordinate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVector>

namespace kelo {

class MapOverlay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual MapRect boundingMapRect() const = 0;
};

class MapPolyline : public MapOverlay {
    Q_OBJECT
public:
    explicit MapPolyline(const QVector<MapPoint> &points = {}, QObject *parent = nullptr);
    static MapPolyline *polylineWithCoordinates(const QList<QGeoCoordinate> &coordinates, QObject *parent = nullptr);

    const QVector<MapPoint> &points() const { return m_points; }
    int pointCount() const { return int(m_points.size()); }
    MapRect boundingMapRect() const override { return m_bounds; }
    // The fewest points (first and last always kept) whose line stays within `tolerance` map points
    // of every point of this one: what is worth drawing at a zoom.
    QVector<MapPoint> thinnedPoints(double tolerance) const;

private:
    QVector<MapPoint> m_points;
    MapRect m_bounds;
};

class MapOverlayView : public QObject {
    Q_OBJECT
public:
    explicit MapOverlayView(MapOverlay *overlay, QObject *parent = nullptr) : QObject(parent), m_overlay(overlay) {}
    MapOverlay *overlay() const { return m_overlay.data(); }

private:
    QPointer<MapOverlay> m_overlay;
};

class MapPolylineView : public MapOverlayView {
    Q_OBJECT
public:
    using MapOverlayView::MapOverlayView;
    MapPolyline *polyline() const { return qobject_cast<MapPolyline *>(overlay()); }
    QColor fillColor;
    QColor strokeColor{0, 0, 255, 180};
    qreal lineWidth = 4;
};

} // namespace kelo
