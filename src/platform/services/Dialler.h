#pragma once
// The telephone dialler: hands a "tel:" address to whatever places calls on this machine.
// The app uses the desktop one; tests put a RecordingDialler into the app context.
#include <QObject>
#include <QUrl>

namespace kelo {

class Dialler : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // Asks the system to offer a call to the address; false when nothing could take it.
    virtual bool dial(const QUrl &telUrl) = 0;
};

// Opens the address with the desktop's handler for "tel:" (QDesktopServices).
class DesktopDialler : public Dialler {
    Q_OBJECT
  public:
    using Dialler::Dialler;
    bool dial(const QUrl &telUrl) override;
};

} // namespace kelo
