#include "RecordingServices.h"

namespace kelo {

bool RecordingDialler::dial(const QUrl &telUrl)
{
    calls.append(telUrl);
    return result;
}

bool RecordingLinkOpener::canOpenUrl(const QUrl &url) const
{
    if (accepts)
        return accepts(url);
    return url.isValid() && !url.scheme().isEmpty();
}

bool RecordingLinkOpener::openUrl(const QUrl &url)
{
    if (!canOpenUrl(url))
        return false;
    opened.append(url);
    return true;
}

void RecordingAppQuit::quit(int status)
{
    statuses.append(status);
    emit quitRequested(status);
}

} // namespace kelo
