#pragma once
// The push client of this machine: nothing reaches a push service. It remembers what the app asked
// (tests read it), answers a registration with a device token of its own (or a failure, when told),
// and delivers the payloads that the demo or a test hands it.
#include "PushClient.h"

#include <QList>

namespace kelo {

class LocalPushClient : public PushClient {
    Q_OBJECT
public:
    explicit LocalPushClient(QObject *parent = nullptr);

    void startWithAppkey(const QString &appKey, const QVariantMap &launchOptions) override;
    void registerForRemoteNotifications(NotificationTypes types,
                                        const QList<PushNotificationCategory> &categories) override;
    void registerDeviceToken(const QByteArray &deviceToken) override;
    void didReceiveRemoteNotification(const QVariantMap &payload) override;
    void setAutoAlert(bool on) override;
    void setLogEnabled(bool on) override;

    // The token a registration reports (soon after, on the event loop). Default: 32 bytes derived
    // from this machine's id, stable between runs.
    QByteArray deviceToken() const { return m_deviceToken; }
    void setDeviceToken(const QByteArray &token) { m_deviceToken = token; }
    // A non-empty error makes the next registrations fail with it instead.
    void setRegistrationError(const QString &error) { m_registrationError = error; }

    // A push arrives (the demo and tests).
    void deliverRemoteNotification(const QVariantMap &payload);

    // What the app asked.
    bool isStarted() const { return m_started; }
    QString appKey() const { return m_appKey; }
    QVariantMap launchOptions() const { return m_launchOptions; }
    int registrationCount() const { return m_registrations; }
    NotificationTypes registeredTypes() const { return m_types; }
    QList<PushNotificationCategory> registeredCategories() const { return m_categories; }
    QList<QByteArray> registeredDeviceTokens() const { return m_tokens; }
    QList<QVariantMap> handledPayloads() const { return m_payloads; }
    bool autoAlert() const { return m_autoAlert; }
    bool logEnabled() const { return m_logEnabled; }

private:
    QByteArray m_deviceToken;
    QString m_registrationError;
    bool m_started = false;
    QString m_appKey;
    QVariantMap m_launchOptions;
    int m_registrations = 0;
    NotificationTypes m_types;
    QList<PushNotificationCategory> m_categories;
    QList<QByteArray> m_tokens;
    QList<QVariantMap> m_payloads;
    bool m_autoAlert = true;
    bool m_logEnabled = false;
};

} // namespace kelo
