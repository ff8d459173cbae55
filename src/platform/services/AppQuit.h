#pragma once
// Ending the process on the student's request ("退出" of the update alert). The app leaves its
// event loop with the status; tests put a RecordingAppQuit into the app context instead.
#include <QObject>

namespace kelo {

class AppQuit : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual void quit(int status) = 0;
};

// Leaves the application's event loop, so main() returns the status.
class DesktopAppQuit : public AppQuit {
    Q_OBJECT
  public:
    using AppQuit::AppQuit;
    void quit(int status) override;
};

} // namespace kelo
