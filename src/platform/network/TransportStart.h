#pragma once
// When and where the transport is opened. Opening it (libcurl with its libraries, TLS, the worker
// thread) costs tens of milliseconds and several megabytes:
//  - it is opened off the thread that asks for the first transfer, so that thread (the main
//    thread, drawing the first screens) never waits for it; the transfers asked for meanwhile go
//    once it is open, in the order they were asked for;
//  - the app's start asks for its first requests (the dictionary sync, the advert's picture) before
//    its first frame, so the start holds transfers until that frame is drawn.
// Open unless held: a process that never holds (tests, tools) has its transfers go as soon as the
// transport is open.
#include <functional>

namespace kelo::transport {

// Transfers asked for from now on wait for openStarts(); at the latest `limitMs` later they go
// anyway, so a window that is never drawn (started hidden) still gets its replies. Main thread.
void holdStartsUntilFirstFrame(int limitMs = 2000);
// Lets every held transfer go, and each later one as it is asked for. Any thread; again does nothing.
void openStarts();
// Runs `start` (which hands a transfer to the worker) once the transport is open and starts are
// not held: at once, or on the thread that opens it, or when opened. Any thread.
void whenStartsOpen(std::function<void()> start);

} // namespace kelo::transport
