#include "LaunchClock.h"

#include <QTimer>
#include <algorithm>

namespace kelo {

namespace {
class TimerClock : public LaunchClock {
  public:
    void singleShot(int ms, QObject *context, std::function<void()> action) override
    {
        if (context)
            QTimer::singleShot(ms, context, std::move(action));
        else
            QTimer::singleShot(ms, std::move(action));
    }
};

LaunchClock *&installed()
{
    static LaunchClock *clock = nullptr;
    return clock;
}
} // namespace

LaunchClock *LaunchClock::current()
{
    static TimerClock real;
    return installed() ? installed() : &real;
}

void LaunchClock::install(LaunchClock *clock)
{
    installed() = clock;
}

void ManualLaunchClock::singleShot(int ms, QObject *context, std::function<void()> action)
{
    m_requested.append(ms);
    m_pending.append({m_now + std::max(ms, 0), context, context != nullptr, std::move(action)});
}

void ManualLaunchClock::advance(int ms)
{
    const int target = m_now + std::max(ms, 0);
    for (;;) {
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

int ManualLaunchClock::pendingCount() const
{
    return int(std::count_if(m_pending.begin(), m_pending.end(),
                             [](const Pending &p) { return !p.guarded || p.context; }));
}

} // namespace kelo
