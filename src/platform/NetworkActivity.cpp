#include "NetworkActivity.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QThread>

namespace kelo {

NetworkActivity::NetworkActivity(QObject *parent) : QObject(parent) {}

NetworkActivity *NetworkActivity::instance()
{
    // Parented to the application so it goes away with it; never deleted by QML.
    static QPointer<NetworkActivity> one;
    if (!one) {
        one = new NetworkActivity(QCoreApplication::instance());
        if (QCoreApplication::instance())
            one->moveToThread(QCoreApplication::instance()->thread());
    }
    return one;
}

NetworkActivity *NetworkActivity::create(QQmlEngine *, QJSEngine *)
{
    NetworkActivity *a = instance();
    QJSEngine::setObjectOwnership(a, QJSEngine::CppOwnership);
    return a;
}

void NetworkActivity::setVisible(bool visible)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, visible] { setVisible(visible); }, Qt::QueuedConnection);
        return;
    }
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged(visible);
}

} // namespace kelo
