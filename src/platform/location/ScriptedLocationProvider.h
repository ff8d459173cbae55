#pragma once
// Location services that do what a test or the demo says: the switch is a field, and every service
// made is kept so its positions and failures can be sent by hand (or answered automatically).
#include "LocationProvider.h"

#include <QGeoCoordinate>
#include <QList>
#include <QPointer>

namespace kelo {

class ScriptedLocationSource : public LocationSource {
    Q_OBJECT
public:
    using LocationSource::LocationSource;
    void start() override;
    void stop() override;
    bool isActive() const override { return m_active; }

    // Reports as the real service would (whether started or not: a late report must be harmless).
    void sendPosition(const QGeoCoordinate &coordinate);
    void sendFailure(const LocationError &error);
    void sendHeading(double degrees);

    int starts = 0;
    int stops = 0;
    // When valid, each start answers with this coordinate from the event loop.
    QGeoCoordinate autoAnswer;
    // Counts the stops of every service of the provider, also of services already deleted.
    QPointer<class ScriptedLocationProvider> provider;

private:
    bool m_active = false;
};

class ScriptedLocationProvider : public LocationProvider {
    Q_OBJECT
public:
    using LocationProvider::LocationProvider;
    bool locationServicesEnabled() const override { return servicesEnabled; }
    LocationSource *createSource(QObject *parent) override;

    bool servicesEnabled = true;
    QGeoCoordinate autoAnswer; // handed to every new service
    QList<QPointer<ScriptedLocationSource>> sources;
    int totalStarts = 0;
    int totalStops = 0;
};

} // namespace kelo
