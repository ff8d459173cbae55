#include "DeviceLocationProvider.h"

#include <QDateTime>
#include <QGeoPositionInfoSource>
#include <QPointer>
#include <QTimer>

namespace kelo {

namespace {

QGeoPositionInfo positionAt(const QGeoCoordinate &coordinate)
{
    QGeoPositionInfo info(coordinate, QDateTime::currentDateTime());
    info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 100);
    return info;
}

// Asks Qt Positioning for one position at each start, and answers with the configured coordinate
// when there is no source, when it fails, or when it has said nothing within the wait.
class DeviceLocationSource : public LocationSource {
public:
    DeviceLocationSource(const DeviceLocationProvider &provider, QObject *parent)
        : LocationSource(parent), m_provider(const_cast<DeviceLocationProvider *>(&provider)), m_coordinate(provider.configuredCoordinate()),
          m_waitMs(provider.positioningWaitMs())
    {
        if (provider.usesPositioning() && !QGeoPositionInfoSource::availableSources().isEmpty())
            m_source = QGeoPositionInfoSource::createDefaultSource(this);
        m_fallback.setSingleShot(true);
        connect(&m_fallback, &QTimer::timeout, this, &DeviceLocationSource::answerConfigured);
        if (m_source) {
            connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
                if (!m_active || !info.isValid())
                    return;
                m_fallback.stop();
                emit positionUpdated(info);
            });
            connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this] {
                if (m_active)
                    answerConfigured();
            });
        }
    }

    void start() override
    {
        m_active = true;
        if (m_provider && !m_provider->locationServicesEnabled()) {
            QTimer::singleShot(0, this, [this] {
                if (m_active)
                    emit failed(servicesOffError());
            });
            return;
        }
        if (m_source) {
            m_source->startUpdates();
            m_fallback.start(m_waitMs);
        } else {
            m_fallback.start(0); // a report never arrives before start() returns
        }
    }

    void stop() override
    {
        m_active = false;
        m_fallback.stop();
        if (m_source)
            m_source->stopUpdates();
    }

    bool isActive() const override { return m_active; }

private:
    void answerConfigured()
    {
        m_fallback.stop();
        if (m_active)
            emit positionUpdated(positionAt(m_coordinate));
    }

    QPointer<DeviceLocationProvider> m_provider;
    QGeoCoordinate m_coordinate;
    int m_waitMs;
    QGeoPositionInfoSource *m_source = nullptr;
    QTimer m_fallback;
    bool m_active = false;
};

} // namespace

DeviceLocationProvider::DeviceLocationProvider(QObject *parent)
    : LocationProvider(parent), m_coordinate(31.8206, 117.2272)
{
    const QString setting = qEnvironmentVariable("KELO_LOCATION").trimmed();
    if (setting.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) {
        m_enabled = false;
    } else if (!setting.isEmpty()) {
        const QStringList parts = setting.split(QLatin1Char(','));
        bool latOk = false, lonOk = false;
        const double lat = parts.value(0).trimmed().toDouble(&latOk);
        const double lon = parts.value(1).trimmed().toDouble(&lonOk);
        const QGeoCoordinate coordinate(lat, lon);
        if (parts.size() == 2 && latOk && lonOk && coordinate.isValid()) {
            m_coordinate = coordinate;
            m_usePositioning = false;
        }
    }
}

LocationSource *DeviceLocationProvider::createSource(QObject *parent)
{
    return new DeviceLocationSource(*this, parent);
}

} // namespace kelo
