#pragma once
// Every test process ends with its main thread alone by the time the leak checker looks (it runs
// after every other exit handler): whatever the app or the test started (the transport's worker,
// thread pools, servers on threads of their own) has ended by then, so the checker never stops one
// of them halfway and nothing runs on while the process's statics are destroyed. A thread still
// there fails the process, named in the log. Chromium's threads (a test that showed a web page)
// are the web engine's own and outlive the process's end; where it was loaded the check is left out.

namespace kelo::test {

// Call first thing in main(): the check runs after every exit handler registered later (static
// objects made on first use, Qt's globals), just before the leak checker's.
void checkThreadsAtExit();

} // namespace kelo::test
