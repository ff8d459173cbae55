// Cold start: from starting the app's process to the first frame of its first screen, beside the
// same measure for a bare Qt Quick window, in the same run on the same machine.
//
//   bench_coldstart [runs]        (default 10 runs of each, after one warm-up of each)
//   KELO_BENCH_APP=<path to kelo>  measures another build of the app (e.g. a copy kept from before a change)
//
// Each measure starts a fresh process and stops when it prints "first-frame" (the app's
// --first-frame mode; the bare window is a program of its own that links only Qt Quick), and reads
// the process's peak resident memory there. Both run offscreen with the software renderer. The app runs against the fake server with the demo data, in fresh folders:
// "first start" shows the guide, "later start" (guide finished, tables made) the advert.
#include "AppContext.h"
#include "BenchSupport.h"
#include "FakeServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

QProcessEnvironment baseEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.insert(QStringLiteral("QT_QUICK_CONTROLS_STYLE"), QStringLiteral("Material"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}


struct Series {
    const char *name;
    QList<double> ms;
    QList<double> peakMb;
    double median() const { return kelo::bench::median(ms); }
    double min() const { return ms.isEmpty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double peakMedian() const { return kelo::bench::median(peakMb); }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;

    kelo::fake::FakeServer server;
    server.loadFixtures(QStringLiteral(KELO_FIXTURES_DIR "/server"));
    server.loadFixtures(QStringLiteral(KELO_DEMO_DIR));
    if (!server.start(0)) {
        std::fprintf(stderr, "the fake server could not listen\n");
        return 1;
    }

    const QString bareProgram = kelo::bench::bareWindowProgram();
    const QString kelo = qEnvironmentVariableIsEmpty("KELO_BENCH_APP") ? QStringLiteral(KELO_APP_BINARY)
                                                                       : qEnvironmentVariable("KELO_BENCH_APP");
    QTemporaryDir home;

    // A fresh home per app run, as after installing; "later" ones already finished the guide.
    int homes = 0;
    auto appEnvironment = [&](bool laterStart) {
        const QString dir = home.filePath(QString::number(++homes));
        QProcessEnvironment env = baseEnvironment();
        env.insert(QStringLiteral("HOME"), dir);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir + QStringLiteral("/cache"));
        env.insert(QStringLiteral("KELO_API_BASE_URL"), server.baseUrl().toString());
        env.insert(QStringLiteral("KELO_IMAGE_BASE_URL"), server.baseUrl().toString());
        env.insert(QStringLiteral("KELO_LOCATION"), QStringLiteral("31.8206,117.2272"));
        if (laterStart) {
            QSettings settings(dir + QStringLiteral("/config/kelo/settings.ini"), QSettings::IniFormat);
            settings.setValue(QStringLiteral("isNotFirstStart"), true);
            settings.setValue(QStringLiteral("localVersion"), kelo::AppContext::appVersion());
        }
        return env;
    };

    Series bare{"bare Qt Quick window", {}, {}};
    Series first{"app, first start (guide)", {}, {}};
    Series later{"app, later start (advert)", {}, {}};
    const double loadBefore = kelo::bench::loadAverage();
    const QStringList firstFrame{QStringLiteral("--first-frame")};
    for (int i = -1; i < runs; ++i) { // run -1 warms the file cache and is not counted
        const kelo::bench::FirstFrame b = kelo::bench::startToFirstFrame(bareProgram, {}, baseEnvironment());
        const kelo::bench::FirstFrame f = kelo::bench::startToFirstFrame(kelo, firstFrame, appEnvironment(false));
        const kelo::bench::FirstFrame l = kelo::bench::startToFirstFrame(kelo, firstFrame, appEnvironment(true));
        if (b.ms < 0 || f.ms < 0 || l.ms < 0) {
            std::fprintf(stderr, "a run did not reach its first frame (bare %.1f, first %.1f, later %.1f)\n",
                         b.ms, f.ms, l.ms);
            return 1;
        }
        if (i >= 0) {
            for (auto [series, measure] : {std::pair{&bare, b}, std::pair{&first, f}, std::pair{&later, l}}) {
                series->ms << measure.ms;
                if (measure.peakMb > 0)
                    series->peakMb << measure.peakMb;
            }
        }
    }

    std::printf("cold start to the first frame, %d runs each (offscreen, software renderer; load average "
                "%.1f before, %.1f after)\n",
                runs, loadBefore, kelo::bench::loadAverage());
    for (const Series *s : {&bare, &first, &later})
        std::printf("  %-28s median %7.1f ms   min %7.1f ms   peak resident at first frame %6.1f MB\n", s->name,
                    s->median(), s->min(), s->peakMedian());
    std::printf("  ratio first start / bare: %.2f   later start / bare: %.2f   (target <= 1.5)\n",
                first.median() / bare.median(), later.median() / bare.median());
    std::printf("  peak resident ratio first start / bare: %.2f   later start / bare: %.2f   (target <= 1.5)\n",
                first.peakMedian() / bare.peakMedian(), later.peakMedian() / bare.peakMedian());
    // Each run starts the three back to back, so a run's ratios see the same machine load: on a
    // shared machine their median moves less than the ratio of the medians.
    auto runRatios = [&](const Series &app) {
        Series ratios{"", {}, {}};
        for (int i = 0; i < app.ms.size(); ++i)
            ratios.ms << app.ms.at(i) / bare.ms.at(i);
        return ratios.median();
    };
    std::printf("  median of the runs' ratios: first start %.2f   later start %.2f\n", runRatios(first),
                runRatios(later));
    return 0;
}
