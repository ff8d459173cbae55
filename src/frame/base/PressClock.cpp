#include "PressClock.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWindow>

#include <algorithm>

namespace kelo {

namespace {
class Watch : public QObject {
public:
    using QObject::QObject;
    PressClock::Press latest;
    PressClock::Press guarded; // the press a layer changed after; serial 0 when none
    bool dropping = false; // inside the press sequence being dropped

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A press reaches its window once, then each item it is offered to: judge it at the window.
        // `watched` is only compared, never called: the filter sees every event of every object,
        // some of them being destroyed, others of types the sanitizers cannot see into.
        if (!isPointerEvent(event->type()) || !isWindow(watched))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A mouse press Qt made of a touch the window left alone is that touch's press again.
            if (static_cast<QMouseEvent *>(event)->source() == Qt::MouseEventSynthesizedByQt)
                return dropping ? drop(event) : false;
            return press(static_cast<QInputEvent *>(event));
        case QEvent::TouchBegin:
            return press(static_cast<QInputEvent *>(event));
        case QEvent::MouseMove:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchUpdate:
            return dropping ? drop(event) : false;
        case QEvent::MouseButtonRelease:
            if (!dropping)
                return false;
            dropping = static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
            return drop(event);
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            if (!dropping)
                return false;
            dropping = false;
            return drop(event);
        default:
            return false;
        }
    }

private:
    static bool isWindow(const QObject *watched)
    {
        const QWindowList windows = QGuiApplication::allWindows();
        return std::any_of(windows.cbegin(), windows.cend(),
                           [watched](const QWindow *w) { return static_cast<const QObject *>(w) == watched; });
    }

    static bool isPointerEvent(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            return true;
        default:
            return false;
        }
    }

    bool press(QInputEvent *event)
    {
        latest.serial += 1;
        latest.timestamp = event->timestamp();
        latest.device = event->device();
        const bool second = PressClock::isDoubleTap(guarded, latest);
        // Only the press right after the guarded one is judged.
        guarded = {};
        dropping = second;
        return second ? drop(event) : false;
    }

    static bool drop(QEvent *event)
    {
        // Taken: Qt makes no mouse event of a touch that was taken.
        event->accept();
        return true;
    }
};

QPointer<Watch> &current()
{
    static QPointer<Watch> watch;
    return watch;
}
} // namespace

void PressClock::start()
{
    if (current() || !QCoreApplication::instance())
        return;
    current() = new Watch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(current());
}

PressClock::Press PressClock::latest()
{
    const Watch *w = current();
    return w ? w->latest : Press{};
}

void PressClock::layerChanged()
{
    if (Watch *w = current(); w && w->latest.serial != 0)
        w->guarded = w->latest;
}

bool PressClock::isDoubleTap(const Press &earlier, const Press &later)
{
    return earlier.serial != 0 && later.serial == earlier.serial + 1 && later.device == earlier.device
           && later.timestamp >= earlier.timestamp
           && later.timestamp - earlier.timestamp < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

} // namespace kelo
