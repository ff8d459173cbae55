#include "PressClock.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QPointer>
#include <QStyleHints>

namespace kelo::PressClock {

namespace {
class Watch : public QObject {
public:
    using QObject::QObject;
    Press latest;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A press reaches its window once, then each item it is offered to: count it at the window.
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)
            && watched->isWindowType()) {
            latest.serial += 1;
            latest.timestamp = static_cast<QInputEvent *>(event)->timestamp();
        }
        return false;
    }
};

Watch *watch()
{
    static QPointer<Watch> current;
    if (!current && QCoreApplication::instance()) {
        current = new Watch(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(current);
    }
    return current;
}
} // namespace

Press latest()
{
    const Watch *w = watch();
    return w ? w->latest : Press{};
}

bool isDoubleTap(const Press &earlier, const Press &later)
{
    return earlier.serial != 0 && later.serial == earlier.serial + 1 && later.timestamp >= earlier.timestamp
           && later.timestamp - earlier.timestamp < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

} // namespace kelo::PressClock
