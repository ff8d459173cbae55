// Memory under replies far past their caps: every reply a gigabyte on the wire, told, untold,
// chunked or packed with gzip about 36:1 (a gigabyte that unpacks to 36), straight or after a 302
// to the same origin; the server on a thread of its own so it sends as fast as the app takes it in.
//  - QML images (the image factory of every screen), GET;
//  - the photo browser's loader, GET;
//  - the API: GET, form POST and multipart upload;
// each one at a time and six at once. Each run is a process of its own: its peak resident memory
// (VmHWM), how far that rose above what it held just before the requests, the main thread's
// longest time without handling an event (a 1 ms timer's longest gap), the time until every reply
// had failed and what the server sent. Target: about the cap per connection (Qt opens at most six
// to a host), whatever the road, method, body or redirect: 10 MB images, 8 MB API replies.
//
//   bench_reply_caps [word...]       only the rows whose road, method, body or redirect names all
//                                    the words given (qml, browser, api; get, post, upload; told,
//                                    untold, chunked, gzip; direct, redirect; 1, 6)
//   KELO_BENCH_BUSY_MS=<ms>          the main thread is also kept busy that long in every 10 ms
//
// Offscreen, as the tests run.
#include "AppContext.h"
#include "BenchSupport.h"
#include "FakeServer.h"
#include "HugeBodies.h"
#include "client/ZRWebClientCore.h"
#include "imagecache/RemoteImageCache.h"
#include "photos/RemoteImageLoader.h"
#include "records/ZRStatuses.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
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

constexpr int kTimeoutMs = 600000;

// One row: a road, a method on it, a body and whether a redirect comes first.
struct Row {
    QString road;   // qml, browser, api
    QString method; // get, post, upload
    test::HugeBody body;
    bool redirected;
    int count;
    QString name() const
    {
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(road, method, QString::fromLatin1(test::hugeBodyName(body)),
                 redirected ? QStringLiteral("redirect") : QStringLiteral("direct"))
            .arg(count);
    }
};

// The main thread's longest time between two turns of a 1 ms timer.
class GapWatch {
public:
    GapWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = qMax(m_longest, m_clock.restart());
        });
        m_clock.start();
        m_timer.start(1);
    }
    double longestMs() const { return double(qMax(m_longest, m_clock.elapsed())); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

using ServerThread = test::ServerOnItsOwnThread;

struct Run {
    double startMb = bench::residentMb();
    QElapsedTimer clock;
    GapWatch gaps;
    Run() { clock.start(); }
    void print(const Row &row, bool done, qint64 streamed) const
    {
        const double peakMb = bench::statusMb(QStringLiteral("self"), "VmHWM");
        std::printf("%-7s %-6s %-13s %-8s %d: peak %6.1f MB (+%6.1f MB over %5.1f MB), longest gap %6.0f ms, "
                    "%6.1f s, %s, %7.1f MB sent\n",
                    qPrintable(row.road), qPrintable(row.method), test::hugeBodyName(row.body),
                    row.redirected ? "redirect" : "direct", row.count, peakMb, peakMb - startMb, startMb,
                    gaps.longestMs(), clock.elapsed() / 1000.0, done ? "all failed" : "NOT ALL ENDED",
                    streamed / 1048576.0);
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

void qmlImages(ServerThread &server, const QString &cacheDir, const Row &row)
{
    QQmlEngine engine;
    RemoteImageCache::install(&engine, cacheDir);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nImage { asynchronous: true }", QUrl());
    std::vector<std::unique_ptr<QObject>> images;
    QList<QUrl> urls;
    for (int n = 0; n < row.count; ++n) {
        urls << QUrl(server.base() + server.offer(QStringLiteral("/upload/q%1.jpg").arg(n), row.body, "image/jpeg", row.redirected));
        images.emplace_back(component.create());
    }
    const Run run;
    const qint64 before = server.streamed();
    for (int n = 0; n < row.count; ++n)
        images[n]->setProperty("source", urls[n]);
    const bool done = waitUntil([&] {
        for (const auto &image : images)
            if (image->property("status").toInt() != 3) // Image.Error
                return false;
        return true;
    });
    run.print(row, done, server.streamed() - before);
}

void browserImages(ServerThread &server, const Row &row)
{
    RemoteImageLoader loader;
    int ended = 0;
    int shown = 0;
    QList<QUrl> urls;
    for (int n = 0; n < row.count; ++n)
        urls << QUrl(server.base() + server.offer(QStringLiteral("/upload/b%1.jpg").arg(n), row.body, "image/jpeg", row.redirected));
    const qint64 before = server.streamed();
    const Run run;
    for (const QUrl &url : urls) {
        loader.download(url, nullptr, {}, [&](const QImage &image) {
            ++ended;
            shown += !image.isNull();
        });
    }
    const bool done = waitUntil([&] { return ended == row.count; }) && shown == 0;
    run.print(row, done, server.streamed() - before);
}

void apiReplies(ServerThread &server, const Row &row)
{
    const QString path = server.offer(QStringLiteral("/v1/api/stu/job/home"), row.body, "application/json", row.redirected);
    ZRRequestMethod method = ZRRequestMethod::Get;
    QVariantMap params;
    if (row.method == QLatin1String("post")) {
        method = ZRRequestMethod::Post;
        params = {{QStringLiteral("content"), QStringLiteral("x")}};
    } else if (row.method == QLatin1String("upload")) {
        method = ZRRequestMethod::Upload;
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        params = {{QStringLiteral("param"), QVariantMap{{QStringLiteral("id"), 1}}},
                  {QStringLiteral("photos"), QVariantList{photo}}};
    }
    int ended = 0;
    int cut = 0;
    const qint64 before = server.streamed();
    const Run run;
    for (int n = 0; n < row.count; ++n) {
        ZRWebClient::requestRawWithMethod(method, path, params, nullptr, [&](const QJsonObject &dict) {
            ++ended;
            cut += dict.value(QStringLiteral("code")).toInt() == ZRCodeBadServerResponse;
        });
    }
    const bool done = waitUntil([&] { return ended == row.count; }) && cut == row.count;
    run.print(row, done, server.streamed() - before);
}

// One run in this process.
int runOne(const Row &row)
{
    ServerThread server;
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

    if (row.road == QLatin1String("qml"))
        qmlImages(server, dir.filePath(QStringLiteral("imagecache")), row);
    else if (row.road == QLatin1String("browser"))
        browserImages(server, row);
    else
        apiReplies(server, row);
    ZRWebClient::installRequestTimer(nullptr);
    return 0;
}

QList<Row> allRows()
{
    QList<Row> rows;
    const QList<QPair<QString, QString>> roads{{QStringLiteral("qml"), QStringLiteral("get")},
                                               {QStringLiteral("browser"), QStringLiteral("get")},
                                               {QStringLiteral("api"), QStringLiteral("get")},
                                               {QStringLiteral("api"), QStringLiteral("post")},
                                               {QStringLiteral("api"), QStringLiteral("upload")}};
    for (const auto &[road, method] : roads)
        for (const test::HugeBody body : test::kHugeBodies)
            for (const bool redirected : {false, true})
                for (const int count : {1, 6})
                    rows.append({road, method, body, redirected, count});
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QList<Row> rows = allRows();
    if (arguments.size() == 2 && arguments.first() == QLatin1String("--one")) {
        const int index = arguments.at(1).toInt();
        return index >= 0 && index < rows.size() ? runOne(rows.at(index)) : 1;
    }

    const int busyMs = qEnvironmentVariableIntValue("KELO_BENCH_BUSY_MS");
    std::printf("every reply 1 GB on the wire%s\n",
                busyMs > 0 ? qPrintable(QStringLiteral(", main thread busy %1 ms in every 10").arg(busyMs)) : "");
    std::fflush(stdout);
    for (int index = 0; index < rows.size(); ++index) {
        const Row &row = rows.at(index);
        const QStringList words = row.name().toLower().split(QLatin1Char(' '));
        bool wanted = true;
        for (const QString &word : std::as_const(arguments))
            wanted = wanted && words.contains(word.toLower());
        if (!wanted)
            continue;
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), QString::number(index)});
        if (!run.waitForFinished(kTimeoutMs + 60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            std::printf("%s: the run died or did not end\n", qPrintable(row.name()));
        std::fflush(stdout);
    }
    return 0;
}
