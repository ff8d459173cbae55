#include "LinkOpener.h"

#include <QDesktopServices>

namespace kelo {

bool DesktopLinkOpener::canOpenUrl(const QUrl &url) const
{
    return url.isValid() && !url.scheme().isEmpty();
}

bool DesktopLinkOpener::openUrl(const QUrl &url)
{
    if (!canOpenUrl(url))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace kelo
