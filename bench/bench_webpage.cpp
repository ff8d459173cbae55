// In-app web page: from the push (the page's view made with its address) to the first frame after
// the page finished loading, for the first page of the process (which loads and starts the web
// engine: nothing of it is loaded before) and for a second page, against the fake server's demo page.
//
//   bench_webpage [runs]   (default 5 second pages after the first)
#include "FakeServer.h"
#include "WebEngineSetup.h"
#include "base/Storyboard.h"
#include "web/ModelWebViewController.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace kelo;

namespace {

// Milliseconds from making the view to the first frame after the load finished; -1 on time-out.
double pushToFirstFrame(QQmlEngine &engine, QQuickWindow &window, const QUrl &url)
{
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<ModelWebViewController> page(ModelWebViewController::initWithURL(url));
    // The page's view, as a push makes it (the first one loads Qt WebEngine's QML module).
    QQmlComponent component(&engine, page->qmlSource());
    if (!component.isReady()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return -1;
    }
    bool finished = false;
    QObject::connect(page.get(), &ModelWebViewController::progressChanged, page.get(), [&] {
        if (!page->isProgressTimerRunning() && page->progress() == 0.0 && clock.elapsed() > 0)
            finished = true;
    });
    std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(page.get())}}));
    auto *item = qobject_cast<QQuickItem *>(object.get());
    if (!item)
        return -1;
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(375, 603));
    double result = -1;
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (finished && result < 0) {
            result = clock.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    // Frames keep coming while we wait for the load.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &window, &QQuickWindow::update);
    ticker.start(5);
    loop.exec();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    kelo::initWebEngine(); // as the app does: no sandbox only as root or when opted out
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    fake::FakeServer server;
    server.loadFixtures(QStringLiteral(KELO_DEMO_DIR));
    if (!server.start(0))
        return 1;
    qputenv("KELO_API_BASE_URL", server.baseUrl().toString().toUtf8());
    qputenv("KELO_IMAGE_BASE_URL", server.baseUrl().toString().toUtf8());
    const QUrl url = server.baseUrl().resolved(QUrl(QStringLiteral("/pages/winter.html")));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(375, 603);
    window.show();

    const double first = pushToFirstFrame(engine, window, QUrl(url.toString() + QStringLiteral("?run=first")));
    QList<double> later;
    // Each page its own address, so no page comes from the engine's cache.
    for (int i = 0; i < runs; ++i)
        later << pushToFirstFrame(engine, window, QUrl(url.toString() + QStringLiteral("?run=%1").arg(i)));
    std::sort(later.begin(), later.end());
    std::printf("in-app web page, push to the first frame after the load (offscreen, software renderer)\n");
    std::printf("  first page (starts the web engine)   %8.1f ms\n", first);
    std::printf("  second page, median of %d            %8.1f ms   min %8.1f ms\n", runs,
                later.at(later.size() / 2), later.constFirst());
    return 0;
}
