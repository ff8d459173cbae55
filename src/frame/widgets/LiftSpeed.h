#pragma once
// How fast the finger was moving as it lifted, by the events' own times: its movement over the
// last kWindowMs before the lift. A finger held still that long before lifting moves at 0, whatever
// it did before (a point's own velocity keeps the last movement's speed through a rest):
//   LiftSpeed { id: lift; item: panel }   …   lift.velocity.y < 0   // moving up as it lifted
// It watches the window of `item`, the first finger of each press.
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace kelo {

class LiftSpeed : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    // Points a second in the window's coordinates, of the finger lifted last.
    Q_PROPERTY(QPointF velocity READ velocity NOTIFY lifted)
    // Whether a finger is down on the window now.
    Q_PROPERTY(bool down READ isDown NOTIFY downChanged)
public:
    static constexpr int kWindowMs = 50;

    struct Sample {
        quint64 ms = 0; // the event's time
        QPointF at;
    };
    // The speed of a finger whose events were `samples`, in time order, the last being the lift.
    static QPointF speedAtLift(const QList<Sample> &samples);

    explicit LiftSpeed(QObject *parent = nullptr) : QObject(parent) {}

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    QPointF velocity() const { return m_velocity; }
    bool isDown() const { return m_down; }

signals:
    void itemChanged();
    void lifted();
    void downChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);
    void setDown(bool down);

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    QList<Sample> m_samples;
    QPointF m_velocity;
    bool m_down = false;
};

} // namespace kelo
