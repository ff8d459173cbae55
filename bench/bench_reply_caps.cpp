// Memory under replies far past their caps: every reply of 1 GB without a length (or chunked), the
// server on a thread of its own so it sends as fast as the app takes it in.
//  1. QML images (the image factory of every screen): one at a time, then twenty at once.
//  2. The photo browser's loader: one, then twenty at once.
//  3. The API: one, then twenty at once.
// Each run is a process of its own: its peak resident memory (VmHWM), how far that rose above what
// it held just before the requests, and the time until every reply had failed. Target: about the
// cap per connection (Qt opens at most six to a host), whatever the number of replies: 10 MB
// images, 8 MB API replies.
//
//   bench_reply_caps [chunked]       (default: length untold, the connection's end ends the body)
//   KELO_BENCH_BUSY_MS=<ms>          the main thread is also kept busy that long in every 10 ms
//
// Offscreen, as the tests run.
#include "AppContext.h"
#include "BenchSupport.h"
#include "FakeServer.h"
#include "client/ZRWebClientCore.h"
#include "imagecache/RemoteImageCache.h"
#include "photos/RemoteImageLoader.h"
#include "records/ZRStatuses.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

using namespace kelo;
using kelo::fake::Fault;
using kelo::fake::FakeServer;

namespace {

constexpr qint64 kGigabyte = qint64(1) << 30;
constexpr int kTimeoutMs = 600000;

// The fake server on its own thread, made and ended there.
class ServerThread {
public:
    explicit ServerThread(Fault::Framing framing) : m_framing(framing)
    {
        m_thread.start();
        QMetaObject::invokeMethod(
            m_context, [this] {
                m_server = new FakeServer();
                m_server->start(0);
                m_base = m_server->baseUrl().toString();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServerThread()
    {
        QMetaObject::invokeMethod(m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        delete m_context;
    }
    QString base() const { return m_base; }
    // Every request to `path` gets a gigabyte, image/jpeg or JSON.
    void offer(const QString &path, const QByteArray &type)
    {
        const Fault fault = Fault::hugeBody(kGigabyte, m_framing, type);
        QMetaObject::invokeMethod(m_context, [this, path, fault] { m_server->setFault(path, fault); },
                                  Qt::BlockingQueuedConnection);
    }
    qint64 streamed()
    {
        qint64 bytes = 0;
        QMetaObject::invokeMethod(m_context, [this, &bytes] { bytes = m_server->streamedBytes(); },
                                  Qt::BlockingQueuedConnection);
        return bytes;
    }

private:
    struct Context : QObject {
    };
    Fault::Framing m_framing;
    QThread m_thread;
    Context *m_context = [this] {
        auto *c = new Context;
        c->moveToThread(&m_thread);
        return c;
    }();
    FakeServer *m_server = nullptr;
    QString m_base;
};

struct Run {
    double startMb = bench::residentMb();
    QElapsedTimer clock;
    Run() { clock.start(); }
    void print(const char *road, int count, bool done, qint64 streamed) const
    {
        const double peakMb = bench::statusMb(QStringLiteral("self"), "VmHWM");
        std::printf("%-10s %2d at once: peak %6.1f MB (+%6.1f MB over %6.1f MB), %6.1f s, %s, %7.1f MB sent\n", road,
                    count, peakMb, peakMb - startMb, startMb, clock.elapsed() / 1000.0,
                    done ? "all failed" : "NOT ALL ENDED", streamed / 1048576.0);
        std::fflush(stdout);
    }
};

bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < kTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

void qmlImages(ServerThread &server, const QString &cacheDir, int count)
{
    QQmlEngine engine;
    RemoteImageCache::install(&engine, cacheDir);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nImage { asynchronous: true }", QUrl());
    std::vector<std::unique_ptr<QObject>> images;
    for (int n = 0; n < count; ++n) {
        const QString path = QStringLiteral("/upload/q%1.jpg").arg(n);
        server.offer(path, "image/jpeg");
        images.emplace_back(component.create());
        images.back()->setProperty("source", QUrl(server.base() + path));
    }
    const Run run;
    const qint64 before = server.streamed();
    const bool done = waitUntil([&] {
        for (const auto &image : images)
            if (image->property("status").toInt() != 3) // Image.Error
                return false;
        return true;
    });
    run.print("QML images", count, done, server.streamed() - before);
}

void browserImages(ServerThread &server, int count)
{
    RemoteImageLoader loader;
    int ended = 0;
    int shown = 0;
    const qint64 before = server.streamed();
    const Run run;
    for (int n = 0; n < count; ++n) {
        const QString path = QStringLiteral("/upload/b%1.jpg").arg(n);
        server.offer(path, "image/jpeg");
        loader.download(QUrl(server.base() + path), nullptr, {}, [&](const QImage &image) {
            ++ended;
            shown += !image.isNull();
        });
    }
    const bool done = waitUntil([&] { return ended == count; }) && shown == 0;
    run.print("browser", count, done, server.streamed() - before);
}

void apiReplies(ServerThread &server, int count)
{
    const QString path = QStringLiteral("/v1/api/stu/job/home");
    server.offer(path, "application/json");
    int ended = 0;
    int cut = 0;
    const qint64 before = server.streamed();
    const Run run;
    for (int n = 0; n < count; ++n) {
        ZRWebClient::requestRawWithMethod(ZRRequestMethod::Get, path, {}, nullptr, [&](const QJsonObject &dict) {
            ++ended;
            cut += dict.value(QStringLiteral("code")).toInt() == ZRCodeBadServerResponse;
        });
    }
    const bool done = waitUntil([&] { return ended == count; }) && cut == count;
    run.print("API", count, done, server.streamed() - before);
}

// One run in this process: `road` (qml, browser, api) with `count` replies at once.
int runOne(const QString &road, int count, bool chunked)
{
    ServerThread server(chunked ? Fault::Framing::Chunked : Fault::Framing::UntilClose);
    qputenv("KELO_API_BASE_URL", server.base().toUtf8());
    QTemporaryDir dir;
    AppContext::setDataDir(dir.path());
    AppContext::setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));

    // A main thread that is slow to come back, as on a busy phone or machine.
    const int busyMs = qEnvironmentVariableIntValue("KELO_BENCH_BUSY_MS");
    QTimer busy;
    if (busyMs > 0) {
        QObject::connect(&busy, &QTimer::timeout, [busyMs] {
            QElapsedTimer spin;
            spin.start();
            while (spin.elapsed() < busyMs) {
            }
        });
        busy.start(10);
    }
    // Replies over API time-outs are what this measures: the time-out must not end them first.
    struct NoTimeOut : ZRWebClient::RequestTimer {
        void start(int, QObject *, std::function<void()>) override {}
    } noTimeOut;
    ZRWebClient::installRequestTimer(&noTimeOut);

    if (road == QLatin1String("qml"))
        qmlImages(server, dir.filePath(QStringLiteral("imagecache")), count);
    else if (road == QLatin1String("browser"))
        browserImages(server, count);
    else
        apiReplies(server, count);
    ZRWebClient::installRequestTimer(nullptr);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments();
    const bool chunked = arguments.removeAll(QStringLiteral("chunked")) > 0;
    const int one = arguments.indexOf(QStringLiteral("--one"));
    if (one > 0 && one + 2 < arguments.size())
        return runOne(arguments.at(one + 1), arguments.at(one + 2).toInt(), chunked);

    const int busyMs = qEnvironmentVariableIntValue("KELO_BENCH_BUSY_MS");
    std::printf("every reply 1 GB, %s%s\n", chunked ? "chunked" : "length untold",
                busyMs > 0 ? qPrintable(QStringLiteral(", main thread busy %1 ms in every 10").arg(busyMs)) : "");
    std::fflush(stdout);
    for (const char *road : {"qml", "browser", "api"}) {
        for (int count : {1, 20}) {
            QProcess run;
            run.setProcessChannelMode(QProcess::ForwardedOutputChannel);
            QStringList childArguments{QStringLiteral("--one"), QString::fromLatin1(road), QString::number(count)};
            if (chunked)
                childArguments << QStringLiteral("chunked");
            run.start(QCoreApplication::applicationFilePath(), childArguments);
            if (!run.waitForFinished(kTimeoutMs + 60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
                std::printf("%-10s %2d at once: the run died or did not end\n", road, count);
            std::fflush(stdout);
        }
    }
    return 0;
}
