#pragma once
// Opening other apps and web pages by address (the update address, store pages, QQ chat links).
// The app uses the desktop one; tests put a RecordingLinkOpener into the app context.
#include <QObject>
#include <QUrl>

namespace kelo {

class LinkOpener : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // Whether some handler on this machine takes addresses of this kind.
    virtual bool canOpenUrl(const QUrl &url) const = 0;
    // Opens the address; false when it could not be opened.
    virtual bool openUrl(const QUrl &url) = 0;
};

// QDesktopServices. Only valid addresses with a scheme are handed on.
class DesktopLinkOpener : public LinkOpener {
    Q_OBJECT
  public:
    using LinkOpener::LinkOpener;
    bool canOpenUrl(const QUrl &url) const override;
    bool openUrl(const QUrl &url) override;
};

} // namespace kelo
