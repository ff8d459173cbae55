#pragma once
// The delays of the launch screens (the advert's 4.0 s) go through this clock, so tests and the
// screenshot walk can run them at once, hold them, or step them without waiting.
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace kelo {

class LaunchClock {
public:
    virtual ~LaunchClock() = default;
    // Calls `action` once after `ms`, on the main thread, unless `context` is gone by then.
    virtual void singleShot(int ms, QObject *context, std::function<void()> action) = 0;

    // The clock the launch screens use: a real timer unless one was installed (not owned; nullptr
    // goes back to the real one).
    static LaunchClock *current();
    static void install(LaunchClock *clock);
};

// Time moves only when advance() is called.
class ManualLaunchClock : public LaunchClock {
public:
    void singleShot(int ms, QObject *context, std::function<void()> action) override;
    // Moves the clock on and runs every call that falls due, in order of its time.
    void advance(int ms);
    int nowMs() const { return m_now; }
    // Delays asked for so far (in ms), in order; a fired call stays listed.
    QList<int> requestedDelays() const { return m_requested; }
    int pendingCount() const;

private:
    struct Pending {
        int dueMs;
        QPointer<QObject> context;
        bool guarded;
        std::function<void()> action;
    };
    QList<Pending> m_pending;
    QList<int> m_requested;
    int m_now = 0;
};

} // namespace kelo
