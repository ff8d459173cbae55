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
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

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
        MemoryPeak memory;
        const QList<int> outcomes = runner.run(addresses, 60000);

        int wanted = 0; // an image that fails; an API reply that fails as bad or timed out
        if (!isImageRoad(road))
            wanted = ending == Ending::TimedOut ? ZRCodeTimedOut : ZRCodeBadServerResponse;
        QCOMPARE(outcomes, QList<int>(count, wanted));
        QTRY_COMPARE(server.openHugeBodies(), 0);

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
            QTRY_VERIFY(reply->isFinished());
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
        QTRY_VERIFY(reply->isFinished());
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
