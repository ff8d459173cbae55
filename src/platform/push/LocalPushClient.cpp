#include "LocalPushClient.h"

#include <QCryptographicHash>
#include <QSysInfo>
#include <QTimer>

namespace kelo {

LocalPushClient::LocalPushClient(QObject *parent) : PushClient(parent)
{
    // A phone's token is 32 bytes; ours only has to be stable per machine.
    QByteArray seed = QSysInfo::machineUniqueId();
    if (seed.isEmpty())
        seed = QSysInfo::machineHostName().toUtf8();
    m_deviceToken = QCryptographicHash::hash("kelo-push:" + seed, QCryptographicHash::Sha256);
}

void LocalPushClient::startWithAppkey(const QString &appKey, const QVariantMap &launchOptions)
{
    m_started = true;
    m_appKey = appKey;
    m_launchOptions = launchOptions;
}

void LocalPushClient::registerForRemoteNotifications(NotificationTypes types,
                                                     const QList<PushNotificationCategory> &categories)
{
    ++m_registrations;
    m_types = types;
    m_categories = categories;
    // The system answers a registration later, never inside the call.
    QTimer::singleShot(0, this, [this] {
        if (!m_registrationError.isEmpty())
            emit registrationFailed(m_registrationError);
        else if (!m_deviceToken.isEmpty())
            emit deviceTokenArrived(m_deviceToken);
    });
}

void LocalPushClient::registerDeviceToken(const QByteArray &deviceToken)
{
    m_tokens.append(deviceToken);
}

void LocalPushClient::didReceiveRemoteNotification(const QVariantMap &payload)
{
    m_payloads.append(payload);
}

void LocalPushClient::setAutoAlert(bool on)
{
    m_autoAlert = on;
}

void LocalPushClient::setLogEnabled(bool on)
{
    m_logEnabled = on;
}

void LocalPushClient::deliverRemoteNotification(const QVariantMap &payload)
{
    emit notificationArrived(payload);
}

} // namespace kelo
