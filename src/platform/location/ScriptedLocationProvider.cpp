/*
 * Stands in for the location service in tests: each source the provider creates is listed and
 * feeds the provider's shared counters. start() posts either a failure or the fixed coordinate
 * through the event loop, and the send methods emit the source's signals directly.
 */
#include "ScriptedLocationProvider.h"

#include <QDateTime>
#include <QTimer>

namespace kelo {

void ScriptedLocationSource::start()
{
    ++starts;
    if (provider)
        ++provider->totalStarts;
    m_active = true;
    if (provider && !provider->servicesEnabled) {
        // Posted rather than emitted so start() returns before the failure arrives; a stop()
        // before the event loop runs drops it.
        QTimer::singleShot(0, this, [this] {
            if (m_active)
                sendFailure(servicesOffError());
        });
        return;
    }
    if (autoAnswer.isValid()) {
        // Copied now, so changing autoAnswer after start() does not alter this answer.
        const QGeoCoordinate coordinate = autoAnswer;
        QTimer::singleShot(0, this, [this, coordinate] {
            if (m_active)
                sendPosition(coordinate);
        });
    }
}

void ScriptedLocationSource::stop()
{
    ++stops;
    if (provider)
        ++provider->totalStops;
    m_active = false;
}

void ScriptedLocationSource::sendPosition(const QGeoCoordinate &coordinate)
{
    QGeoPositionInfo info(coordinate, QDateTime::currentDateTime());
    info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 10);
    emit positionUpdated(info);
}

void ScriptedLocationSource::sendFailure(const LocationError &error)
{
    emit failed(error);
}

void ScriptedLocationSource::sendHeading(double degrees)
{
    emit headingUpdated(degrees);
}

LocationSource *ScriptedLocationProvider::createSource(QObject *parent)
{
    auto *source = new ScriptedLocationSource(parent);
    source->autoAnswer = autoAnswer;
    source->provider = this;
    sources.append(source);
    return source;
}

} // namespace kelo
