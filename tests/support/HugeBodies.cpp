/*
 * Maps the HugeBody, Redirect and Road choices to fake-server faults, row labels and byte caps,
 * and drives both the requests and the server that answers them. RoadRunner builds its fetcher
 * once in the constructor: a QML engine with Image items for QmlImage, a RemoteImageLoader for
 * Browser, nothing for the API roads. run() then sends every address at once and spins the event
 * loop, filling a shared outcome list until no -1 is left or the time runs out.
 * ServerOnItsOwnThread keeps the FakeServer on a worker thread, and every call reaches it through
 * a blocking queued invocation, so the test thread waits while the server works.
 */
#include "HugeBodies.h"

#include "client/ZRWebClientCore.h"
#include "imagecache/RemoteImageCache.h"
#include "photos/ImageDownloadCap.h"
#include "photos/RemoteImageLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <vector>

namespace kelo::test {

using kelo::fake::Fault;

// Labels for test rows; "?" is returned only for a value outside the enum.
const char *hugeBodyName(HugeBody body)
{
    switch (body) {
    case HugeBody::Told: return "length told";
    case HugeBody::Untold: return "length untold";
    case HugeBody::Chunked: return "chunked";
    case HugeBody::Gzip: return "gzip 36:1";
    case HugeBody::EndlessHead: return "endless head";
    case HugeBody::HeadBlock: return "1 MB head";
    case HugeBody::Trickle: return "a byte a second";
    case HugeBody::EndlessChunkLine: return "endless chunk line";
    }
    return "?";
}

Fault hugeBodyFault(HugeBody body, const QByteArray &contentType)
{
    // 2^30 bytes, so Gzip asks for 36 × 2^30 unpacked bytes.
    constexpr qint64 gigabyte = qint64(1) << 30;
    using Framing = Fault::Framing;
    switch (body) {
    case HugeBody::Told: return Fault::hugeBody(gigabyte, Framing::Announced, contentType);
    case HugeBody::Untold: return Fault::hugeBody(gigabyte, Framing::UntilClose, contentType);
    case HugeBody::Chunked: return Fault::hugeBody(gigabyte, Framing::Chunked, contentType);
    case HugeBody::Gzip: return Fault::hugeBody(36 * gigabyte, Framing::Chunked, contentType).gzipped();
    // Size 0 for the framings where the header section or chunk line itself is the flood.
    case HugeBody::EndlessHead: return Fault::hugeBody(0, Framing::EndlessHead, contentType);
    case HugeBody::HeadBlock: return Fault::hugeBody(0, Framing::HeadBlock, contentType);
    // Told, and under every cap: only its time can end it.
    case HugeBody::Trickle: return Fault::hugeBody(1024 * 1024, Framing::Announced, contentType).trickled(1000);
    case HugeBody::EndlessChunkLine: return Fault::hugeBody(0, Framing::EndlessChunkLine, contentType);
    }
    // Reached only for a value outside the enum: an empty Fault.
    return Fault();
}

// Told, Untold, Chunked and Gzip are expected to be cut at the cap. Trickle stays under every cap,
// so only a timeout can end it. The header and chunk-line floods fall to default and must be
// refused as bad replies.
Ending endingOf(HugeBody body)
{
    switch (body) {
    case HugeBody::Told:
    case HugeBody::Untold:
    case HugeBody::Chunked:
    case HugeBody::Gzip: return Ending::Cut;
    case HugeBody::Trickle: return Ending::TimedOut;
    default: return Ending::Bad;
    }
}

const char *redirectName(Redirect redirect)
{
    switch (redirect) {
    case Redirect::None: return "direct";
    case Redirect::Found: return "302";
    case Redirect::Temporary: return "307";
    case Redirect::Chain: return "5 redirects";
    }
    return "?";
}

const char *roadName(Road road)
{
    switch (road) {
    case Road::ApiGet: return "API GET";
    case Road::ApiPost: return "API form POST";
    case Road::ApiUpload: return "API upload";
    case Road::QmlImage: return "QML image";
    case Road::Browser: return "photo browser";
    }
    return "?";
}

qint64 roadCap(Road road)
{
    // Image roads get the image download cap, the API roads the web client's reply cap.
    return isImageRoad(road) ? ImageDownloadCap::kMaxImageBytes : ZRWebClient::MaxReplyBytes;
}

// ---- RoadRunner ----

struct RoadRunner::Private {
    Road road;
    std::unique_ptr<QQmlEngine> engine;
    // Made up front and handed out in order across run() calls through nextImage; once they are
    // used up, later addresses get no item.
    std::vector<std::unique_ptr<QObject>> images;
    size_t nextImage = 0;
    std::unique_ptr<RemoteImageLoader> loader;
};

RoadRunner::RoadRunner(Road road, const QString &cacheDir, int images) : d(std::make_unique<Private>())
{
    d->road = road;
    // Only the two image roads need objects of their own; the API roads use ZRWebClient's static
    // calls.
    if (road == Road::QmlImage) {
        d->engine = std::make_unique<QQmlEngine>();
        // The cache is installed before any Image item is created from this engine.
        RemoteImageCache::install(d->engine.get(), cacheDir);
        QQmlComponent component(d->engine.get());
        component.setData("import QtQuick\nImage { asynchronous: true }", QUrl());
        for (int n = 0; n < images; ++n)
            d->images.emplace_back(component.create());
    } else if (road == Road::Browser) {
        d->loader = std::make_unique<RemoteImageLoader>();
    }
}

RoadRunner::~RoadRunner() = default;

QList<int> RoadRunner::run(const QStringList &addresses, int timeoutMs)
{
    // Shared, because the callbacks copy the pointer: a reply that comes after the timeout still
    // writes into a live list. Every slot starts at -1, meaning not ended.
    auto outcomes = std::make_shared<QList<int>>(QList<int>(addresses.size(), -1));
    std::vector<QObject *> items;
    if (d->road == Road::QmlImage) {
        for (const QString &address : addresses) {
            // Past the last prepared item the address gets a null entry, which ended() reads as
            // status 3 and records as 0.
            QObject *image = d->nextImage < d->images.size() ? d->images[d->nextImage++].get() : nullptr;
            items.push_back(image);
            if (image)
                image->setProperty("source", QUrl(address));
        }
    } else if (d->road == Road::Browser) {
        for (qsizetype n = 0; n < addresses.size(); ++n)
            d->loader->download(QUrl(addresses.at(n)), nullptr, {},
                                [outcomes, n](const QImage &image) { (*outcomes)[n] = image.isNull() ? 0 : 1; });
    } else {
        // GET and POST send the single form field content=x; Upload replaces it with an id map and
        // one 64×48 photo.
        ZRRequestMethod method = ZRRequestMethod::Get;
        QVariantMap params{{QStringLiteral("content"), QStringLiteral("x")}};
        if (d->road == Road::ApiPost) {
            method = ZRRequestMethod::Post;
        } else if (d->road == Road::ApiUpload) {
            method = ZRRequestMethod::Upload;
            QImage photo(64, 48, QImage::Format_RGB32);
            photo.fill(Qt::darkGreen);
            params = {{QStringLiteral("param"), QVariantMap{{QStringLiteral("id"), 1}}},
                      {QStringLiteral("photos"), QVariantList{photo}}};
        }
        for (qsizetype n = 0; n < addresses.size(); ++n)
            ZRWebClient::requestRawWithMethod(method, addresses.at(n), params, nullptr,
                                              [outcomes, n](const QJsonObject &dict) {
                                                  (*outcomes)[n] = dict.value(QStringLiteral("code")).toInt();
                                              });
    }
    // Image items report only through their status property, so it is polled here. For the other
    // roads items is empty and only the callbacks fill outcomes.
    const auto ended = [&] {
        for (size_t n = 0; n < items.size(); ++n) {
            const int status = items[n] ? items[n]->property("status").toInt() : 3;
            if (status == 1 || status == 3) // Image.Ready, Image.Error
                (*outcomes)[qsizetype(n)] = status == 1 ? 1 : 0;
        }
        return !outcomes->contains(-1);
    };
    QElapsedTimer clock;
    clock.start();
    // Each turn handles events for at most 10 ms, so the timeout is checked often; entries still
    // -1 on return never ended.
    while (!ended() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return *outcomes;
}

// ---- ServerOnItsOwnThread ----

ServerOnItsOwnThread::ServerOnItsOwnThread(std::function<void(kelo::fake::FakeServer &)> setUp)
{
    // The server is created inside a call on this thread-bound context object, so it lives on
    // m_thread.
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
    // Blocking, so the constructor returns only after the server has started and m_base is set;
    // this also keeps the reference capture of setUp valid.
    QMetaObject::invokeMethod(
        m_context,
        [this, &setUp] {
            m_server = new kelo::fake::FakeServer();
            if (setUp)
                setUp(*m_server);
            m_server->start(0);
            m_base = m_server->baseUrl().toString();
        },
        Qt::BlockingQueuedConnection);
}

ServerOnItsOwnThread::~ServerOnItsOwnThread()
{
    // The server is deleted on its own thread; the context is deleted only after the thread has
    // stopped running.
    QMetaObject::invokeMethod(m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

void ServerOnItsOwnThread::run(const std::function<void(kelo::fake::FakeServer &)> &call)
{
    // The reference capture of call is valid because the invocation blocks; nothing runs if no
    // server was made.
    QMetaObject::invokeMethod(
        m_context, [this, &call] { if (m_server) call(*m_server); }, Qt::BlockingQueuedConnection);
}

QString ServerOnItsOwnThread::offer(const QString &path, HugeBody body, const QByteArray &type, Redirect redirect)
{
    // Hops are built back to front, with path last. For Chain and "/a", the list ends as /hop5/a …
    // /hop1/a, /a; /hop5/a is returned, and five redirects lead to /a.
    QStringList hops{path};
    if (redirect == Redirect::Found || redirect == Redirect::Temporary)
        hops.prepend(QStringLiteral("/moved") + path);
    else if (redirect == Redirect::Chain)
        for (int n = 1; n <= 5; ++n)
            hops.prepend(QStringLiteral("/hop%1").arg(n) + path);
    // Found and Chain both use 302.
    const int status = redirect == Redirect::Temporary ? 307 : 302;
    run([&](kelo::fake::FakeServer &server) {
        server.setFault(path, hugeBodyFault(body, type));
        // Every hop except the last redirects to the next one by absolute address on this server.
        for (qsizetype n = 0; n + 1 < hops.size(); ++n)
            server.setFault(hops.at(n), kelo::fake::Fault::redirect(status, QUrl(m_base + hops.at(n + 1))));
    });
    return hops.first();
}

qint64 ServerOnItsOwnThread::streamed()
{
    qint64 bytes = 0;
    // The counter is read on the server's thread; the blocking run() makes bytes valid on return.
    run([&bytes](kelo::fake::FakeServer &server) { bytes = server.streamedBytes(); });
    return bytes;
}

int ServerOnItsOwnThread::openHugeBodies()
{
    int open = 0;
    run([&open](kelo::fake::FakeServer &server) { open = server.openHugeBodies(); });
    return open;
}

} // namespace kelo::test
