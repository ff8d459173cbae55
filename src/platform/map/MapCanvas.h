#pragma once
// Draws a MapView without tiles (no tile source is reachable here): land colour, the district
// outlines and names of the cities in view, a faint graticule, the street lattice from zoom 11
// (below zoom 14 only the main streets and the side streets a line follows), and the lines
// (overlays) that have a view, all through one cached layer. Painted with QPainter, so it also
// shows under the software renderer that offscreen runs use.
#include "MapView.h"

#include <QHash>
#include <QImage>
#include <QVector>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QTimer>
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
    void drawLayer(const MapRect &visible, double scale, double zoom, int serial);
    void paintGraticule(QPainter *p, const MapRect &area, double scale, const QSize &pixels);
    void paintStreets(QPainter *p, const MapRect &area, double scale, double zoom, const QSize &pixels);
    void paintDistricts(QPainter *p, const MapRect &area, double scale, double zoom);
    void paintLines(QPainter *p, const MapRect &area, double scale, double zoom, int serial);
    // The longitudes and latitudes of the side streets that the drawn lines run along.
    QPair<QList<double>, QList<double>> sideStreetsOfLines() const;

    QPointer<MapView> m_mapView;
    // The map without its markers, drawn at one zoom over an area larger than the view, so a pan
    // only copies it (see paint()).
    QImage m_layer;
    MapRect m_layerArea;
    double m_layerZoom = -1;
    int m_layerSerial = -1;
    QSizeF m_layerSize;
    QTimer m_settle;
    // Each line's points thinned for the zoom they were thinned at.
    struct ThinnedLine {
        double zoom = -1;
        int serial = -1;
        QVector<MapPoint> points;
    };
    QHash<const MapOverlay *, ThinnedLine> m_thinned;
};

} // namespace kelo
