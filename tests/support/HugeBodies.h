#pragma once
// The huge and hostile replies of the reply-bounds table and benchmark, a fake server on a thread
// of its own to send them (one on the test's own thread sends only as fast as that thread lets it,
// and would spare the client the flood a real server sends), and the app's roads that fetch them.
#include "FakeServer.h"

#include <QStringList>
#include <QThread>
#include <functional>
#include <memory>

namespace kelo::test {

// What the server answers: a gigabyte body whose length is told, untold (until the connection
// closes) or chunked, or a chunked gzip one that unpacks to 36 times that; a header section that
// never ends; a megabyte of header lines; a body of a megabyte told, sent one byte a second; a
// chunked body whose first chunk-size line never ends. Every one is sent at once, as fast as the
// client reads.
enum class HugeBody { Told, Untold, Chunked, Gzip, EndlessHead, HeadBlock, Trickle, EndlessChunkLine };
inline constexpr HugeBody kHugeBodies[] = {HugeBody::Told,        HugeBody::Untold,    HugeBody::Chunked,
                                           HugeBody::Gzip,        HugeBody::EndlessHead, HugeBody::HeadBlock,
                                           HugeBody::Trickle,     HugeBody::EndlessChunkLine};
const char *hugeBodyName(HugeBody body);
kelo::fake::Fault hugeBodyFault(HugeBody body, const QByteArray &contentType);

// How such a reply must end: cut at the cap, refused as a bad reply, or ended by its time limit.
enum class Ending { Cut, Bad, TimedOut };
Ending endingOf(HugeBody body);

// What comes before it: nothing, a 302 or a 307 to it on the same server, or a chain of five 302s.
enum class Redirect { None, Found, Temporary, Chain };
inline constexpr Redirect kRedirects[] = {Redirect::None, Redirect::Found, Redirect::Temporary, Redirect::Chain};
const char *redirectName(Redirect redirect);

// The app's roads: the API client's three kinds of request, QML's images, the photo browser's loader.
enum class Road { ApiGet, ApiPost, ApiUpload, QmlImage, Browser };
inline constexpr Road kRoads[] = {Road::ApiGet, Road::ApiPost, Road::ApiUpload, Road::QmlImage, Road::Browser};
const char *roadName(Road road);
inline bool isImageRoad(Road road) { return road == Road::QmlImage || road == Road::Browser; }
// The byte cap of the road's replies.
qint64 roadCap(Road road);

// Fetches on one road as the app does. Outcome of each request: the API reply's code; for an
// image, 1 when it shows and 0 when it failed; -1 when it had not ended within the time given.
class RoadRunner {
public:
    // `cacheDir`: the QML images' disk cache. The QML engine and its items are made here, so that
    // a measurement around run() sees only the requests.
    RoadRunner(Road road, const QString &cacheDir, int images = 7);
    ~RoadRunner();
    RoadRunner(const RoadRunner &) = delete;
    RoadRunner &operator=(const RoadRunner &) = delete;

    // One request to each address (an API path, or an image's whole address), all at once; waits
    // until every one has ended, or `timeoutMs`.
    QList<int> run(const QStringList &addresses, int timeoutMs);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// A FakeServer made, run and ended on its own thread. Calls into it wait for that thread.
class ServerOnItsOwnThread {
public:
    explicit ServerOnItsOwnThread(std::function<void(kelo::fake::FakeServer &)> setUp = {});
    ~ServerOnItsOwnThread();
    ServerOnItsOwnThread(const ServerOnItsOwnThread &) = delete;
    ServerOnItsOwnThread &operator=(const ServerOnItsOwnThread &) = delete;

    QString base() const { return m_base; }
    // Runs `call` with the server on its thread and returns when it is done.
    void run(const std::function<void(kelo::fake::FakeServer &)> &call);
    // Every request to `path` gets a huge `body` of `type`; returns the path to ask for: `path`
    // itself, or the start of the redirects before it (all on this server).
    QString offer(const QString &path, HugeBody body, const QByteArray &type, Redirect redirect);
    qint64 streamed();
    int openHugeBodies();

private:
    QThread m_thread;
    QObject *m_context = nullptr;
    kelo::fake::FakeServer *m_server = nullptr;
    QString m_base;
};

} // namespace kelo::test
