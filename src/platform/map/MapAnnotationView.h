#pragma once
// The view of one marker. The map view asks its delegate for one per added marker, keeps it while
// the marker is on the map and puts it in the reuse pool of its reuseIdentifier when the marker is
// removed; dequeueReusableAnnotationView hands it out again, and the new marker is bound with
// setAnnotation.
//
// Drawing (MapViewItem.qml): the picture `image` (an image name or URL, turned by `rotation`), or,
// when `contentSource` is set, that QML file made with the property `annotationView`; the point of
// the view at its centre, moved by centerOffset, sits on the coordinate. A tap selects the marker:
// when canShowCallout, the callout opens above it: `calloutSource` (QML, property `annotationView`)
// or, without one, a white box with the marker's title. Where views overlap, the one of the higher
// zPriority is drawn over the other (and takes the tap); the selected one is drawn over all.
#include "MapAnnotation.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class MapAnnotationView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("marker views are made in C++")
    Q_PROPERTY(QString reuseIdentifier READ reuseIdentifier CONSTANT)
    Q_PROPERTY(kelo::MapAnnotation *annotation READ annotation NOTIFY annotationChanged)
    Q_PROPERTY(QString image READ image WRITE setImage NOTIFY displayChanged)
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY displayChanged)
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation NOTIFY displayChanged)
    Q_PROPERTY(QPointF centerOffset READ centerOffset WRITE setCenterOffset NOTIFY displayChanged)
    Q_PROPERTY(bool canShowCallout READ canShowCallout WRITE setCanShowCallout NOTIFY displayChanged)
    Q_PROPERTY(int zPriority READ zPriority WRITE setZPriority NOTIFY displayChanged)
    Q_PROPERTY(QUrl contentSource READ contentSource WRITE setContentSource NOTIFY displayChanged)
    Q_PROPERTY(QUrl calloutSource READ calloutSource WRITE setCalloutSource NOTIFY displayChanged)
    Q_PROPERTY(QSizeF calloutSize READ calloutSize WRITE setCalloutSize NOTIFY displayChanged)
    Q_PROPERTY(bool animatesDrop READ animatesDrop NOTIFY displayChanged)
    Q_PROPERTY(int displaySerial READ displaySerial NOTIFY displayChanged)
public:
    MapAnnotationView(MapAnnotation *annotation, const QString &reuseIdentifier, QObject *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    MapAnnotation *annotation() const { return m_annotation.data(); }
    // Binds the view to another marker (a reused view); subclasses set their content again.
    virtual void setAnnotation(MapAnnotation *annotation);

    QString image() const { return m_image; }
    void setImage(const QString &image);
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF &size);
    qreal rotation() const { return m_rotation; }
    void setRotation(qreal degrees);
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF &offset);
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool can);
    int zPriority() const { return m_zPriority; }
    void setZPriority(int priority);
    QUrl contentSource() const { return m_contentSource; }
    void setContentSource(const QUrl &source);
    QUrl calloutSource() const { return m_calloutSource; }
    void setCalloutSource(const QUrl &source);
    QSizeF calloutSize() const { return m_calloutSize; }
    void setCalloutSize(const QSizeF &size);
    virtual bool animatesDrop() const { return false; }

    // Asks the map to draw the view again.
    Q_INVOKABLE void setNeedsDisplay();
    int displaySerial() const { return m_displaySerial; }

signals:
    void annotationChanged();
    void displayChanged();

protected:
    void changed();

private:
    QPointer<MapAnnotation> m_annotation;
    QString m_reuseIdentifier;
    QString m_image;
    QSizeF m_size{24, 24};
    qreal m_rotation = 0;
    QPointF m_centerOffset;
    bool m_canShowCallout = false;
    int m_zPriority = 0;
    QUrl m_contentSource;
    QUrl m_calloutSource;
    QSizeF m_calloutSize;
    int m_displaySerial = 0;
};

// A pin, which may drop onto the map when it first shows.
class MapPinAnnotationView : public MapAnnotationView {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("marker views are made in C++")
public:
    using MapAnnotationView::MapAnnotationView;
    bool animatesDrop() const override { return m_animatesDrop; }
    void setAnimatesDrop(bool drops);

private:
    bool m_animatesDrop = false;
};

} // namespace kelo
