#include "CurlWorker.h"

#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <arpa/inet.h>
#include <curl/curl.h>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <system_error>
#include <thread>

namespace kelo::transport {

namespace {

std::atomic_int g_timeLimitCap{0};
std::atomic<qint64> g_largestBody{0};
std::atomic_int g_badReplies{0};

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
    QByteArray told; // the body's length as told, once or in several values that must agree
    for (const auto &[name, value] : std::as_const(t->responseHeaders)) {
        const QByteArray lower = name.toLower();
        if (lower == "location") {
            location = value;
        } else if (lower == "content-length") {
            // Lengths that disagree ("50000000, 5", or two headers) leave the body's end unknown:
            // a bad reply, whichever one curl would go by.
            for (const QByteArray &part : value.split(',')) {
                const QByteArray one = part.trimmed();
                if (!told.isNull() && one != told) {
                    t->stop = Stop::BadHead;
                    return 0;
                }
                told = one;
            }
            announced = told.toLongLong();
        } else if (lower == "transfer-encoding" && value.toLower().contains("chunked")) {
            t->chunked = true;
        }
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

// ---- Name lookups, off the workers ----
//
// curl's own resolver runs getaddrinfo() on a thread of its own, and removing a transfer that is
// still looking up (its time limit, an abort, a deleted reply, the exit) waits for that thread: a
// name server that never answers would hold the worker, and every transfer on it, as long as the
// system's resolver keeps trying. So curl never looks up a name here. A hop to a host name first
// has it looked up by getaddrinfo() on a detached thread of its own, and only then gets a curl
// handle, with the addresses handed over by CURLOPT_RESOLVE (curl takes an address literal as it
// is). Until then the hop has no handle, so its time limit, an abort or the exit ends it by
// forgetting it, at once. The lookup thread shares only two things with the rest, both held by
// shared pointers and so alive as long as it needs them: the Lookup it fills, and the Waker through
// which it wakes the worker. It may outlive the transfer, the worker and the process's statics: it
// touches the multi handle only under the Waker's lock and only while the worker still has it set
// (the worker clears it, under that lock, before freeing the handle), and nothing else of ours.

struct Waker {
    std::mutex mutex;
    CURLM *multi = nullptr; // under mutex; cleared before the handle is freed
};

struct Lookup {
    std::mutex mutex;
    bool done = false;             // under mutex
    std::string addresses;         // under mutex: as CURLOPT_RESOLVE takes them; empty: none found
    Clock::time_point started;     // the worker's own
};

namespace {

// The worker's key for a host: as curl sees it in the address (an international name in its
// ASCII form), lower case.
QString hostOf(const QUrl &url)
{
    return url.host(QUrl::FullyEncoded).toLower();
}

// Starts looking `host` up; false when no thread could be started.
bool lookUp(const std::shared_ptr<Lookup> &lookup, const std::shared_ptr<Waker> &waker, const std::string &host)
{
    try {
        std::thread([lookup, waker, host] {
            pthread_setname_np(pthread_self(), "kelo lookup");
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo *found = nullptr;
            std::string addresses;
            if (getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0) {
                for (const addrinfo *a = found; a; a = a->ai_next) {
                    char text[INET6_ADDRSTRLEN] = {};
                    std::string one;
                    if (a->ai_family == AF_INET
                        && inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(a->ai_addr)->sin_addr, text, sizeof text))
                        one = text;
                    else if (a->ai_family == AF_INET6
                             && inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 *>(a->ai_addr)->sin6_addr, text,
                                          sizeof text))
                        one = std::string("[") + text + "]";
                    if (one.empty() || (',' + addresses + ',').find(',' + one + ',') != std::string::npos)
                        continue;
                    addresses += (addresses.empty() ? "" : ",") + one;
                }
                freeaddrinfo(found);
            }
            {
                std::lock_guard lock(lookup->mutex);
                lookup->addresses = std::move(addresses);
                lookup->done = true;
            }
            std::lock_guard lock(waker->mutex);
            if (waker->multi)
                curl_multi_wakeup(waker->multi);
        }).detach();
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

bool lookupDone(Lookup &lookup)
{
    std::lock_guard lock(lookup.mutex);
    return lookup.done;
}

// Methods that change nothing on the server (RFC 9110 §9.2.1): only these may go on a kept-alive
// connection, where curl sends a request again when the connection turns out dead.
bool isSafeMethod(const QByteArray &method)
{
    return method == "GET" || method == "HEAD" || method == "OPTIONS" || method == "TRACE";
}

} // namespace

// One pool: its thread, its multi handle, its transfers.
struct Lane {
    Pool pool = Pool::Api;
    CURLM *multi = nullptr;
    std::shared_ptr<Waker> waker = std::make_shared<Waker>();
    std::thread thread;
    QMutex queueMutex;
    QList<std::shared_ptr<Transfer>> incoming;
    bool stopping = false;                       // under queueMutex
    QList<std::shared_ptr<Transfer>> running;    // the worker's own
    struct Known {
        std::string addresses;
        Clock::time_point until;
    };
    QHash<QString, Known> known;                          // names looked up lately
    QHash<QString, std::shared_ptr<Lookup>> looking;      // lookups under way, one per name

    explicit Lane(Pool pool);
    ~Lane();
    void run();
    void takeIncoming();
    bool startHop(const std::shared_ptr<Transfer> &t);
    void addHandle(const std::shared_ptr<Transfer> &t, const std::string &addresses);
    void takeLookups();
    void endHop(Transfer &t);
    void finish(const std::shared_ptr<Transfer> &t, QNetworkReply::NetworkError error, const QString &text,
                bool cut = false, bool answered = false);
    void hopDone(const std::shared_ptr<Transfer> &t, CURLcode code);
    int sweep(); // ends what is past its time; the milliseconds until the next deadline
};

struct CurlWorker::Private {
    std::unique_ptr<Lane> api;
    std::unique_ptr<Lane> pictures;
    Lane &lane(Pool pool) { return pool == Pool::Pictures ? *pictures : *api; }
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
    d->api = std::make_unique<Lane>(Pool::Api);
    d->pictures = std::make_unique<Lane>(Pool::Pictures);
}

CurlWorker::~CurlWorker()
{
    // Returns at once whatever is being looked up: no transfer waiting for a name has a curl handle.
    d->api.reset();
    d->pictures.reset();
    curl_global_cleanup();
}

Lane::Lane(Pool pool) : pool(pool)
{
    multi = curl_multi_init();
    waker->multi = multi;
    // API requests are independent of one another: each gets a connection of its own when none is
    // free. Pictures come many at once from one host; six connections to it are plenty.
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, pool == Pool::Pictures ? 6L : 0L);
    curl_multi_setopt(multi, CURLMOPT_PIPELINING, long(CURLPIPE_NOTHING));
    thread = std::thread([this] { run(); });
}

Lane::~Lane()
{
    {
        QMutexLocker lock(&queueMutex);
        stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    {
        std::lock_guard lock(waker->mutex);
        waker->multi = nullptr; // a lookup still under way wakes nobody from here on
    }
    for (const auto &t : std::as_const(running))
        endHop(*t);
    running.clear();
    incoming.clear();
    curl_multi_cleanup(multi);
}

void CurlWorker::setTimeLimitCap(int ms) { g_timeLimitCap.store(qMax(0, ms)); }
int CurlWorker::timeLimitCap() { return g_timeLimitCap.load(); }
qint64 CurlWorker::largestBodyTaken() { return g_largestBody.load(); }
void CurlWorker::resetLargestBodyTaken() { g_largestBody.store(0); }
int CurlWorker::badRepliesRefused() { return g_badReplies.load(); }
void CurlWorker::resetBadRepliesRefused() { g_badReplies.store(0); }

void CurlWorker::start(std::shared_ptr<Transfer> transfer)
{
    const int limit = cappedLimit(transfer->timeLimitMs);
    const auto now = Clock::now();
    if (limit > 0)
        transfer->deadline = now + std::chrono::milliseconds(limit);
    transfer->lastProgress = now;
    transfer->stallLimitMs = transfer->stallLimitMs > 0 ? cappedLimit(transfer->stallLimitMs) : 0;
    Lane &lane = d->lane(transfer->pool);
    {
        QMutexLocker lock(&lane.queueMutex);
        lane.incoming.append(std::move(transfer));
    }
    curl_multi_wakeup(lane.multi);
}

void CurlWorker::cancel(const std::shared_ptr<Transfer> &transfer)
{
    transfer->abortWanted.store(true);
    curl_multi_wakeup(d->lane(transfer->pool).multi);
}

void Lane::run()
{
    // As the thread lists and the debugger show it.
    pthread_setname_np(pthread_self(), pool == Pool::Pictures ? "kelo pictures" : "kelo transport");
    for (;;) {
        {
            QMutexLocker lock(&queueMutex);
            if (stopping)
                return;
        }
        takeIncoming();
        takeLookups();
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

void Lane::takeIncoming()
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

// A hop to an address literal gets its handle at once; one to a name when the name is looked up.
bool Lane::startHop(const std::shared_ptr<Transfer> &t)
{
    const QString scheme = t->hopUrl.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    const QString host = hostOf(t->hopUrl);
    if (host.isEmpty() || !QHostAddress(host).isNull()) {
        addHandle(t, std::string());
        return true;
    }
    const auto now = Clock::now();
    const auto kept = known.constFind(host);
    if (kept != known.cend() && kept->until > now) {
        addHandle(t, kept->addresses);
        return true;
    }
    std::shared_ptr<Lookup> &lookup = looking[host];
    if (lookup && (lookupDone(*lookup) || now - lookup->started >= std::chrono::milliseconds(CurlWorker::kLookupTimeLimitMs)))
        lookup.reset(); // ended with nobody waiting for it, or given up: looked up afresh
    if (!lookup) {
        lookup = std::make_shared<Lookup>();
        lookup->started = now;
        if (!lookUp(lookup, waker, host.toStdString())) {
            lookup->done = true; // found nothing: the hop fails as a host not found
            t->lookup = std::exchange(lookup, nullptr);
            looking.remove(host);
            return true;
        }
    }
    t->lookup = lookup;
    return true;
}

// Hands each hop whose name has been looked up to curl, and fails those whose name has none or
// whose lookup has taken too long.
void Lane::takeLookups()
{
    const auto now = Clock::now();
    const QList<std::shared_ptr<Transfer>> current = running;
    for (const auto &t : current) {
        if (!t->lookup)
            continue;
        const std::shared_ptr<Lookup> lookup = t->lookup;
        bool done = false;
        std::string addresses;
        {
            std::lock_guard lock(lookup->mutex);
            done = lookup->done;
            addresses = lookup->addresses;
        }
        const QString host = hostOf(t->hopUrl);
        if (!done && now - lookup->started < std::chrono::milliseconds(CurlWorker::kLookupTimeLimitMs))
            continue;
        if (looking.value(host) == lookup) {
            looking.remove(host);
            if (!addresses.empty())
                known.insert(host, {addresses, now + std::chrono::milliseconds(CurlWorker::kLookupKeptMs)});
        }
        t->lookup.reset();
        if (addresses.empty())
            finish(t, QNetworkReply::HostNotFoundError, QStringLiteral("Host %1 not found").arg(host));
        else
            addHandle(t, addresses);
    }
}

void Lane::addHandle(const std::shared_ptr<Transfer> &t, const std::string &addresses)
{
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
    if (!addresses.empty()) {
        // The name as looked up off the worker: curl takes these and looks nothing up itself.
        const QString scheme = t->hopUrl.scheme().toLower();
        const int port = t->hopUrl.port(scheme == QLatin1String("https") ? 443 : 80);
        const std::string entry = hostOf(t->hopUrl).toStdString() + ':' + std::to_string(port) + ':' + addresses;
        t->resolveList = curl_slist_append(nullptr, entry.c_str());
        curl_easy_setopt(easy, CURLOPT_RESOLVE, t->resolveList);
    }
    // A request that changes something on the server is never sent twice by the transport: curl
    // sends a request again on a new connection when a kept-alive one it reused dies before any
    // answer, though the server may have read and carried it out. On a connection of its own there
    // is nothing to fall back to: if that one dies, the request fails and the student may try again.
    // Reads keep reusing connections, and may be sent again.
    if (!isSafeMethod(t->hopMethod))
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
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
}

void Lane::endHop(Transfer &t)
{
    t.lookup.reset(); // a lookup still under way goes on alone; its answer is not waited for
    if (t.easy) {
        // Removed before its end, the transfer's connection is closed, never kept for reuse. It has
        // no resolver thread of curl's to wait for (see above), so this returns at once.
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.headerList) {
        curl_slist_free_all(t.headerList);
        t.headerList = nullptr;
    }
    if (t.resolveList) {
        curl_slist_free_all(t.resolveList);
        t.resolveList = nullptr;
    }
}

void Lane::finish(const std::shared_ptr<Transfer> &t, QNetworkReply::NetworkError error, const QString &text, bool cut,
                  bool answered)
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

void Lane::hopDone(const std::shared_ptr<Transfer> &t, CURLcode code)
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
        ++g_badReplies;
        finish(t, QNetworkReply::ProtocolFailure, QStringLiteral("Bad reply head"));
        return;
    case Stop::BadChunk:
        ++g_badReplies;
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

int Lane::sweep()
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
        if (t->lookup)
            next = qMin(next, t->lookup->started + std::chrono::milliseconds(CurlWorker::kLookupTimeLimitMs));
    }
    if (next == Clock::time_point::max())
        return 1000;
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()) + 1;
}

} // namespace kelo::transport
