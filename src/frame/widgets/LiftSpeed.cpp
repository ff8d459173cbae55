#include "LiftSpeed.h"

#include <QPointerEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace kelo {

QPointF LiftSpeed::speedAtLift(const QList<Sample> &samples)
{
    if (samples.size() < 2)
        return {};
    const Sample &lift = samples.constLast();
    const qint64 from = qint64(lift.ms) - kWindowMs;
    // Where the finger was kWindowMs before the lift, between the two events around that time; a
    // press within the window counts from the press.
    Sample start = samples.constFirst();
    for (qsizetype i = samples.size() - 1; i > 0; --i) {
        const Sample &before = samples.at(i - 1);
        const Sample &after = samples.at(i);
        if (qint64(before.ms) <= from) {
            const qreal span = qreal(after.ms - before.ms);
            const qreal part = span > 0 ? (from - qint64(before.ms)) / span : 1;
            start = {quint64(from), before.at + (after.at - before.at) * part};
            break;
        }
    }
    if (lift.ms <= start.ms)
        return {};
    return (lift.at - start.at) * 1000.0 / qreal(lift.ms - start.ms);
}

void LiftSpeed::setItem(QQuickItem *item)
{
    if (item == m_item)
        return;
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    if (item)
        connect(item, &QQuickItem::windowChanged, this, &LiftSpeed::watch);
    watch(item ? item->window() : nullptr);
    emit itemChanged();
}

void LiftSpeed::watch(QQuickWindow *window)
{
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_samples.clear();
    setDown(false);
    if (window)
        window->installEventFilter(this);
}

void LiftSpeed::setDown(bool down)
{
    if (down == m_down)
        return;
    m_down = down;
    emit downChanged();
}

bool LiftSpeed::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        break;
    case QEvent::TouchCancel:
        m_samples.clear();
        setDown(false);
        return false;
    default:
        return false;
    }
    auto *pointer = static_cast<QPointerEvent *>(event);
    if (pointer->pointCount() == 0)
        return false;
    const QEventPoint &point = pointer->point(0);
    const Sample sample{pointer->timestamp(), point.scenePosition()};
    if (pointer->isBeginEvent()) {
        m_samples = {sample};
        setDown(true);
    } else if (m_down && pointer->isUpdateEvent()) {
        // Older events than the window before the last one no longer count.
        while (m_samples.size() > 1 && m_samples.at(1).ms + kWindowMs < sample.ms)
            m_samples.removeFirst();
        m_samples.append(sample);
    } else if (m_down && pointer->isEndEvent()) {
        m_samples.append(sample);
        m_velocity = speedAtLift(m_samples);
        m_samples.clear();
        setDown(false);
        emit lifted();
    }
    return false;
}

} // namespace kelo
