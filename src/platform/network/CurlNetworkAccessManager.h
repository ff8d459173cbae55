#pragma once
// The network access manager of every road the app fetches through (the API client, QML's images,
// the photo browser): its http(s) requests run on the transport's worker (CurlWorker), which bounds
// each one by construction, whatever the server does and however busy this thread is:
//  - a body is cut in the very call that would take it past the cap (the request's MaxBytes, else
//    the manager's), so bytes past it are never taken in; an announced length past it ends the
//    transfer before its body; the reply fails with ProtocolFailure;
//  - a header section past 64 KB or 200 lines, or a chunk-size line past 1 KB, fails as a bad reply
//    (ProtocolFailure);
//  - a total time limit (the request's TimeLimit, else the manager's) ends the transfer in any state,
//    across redirect hops too, with TimeoutError; StallLimit ends one that moves no byte that long;
//  - HTTP/1.1 only, no proxy, bodies asked for as they are ("Accept-Encoding: identity") and never
//    unpacked;
//  - each manager's requests run in its pool (setPool): the API's and the pictures' have a worker
//    thread and connections of their own, so pictures never hold an API request, whatever host
//    they share. The API's pool opens a connection for every request that finds none free; the
//    pictures' opens at most six to a host;
//  - a host name is looked up within the request's time limit and never holds anything else: a
//    name server that never answers fails only the requests to that name, each at its time;
//  - a request that may change something on the server (any method but GET, HEAD, OPTIONS,
//    TRACE) goes on a connection of its own and is never sent twice: if the connection dies, it
//    fails (RemoteHostClosedError). Reads may be sent again on a fresh connection when a kept-alive
//    one turns out dead;
//  - a reply whose Content-Length values disagree fails as a bad reply (ProtocolFailure);
//  - redirects are followed by our own code under the request's redirect policy (the manager's
//    by default); one refused by it fails with InsecureRedirectError, and a hop to another origin
//    never carries our own headers (access_token, Authorization, Cookie).
// An ended transfer closes its connection at once, so the requests behind it go on. Other schemes
// (file:, qrc:, data:) are Qt's own. With a cache set, a GET's answer is kept, used again while its
// max-age or Expires says it is fresh, and asked for again with its validators (ETag,
// Last-Modified) otherwise. No cookies are kept.
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace kelo {

class CurlNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    // Request attributes that override the manager's settings for one request.
    static constexpr QNetworkRequest::Attribute MaxBytesAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 101);
    static constexpr QNetworkRequest::Attribute TimeLimitAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 102);
    static constexpr QNetworkRequest::Attribute StallLimitAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 103);

    // The transport's pools (see above). A manager's requests run in the API's unless it says
    // otherwise.
    enum class Pool { Api, Pictures };

    explicit CurlNetworkAccessManager(QObject *parent = nullptr);

    void setPool(Pool pool) { m_pool = pool; }
    Pool pool() const { return m_pool; }

    void setMaxReplyBytes(qint64 bytes) { m_maxBytes = bytes; }
    qint64 maxReplyBytes() const { return m_maxBytes; }
    void setTimeLimitMs(int ms) { m_timeLimitMs = ms; }
    int timeLimitMs() const { return m_timeLimitMs; }

    // Whether `reply` (of any manager) was ended because its body passed the cap.
    static bool wasCut(const QNetworkReply *reply);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    qint64 m_maxBytes = 8 * 1024 * 1024;
    int m_timeLimitMs = 30000;
    Pool m_pool = Pool::Api;
};

} // namespace kelo
