// Memory and the main thread under replies no transfer may take in whole, on every road the app
// fetches through (the rows of tst_ReplyBounds): the API's GET, form POST and multipart upload, QML's
// images and the photo browser's loader; gigabyte bodies (length told, untold, chunked, gzip 36:1),
// a header section that never ends, a megabyte of header lines, a body sent one byte a second (its
// rows run under a 1 s time limit instead of the roads' 6 s and 30 s), a chunk-size line that never
// ends; straight, after a 302, a 307 or a chain of five redirects; one at a time and six at once.
// The server is on a thread of its own and answers at once, as fast as the app reads.
// Each row is a process of its own: its peak resident memory (VmHWM), how far that rose above
// what it held just before the requests, the main thread's longest time without handling an event
// (a 1 ms timer's longest gap), the time until every reply had ended and what the server sent.
//
//   bench_reply_caps [word...]       only the rows whose name holds every word given (roads: api,
//                                    get, post, upload, qml, browser; bodies: told, untold, chunked,
//                                    gzip, endless, head, byte, chunk; redirects: direct, 302, 307,
//                                    5; counts: one, six)
//   KELO_BENCH_BUSY_MS=<ms>          the main thread is also kept busy that long in every 10 ms
//
// Offscreen, as the tests run.
#include "AppContext.h"
#include "BenchSupport.h"
#include "HugeBodies.h"
#include "client/ZRWebClientCore.h"
#include "network/CurlWorker.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace kelo;
using namespace kelo::test;

namespace {

constexpr int kTimeoutMs = 600000;

struct Row {
    Road road;
    HugeBody body;
    Redirect redirect;
    int count;
    QString name() const
    {
        return QStringLiteral("%1, %2, %3, %4")
            .arg(QString::fromLatin1(roadName(road)), QString::fromLatin1(hugeBodyName(body)),
                 QString::fromLatin1(redirectName(redirect)), count == 1 ? QStringLiteral("one") : QStringLiteral("six"));
    }
};

// The main thread's longest time between two turns of a 1 ms timer.
class GapWatch {
public:
    GapWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = qMax(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start(1);
    }
    double longestMs() const { return double(qMax(m_longest, m_clock.elapsed())); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

int runOne(const Row &row)
{
    ServerOnItsOwnThread server;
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
    // Only the transport ends these replies: the API's own time-outs never pass.
    struct NoTimeOut : ZRWebClient::RequestTimer {
        void start(int, QObject *, std::function<void()>) override {}
    } noTimeOut;
    ZRWebClient::installRequestTimer(&noTimeOut);
    transport::CurlWorker::setTimeLimitCap(endingOf(row.body) == Ending::TimedOut ? 1000 : 0);

    QStringList addresses;
    const QByteArray type = isImageRoad(row.road) ? "image/jpeg" : "application/json";
    for (int n = 0; n < row.count; ++n) {
        const QString path = isImageRoad(row.road) ? QStringLiteral("/upload/huge%1.jpg").arg(n)
                                                   : QStringLiteral("/v1/api/stu/huge%1").arg(n);
        const QString asked = server.offer(path, row.body, type, row.redirect);
        addresses << (isImageRoad(row.road) ? server.base() + asked : asked);
    }
    RoadRunner runner(row.road, dir.filePath(QStringLiteral("imagecache")), row.count);
    const double startMb = bench::residentMb();
    const qint64 before = server.streamed();
    QElapsedTimer clock;
    clock.start();
    const GapWatch gaps;
    const QList<int> outcomes = runner.run(addresses, kTimeoutMs);
    const double seconds = clock.elapsed() / 1000.0;
    const double peakMb = bench::statusMb(QStringLiteral("self"), "VmHWM");
    std::printf("%-52s peak %6.1f MB (+%6.1f MB over %5.1f MB), longest gap %5.0f ms, %6.2f s, %s, %7.1f MB sent\n",
                qPrintable(row.name()), peakMb, peakMb - startMb, startMb, gaps.longestMs(), seconds,
                outcomes.contains(-1) ? "NOT ALL ENDED" : "all ended", (server.streamed() - before) / 1048576.0);
    std::fflush(stdout);
    ZRWebClient::installRequestTimer(nullptr);
    return 0;
}

QList<Row> allRows()
{
    QList<Row> rows;
    for (const Road road : kRoads)
        for (const HugeBody body : kHugeBodies)
            for (const Redirect redirect : kRedirects)
                for (const int count : {1, 6})
                    rows.append({road, body, redirect, count});
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const QList<Row> rows = allRows();
    if (arguments.size() == 2 && arguments.first() == QLatin1String("--one")) {
        const int index = arguments.at(1).toInt();
        return index >= 0 && index < rows.size() ? runOne(rows.at(index)) : 1;
    }

    const int busyMs = qEnvironmentVariableIntValue("KELO_BENCH_BUSY_MS");
    std::printf("every reply past its cap or its time%s\n",
                busyMs > 0 ? qPrintable(QStringLiteral(", main thread busy %1 ms in every 10").arg(busyMs)) : "");
    std::fflush(stdout);
    for (int index = 0; index < rows.size(); ++index) {
        const Row &row = rows.at(index);
        const QString name = row.name().toLower();
        bool wanted = true;
        for (const QString &word : std::as_const(arguments))
            wanted = wanted && name.contains(word.toLower());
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
