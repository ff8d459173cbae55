#include "MapCanvas.h"

#include "CityOutlines.h"
#include "MapOverlay.h"
#include "StreetLattice.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kelo {

using namespace MapGeometry;

namespace {
const QColor kLand(244, 241, 234);
const QColor kGraticule(0, 0, 0, 14);
const QColor kStreetCasing(214, 208, 196);
const QColor kStreet(255, 255, 255);
const QColor kDistrictBorder(170, 150, 190, 200);
const QColor kDistrictFills[] = {QColor(235, 240, 226), QColor(240, 234, 222), QColor(229, 236, 238),
                                 QColor(241, 231, 231)};

// Lines of constant longitude (x) and latitude (y) every `spacing` degrees inside the rect.
template <class F> void forEachLine(const MapRect &visible, double spacing, F &&f)
{
    const QGeoCoordinate nw = coordinateForMapPoint(visible.origin);
    const QGeoCoordinate se = coordinateForMapPoint(MapPoint{visible.maxX(), visible.maxY()});
    const double lon0 = std::floor(nw.longitude() / spacing) * spacing;
    for (double lon = lon0; lon <= se.longitude() + spacing / 2; lon += spacing)
        f(true, mapPointForCoordinate(QGeoCoordinate(0, lon)).x);
    const double lat0 = std::floor(se.latitude() / spacing) * spacing;
    for (double lat = lat0; lat <= nw.latitude() + spacing / 2; lat += spacing)
        f(false, mapPointForCoordinate(QGeoCoordinate(lat, 0)).y);
}
} // namespace

MapCanvas::MapCanvas(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setOpaquePainting(true);
    setFillColor(kLand);
}

void MapCanvas::setMapView(MapView *view)
{
    if (view == m_mapView)
        return;
    if (m_mapView)
        disconnect(m_mapView, nullptr, this, nullptr);
    m_mapView = view;
    if (view) {
        connect(view, &MapView::viewportChanged, this, [this] { update(); });
        connect(view, &MapView::overlaysChanged, this, [this] { update(); });
    }
    emit mapViewChanged();
    update();
}

void MapCanvas::paint(QPainter *painter)
{
    painter->fillRect(QRectF(0, 0, width(), height()), kLand);
    if (!m_mapView)
        return;
    const MapRect visible = m_mapView->visibleMapRect();
    const double s = m_mapView->scale();
    const double zoom = m_mapView->zoomLevel();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const bool covered = m_districtsZoom == zoom && m_districtsArea.minX() <= visible.minX()
                         && m_districtsArea.minY() <= visible.minY() && m_districtsArea.maxX() >= visible.maxX()
                         && m_districtsArea.maxY() >= visible.maxY();
    if (!covered) {
        // Half a view more on every side.
        const double mx = visible.size.width / 2, my = visible.size.height / 2;
        m_districtsArea = MapRect::make(visible.minX() - mx, visible.minY() - my, visible.size.width * 2,
                                        visible.size.height * 2);
        m_districtsZoom = zoom;
        m_districts = QImage(QSize(int(std::ceil(width() * 2)), int(std::ceil(height() * 2))),
                             QImage::Format_ARGB32_Premultiplied);
        m_districts.fill(Qt::transparent);
        QPainter cache(&m_districts);
        cache.setRenderHint(QPainter::Antialiasing, true);
        paintDistricts(&cache, m_districtsArea, s, zoom);
    }
    painter->drawImage(QPointF((m_districtsArea.minX() - visible.minX()) * s, (m_districtsArea.minY() - visible.minY()) * s),
                       m_districts);
    paintGraticule(painter, visible, s);
    paintStreets(painter, visible, s, zoom);
    paintLines(painter, s);
}

void MapCanvas::paintDistricts(QPainter *p, const MapRect &visible, double s, double zoom)
{
    // `visible` is the area the painter's (0, 0) stands for.
    const auto &all = CityOutlines::districts();
    const QTransform toItem(s, 0, 0, s, -visible.minX() * s, -visible.minY() * s);
    QPen border(kDistrictBorder, 1.2, Qt::DashLine);
    border.setCosmetic(true);
    int index = 0;
    QList<const CityDistrictOutline *> shown;
    for (const CityDistrictOutline &d : all) {
        ++index;
        if (!d.bounds.intersects(visible))
            continue;
        shown.append(&d);
        p->save();
        p->setTransform(toItem, false);
        p->setPen(border);
        p->setBrush(kDistrictFills[index % 4]);
        p->drawPath(d.path);
        p->restore();
    }
    if (zoom < 8.5)
        return;
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(zoom < 11 ? 11 : 13);
    p->setFont(font);
    const QFontMetricsF metrics(font);
    for (const CityDistrictOutline *d : shown) {
        const QPointF at((d->labelPoint.x - visible.minX()) * s, (d->labelPoint.y - visible.minY()) * s);
        const QString text = zoom < 10 ? d->cityName + d->name : d->name;
        const QRectF box(at.x() - metrics.horizontalAdvance(text) / 2 - 2, at.y() - metrics.height() / 2,
                         metrics.horizontalAdvance(text) + 4, metrics.height());
        p->setPen(QColor(255, 255, 255, 220));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                p->drawText(box.translated(dx, dy), Qt::AlignCenter, text);
        p->setPen(QColor(110, 96, 130));
        p->drawText(box, Qt::AlignCenter, text);
    }
}

void MapCanvas::paintGraticule(QPainter *p, const MapRect &visible, double s)
{
    // About 120 pixels between lines, on a round degree step.
    static const double steps[] = {10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001};
    const double degreesPerPixel = visible.size.width / kWorldSize * 360.0 / width();
    double spacing = steps[0];
    for (double step : steps) {
        if (step / degreesPerPixel >= 120)
            spacing = step;
    }
    QPen pen(kGraticule, 1);
    pen.setCosmetic(true);
    p->setPen(pen);
    forEachLine(visible, spacing, [&](bool vertical, double v) {
        if (vertical) {
            const double x = (v - visible.minX()) * s;
            p->drawLine(QPointF(x, 0), QPointF(x, height()));
        } else {
            const double y = (v - visible.minY()) * s;
            p->drawLine(QPointF(0, y), QPointF(width(), y));
        }
    });
}

void MapCanvas::paintStreets(QPainter *p, const MapRect &visible, double s, double zoom)
{
    const auto draw = [&](double spacing, qreal widthPx) {
        QPen casing(kStreetCasing, widthPx + 1.5);
        QPen street(kStreet, widthPx);
        casing.setCapStyle(Qt::FlatCap);
        street.setCapStyle(Qt::FlatCap);
        for (const QPen &pen : {casing, street}) {
            p->setPen(pen);
            forEachLine(visible, spacing, [&](bool vertical, double v) {
                if (vertical) {
                    const double x = (v - visible.minX()) * s;
                    p->drawLine(QPointF(x, 0), QPointF(x, height()));
                } else {
                    const double y = (v - visible.minY()) * s;
                    p->drawLine(QPointF(0, y), QPointF(width(), y));
                }
            });
        }
    };
    if (zoom >= StreetLattice::kStreetZoom)
        draw(StreetLattice::kStreetSpacing, zoom >= 16 ? 5 : 2.5);
    if (zoom >= StreetLattice::kMainStreetZoom)
        draw(StreetLattice::kMainStreetSpacing, zoom >= 14 ? 7 : 3);
}

void MapCanvas::paintLines(QPainter *p, double s)
{
    const double ox = m_mapView->originX(), oy = m_mapView->originY();
    const double zoom = m_mapView->zoomLevel();
    const int serial = m_mapView->overlaySerial();
    const MapRect visible = m_mapView->visibleMapRect();
    QHash<const MapOverlay *, ThinnedLine> kept;
    for (MapOverlay *overlay : m_mapView->overlays()) {
        auto *view = qobject_cast<MapPolylineView *>(m_mapView->viewForOverlay(overlay));
        auto *line = qobject_cast<MapPolyline *>(overlay);
        if (!view || !line || line->pointCount() < 2)
            continue;
        // Points closer than half a pixel add nothing at this zoom; thinned once per zoom.
        ThinnedLine thinned = m_thinned.value(line);
        if (thinned.zoom != zoom || thinned.serial != serial) {
            thinned.zoom = zoom;
            thinned.serial = serial;
            thinned.points = line->thinnedPoints(0.5 / s);
        }
        kept.insert(line, thinned);
        QPen pen(view->strokeColor, view->lineWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // Only the stretches that cross the view (with the pen's width around it) are drawn.
        const double margin = view->lineWidth / s;
        const MapRect area = MapRect::make(visible.minX() - margin, visible.minY() - margin,
                                           visible.size.width + 2 * margin, visible.size.height + 2 * margin);
        const QVector<MapPoint> &pts = thinned.points;
        QVector<QPointF> run;
        const auto flush = [&] {
            if (run.size() >= 2)
                p->drawPolyline(run.constData(), int(run.size()));
            run.clear();
        };
        for (int i = 1; i < pts.size(); ++i) {
            const MapPoint &a = pts.at(i - 1), &b = pts.at(i);
            const MapRect segment = MapRect::make(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                                  std::abs(b.y - a.y));
            if (!segment.intersects(area)) {
                flush();
                continue;
            }
            if (run.isEmpty())
                run.append(QPointF((a.x - ox) * s, (a.y - oy) * s));
            run.append(QPointF((b.x - ox) * s, (b.y - oy) * s));
        }
        flush();
    }
    m_thinned = kept;
}

} // namespace kelo
