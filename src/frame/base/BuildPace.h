#pragma once
// How many times slower than a normal build this one runs. The sanitizer build runs the same app
// several times slower; what waits on wall-clock time for something to be seen (the screenshot
// walk's limits, a toast's time on screen) stretches by this there, and nowhere else.

namespace kelo {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kBuildPace = 3;
#else
inline constexpr int kBuildPace = 1;
#endif

} // namespace kelo
