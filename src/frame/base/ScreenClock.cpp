#include "ScreenClock.h"

#include <QTimer>
#include <algorithm>

namespace kelo {

namespace {
class TimerClock : public ScreenClock {
  public:
    void singleShot(int ms, QObject *context, std::function<void()> action) override
    {
        if (context)
            QTimer::singleShot(ms, context, std::move(action));
        else
            QTimer::singleShot(ms, std::move(action));
    }
};

ScreenClock *&installed()
{
    static ScreenClock *clock = nullptr;
    return clock;
}
} // namespace

ScreenClock *ScreenClock::current()
{
    static TimerClock real;
    return installed() ? installed() : &real;
}

void ScreenClock::install(ScreenClock *clock)
{
    installed() = clock;
}

// ---- ManualScreenClock

void ManualScreenClock::singleShot(int ms, QObject *context, std::function<void()> action)
{
    m_requested.append(ms);
    m_pending.append({m_now + std::max(ms, 0), context, context != nullptr, std::move(action)});
}

void ManualScreenClock::advance(int ms)
{
    const int target = m_now + std::max(ms, 0);
    for (;;) {
        // Equal times run in the order they were asked for.
        auto next = std::min_element(m_pending.begin(), m_pending.end(),
                                     [](const Pending &a, const Pending &b) { return a.dueMs < b.dueMs; });
        if (next == m_pending.end() || next->dueMs > target)
            break;
        Pending due = std::move(*next);
        m_pending.erase(next);
        m_now = due.dueMs;
        if (!due.guarded || due.context)
            due.action();
    }
    m_now = target;
}

int ManualScreenClock::pendingCount() const
{
    return int(std::count_if(m_pending.begin(), m_pending.end(),
                             [](const Pending &p) { return !p.guarded || p.context; }));
}

// ---- ClockTimer

ClockTimer::ClockTimer(QObject *parent) : QObject(parent) {}

ClockTimer::ClockTimer(int intervalMs, bool singleShot, QObject *parent)
    : QObject(parent), m_interval(intervalMs), m_singleShot(singleShot)
{
}

void ClockTimer::start()
{
    stop();
    m_ticket = new QObject(this);
    schedule();
}

void ClockTimer::start(int ms)
{
    m_interval = ms;
    start();
}

void ClockTimer::stop()
{
    // Deleting the ticket cancels its pending tick on either clock.
    delete m_ticket.data();
    m_ticket = nullptr;
}

void ClockTimer::schedule()
{
    QObject *ticket = m_ticket;
    ScreenClock::current()->singleShot(m_interval, ticket, [this, ticket] {
        if (m_ticket != ticket)
            return;
        if (m_singleShot)
            stop();
        else
            schedule();
        emit timeout();
    });
}

// ---- CountDown

CountDown::CountDown(QObject *parent) : QObject(parent), m_timer(1000, false)
{
    connect(&m_timer, &ClockTimer::timeout, this, &CountDown::tick);
}

void CountDown::start(int seconds)
{
    const bool was = isActive();
    m_timer.stop();
    m_remaining = std::max(seconds, 0);
    emit remainingChanged(m_remaining);
    if (m_remaining > 0)
        m_timer.start();
    if (was != isActive())
        emit activeChanged();
    if (m_remaining == 0)
        emit finished();
}

void CountDown::stop()
{
    if (!isActive())
        return;
    m_timer.stop();
    emit activeChanged();
}

void CountDown::tick()
{
    m_remaining = std::max(m_remaining - 1, 0);
    if (m_remaining == 0)
        m_timer.stop();
    emit remainingChanged(m_remaining);
    if (m_remaining == 0) {
        emit activeChanged();
        emit finished();
    }
}

} // namespace kelo
