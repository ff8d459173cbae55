#include "SharePanelViewController.h"

#include "base/Storyboard.h"
#include "base/Window.h"

namespace kelo {

SharePanelViewController::SharePanelViewController(const ShareRequest &request, SocialShareService *service,
                                                   QObject *parent)
    : ViewController(parent), m_panel(new SharePanel(request, service, this))
{
    setBackgroundColor(Qt::transparent);
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("SharePanelViewController")));
    connect(m_panel, &SharePanel::finished, this, [this] { dismissViewControllerAnimated(true); });
}

SharePanelViewController *SharePanelViewController::present(ViewController *host, const ShareRequest &request,
                                                             SocialShareService *service)
{
    auto *panel = new SharePanelViewController(request, service);
    if (host)
        host->presentViewController(panel, true);
    else if (Window *window = Window::keyWindow())
        window->presentViewController(panel, true);
    return panel;
}

} // namespace kelo
