#pragma once
// The share panel presented over the window: the screen that shares builds a ShareRequest and calls
// present(); the panel closes itself after a platform was chosen or on a tap outside it.
#include "base/ViewController.h"
#include "share/SharePanel.h"

Q_MOC_INCLUDE("share/SharePanel.h")

namespace kelo {

class SharePanelViewController : public ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::SharePanel *panel READ panel CONSTANT)
public:
    SharePanelViewController(const ShareRequest &request, SocialShareService *service,
                             QObject *parent = nullptr);

    // Opens the panel over `host`'s window (the service's platforms shown, the rest hidden).
    static SharePanelViewController *present(ViewController *host, const ShareRequest &request,
                                             SocialShareService *service);

    SharePanel *panel() const { return m_panel; }

private:
    SharePanel *m_panel = nullptr;
};

} // namespace kelo
