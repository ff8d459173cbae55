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
    headers.append({QByteArrayLiteral("access_version"), version.toUtf8()});
    if (!token.isEmpty())
        headers.append({QByteArrayLiteral("access_token"), token.toUtf8()});
    return headers;
}

QList<QUrl> ownServerBases()
{
    return {QUrl(AppContext::apiBaseUrl()), QUrl(AppContext::imageBaseUrl())};
}

} // namespace kelo
