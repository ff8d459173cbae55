/*
 * Paints the map view with QPainter from one cached image covering twice the view's width and
 * height. paint() reuses the image while it still covers the view at the same overlay serial and
 * item size. During a zoom it scales the image until a settle timer forces a redraw; in every
 * other case it calls drawLayer(). drawLayer() paints districts, graticule, streets and overlay
 * lines in that order, each over the earlier. Thinned line points are cached per overlay between
 * layer redraws.
 */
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
    // The loops below take nw as holding the larger latitude and se the larger longitude, that is,
    // map y growing southward.
    const QGeoCoordinate nw = coordinateForMapPoint(visible.origin);
    const QGeoCoordinate se = coordinateForMapPoint(MapPoint{visible.maxX(), visible.maxY()});
    // Starts at the step at or west of the view edge; spacing 0.5 and a west edge at 13.3 give
    // 13.0, so a line just outside is included. The half-step slack on the end keeps the last line
    // despite rounding in the repeated additions.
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
    // A zoom draws the map from the layer, scaled; once it has rested this long the layer is drawn
    // again, sharp, at the zoom reached.
    m_settle.setSingleShot(true);
    m_settle.setInterval(150);
    // Invalidating m_layerZoom makes the next paint() treat the layer as not covering the view, so
    // it redraws at the current zoom.
    connect(&m_settle, &QTimer::timeout, this, [this] {
        m_layerZoom = -1;
        update();
    });
}

void MapCanvas::setMapView(MapView *view)
{
    if (view == m_mapView)
        return;
    // Drops every connection from the old view to this item, including the two lambdas connected
    // below.
    if (m_mapView)
        disconnect(m_mapView, nullptr, this, nullptr);
    m_mapView = view;
    // Forces a full layer redraw for the new view.
    m_layerZoom = -1;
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
    const int serial = m_mapView->overlaySerial();
    // Everything but the markers (districts, graticule, streets, lines) is drawn once into a layer
    // half a view larger on every side, so a frame of a pan only copies it, and a frame of a zoom
    // draws it scaled (out to half, while it still covers the view, in to four times) until the
    // zoom rests.
    const bool covered = m_layerZoom >= 0 && m_layerArea.minX() <= visible.minX()
                         && m_layerArea.minY() <= visible.minY() && m_layerArea.maxX() >= visible.maxX()
                         && m_layerArea.maxY() >= visible.maxY();
    // How many times larger the current scale is than the layer's; 2 means the layer is drawn at
    // twice its size. Zero when there is no layer.
    const double ratio = m_layerZoom >= 0 ? s / scaleForZoom(m_layerZoom) : 0;
    bool fresh = covered && m_layerSerial == serial && m_layerSize == QSizeF(width(), height());
    // A zoom in progress keeps the scaled layer only while the ratio stays within 0.5 to 4, and
    // each frame restarts the 150 ms settle timer; a pan at the same zoom reuses the layer with no
    // timer.
    if (fresh && m_layerZoom != zoom) {
        if (ratio >= 0.5 && ratio <= 4)
            m_settle.start();
        else
            fresh = false;
    }
    if (!fresh) {
        // A pending settle redraw is moot once the layer is redrawn now.
        m_settle.stop();
        drawLayer(visible, s, zoom, serial);
    }
    // The layer's origin relative to the view, in pixels; right after drawLayer it is minus half
    // the view on each axis.
    const QPointF at((m_layerArea.minX() - visible.minX()) * s, (m_layerArea.minY() - visible.minY()) * s);
    if (m_layerZoom == zoom) {
        painter->drawImage(at, m_layer);
    } else {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The layer spans its map area at the current scale, so zooming in enlarges it and zooming
        // out shrinks it while it stays on the same map points.
        painter->drawImage(QRectF(at, QSizeF(m_layerArea.size.width * s, m_layerArea.size.height * s)), m_layer);
    }
}

void MapCanvas::drawLayer(const MapRect &visible, double s, double zoom, int serial)
{
    const double mx = visible.size.width / 2, my = visible.size.height / 2;
    // Half a view of margin on every side makes the area twice the view in each dimension,
    // matching an image of twice the item's pixels.
    m_layerArea = MapRect::make(visible.minX() - mx, visible.minY() - my, visible.size.width * 2,
                                visible.size.height * 2);
    m_layerZoom = zoom;
    m_layerSerial = serial;
    m_layerSize = QSizeF(width(), height());
    const QSize pixels(int(std::ceil(width() * 2)), int(std::ceil(height() * 2)));
    // The image is reallocated only when the pixel size changes; otherwise it is reused and
    // cleared by the fill below.
    if (m_layer.size() != pixels)
        m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_layer.fill(kLand);
    QPainter layer(&m_layer);
    layer.setRenderHint(QPainter::Antialiasing, true);
    paintDistricts(&layer, m_layerArea, s, zoom);
    paintGraticule(&layer, m_layerArea, s, pixels);
    paintStreets(&layer, m_layerArea, s, zoom, pixels);
    paintLines(&layer, m_layerArea, s, zoom, serial);
}

void MapCanvas::paintDistricts(QPainter *p, const MapRect &visible, double s, double zoom)
{
    // `visible` is the area the painter's (0, 0) stands for.
    const auto &all = CityOutlines::districts();
    // Maps map points to layer pixels by subtracting the area's origin and multiplying by the
    // scale, as the labels below do by hand.
    const QTransform toItem(s, 0, 0, s, -visible.minX() * s, -visible.minY() * s);
    QPen border(kDistrictBorder, 1.2, Qt::DashLine);
    // Cosmetic, so the border stays 1.2 pixels wide under the scaling transform.
    border.setCosmetic(true);
    int index = 0;
    QList<const CityDistrictOutline *> shown;
    for (const CityDistrictOutline &d : all) {
        // Counted before the visibility check so a district keeps the same one of the four fills
        // whatever else is in view.
        ++index;
        if (!d.bounds.intersects(visible))
            continue;
        shown.append(&d);
        // save/restore drops the transform again, so the labels below are placed in plain pixels.
        p->save();
        p->setTransform(toItem, false);
        p->setPen(border);
        p->setBrush(kDistrictFills[index % 4]);
        p->drawPath(d.path);
        p->restore();
    }
    // No labels below zoom 8.5; below 10 the city name is prefixed, and the font grows from 11 to
    // 13 pixels at zoom 11.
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
        // Nine white copies around the box, the centre included, form a halo that keeps the label
        // readable over borders and streets.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                p->drawText(box.translated(dx, dy), Qt::AlignCenter, text);
        p->setPen(QColor(110, 96, 130));
        p->drawText(box, Qt::AlignCenter, text);
    }
}

void MapCanvas::paintGraticule(QPainter *p, const MapRect &visible, double s, const QSize &pixels)
{
    // About 120 pixels between lines, on a round degree step.
    static const double steps[] = {10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001};
    // The degrees one pixel covers at this scale, from 360 degrees spread over kWorldSize map
    // points.
    const double degreesPerPixel = 360.0 / kWorldSize / s;
    double spacing = steps[0];
    // Steps run from large to small, so the last one still at least 120 pixels apart wins. At
    // 0.001 degrees per pixel, 0.2 gives 200 pixels and 0.1 only 100, so spacing is 0.2; when none
    // reaches 120, spacing stays 10.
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
            p->drawLine(QPointF(x, 0), QPointF(x, pixels.height()));
        } else {
            const double y = (v - visible.minY()) * s;
            p->drawLine(QPointF(0, y), QPointF(pixels.width(), y));
        }
    });
}

void MapCanvas::paintStreets(QPainter *p, const MapRect &visible, double s, double zoom, const QSize &pixels)
{
    const auto draw = [&](double spacing, qreal widthPx) {
        // The casing is 1.5 pixels wider, so 0.75 pixels of it show on each side of the white
        // street.
        QPen casing(kStreetCasing, widthPx + 1.5);
        QPen street(kStreet, widthPx);
        casing.setCapStyle(Qt::FlatCap);
        street.setCapStyle(Qt::FlatCap);
        // All casings are drawn before any white fill, so crossings look joined instead of one
        // street's casing cutting across another.
        for (const QPen &pen : {casing, street}) {
            p->setPen(pen);
            forEachLine(visible, spacing, [&](bool vertical, double v) {
                if (vertical) {
                    const double x = (v - visible.minX()) * s;
                    p->drawLine(QPointF(x, 0), QPointF(x, pixels.height()));
                } else {
                    const double y = (v - visible.minY()) * s;
                    p->drawLine(QPointF(0, y), QPointF(pixels.width(), y));
                }
            });
        }
    };
    // Side streets first, then the main streets over them from kMainStreetZoom, so main streets
    // sit on top.
    if (zoom >= StreetLattice::kStreetZoom) {
        draw(StreetLattice::kStreetSpacing, zoom >= 16 ? 5 : 2.5);
    } else if (zoom >= StreetLattice::kMainStreetZoom) {
        // Side streets are too close together to draw them all here, but a line that follows
        // one would otherwise run across blank blocks: the side streets a line runs along are drawn.
        const auto [longitudes, latitudes] = sideStreetsOfLines();
        QPen casing(kStreetCasing, 3.5);
        QPen street(kStreet, 2);
        casing.setCapStyle(Qt::FlatCap);
        street.setCapStyle(Qt::FlatCap);
        for (const QPen &pen : {casing, street}) {
            p->setPen(pen);
            for (double lon : longitudes) {
                const double x = (mapPointForCoordinate(QGeoCoordinate(0, lon)).x - visible.minX()) * s;
                p->drawLine(QPointF(x, 0), QPointF(x, pixels.height()));
            }
            for (double lat : latitudes) {
                const double y = (mapPointForCoordinate(QGeoCoordinate(lat, 0)).y - visible.minY()) * s;
                p->drawLine(QPointF(0, y), QPointF(pixels.width(), y));
            }
        }
    }
    if (zoom >= StreetLattice::kMainStreetZoom)
        draw(StreetLattice::kMainStreetSpacing, zoom >= 14 ? 7 : 3);
}

QPair<QList<double>, QList<double>> MapCanvas::sideStreetsOfLines() const
{
    // A stretch of a line along a side street: its points share that street's longitude (x) or
    // latitude (y) exactly, as the routes are laid along the lattice.
    const auto add = [](QList<double> &streets, double degrees) {
        // Keeps the coordinate only if it lies within 1e-6 of a whole side-street step; snapping
        // it to the exact multiple lets near-equal values collapse into one entry.
        const double k = degrees / StreetLattice::kStreetSpacing;
        const double street = std::round(k) * StreetLattice::kStreetSpacing;
        if (std::abs(k - std::round(k)) < 1e-6 && !streets.contains(street))
            streets.append(street);
    };
    QList<double> longitudes, latitudes;
    for (MapOverlay *overlay : m_mapView->overlays()) {
        auto *line = qobject_cast<MapPolyline *>(overlay);
        // Only lines that have a view are drawn, so only their streets count.
        if (!line || !m_mapView->viewForOverlay(overlay))
            continue;
        const QVector<MapPoint> &pts = line->points();
        for (int i = 1; i < pts.size(); ++i) {
            const MapPoint &a = pts.at(i - 1), &b = pts.at(i);
            // Equal x with different y runs along a longitude and equal y along a latitude;
            // diagonal or zero-length segments add nothing.
            if (a.x == b.x && a.y != b.y)
                add(longitudes, coordinateForMapPoint(a).longitude());
            else if (a.y == b.y && a.x != b.x)
                add(latitudes, coordinateForMapPoint(a).latitude());
        }
    }
    return {longitudes, latitudes};
}

void MapCanvas::paintLines(QPainter *p, const MapRect &visible, double s, double zoom, int serial)
{
    // `visible` is the area the painter's (0, 0) stands for.
    const double ox = visible.minX(), oy = visible.minY();
    // Rebuilt on each layer redraw, so replacing m_thinned below keeps only lines still drawn.
    QHash<const MapOverlay *, ThinnedLine> kept;
    for (MapOverlay *overlay : m_mapView->overlays()) {
        auto *view = qobject_cast<MapPolylineView *>(m_mapView->viewForOverlay(overlay));
        auto *line = qobject_cast<MapPolyline *>(overlay);
        if (!view || !line || line->pointCount() < 2)
            continue;
        // Points closer than half a pixel add nothing at this zoom; thinned once per zoom.
        ThinnedLine thinned = m_thinned.value(line);
        // Thinned again when the zoom or the overlay serial changed since; otherwise the cached
        // points are reused.
        if (thinned.zoom != zoom || thinned.serial != serial) {
            thinned.zoom = zoom;
            thinned.serial = serial;
            // Half a pixel, in map points at the current scale.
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
        // Consecutive segments that touch the area form one polyline, so their joins are rounded;
        // a segment outside ends the run, so no stroke crosses the skipped part.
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
            // A run starts with the segment's first point; later segments add only their end
            // point.
            if (run.isEmpty())
                run.append(QPointF((a.x - ox) * s, (a.y - oy) * s));
            run.append(QPointF((b.x - ox) * s, (b.y - oy) * s));
        }
        flush();
    }
    // Replacing the cache drops entries for lines removed or no longer drawn.
    m_thinned = kept;
}

} // namespace kelo
