#pragma once
// Stand-ins that only remember what they were asked: for tests and for the offscreen demo walk,
// where no call may be placed, no browser opened and the process must not end.
#include "AppQuit.h"
#include "Dialler.h"
#include "LinkOpener.h"

#include <QList>
#include <QUrl>
#include <functional>

namespace kelo {

class RecordingDialler : public Dialler {
    Q_OBJECT
  public:
    using Dialler::Dialler;
    bool dial(const QUrl &telUrl) override;
    QList<QUrl> calls;
    bool result = true;
};

class RecordingLinkOpener : public LinkOpener {
    Q_OBJECT
  public:
    using LinkOpener::LinkOpener;
    bool canOpenUrl(const QUrl &url) const override;
    bool openUrl(const QUrl &url) override;
    QList<QUrl> opened;
    // Decides which addresses "open"; by default every valid address with a scheme.
    std::function<bool(const QUrl &)> accepts;
};

class RecordingAppQuit : public AppQuit {
    Q_OBJECT
  public:
    using AppQuit::AppQuit;
    void quit(int status) override;
    QList<int> statuses;
  signals:
    void quitRequested(int status);
};

} // namespace kelo
