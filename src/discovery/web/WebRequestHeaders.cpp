/*
 * Decides which headers an in-app page's request carries, and whether a main-frame redirect may be
 * followed, by matching a URL's scheme, host and port against the app's own base URLs. The request
 * overload passes only the app's own load on to the address overload.
 */
#include "WebRequestHeaders.h"

#include "AppContext.h"

namespace kelo {

namespace {
int effectivePort(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}
} // namespace

bool isOwnServer(const QUrl &url, const QList<QUrl> &ownBases)
{
    // A URL without a host never matches, even against a base that lacks one too.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    for (const QUrl &base : ownBases) {
        if (base.isValid() && base.scheme().compare(url.scheme(), Qt::CaseInsensitive) == 0
            && base.host().compare(url.host(), Qt::CaseInsensitive) == 0 && effectivePort(base) == effectivePort(url))
            return true;
    }
    return false;
}

HeaderList webRequestHeaders(const QUrl &url, const QList<QUrl> &ownBases, const QString &version,
                             const QString &token)
{
    HeaderList headers;
    if (!isOwnServer(url, ownBases))
        return headers;
    // access_version always goes to our servers, even when empty; the token only when non-empty.
    headers.append({QByteArrayLiteral("access_version"), version.toUtf8()});
    if (!token.isEmpty())
        headers.append({QByteArrayLiteral("access_token"), token.toUtf8()});
    return headers;
}

HeaderList webRequestHeaders(const WebRequest &request, const QList<QUrl> &ownBases, const QString &version,
                             const QString &token)
{
    // The app's own load is the page's, has no initiator and is the load's own address; a
    // redirected leg of it (another address) gets nothing here: what it carries is the first leg's.
    const bool appLoad = request.mainFrame && request.initiator.isEmpty() && request.url == request.firstPartyUrl;
    if (!appLoad)
        return {};
    return webRequestHeaders(request.url, ownBases, version, token);
}

bool mayFollowRedirect(const QUrl &loadStart, const QUrl &target, const QList<QUrl> &ownBases)
{
    // Only loads that began on our servers are restricted: our host to another host gives false.
    return !isOwnServer(loadStart, ownBases) || isOwnServer(target, ownBases);
}

QList<QUrl> ownServerBases()
{
    return {QUrl(AppContext::apiBaseUrl()), QUrl(AppContext::imageBaseUrl())};
}

} // namespace kelo
