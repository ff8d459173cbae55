// The map on screen, offscreen with the software renderer as the tests run:
//  1. a 10,000-point route line across the view drawn (one frame, checked to be in the picture), then
//  2. 300 frames of panning and 300 of zooming with the line and 200 markers in view: the time of
//     each frame, p50 / p99 / max (target p99 <= 8.3 ms), beside the same frames of an empty map in
//     the same run (the ratio is what the markers and the line cost). A first pass warms the process
//     and is not counted. During a zoom the map is drawn from its layer, scaled; the one frame that
//     draws it again once the zoom rests is shown apart.
//
//   bench_map
#include "BenchSupport.h"
#include "map/MapOverlay.h"
#include "map/MapView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>

using namespace kelo;

namespace {

const char kMapQml[] = R"(
import QtQuick
import Kelo.Platform
Window {
    width: 375; height: 603; visible: true
    MapViewItem { anchors.fill: parent; mapView: benchMap }
}
)";

class PinDelegate : public MapViewDelegate {
public:
    MapAnnotationView *mapViewViewForAnnotation(MapView *mapView, MapAnnotation *annotation) override
    {
        MapAnnotationView *view = mapView->dequeueReusableAnnotationView(QStringLiteral("pin"));
        if (!view) {
            auto *pin = new MapPinAnnotationView(annotation, QStringLiteral("pin"), mapView);
            pin->setImage(QStringLiteral("map_pin"));
            pin->setSize(QSizeF(24, 30));
            pin->setCenterOffset(QPointF(0, -15));
            view = pin;
        }
        return view;
    }
    MapOverlayView *mapViewViewForOverlay(MapView *mapView, MapOverlay *overlay) override
    {
        auto *view = new MapPolylineView(overlay, mapView);
        view->strokeColor = QColor(0, 186, 255, 178);
        view->lineWidth = 5;
        return view;
    }
};

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype at = std::min(values.size() - 1, qsizetype(p * double(values.size() - 1) + 0.5));
    return values.at(at);
}

// The frames' time on this thread's processor clock: on a busy machine it leaves out the waits
// for a processor that the wall clock counts, so it shows what the frame itself costs.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Frames {
    QList<double> wall;
    QList<double> cpu;
};

struct Run {
    double lineMs = 0;
    double settleMs = 0;
    bool lineShown = false;
    int markersInView = 0;
    Frames pan;
    Frames zoom;
};

// Whether the picture shows the route line's blue (drawn over the land colour).
bool showsLine(const QImage &image)
{
    int blue = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 120 && c.green() > 150)
                ++blue;
        }
    return blue > 100;
}

Run runMap(bool loaded)
{
    MapView map;
    PinDelegate delegate;
    map.setDelegate(&delegate);
    const QGeoCoordinate centre(31.8206, 117.2272);
    map.setRegion(MapRegion::make(centre, 0.02, 0.02));
    QList<MapAnnotation *> markers;
    MapPolyline *line = nullptr;
    if (loaded) {
        // 200 markers spread over the view (20 across, 10 down).
        for (int i = 0; i < 200; ++i) {
            auto *a = new MapAnnotation(&map);
            a->setCoordinate(QGeoCoordinate(centre.latitude() - 0.011 + (i / 20) * 0.0024,
                                            centre.longitude() - 0.0085 + (i % 20) * 0.0009));
            markers.append(a);
        }
        map.addAnnotations(markers);
        // A 10,000-point line winding from the bottom of the view to its top.
        QList<QGeoCoordinate> points;
        for (int i = 0; i < 10000; ++i) {
            const double t = i / 10000.0;
            points.append(QGeoCoordinate(centre.latitude() - 0.012 + 0.024 * t,
                                         centre.longitude() + 0.007 * std::sin(t * 60)));
        }
        line = MapPolyline::polylineWithCoordinates(points, &map);
    }

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.rootContext()->setContextProperty(QStringLiteral("benchMap"), &map);
    engine.loadData(kMapQml);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    Run run;
    if (!window)
        return run;
    // The first frames are not counted: the markers' pictures load, the districts are drawn.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        window->grabWindow();
    }
    run.markersInView = map.visibleMarkerCount();
    QElapsedTimer clock;
    if (line) {
        clock.start();
        map.addOverlay(line);
        const QImage frame = window->grabWindow();
        run.lineMs = clock.nsecsElapsed() / 1e6;
        run.lineShown = showsLine(frame);
    }
    const auto frame = [&](Frames &into, auto &&change) {
        QCoreApplication::processEvents();
        const double cpu = threadCpuMs();
        clock.start();
        change();
        window->grabWindow();
        into.wall.append(clock.nsecsElapsed() / 1e6);
        into.cpu.append(threadCpuMs() - cpu);
    };
    // A finger's pan to and fro (8 points a frame, 160 points each way), so the line and the
    // markers stay on screen, then pinches in and out about the middle (3 % a frame, about 2x).
    for (int i = 0; i < 300; ++i)
        frame(run.pan, [&] { map.panBy((i / 20) % 2 ? 8 : -8, i % 2 ? 3 : -3); });
    const QPointF middle(window->width() / 2, window->height() / 2);
    for (int i = 0; i < 300; ++i)
        frame(run.zoom, [&] { map.zoomBy((i / 25) % 2 ? 1 / 1.03 : 1.03, middle); });
    // A zoom that ends off the zoom the map was last drawn at: when it rests, the map is drawn
    // again, sharp (one frame, after the gesture).
    map.zoomBy(1.3, middle);
    window->grabWindow();
    QElapsedTimer rendering;
    const auto started = QObject::connect(window, &QQuickWindow::beforeSynchronizing, window,
                                          [&] { rendering.start(); }, Qt::DirectConnection);
    const auto swapped = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (rendering.isValid())
            run.settleMs = std::max(run.settleMs, rendering.nsecsElapsed() / 1e6);
    }, Qt::DirectConnection);
    QElapsedTimer rest;
    rest.start();
    while (rest.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QObject::disconnect(started);
    QObject::disconnect(swapped);
    return run;
}

void report(const char *what, const Frames &frames)
{
    std::printf("  %-34s p50 %5.2f ms   p99 %5.2f ms   max %6.2f ms   (processor time p50 %5.2f   p99 %5.2f)\n",
                what, percentile(frames.wall, 0.5), percentile(frames.wall, 0.99), percentile(frames.wall, 1.0),
                percentile(frames.cpu, 0.5), percentile(frames.cpu, 0.99));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    runMap(true); // warms the process (fonts, pictures, code), not counted
    const Run empty = runMap(false);
    const Run loaded = runMap(true);
    if (loaded.pan.wall.isEmpty() || empty.pan.wall.isEmpty())
        return 1;
    std::printf("map, 375 x 603, software renderer\n");
    std::printf("  10,000-point route line drawn: %.2f ms (one frame; the line %s)\n", loaded.lineMs,
                loaded.lineShown ? "is on screen" : "was NOT drawn");
    std::printf("  markers with an item in view: %d of 200\n", loaded.markersInView);
    report("pan, 200 markers and the line:", loaded.pan);
    report("zoom, 200 markers and the line:", loaded.zoom);
    std::printf("  the frame that draws the map again when a zoom rests: %.2f ms (empty map %.2f ms)\n",
                loaded.settleMs, empty.settleMs);
    report("pan, empty map:", empty.pan);
    report("zoom, empty map:", empty.zoom);
    std::printf("  (target p99 <= 8.3 ms; load average %.1f)   ratio p50 loaded / empty: pan %.2f   zoom %.2f\n",
                kelo::bench::loadAverage(), percentile(loaded.pan.wall, 0.5) / percentile(empty.pan.wall, 0.5),
                percentile(loaded.zoom.wall, 0.5) / percentile(empty.zoom.wall, 0.5));
    return loaded.lineShown ? 0 : 1;
}
