#pragma once
// The launch screens' clock is the screen clock; these names stay for code written against them.
#include "base/ScreenClock.h"

namespace kelo {
using LaunchClock = ScreenClock;
using ManualLaunchClock = ManualScreenClock;
} // namespace kelo
