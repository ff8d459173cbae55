#include "LocationHelper.h"

#include "AppContext.h"
#include "location/DeviceLocationProvider.h"
#include "text/ProjectUtilText.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMutex>
#include <atomic>

Q_LOGGING_CATEGORY(lcLocation, "kelo.location")

namespace {

std::atomic<int> g_defaultTimeoutMs{LocationHelper::kDefaultTimeoutMs};

struct AlertHook {
    QMutex mutex;
    LocationHelper::AlertHandler handler;
};

AlertHook &alertHook()
{
    static AlertHook hook;
    return hook;
}

} // namespace

kelo::LocationError LocationHelper::servicesOffError()
{
    kelo::LocationError error;
    error.domain = QStringLiteral("未开启定位服务");
    error.code = 210;
    error.info = QStringLiteral("未开启定位服务");
    return error;
}

kelo::LocationError LocationHelper::timeoutError()
{
    kelo::LocationError error;
    error.domain = QStringLiteral("定位超时");
    error.code = 211;
    error.info = QStringLiteral("定位超时");
    return error;
}

QString LocationHelper::servicesOffMessage()
{
    return QStringLiteral("请在系统设置中开启定位服务\n(设置>隐私>定位服务>开启%1").arg(ProjectUtil::getAppDisplayName());
}

std::unique_ptr<LocationHelper> LocationHelper::shareHelper()
{
    return std::make_unique<LocationHelper>();
}

LocationHelper::LocationHelper(QObject *parent) : QObject(parent), m_timeoutMs(g_defaultTimeoutMs)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { finish(false, {}, timeoutError()); });
}

LocationHelper::~LocationHelper()
{
    // No report may reach a helper that is gone, and the service must not keep running for nobody.
    m_success = nullptr;
    m_fail = nullptr;
    stopService();
}

void LocationHelper::setDefaultTimeoutMs(int ms)
{
    g_defaultTimeoutMs = ms;
}

void LocationHelper::setServicesOffAlertHandler(AlertHandler handler)
{
    AlertHook &hook = alertHook();
    QMutexLocker lock(&hook.mutex);
    hook.handler = std::move(handler);
}

kelo::LocationProvider *LocationHelper::provider() const
{
    if (auto *configured = kelo::AppContext::service<kelo::LocationProvider>())
        return configured;
    static QPointer<kelo::DeviceLocationProvider> fallback;
    if (!fallback)
        fallback = new kelo::DeviceLocationProvider(QCoreApplication::instance());
    return fallback;
}

void LocationHelper::startLocation(SuccessBlock success, FailBlock fail)
{
    m_success = std::move(success);
    m_fail = std::move(fail);
    kelo::LocationProvider *services = provider();

    if (!services || !services->locationServicesEnabled()) {
        stopService();
        m_timeout.stop();
        m_locating = false;
        const FailBlock failed = std::exchange(m_fail, nullptr);
        m_success = nullptr;
        const QString message = servicesOffMessage();
        AlertHandler handler;
        {
            AlertHook &hook = alertHook();
            QMutexLocker lock(&hook.mutex);
            handler = hook.handler;
        }
        QPointer<LocationHelper> alive(this);
        if (failed)
            failed(servicesOffError());
        if (!alive)
            return;
        emit servicesOffAlertRequested(message);
        if (handler)
            handler(message);
        else
            qCInfo(lcLocation) << "location services are off; no alert handler to show:" << message;
        return;
    }

    if (!m_source || m_sourceProvider != services) {
        stopService();
        if (m_source)
            m_source->deleteLater();
        m_source = services->createSource(this);
        m_sourceProvider = services;
        connect(m_source, &kelo::LocationSource::positionUpdated, this, &LocationHelper::onPosition);
        connect(m_source, &kelo::LocationSource::failed, this,
                [this](const kelo::LocationError &error) { finish(false, {}, error); });
    }
    m_locating = true;
    m_timeout.start(m_timeoutMs);
    m_source->start();
}

void LocationHelper::startLocation(std::function<void(const QGeoCoordinate &)> success, FailBlock fail)
{
    SuccessBlock block;
    if (success)
        block = [success = std::move(success)](const QGeoPositionInfo &position) { success(position.coordinate()); };
    startLocation(std::move(block), std::move(fail));
}

void LocationHelper::stopLocation()
{
    m_locating = false;
    m_timeout.stop();
    m_success = nullptr;
    m_fail = nullptr;
    stopService();
}

void LocationHelper::onPosition(const QGeoPositionInfo &position)
{
    if (!m_locating)
        return; // a report after the request ended
    finish(true, position, {});
}

void LocationHelper::finish(bool success, const QGeoPositionInfo &position, const kelo::LocationError &error)
{
    if (!m_locating)
        return;
    m_locating = false;
    m_timeout.stop();
    stopService();
    if (success)
        m_location = position;
    // Taken out first: the callback may start a new request or delete this helper.
    const SuccessBlock succeeded = std::exchange(m_success, nullptr);
    const FailBlock failed = std::exchange(m_fail, nullptr);
    if (success) {
        if (succeeded)
            succeeded(position);
    } else if (failed) {
        failed(error);
    }
}

void LocationHelper::stopService()
{
    if (m_source && m_source->isActive())
        m_source->stop();
}
