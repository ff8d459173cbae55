// The map on screen, offscreen with the software renderer as the tests run:
//  1. a 10,000-point route line drawn (one frame), then
//  2. a pan across 200 markers (most outside the view), 8 points a frame, 300 frames: the time of
//     each frame, p50 / p99 / max (target p99 <= 8.3 ms), beside the same pan of an empty map in
//     the same run (the ratio is what the markers and the line cost).
//
//   bench_map
#include "map/MapOverlay.h"
#include "map/MapView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <algorithm>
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

struct Run {
    double lineMs = 0;
    QList<double> frames;
};

Run runPan(bool loaded)
{
    MapView map;
    PinDelegate delegate;
    map.setDelegate(&delegate);
    const QGeoCoordinate centre(31.8206, 117.2272);
    map.setRegion(MapRegion::make(centre, 0.02, 0.02));
    QList<MapAnnotation *> markers;
    MapPolyline *line = nullptr;
    if (loaded) {
        // 200 markers over 0.4° × 0.4°: about a tenth of them in view at a time.
        for (int i = 0; i < 200; ++i) {
            auto *a = new MapAnnotation(&map);
            a->setCoordinate(QGeoCoordinate(centre.latitude() - 0.2 + (i % 20) * 0.02, centre.longitude() - 0.2 + (i / 20) * 0.04));
            markers.append(a);
        }
        map.addAnnotations(markers);
        // A 10,000-point line winding through the view.
        QList<QGeoCoordinate> points;
        for (int i = 0; i < 10000; ++i) {
            const double t = i / 10000.0;
            points.append(QGeoCoordinate(centre.latitude() - 0.05 + 0.1 * t, centre.longitude() - 0.05 + 0.01 * std::sin(t * 60)));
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
    window->grabWindow(); // first frame, not counted
    QElapsedTimer clock;
    if (line) {
        clock.start();
        map.addOverlay(line);
        window->grabWindow();
        run.lineMs = clock.nsecsElapsed() / 1e6;
    }
    for (int i = 0; i < 300; ++i) {
        QCoreApplication::processEvents();
        clock.start();
        map.panBy(i < 150 ? -8 : 8, i % 2 ? 3 : -3);
        window->grabWindow();
        run.frames.append(clock.nsecsElapsed() / 1e6);
    }
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    const Run empty = runPan(false);
    const Run loaded = runPan(true);
    if (loaded.frames.isEmpty() || empty.frames.isEmpty())
        return 1;
    std::printf("map, 375 x 603, software renderer\n");
    std::printf("  10,000-point route line drawn: %.2f ms (one frame)\n", loaded.lineMs);
    std::printf("  pan with 200 markers and the line, %lld frames: p50 %.2f ms   p99 %.2f ms   max %.2f ms   "
                "(target p99 <= 8.3 ms)\n",
                static_cast<long long>(loaded.frames.size()), percentile(loaded.frames, 0.5),
                percentile(loaded.frames, 0.99), percentile(loaded.frames, 1.0));
    std::printf("  pan of an empty map: p50 %.2f ms   p99 %.2f ms   max %.2f ms\n", percentile(empty.frames, 0.5),
                percentile(empty.frames, 0.99), percentile(empty.frames, 1.0));
    std::printf("  ratio (p50 loaded / p50 empty): %.2f\n", percentile(loaded.frames, 0.5) / percentile(empty.frames, 0.5));
    return 0;
}
