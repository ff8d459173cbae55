#include "PressClock.h"

#include "ItemTree.h"
#include "NetworkActivity.h"
#include "ViewController.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QInputEvent>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>

namespace kelo {

namespace {

bool isPointerHandler(const QObject *object, const char *kind = "QQuickPointerHandler")
{
    return object && object->inherits(kind);
}

QQuickItem *takerAt(QQuickItem *item, QPointF scenePos)
{
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0)
        return nullptr;
    const bool inside = item->contains(item->mapFromScene(scenePos));
    if (itemtree::isWebView(item))
        return inside ? item : nullptr; // the page takes the press
    if (item->clip() && !inside)
        return nullptr;
    QList<QQuickItem *> children = itemtree::childItemsToWalk(item);
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (QQuickItem *found = takerAt(*it, scenePos))
            return found;
    return inside && PressClock::takesPresses(item) ? item : nullptr;
}

// A list or strip the student set moving (a drag, or a flick still running), at or above the item.
QQuickItem *movingViewAbove(QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (item->inherits("QQuickFlickable") && item->property("moving").toBool())
            return item;
    return nullptr;
}

// The screen an item belongs to: the controller of its screen's host, or, for an item of a
// navigation bar, the screen the bar shows (its stack's top); null for what belongs to no screen
// (an alert).
ViewController *screenOf(const QQuickItem *item)
{
    for (; item; item = item->parentItem())
        for (const char *name : {"topController", "controller"})
            if (auto *screen = qobject_cast<ViewController *>(item->property(name).value<QObject *>()))
                return screen;
    return nullptr;
}

bool takesDoubleTaps(const QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (item->property("takesDoubleTaps").toBool())
            return true;
    return false;
}

// What took a press as a tap, from one of its grabbers: an item or a tap handler's item. A list
// (a drag), a text field (its double tap selects a word) and what declares double taps do not
// count, nor do drag and pinch handlers.
QQuickItem *tapTaker(QObject *grabber)
{
    QQuickItem *item = qobject_cast<QQuickItem *>(grabber);
    if (!item && isPointerHandler(grabber, "QQuickTapHandler"))
        item = qobject_cast<QQuickItem *>(grabber->parent());
    if (!item || item->inherits("QQuickFlickable") || item->inherits("QQuickTextInput")
        || item->inherits("QQuickTextEdit") || takesDoubleTaps(item))
        return nullptr;
    return item;
}

class Watch : public QObject {
public:
    using QObject::QObject;
    PressClock::Press latest;
    QPointF latestAt; // where the latest press landed, in its window
    QPointer<QQuickItem> latestTarget; // what took presses there as it landed
    bool latestDragged = false; // the latest press moved past the drag distance: no tap
    PressClock::Press guard; // the latest press that acted; serial 0 when none
    QPointF guardAt;
    QPointer<QQuickItem> guardTarget;
    bool dropping = false; // inside the press sequence being dropped
    bool lastPressDropped = false; // the press before the current one was dropped
    bool pairedWithDropped = false; // the current press follows a dropped one
    // A dropped press that caught a moving list, kept until its finger lifts: should the finger
    // move on past the drag distance, the list is handed the press after all, and drags from there.
    struct Caught {
        QEvent::Type type;
        const QPointingDevice *device;
        int pointId;
        QPointF scenePos, globalPos;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
    };
    std::optional<Caught> caught;
    PressClock::Press caughtPress;
    QPointF caughtAt;
    QPointer<QQuickItem> caughtTarget;
    bool replaying = false;
    QPointer<QQuickItem> tapping; // the tap target while its tap is being handled
    // A write on its way → the tap target that began it, while the target's screen shows.
    QHash<QObject *, QPointer<QQuickItem>> inFlight;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A press reaches its window once, then each item it is offered to: judge it at the window.
        // `watched` is only compared until it is known to be a window: the filter sees every event
        // of every object, some of them being destroyed, others of types the sanitizers cannot see into.
        if (replaying || !isPointerEvent(event->type()))
            return false;
        QWindow *window = windowOf(watched);
        if (!window)
            return false;
        auto *pointer = static_cast<QPointerEvent *>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A mouse press Qt made of a touch the window left alone is that touch's press again.
            if (static_cast<QMouseEvent *>(event)->source() == Qt::MouseEventSynthesizedByQt)
                return dropping ? drop(event) : false;
            return press(window, pointer);
        case QEvent::TouchBegin:
            return press(window, pointer);
        case QEvent::MouseButtonDblClick:
            // Qt pairs a press with the one before it, which the items never saw when it was dropped.
            return dropping || pairedWithDropped ? drop(event) : false;
        case QEvent::MouseMove:
        case QEvent::TouchUpdate:
            if (dropping && caught && pastDragDistance(pointer))
                return handOverCaught(window);
            if (dropping)
                return drop(event);
            if (event->type() == QEvent::TouchUpdate || static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
                moved(pointer);
            return false;
        case QEvent::MouseButtonRelease:
            if (!dropping) {
                if (static_cast<QMouseEvent *>(event)->source() != Qt::MouseEventSynthesizedByQt)
                    released(pointer);
                return false;
            }
            dropping = static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
            if (!dropping)
                caught.reset();
            return drop(event);
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            if (!dropping) {
                if (event->type() == QEvent::TouchEnd)
                    released(pointer);
                return false;
            }
            dropping = false;
            caught.reset();
            return drop(event);
        default:
            return false;
        }
    }

    void acted()
    {
        if (latest.serial == 0 || latestDragged)
            return;
        guard = latest;
        guardAt = latestAt;
        guardTarget = latestTarget;
    }

    void requestStarted(QObject *request)
    {
        acted();
        if (!request || !tapping || !NetworkActivity::isWrite(request))
            return;
        // The tap target takes no press until its write ends, or its screen goes (popped, or
        // covered by another): a read, which changes nothing, holds nothing.
        inFlight.insert(request, tapping);
        const auto done = [this, request] { inFlight.remove(request); };
        if (auto *reply = qobject_cast<QNetworkReply *>(request))
            connect(reply, &QNetworkReply::finished, this, done);
        connect(request, &QObject::destroyed, this, done);
        if (ViewController *screen = screenOf(tapping)) {
            connect(screen, &ViewController::disappeared, request, done);
            connect(screen, &QObject::destroyed, request, done);
        }
    }

private:
    static QWindow *windowOf(QObject *watched)
    {
        const QWindowList windows = QGuiApplication::allWindows();
        const auto it = std::find_if(windows.cbegin(), windows.cend(), [watched](const QWindow *w) {
            return static_cast<const QObject *>(w) == watched;
        });
        return it == windows.cend() ? nullptr : *it;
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

    bool inFlightAt(const QQuickItem *target) const
    {
        return target && std::any_of(inFlight.cbegin(), inFlight.cend(),
                                     [target](const QPointer<QQuickItem> &t) { return t == target; });
    }

    bool press(QWindow *window, QPointerEvent *event)
    {
        if (event->pointCount() == 0)
            return false;
        const QPointF at = event->point(0).scenePosition();
        auto *quick = qobject_cast<QQuickWindow *>(window);
        QQuickItem *target = quick ? takerAt(quick->contentItem(), at) : nullptr;
        const PressClock::Press press{latest.serial + 1, event->timestamp(), event->device()};
        // A double tap on what takes double taps is its own: the press before did not act by a
        // tap, and what else it caused it caused on that same item.
        const bool ownDoubleTap = target && target == guardTarget && takesDoubleTaps(target);
        const bool repeat = PressClock::withinInterval(guard, press) && !ownDoubleTap
                            && ((target && target == guardTarget) || withinDoubleTapDistance(event, at, guardAt));
        QQuickItem *moving = movingViewAbove(target);
        dropping = moving || repeat || inFlightAt(target);
        pairedWithDropped = lastPressDropped;
        lastPressDropped = dropping;
        caught.reset();
        if (moving) {
            // The finger stops the list where it is; what lies under it was never aimed at.
            QMetaObject::invokeMethod(moving, "cancelFlick");
            if (!repeat && !inFlightAt(target)) {
                const QEventPoint &point = event->point(0);
                const auto *mouse = event->type() == QEvent::MouseButtonPress ? static_cast<QMouseEvent *>(event) : nullptr;
                caught = Caught{event->type(), event->pointingDevice(), point.id(), point.scenePosition(),
                                point.globalPosition(), mouse ? mouse->button() : Qt::NoButton,
                                mouse ? mouse->buttons() : Qt::NoButton, event->modifiers()};
                caughtPress = press;
                caughtAt = at;
                caughtTarget = target;
            }
        }
        if (dropping)
            return drop(event);
        latest = press;
        latestAt = at;
        latestTarget = target;
        latestDragged = false;
        return false;
    }

    bool pastDragDistance(QPointerEvent *event) const
    {
        return event->pointCount() > 0
               && (event->point(0).scenePosition() - caughtAt).manhattanLength()
                      >= QGuiApplication::styleHints()->startDragDistance();
    }

    // The finger that caught a moving list moves on: a student flicking a long list again and
    // again. The list gets the press it was kept from, then this move, and drags as from any
    // press; as a drag the press never acts.
    bool handOverCaught(QWindow *window)
    {
        const Caught c = *caught;
        caught.reset();
        dropping = false;
        latest = caughtPress;
        latestAt = caughtAt;
        latestTarget = caughtTarget;
        latestDragged = true;
        replaying = true;
        // Made anew: the dropped event's points are the finger's own, moved on since.
        if (c.type == QEvent::MouseButtonPress) {
            QMouseEvent press(QEvent::MouseButtonPress, c.scenePos, c.scenePos, c.globalPos, c.button, c.buttons,
                              c.modifiers, c.device);
            QCoreApplication::sendEvent(window, &press);
        } else {
            QTouchEvent press(QEvent::TouchBegin, c.device, c.modifiers,
                              {QEventPoint(c.pointId, QEventPoint::Pressed, c.scenePos, c.globalPos)});
            QCoreApplication::sendEvent(window, &press);
        }
        replaying = false;
        return false;
    }

    // Qt's own measure of a double click: within the distance of the press before on both axes,
    // the mouse's distance for a mouse, the touch's for a finger.
    static bool withinDoubleTapDistance(const QPointerEvent *event, QPointF at, QPointF before)
    {
        const QStyleHints *hints = QGuiApplication::styleHints();
        const bool mouse = event->device() && event->device()->type() == QInputDevice::DeviceType::Mouse;
        const qreal distance = mouse ? hints->mouseDoubleClickDistance() : hints->touchDoubleTapDistance();
        return qAbs(at.x() - before.x()) <= distance && qAbs(at.y() - before.y()) <= distance;
    }

    void moved(QPointerEvent *event)
    {
        if (event->pointCount() == 0 || latest.serial == 0 || latestDragged)
            return;
        if ((event->point(0).scenePosition() - latestAt).manhattanLength()
            >= QGuiApplication::styleHints()->startDragDistance())
            latestDragged = true;
    }

    // Before the release is handled: when something takes it as a tap, the press acted, and what
    // the tap begins as it is handled (a request) belongs to that target.
    void released(QPointerEvent *event)
    {
        if (event->pointCount() == 0 || latest.serial == 0)
            return;
        const QEventPoint &point = event->point(0);
        if (latestDragged
            || (point.scenePosition() - latestAt).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance()) {
            latestDragged = true;
            return; // a drag, not a tap
        }
        // A page's item that took the press is known by its web view (the press's target).
        const auto takerOf = [this](QObject *grabber) {
            QQuickItem *view = itemtree::webViewOfPageItem(latestTarget, grabber);
            return tapTaker(view ? view : grabber);
        };
        QQuickItem *taker = takerOf(event->exclusiveGrabber(point));
        for (const QPointer<QObject> &passive : event->passiveGrabbers(point))
            if (!taker)
                taker = takerOf(passive);
        if (!taker)
            return;
        acted();
        tapping = taker;
        // The release is handled before anything queued now runs.
        QTimer::singleShot(0, this, [this, taker = QPointer<QQuickItem>(taker)] {
            if (tapping == taker)
                tapping = nullptr;
        });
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
    auto *watch = new Watch(QCoreApplication::instance());
    current() = watch;
    QCoreApplication::instance()->installEventFilter(watch);
    QObject::connect(NetworkActivity::instance(), &NetworkActivity::requestStarted, watch,
                     [watch](QObject *request) { watch->requestStarted(request); });
}

PressClock::Press PressClock::latest()
{
    const Watch *w = current();
    return w ? w->latest : Press{};
}

void PressClock::acted()
{
    if (Watch *w = current())
        w->acted();
}

bool PressClock::takesPresses(const QQuickItem *item)
{
    const QObjectList children = item->children();
    if (std::any_of(children.cbegin(), children.cend(), [](const QObject *c) { return isPointerHandler(c); }))
        return true;
    if (item->inherits("QQuickText"))
        return false;
    // A mouse area's own `enabled` (not the item's) turns it off for presses, which then go past it.
    if (item->inherits("QQuickMouseArea") && !item->property("enabled").toBool())
        return false;
    return item->acceptedMouseButtons() != Qt::NoButton || item->acceptTouchEvents();
}

QQuickItem *PressClock::pressTargetAt(QQuickItem *root, QPointF scenePos)
{
    return root ? takerAt(root, scenePos) : nullptr;
}

bool PressClock::withinInterval(const Press &earlier, const Press &later)
{
    return earlier.serial != 0 && later.serial > earlier.serial && later.device == earlier.device
           && later.timestamp >= earlier.timestamp
           && later.timestamp - earlier.timestamp < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

} // namespace kelo
