#pragma once
// The in-app web page runs on Qt WebEngine Quick, which must be set up before the application
// object exists: main() and every test that shows a web page call initWebEngine() first. Setting
// up starts nothing; Chromium starts with the first page shown, so start-up stays as fast.
namespace kelo {

// Safe to call more than once; must come before Q(Gui)Application is made.
void initWebEngine();
// Whether this build has Qt WebEngine Quick.
bool webEngineAvailable();

} // namespace kelo
