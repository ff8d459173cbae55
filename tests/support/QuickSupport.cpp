/*
 * Finds items in a Qt Quick window by objectName, decides when nothing in the window is moving,
 * and sends mouse, touch and input-method events to it. The finders recurse through
 * kelo::itemtree::childItemsToWalk. windowAtRest checks each kind of moving part by its object
 * name and its position or properties. The mouse helpers either go through QTest or call
 * qt_handleMouseEvent with their own timestamps. The second kind must move
 * QTest::lastMouseTimestamp past their last event, so QTest's later events stay in time order and
 * are not paired into a double click.
 */
#include "QuickSupport.h"

#include "base/ItemTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <cmath>

namespace kelo::test {

// Depth-first with children in order, so the first visible match in tree order wins; a hidden
// match is skipped, but its children are still searched.
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName && item->isVisible())
        return item;
    for (QQuickItem *child : kelo::itemtree::childItemsToWalk(item))
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    return nullptr;
}

// Visibility is not checked, so hidden items are included.
QList<QQuickItem *> findAllItems(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    if (!root)
        return found;
    if (root->objectName() == objectName)
        found << root;
    for (QQuickItem *child : kelo::itemtree::childItemsToWalk(root))
        found << findAllItems(child, objectName);
    return found;
}

// A hidden item ends the search in its branch. Children are walked last first, so the last-drawn
// sibling wins.
QQuickItem *findTopmostItem(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    const QList<QQuickItem *> children = kelo::itemtree::childItemsToWalk(root);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (QQuickItem *found = findTopmostItem(*it, name))
            return found;
    return nullptr;
}

QQuickWindow *loadInWindow(QQmlApplicationEngine &engine, const QByteArray &module, const QByteArray &item)
{
    // The qrc import path lets the loaded QML find the app's modules.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.loadData("import QtQuick\nimport " + module + "\n"
                    "Window { width: 375; height: 667; visible: true\n" + item + " }\n");
    // A load error leaves no single root object, so the result is null.
    if (engine.rootObjects().size() != 1)
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

QString pictureCut(QQuickItem *image)
{
    if (image->property("status").toInt() != 1 /* Image.Ready */)
        return QStringLiteral("no picture loaded");
    const QSizeF painted(image->property("paintedWidth").toReal(), image->property("paintedHeight").toReal());
    // A half-point of slack absorbs rounding; an empty painted size counts as cut. For a 100×100
    // item, painted 100.4×60 gives an empty string; painted 120×80 gives "painted 120 x 80 in 100
    // x 100".
    if (!painted.isEmpty() && painted.width() <= image->width() + 0.5 && painted.height() <= image->height() + 0.5)
        return {};
    return QStringLiteral("painted %1 x %2 in %3 x %4")
        .arg(painted.width())
        .arg(painted.height())
        .arg(image->width())
        .arg(image->height());
}

QQuickItem *listRowAt(QQuickWindow *window, QPoint at)
{
    // The list is the topmost visible item named pagedList.
    return listRowAt(findTopmostItem(window->contentItem(), QStringLiteral("pagedList")), at);
}

QQuickItem *listRowAt(QQuickItem *list, QPoint at)
{
    if (!list)
        return nullptr;
    // The point is mapped into the list's contentItem because ListView's itemAt takes content
    // coordinates; row stays null where no delegate lies.
    const QPointF inList = list->property("contentItem").value<QQuickItem *>()->mapFromScene(QPointF(at));
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(list, "itemAt", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(qreal, inList.x()),
                              Q_ARG(qreal, inList.y()));
    return row;
}

namespace {

// A paged list sliding back to its top (the back-to-top button): its view says so.
bool slidingToTop(QQuickItem *list)
{
    // The flag is read from the list's parent, the view that runs the back-to-top slide.
    return list->parentItem() && list->parentItem()->property("scrollingToTop").toBool();
}

} // namespace

bool windowAtRest(QQuickWindow *window)
{
    // What changed since the last frame is laid out (positioners, list rows) only in the next
    // one: until then items stand where the student does not see them.
    if (QQuickTest::qIsPolishScheduled(window))
        return false;
    QQuickItem *root = window->contentItem();
    // The check fails while a stack is busy, or while its controller's depth differs from the
    // view's.
    for (QQuickItem *stack : findAllItems(root, QStringLiteral("navStack"))) {
        if (stack->property("busy").toBool())
            return false;
        // A stack changed in C++ whose view has not followed yet (its slide not begun) is moving too.
        const QObject *controller = stack->parentItem() ? stack->parentItem()->property("controller").value<QObject *>()
                                                        : nullptr;
        if (controller && controller->property("depth").toInt() != stack->property("depth").toInt())
            return false;
    }
    // A bar rests only fully shown (y 0) or fully hidden above (y = -height); anything between is
    // mid-slide.
    for (QQuickItem *bar : findAllItems(root, QStringLiteral("navigationBar")))
        if (bar->y() != 0 && bar->y() != -bar->height())
            return false;
    // A list still flicking or springing back takes the next press to stop it, not as a tap.
    for (QQuickItem *list : findAllItems(root, QStringLiteral("pagedList")))
        if (list->isVisible() && (list->property("moving").toBool() || slidingToTop(list)))
            return false;
    if (QQuickItem *content = findTopmostItem(root, QStringLiteral("sideMenuContent"))) {
        // The side menu rests closed at x 0 or open at 70% of the window width, rounded: 263 for a
        // 375-wide window.
        const qreal open = std::round(window->width() * 0.7);
        if (content->x() != 0 && content->x() != open)
            return false;
    }
    // A visible tip rests only at y 0.
    for (QQuickItem *tip : findAllItems(root, QStringLiteral("windowTipLayer")))
        for (QQuickItem *shown : tip->childItems())
            if (shown->isVisible() && shown->y() != 0)
                return false;
    // Slots are tried from index 0 upward, and the loop stops at the first index with no visible
    // item.
    for (int i = 0; QQuickItem *slot = findTopmostItem(root, QStringLiteral("presentedScreen%1").arg(i)); ++i)
        if (slot->y() != 0 || slot->opacity() != 1)
            return false;
    // A pop-up fading in is not yet what the student sees.
    for (int i = 0; QQuickItem *slot = findTopmostItem(root, QStringLiteral("popupSlot%1").arg(i)); ++i)
        if (slot->opacity() != 1)
            return false;
    return true;
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void swipeLeft(QQuickWindow *window, QQuickItem *row)
{
    // The row's vertical centre, pressed at fixed x 340 and moved left 15 points at a time, 10 ms
    // apart, to a release at 120.
    const int y = int(row->mapToScene(QPointF(0, row->height() / 2)).y());
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(340, y));
    for (int x = 330; x >= 120; x -= 15)
        QTest::mouseMove(window, QPoint(x, y), 10);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(120, y), 10);
}

void dragUp(QQuickWindow *window, int fromY, int toY)
{
    const int x = window->width() / 2;
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(x, fromY));
    // 20-point steps that stop short of toY; the release then lands exactly on toY.
    for (int y = fromY - 20; y > toY; y -= 20)
        QTest::mouseMove(window, QPoint(x, y), 10);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(x, toY), 10);
}

void dragAcross(QQuickWindow *window, QPoint from, QPoint to, int holdMs)
{
    const QPoint delta = to - from;
    // Steps are ceil(longest axis / 15), at least 1. For a delta of (100, -40): 100/15 = 6.67, so
    // 7 steps of about 14 points, and step 7 lands exactly on `to`.
    const int steps = std::max(1, int(std::ceil(std::max(std::abs(delta.x()), std::abs(delta.y())) / 15.0)));
    // QTest only stamps its events with the delay; views that measure speed on the clock (a
    // Flickable's velocity) need the time to pass as well.
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(10);
        QTest::mouseMove(window, from + QPoint(delta.x() * i / steps, delta.y() * i / steps), 10);
    }
    // With no hold, the finger lifts after the usual 10 ms.
    const int rest = holdMs > 0 ? holdMs : 10;
    QTest::qWait(rest);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to, rest);
}

void playMouse(QQuickWindow *window, const QList<MouseStep> &steps)
{
    // Later than any event QTest has sent, and far enough on that no press pairs up as a double click.
    const int start = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
    int end = start;
    for (const MouseStep &step : steps) {
        // The buttons held after the event, as QTest keeps them.
        if (step.type != QEvent::MouseMove)
            QTestPrivate::qtestMouseButtons.setFlag(step.button, step.type == QEvent::MouseButtonPress);
        // A move changes no button, so it names none.
        const Qt::MouseButton button = step.type == QEvent::MouseMove ? Qt::NoButton : step.button;
        end = start + step.atMs;
        qt_handleMouseEvent(window, step.pos, window->mapToGlobal(step.pos), QTestPrivate::qtestMouseButtons, button,
                            step.type, {}, end);
        // Each event is handled before the next, so steps sharing a timestamp still arrive in
        // order.
        QCoreApplication::processEvents();
    }
    // Leaves room after the stream's last event for QTest's next one.
    QTest::lastMouseTimestamp = end + QTest::mouseDoubleClickInterval;
}

QPointingDevice *touchScreen()
{
    // Created on the first call and reused for the whole process.
    static QPointingDevice *screen = QTest::createTouchDevice();
    return screen;
}

void touchTap(QQuickWindow *window, QPoint at)
{
    QTest::QTouchEventSequence touch = QTest::touchEvent(window, touchScreen(), false);
    // Committed without processing events, so the press and release reach Qt before the app can
    // run in between.
    touch.press(0, at, window).commit(false);
    touch.release(0, at, window).commit(false);
    QCoreApplication::processEvents();
}

namespace {
// One tap at `at`, pressed and lifted at event time `ms`.
void tapStampedAt(QQuickWindow *window, QPoint at, int ms)
{
    const QPointF global = window->mapToGlobal(QPointF(at));
    // Press and release share one timestamp: a tap with no hold time.
    qt_handleMouseEvent(window, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, ms);
    qt_handleMouseEvent(window, QPointF(at), global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, ms);
}
} // namespace

void tapsStamped(QQuickWindow *window, QPoint at, const QList<int> &atMs, const std::function<void(int)> &between)
{
    // After QTest's own events (it spaces them past the double-click interval).
    const int start = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
    for (int i = 0; i < atMs.size(); ++i) {
        // Runs before each tap after the first, given the previous tap's index.
        if (i > 0 && between)
            between(i - 1);
        tapStampedAt(window, at, start + atMs.at(i));
    }
    // For atMs {0, 300}, QTest's next event comes after start + 300 + the double-click interval.
    QTest::lastMouseTimestamp = start + (atMs.isEmpty() ? 0 : atMs.last()) + QTest::mouseDoubleClickInterval;
}

void tapTwiceStamped(QQuickWindow *window, QPoint at, int gapMs, const std::function<void()> &between)
{
    // Adapts the index-taking hook to a plain one.
    tapsStamped(window, at, {0, gapMs}, [&](int) {
        if (between)
            between();
    });
}

int tapTwice(QQuickWindow *window, QPoint at, int gapMs)
{
    // After QTest's own events (it spaces them past the double-click interval), then on the clock.
    const int start = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
    QElapsedTimer clock;
    clock.start();
    const QPointF global = window->mapToGlobal(QPointF(at));
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        qt_handleMouseEvent(window, QPointF(at), global, buttons, Qt::LeftButton, type, Qt::NoModifier,
                            start + int(clock.elapsed()));
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // Waits in slices of at most 5 ms so the gap overshoots little; the app's events run during
    // the waits.
    while (clock.elapsed() < gapMs)
        QTest::qWait(int(std::min<qint64>(5, gapMs - clock.elapsed())));
    // Measured just before the second press: the gap the app really saw.
    const int gap = int(clock.elapsed());
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    QTest::lastMouseTimestamp = start + int(clock.elapsed()) + QTest::mouseDoubleClickInterval;
    return gap;
}

void composeInto(QQuickItem *input, const QString &composing, const QString &committed)
{
    // For a composing string of length 3, three preedit events of lengths 1, 2 and 3 are sent,
    // each with its cursor at the end.
    for (qsizetype i = 1; i <= composing.size(); ++i) {
        const QList<QInputMethodEvent::Attribute> cursor{
            {QInputMethodEvent::Cursor, int(i), 1, QVariant()}};
        QInputMethodEvent preedit(composing.left(i), cursor);
        QCoreApplication::sendEvent(input, &preedit);
    }
    // The commit string takes the composing text's place.
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QCoreApplication::sendEvent(input, &commit);
}

} // namespace kelo::test
