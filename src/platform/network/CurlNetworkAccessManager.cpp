/*
 * Routes each http(s) request to a CurlReply on the transport's worker, and hands every other
 * scheme to Qt's own manager. A request becomes a Transfer: its method, headers, body, limits,
 * redirect policy and pool are taken from the request's attributes, falling back to the manager's
 * settings. For a GET with a cache set, a kept entry is checked first. It answers at once when
 * fresh or when the request prefers the cache. Otherwise the entry's validators are added to the
 * transfer so the server can answer 304.
 */
#include "CurlNetworkAccessManager.h"

#include "CurlReply.h"

#include <QAbstractNetworkCache>
#include <QDateTime>
#include <QLocale>
#include <QNetworkCacheMetaData>

namespace kelo {

using transport::CurlReply;
using transport::RawHeaders;
using transport::Transfer;

namespace {

QByteArray operationName(QNetworkAccessManager::Operation op, const QNetworkRequest &request)
{
    switch (op) {
    case QNetworkAccessManager::HeadOperation: return "HEAD";
    case QNetworkAccessManager::GetOperation: return "GET";
    case QNetworkAccessManager::PutOperation: return "PUT";
    case QNetworkAccessManager::PostOperation: return "POST";
    case QNetworkAccessManager::DeleteOperation: return "DELETE";
    // The verb comes from the request's CustomVerbAttribute as given.
    case QNetworkAccessManager::CustomOperation: return request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
    default: return "GET";
    }
}

QByteArray httpDateText(const QDateTime &date)
{
    // The C locale keeps day and month names in English whatever the user's locale. Converting to
    // UTC makes the literal GMT true, e.g. "Tue, 05 Mar 2024 14:00:00 GMT".
    return QLocale::c().toString(date.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

} // namespace

CurlNetworkAccessManager::CurlNetworkAccessManager(QObject *parent) : QNetworkAccessManager(parent) {}

bool CurlNetworkAccessManager::wasCut(const QNetworkReply *reply)
{
    // qobject_cast gives null for a reply that is not a CurlReply (e.g. Qt's own reply for a file:
    // URL), so such a reply reads as not cut.
    const auto *ours = qobject_cast<const CurlReply *>(reply);
    return ours && ours->wasCut();
}

QNetworkReply *CurlNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                       QIODevice *outgoingData)
{
    const QString scheme = request.url().scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QNetworkAccessManager::createRequest(op, request, outgoingData);

    auto transfer = std::make_shared<Transfer>();
    transfer->method = operationName(op, request);
    transfer->url = request.url();
    for (const QByteArray &name : request.rawHeaderList())
        transfer->headers.append({name, request.rawHeader(name)});
    if (outgoingData)
        transfer->body = outgoingData->readAll();
    // Each per-request attribute falls back to the manager's value when it is unset; a stall limit
    // has no manager default, so 0 (none).
    transfer->maxBytes = request.attribute(MaxBytesAttribute, m_maxBytes).toLongLong();
    transfer->timeLimitMs = request.attribute(TimeLimitAttribute, m_timeLimitMs).toInt();
    transfer->stallLimitMs = request.attribute(StallLimitAttribute, 0).toInt();
    transfer->redirectPolicy = QNetworkRequest::RedirectPolicy(
        request.attribute(QNetworkRequest::RedirectPolicyAttribute, int(redirectPolicy())).toInt());
    transfer->maxRedirects = request.maximumRedirectsAllowed();
    transfer->pool = m_pool == Pool::Pictures ? transport::Pool::Pictures : transport::Pool::Api;

    // Only GETs touch the cache. A null store means the reply neither reads nor keeps anything.
    QAbstractNetworkCache *store = op == GetOperation ? cache() : nullptr;
    const auto load = QNetworkRequest::CacheLoadControl(
        request.attribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork).toInt());
    // AlwaysNetwork drops the store entirely, so the answer is not kept either.
    if (store && load == QNetworkRequest::AlwaysNetwork)
        store = nullptr;
    // A ranged request is neither answered from nor validated against a kept whole body.
    if (store && !request.hasRawHeader("Range")) {
        const QNetworkCacheMetaData meta = store->metaData(request.url());
        // saveToDisk is what CurlReply::keepInCache sets, so only entries kept that way are used.
        if (meta.isValid() && meta.saveToDisk()) {
            RawHeaders kept;
            QByteArray etag;
            bool noCache = false;
            // Every kept header is carried into a cached reply, while the ETag and any no-cache
            // directive are noted along the way.
            for (const auto &[name, value] : meta.rawHeaders()) {
                kept.append({name, value});
                if (name.compare("ETag", Qt::CaseInsensitive) == 0)
                    etag = value;
                if (name.compare("Cache-Control", Qt::CaseInsensitive) == 0 && value.toLower().contains("no-cache"))
                    noCache = true;
            }
            // An entry with no max-age and no Expires has an invalid expiry date, so it is never
            // fresh and is always asked for again, unless the request prefers the cache.
            const bool fresh = !noCache && meta.expirationDate().isValid()
                && QDateTime::currentDateTimeUtc() <= meta.expirationDate();
            if (fresh || load == QNetworkRequest::PreferCache || load == QNetworkRequest::AlwaysCache) {
                // If the cache has metadata but no data device, this falls through to a network
                // request with validators.
                if (QIODevice *data = store->data(request.url()))
                    return new CurlReply(request, data, kept, this);
            }
            // With these headers the server may answer 304; CurlReply::setHead then serves the
            // kept body instead.
            if (!etag.isEmpty())
                transfer->headers.append({"If-None-Match", etag});
            if (meta.lastModified().isValid())
                transfer->headers.append({"If-Modified-Since", httpDateText(meta.lastModified())});
        }
    }
    // The store goes with the reply so that a 200 answer can be kept, or a 304 resolved.
    return new CurlReply(op, request, std::move(transfer), store, this);
}

} // namespace kelo
