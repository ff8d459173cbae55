#include "SmsCountdown.h"

#include "launch/LaunchClock.h"

namespace kelo {

SmsCountdown::SmsCountdown(QObject *parent) : QObject(parent) {}

void SmsCountdown::start()
{
    ++m_generation;
    m_seconds = kStartSeconds;
    emit changed();
    scheduleTick();
}

void SmsCountdown::scheduleTick()
{
    const int generation = m_generation;
    // The context is this object: a count-down destroyed with its screen never ticks again.
    LaunchClock::current()->singleShot(kTickMs, this, [this, generation] {
        if (generation != m_generation || m_seconds <= 0)
            return;
        --m_seconds;
        emit changed();
        if (m_seconds > 0)
            scheduleTick();
    });
}

QString SmsCountdown::title() const
{
    return m_seconds > 0 ? QStringLiteral("等待%1s").arg(m_seconds) : QStringLiteral("重新获取");
}

QColor SmsCountdown::color() const
{
    return m_seconds > 0 ? QColor(133, 133, 133) : QColor(254, 121, 30);
}

} // namespace kelo
