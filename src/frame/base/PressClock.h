#pragma once
// The presses of the student's finger (or mouse) on the app's windows, by the time the window
// system gave each, and the one rule for repeated taps: a press is dropped only when it repeats a
// press that acted, as the platform itself defines a double click: the same pointer, within the
// double-click interval of it, and landing on the same press target as that press or within the
// platform's double-tap distance of it (QStyleHints). A repeat is the second (or third) tap of a
// double tap on what already acted; it is dropped at the window, with its moves and release, before
// any item sees it, and what the first press opened there (a layer, a screen) does not take it
// either. Every other press acts at once, however soon it follows: a tap on the next choice, tab
// or field is the student's own. The rule is judged by the events' own times and places, so
// neither a busy app nor a quick animation changes it. Nor does a dropped press count towards the
// double click of the press after it.
//
// A press acted when, with no one having to report it:
// - it ended as a tap that something took (a tap handler, a mouse area, a button, a dim layer):
//   seen from the grabbers of its release, whatever kind of tap target took it;
// - while it was the latest press, a screen was pushed or popped, a layer of the window (alert,
//   sheet, presented screen, the root) came or went, or a request began on the app's network layer.
// A press that dragged (a list, a swipe) never acted, whatever its drag began (the next page).
// Taps on a text field (a double tap selects a word) and taps on an item that declares
// `property bool takesDoubleTaps: true` (photo zoom) are no actions by this rule.
//
// A press on a list or strip that is moving stops it and taps nothing, whatever lies under the
// finger; a finger that then moves on drags the list, as any press on it would. A tap target that began a write (a request that changes something on the server)
// takes no press while the write is on its way and the target's screen shows; reads hold nothing.
#include <QPointF>
#include <QtGlobal>

class QQuickItem;

namespace kelo {

class PressClock {
public:
    struct Press {
        quint64 serial = 0; // counts the presses that reached the items; 0 before the first
        quint64 timestamp = 0; // the event's time, in milliseconds
        const void *device = nullptr; // the pointer that pressed, only compared
    };

    // Starts watching every window's presses and the network layer's requests; the app's window
    // calls it as it is made, so the first press of a run counts. Later calls do nothing.
    static void start();

    // The latest press that reached the window's items.
    static Press latest();

    // What the latest press may have caused just happened (a layer came or went): it acted.
    static void acted();

    // Whether `later` comes from the pointer of `earlier` within the double-click interval of it.
    static bool withinInterval(const Press &earlier, const Press &later);

    // Whether the item takes presses itself (a mouse area, a button) or through a tap or drag
    // handler of its own. A text takes them only for its links, which the app's texts never have.
    static bool takesPresses(const QQuickItem *item);
    // The topmost shown, enabled item under the point of the scene of `root` that takes presses:
    // the one a press there goes to first; null when none.
    static QQuickItem *pressTargetAt(QQuickItem *root, QPointF scenePos);
};

} // namespace kelo
