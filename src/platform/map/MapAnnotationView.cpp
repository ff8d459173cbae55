/*
 * Stores how one marker is drawn. Every display setter ignores an equal value and otherwise goes
 * through changed(), which bumps displaySerial and emits the single displayChanged signal that all
 * display properties share.
 */
#include "MapAnnotationView.h"

namespace kelo {

MapAnnotationView::MapAnnotationView(MapAnnotation *annotation, const QString &reuseIdentifier, QObject *parent)
    : QObject(parent), m_annotation(annotation), m_reuseIdentifier(reuseIdentifier)
{
}

void MapAnnotationView::setAnnotation(MapAnnotation *annotation)
{
    if (annotation == m_annotation)
        return;
    // Rebinding emits only annotationChanged and leaves displaySerial as it is; the display
    // changes only through the setters called afterwards.
    m_annotation = annotation;
    emit annotationChanged();
}

void MapAnnotationView::changed()
{
    // The serial changes on every call, so QML bound to displaySerial re-evaluates even when
    // setNeedsDisplay() changed no property.
    ++m_displaySerial;
    emit displayChanged();
}

void MapAnnotationView::setImage(const QString &image)
{
    if (image == m_image)
        return;
    m_image = image;
    changed();
}

void MapAnnotationView::setSize(const QSizeF &size)
{
    if (size == m_size)
        return;
    m_size = size;
    changed();
}

void MapAnnotationView::setRotation(qreal degrees)
{
    if (degrees == m_rotation)
        return;
    m_rotation = degrees;
    changed();
}

void MapAnnotationView::setCenterOffset(const QPointF &offset)
{
    if (offset == m_centerOffset)
        return;
    m_centerOffset = offset;
    changed();
}

void MapAnnotationView::setCanShowCallout(bool can)
{
    if (can == m_canShowCallout)
        return;
    m_canShowCallout = can;
    changed();
}

void MapAnnotationView::setZPriority(int priority)
{
    if (priority == m_zPriority)
        return;
    m_zPriority = priority;
    changed();
}

void MapAnnotationView::setContentSource(const QUrl &source)
{
    if (source == m_contentSource)
        return;
    m_contentSource = source;
    changed();
}

void MapAnnotationView::setCalloutSource(const QUrl &source)
{
    if (source == m_calloutSource)
        return;
    m_calloutSource = source;
    changed();
}

void MapAnnotationView::setCalloutSize(const QSizeF &size)
{
    if (size == m_calloutSize)
        return;
    m_calloutSize = size;
    changed();
}

void MapAnnotationView::setNeedsDisplay()
{
    // Unconditional, unlike the setters: a redraw is requested even when nothing stored changed.
    changed();
}

void MapPinAnnotationView::setAnimatesDrop(bool drops)
{
    // The pin-only flag also goes through changed(), so the base animatesDrop property, notified
    // by displayChanged, updates in QML.
    if (drops == m_animatesDrop)
        return;
    m_animatesDrop = drops;
    changed();
}

} // namespace kelo
