#pragma once
// The in-app web page runs on Qt WebEngine Quick, which must be set up before the application
// object exists: main() and every test that shows a web page call initWebEngine() first. Setting
// up loads nothing of the engine: its libraries load with the first page shown (the page's QML
// imports QtWebEngine; the rest is the plugin of src/webengine), so no start pays for them.
#include <QByteArray>

namespace kelo {

// Safe to call more than once; must come before Q(Gui)Application is made.
void initWebEngine();
// Whether this build has Qt WebEngine Quick.
bool webEngineAvailable();

// The Chromium flags to start the web engine with, from those already set. The sandbox stays on,
// except for a process running as root (euid 0), where Chromium cannot start one, or when the
// environment opts out explicitly (`sandboxOptOut`: QTWEBENGINE_DISABLE_SANDBOX is set, as the
// tests and containers without user namespaces do).
QByteArray webEngineChromiumFlags(const QByteArray &flags, unsigned effectiveUid, bool sandboxOptOut);

} // namespace kelo
