#pragma once
// Draws a MapView without tiles (no tile source is reachable here): land colour, the district
// outlines and names of the cities in view, a faint graticule, the street lattice from zoom 11,
// and the lines (overlays) that have a view. Painted with QPainter, so it also shows under the
// software renderer that offscreen runs use.
#include "MapView.h"

#include <QHash>
#include <QImage>
#include <QVector>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class MapCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kelo::MapView *mapView READ mapView WRITE setMapView NOTIFY mapViewChanged)
public:
    explicit MapCanvas(QQuickItem *parent = nullptr);
    MapView *mapView() const { return m_mapView.data(); }
    void setMapView(MapView *view);
    void paint(QPainter *painter) override;

signals:
    void mapViewChanged();

private:
    void paintGraticule(QPainter *p, const MapRect &visible, double scale);
    void paintStreets(QPainter *p, const MapRect &visible, double scale, double zoom);
    void paintDistricts(QPainter *p, const MapRect &area, double scale, double zoom);
    void paintLines(QPainter *p, double scale);

    QPointer<MapView> m_mapView;
    // The districts, drawn once per zoom over an area larger than the view, so a pan only copies.
    QImage m_districts;
    // Each line's points thinned for the zoom they were thinned at.
    struct ThinnedLine {
        double zoom = -1;
        int serial = -1;
        QVector<MapPoint> points;
    };
    QHash<const MapOverlay *, ThinnedLine> m_thinned;
    MapRect m_districtsArea;
    double m_districtsZoom = -1;
};

} // namespace kelo
