#pragma once
// Helpers for tests that drive a screen's own QML in an offscreen window.
#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

class QPointingDevice;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

namespace kelo::test {

// The first visible item of that name, in tree order.
QQuickItem *findItem(QQuickItem *item, const QString &objectName);

// Every item of that name, shown or not, in tree order.
QList<QQuickItem *> findAllItems(QQuickItem *root, const QString &objectName);

// The first visible item of that name, topmost first: pages and pop-ups made by StackView and Loader are
// not QObject children, and later siblings are drawn over earlier ones.
QQuickItem *findTopmostItem(QQuickItem *root, const QString &name);

// A shown 375×667 window holding `item`, written in QML with `module` imported (e.g. "Kelo.Tasks");
// null when the QML does not load or the window is never exposed.
QQuickWindow *loadInWindow(QQmlApplicationEngine &engine, const QByteArray &module, const QByteArray &item);

// What an image item cuts off its picture: empty when the picture is loaded and painted whole
// inside the item, else the painted size against the item's.
QString pictureCut(QQuickItem *image);

// The window has laid out what it holds, and nothing of it is moving: no stack, navigation bar,
// paged list, side bar, tip or presented screen.
bool windowAtRest(QQuickWindow *window);

// The row of the paged list shown on top under a point of the window, once laid out; else null.
QQuickItem *listRowAt(QQuickWindow *window, QPoint at);
// The row of that paged list under a point of its window, once laid out; else null.
QQuickItem *listRowAt(QQuickItem *list, QPoint at);

// The item's centre in its window: where a tap on it lands.
QPoint centreOf(QQuickItem *item);

// A finger dragged across the row from its right edge to its left.
void swipeLeft(QQuickWindow *window, QQuickItem *row);

// A finger dragged up the window's middle from `fromY` to `toY` and lifted, as a list is scrolled.
void dragUp(QQuickWindow *window, int fromY, int toY);

// A finger pressed at `from` and moved to `to` in steps of at most 15 points, 10 ms apart (real time
// and event time). It lifts 10 ms after the last step (still moving: a flick) or, with `holdMs`,
// after resting that long at `to`.
void dragAcross(QQuickWindow *window, QPoint from, QPoint to, int holdMs = 0);

// One mouse event of a recorded stream: a press, a move or a release of a button (the left one
// unless given), where in the window, and its time in milliseconds from the stream's start.
struct MouseStep {
    QEvent::Type type;
    QPoint pos;
    int atMs;
    Qt::MouseButton button = Qt::LeftButton;
};

// Feeds the stream to the window as the window system does, each event stamped with its own time
// (two may share one, as X gives a release the time of the last move) and handled before the next.
// QTest stamps its later events after the stream.
void playMouse(QQuickWindow *window, const QList<MouseStep> &steps);

// The touch screen the tests' fingers touch: one for the whole run, as a phone has.
QPointingDevice *touchScreen();

// A finger's quick tap at `at`, lifted in the turn it touched. QTest stamps a touch with the time it
// is delivered, so work the app does between the two (a reply, a frame) would count as the finger
// held: past the press-and-hold time (800 ms) Qt's tap handlers take it for a long press, no tap.
void touchTap(QQuickWindow *window, QPoint at);

// Two quick taps of a finger at `at`, the second pressed `gapMs` after the first as the clock runs
// (the app's replies, animations and timers go on between): through the window system, stamped
// with the real time, so Qt makes the second press a double click as it does for a real pointer.
// Returns the milliseconds that really passed between the presses: more than asked when the app
// held its event loop meanwhile.
int tapTwice(QQuickWindow *window, QPoint at, int gapMs);
// Two quick taps at `at` whose events are stamped `gapMs` apart, whatever time really passes
// between them: `between` runs after the first (what the app does meanwhile, such as a reply
// coming in), so a slow machine makes the same double tap as a fast one.
void tapTwiceStamped(QQuickWindow *window, QPoint at, int gapMs, const std::function<void()> &between);
// Taps at `at`, each stamped at its time in `atMs` from the first (whose time is 0), whatever time
// really passes: `between` runs after each tap but the last, given that tap's index.
void tapsStamped(QQuickWindow *window, QPoint at, const QList<int> &atMs,
                 const std::function<void(int)> &between = {});

// Text typed through an input method into `input` (a text field or area with focus): the composing
// text shown letter by letter, as a pinyin keyboard does, then `committed` put in.
void composeInto(QQuickItem *input, const QString &composing, const QString &committed);

} // namespace kelo::test
