// The map kit stand-in: projection, region fitting, the marker/view protocol with its reuse pool,
// place search and the location source's additions.
#include "location/ScriptedLocationProvider.h"
#include "map/MapOverlay.h"
#include "map/MapView.h"
#include "map/PlaceSearch.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>

using namespace kelo;

namespace {

// Records every annotation the map asks about and every view it hands back, in call order, so
// tests can compare exact lists. It follows the reuse protocol: it first dequeues from the "pin"
// pool and only builds a new pin view when the pool is empty. The removal test relies on this to
// see a pooled view handed out again.
class RecordingMapDelegate : public QObject, public MapViewDelegate {
public:
    QList<MapAnnotation *> asked;
    QList<MapAnnotationView *> answered;
    MapAnnotationView *mapViewViewForAnnotation(MapView *mapView, MapAnnotation *annotation) override
    {
        asked.append(annotation);
        // A dequeued view still refers to the annotation it showed before, so it is rebound to the
        // new annotation before being returned.
        MapAnnotationView *view = mapView->dequeueReusableAnnotationView(QStringLiteral("pin"));
        if (view)
            view->setAnnotation(annotation);
        else
            view = new MapPinAnnotationView(annotation, QStringLiteral("pin"), mapView);
        answered.append(view);
        return view;
    }
};

// Stores each search callback's places and error code in arrival order. Tests use it to count
// callbacks and to compare the answers of repeated searches.
class RecordingPlaceDelegate : public QObject, public PlaceSearchDelegate {
public:
    struct Answer {
        QList<MapPlace> places;
        int errorCode;
    };
    QList<Answer> answers;
    void onGetPlaceResult(PlaceSearch *, const QList<MapPlace> &places, int errorCode) override
    {
        answers.append({places, errorCode});
    }
};

} // namespace

class tst_MapKit : public QObject {
    Q_OBJECT
private slots:
    // Rows cover a mid-latitude city, the origin, and points near both 85° limits at longitudes
    // close to ±180, where the projection is most stretched.
    void projectionRoundTrip_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::newRow("合肥") << 31.8206 << 117.2272;
        QTest::newRow("equator, meridian") << 0.0 << 0.0;
        QTest::newRow("85°N") << 85.0 << -179.5;
        QTest::newRow("85°S") << -85.0 << 179.5;
    }
    void projectionRoundTrip()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        // The world point must lie inside [0, kWorldSize] on both axes and convert back to within
        // 1e-9 degrees of the input.
        const MapPoint p = MapGeometry::mapPointForCoordinate(QGeoCoordinate(lat, lon));
        QVERIFY(p.x >= 0 && p.x <= MapGeometry::kWorldSize);
        QVERIFY(p.y >= 0 && p.y <= MapGeometry::kWorldSize);
        const QGeoCoordinate back = MapGeometry::coordinateForMapPoint(p);
        QVERIFY(std::abs(back.latitude() - lat) < 1e-9);
        QVERIFY(std::abs(back.longitude() - lon) < 1e-9);
    }

    void projectionFixedPoints()
    {
        // Equator and 0° meridian: the middle of the world; north is up.
        const MapPoint centre = MapGeometry::mapPointForCoordinate(QGeoCoordinate(0, 0));
        // x is compared exactly because 0° longitude falls at half the world width; y gets a 1e-6
        // margin because it comes through the latitude formula.
        QCOMPARE(centre.x, MapGeometry::kWorldSize / 2);
        QVERIFY(std::abs(centre.y - MapGeometry::kWorldSize / 2) < 1e-6);
        // A higher latitude gives a smaller y, so y grows southward as on screen.
        QVERIFY(MapGeometry::mapPointForCoordinate(QGeoCoordinate(10, 0)).y < centre.y);
        // Beyond the edge of the world: clamped, never NaN.
        const MapPoint pole = MapGeometry::mapPointForCoordinate(QGeoCoordinate(90, 0));
        QVERIFY(std::isfinite(pole.y));
        // The test expects 90° to be clamped to the top edge, giving a y near 0 rather than an
        // infinite value.
        QVERIFY(std::abs(pole.y) < 1);
    }

    void regionThatFitsHoldsTheAskedSpan_data()
    {
        QTest::addColumn<double>("latDelta");
        QTest::addColumn<double>("lonDelta");
        QTest::newRow("0.1 × 0.1") << 0.1 << 0.1;
        QTest::newRow("wide") << 0.02 << 0.3;
        QTest::newRow("tall") << 0.5 << 0.01;
    }
    // The fitted region must keep its center, never shrink either span, and match the view's
    // aspect in projected units. At least one of the two deltas must be exactly the one asked for.
    void regionThatFitsHoldsTheAskedSpan()
    {
        QFETCH(double, latDelta);
        QFETCH(double, lonDelta);
        MapView map;
        // The default view size is 375×603, and the aspect check below is written against those
        // numbers.
        QCOMPARE(map.viewSize(), QSizeF(375, 603));
        const QGeoCoordinate hefei(31.8206, 117.2272);
        const MapRegion fitted = map.regionThatFits(MapRegion::make(hefei, latDelta, lonDelta));
        QCOMPARE(fitted.center, hefei);
        QVERIFY(fitted.latitudeDelta >= latDelta - 1e-9);
        QVERIFY(fitted.longitudeDelta >= lonDelta - 1e-9);
        // One side is exactly what was asked, the other widened to the view's aspect.
        QVERIFY(std::abs(fitted.latitudeDelta - latDelta) < 1e-9 || std::abs(fitted.longitudeDelta - lonDelta) < 1e-9);
        const MapRect rect = MapGeometry::mapRectForRegion(fitted);
        // The aspect is checked on the projected rect, not on the degree spans, because a degree
        // of latitude and a degree of longitude do not cover equal map distances.
        QVERIFY(std::abs(rect.size.width / rect.size.height - 375.0 / 603.0) < 1e-6);

        // Showing the fitted region must give it back within 1e-6, record the change as animated,
        // and leave the zoom inside 3 to 21.
        map.setRegion(fitted, true);
        const MapRegion shown = map.region();
        QVERIFY(map.lastViewportChangeAnimated());
        QVERIFY(std::abs(shown.center.latitude() - hefei.latitude()) < 1e-6);
        QVERIFY(std::abs(shown.center.longitude() - hefei.longitude()) < 1e-6);
        QVERIFY(std::abs(shown.latitudeDelta - fitted.latitudeDelta) < 1e-6);
        QVERIFY(std::abs(shown.longitudeDelta - fitted.longitudeDelta) < 1e-6);
        QVERIFY(map.zoomLevel() >= 3 && map.zoomLevel() <= 21);
    }

    void zoomStaysWithinItsRange()
    {
        MapView map;
        // Out-of-range zooms clamp: 40 becomes 21 and -2 becomes 3. NaN is expected to land on the
        // upper bound, 21, rather than propagate.
        map.setZoomLevel(40);
        QCOMPARE(map.zoomLevel(), 21.0);
        map.setZoomLevel(-2);
        QCOMPARE(map.zoomLevel(), 3.0);
        map.setZoomLevel(std::nan(""));
        QCOMPARE(map.zoomLevel(), 21.0);
        // A pan moves the map by the finger's distance.
        map.setZoomLevel(15);
        // A fixed coordinate's screen point must move by exactly (30, -20) after panBy(30, -20),
        // so the pan is in screen points and the content follows the finger.
        const QGeoCoordinate before = map.centerCoordinate();
        const QPointF where = map.pointForCoordinate(before);
        map.panBy(30, -20);
        const QPointF after = map.pointForCoordinate(before);
        QVERIFY(std::abs(after.x() - where.x() - 30) < 1e-6);
        QVERIFY(std::abs(after.y() - where.y() + 20) < 1e-6);
    }

    // Walks the delegate protocol: pending annotations are asked for once a delegate is set,
    // adding an annotation twice is ignored, and the visible count covers only in-view markers. It
    // also checks that views are reused through the pool and that nothing is asked without a
    // delegate.
    void delegateIsAskedOncePerAddedMarker()
    {
        MapView map;
        map.setRegion(MapRegion::make(QGeoCoordinate(31.82, 117.22), 0.1, 0.1));
        RecordingMapDelegate delegate;
        MapAnnotation a, b, c;
        a.setCoordinate(QGeoCoordinate(31.82, 117.22));
        b.setCoordinate(QGeoCoordinate(31.83, 117.23));
        c.setCoordinate(QGeoCoordinate(40.0, 116.0)); // far outside the view

        // Added while there is no delegate: asked for when one is set.
        map.addAnnotation(&a);
        // Without a delegate, an added annotation has no view yet.
        QCOMPARE(map.viewForAnnotation(&a), nullptr);
        map.setDelegate(&delegate);
        // Setting the delegate asks once for the annotation that was already added.
        QCOMPARE(delegate.asked, QList<MapAnnotation *>{&a});
        map.addAnnotations({&b, &c});
        map.addAnnotation(&b); // already on the map: nothing
        // Annotations are asked for in the order they were added, and the duplicate add of b added
        // no second entry.
        QCOMPARE(delegate.asked, (QList<MapAnnotation *>{&a, &b, &c}));
        QCOMPARE(map.annotations(), (QList<MapAnnotation *>{&a, &b, &c}));
        // Setting the same delegate again asks nothing more.
        map.setDelegate(&delegate);
        QCOMPARE(delegate.asked.size(), 3);
        // Only markers in view have an item.
        QCOMPARE(map.visibleMarkerCount(), 2);

        // A removed marker's view goes to the pool of its id and is handed out again.
        MapAnnotationView *viewOfB = map.viewForAnnotation(&b);
        // c was asked for and given a view even though it lies outside the view, so the visible
        // count of 2 comes from a and b only.
        map.removeAnnotation(&b);
        QCOMPARE(map.annotations(), (QList<MapAnnotation *>{&a, &c}));
        // The pool is keyed by reuse identifier; removing b leaves exactly one "pin" view in it.
        QCOMPARE(map.reusePoolSize("pin"), 1);
        MapAnnotation d;
        d.setCoordinate(QGeoCoordinate(31.81, 117.21));
        map.addAnnotation(&d);
        // d receives b's former view object because the delegate dequeues before creating, and
        // taking it empties the pool again.
        QCOMPARE(map.viewForAnnotation(&d), viewOfB);
        QCOMPARE(viewOfB->annotation(), &d);
        QCOMPARE(map.reusePoolSize("pin"), 0);

        // Without a delegate nothing is asked.
        map.setDelegate(nullptr);
        MapAnnotation e;
        map.addAnnotation(&e);
        // The count stays at 4 (a, b, c, d): e was added with no delegate set, so nobody was
        // asked.
        QCOMPARE(delegate.asked.size(), 4);
        QCOMPARE(map.viewForAnnotation(&e), nullptr);
    }

    // After the delegate object is deleted, the map must report no delegate, and a later add must
    // leave the annotation without a view.
    void aDestroyedDelegateIsForgotten()
    {
        MapView map;
        auto *delegate = new RecordingMapDelegate;
        map.setDelegate(delegate);
        delete delegate;
        QCOMPARE(map.delegate(), nullptr);
        MapAnnotation a;
        map.addAnnotation(&a); // must not call the deleted delegate
        QCOMPARE(map.viewForAnnotation(&a), nullptr);
    }

    void aTapSelectsAndTheMapTapCloses()
    {
        MapView map;
        RecordingMapDelegate delegate;
        map.setDelegate(&delegate);
        MapAnnotation a;
        a.setCoordinate(map.centerCoordinate());
        map.addAnnotation(&a);
        // The view exists here because the delegate was set before the annotation was added.
        map.viewForAnnotation(&a)->setCanShowCallout(true);
        QSignalSpy changed(&map, &MapView::selectionChanged);
        map.selectAnnotation(&a);
        QCOMPARE(map.selectedAnnotationView(), map.viewForAnnotation(&a));
        map.mapTapped();
        QCOMPARE(map.selectedAnnotationView(), nullptr);
        // The spy counts one signal for the selection and one for the map tap that cleared it.
        QCOMPARE(changed.count(), 2);
        // Removing the selected marker closes its callout.
        map.selectAnnotation(&a);
        map.removeAnnotation(&a);
        // Removing the selected annotation also clears the selection.
        QCOMPARE(map.selectedAnnotation(), nullptr);
    }

    // A nonzero injected code replaces the result with no places and that code. For example, 大学 in
    // 合肥市 yields 8 places at capacity 10. With capacity 5, page 0 would hold 5 of them and page 1
    // the remaining 3, which is the "second page" row. An unknown city or no match gives 0 places
    // with code 5.
    void placeSearch_data()
    {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("injected");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("errorCode");
        QTest::newRow("合肥 大学, one page") << "合肥市" << "大学" << 0 << 10 << 0 << 8 << 0;
        QTest::newRow("capacity caps") << "合肥市" << "合肥" << 0 << 10 << 0 << 10 << 0;
        QTest::newRow("second page") << "合肥市" << "大学" << 1 << 5 << 0 << 3 << 0;
        QTest::newRow("by address") << "合肥市" << "长江西路" << 0 << 10 << 0 << 5 << 0;
        QTest::newRow("other city only") << "上海市" << "大学" << 0 << 10 << 0 << 1 << 0;
        QTest::newRow("unknown city") << "火星市" << "大学" << 0 << 10 << 0 << 0 << 5;
        QTest::newRow("no match") << "合肥市" << "不存在的地方" << 0 << 10 << 0 << 0 << 5;
        QTest::newRow("injected error") << "合肥市" << "大学" << 0 << 10 << 8 << 0 << 8;
    }
    void placeSearch()
    {
        QFETCH(QString, city);
        QFETCH(QString, keyword);
        QFETCH(int, pageIndex);
        QFETCH(int, capacity);
        QFETCH(int, injected);
        QFETCH(int, count);
        QFETCH(int, errorCode);
        LocalPlaceSearchProvider provider;
        provider.injectedErrorCode = injected;
        PlaceSearch *search = provider.createPlaceSearch(&provider);
        RecordingPlaceDelegate delegate;
        search->setDelegate(&delegate);
        // searchInCity is expected to accept the request even for rows whose answer later carries
        // an error code.
        QVERIFY(search->searchInCity(city, keyword, pageIndex, capacity));
        QVERIFY(delegate.answers.isEmpty()); // never before the call returns
        // QTRY_COMPARE spins the event loop, which is where the answer arrives.
        QTRY_COMPARE(delegate.answers.size(), 1);
        QCOMPARE(delegate.answers.first().places.size(), count);
        QCOMPARE(delegate.answers.first().errorCode, errorCode);
        // Each place must contain the keyword in its name or its address; the "by address" row
        // depends on the address match.
        for (const MapPlace &p : delegate.answers.first().places)
            QVERIFY(p.name.contains(keyword) || p.address.contains(keyword));
        // Same inputs, same answer.
        search->searchInCity(city, keyword, pageIndex, capacity);
        QTRY_COMPARE(delegate.answers.size(), 2);
        // Repeating the same inputs must produce an equal place list, so results are
        // deterministic.
        QCOMPARE(delegate.answers.at(1).places, delegate.answers.at(0).places);
    }

    // Every entry must have a valid coordinate and a non-empty name and address. 合肥市 needs at
    // least 40 entries and each other listed city at least 8.
    void placeListCoversTheDemoCities()
    {
        QMap<QString, int> perCity;
        for (const auto &[city, place] : LocalPlaces::all()) {
            ++perCity[city];
            QVERIFY(place.pt.isValid());
            QVERIFY(!place.name.isEmpty() && !place.address.isEmpty());
        }
        QVERIFY(perCity.value("合肥市") >= 40);
        for (const char *city : {"北京市", "上海市", "杭州市", "南京市", "芜湖市", "蚌埠市", "安庆市"})
            QVERIFY2(perCity.value(QString::fromUtf8(city)) >= 8, city);
    }

    void placeSearchWithoutDelegateOrHeld()
    {
        LocalPlaceSearchProvider provider;
        // With holdAnswers set, answers stay queued until releaseHeldAnswers. The release delivers
        // them synchronously, so plain QCOMPARE suffices after it.
        provider.holdAnswers = true;
        auto *search = static_cast<LocalPlaceSearch *>(provider.createPlaceSearch(&provider));
        RecordingPlaceDelegate delegate;
        search->setDelegate(&delegate);
        search->searchInCity("合肥市", "购物广场", 0, 10);
        // Running the event loop for 20 ms shows that holding, not timing, keeps the answer back.
        QTest::qWait(20);
        QVERIFY(delegate.answers.isEmpty());
        provider.releaseHeldAnswers();
        QCOMPARE(delegate.answers.size(), 1);
        // 购物广场 matches 3 places in 合肥市.
        QCOMPARE(delegate.answers.first().places.size(), 3);

        // No delegate: the answer is dropped.
        search->searchInCity("合肥市", "购物广场", 0, 10);
        // The delegate is cleared after the search is queued but before release, so the delegate
        // present at delivery time is the one that counts.
        search->setDelegate(nullptr);
        provider.releaseHeldAnswers();
        QCOMPARE(delegate.answers.size(), 1);
    }

    void locationSourceHeadingAndServicesOff()
    {
        ScriptedLocationProvider provider;
        auto *source = static_cast<ScriptedLocationSource *>(provider.createSource(&provider));
        QSignalSpy heading(source, &LocationSource::headingUpdated);
        // Heading updates are emitted synchronously, with the value as the first signal argument.
        source->sendHeading(45);
        QCOMPARE(heading.count(), 1);
        QCOMPARE(heading.first().first().toDouble(), 45.0);

        // Turning services off before start() makes the start fail with error code 210, reported
        // through the event loop.
        provider.servicesEnabled = false;
        QSignalSpy failed(source, &LocationSource::failed);
        source->start();
        QCOMPARE(failed.count(), 0); // from the event loop, not inside start()
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().value<LocationError>().code, 210);
        // A failure never stops the source.
        QVERIFY(source->isActive());
        // After the failure, positions sent to the source are still emitted synchronously.
        QSignalSpy positions(source, &LocationSource::positionUpdated);
        source->sendPosition(QGeoCoordinate(31.8, 117.2));
        QCOMPARE(positions.count(), 1);
    }

    void zeroSizeRectGivesTheGreatestZoom()
    {
        MapView map;
        const MapPoint p = MapGeometry::mapPointForCoordinate(QGeoCoordinate(31.82, 117.22));
        // A rect of zero width and height clamps to the greatest zoom, 21, centered on its point.
        map.setVisibleMapRect(MapRect::make(p.x, p.y, 0, 0));
        QCOMPARE(map.zoomLevel(), 21.0);
        QVERIFY(std::abs(map.centerCoordinate().latitude() - 31.82) < 1e-9);
        // A rect is wholly shown at the largest zoom that holds it.
        map.setVisibleMapRect(MapRect::make(p.x, p.y, 20000, 5000));
        const MapRect shown = map.visibleMapRect();
        QVERIFY(shown.size.width >= 20000 - 1e-6 && shown.size.height >= 5000 - 1e-6);
        QVERIFY(std::abs(shown.size.width - 20000) < 1e-6 || std::abs(shown.size.height - 5000) < 1e-6);
    }

    // A route drawn at a zoom keeps only the points its shape needs there: every point of the line
    // stays within the tolerance of the thinned line, its ends and sharp corners stay, and a smooth
    // curve sampled densely (samples farther apart than the tolerance) comes down to a few points.
    void aThinnedLineKeepsItsShapeWithFewPoints()
    {
        // 10000 samples two units apart trace a sine of amplitude 300. The samples are followed by
        // a jump to (20000, 2000) and a flat run to 25000, so x rises strictly along the whole
        // line.
        QVector<MapPoint> points;
        for (int i = 0; i < 10000; ++i)
            points.append(MapPoint{i * 2.0, 300 * std::sin(i / 400.0)});
        points.append(MapPoint{20000, 2000}); // a sharp turn at the end
        points.append(MapPoint{25000, 2000});
        const MapPolyline line(points);
        const double tolerance = 1.0;
        const QVector<MapPoint> thinned = line.thinnedPoints(tolerance);
        // The thinned line must have fewer than 10002 / 20 points, that is at most 500.
        QVERIFY2(thinned.size() < points.size() / 20, qPrintable(QString::number(thinned.size())));
        QCOMPARE(thinned.constFirst(), points.constFirst());
        QCOMPARE(thinned.constLast(), points.constLast());
        QVERIFY(thinned.contains(MapPoint{20000, 2000}));
        // Each point against the thinned segment that spans its x (x rises along the line).
        int segment = 0;
        for (const MapPoint &p : points) {
            while (thinned.at(segment + 1).x < p.x)
                ++segment;
            const MapPoint &a = thinned.at(segment), &b = thinned.at(segment + 1);
            const double dx = b.x - a.x, dy = b.y - a.y;
            // t is clamped to [0, 1] so the distance is measured to the segment, not to its
            // infinite line. dx and dy are never both zero because thinned x values differ.
            const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            QVERIFY2(std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y) <= tolerance + 1e-9,
                     qPrintable(QString::number(p.x)));
        }
    }
};

// QTEST_MAIN provides the application and event loop that QTRY_COMPARE and the queued signals
// need. The moc include is required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_MapKit)
#include "tst_MapKit.moc"
