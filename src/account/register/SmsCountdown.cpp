#include "SmsCountdown.h"

namespace kelo {

SmsCountdown::SmsCountdown(QObject *parent) : QObject(parent)
{
    connect(&m_countDown, &CountDown::remainingChanged, this, &SmsCountdown::changed);
}

void SmsCountdown::start()
{
    // A running count-down starts over; its pending tick never comes.
    m_countDown.start(kStartSeconds);
    emit changed();
}

QString SmsCountdown::title() const
{
    return seconds() > 0 ? QStringLiteral("等待%1s").arg(seconds()) : QStringLiteral("重新获取");
}

QColor SmsCountdown::color() const
{
    return seconds() > 0 ? QColor(133, 133, 133) : QColor(254, 121, 30);
}

} // namespace kelo
