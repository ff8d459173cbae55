#pragma once
// Every timer a screen runs (the advert's delay, SMS count-downs, the web page's progress bar, the
// carousel, hiding the photo controls) goes through this clock, so tests and the screenshot walk can
// run them at once, hold them, or step them without waiting.
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace kelo {

class ScreenClock {
  public:
    virtual ~ScreenClock() = default;
    // Calls `action` once after `ms`, on the main thread, unless `context` is gone by then.
    virtual void singleShot(int ms, QObject *context, std::function<void()> action) = 0;

    // The clock screens use: a real timer unless one was installed (not owned; nullptr goes back to
    // the real one).
    static ScreenClock *current();
    static void install(ScreenClock *clock);
};

// Time moves only when advance() is called.
class ManualScreenClock : public ScreenClock {
  public:
    void singleShot(int ms, QObject *context, std::function<void()> action) override;
    // Moves the clock on and runs every call that falls due, in order of its time (a call may ask
    // for another, which runs too when it falls due before the target).
    void advance(int ms);
    int nowMs() const { return m_now; }
    // Delays asked for so far (in ms), in order; a fired call stays listed.
    QList<int> requestedDelays() const { return m_requested; }
    // Calls still to come whose context is alive.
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

// QTimer's shape on the screen clock: single-shot or repeating, restartable and stoppable. Each
// start asks the clock in use at that moment.
class ClockTimer : public QObject {
    Q_OBJECT
  public:
    explicit ClockTimer(QObject *parent = nullptr);
    ClockTimer(int intervalMs, bool singleShot, QObject *parent = nullptr);

    int interval() const { return m_interval; }
    void setInterval(int ms) { m_interval = ms; }
    bool isSingleShot() const { return m_singleShot; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isActive() const { return m_ticket != nullptr; }

    // (Re)starts from now; a pending tick of an earlier start never comes.
    void start();
    void start(int ms);
    void stop();

  signals:
    void timeout();

  private:
    void schedule();

    QPointer<QObject> m_ticket; // a pending tick runs only while its ticket lives
    int m_interval = 0;
    bool m_singleShot = false;
};

// A count-down in whole seconds on the screen clock (the SMS code's "120秒后重发" and the like):
// remaining() falls by one each second and finished() comes when it reaches 0.
class CountDown : public QObject {
    Q_OBJECT
    Q_PROPERTY(int remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
  public:
    explicit CountDown(QObject *parent = nullptr);

    void start(int seconds);
    // Stops without finishing; remaining() stays where it is.
    void stop();
    int remaining() const { return m_remaining; }
    bool isActive() const { return m_timer.isActive(); }

  signals:
    void remainingChanged(int remaining);
    void activeChanged();
    void finished();

  private:
    void tick();

    ClockTimer m_timer;
    int m_remaining = 0;
};

} // namespace kelo
