// Every road the app fetches through (the API client's GET, form POST and upload; QML's images;
// the photo browser's loader), against a server on a thread of its own that answers at once, as
// fast as the app reads, with replies no transfer may take in whole: gigabyte bodies (length told,
// untold, chunked, gzip 36:1), a header section that never ends, a megabyte of header lines, a
// body sent one byte a second, a chunk-size line that never ends; straight, after a 302, a 307 or a
// chain of five redirects; one at a time and six at once. Each row: every reply ends as it must
// (cut at its cap, refused as a bad reply, or ended by its time limit), the server sees every one
// of their connections closed, a plain request afterwards is not held up behind them, the
// process grows by no more than the transport's own buffers explain, and the server hands each
// reply no more than its cap and one connection's buffers.
#include "AppContext.h"
#include "BlankPng.h"
#include "HugeBodies.h"
#include "TestSupport.h"
#include "client/ZRWebClientCore.h"
#include "imagecache/RemoteImageCache.h"
#include "network/CurlNetworkAccessManager.h"
#include "network/CurlWorker.h"
#include "photos/ImageDownloadCap.h"
#include "records/ZRStatuses.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <condition_variable>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <netdb.h>
#include <thread>

// ---- The name lookups of this process ----
//
// Every library of the process (curl's resolver, the transport's own lookups) looks names up by
// getaddrinfo(); this one, in the test program, comes first. "never.test" gets no answer while the
// test holds lookups, as from a name server that never answers (a captive or failing Wi-Fi), and
// fails once they are let go; "here.test" is this machine; every other name is looked up as always.
namespace {
std::mutex g_lookupMutex;
std::condition_variable g_lookupsLetGo;
bool g_holdLookups = false;
int g_letGo = 0; // how many times held lookups were let go
int g_heldLookups = 0;

void holdLookups()
{
    std::lock_guard lock(g_lookupMutex);
    g_holdLookups = true;
}

void letLookupsGo()
{
    {
        std::lock_guard lock(g_lookupMutex);
        g_holdLookups = false;
        ++g_letGo;
    }
    g_lookupsLetGo.notify_all();
}

int heldLookups()
{
    std::lock_guard lock(g_lookupMutex);
    return g_heldLookups;
}
} // namespace

extern "C" __attribute__((visibility("default"))) int getaddrinfo(const char *node, const char *service,
                                                                  const addrinfo *hints, addrinfo **found)
{
    using Lookup = int (*)(const char *, const char *, const addrinfo *, addrinfo **);
    static const auto system = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::strcmp(node, "never.test") == 0) {
        std::unique_lock lock(g_lookupMutex);
        if (g_holdLookups) {
            const int letGo = g_letGo;
            ++g_heldLookups;
            g_lookupsLetGo.wait(lock, [letGo] { return g_letGo != letGo; });
            --g_heldLookups;
        }
        return EAI_AGAIN;
    }
    if (node && std::strcmp(node, "here.test") == 0)
        node = "127.0.0.1";
    return system(node, service, hints, found);
}

using namespace kelo::test;
using kelo::AppContext;
using kelo::transport::CurlWorker;

namespace {

// The most the kernel may hold for a connection on the server's side: its send buffer at its
// largest (tcp_wmem's third figure). The client's side is kSocketReceiveBytes, which the kernel
// doubles for its own book-keeping.
qint64 serverSendBufferBytes()
{
    QFile wmem(QStringLiteral("/proc/sys/net/ipv4/tcp_wmem"));
    if (!wmem.open(QIODevice::ReadOnly))
        return 4 * 1024 * 1024;
    return wmem.readAll().simplified().split(' ').value(2).toLongLong();
}

// All that may be on its way to a reply past what it took in: the server's top-up (two of its
// 256 KB chunks), both ends' kernel buffers and curl's read buffer.
qint64 oneBuffer()
{
    return 2 * 256 * 1024 + serverSendBufferBytes() + 2 * CurlWorker::kSocketReceiveBytes + CurlWorker::kReadBufferBytes;
}

// The time limit of the rows about it (every road's own limit is longer: the API's 6 s, images' 30 s).
constexpr int kRowTimeLimitMs = 1000;

// A request held up behind a row's replies waits for a connection they keep, and nothing here lets
// one go sooner than an image's time limit (the API's own timer never fires in this test; an
// upload waits a minute without progress). Answered well inside that, it was not held up. A
// tighter bound would time the machine instead: in the sanitizer build on a loaded machine a plain
// request has taken up to 2.1 s, after a single reply too, with five connections free.
constexpr int kNotHeldUpWithinMs = kelo::ImageDownloadCap::kImageTimeLimitMs / 3;

} // namespace

class tst_ReplyBounds : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        AppContext::reset();
        AppContext::setSettingsFilePath(m_dir->filePath(QStringLiteral("settings.ini")));
        AppContext::setDataDir(m_dir->path());
    }
    void cleanup()
    {
        ZRWebClient::installRequestTimer(nullptr);
        CurlWorker::setTimeLimitCap(0);
        letLookupsGo();
    }

    void everyReplyEndsWithinItsBounds_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<HugeBody>("body");
        QTest::addColumn<Redirect>("redirect");
        QTest::addColumn<int>("count");
        for (const Road road : kRoads)
            for (const HugeBody body : kHugeBodies)
                for (const Redirect redirect : kRedirects)
                    for (const int count : {1, 6})
                        QTest::addRow("%s, %s, %s, %s", roadName(road), hugeBodyName(body), redirectName(redirect),
                                      count == 1 ? "one" : "six at once")
                            << road << body << redirect << count;
    }
    void everyReplyEndsWithinItsBounds()
    {
        QFETCH(Road, road);
        QFETCH(HugeBody, body);
        QFETCH(Redirect, redirect);
        QFETCH(int, count);
        const qint64 megabyte = 1024 * 1024;
        ServerOnItsOwnThread server([](kelo::fake::FakeServer &s) {
            s.loadFixtures(serverFixturesDir());
            s.setImage(QStringLiteral("/upload/plain.png"), kelo::fake::blankPng(40, 40));
        });
        EnvGuard env("KELO_API_BASE_URL", server.base().toUtf8());
        // The API's own time-outs never pass here: only the transport ends these replies.
        ManualRequestTimer timer;
        ZRWebClient::installRequestTimer(&timer);
        const Ending ending = endingOf(body);
        CurlWorker::setTimeLimitCap(ending == Ending::TimedOut ? kRowTimeLimitMs : 0);

        QStringList addresses;
        const QByteArray type = isImageRoad(road) ? "image/jpeg" : "application/json";
        for (int n = 0; n < count; ++n) {
            const QString path = isImageRoad(road) ? QStringLiteral("/upload/huge%1.jpg").arg(n)
                                                   : QStringLiteral("/v1/api/stu/huge%1").arg(n);
            const QString asked = server.offer(path, body, type, redirect);
            addresses << (isImageRoad(road) ? server.base() + asked : asked);
        }
        RoadRunner runner(road, m_dir->filePath(QStringLiteral("imagecache")), count + 1);
        CurlWorker::resetLargestBodyTaken();
        CurlWorker::resetBadRepliesRefused();
        MemoryPeak memory;
        const QList<int> outcomes = runner.run(addresses, 60000);

        int wanted = 0; // an image that fails; an API reply that fails as bad or timed out
        if (!isImageRoad(road))
            wanted = ending == Ending::TimedOut ? ZRCodeTimedOut : ZRCodeBadServerResponse;
        QCOMPARE(outcomes, QList<int>(count, wanted));
        // A bad reply is refused by the transport's own bounds, not by curl's larger ones (an image
        // that fails shows nothing either way).
        if (ending == Ending::Bad)
            QCOMPARE(CurlWorker::badRepliesRefused(), count);
        QTRY_COMPARE_WITH_TIMEOUT(server.openHugeBodies(), 0, kelo::test::kReplyWithinMs);

        // No reply ever held more than its cap.
        const qint64 cap = roadCap(road);
        QVERIFY2(CurlWorker::largestBodyTaken() <= cap, qPrintable(QString::number(CurlWorker::largestBodyTaken())));
        const qint64 grown = memory.growthBytes();
        QVERIFY2(grown < MemoryPeak::transportBound(cap, count),
                 qPrintable(QStringLiteral("grew by %1 MB").arg(double(grown) / megabyte)));
        const qint64 streamed = server.streamed();
        QVERIFY2(streamed <= count * (cap + oneBuffer()),
                 qPrintable(QStringLiteral("%1 MB sent").arg(double(streamed) / megabyte)));

        // Nothing is held up behind them.
        CurlWorker::setTimeLimitCap(0);
        const QString plain = isImageRoad(road) ? server.base() + QStringLiteral("/upload/plain.png")
                                                : QStringLiteral("/v1/api/stu/login");
        QCOMPARE(runner.run({plain}, kNotHeldUpWithinMs), QList<int>{isImageRoad(road) ? 1 : ZRCodeSuccess});
    }

    // A host name whose lookup never answers, on either pool: the request ends at its time limit,
    // or at once when aborted or deleted, and a request to a healthy host on the same pool is then
    // answered at once.
    void aNameNeverAnsweredHoldsNothing_data()
    {
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QString>("ending");
        for (const bool pictures : {false, true})
            for (const char *ending : {"time limit", "aborted", "deleted"})
                QTest::addRow("%s, %s", pictures ? "pictures" : "API", ending) << pictures << QString::fromLatin1(ending);
    }
    void aNameNeverAnsweredHoldsNothing()
    {
        QFETCH(bool, pictures);
        QFETCH(QString, ending);
        ServerOnItsOwnThread server([](kelo::fake::FakeServer &s) {
            s.setImage(QStringLiteral("/upload/plain.png"), kelo::fake::blankPng(4, 4));
        });
        const int port = QUrl(server.base()).port();
        holdLookups();
        std::unique_ptr<QNetworkAccessManager> manager(pictures ? kelo::ImageDownloadCap::newManager(nullptr)
                                                                : new kelo::CurlNetworkAccessManager);
        QNetworkRequest stuck(QUrl(QStringLiteral("http://never.test:%1/upload/plain.png").arg(port)));
        stuck.setAttribute(kelo::CurlNetworkAccessManager::TimeLimitAttribute, kRowTimeLimitMs);
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QNetworkReply> reply(manager->get(stuck));
        QTRY_COMPARE_WITH_TIMEOUT(heldLookups(), 1, kelo::test::kReplyWithinMs);
        if (ending == QLatin1String("time limit")) {
            QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kRowTimeLimitMs + kNotHeldUpWithinMs);
            QCOMPARE(reply->error(), QNetworkReply::TimeoutError);
            QVERIFY(clock.elapsed() >= kRowTimeLimitMs);
        } else if (ending == QLatin1String("aborted")) {
            reply->abort();
            QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        } else {
            reply.reset();
        }
        std::unique_ptr<QNetworkReply> healthy(
            manager->get(QNetworkRequest(QUrl(QStringLiteral("http://here.test:%1/upload/plain.png").arg(port)))));
        QTRY_VERIFY_WITH_TIMEOUT(healthy->isFinished(), kNotHeldUpWithinMs);
        QCOMPARE(healthy->error(), QNetworkReply::NoError);
        QCOMPARE(healthy->readAll(), kelo::fake::blankPng(4, 4));
    }

    // The transport's worker ends at once (as the app exits) while names of both pools are being
    // looked up and never answered.
    void theWorkerEndsWhileANameIsLookedUp()
    {
        using kelo::transport::Pool;
        using kelo::transport::Transfer;
        holdLookups();
        auto worker = std::make_unique<CurlWorker>();
        for (const Pool pool : {Pool::Api, Pool::Pictures}) {
            auto transfer = std::make_shared<Transfer>();
            transfer->method = "GET";
            transfer->url = QUrl(QStringLiteral("http://never.test:9/"));
            transfer->pool = pool;
            worker->start(transfer);
        }
        QTRY_COMPARE_WITH_TIMEOUT(heldLookups(), 2, kelo::test::kReplyWithinMs);
        std::atomic_bool ended{false};
        std::thread ending([&] {
            worker.reset();
            ended.store(true);
        });
        const auto join = qScopeGuard([&] {
            letLookupsGo(); // a worker that waits for its lookups ends only now
            ending.join();
        });
        QTRY_VERIFY_WITH_TIMEOUT(ended.load(), kNotHeldUpWithinMs);
        QCOMPARE(heldLookups(), 2); // it did not wait for them
    }

    // A server that closes a kept-alive connection, unanswered, after reading a request on it (as
    // one that timed the connection out just then). A write is not sent again: the server reads it
    // once, and the caller is told it failed. A read may be sent again, and is answered.
    void aWriteIsSentAtMostOnce_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<bool>("write");
        QTest::newRow("API form POST") << Road::ApiPost << true;
        QTest::newRow("API upload") << Road::ApiUpload << true;
        QTest::newRow("API GET") << Road::ApiGet << false;
    }
    void aWriteIsSentAtMostOnce()
    {
        QFETCH(Road, road);
        QFETCH(bool, write);
        // Answers the first request on a connection if it is a read; after reading any other
        // request (a write, or one on a kept-alive connection) closes the connection unanswered.
        QTcpServer server;
        QStringList seen; // "METHOD path" of every request read whole
        connect(&server, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                auto requests = std::make_shared<int>(0);
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [&seen, socket, buffer, requests] {
                    buffer->append(socket->readAll());
                    const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
                    if (headEnd < 0)
                        return;
                    const QByteArray head = buffer->left(headEnd);
                    static const QRegularExpression lengthLine(QStringLiteral("(?i)\r\ncontent-length:\\s*(\\d+)"));
                    const auto length = lengthLine.match(QString::fromLatin1(head));
                    const qsizetype bodyBytes = length.hasMatch() ? length.captured(1).toLongLong() : 0;
                    if (buffer->size() < headEnd + 4 + bodyBytes)
                        return;
                    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
                    const QByteArray method = requestLine.value(0);
                    seen << QString::fromLatin1(method + ' ' + requestLine.value(1).split('?').constFirst());
                    buffer->remove(0, headEnd + 4 + bodyBytes);
                    if (++*requests > 1 || method != "GET") {
                        socket->disconnectFromHost();
                        return;
                    }
                    const QByteArray body = R"({"code":200,"codeInfo":"ok","dataId":0})";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                });
            }
        });
        QVERIFY(server.listen(QHostAddress::LocalHost));
        EnvGuard env("KELO_API_BASE_URL", QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()).toUtf8());
        ManualRequestTimer timer;
        ZRWebClient::installRequestTimer(&timer);
        const QString cache = m_dir->filePath(QStringLiteral("imagecache"));

        // A connection is kept alive after a read.
        RoadRunner reader(Road::ApiGet, cache);
        QCOMPARE(reader.run({QStringLiteral("/v1/api/stu/first")}, kNotHeldUpWithinMs), QList<int>{ZRCodeSuccess});
        RoadRunner runner(road, cache);
        const QString path = QStringLiteral("/v1/api/stu/then");
        const QList<int> outcome = runner.run({path}, kNotHeldUpWithinMs);
        const qsizetype times = std::count_if(seen.cbegin(), seen.cend(), [&](const QString &one) { return one.endsWith(path); });
        if (write) {
            QCOMPARE(outcome, QList<int>{ZRCodeNetworkConnectionLost});
            QCOMPARE(times, 1);
        } else {
            QCOMPARE(outcome, QList<int>{ZRCodeSuccess});
            QCOMPARE(times, 2); // once on the dead connection, then on a fresh one
        }
    }

    // Six pictures trickling from the API's own host hold every connection the pictures may have to
    // it; an API request meanwhile is answered at once.
    void picturesNeverHoldTheApi_data()
    {
        QTest::addColumn<Road>("road");
        QTest::newRow("QML images") << Road::QmlImage;
        QTest::newRow("photo browser") << Road::Browser;
    }
    void picturesNeverHoldTheApi()
    {
        QFETCH(Road, road);
        ServerOnItsOwnThread server([](kelo::fake::FakeServer &s) { s.loadFixtures(serverFixturesDir()); });
        EnvGuard env("KELO_API_BASE_URL", server.base().toUtf8());
        ManualRequestTimer timer;
        ZRWebClient::installRequestTimer(&timer);
        QStringList trickling;
        for (int n = 0; n < 6; ++n)
            trickling << server.base()
                    + server.offer(QStringLiteral("/upload/trickle%1.jpg").arg(n), HugeBody::Trickle, "image/jpeg", Redirect::None);
        RoadRunner pictures(road, m_dir->filePath(QStringLiteral("imagecache")));
        pictures.run(trickling, 0); // started, not waited for
        QTRY_COMPARE_WITH_TIMEOUT(server.openHugeBodies(), 6, kelo::test::kReplyWithinMs);
        RoadRunner api(Road::ApiGet, m_dir->filePath(QStringLiteral("imagecache")));
        QCOMPARE(api.run({QStringLiteral("/v1/api/stu/login")}, kNotHeldUpWithinMs), QList<int>{ZRCodeSuccess});
    }

    // API requests are independent of one another: fifty at once to a server that answers each in
    // a second are all answered within the API's own time-out.
    void manyApiRequestsAtOnceAllAnswered()
    {
        ServerOnItsOwnThread server([](kelo::fake::FakeServer &s) {
            s.loadFixtures(serverFixturesDir());
            s.setFault(QStringLiteral("/v1/api/stu/login"), kelo::fake::Fault::delay(1000));
        });
        EnvGuard env("KELO_API_BASE_URL", server.base().toUtf8());
        RoadRunner api(Road::ApiGet, m_dir->filePath(QStringLiteral("imagecache")));
        const QList<int> outcomes = api.run(QStringList(50, QStringLiteral("/v1/api/stu/login")), 2 * ZRWebClient::RequestTimeoutMs);
        QCOMPARE(outcomes, QList<int>(50, ZRCodeSuccess));
    }

    // Content-Length told more than once must agree: where its values differ the body's end is
    // unknown, and the reply is bad. The same value twice is one length.
    void lengthsThatDisagreeMakeABadReply_data()
    {
        QTest::addColumn<QByteArray>("lengths");
        QTest::addColumn<bool>("bad");
        QTest::newRow("two values in one header") << QByteArray("Content-Length: 50000000, 5\r\n") << true;
        QTest::newRow("two headers") << QByteArray("Content-Length: 7\r\nContent-Length: 5\r\n") << true;
        QTest::newRow("one value twice") << QByteArray("Content-Length: 5, 5\r\n") << false;
        QTest::newRow("one header twice") << QByteArray("Content-Length: 5\r\nContent-Length: 5\r\n") << false;
    }
    void lengthsThatDisagreeMakeABadReply()
    {
        QFETCH(QByteArray, lengths);
        QFETCH(bool, bad);
        QTcpServer server;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket, lengths] {
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + lengths + "\r\nhello");
                    socket->disconnectFromHost();
                });
            }
        });
        QVERIFY(server.listen(QHostAddress::LocalHost));
        kelo::CurlNetworkAccessManager manager;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/v1/api/stu/told").arg(server.serverPort())));
        request.setAttribute(kelo::CurlNetworkAccessManager::TimeLimitAttribute, kRowTimeLimitMs);
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kelo::test::kReplyWithinMs);
        if (bad) {
            QCOMPARE(reply->error(), QNetworkReply::ProtocolFailure);
            QCOMPARE(reply->readAll(), QByteArray());
        } else {
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(reply->readAll(), QByteArray("hello"));
        }
    }

    // QML's images keep what they fetched in the disk cache: a picture is used again without asking
    // while its own headers say it is fresh, asked for again with its validators otherwise (and a
    // 304 answers it from the cache), and fetched whole again when it has neither.
    void keptImagesFollowTheirOwnHeaders_data()
    {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QByteArray>("validator");
        QTest::newRow("fresh for an hour") << QByteArray("Cache-Control: max-age=3600\r\n") << 1 << QByteArray();
        QTest::newRow("ETag only") << QByteArray("ETag: \"v1\"\r\n") << 2 << QByteArray("If-None-Match: \"v1\"");
        QTest::newRow("no-cache with an ETag") << QByteArray("Cache-Control: max-age=3600, no-cache\r\nETag: \"v2\"\r\n") << 2
                                               << QByteArray("If-None-Match: \"v2\"");
        QTest::newRow("neither") << QByteArray() << 2 << QByteArray();
    }
    void keptImagesFollowTheirOwnHeaders()
    {
        QFETCH(QByteArray, headers);
        QFETCH(int, asked);
        QFETCH(QByteArray, validator);
        const QByteArray picture = kelo::fake::blankPng(4, 4);
        QTcpServer server;
        QList<QByteArray> heads;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                    const QByteArray head = socket->readAll();
                    heads << head;
                    const bool unchanged = !validator.isEmpty() && head.contains(validator);
                    socket->write((unchanged ? QByteArray("HTTP/1.1 304 Not Modified\r\n") : QByteArray("HTTP/1.1 200 OK\r\n"))
                                  + "Content-Type: image/png\r\n" + headers + "Content-Length: "
                                  + QByteArray::number(unchanged ? 0 : picture.size()) + "\r\n\r\n"
                                  + (unchanged ? QByteArray() : picture));
                });
            }
        });
        QVERIFY(server.listen(QHostAddress::LocalHost));
        kelo::RemoteImageCache factory(m_dir->filePath(QStringLiteral("imagecache")));
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        const QUrl address(QStringLiteral("http://127.0.0.1:%1/upload/kept.png").arg(server.serverPort()));
        for (int n = 0; n < 2; ++n) {
            std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(address)));
            QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kelo::test::kImageWithinMs);
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(reply->readAll(), picture);
        }
        QCOMPARE(heads.size(), asked);
        if (asked == 2) {
            QCOMPARE(heads.at(1).contains("If-None-Match") || heads.at(1).contains("If-Modified-Since"), !validator.isEmpty());
            QVERIFY(heads.at(1).contains(validator));
        }
    }

    // A redirect to another origin, where the request's policy lets it be followed at all, leaves
    // our own headers behind: the token never reaches another host.
    void ourHeadersNeverFollowToAnotherOrigin()
    {
        QList<QByteArray> heads;
        QTcpServer other;
        QTcpServer ours;
        const auto answer = [&](QTcpServer &server, std::function<QByteArray()> reply) {
            connect(&server, &QTcpServer::newConnection, this, [&server, &heads, reply] {
                while (QTcpSocket *socket = server.nextPendingConnection()) {
                    connect(socket, &QTcpSocket::readyRead, socket, [socket, &heads, reply] {
                        heads << socket->readAll();
                        socket->write(reply());
                        socket->disconnectFromHost();
                    });
                }
            });
            QVERIFY(server.listen(QHostAddress::LocalHost));
        };
        answer(other, [] { return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok"); });
        answer(ours, [&other] {
            return "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + QByteArray::number(other.serverPort())
                + "/there\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        });
        kelo::CurlNetworkAccessManager manager;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/here").arg(ours.serverPort())));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setRawHeader("access_token", "secret-token");
        request.setRawHeader("Authorization", "Bearer secret");
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kelo::test::kReplyWithinMs);
        QCOMPARE(reply->readAll(), QByteArray("ok"));
        QCOMPARE(heads.size(), 2);
        QVERIFY(heads.at(0).contains("access_token: secret-token"));
        QVERIFY(!heads.at(1).contains("secret"));
    }

    // The bounds hold for whatever the app fetches because it has no other manager: no source of
    // the app makes a plain QNetworkAccessManager (the web page's Chromium has its own stack).
    void theAppMakesNoOtherNetworkManager()
    {
        static const QRegularExpression made(QStringLiteral(R"(new\s+QNetworkAccessManager\b|\bQNetworkAccessManager\s+\w+\s*[;({])"));
        QStringList found;
        QDirIterator it(QStringLiteral(KELO_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            const QString source = QString::fromUtf8(file.readAll());
            for (auto match = made.globalMatch(source); match.hasNext();)
                found << file.fileName() + QStringLiteral(": ") + match.next().captured(0);
        }
        QVERIFY(files > 100);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(tst_ReplyBounds)
#include "tst_ReplyBounds.moc"
