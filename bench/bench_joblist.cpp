// Job lists on screen.
//  1. A 1,000-job list (the home tab's rows, every form, logos from the fake server) scrolled from
//     top to bottom offscreen, 40 points per frame: the time of each frame (polish, delegate reuse,
//     rendering), p50 / p99 / max.  Target: p99 <= 8.3 ms.
//  2. The time from starting a process (bench/home: the app's libraries, nothing of the benchmarks')
//     to the first frame of the home tab filled with page 1 from the fake server, beside a bare Qt Quick window (a program of its own that links only Qt Quick)
//     started the same way, and the peak resident memory of each there.  Target: <= 2.0 x.
//
//   bench_joblist [runs]          (default 10 starts of each, after one warm-up of each)
//
// Everything runs with the software renderer on the offscreen platform, as the tests do.
#include "AppContext.h"
#include "BenchSupport.h"
#include "FakeServer.h"
#include "HomeViewController.h"
#include "JobListPaging.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "db/LocalDicDataBaseManager.h"
#include "imagecache/RemoteImageCache.h"
#include "paging/ListPaging.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace kelo;

namespace {


const char kListQml[] = R"(
import QtQuick
import Kelo.Frame
import Kelo.Discovery
Window {
    width: 375; height: 667; visible: true; color: "#F0F0F0"
    property alias list: view.list
    PagedListView {
        id: view
        anchors.fill: parent
        paging: jobPaging
        delegate: JobNomalCell {}
    }
}
)";

void setUpProcess()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("LC_ALL", "C.UTF-8");
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype at = std::min(values.size() - 1, qsizetype(p * double(values.size() - 1) + 0.5));
    return values.at(at);
}

// The demo's dictionaries (pay units, job-type logos) into a fresh local database.
void loadDemoDictionaries()
{
    QFile file(QStringLiteral(KELO_DEMO_DIR "/dict/sync.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonArray tables = QJsonDocument::fromJson(file.readAll()).object().value("data").toArray();
    LocalDicDataBaseManager::insertLocalDicDataWith(tables);
}

QVariantList thousandJobs(qint64 now)
{
    QVariantList jobs;
    for (int i = 0; i < 1000; ++i) {
        ZRJobInfo job;
        job.id = 10000 + i;
        job.type = i % 3 == 0 ? 2 : 1;
        job.name = QStringLiteral("第%1号兼职：商场周末促销导购员").arg(i + 1);
        job.jobtypeId = 1 + i % 10;
        job.pay = 80 + i % 200;
        job.payUnit = 1 + i % 5;
        job.areaId = i % 7 == 0 ? 0 : 340104;
        job.corpLogo = i % 4 == 0 ? QString() : QStringLiteral("/upload/corp/corp%1.png").arg(1 + i % 16);
        job.oddNum = i % 20;
        job.isElite = i % 2;
        job.isRecommend = (i / 2) % 2;
        job.redpaper = i % 5 == 0 ? 5 + i % 20 : 0;
        job.startTime = int(now - 86400);
        job.endTime = int(now + 3600 * (i % 300));
        jobs.append(QVariant::fromValue(job));
    }
    return jobs;
}

int scrollBench(const QUrl &server)
{
    QTemporaryDir dir;
    AppContext::setSettingsFilePath(dir.filePath("settings.ini"));
    AppContext::setDataDir(dir.filePath("documents"));
    AppContext::setCityDatabaseDir(QStringLiteral(KELO_SOURCE_DIR "/src/resources/db"));
    qputenv("KELO_IMAGE_BASE_URL", server.toString().toUtf8());
    loadDemoDictionaries();

    ListPagingConfig config = JobListPaging::configFor(JobListPaging::Home, nullptr);
    ListPaging paging(std::move(config));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QElapsedTimer fill;
    fill.start();
    {
        // One page that is the whole list.
        paging.setCurrentPage(1);
        paging.dealWithBackList(thousandJobs(now));
    }
    const double fillMs = fill.nsecsElapsed() / 1e6;

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    RemoteImageCache::install(&engine, dir.filePath("images"));
    engine.rootContext()->setContextProperty("jobPaging", &paging);
    engine.loadData(kListQml);
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    auto *list = window->property("list").value<QQuickItem *>();
    if (!list)
        return 1;
    window->grabWindow(); // first frame, not counted
    const qreal height = list->property("contentHeight").toReal() - list->height();

    QList<double> frames;
    QElapsedTimer clock;
    for (qreal y = 0; y <= height; y += 40) {
        // Replies of the image loader come in between frames, as they would.
        QCoreApplication::processEvents();
        clock.start();
        list->setProperty("contentY", y);
        window->grabWindow();
        frames.append(clock.nsecsElapsed() / 1e6);
    }
    std::printf("1,000-job list, %lld frames scrolled top to bottom (40 points a frame)\n",
                static_cast<long long>(frames.size()));
    std::printf("  rows made from the records: %.1f ms for 1,000\n", fillMs);
    std::printf("  frame time p50 %.2f ms   p99 %.2f ms   max %.2f ms   (target p99 <= 8.3 ms)\n",
                percentile(frames, 0.5), percentile(frames, 0.99), percentile(frames, 1.0));
    return 0;
}

// --- the two started processes



} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
    }
    setUpProcess();
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;

    fake::FakeServer server;
    server.loadFixtures(QStringLiteral(KELO_FIXTURES_DIR "/server"));
    server.loadFixtures(QStringLiteral(KELO_DEMO_DIR));
    if (!server.start(0)) {
        std::fprintf(stderr, "the fake server could not listen\n");
        return 1;
    }

    if (scrollBench(server.baseUrl()) != 0) {
        std::fprintf(stderr, "the list could not be shown\n");
        return 1;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELO_API_BASE_URL"), server.baseUrl().toString());
    env.insert(QStringLiteral("KELO_IMAGE_BASE_URL"), server.baseUrl().toString());
    const QString homeProgram = QStringLiteral(KELO_HOME_WINDOW);
    QList<double> bare, barePeak;
    QList<double> home, homePeak;
    const double loadBefore = kelo::bench::loadAverage();
    for (int i = -1; i < runs; ++i) { // run -1 warms the file cache and is not counted
        const kelo::bench::FirstFrame b = kelo::bench::startToFirstFrame(kelo::bench::bareWindowProgram(), {}, env);
        const kelo::bench::FirstFrame h = kelo::bench::startToFirstFrame(homeProgram, {}, env);
        if (b.ms < 0 || h.ms < 0) {
            std::fprintf(stderr, "a start did not reach its first frame (bare %.1f, home %.1f)\n", b.ms, h.ms);
            return 1;
        }
        if (i >= 0) {
            bare << b.ms;
            home << h.ms;
            if (b.peakMb > 0 && h.peakMb > 0) {
                barePeak << b.peakMb;
                homePeak << h.peakMb;
            }
        }
    }
    const double bareMedian = kelo::bench::median(bare);
    const double homeMedian = kelo::bench::median(home);
    std::printf("start to first frame, %d starts each (offscreen, software renderer; load average %.1f before, "
                "%.1f after)\n",
                runs, loadBefore, kelo::bench::loadAverage());
    std::printf("  bare Qt Quick window               median %7.1f ms   min %7.1f ms   peak resident %6.1f MB\n",
                bareMedian, percentile(bare, 0), kelo::bench::median(barePeak));
    std::printf("  home tab filled (banners, 10 jobs) median %7.1f ms   min %7.1f ms   peak resident %6.1f MB\n",
                homeMedian, percentile(home, 0), kelo::bench::median(homePeak));
    std::printf("  ratio home / bare: %.2f   (target <= 2.0)   peak resident ratio: %.2f\n", homeMedian / bareMedian,
                kelo::bench::median(homePeak) / kelo::bench::median(barePeak));
    return 0;
}
