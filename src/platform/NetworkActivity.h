#pragma once
// The status-bar network activity indicator: a single on/off flag, not a counter. Every request
// switches it on when it starts and off when it finishes, so the first request to finish hides it
// even while others still run. QML shows it through the NetworkActivity singleton.
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kelo {

class NetworkActivity : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
public:
    // The process's one indicator (main thread). QML gets this same object.
    static NetworkActivity *instance();
    static NetworkActivity *create(QQmlEngine *, QJSEngine *);

    bool isVisible() const { return m_visible; }
    // Safe from any thread: a call off the main thread is handed to it.
    void setVisible(bool visible);
    // A request of the app's own began on the main thread; `request` is its reply, which ends with
    // its `finished` or its destruction. Whatever watches what the student's taps cause listens.
    void began(QObject *request) { emit requestStarted(request); }
    // Whether the request changes something on the server (a write), as its sender marked it
    // before it began; every other request is a read.
    static void markWrite(QObject *request) { request->setProperty("kelo_write", true); }
    static bool isWrite(const QObject *request) { return request && request->property("kelo_write").toBool(); }

signals:
    void visibleChanged(bool visible);
    void requestStarted(QObject *request);

private:
    explicit NetworkActivity(QObject *parent = nullptr);
    bool m_visible = false;
};

} // namespace kelo
