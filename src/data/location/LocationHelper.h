#pragma once
// One location fix per request, handed to a success or a failure callback: exactly one of them is
// called per request that the caller does not stop, on the main thread, never before
// startLocation() returns except when location services are off. The service is stopped when the
// request ends and when the helper goes away; a request that gets no position within the time-out
// (10 s) fails instead of waiting forever. Callers keep the helper (e.g. as a child of the screen)
// while the fix may arrive.
#include "location/LocationProvider.h"

#include <QGeoPositionInfo>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class LocationHelper : public QObject {
    Q_OBJECT
public:
    using SuccessBlock = std::function<void(const QGeoPositionInfo &location)>;
    using FailBlock = std::function<void(const kelo::LocationError &error)>;

    static constexpr int kDefaultTimeoutMs = 10000;
    // The error of "location services off" and of a request that timed out.
    static kelo::LocationError servicesOffError();
    static kelo::LocationError timeoutError();
    // "请在系统设置中开启定位服务\n(设置>隐私>定位服务>开启青禾兼职"
    static QString servicesOffMessage();

    // A new helper on every call (there is no shared one); the caller owns it.
    static std::unique_ptr<LocationHelper> shareHelper();
    explicit LocationHelper(QObject *parent = nullptr);
    ~LocationHelper() override;

    // Starts a request. Callbacks replace those of a request still running (which then reports
    // nothing). With location services off: the failure callback at once and the alert request.
    // A missing failure callback is allowed.
    void startLocation(SuccessBlock success, FailBlock fail = {});
    // The same for callers that need only the coordinate.
    void startLocation(std::function<void(const QGeoCoordinate &coordinate)> success, FailBlock fail = {});
    // Ends a running request without reporting it: neither callback is called, the service stops.
    // For a caller whose question has been answered another way (the student picked a place).
    void stopLocation();

    QGeoPositionInfo location() const { return m_location; } // the last position received
    bool isLocating() const { return m_locating; }

    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // The time-out new helpers start with (tests shorten it).
    static void setDefaultTimeoutMs(int ms);

    // The "location services off" alert: untitled, the message above, one button "确定". The screen
    // layer shows it; until it hooks in, the request is only logged.
    using AlertHandler = std::function<void(const QString &message)>;
    static void setServicesOffAlertHandler(AlertHandler handler);

signals:
    void servicesOffAlertRequested(const QString &message);

private:
    kelo::LocationProvider *provider() const;
    void onPosition(const QGeoPositionInfo &position);
    void finish(bool success, const QGeoPositionInfo &position, const kelo::LocationError &error);
    void stopService();

    QPointer<kelo::LocationSource> m_source;
    QPointer<kelo::LocationProvider> m_sourceProvider;
    SuccessBlock m_success;
    FailBlock m_fail;
    QGeoPositionInfo m_location;
    QTimer m_timeout;
    int m_timeoutMs;
    bool m_locating = false;
};
