#include "NotificationCenter.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QThread>
#include <algorithm>

namespace kelo {

NotificationCenter::NotificationCenter(QObject *parent) : QObject(parent) {}

NotificationCenter *NotificationCenter::defaultCenter()
{
    // Lives as long as the process, like the observers' expectation of it.
    static NotificationCenter *center = new NotificationCenter;
    return center;
}

NotificationCenter *NotificationCenter::create(QQmlEngine *, QJSEngine *)
{
    NotificationCenter *center = defaultCenter();
    QJSEngine::setObjectOwnership(center, QJSEngine::CppOwnership);
    return center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, Handler handler)
{
    if (!observer || name.isEmpty() || !handler)
        return;
    const bool known = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                   [observer](const Entry &e) { return e.observer == observer; });
    if (!known)
        connect(observer, &QObject::destroyed, this, [this, observer] { forget(observer); });
    m_entries.append(Entry{m_nextId++, observer, name, std::move(handler)});
}

void NotificationCenter::removeObserver(QObject *observer)
{
    forget(observer);
    if (observer)
        disconnect(observer, &QObject::destroyed, this, nullptr);
}

void NotificationCenter::removeObserver(QObject *observer, const QString &name)
{
    m_entries.removeIf([&](const Entry &e) { return e.observer == observer && e.name == name; });
}

void NotificationCenter::forget(QObject *observer)
{
    // A destroyed observer's QPointer is already null: drop those too.
    m_entries.removeIf([observer](const Entry &e) { return e.observer.isNull() || e.observer == observer; });
}

bool NotificationCenter::isRegistered(quint64 id) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [id](const Entry &e) { return e.id == id; });
}

void NotificationCenter::postNotificationName(const QString &name, const QVariant &object)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, name, object] { postNotificationName(name, object); }, Qt::QueuedConnection);
        return;
    }
    // Handlers may add or remove observers (a screen popping itself): run over a snapshot and skip
    // entries that were removed meanwhile.
    const QList<Entry> snapshot = m_entries;
    for (const Entry &entry : snapshot) {
        if (entry.name != name || entry.observer.isNull() || !isRegistered(entry.id))
            continue;
        entry.handler(object);
    }
    emit notificationPosted(name, object);
}

int NotificationCenter::observerCount(const QString &name) const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(),
                             [&](const Entry &e) { return e.name == name && !e.observer.isNull(); }));
}

} // namespace kelo
