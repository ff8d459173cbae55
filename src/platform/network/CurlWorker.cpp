#include "CurlWorker.h"

#include <QMutex>
#include <QSet>
#include <curl/curl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>

namespace kelo::transport {

namespace {

std::atomic_int g_timeLimitCap{0};
std::atomic<qint64> g_largestBody{0};

int cappedLimit(int ms)
{
    const int cap = g_timeLimitCap.load();
    if (cap <= 0)
        return ms;
    return ms <= 0 ? cap : qMin(ms, cap);
}

QByteArray origin(const QUrl &url)
{
    return (url.scheme().toLower() + QLatin1String("://") + url.host().toLower() + QLatin1Char(':')
            + QString::number(url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80)))
        .toUtf8();
}

bool redirectAllowed(QNetworkRequest::RedirectPolicy policy, const QUrl &from, const QUrl &to)
{
    const QString scheme = to.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    switch (policy) {
    case QNetworkRequest::SameOriginRedirectPolicy:
        return origin(from) == origin(to);
    case QNetworkRequest::NoLessSafeRedirectPolicy:
        return !(from.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http"));
    default:
        return false;
    }
}

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Headers that only the first origin may see.
bool isPrivateHeader(const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    return lower == "access_token" || lower == "authorization" || lower == "cookie";
}

QNetworkReply::NetworkError errorForStatus(int status)
{
    switch (status) {
    case 401: return QNetworkReply::AuthenticationRequiredError;
    case 403: return QNetworkReply::ContentAccessDenied;
    case 404: return QNetworkReply::ContentNotFoundError;
    case 405: return QNetworkReply::ContentOperationNotPermittedError;
    case 407: return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409: return QNetworkReply::ContentConflictError;
    case 410: return QNetworkReply::ContentGoneError;
    case 500: return QNetworkReply::InternalServerError;
    case 501: return QNetworkReply::OperationNotImplementedError;
    case 503: return QNetworkReply::ServiceUnavailableError;
    default: break;
    }
    if (status >= 400 && status < 500)
        return QNetworkReply::UnknownContentError;
    if (status >= 500)
        return QNetworkReply::UnknownServerError;
    return QNetworkReply::NoError;
}

QNetworkReply::NetworkError errorForCurl(CURLcode code)
{
    switch (code) {
    case CURLE_OK: return QNetworkReply::NoError;
    case CURLE_COULDNT_CONNECT: return QNetworkReply::ConnectionRefusedError;
    case CURLE_COULDNT_RESOLVE_HOST: return QNetworkReply::HostNotFoundError;
    case CURLE_OPERATION_TIMEDOUT: return QNetworkReply::TimeoutError;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE: return QNetworkReply::RemoteHostClosedError;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return QNetworkReply::SslHandshakeFailedError;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return QNetworkReply::ProtocolUnknownError;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_OUT_OF_MEMORY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_WRITE_ERROR: return QNetworkReply::ProtocolFailure;
    case CURLE_ABORTED_BY_CALLBACK: return QNetworkReply::OperationCanceledError;
    default: return QNetworkReply::UnknownNetworkError;
    }
}

// ---- curl's callbacks, on the worker ----

size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t length = size * count;
    t->headerBytes += qint64(length);
    ++t->headerLines;
    t->lastProgress = Clock::now();
    if (t->headEnded)
        return length; // a chunked body's trailer: bounded by the body's cap
    if (t->headerBytes > kMaxHeaderBytes || t->headerLines > kMaxHeaderLines) {
        t->stop = Stop::BadHead;
        return 0;
    }
    QByteArray line(data, qsizetype(length));
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.startsWith("HTTP/")) {
        const QList<QByteArray> parts = line.split(' ');
        t->status = parts.value(1).toInt();
        t->reason = parts.size() > 2 ? line.mid(parts.at(0).size() + parts.at(1).size() + 2) : QByteArray();
        t->responseHeaders.clear();
        return length;
    }
    if (!line.isEmpty()) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            t->stop = Stop::BadHead;
            return 0;
        }
        t->responseHeaders.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        return length;
    }
    // The end of a header section.
    if (t->status >= 100 && t->status < 200)
        return length; // an interim answer: the real one follows
    t->headEnded = true;
    QByteArray location;
    qint64 announced = -1;
    for (const auto &[name, value] : std::as_const(t->responseHeaders)) {
        const QByteArray lower = name.toLower();
        if (lower == "location")
            location = value;
        else if (lower == "content-length")
            announced = value.toLongLong();
        else if (lower == "transfer-encoding" && value.toLower().contains("chunked"))
            t->chunked = true;
    }
    if (isRedirectStatus(t->status) && !location.isEmpty()
        && t->redirectPolicy != QNetworkRequest::ManualRedirectPolicy) {
        const QUrl target = t->hopUrl.resolved(QUrl::fromEncoded(location));
        if (t->redirects >= t->maxRedirects)
            t->stop = Stop::TooManyRedirects;
        else if (!redirectAllowed(t->redirectPolicy, t->hopUrl, target))
            t->stop = Stop::OffOrigin;
        else {
            t->stop = Stop::Redirect;
            t->redirectTo = target;
        }
        return 0; // the redirect's own body is never read
    }
    if (t->maxBytes > 0 && announced > t->maxBytes) {
        t->stop = Stop::TooLarge;
        return 0;
    }
    const int status = t->status;
    const QByteArray reason = t->reason;
    const RawHeaders headers = t->responseHeaders;
    t->publish([&](Transfer::Pending &p) {
        p.headReady = true;
        p.status = status;
        p.reason = reason;
        p.headers = headers;
        p.expected = t->chunked ? -1 : announced;
    });
    return length;
}

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t length = size * count;
    // Refused whole, in this very call: the bytes past the cap are never taken in.
    if (t->maxBytes > 0 && t->bodyBytes + qint64(length) > t->maxBytes) {
        t->stop = Stop::TooLarge;
        return 0;
    }
    t->bodyBytes += qint64(length);
    if (t->bodyBytes > g_largestBody.load())
        g_largestBody.store(t->bodyBytes); // the worker is the only writer
    t->lastProgress = Clock::now();
    QByteArray taken;
    if (t->chunked) {
        if (!t->chunks.feed(data, length, taken)) {
            t->stop = Stop::BadChunk;
            return 0;
        }
    } else {
        taken = QByteArray(data, qsizetype(length));
    }
    if (!taken.isEmpty())
        t->publish([&](Transfer::Pending &p) { p.data.append(std::move(taken)); });
    return length;
}

int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t sendTotal, curl_off_t sent)
{
    auto *t = static_cast<Transfer *>(user);
    if (t->abortWanted.load())
        return 1;
    if (sent != t->sentSoFar && sendTotal > 0) {
        t->sentSoFar = sent;
        t->lastProgress = Clock::now();
        t->publish([&](Transfer::Pending &p) {
            p.sent = sent;
            p.sendTotal = sendTotal;
        });
    }
    return 0;
}

int onSocket(void *, curl_socket_t fd, curlsocktype purpose)
{
    if (purpose == CURLSOCKTYPE_IPCXN) {
        const int bytes = CurlWorker::kSocketReceiveBytes;
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    }
    return CURL_SOCKOPT_OK;
}

} // namespace

struct CurlWorker::Private {
    CURLM *multi = nullptr;
    std::thread thread;
    QMutex queueMutex;
    QList<std::shared_ptr<Transfer>> incoming;
    bool stopping = false;                       // under queueMutex
    QList<std::shared_ptr<Transfer>> running;    // the worker's own

    void run();
    void takeIncoming();
    bool startHop(const std::shared_ptr<Transfer> &t);
    void endHop(Transfer &t);
    void finish(const std::shared_ptr<Transfer> &t, QNetworkReply::NetworkError error, const QString &text,
                bool cut = false, bool answered = false);
    void hopDone(const std::shared_ptr<Transfer> &t, CURLcode code);
    int sweep(); // ends what is past its time; the milliseconds until the next deadline
};

CurlWorker &CurlWorker::instance()
{
    // Ended by the static's destructor at exit, before the leak checker looks.
    static CurlWorker worker;
    return worker;
}

CurlWorker::CurlWorker() : d(std::make_unique<Private>())
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    d->multi = curl_multi_init();
    curl_multi_setopt(d->multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
    curl_multi_setopt(d->multi, CURLMOPT_PIPELINING, long(CURLPIPE_NOTHING));
    d->thread = std::thread([this] { d->run(); });
}

CurlWorker::~CurlWorker()
{
    {
        QMutexLocker lock(&d->queueMutex);
        d->stopping = true;
    }
    curl_multi_wakeup(d->multi);
    d->thread.join();
    for (const auto &t : std::as_const(d->running))
        d->endHop(*t);
    d->running.clear();
    d->incoming.clear();
    curl_multi_cleanup(d->multi);
    curl_global_cleanup();
}

void CurlWorker::setTimeLimitCap(int ms) { g_timeLimitCap.store(qMax(0, ms)); }
int CurlWorker::timeLimitCap() { return g_timeLimitCap.load(); }
qint64 CurlWorker::largestBodyTaken() { return g_largestBody.load(); }
void CurlWorker::resetLargestBodyTaken() { g_largestBody.store(0); }

void CurlWorker::start(std::shared_ptr<Transfer> transfer)
{
    const int limit = cappedLimit(transfer->timeLimitMs);
    const auto now = Clock::now();
    if (limit > 0)
        transfer->deadline = now + std::chrono::milliseconds(limit);
    transfer->lastProgress = now;
    transfer->stallLimitMs = transfer->stallLimitMs > 0 ? cappedLimit(transfer->stallLimitMs) : 0;
    {
        QMutexLocker lock(&d->queueMutex);
        d->incoming.append(std::move(transfer));
    }
    curl_multi_wakeup(d->multi);
}

void CurlWorker::cancel(const std::shared_ptr<Transfer> &transfer)
{
    transfer->abortWanted.store(true);
    curl_multi_wakeup(d->multi);
}

void CurlWorker::Private::run()
{
    pthread_setname_np(pthread_self(), "kelo transport"); // as the thread lists and the debugger show it
    for (;;) {
        {
            QMutexLocker lock(&queueMutex);
            if (stopping)
                return;
        }
        takeIncoming();
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            for (const auto &t : std::as_const(running)) {
                if (t->easy == message->easy_handle) {
                    const std::shared_ptr<Transfer> held = t;
                    hopDone(held, message->data.result);
                    break;
                }
            }
        }
        const int waitMs = qBound(1, sweep(), 1000);
        curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    }
}

void CurlWorker::Private::takeIncoming()
{
    QList<std::shared_ptr<Transfer>> taken;
    {
        QMutexLocker lock(&queueMutex);
        taken.swap(incoming);
    }
    for (const auto &t : std::as_const(taken)) {
        t->hopUrl = t->url;
        t->hopMethod = t->method;
        t->hopSendsBody = !t->body.isEmpty() || t->method == "POST" || t->method == "PUT";
        running.append(t);
        if (!startHop(t))
            finish(t, QNetworkReply::ProtocolUnknownError, QStringLiteral("Protocol is unknown"));
    }
}

bool CurlWorker::Private::startHop(const std::shared_ptr<Transfer> &t)
{
    const QString scheme = t->hopUrl.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    CURL *easy = curl_easy_init();
    t->easy = easy;
    t->status = 0;
    t->reason.clear();
    t->responseHeaders.clear();
    t->headerBytes = 0;
    t->headerLines = 0;
    t->headEnded = false;
    t->bodyBytes = 0;
    t->chunked = false;
    t->chunks = ChunkDecoder();
    t->stop = Stop::None;
    t->redirectTo.clear();
    t->sentSoFar = -1;

    const QByteArray address = t->hopUrl.toEncoded();
    curl_easy_setopt(easy, CURLOPT_URL, address.constData()); // copied by curl
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_PROXY, ""); // never one from the environment
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Bodies stay the bytes they are: nothing is unpacked, and chunked framing is undone here,
    // so the cap counts what comes off the wire.
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(easy, CURLOPT_HTTP_TRANSFER_DECODING, 0L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, CurlWorker::kReadBufferBytes);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, onSocket);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());

    if (t->hopMethod == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (t->hopSendsBody) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.constData()); // lives as long as the transfer
        if (t->hopMethod != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t->hopMethod.constData());
    } else if (t->hopMethod != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t->hopMethod.constData());
    }

    curl_slist *list = nullptr;
    for (const auto &[name, value] : std::as_const(t->headers)) {
        if (t->tokenDropped && isPrivateHeader(name))
            continue;
        const QByteArray lower = name.toLower();
        // The transport sets these itself, for each hop.
        if (lower == "content-length" || lower == "host" || lower == "connection" || lower == "accept-encoding"
            || lower == "expect" || (!t->hopSendsBody && lower == "content-type"))
            continue;
        if (name.contains('\r') || name.contains('\n') || value.contains('\r') || value.contains('\n'))
            continue; // never lines of its own
        // curl drops a header given with nothing after its colon; "Name;" sends it empty.
        list = curl_slist_append(list, (value.isEmpty() ? name + ';' : name + ": " + value).constData());
    }
    list = curl_slist_append(list, "Accept-Encoding: identity");
    list = curl_slist_append(list, "Expect:");
    t->headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    curl_multi_add_handle(multi, easy);
    return true;
}

void CurlWorker::Private::endHop(Transfer &t)
{
    if (t.easy) {
        // Removed before its end, the transfer's connection is closed, never kept for reuse.
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.headerList) {
        curl_slist_free_all(t.headerList);
        t.headerList = nullptr;
    }
}

void CurlWorker::Private::finish(const std::shared_ptr<Transfer> &t, QNetworkReply::NetworkError error,
                                 const QString &text, bool cut, bool answered)
{
    endHop(*t);
    running.removeOne(t);
    const QUrl finalUrl = t->hopUrl;
    t->publish([&](Transfer::Pending &p) {
        p.finished = true;
        p.error = error;
        p.errorText = text;
        p.cut = cut;
        p.answered = answered;
        p.finalUrl = finalUrl;
    });
}

void CurlWorker::Private::hopDone(const std::shared_ptr<Transfer> &t, CURLcode code)
{
    switch (t->stop) {
    case Stop::Redirect: {
        endHop(*t);
        ++t->redirects;
        const QUrl next = t->redirectTo;
        if (origin(next) != origin(t->url))
            t->tokenDropped = true; // our headers never follow to another origin
        // A 303 (or a 301/302 after a POST) is fetched with GET and no body.
        if (t->status == 303 || ((t->status == 301 || t->status == 302) && t->hopMethod == "POST")) {
            if (t->hopMethod != "HEAD")
                t->hopMethod = "GET";
            t->hopSendsBody = false;
        }
        t->hopUrl = next;
        t->publish([&](Transfer::Pending &p) { p.redirects.append(next); });
        if (!startHop(t))
            finish(t, QNetworkReply::ProtocolUnknownError, QStringLiteral("Protocol is unknown"));
        return;
    }
    case Stop::TooLarge:
        finish(t, QNetworkReply::ProtocolFailure, QStringLiteral("Reply too large"), true);
        return;
    case Stop::BadHead:
        finish(t, QNetworkReply::ProtocolFailure, QStringLiteral("Bad reply head"));
        return;
    case Stop::BadChunk:
        finish(t, QNetworkReply::ProtocolFailure, QStringLiteral("Bad chunked body"));
        return;
    case Stop::OffOrigin:
        finish(t, QNetworkReply::InsecureRedirectError, QStringLiteral("Redirect refused"));
        return;
    case Stop::TooManyRedirects:
        finish(t, QNetworkReply::TooManyRedirectsError, QStringLiteral("Too many redirects"));
        return;
    case Stop::None:
        break;
    }
    if (code == CURLE_OK) {
        const QNetworkReply::NetworkError error = errorForStatus(t->status);
        finish(t, error, error == QNetworkReply::NoError ? QString() : QString::fromUtf8(t->reason), false, true);
        return;
    }
    finish(t, errorForCurl(code), QString::fromUtf8(curl_easy_strerror(code)));
}

int CurlWorker::Private::sweep()
{
    const auto now = Clock::now();
    auto next = Clock::time_point::max();
    const QList<std::shared_ptr<Transfer>> current = running;
    for (const auto &t : current) {
        if (t->abortWanted.load()) {
            finish(t, QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled"));
            continue;
        }
        auto due = t->deadline;
        if (t->stallLimitMs > 0)
            due = qMin(due, t->lastProgress + std::chrono::milliseconds(t->stallLimitMs));
        if (due <= now) {
            finish(t, QNetworkReply::TimeoutError, QStringLiteral("Operation timed out"));
            continue;
        }
        next = qMin(next, due);
    }
    if (next == Clock::time_point::max())
        return 1000;
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()) + 1;
}

} // namespace kelo::transport
