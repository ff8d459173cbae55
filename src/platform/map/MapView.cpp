/*
 * Keeps the state of one map screen: a viewport (centre map point, clamped zoom, view size) from
 * which originX, originY and scale are derived, the markers with their delegate-made views, and
 * the lines with theirs. Every viewport change goes through setViewport, which clamps, stores,
 * calls refreshMarkers and emits viewportChanged. refreshMarkers diffs MapMarkerModel's rows
 * against the markers that should have items, so QML sees only the rows that really changed.
 * Removed marker views wait in a reuse pool keyed by reuse identifier, and selection is mirrored
 * into the model so each row can report it.
 */
#include "MapView.h"

#include "MapOverlay.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kelo {

using namespace MapGeometry;

namespace {
// Markers this far (pixels) outside the view still get an item, so a pan shows no pop-in.
constexpr double kMarkerMarginPx = 80;
} // namespace

// ---------------------------------------------------------------- MapMarkerModel

int MapMarkerModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MapMarkerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case AnnotationViewRole:
        return QVariant::fromValue<QObject *>(row.view.data());
    case MapXRole:
        return row.point.x;
    case MapYRole:
        return row.point.y;
    case SelectedRole:
        // A null annotation never counts as selected, even when the selection is null too.
        return row.annotation && row.annotation == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> MapMarkerModel::roleNames() const
{
    return {{AnnotationViewRole, "annotationView"}, {MapXRole, "mapX"}, {MapYRole, "mapY"}, {SelectedRole, "selected"}};
}

// ---------------------------------------------------------------- MapView

MapView::MapView(QObject *parent)
    : QObject(parent), m_userHeading(std::numeric_limits<double>::quiet_NaN()), m_markers(new MapMarkerModel(this))
{
    // 合肥 until a region is set.
    m_center = mapPointForCoordinate(QGeoCoordinate(31.8206, 117.2272));
}

MapView::~MapView()
{
    // Views are children of this object; markers belong to the screen.
    m_entries.clear();
}

void MapView::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    emit hiddenChanged();
}

void MapView::setDelegate(MapViewDelegate *delegate)
{
    m_delegate = delegate;
    // The QObject side is held in a QPointer so delegate() can tell when such a delegate has been
    // destroyed; a plain C++ delegate has no such guard.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
    if (!delegate)
        return;
    // Markers and lines added while there was no delegate are asked for their views now, in add
    // order.
    for (Entry &e : m_entries) {
        if (!e.view)
            askForView(e);
    }
    for (OverlayEntry &o : m_overlays) {
        if (!o.asked && o.overlay)
            askForOverlayView(o.overlay);
    }
    // Markers that just got views can now get rows.
    refreshMarkers();
}

MapViewDelegate *MapView::delegate() const
{
    // A QObject delegate that has been destroyed reads as no delegate.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void MapView::viewWillAppear()
{
    if (m_appeared)
        return;
    m_appeared = true;
    emit appearanceChanged();
}

void MapView::viewWillDisappear()
{
    if (!m_appeared)
        return;
    m_appeared = false;
    emit appearanceChanged();
}

// ---------------------------------------------------------------- viewport

void MapView::setViewSize(const QSizeF &size)
{
    // A repeated size or a non-positive width or height is ignored, which keeps the divisions by
    // the view size in this file away from zero.
    if (size == m_viewSize || size.width() <= 0 || size.height() <= 0)
        return;
    m_viewSize = size;
    refreshMarkers();
    emit viewportChanged();
}

void MapView::setViewport(const MapPoint &center, double zoom, bool animated)
{
    // A NaN or infinite zoom becomes the greatest zoom; other values are held within 3–21.
    const double z = std::isfinite(zoom) ? std::clamp(zoom, kMinZoom, kMaxZoom) : kMaxZoom;
    MapPoint c = center;
    // The centre is kept inside the world, 0 to 2^28 on each axis.
    c.x = std::clamp(c.x, 0.0, kWorldSize);
    c.y = std::clamp(c.y, 0.0, kWorldSize);
    // Recorded even when nothing moves, so lastViewportChangeAnimated reports the latest request.
    m_lastAnimated = animated;
    if (c == m_center && z == m_zoom)
        return;
    m_center = c;
    m_zoom = z;
    refreshMarkers();
    emit viewportChanged();
}

void MapView::setZoomLevel(double zoom)
{
    setViewport(m_center, zoom, false);
}

QGeoCoordinate MapView::centerCoordinate() const
{
    return coordinateForMapPoint(m_center);
}

void MapView::setCenterCoordinate(const QGeoCoordinate &coordinate)
{
    setViewport(mapPointForCoordinate(coordinate), m_zoom, false);
}

double MapView::scale() const
{
    return scaleForZoom(m_zoom);
}

double MapView::originX() const
{
    // Map x at the view's left edge: half the view width in pixels turned into map points; e.g.
    // 375 px at zoom 12 (scale 1/256) puts it 187.5 × 256 = 48000 map points left of the centre.
    return m_center.x - m_viewSize.width() / 2 / scale();
}

double MapView::originY() const
{
    return m_center.y - m_viewSize.height() / 2 / scale();
}

MapRect MapView::visibleMapRect() const
{
    const double s = scale();
    return MapRect::make(originX(), originY(), m_viewSize.width() / s, m_viewSize.height() / s);
}

MapRegion MapView::region() const
{
    return regionForMapRect(visibleMapRect());
}

MapRegion MapView::regionThatFits(const MapRegion &region) const
{
    MapRect rect = mapRectForRegion(region);
    const double aspect = m_viewSize.width() / m_viewSize.height();
    double w = rect.size.width, h = rect.size.height;
    // A region with no size in either direction is returned unchanged.
    if (h <= 0 && w <= 0)
        return region;
    // Widens whichever side is short so the rect matches the view's aspect; e.g. 1000 × 1000 on a
    // 375 × 603 view (aspect ≈ 0.622): 1000 < 622 is false, so h becomes 1000 / 0.622 ≈ 1608.
    if (w < h * aspect)
        w = h * aspect;
    else
        h = w / aspect;
    const MapPoint c = mapPointForCoordinate(region.center);
    MapRegion fitted = regionForMapRect(MapRect::make(c.x - w / 2, c.y - h / 2, w, h));
    // The caller's exact centre is put back, so it survives the round trip through map points.
    fitted.center = region.center;
    return fitted;
}

void MapView::setRegion(const MapRegion &region, bool animated)
{
    const MapRegion fitted = regionThatFits(region);
    const double w = fitted.longitudeDelta / 360.0 * kWorldSize;
    // The zoom at which the fitted width fills the view, from 2^(zoom − 20) × w = view width; e.g.
    // 96000 map points on a 375 px view gives 20 + log2(375 / 96000) = 20 − 8 = 12.
    const double zoom = w > 0 ? 20.0 + std::log2(m_viewSize.width() / w) : kMaxZoom;
    setViewport(mapPointForCoordinate(region.center), zoom, animated);
}

void MapView::setVisibleMapRect(const MapRect &rect, bool animated)
{
    // Negative sizes count as zero.
    const double w = std::max(rect.size.width, 0.0), h = std::max(rect.size.height, 0.0);
    double zoom = kMaxZoom;
    if (w > 0 || h > 0) {
        const double zw = w > 0 ? 20.0 + std::log2(m_viewSize.width() / w) : kMaxZoom;
        const double zh = h > 0 ? 20.0 + std::log2(m_viewSize.height() / h) : kMaxZoom;
        // The smaller zoom, so both the width and the height fit.
        zoom = std::min(zw, zh);
    }
    setViewport(MapPoint{rect.origin.x + w / 2, rect.origin.y + h / 2}, zoom, animated);
}

QPointF MapView::pointForCoordinate(const QGeoCoordinate &coordinate) const
{
    const MapPoint p = mapPointForCoordinate(coordinate);
    const double s = scale();
    // Item pixels from a coordinate; coordinateForPoint below undoes it.
    return QPointF((p.x - originX()) * s, (p.y - originY()) * s);
}

QGeoCoordinate MapView::coordinateForPoint(const QPointF &point) const
{
    const double s = scale();
    return coordinateForMapPoint(MapPoint{originX() + point.x() / s, originY() + point.y() / s});
}

void MapView::panBy(qreal dx, qreal dy)
{
    const double s = scale();
    // Dragging the content right by dx pixels moves the centre left by dx / scale map points.
    setViewport(MapPoint{m_center.x - dx / s, m_center.y - dy / s}, m_zoom, false);
}

void MapView::zoomBy(qreal factor, const QPointF &anchor)
{
    // Also rejects NaN, which fails every comparison.
    if (!(factor > 0))
        return;
    const double s = scale();
    // The map point under the anchor before the zoom changes.
    const MapPoint at{originX() + anchor.x() / s, originY() + anchor.y() / s};
    // A factor of 2 is one level in, 0.5 one level out.
    const double zoom = std::clamp(m_zoom + std::log2(factor), kMinZoom, kMaxZoom);
    const double ns = scaleForZoom(zoom);
    // Keep the map point under the anchor where it is.
    const MapPoint center{at.x - (anchor.x() - m_viewSize.width() / 2) / ns,
                          at.y - (anchor.y() - m_viewSize.height() / 2) / ns};
    setViewport(center, zoom, false);
}

// ---------------------------------------------------------------- user location

void MapView::setShowsUserLocation(bool shows)
{
    if (shows == m_showsUserLocation)
        return;
    m_showsUserLocation = shows;
    emit userLocationChanged();
}

void MapView::updateUserLocation(const QGeoCoordinate &coordinate, double heading)
{
    m_userLocation = coordinate;
    // A non-finite heading keeps the last known one, whereas updateUserHeading stores whatever it
    // gets, NaN included.
    if (std::isfinite(heading))
        m_userHeading = heading;
    emit userLocationChanged();
}

void MapView::updateUserHeading(double heading)
{
    m_userHeading = heading;
    emit userLocationChanged();
}

double MapView::userMapX() const
{
    // 0 when there is no location; hasUserLocation tells the two cases apart.
    return m_userLocation.isValid() ? mapPointForCoordinate(m_userLocation).x : 0;
}

double MapView::userMapY() const
{
    return m_userLocation.isValid() ? mapPointForCoordinate(m_userLocation).y : 0;
}

bool MapView::hasUserHeading() const
{
    return std::isfinite(m_userHeading);
}

// ---------------------------------------------------------------- markers

QList<MapAnnotation *> MapView::annotations() const
{
    QList<MapAnnotation *> out;
    for (const Entry &e : m_entries) {
        if (e.annotation)
            out.append(e.annotation);
    }
    return out;
}

void MapView::askForView(Entry &entry)
{
    MapViewDelegate *d = delegate();
    if (!d || !entry.annotation)
        return;
    // The delegate may hand back a view taken from the reuse pool or a new one.
    MapAnnotationView *view = d->mapViewViewForAnnotation(this, entry.annotation);
    if (!view) {
        // A null view from the delegate gets the plain pin, 24 × 30, shifted up by half its
        // height.
        auto *pin = new MapPinAnnotationView(entry.annotation, QString(), this);
        pin->setImage(QStringLiteral("map_pin"));
        pin->setSize(QSizeF(24, 30));
        pin->setCenterOffset(QPointF(0, -15));
        pin->setCanShowCallout(true);
        view = pin;
    }
    // The map parents every view it lists and binds it to this marker, whatever the delegate did
    // with it.
    view->setParent(this);
    view->setAnnotation(entry.annotation);
    // A view handed out of the pool and not used is back in it only when removed again.
    for (auto &pool : m_reusePool)
        pool.removeAll(view);
    entry.view = view;
}

void MapView::addAnnotation(MapAnnotation *annotation)
{
    if (!annotation)
        return;
    // A marker already on the map is not added twice.
    for (const Entry &e : m_entries) {
        if (e.annotation == annotation)
            return;
    }
    m_entries.append(Entry{annotation, nullptr});
    // UniqueConnection keeps repeated adds from doubling connections; a moved marker refreshes the
    // rows so its point follows.
    connect(annotation, &QObject::destroyed, this, &MapView::forgetAnnotation, Qt::UniqueConnection);
    connect(annotation, &MapAnnotation::coordinateChanged, this, &MapView::refreshMarkers, Qt::UniqueConnection);
    // Asked before refreshMarkers, since a marker without a view gets no row.
    askForView(m_entries.last());
    refreshMarkers();
}

void MapView::addAnnotations(const QList<MapAnnotation *> &annotations)
{
    for (MapAnnotation *a : annotations)
        addAnnotation(a);
}

void MapView::removeAnnotation(MapAnnotation *annotation)
{
    removeAnnotations({annotation});
}

void MapView::removeAnnotations(const QList<MapAnnotation *> &annotations)
{
    bool selectionGone = false;
    for (MapAnnotation *a : annotations) {
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).annotation != a)
                continue;
            const Entry e = m_entries.takeAt(i);
            if (a) {
                // Every connection from the marker to this map is dropped, so its later moves or
                // destruction no longer reach the map.
                disconnect(a, nullptr, this, nullptr);
                if (a == m_selected)
                    selectionGone = true;
            }
            if (e.view) {
                e.view->setAnnotation(nullptr);
                // A view with a reuse identifier waits in that pool for
                // dequeueReusableAnnotationView; one without is deleted once control returns to
                // the event loop.
                if (!e.view->reuseIdentifier().isEmpty())
                    m_reusePool[e.view->reuseIdentifier()].append(e.view);
                else
                    e.view->deleteLater();
            }
            break;
        }
    }
    refreshMarkers();
    // Deselection comes after the refresh, so the selected role is reset on the rows that remain.
    if (selectionGone)
        deselectAnnotation();
}

void MapView::forgetAnnotation(QObject *annotation)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        // Removes the destroyed marker's entry and also every entry whose guarded pointer has gone
        // null.
        if (m_entries.at(i).annotation.isNull() || m_entries.at(i).annotation == annotation) {
            const Entry e = m_entries.takeAt(i);
            if (e.view) {
                e.view->setAnnotation(nullptr);
                if (!e.view->reuseIdentifier().isEmpty())
                    m_reusePool[e.view->reuseIdentifier()].append(e.view);
                else
                    e.view->deleteLater();
            }
            // Step back so the entry that moved into slot i is checked too.
            --i;
        }
    }
    refreshMarkers();
    if (!m_selected)
        emit selectionChanged();
}

MapAnnotationView *MapView::dequeueReusableAnnotationView(const QString &reuseIdentifier)
{
    // An unknown identifier yields nullptr without creating a pool.
    auto it = m_reusePool.find(reuseIdentifier);
    if (it == m_reusePool.end())
        return nullptr;
    while (!it->isEmpty()) {
        // Pool views deleted elsewhere are dropped from the pool while searching.
        QPointer<MapAnnotationView> view = it->takeFirst();
        if (view)
            return view;
    }
    return nullptr;
}

int MapView::reusePoolSize(const QString &reuseIdentifier) const
{
    int n = 0;
    for (const auto &v : m_reusePool.value(reuseIdentifier)) {
        // Counts only the views that still exist.
        if (v)
            ++n;
    }
    return n;
}

MapAnnotationView *MapView::viewForAnnotation(MapAnnotation *annotation) const
{
    for (const Entry &e : m_entries) {
        if (e.annotation == annotation)
            return e.view;
    }
    return nullptr;
}

void MapView::refreshMarkers()
{
    // The rows follow the markers in add order; only those in the view (with a margin) and with a
    // view are listed. Rows are inserted and removed one by one so QML keeps the other items.
    const double s = scale();
    // The 80-pixel margin in map points at the current zoom; e.g. at zoom 12 it is 80 × 256 =
    // 20480.
    const double margin = kMarkerMarginPx / s;
    const MapRect visible = visibleMapRect();
    const MapRect area = MapRect::make(visible.minX() - margin, visible.minY() - margin,
                                       visible.size.width + 2 * margin, visible.size.height + 2 * margin);
    // A marker that has an item keeps it until it is a view's size beyond the view, so a pan or a
    // pinch that goes to and fro does not make and drop the same items frame after frame.
    const double keepX = std::max(margin, visible.size.width), keepY = std::max(margin, visible.size.height);
    const MapRect keepArea = MapRect::make(visible.minX() - keepX, visible.minY() - keepY,
                                           visible.size.width + 2 * keepX, visible.size.height + 2 * keepY);
    auto &rows = m_markers->m_rows;
    // Views that already have a row; only these may use the wider keep area.
    QSet<const QObject *> listed;
    for (const MapMarkerModel::Row &row : rows)
        listed.insert(row.view.data());
    QList<MapMarkerModel::Row> wanted;
    for (const Entry &e : m_entries) {
        // Markers without a view or a valid coordinate get no row.
        if (!e.annotation || !e.view || !e.annotation->coordinate().isValid())
            continue;
        const MapPoint p = mapPointForCoordinate(e.annotation->coordinate());
        if (area.contains(p) || (listed.contains(e.view.data()) && keepArea.contains(p)))
            wanted.append(MapMarkerModel::Row{e.annotation, e.view, p});
    }
    // i walks the current rows in step with wanted; both follow add order, so one pass matches
    // them.
    int i = 0;
    for (const MapMarkerModel::Row &w : wanted) {
        // Drop rows that are no longer wanted before this one.
        while (i < rows.size() && (rows.at(i).annotation != w.annotation || rows.at(i).view != w.view)) {
            // A mismatched row that appears later in wanted is kept for then, and the current
            // wanted row is inserted before it instead.
            bool later = false;
            for (const auto &x : wanted) {
                if (x.annotation == rows.at(i).annotation && x.view == rows.at(i).view) {
                    later = true;
                    break;
                }
            }
            if (later)
                break;
            m_markers->beginRemoveRows(QModelIndex(), i, i);
            rows.removeAt(i);
            m_markers->endRemoveRows();
        }
        if (i < rows.size() && rows.at(i).annotation == w.annotation && rows.at(i).view == w.view) {
            // A matched row whose marker moved only gets its x and y roles updated.
            if (!(rows.at(i).point == w.point)) {
                rows[i].point = w.point;
                const QModelIndex at = m_markers->index(i);
                emit m_markers->dataChanged(at, at, {MapMarkerModel::MapXRole, MapMarkerModel::MapYRole});
            }
        } else {
            m_markers->beginInsertRows(QModelIndex(), i, i);
            rows.insert(i, w);
            m_markers->endInsertRows();
        }
        ++i;
    }
    // Rows left past the last wanted one are removed in one block.
    if (i < rows.size()) {
        m_markers->beginRemoveRows(QModelIndex(), i, int(rows.size()) - 1);
        rows.erase(rows.begin() + i, rows.end());
        m_markers->endRemoveRows();
    }
}

void MapView::selectAnnotation(MapAnnotation *annotation)
{
    MapAnnotationView *view = viewForAnnotation(annotation);
    // A marker the map does not hold, or one without a view, cannot be selected.
    if (!view)
        return;
    m_selected = annotation;
    m_markers->m_selected = annotation;
    // Every row is told its selected role changed, since the old and new selection may sit
    // anywhere in the list.
    if (!m_markers->m_rows.isEmpty())
        emit m_markers->dataChanged(m_markers->index(0), m_markers->index(int(m_markers->m_rows.size()) - 1),
                                    {MapMarkerModel::SelectedRole});
    emit selectionChanged();
    // The delegate hears of the selection after selectionChanged has been emitted.
    if (MapViewDelegate *d = delegate())
        d->mapViewDidSelectAnnotationView(this, view);
}

void MapView::selectAnnotationView(MapAnnotationView *view)
{
    if (view && view->annotation())
        selectAnnotation(view->annotation());
}

void MapView::deselectAnnotation()
{
    // With nothing selected in either place, no signal is emitted.
    if (!m_selected && !m_markers->m_selected)
        return;
    m_selected = nullptr;
    m_markers->m_selected = nullptr;
    if (!m_markers->m_rows.isEmpty())
        emit m_markers->dataChanged(m_markers->index(0), m_markers->index(int(m_markers->m_rows.size()) - 1),
                                    {MapMarkerModel::SelectedRole});
    emit selectionChanged();
}

MapAnnotationView *MapView::selectedAnnotationView() const
{
    MapAnnotationView *view = m_selected ? viewForAnnotation(m_selected) : nullptr;
    // A selected marker whose view cannot show a callout yields no callout view.
    return view && view->canShowCallout() ? view : nullptr;
}

// ---------------------------------------------------------------- lines

QList<MapOverlay *> MapView::overlays() const
{
    QList<MapOverlay *> out;
    for (const OverlayEntry &o : m_overlays) {
        if (o.overlay)
            out.append(o.overlay);
    }
    return out;
}

void MapView::askForOverlayView(MapOverlay *overlay)
{
    MapViewDelegate *d = delegate();
    if (!d)
        return;
    // Every entry for this line is updated, since addOverlay does not refuse duplicates.
    for (OverlayEntry &o : m_overlays) {
        if (o.overlay != overlay)
            continue;
        // Marked as asked even when the delegate returns nullptr, so setDelegate does not ask for
        // it again.
        o.asked = true;
        o.view = d->mapViewViewForOverlay(this, overlay);
        if (o.view)
            o.view->setParent(this);
    }
}

void MapView::addOverlay(MapOverlay *overlay)
{
    if (!overlay)
        return;
    m_overlays.append(OverlayEntry{overlay, nullptr, false});
    // When a line is destroyed, entries whose guarded pointer reads null are dropped and the
    // serial bumped.
    connect(overlay, &QObject::destroyed, this, [this] {
        m_overlays.removeIf([](const OverlayEntry &o) { return o.overlay.isNull(); });
        ++m_overlaySerial;
        emit overlaysChanged();
    });
    askForOverlayView(overlay);
    // overlaySerial changes on each add or remove, giving QML one integer to watch instead of the
    // list.
    ++m_overlaySerial;
    emit overlaysChanged();
}

void MapView::removeOverlays(const QList<MapOverlay *> &overlays)
{
    for (MapOverlay *overlay : overlays) {
        for (int i = 0; i < m_overlays.size(); ++i) {
            if (m_overlays.at(i).overlay != overlay)
                continue;
            const OverlayEntry o = m_overlays.takeAt(i);
            // Disconnecting also drops the destroyed handler, so the removed line's later
            // destruction does not touch the list.
            if (overlay)
                disconnect(overlay, nullptr, this, nullptr);
            // A line's view is deleted, not pooled.
            if (o.view)
                o.view->deleteLater();
            // Only the first entry for each line is removed.
            break;
        }
    }
    ++m_overlaySerial;
    emit overlaysChanged();
}

MapOverlayView *MapView::viewForOverlay(MapOverlay *overlay) const
{
    for (const OverlayEntry &o : m_overlays) {
        if (o.overlay == overlay)
            return o.view;
    }
    return nullptr;
}

} // namespace kelo
