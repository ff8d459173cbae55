#pragma once
// The resend button of the SMS steps (registration and password reset): "等待120s" … "等待1s" while
// untouchable and grey, then "重新获取" in the accent colour and touchable again. The seconds come from
// the screen clock's CountDown, so tests drive them by hand. The owning screen keeps it as a child:
// when the screen goes, the count-down goes and no tick runs any more.
#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "base/ScreenClock.h"

namespace kelo {

class SmsCountdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a code step owns its count-down")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool touchable READ isTouchable NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(int seconds READ seconds NOTIFY changed)
  public:
    static constexpr int kStartSeconds = 120;
    static constexpr int kTickMs = 1000;

    explicit SmsCountdown(QObject *parent = nullptr);

    // Starts again at 120 (a running count-down restarts; its pending tick is dropped).
    void start();
    bool isRunning() const { return m_countDown.isActive(); }
    // Seconds left; 0 once it has run out.
    int seconds() const { return m_countDown.remaining(); }
    QString title() const;
    bool isTouchable() const { return seconds() == 0; }
    // Title and border colour: grey while counting, accent when touchable.
    QColor color() const;

  signals:
    void changed();

  private:
    CountDown m_countDown;
};

} // namespace kelo
