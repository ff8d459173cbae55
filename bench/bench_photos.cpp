// The photo picker and viewer on screen.
//  1. A pictures folder of 2,000 generated photos opened in the picker's grid and scrolled from top
//     to bottom offscreen, 40 points a frame: frame time p50 / p99 / max (target p99 <= 8.3 ms),
//     and the peak memory of the decoded thumbnails beside the same run over 500 photos
//     (target: ratio about 1, the memory does not grow with the folder).
//  2. Swiping through 20 photos of 4000 x 3000 in the viewer, 8 frames a swipe, on the two roads
//     the task screens take: full-size downloads from the image server (samples, submitted
//     screenshots) and camera shots held in memory (the photos about to be submitted). Frame time
//     p99 (target <= 8.3 ms); the time from a page change to its image on screen beside a bare
//     decode of the same image (target: ratio <= 1.5); the process's resident memory after 5, 10
//     and 20 photos (target: bounded, not growing with the photos seen).
//
//   bench_photos            (KELO_BENCH_VIEWER_ONLY=1: the viewer only)
//
// Everything runs with the software renderer on the offscreen platform, as the tests do.
#include "AppContext.h"
#include "BenchSupport.h"
#include "FakeServer.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "photobrowser/PVPhotoBrowser.h"
#include "photobrowser/PVZoomingScrollView.h"
#include "photos/PhotoImageStore.h"
#include "photos/PhotoLibrary.h"
#include "photos/RemoteImageLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

using namespace kelo;
using kelo::bench::residentMb;

namespace {

const char kBrowserQml[] = R"(
import QtQuick
import Kelo.Tasks
Window {
    width: 375; height: 667; visible: true; color: "black"
    PVPhotoBrowser { anchors.fill: parent; controller: browserController }
}
)";

// One turn of the app's event loop between frames. The bench runs no exec(), so objects let go
// with deleteLater would otherwise pile up for the whole run, which the app never sees.
void betweenFrames(int maxMs = 0)
{
    if (maxMs > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, maxMs);
    else
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Waiting for something to show: the main thread sleeps until an event comes, as the app's idle
// loop does (a spinning wait would take the CPU from the workers decoding what it waits for).
void waitForEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype at = std::min(values.size() - 1, qsizetype(p * double(values.size() - 1) + 0.5));
    return values.at(at);
}

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// Library addresses as the picker lists them.
class AlbumDelegate : public QObject, public PVPhotoBrowserDelegate {
public:
    QList<QUrl> urls;
    int answeredOperations() const override { return ThumbPhotoAtIndex | IsPhotoSelectedAtIndex; }
    int numberOfPhotosInPhotoBrowser(PVPhotoBrowser *) override { return int(urls.size()); }
    PVPhotoPtr photoBrowserPhotoAtIndex(PVPhotoBrowser *, int i) override { return PVPhoto::photoWithURL(urls.value(i)); }
    PVPhotoPtr photoBrowserThumbPhotoAtIndex(PVPhotoBrowser *, int i) override { return PVPhoto::photoWithURL(urls.value(i)); }
    bool photoBrowserIsPhotoSelectedAtIndex(PVPhotoBrowser *, int) override { return false; }
};

void writePhotos(const QString &folder, int count, QSize size)
{
    QDir().mkpath(folder);
    QList<QByteArray> variants;
    for (int v = 0; v < 8; ++v) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(v * 45, 140, 220));
        for (int y = 0; y < size.height(); y += 40)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb((x * 7) % 255, (y * 3) % 255, v * 30));
        const QString path = QDir(folder).filePath(QStringLiteral("v%1.jpg").arg(v));
        image.save(path, "JPEG", 85);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        variants.append(file.readAll());
        file.close();
        QFile::remove(path);
    }
    for (int i = 0; i < count; ++i) {
        QFile file(QDir(folder).filePath(QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly);
        file.write(variants.at(i % variants.size()));
    }
}

// Where a frame's time goes: the scroll itself and the items' updates before the scene graph
// synchronises (polish: delegates, bindings, layout), the synchronisation (textures), the drawing.
struct FrameSplit {
    QElapsedTimer clock;
    double syncStart = 0, syncEnd = 0, renderStart = 0, renderEnd = 0;
    QList<double> polish, sync, render;
    void watch(QQuickWindow *window)
    {
        QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [this] { syncStart = ms(); }, Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::afterSynchronizing, window, [this] { syncEnd = ms(); }, Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::beforeRendering, window, [this] { renderStart = ms(); }, Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::afterRendering, window, [this] { renderEnd = ms(); }, Qt::DirectConnection);
    }
    double ms() const { return clock.nsecsElapsed() / 1e6; }
    void start()
    {
        syncStart = syncEnd = renderStart = renderEnd = 0;
        clock.start();
    }
    // Called at the end of a frame; the phases that ran are recorded.
    void end()
    {
        const double total = ms();
        if (syncStart > 0) {
            polish.append(syncStart);
            sync.append(syncEnd - syncStart);
            render.append(std::max(0.0, (renderEnd > 0 ? renderEnd : total) - std::max(syncEnd, renderStart)));
        } else {
            polish.append(total);
        }
    }
};

void printSplit(const char *what, const FrameSplit &split)
{
    auto p = [](QList<double> v, double q) {
        if (v.isEmpty())
            return 0.0;
        std::sort(v.begin(), v.end());
        return v.at(std::min(v.size() - 1, qsizetype(q * double(v.size() - 1) + 0.5)));
    };
    std::printf("  %s split p50/p99 ms: scroll+polish %.2f/%.2f  sync %.2f/%.2f  render %.2f/%.2f\n", what,
                p(split.polish, 0.5), p(split.polish, 0.99), p(split.sync, 0.5), p(split.sync, 0.99),
                p(split.render, 0.5), p(split.render, 0.99));
}

struct GridRun {
    QList<double> frames;
    qint64 peakBytes = 0;
    FrameSplit split;
};

GridRun scrollGrid(int count)
{
    GridRun run;
    QTemporaryDir dir;
    const QString folder = dir.filePath("pictures");
    writePhotos(folder, count, QSize(800, 600));
    LocalPhotoLibrary library(folder);
    PhotoLibrary::install(&library);
    AlbumDelegate delegate;
    delegate.urls = LocalPhotoLibrary::listAssets(folder);

    auto *browser = new PVPhotoBrowser(&delegate, &delegate);
    browser->displaySelectionButtons = true;
    browser->setStartOnGrid(true);
    Window screens;
    screens.setRootViewController(new NavigationController(browser));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    PhotoImageProvider::install(&engine);
    engine.rootContext()->setContextProperty("browserController", browser);
    engine.loadData(kBrowserQml);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (window)
        window->contentItem()->setSize(QSizeF(375, 667)); // not exposed offscreen: size it here
    QQuickItem *grid = window ? findItem(window->contentItem(), QStringLiteral("photoGrid")) : nullptr;
    if (!grid)
        return run;
    window->grabWindow();
    // The whole album, row by row (the view's own estimate may lag behind its model).
    const double rows = std::ceil(count / 3.0);
    const qreal end = rows * grid->property("cellHeight").toReal() - grid->height();
    QElapsedTimer clock;
    run.split.watch(window);
    for (qreal y = grid->property("contentY").toReal(); y <= end; y += 40) {
        betweenFrames(); // thumbnails decoded meanwhile arrive between frames
        clock.start();
        run.split.start();
        grid->setProperty("contentY", y);
        window->grabWindow();
        run.split.end();
        run.frames.append(clock.nsecsElapsed() / 1e6);
        run.peakBytes = std::max(run.peakBytes, PhotoImageStore::bytes());
    }
    delete window;
    PhotoLibrary::install(nullptr);
    return run;
}


// The image of a page, as QML shows it: the rest-size Image of the page at `index` is ready.
bool imageOnScreen(QQuickItem *root, double pageWidth, int index)
{
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->objectName() == QLatin1String("pageImage"))
            found.append(item);
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(root);
    for (QQuickItem *image : std::as_const(found)) {
        // pageImage -> the Flickable's content -> the Flickable -> the page
        QQuickItem *page = image->parentItem() ? image->parentItem()->parentItem() : nullptr;
        page = page ? page->parentItem() : nullptr;
        // Pages sit in their slot of the paging view, inset by its padding.
        if (!page || page->x() < index * pageWidth - 1 || page->x() >= (index + 1) * pageWidth - 1)
            continue;
        const QList<QQuickItem *> children = image->childItems();
        return !children.isEmpty() && children.constFirst()->property("status").toInt() == 1; // Image.Ready
    }
    return false;
}

struct SwipeRun {
    QList<double> frames;
    QList<double> changes;
    QList<double> resident; // MB after 5, 10 and 20 photos
    double residentBefore = 0;
    FrameSplit split;
};

SwipeRun swipe(const QList<PVPhotoPtr> &photos)
{
    SwipeRun run;
    run.residentBefore = residentMb();
    auto *browser = new PVPhotoBrowser(photos);
    Window screens;
    screens.setRootViewController(new NavigationController(browser));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    PhotoImageProvider::install(&engine);
    engine.rootContext()->setContextProperty("browserController", browser);
    engine.loadData(kBrowserQml);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (window)
        window->contentItem()->setSize(QSizeF(375, 667)); // not exposed offscreen: size it here
    QQuickItem *paging = window ? findItem(window->contentItem(), QStringLiteral("pagingScrollView")) : nullptr;
    if (!paging)
        return run;
    window->grabWindow();
    const double w = browser->frameForPagingScrollView().width();
    QTimer wakeUp; // never sleeps past the time-outs below
    wakeUp.start(20);
    QElapsedTimer clock;
    clock.start();
    while (!imageOnScreen(window->contentItem(), w, 0) && clock.elapsed() < 5000)
        waitForEvents();
    window->grabWindow();

    run.split.watch(window);
    for (int i = 1; i < photos.size(); ++i) {
        for (int step = 1; step <= 8; ++step) {
            betweenFrames();
            clock.start();
            run.split.start();
            paging->setProperty("contentX", (i - 1) * w + w * step / 8.0);
            window->grabWindow();
            run.split.end();
            run.frames.append(clock.nsecsElapsed() / 1e6);
        }
        clock.start();
        while (!imageOnScreen(window->contentItem(), w, i) && clock.elapsed() < 5000)
            waitForEvents();
        run.changes.append(clock.nsecsElapsed() / 1e6);
        window->grabWindow();
        if (i + 1 == 5 || i + 1 == 10 || i + 1 == 20)
            run.resident.append(residentMb());
    }
    delete window;
    return run;
}

void printSwipe(const char *road, const SwipeRun &run, double bareMedian)
{
    const double changeMedian = percentile(run.changes, 0.5);
    std::printf("viewer, %s: 20 photos of 4000 x 3000 swiped, 8 frames a swipe\n", road);
    std::printf("  frame time p50 %.2f ms   p99 %.2f ms   max %.2f ms   (target p99 <= 8.3 ms)\n",
                percentile(run.frames, 0.5), percentile(run.frames, 0.99), percentile(run.frames, 1.0));
    printSplit("frame", run.split);
    std::printf("  page change to image on screen: median %.1f ms, max %.1f ms; bare decode of the same image "
                "median %.1f ms\n",
                changeMedian, percentile(run.changes, 1.0), bareMedian);
    std::printf("  ratio %.2f   (target <= 1.5)\n", bareMedian > 0 ? changeMedian / bareMedian : 0.0);
    std::printf("  resident memory: %.0f MB before; after 5 / 10 / 20 photos %.0f / %.0f / %.0f MB   (target: bounded)\n",
                run.residentBefore, run.resident.value(0), run.resident.value(1), run.resident.value(2));
}

int swipeBench()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("srv/images/upload/big");
    writePhotos(folder, 20, QSize(4000, 3000));
    QStringList names = QDir(folder).entryList({"*.jpg"}, QDir::Files, QDir::Name);
    QList<QByteArray> files;
    for (const QString &name : std::as_const(names)) {
        QFile file(QDir(folder).filePath(name));
        file.open(QIODevice::ReadOnly);
        files.append(file.readAll());
    }

    // The bare reference: each image decoded whole, one by one, with nothing else running.
    QList<double> bare;
    QElapsedTimer clock;
    QList<QImage> shots; // the camera's: the same pictures, held in memory as taken
    for (const QByteArray &bytes : std::as_const(files)) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        clock.start();
        QImageReader reader(&buffer);
        const QImage image = reader.read();
        bare.append(clock.nsecsElapsed() / 1e6);
        if (shots.size() < 8)
            shots.append(image); // eight distinct shots, as writePhotos makes eight pictures
    }
    const double bareMedian = percentile(bare, 0.5);

    // The image server runs on a thread of its own: a real one is not on the app's main thread.
    QThread serverThread;
    serverThread.start();
    QObject serverHost;
    serverHost.moveToThread(&serverThread);
    fake::FakeServer *server = nullptr;
    QMetaObject::invokeMethod(&serverHost, [&] {
        server = new fake::FakeServer();
        server->loadFixtures(dir.filePath("srv"));
        if (!server->start(0)) {
            delete server;
            server = nullptr;
        }
    }, Qt::BlockingQueuedConnection);
    if (!server)
        return 1;
    QList<PVPhotoPtr> remote;
    for (const QString &name : std::as_const(names))
        remote.append(PVPhoto::photoWithURL(QUrl(server->baseUrl().toString() + "/upload/big/" + name)));
    const SwipeRun downloads = swipe(remote);
    remote.clear();
    RemoteImageLoader::shared()->clearMemory();
    betweenFrames();
    QMetaObject::invokeMethod(&serverHost, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();

    QList<PVPhotoPtr> camera;
    for (int i = 0; i < 20; ++i)
        camera.append(PVPhoto::photoWithImage(shots.at(i % shots.size())));
    const SwipeRun held = swipe(camera);

    printSwipe("full-size downloads", downloads, bareMedian);
    printSwipe("camera shots in memory", held, bareMedian);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("LC_ALL", "C.UTF-8");
    QGuiApplication app(argc, argv);
    QTemporaryDir data;
    AppContext::setSettingsFilePath(data.filePath("settings.ini"));
    AppContext::setDataDir(data.filePath("documents"));

    const bool viewerOnly = qEnvironmentVariableIsSet("KELO_BENCH_VIEWER_ONLY");
    const GridRun small = viewerOnly ? GridRun() : scrollGrid(500);
    const GridRun large = viewerOnly ? GridRun() : scrollGrid(2000);
    std::printf("picker grid: 2,000 photos, %lld frames scrolled top to bottom (40 points a frame)\n",
                static_cast<long long>(large.frames.size()));
    std::printf("  frame time p50 %.2f ms   p99 %.2f ms   max %.2f ms   (target p99 <= 8.3 ms)\n",
                percentile(large.frames, 0.5), percentile(large.frames, 0.99), percentile(large.frames, 1.0));
    printSplit("frame", large.split);
    std::printf("  peak thumbnail memory %.1f MB; with 500 photos %.1f MB; ratio %.2f   (target about 1)\n",
                large.peakBytes / 1048576.0, small.peakBytes / 1048576.0,
                small.peakBytes > 0 ? double(large.peakBytes) / double(small.peakBytes) : 0.0);
    return swipeBench();
}
