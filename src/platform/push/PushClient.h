#pragma once
// The push-notification service as the app uses it. The app starts it with the app key and the
// launch options, registers for badge, sound and alert notifications (with categories of actions),
// hands it the device token and every received payload, and may switch its own alert and log.
//
// The stand-in also plays the system's part towards the app: after a registration it reports the
// device token (or the failure), and it reports each push that arrives (deviceTokenArrived,
// registrationFailed, notificationArrived), which the app delegate handles.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace kelo {

struct PushNotificationAction {
    QString identifier;
    QString title;
    bool activatesInForeground = true;
    bool authenticationRequired = false;
    bool destructive = false;
    bool operator==(const PushNotificationAction &) const = default;
};

struct PushNotificationCategory {
    QString identifier;
    QList<PushNotificationAction> actions;
    bool operator==(const PushNotificationCategory &) const = default;
};

class PushClient : public QObject {
    Q_OBJECT
public:
    enum NotificationType { Badge = 0x1, Sound = 0x2, Alert = 0x4 };
    Q_DECLARE_FLAGS(NotificationTypes, NotificationType)
    Q_FLAG(NotificationTypes)

    using QObject::QObject;

    virtual void startWithAppkey(const QString &appKey, const QVariantMap &launchOptions) = 0;
    // Asks for remote notifications of these types; categories stay empty where they are not supported.
    virtual void registerForRemoteNotifications(NotificationTypes types,
                                                const QList<PushNotificationCategory> &categories) = 0;
    virtual void registerDeviceToken(const QByteArray &deviceToken) = 0;
    virtual void didReceiveRemoteNotification(const QVariantMap &payload) = 0;
    // The client's own alert for a push that arrives while the app is active.
    virtual void setAutoAlert(bool on) = 0;
    // The client's own logging (may print what it was given: keep it off).
    virtual void setLogEnabled(bool on) = 0;

    // The text form the system gives a token: "<" + hex in groups of four bytes split by blanks + ">".
    static QString deviceTokenDescription(const QByteArray &deviceToken);

signals:
    void deviceTokenArrived(const QByteArray &deviceToken);
    void registrationFailed(const QString &error);
    void notificationArrived(const QVariantMap &payload);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PushClient::NotificationTypes)

} // namespace kelo
