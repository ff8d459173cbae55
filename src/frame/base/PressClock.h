#pragma once
// The presses of the student's finger (or mouse) on the app's windows, by the time the window
// system gave each. A tap's handlers run while its press is the latest, so two taps can be told
// apart as a double tap by when the student pressed, not by when a busy app got round to them.
#include <QtGlobal>

namespace kelo::PressClock {

struct Press {
    quint64 serial = 0; // counts the presses; 0 before the first
    quint64 timestamp = 0; // the event's time, in milliseconds
};

// The latest press. Starts watching on the first call.
Press latest();

// Whether `later` is the press right after `earlier`, within the double-click interval.
bool isDoubleTap(const Press &earlier, const Press &later);

} // namespace kelo::PressClock
