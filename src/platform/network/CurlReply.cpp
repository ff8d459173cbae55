/*
 * A QNetworkReply fed by a Transfer that it shares with the worker. The worker publishes results
 * into the transfer's Pending under its mutex and posts notify, which runs take() on this reply's
 * thread. take() drains the Pending and turns it into redirected, uploadProgress, metaDataChanged,
 * readyRead, downloadProgress and finished. Body bytes queue in m_chunks until readData consumes
 * them. A successful GET is written to the cache from there when end() runs. detach() clears the
 * receiver and notify under the mutex before cancelling, so no posted call can reach a reply that
 * is gone.
 */
#include "CurlReply.h"

#include "CurlWorker.h"
#include "TransportStart.h"

#include <QAbstractNetworkCache>
#include <QDateTime>
#include <QLocale>
#include <QNetworkCacheMetaData>
#include <QTimeZone>

namespace kelo::transport {

namespace {

QByteArray headerValue(const RawHeaders &headers, const QByteArray &name)
{
    // Header names match case-insensitively. Only the first of repeated headers is returned, and
    // an absent one gives an empty value.
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

QDateTime httpDate(const QByteArray &value)
{
    // Only the fixed "ddd, dd MMM yyyy hh:mm:ss GMT" form parses. An empty or differently
    // formatted value gives an invalid date, which stays invalid after the time zone is set.
    QDateTime date = QLocale::c().toDateTime(QString::fromLatin1(value.trimmed()),
                                             QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    date.setTimeZone(QTimeZone::utc());
    return date;
}

// Until when an answer may be used again without asking: its max-age, or else its Expires.
QDateTime expiryOf(const RawHeaders &headers)
{
    const QByteArray control = headerValue(headers, "Cache-Control").toLower();
    // max-age wins over Expires. For example, "public, max-age=300" takes the text after
    // "max-age=", cuts it at the first comma to get "300", and expires 300 s from now. A
    // non-numeric value reads as 0, which expires at once.
    const qsizetype at = control.indexOf("max-age=");
    if (at >= 0)
        return QDateTime::currentDateTimeUtc().addSecs(control.mid(at + 8).split(',').constFirst().trimmed().toLongLong());
    return httpDate(headerValue(headers, "Expires"));
}

} // namespace

CurlReply::CurlReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, std::shared_ptr<Transfer> transfer,
                     QAbstractNetworkCache *cache, QObject *parent)
    : QNetworkReply(parent), m_transfer(std::move(transfer)), m_cache(cache)
{
    setOperation(op);
    setRequest(request);
    setUrl(request.url());
    open(QIODevice::ReadOnly);
    {
        // The worker reads receiver and notify in publish under this same mutex. The lambda
        // captures this, which holds only because detach clears it before the reply dies.
        QMutexLocker lock(&m_transfer->mutex);
        m_transfer->receiver = this;
        m_transfer->notify = [this] { take(); };
    }
    // The lambda holds its own share of the transfer, so it stays alive until the worker has it
    // even if the reply is deleted first.
    whenStartsOpen([transfer = m_transfer] { CurlWorker::instance().start(transfer); });
}

CurlReply::CurlReply(const QNetworkRequest &request, QIODevice *cachedData, const RawHeaders &headers, QObject *parent)
    : QNetworkReply(parent)
{
    setOperation(QNetworkAccessManager::GetOperation);
    setRequest(request);
    setUrl(request.url());
    open(QIODevice::ReadOnly);
    setAttribute(QNetworkRequest::SourceIsFromCacheAttribute, true);
    // A null device gives an empty body. The device is owned here and freed at once.
    const QByteArray data = cachedData ? cachedData->readAll() : QByteArray();
    delete cachedData;
    // Answered on the next turn, as a network answer would be, once the caller has connected.
    QMetaObject::invokeMethod(
        this,
        [this, data, headers] {
            // m_cache is null for this reply and SourceIsFromCache is set, so setHead's 304 branch
            // and keepInCache both do nothing.
            setHead(200, "OK", headers);
            m_chunks.append(data);
            m_available = m_received = data.size();
            emit readyRead();
            emit downloadProgress(m_received, m_received);
            end(NoError, QString());
        },
        Qt::QueuedConnection);
}

CurlReply::~CurlReply()
{
    detach();
}

void CurlReply::detach()
{
    // After finishing or an earlier detach there is no transfer, so calling this again is
    // harmless.
    if (!m_transfer)
        return;
    {
        // From here the worker posts nothing more to this reply.
        QMutexLocker lock(&m_transfer->mutex);
        m_transfer->receiver = nullptr;
        m_transfer->notify = nullptr;
    }
    // The reply gives up its share right after queueing the cancel. The lambda's copy keeps the
    // transfer alive for the worker.
    whenStartsOpen([transfer = m_transfer] { CurlWorker::instance().cancel(transfer); });
    m_transfer.reset();
}

void CurlReply::abort()
{
    // A finished reply keeps its data and error; abort then does nothing.
    if (isFinished())
        return;
    detach();
    // Unread data is discarded; the error path in end() skips the cache.
    m_chunks.clear();
    m_available = 0;
    end(OperationCanceledError, QStringLiteral("Operation canceled"));
}

void CurlReply::close()
{
    abort();
    QNetworkReply::close();
}

qint64 CurlReply::bytesAvailable() const
{
    // The base class's own buffer counts too, alongside the chunks not yet read.
    return m_available + QNetworkReply::bytesAvailable();
}

qint64 CurlReply::readData(char *data, qint64 maxSize)
{
    // -1 means the end only once finished; 0 tells the reader more may come.
    if (m_available == 0)
        return isFinished() ? -1 : 0;
    qint64 copied = 0;
    // Whole chunks are consumed and a partial one is trimmed. For example, chunks of 5 and 5 bytes
    // with maxSize 7 take the first whole and 2 of the second, leaving 3.
    while (copied < maxSize && !m_chunks.isEmpty()) {
        QByteArray &first = m_chunks.first();
        const qint64 take = qMin<qint64>(maxSize - copied, first.size());
        memcpy(data + copied, first.constData(), size_t(take));
        copied += take;
        if (take == first.size())
            m_chunks.removeFirst();
        else
            first.remove(0, take);
    }
    m_available -= copied;
    return copied;
}

void CurlReply::take()
{
    // A notify queued before the transfer was dropped finds nothing and returns.
    if (!m_transfer)
        return;
    Transfer::Pending p;
    {
        QMutexLocker lock(&m_transfer->mutex);
        // Clearing notifyPosted lets the worker's next publish post again. The exchange resets the
        // whole Pending, so the announced length is copied back into the fresh one.
        m_transfer->notifyPosted = false;
        p = std::exchange(m_transfer->pending, Transfer::Pending());
        m_transfer->pending.expected = p.expected;
    }
    for (const QUrl &hop : std::as_const(p.redirects)) {
        setUrl(hop);
        emit redirected(hop);
    }
    if (p.sent >= 0)
        emit uploadProgress(p.sent, p.sendTotal);
    if (p.headReady) {
        // m_expected is set before setHead, which may overwrite it with a kept body's size on a
        // 304.
        m_expected = p.expected;
        setHead(p.status, p.reason, p.headers);
    }
    if (!p.data.isEmpty()) {
        qint64 bytes = 0;
        for (QByteArray &chunk : p.data) {
            bytes += chunk.size();
            m_chunks.append(std::move(chunk));
        }
        m_available += bytes;
        m_received += bytes;
        emit readyRead();
        // downloadProgress is skipped once the reply has finished.
        if (!isFinished())
            emit downloadProgress(m_received, m_expected);
    }
    // The transfer is dropped before end(), so a later abort or delete has nothing left to cancel.
    if (p.finished && !isFinished()) {
        if (p.finalUrl.isValid())
            setUrl(p.finalUrl);
        m_cut = p.cut;
        m_transfer.reset();
        // A transfer that did not get the server's whole answer leaves nothing partial to read.
        if (!p.answered) {
            m_chunks.clear(); // a failed transfer leaves nothing to read
            m_available = 0;
        }
        end(p.error, p.errorText);
    }
}

void CurlReply::setHead(int status, const QByteArray &reason, const RawHeaders &headers)
{
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, reason);
    // Repeated header names are joined, e.g. "Vary: A" then "Vary: B" gives "A, B".
    for (const auto &[name, value] : headers) {
        const QByteArray before = rawHeader(name);
        setRawHeader(name, before.isEmpty() ? value : before + ", " + value);
    }
    // If the cache has no data for the URL, the reply stays a plain 304 with no body.
    if (status == 304 && m_cache && operation() == QNetworkAccessManager::GetOperation) {
        // What we kept is still good: it is the answer.
        if (QIODevice *kept = m_cache->data(request().url())) {
            const QByteArray data = kept->readAll();
            delete kept;
            // Marking it as from the cache makes keepInCache skip storing the same body again.
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
            setAttribute(QNetworkRequest::SourceIsFromCacheAttribute, true);
            m_chunks.append(data);
            m_available += data.size();
            m_received += data.size();
            m_expected = data.size();
        }
    }
    emit metaDataChanged();
}

void CurlReply::end(NetworkError error, const QString &text)
{
    // The answer is kept before finished is emitted, and only on success.
    if (error == NoError)
        keepInCache();
    if (error != NoError) {
        // The error is set and errorOccurred emitted before finished, so a finished handler sees
        // the error.
        setError(error, text);
        emit errorOccurred(error);
    }
    setFinished(true);
    emit finished();
}

// A GET's whole answer, read by nobody yet, is kept unless it says not to be (no-store); whether it
// is used again without asking follows its own headers (see CurlNetworkAccessManager).
void CurlReply::keepInCache()
{
    // m_available equal to m_received means no byte has been read yet, so m_chunks still holds the
    // whole body; once anything has been read, nothing is kept.
    if (!m_cache || operation() != QNetworkAccessManager::GetOperation
        || attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200
        || attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool()
        || !request().attribute(QNetworkRequest::CacheSaveControlAttribute, true).toBool()
        || m_available != m_received)
        return;
    RawHeaders headers;
    for (const auto &pair : rawHeaderPairs())
        headers.append(pair);
    if (headerValue(headers, "Cache-Control").toLower().contains("no-store"))
        return;
    QNetworkCacheMetaData meta;
    meta.setUrl(request().url()); // the address it is asked by again
    meta.setRawHeaders(headers);
    meta.setSaveToDisk(true);
    // A missing Last-Modified gives an invalid date, so a later request sends no
    // If-Modified-Since.
    meta.setLastModified(httpDate(headerValue(headers, "Last-Modified")));
    meta.setExpirationDate(expiryOf(headers));
    QIODevice *device = m_cache->prepare(meta);
    // The cache may decline the entry, and then nothing is kept.
    if (!device)
        return;
    for (const QByteArray &chunk : std::as_const(m_chunks))
        device->write(chunk);
    // Inserting commits the written device. Until then the entry is not in the cache.
    m_cache->insert(device);
}

} // namespace kelo::transport
