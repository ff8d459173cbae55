#pragma once
// The map view of a screen (the map kit's map view as this app stands it in). The screen's
// controller owns it and talks to it in C++; MapViewItem.qml draws it (land, district outlines,
// streets, lines, markers, callouts, the user's location) and feeds gestures back.
//
// Viewport: a centre (map point) and a zoom level (3–21, fractional) in a view of viewSize
// (375 × 603 until the item says otherwise). Markers: the map keeps the markers in the order they
// were added and asks its delegate once per added marker for a view (a marker added while there is
// no delegate is asked for when one is set). Removing a marker puts its view in the reuse pool of
// its reuse identifier. A marker outside the view has no item in markerModel (one that has an item
// keeps it until it is a view's size beyond the view).
#include "MapAnnotation.h"
#include "MapAnnotationView.h"
#include "MapTypes.h"

#include <QAbstractListModel>
#include <QGeoCoordinate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class MapView;
class MapOverlay;
class MapOverlayView;

// What the map asks of its owner. Only viewForAnnotation is required.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    // The view for a marker: usually a dequeued view bound to the marker, or a new one. nullptr
    // gives the plain pin.
    virtual MapAnnotationView *mapViewViewForAnnotation(MapView *mapView, MapAnnotation *annotation) = 0;
    // The view of a line; nullptr: the line is not drawn.
    virtual MapOverlayView *mapViewViewForOverlay(MapView *mapView, MapOverlay *overlay)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(overlay);
        return nullptr;
    }
    virtual void mapViewDidSelectAnnotationView(MapView *mapView, MapAnnotationView *view)
    {
        Q_UNUSED(mapView);
        Q_UNUSED(view);
    }
};

// The markers inside the view (plus a margin; see refreshMarkers), in the order they were added. Roles: annotationView
// (the view object), mapX, mapY (the marker's map point); MapView's originX/originY/scale turn
// those into item coordinates, so panning changes no row.
class MapMarkerModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { AnnotationViewRole = Qt::UserRole + 1, MapXRole, MapYRole, SelectedRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    friend class MapView;
    struct Row {
        QPointer<MapAnnotation> annotation;
        QPointer<MapAnnotationView> view;
        MapPoint point;
    };
    QList<Row> m_rows;
    QPointer<MapAnnotation> m_selected;
};

class MapView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("map views are made in C++")
    Q_PROPERTY(bool hidden READ isHidden WRITE setHidden NOTIFY hiddenChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewportChanged)
    Q_PROPERTY(double zoomLevel READ zoomLevel WRITE setZoomLevel NOTIFY viewportChanged)
    Q_PROPERTY(QGeoCoordinate centerCoordinate READ centerCoordinate NOTIFY viewportChanged)
    // Item coordinates of a map point p: ((p.x - originX) * scale, (p.y - originY) * scale).
    Q_PROPERTY(double originX READ originX NOTIFY viewportChanged)
    Q_PROPERTY(double originY READ originY NOTIFY viewportChanged)
    Q_PROPERTY(double scale READ scale NOTIFY viewportChanged)
    Q_PROPERTY(bool showsUserLocation READ showsUserLocation WRITE setShowsUserLocation NOTIFY userLocationChanged)
    Q_PROPERTY(bool hasUserLocation READ hasUserLocation NOTIFY userLocationChanged)
    Q_PROPERTY(double userMapX READ userMapX NOTIFY userLocationChanged)
    Q_PROPERTY(double userMapY READ userMapY NOTIFY userLocationChanged)
    Q_PROPERTY(double userHeading READ userHeading NOTIFY userLocationChanged)
    Q_PROPERTY(bool hasUserHeading READ hasUserHeading NOTIFY userLocationChanged)
    Q_PROPERTY(QAbstractItemModel *markerModel READ markerModel CONSTANT)
    Q_PROPERTY(kelo::MapAnnotationView *selectedAnnotationView READ selectedAnnotationView NOTIFY selectionChanged)
    Q_PROPERTY(int overlaySerial READ overlaySerial NOTIFY overlaysChanged)
    Q_PROPERTY(bool appeared READ isAppeared NOTIFY appearanceChanged)
public:
    explicit MapView(QObject *parent = nullptr);
    ~MapView() override;

    static constexpr double kDefaultWidth = 375;
    static constexpr double kDefaultHeight = 603;

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    // --- delegate (not owned; a delegate that is a QObject is forgotten when it is destroyed)
    void setDelegate(MapViewDelegate *delegate);
    MapViewDelegate *delegate() const;

    // --- appearance of the screen
    void viewWillAppear();
    void viewWillDisappear();
    bool isAppeared() const { return m_appeared; }

    // --- viewport
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(const QSizeF &size);
    double zoomLevel() const { return m_zoom; }
    void setZoomLevel(double zoom);
    QGeoCoordinate centerCoordinate() const;
    void setCenterCoordinate(const QGeoCoordinate &coordinate);
    MapRegion region() const;
    // The region widened to the view's aspect (centre kept), then shown. `animated` is recorded only.
    void setRegion(const MapRegion &region, bool animated = false);
    MapRegion regionThatFits(const MapRegion &region) const;
    MapRect visibleMapRect() const;
    // The largest zoom (within 3–21) showing the whole rect, centred on it; a zero-size rect gives
    // the greatest zoom.
    void setVisibleMapRect(const MapRect &rect, bool animated = false);
    bool lastViewportChangeAnimated() const { return m_lastAnimated; }
    double originX() const;
    double originY() const;
    double scale() const;
    Q_INVOKABLE QPointF pointForCoordinate(const QGeoCoordinate &coordinate) const;
    Q_INVOKABLE QGeoCoordinate coordinateForPoint(const QPointF &point) const;

    // --- gestures (item pixels)
    Q_INVOKABLE void panBy(qreal dx, qreal dy);
    Q_INVOKABLE void zoomBy(qreal factor, const QPointF &anchor);

    // --- the user's location (shown as a dot with its heading; the map never follows it)
    bool showsUserLocation() const { return m_showsUserLocation; }
    void setShowsUserLocation(bool shows);
    // heading in degrees clockwise from north; NaN when unknown.
    void updateUserLocation(const QGeoCoordinate &coordinate, double heading);
    void updateUserHeading(double heading);
    QGeoCoordinate userLocation() const { return m_userLocation; }
    bool hasUserLocation() const { return m_userLocation.isValid(); }
    double userMapX() const;
    double userMapY() const;
    double userHeading() const { return m_userHeading; }
    bool hasUserHeading() const;

    // --- markers
    QList<MapAnnotation *> annotations() const; // a copy, in the order added
    void addAnnotation(MapAnnotation *annotation);
    void addAnnotations(const QList<MapAnnotation *> &annotations);
    void removeAnnotation(MapAnnotation *annotation);
    void removeAnnotations(const QList<MapAnnotation *> &annotations);
    // A view from the reuse pool of the identifier (taken out of the pool), or nullptr.
    MapAnnotationView *dequeueReusableAnnotationView(const QString &reuseIdentifier);
    // The view the map holds for a marker on it, or nullptr.
    MapAnnotationView *viewForAnnotation(MapAnnotation *annotation) const;
    int reusePoolSize(const QString &reuseIdentifier) const;

    // A tap on the marker: selects it; its callout opens when its view can show one.
    Q_INVOKABLE void selectAnnotation(kelo::MapAnnotation *annotation);
    Q_INVOKABLE void selectAnnotationView(kelo::MapAnnotationView *view);
    // A tap on the map: the callout closes.
    Q_INVOKABLE void deselectAnnotation();
    Q_INVOKABLE void mapTapped() { deselectAnnotation(); }
    MapAnnotation *selectedAnnotation() const { return m_selected.data(); }
    MapAnnotationView *selectedAnnotationView() const;

    QAbstractItemModel *markerModel() const { return m_markers; }
    int visibleMarkerCount() const { return int(m_markers->m_rows.size()); }

    // --- lines (see MapOverlay.h)
    QList<MapOverlay *> overlays() const;
    void addOverlay(MapOverlay *overlay);
    void removeOverlays(const QList<MapOverlay *> &overlays);
    MapOverlayView *viewForOverlay(MapOverlay *overlay) const;
    int overlaySerial() const { return m_overlaySerial; }

signals:
    void hiddenChanged();
    void viewportChanged();
    void userLocationChanged();
    void selectionChanged();
    void overlaysChanged();
    void appearanceChanged();

private:
    struct Entry {
        QPointer<MapAnnotation> annotation;
        QPointer<MapAnnotationView> view;
    };
    void askForView(Entry &entry);
    void askForOverlayView(MapOverlay *overlay);
    void refreshMarkers();
    void forgetAnnotation(QObject *annotation);
    void setViewport(const MapPoint &center, double zoom, bool animated);

    bool m_hidden = false;
    bool m_appeared = false;
    MapViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QSizeF m_viewSize{kDefaultWidth, kDefaultHeight};
    MapPoint m_center;
    double m_zoom = 12;
    bool m_lastAnimated = false;
    bool m_showsUserLocation = false;
    QGeoCoordinate m_userLocation;
    double m_userHeading;
    QList<Entry> m_entries;
    QHash<QString, QList<QPointer<MapAnnotationView>>> m_reusePool;
    QPointer<MapAnnotation> m_selected;
    MapMarkerModel *m_markers;
    struct OverlayEntry {
        QPointer<MapOverlay> overlay;
        QPointer<MapOverlayView> view;
        bool asked = false;
    };
    QList<OverlayEntry> m_overlays;
    int m_overlaySerial = 0;
};

} // namespace kelo
