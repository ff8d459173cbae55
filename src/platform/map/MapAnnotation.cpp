#include "MapAnnotation.h"

namespace kelo {

// Holds a marker's coordinate and title; each setter ignores an equal value and otherwise stores
// it and emits its own change signal.
MapAnnotation::MapAnnotation(QObject *parent) : QObject(parent) {}

void MapAnnotation::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (coordinate == m_coordinate)
        return;
    m_coordinate = coordinate;
    emit coordinateChanged();
}

void MapAnnotation::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

} // namespace kelo
