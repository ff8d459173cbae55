#pragma once
// The presses of the student's finger (or mouse) on the app's windows, by the time the window
// system gave each, and the one rule for double taps across layers: a layer that comes or goes
// because of a press (a screen, an alert, an action sheet, a pop-up, a tip, the side bar, the root
// frame) takes no press that comes within the double-click interval of that press from the same
// pointer. Such a press is the second tap of a double tap on what brought the layer; it is dropped
// at the window, with its moves and release, before any item sees it. The rule is judged by the
// events' own times, so neither a busy app nor a quick animation changes it.
#include <QObject>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class PressClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    struct Press {
        quint64 serial = 0; // counts the presses; 0 before the first
        quint64 timestamp = 0; // the event's time, in milliseconds
        const void *device = nullptr; // the pointer that pressed, only compared
    };

    // Starts watching every window's presses; the app's window calls it as it is made, so the
    // first press of a run counts. Later calls do nothing.
    static void start();

    // The latest press.
    static Press latest();

    // A layer just came or went: the next press is dropped when it is the second tap of a double
    // tap whose first is the latest press. Call it wherever a layer changes; a change long after
    // the latest press drops nothing.
    static void layerChanged();
    // The same, for layers made in QML alone (tips, coach marks).
    Q_INVOKABLE void layerChangedNow() { layerChanged(); }

    // Whether `later` is the press right after `earlier`, by the same pointer, within the
    // double-click interval.
    static bool isDoubleTap(const Press &earlier, const Press &later);

    explicit PressClock(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace kelo
