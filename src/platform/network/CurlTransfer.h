#pragma once
// One HTTP exchange as the transport's worker runs it, and what it has to hand over to the reply
// that asked for it. The worker owns the curl side (one easy handle per hop, its header and body
// callbacks); the reply's thread takes the results through the shared part under `mutex`.
//
// Bounds, all held on the worker in the callbacks themselves, so a server can never make the
// transfer take in more than they allow, however fast it sends and however busy the app is:
//  - body bytes as they come off the wire (chunk framing and packed bytes included): the body
//    callback refuses the whole batch that would pass `maxBytes`, which ends the transfer;
//  - the header section: kMaxHeaderBytes and kMaxHeaderLines per response, past which it is a bad
//    reply (curl itself refuses a single line past 100 KB);
//  - a chunk-size line longer than kMaxChunkLineBytes is a bad reply;
//  - the total time (`timeLimitMs`, all hops together, looking up the host's name included) and,
//    for uploads, the time without any progress (`stallLimitMs`): the worker ends the transfer in
//    whatever state it is.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

typedef void CURL;
struct curl_slist;

namespace kelo::transport {

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;
using Clock = std::chrono::steady_clock;

inline constexpr qint64 kMaxHeaderBytes = 64 * 1024;
inline constexpr int kMaxHeaderLines = 200;
inline constexpr qint64 kMaxChunkLineBytes = 1024;

// Which of the transport's pools runs a transfer: each has its own worker thread, connections and
// limits, so that no transfer of one ever waits for the other's.
enum class Pool { Api, Pictures };

// A host name being looked up off the worker (see CurlWorker.cpp).
struct Lookup;

// Why the transport itself ended a transfer (beside curl's own result).
enum class Stop { None, TooLarge, BadHead, BadChunk, OffOrigin, TooManyRedirects, Redirect };

// Decodes a chunked body as its raw bytes come (curl hands them over undecoded, so the body cap
// counts what is on the wire and the size lines are bounded here).
class ChunkDecoder {
public:
    // Appends the data in `raw` to `out`; false when the framing is bad.
    bool feed(const char *raw, size_t size, QByteArray &out);

private:
    enum class State { Size, Data, DataEnd, Trailer, Done } m_state = State::Size;
    QByteArray m_line;
    qint64 m_left = 0;
};

struct Transfer {
    // ---- Set before the worker sees it; read-only afterwards ----
    QByteArray method;       // "GET", "POST", ...
    QUrl url;
    RawHeaders headers;      // as sent on the first hop
    QByteArray body;         // sent as it is (kept for a 307/308 hop)
    qint64 maxBytes = 0;     // of the body as it comes; 0: no cap
    int timeLimitMs = 0;     // all hops together; 0: none
    int stallLimitMs = 0;    // without any byte sent or taken; 0: none
    QNetworkRequest::RedirectPolicy redirectPolicy = QNetworkRequest::NoLessSafeRedirectPolicy;
    int maxRedirects = 50;
    Pool pool = Pool::Api;

    // ---- The worker's own ----
    CURL *easy = nullptr;
    curl_slist *headerList = nullptr;
    curl_slist *resolveList = nullptr;  // the hop's host and its looked-up addresses
    Clock::time_point deadline = Clock::time_point::max();
    Clock::time_point lastProgress;
    QUrl hopUrl;
    QByteArray hopMethod;
    bool hopSendsBody = false;
    std::shared_ptr<Lookup> lookup; // the name lookup this hop waits for before it has a handle
    bool tokenDropped = false;   // a hop left the first origin: our headers stay behind
    int redirects = 0;
    Stop stop = Stop::None;
    QUrl redirectTo;
    int status = 0;
    QByteArray reason;
    RawHeaders responseHeaders;
    qint64 headerBytes = 0;
    int headerLines = 0;
    bool headEnded = false;
    qint64 bodyBytes = 0;        // raw, this hop
    bool chunked = false;
    ChunkDecoder chunks;
    qint64 sentSoFar = -1;

    // ---- Shared with the reply (under mutex) ----
    QMutex mutex;
    QObject *receiver = nullptr;               // the reply; cleared as it goes
    std::function<void()> notify;              // runs on the receiver's thread
    bool notifyPosted = false;
    struct Pending {
        bool headReady = false;
        int status = 0;
        QByteArray reason;
        RawHeaders headers;
        QList<QByteArray> data;
        qint64 expected = -1;                  // the body's announced length
        qint64 sent = -1, sendTotal = -1;
        QList<QUrl> redirects;
        bool finished = false;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QString errorText;
        bool cut = false;                      // ended for its size
        bool answered = false;                 // the server's whole answer came (any status)
        QUrl finalUrl;
    } pending;

    std::atomic_bool abortWanted{false};

    // Hands `change` to the reply's side and wakes it (once until it has taken everything).
    void publish(const std::function<void(Pending &)> &change);
};

} // namespace kelo::transport
