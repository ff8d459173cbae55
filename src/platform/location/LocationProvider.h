#pragma once
// The phone's location services as the app uses them: a switch (are location services on?) and
// user-location services that are started, report positions or failures on the main thread, and are
// stopped. The app reads the provider from the app context; tests put a ScriptedLocationProvider there.
#include <QGeoPositionInfo>
#include <QObject>
#include <QString>

namespace kelo {

// A failure of a location request: a domain text, a code and a readable text.
struct LocationError {
    Q_GADGET
    Q_PROPERTY(QString domain MEMBER domain)
    Q_PROPERTY(int code MEMBER code)
    Q_PROPERTY(QString info MEMBER info)
public:
    QString domain;
    int code = 0;
    QString info;
    bool operator==(const LocationError &) const = default;
};

// One user-location service. After start() it reports positions (and headings, where the device
// has a compass) until stop(); failures do not stop it. Started while location services are off,
// it reports a failure (servicesOffError) from the event loop.
class LocationSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // The failure a source reports when started with location services off.
    static LocationError servicesOffError()
    {
        return LocationError{QStringLiteral("未开启定位服务"), 210, QStringLiteral("未开启定位服务")};
    }

signals:
    void positionUpdated(const QGeoPositionInfo &position);
    // Degrees clockwise from north.
    void headingUpdated(double degrees);
    void failed(const kelo::LocationError &error);
};

class LocationProvider : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The system-wide switch of location services.
    virtual bool locationServicesEnabled() const = 0;
    // A new, stopped service owned by parent.
    virtual LocationSource *createSource(QObject *parent) = 0;
};

} // namespace kelo
