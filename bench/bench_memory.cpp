// Memory: what stays behind when screens come and go, and the peak of the screenshot walk.
//  1. Pushes and pops the login screen (in the app's window, rendered) and makes and drops a list of
//     1,000 job rows (rendered, scrolled to the end), 200 times; resident memory after the last
//     cycle against after the first.  Target: <= 1.05 (screens, models, images, timers released).
//  2. The peak resident memory of the app's screenshot walk against the demo data, beside a bare
//     Qt Quick window's (a program of its own that links only Qt Quick), each a process of its own;
//     and the app's and the bare window's time to their first frame and peak resident there.
//
//   bench_memory [cycles]          (default 200)
//   KELO_BENCH_APP=<path to kelo>  measures another build of the app in part 2
//
// Offscreen with the software renderer, as the tests run.
#include "AccountScreens.h"
#include "AppContext.h"
#include "BenchSupport.h"
#include "DemoHandlers.h"
#include "FakeServer.h"
#include "JobListPaging.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "imagecache/RemoteImageCache.h"
#include "base/LoginScreen.h"
#include "paging/ListPaging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <cstdio>

using namespace kelo;
using kelo::bench::residentMb;

namespace {

const char kListQml[] = R"(
import QtQuick
import Kelo.Frame
import Kelo.Discovery
PagedListView {
    width: 375; height: 667
    paging: jobPaging
    delegate: JobNomalCell {}
}
)";


// Lets posted deletions and image replies run, then draws a frame.
void settle(QQuickWindow *window)
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    window->grabWindow();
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
        job.corpLogo = QStringLiteral("/upload/corp/corp%1.png").arg(1 + i % 16);
        job.isElite = i % 2;
        job.startTime = int(now - 86400);
        job.endTime = int(now + 3600 * (i % 300));
        jobs.append(QVariant::fromValue(job));
    }
    return jobs;
}

int cycles(int count)
{
    QTemporaryDir dir;
    AppContext::setSettingsFilePath(dir.filePath("settings.ini"));
    AppContext::setDataDir(dir.filePath("documents"));
    fake::FakeServer server;
    server.loadFixtures(QStringLiteral(KELO_DEMO_DIR));
    if (!server.start(0))
        return 1;
    qputenv("KELO_API_BASE_URL", server.baseUrl().toString().toUtf8());
    qputenv("KELO_IMAGE_BASE_URL", server.baseUrl().toString().toUtf8());
    registerAccountScreens(Storyboard::main());

    AppDelegate app;
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    RemoteImageCache::install(&engine, dir.filePath("images"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Kelo/Frame/Main.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr
                                                  : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    window->show();
    auto *base = new ViewController;
    auto *nav = new NavigationController(base);
    app.window()->setRootViewController(nav);
    settle(window);

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    double afterFirst = 0;
    for (int cycle = 1; cycle <= count; ++cycle) {
        ViewController *login = Storyboard::main().instantiateViewControllerWithIdentifier(loginViewControllerIdentifier());
        if (!login)
            return 1;
        nav->pushViewController(login, false);
        settle(window);
        nav->popViewControllerAnimated(false);
        settle(window);

        {
            ListPaging paging(JobListPaging::configFor(JobListPaging::Home, nullptr));
            paging.setCurrentPage(1);
            paging.dealWithBackList(thousandJobs(now));
            engine.rootContext()->setContextProperty(QStringLiteral("jobPaging"), &paging);
            QQmlComponent component(&engine);
            component.setData(kListQml, QUrl());
            std::unique_ptr<QObject> made(component.create());
            if (auto *list = qobject_cast<QQuickItem *>(made.get())) {
                list->setParentItem(window->contentItem());
                settle(window);
                if (auto *view = list->property("list").value<QQuickItem *>()) {
                    view->setProperty("contentY", view->property("contentHeight").toReal() - view->height());
                    settle(window);
                }
            }
            made.reset();
            engine.rootContext()->setContextProperty(QStringLiteral("jobPaging"), nullptr);
        }
        settle(window);
        if (cycle == 1)
            afterFirst = residentMb();
    }
    engine.collectGarbage();
    settle(window);
    const double afterLast = residentMb();
    std::printf("login screen pushed and popped, 1,000-row list made and dropped: %d cycles\n", count);
    std::printf("  resident after cycle 1 %.1f MB, after cycle %d %.1f MB: ratio %.3f (target <= 1.05)\n",
                afterFirst, count, afterLast, afterFirst > 0 ? afterLast / afterFirst : 0.0);
    return 0;
}

int walkPeak()
{
    const QString app = qEnvironmentVariableIsEmpty("KELO_BENCH_APP") ? QStringLiteral(KELO_APP_BINARY)
                                                                      : qEnvironmentVariable("KELO_BENCH_APP");
    fake::FakeServer server;
    server.loadFixtures(QStringLiteral(KELO_DEMO_DIR));
    // The walk's steps rely on the demo's stateful replies (sign-ups, log-in), as in the demo run.
    fake::installDemoHandlers(server, QStringLiteral(KELO_DEMO_DIR));
    if (!server.start(0))
        return 1;
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("KELO_API_BASE_URL"), server.baseUrl().toString());
    env.insert(QStringLiteral("KELO_IMAGE_BASE_URL"), server.baseUrl().toString());
    env.insert(QStringLiteral("HOME"), dir.filePath("home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath("config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath("data"));

    // Peaks are read from each process's own VmHWM: the children's maximum that getrusage gives
    // counts this process's pages too (a child is this process until it runs its program).
    // The first frames, the app's in a home of its own (a first start: the guide), so the walk
    // still starts fresh.
    QProcessEnvironment firstEnv = env;
    firstEnv.insert(QStringLiteral("HOME"), dir.filePath("first/home"));
    firstEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath("first/config"));
    firstEnv.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath("first/data"));
    const kelo::bench::FirstFrame bareFrame =
        kelo::bench::startToFirstFrame(kelo::bench::bareWindowProgram(), {}, firstEnv);
    const kelo::bench::FirstFrame appFrame =
        kelo::bench::startToFirstFrame(app, {QStringLiteral("--first-frame")}, firstEnv);
    std::printf("first frame: bare Qt Quick window %.1f ms, peak resident %.1f MB; app %.1f ms, peak resident %.1f MB "
                "(ratio %.2f)\n",
                bareFrame.ms, bareFrame.peakMb, appFrame.ms, appFrame.peakMb,
                bareFrame.peakMb > 0 ? appFrame.peakMb / bareFrame.peakMb : 0.0);

    QProcess walk;
    walk.setProcessEnvironment(env);
    walk.start(app, {QStringLiteral("--screenshots"), dir.filePath("shots")});
    // The fake server answers from this process: keep its loop turning while the walk runs, and
    // read the walk's peak as it goes (the last reading before it ends).
    double walkPeakMb = 0;
    while (!walk.waitForFinished(50)) {
        walkPeakMb = std::max(walkPeakMb, kelo::bench::peakResidentMb(walk.processId()));
        QCoreApplication::processEvents();
    }
    // The bare window quits at its first frame: its peak is the one read there.
    const double barePeak = bareFrame.peakMb;
    std::printf("screenshot walk (exit %d): peak resident %.1f MB; bare Qt Quick window %.1f MB; ratio %.2f\n",
                walk.exitCode(), walkPeakMb, barePeak, barePeak > 0 ? walkPeakMb / barePeak : 0.0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 200;
    const int status = cycles(count);
    return status != 0 ? status : walkPeak();
}
