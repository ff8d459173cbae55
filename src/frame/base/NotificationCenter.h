#pragma once
// The one notification center: a screen posts a named notification with an object, every observer
// of that name hears it on the main thread. Observers are QObjects; one that is destroyed is
// forgotten by itself, so a released screen never hears a notification.
#include "Notifications.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace kelo {

class NotificationCenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
  public:
    using Handler = std::function<void(const QVariant &object)>;

    static NotificationCenter *defaultCenter();
    static NotificationCenter *create(QQmlEngine *, QJSEngine *);

    // The handler runs for every later post of the name while the observer lives. An observer may
    // register several names, and the same name more than once (each handler runs).
    void addObserver(QObject *observer, const QString &name, Handler handler);
    void removeObserver(QObject *observer);
    void removeObserver(QObject *observer, const QString &name);

    // Delivered at once on the main thread; a post from another thread is handed to it.
    Q_INVOKABLE void postNotificationName(const QString &name, const QVariant &object = QVariant());

    int observerCount(const QString &name) const;

  signals:
    // Every post, for QML views that react to a name themselves.
    void notificationPosted(const QString &name, const QVariant &object);

  private:
    explicit NotificationCenter(QObject *parent = nullptr);
    struct Entry {
        quint64 id = 0;
        QPointer<QObject> observer;
        QString name;
        Handler handler;
    };
    void forget(QObject *observer);
    bool isRegistered(quint64 id) const;

    QList<Entry> m_entries;
    quint64 m_nextId = 1;
};

} // namespace kelo
