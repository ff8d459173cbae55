#pragma once
// The dictionary sync of the launch, tried until one is answered. Without the dictionaries the
// screens show pay without its unit, empty pickers and job types without names or pictures, and a
// student keeps the app running for days: a sync that fails (no answer in time, or a code other
// than 200 and 301) is tried again, without a word to the student, after a pause that starts at a
// second and doubles with each failure up to a minute. An answered one (200 or 301) ends the
// tries; what it brings is drawn again on the screens already shown (LocalDicChanges).
#include <QObject>
#include <QTimer>
#include <functional>

class ZRReply;

namespace kelo {

class DictionarySync : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstPauseMs = 1000;
    static constexpr int kLongestPauseMs = 60000;

    // `answered` gets each reply with code 200 or 301 (on the main thread).
    DictionarySync(std::function<void(const ZRReply &)> answered, QObject *parent);

    // Posts the local versions now, unless a sync is already on its way.
    void send();

    // Whether a sync of this run was answered; the pause before the next try (0 while none waits).
    bool isSettled() const { return m_settled; }
    int retryPauseMs() const { return m_retry.isActive() ? m_retry.interval() : 0; }

private:
    std::function<void(const ZRReply &)> m_answered;
    QTimer m_retry;
    int m_nextPauseMs = kFirstPauseMs;
    bool m_inFlight = false;
    bool m_settled = false;
};

} // namespace kelo
