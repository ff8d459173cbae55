#pragma once
// The location services of this machine: Qt Positioning where the machine has a position source,
// otherwise (or when that source fails or stays silent) a configured coordinate.
// Configuration: KELO_LOCATION="off" switches location services off; KELO_LOCATION="lat,lon" makes
// that coordinate the position and skips Qt Positioning; both can also be set in code.
#include "LocationProvider.h"

#include <QGeoCoordinate>

namespace kelo {

class DeviceLocationProvider : public LocationProvider {
    Q_OBJECT
public:
    explicit DeviceLocationProvider(QObject *parent = nullptr);

    bool locationServicesEnabled() const override { return m_enabled; }
    void setLocationServicesEnabled(bool enabled) { m_enabled = enabled; }

    // The position given when no position source answers. Default: the centre of 合肥.
    QGeoCoordinate configuredCoordinate() const { return m_coordinate; }
    void setConfiguredCoordinate(const QGeoCoordinate &coordinate) { m_coordinate = coordinate; }

    // Whether Qt Positioning is asked first (true unless a coordinate was configured explicitly).
    bool usesPositioning() const { return m_usePositioning; }
    void setUsesPositioning(bool use) { m_usePositioning = use; }
    // How long a Qt Positioning source may stay silent before the configured coordinate is used.
    int positioningWaitMs() const { return m_positioningWaitMs; }
    void setPositioningWaitMs(int ms) { m_positioningWaitMs = ms; }

    LocationSource *createSource(QObject *parent) override;

private:
    bool m_enabled = true;
    bool m_usePositioning = true;
    int m_positioningWaitMs = 3000;
    QGeoCoordinate m_coordinate;
};

} // namespace kelo
