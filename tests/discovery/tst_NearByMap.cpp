// The nearby-jobs map and the place search against the fake server, with scripted location and a
// recording place search; the map screen drawn offscreen for the marker and callout taps.
#include "DiscoveryScreens.h"
#include "JobListFixtures.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "location/ScriptedLocationProvider.h"
#include "map/JobAnnotationView.h"
#include "map/JobPointAnnotation.h"
#include "map/MapTypes.h"
#include "map/NearByJobsViewController.h"
#include "map/NearBySearchViewController.h"
#include "map/PlaceSearch.h"
#include "records/ZRCityInfo.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"
#include "widgets/ViewFeedback.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace kelo;

namespace kelo::test {

// A place search whose replies the test controls: every start is recorded and returns the
// `accepts` flag, and nothing is delivered until the test calls answer().
class RecordingPlaceSearch : public PlaceSearch {
    Q_OBJECT
public:
    using PlaceSearch::PlaceSearch;
    // One recorded start of a search, field for field as passed, so the tests can check the city,
    // the keyword, the page index 0 and the capacity 10.
    struct Call {
        QString city;
        QString keyword;
        int pageIndex;
        int pageCapacity;
    };
    // Calls in the order they were made, one per searchInCity, refused ones included: a refused
    // start still makes calls.size() grow.
    QList<Call> calls;
    bool accepts = true; // the kit's immediate reply to a start; a refused search never answers
    // Records the call before returning, so a start that reports refusal is still visible to the
    // test.
    bool searchInCity(const QString &city, const QString &keyword, int pageIndex, int pageCapacity) override
    {
        calls.append({city, keyword, pageIndex, pageCapacity});
        return accepts;
    }
    // Pushes a reply through the base class's deliver() at a moment the test picks; this is how
    // replies that are prompt, stale, or arrive after the screen is covered get simulated.
    // errorCode stays 0 unless a case passes 5 or 8.
    void answer(const QList<MapPlace> &places, int errorCode = 0) { deliver(places, errorCode); }
};

// Registered as the place-search service so each screen that asks for a search gets a
// RecordingPlaceSearch; every one it creates is kept so a test can reach the search the screen is
// using.
class RecordingPlaceSearchProvider : public PlaceSearchProvider {
    Q_OBJECT
public:
    using PlaceSearchProvider::PlaceSearchProvider;
    // Guarded pointers: a search deleted along with its parent reads as null here instead of
    // dangling.
    QList<QPointer<RecordingPlaceSearch>> made;
    // The caller's parent owns the new search; the provider keeps only a guarded pointer to it.
    PlaceSearch *createPlaceSearch(QObject *parent) override
    {
        auto *search = new RecordingPlaceSearch(parent);
        made.append(search);
        return search;
    }
    // Returns the newest search, or null when none was made yet or when that search has already
    // been destroyed.
    RecordingPlaceSearch *last() const { return made.isEmpty() ? nullptr : made.constLast().data(); }
};

// Stands in for the job and express detail screens (jobId) and the route screen.
class DetailStandIn : public ModelViewController {
    Q_OBJECT
    Q_PROPERTY(int jobId MEMBER jobId)
public:
    // Written through the MEMBER property named jobId; the tests read it to see which job a detail
    // screen was opened for.
    int jobId = 0;
};

// The route screen's three inputs are MEMBER properties, so whatever the map sets lands in plain
// fields the tests compare.
class RouteStandIn : public ModelViewController {
    Q_OBJECT
    Q_PROPERTY(kelo::MapPlace startLocation MEMBER startLocation)
    Q_PROPERTY(kelo::MapPlace endLocation MEMBER endLocation)
    Q_PROPERTY(int planType MEMBER planType)
public:
    MapPlace startLocation;
    MapPlace endLocation;
    // Stays 0 unless something sets the property; the route test expects 2 after routePlanAction.
    int planType = 0;
};

// Builds a place with a name and a coordinate. The address is a null QString unless one is given;
// for example place("安徽大学", 31.77, 117.18) has no address.
inline MapPlace place(const QString &name, double lat, double lon, const QString &address = QString())
{
    MapPlace p;
    p.name = name;
    p.address = address;
    p.pt = QGeoCoordinate(lat, lon);
    return p;
}

// One job in the form the nearby endpoint lists it. An empty name gives a generated name with the
// id in it, and the address always ends in the id: id 12 gives "合肥市蜀山区长江西路12号", which the route
// test compares. The job type id, pay and pay unit are fixed.
inline QJsonObject nearbyJob(int id, int type, double lat, double lon, const QString &name = QString())
{
    return QJsonObject{{"id", id},
                       {"name", name.isEmpty() ? QStringLiteral("附近职位%1").arg(id) : name},
                       {"jobtypeId", 3},
                       {"pay", 15},
                       {"payUnit", 2},
                       {"type", type},
                       {"address", QStringLiteral("合肥市蜀山区长江西路%1号").arg(id)},
                       {"lat", lat},
                       {"lon", lon}};
}

// The reply's data object. A negative count means jobs.size(), so nearbyData({}, 5) gives a count
// of 5 with an empty list; that is the "count but no list" case.
inline QJsonObject nearbyData(const QJsonArray &jobs, int count = -1)
{
    return QJsonObject{{"count", count < 0 ? int(jobs.size()) : count}, {"list", jobs}, {"t", 1797123600}};
}

} // namespace kelo::test

using namespace kelo::test;

namespace {

// The scripted position. The tests compare the region centre, the request's lat and lon, and the
// centre marker's coordinate against it.
const QGeoCoordinate kFix(31.8206, 117.2272);

// The place search pushed over a plain root in a window, with a recording place search.
struct PlaceSearchFixture {
    // Declared first, so it is built before the other members and destroyed after all of them.
    Sandbox sandbox;
    RecordingPlaceSearchProvider places;
    Window window;
    ModelViewController *root = nullptr;
    NavigationController *nav = nullptr;

    // The registry keeps a pointer to this member. The destructor clears that entry so the
    // registry does not keep pointing at this fixture's provider once it is gone.
    PlaceSearchFixture() { AppContext::setService(QStringLiteral("kelo::PlaceSearchProvider"), &places); }
    ~PlaceSearchFixture()
    {
        AppContext::setService(QStringLiteral("kelo::PlaceSearchProvider"), nullptr);
        // The destructor body runs before the members are destroyed, so the navigation stack is
        // taken off the window while `places` still exists.
        window.setRootViewController(nullptr);
    }
    // Builds a plain root, then a navigation stack on it, then pushes the search screen without
    // animation. `root` is kept so a test can check that a pick pops back to it. After this
    // returns, places.last() is the search the screen made.
    NearBySearchViewController *show()
    {
        root = new ModelViewController;
        nav = new NavigationController(root);
        window.setRootViewController(nav);
        auto *search = new NearBySearchViewController;
        nav->pushViewController(search, false);
        return search;
    }
};

// A map screen on a navigation stack in a window, with scripted location, a recording place
// search, and stand-ins registered for the screens it opens.
struct MapFixture {
    Sandbox sandbox;
    // Each fixture gets its own fake server, configured per path through serve(), setFault() or
    // setHandler().
    std::unique_ptr<fake::FakeServer> server = startFakeServer();
    ScriptedLocationProvider location;
    RecordingPlaceSearchProvider places;
    Window window;
    NavigationController *nav = nullptr;
    NearByJobsViewController *map = nullptr;

    MapFixture()
    {
        AppContext::setService(QStringLiteral("kelo::LocationProvider"), &location);
        AppContext::setService(QStringLiteral("kelo::PlaceSearchProvider"), &places);
        Storyboard &board = Storyboard::main();
        registerDiscoveryScreens(board);
        board.registerScreen("JobDetailViewController", QUrl(), [] { return new DetailStandIn; });
        board.registerScreen("BaoSongDetailViewController", QUrl(), [] { return new DetailStandIn; });
        board.registerScreen("JobRoutePlanViewController", QUrl(), [] { return new RouteStandIn; });
        map = new NearByJobsViewController;
        nav = new NavigationController(map);
        window.setRootViewController(nav);
    }
    ~MapFixture()
    {
        for (const char *id : {"JobDetailViewController", "BaoSongDetailViewController", "JobRoutePlanViewController"})
            Storyboard::main().unregisterScreen(id);
        window.setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The newest source the scripted provider handed out, or null when the map has not asked for
    // one.
    ScriptedLocationSource *source() const { return location.sources.isEmpty() ? nullptr : location.sources.constLast().data(); }
    // Gives every request to the nearby path this same data object until it is replaced.
    void serve(const QJsonObject &data) { server->setReplyData("job/search/nearby", data); }
    // The spy is created before the position is sent, so a jobsLoaded emitted during sendPosition
    // is not missed. Returns false if no load finishes within kReplyWithinMs.
    bool fixAndLoad(const QGeoCoordinate &at = kFix)
    {
        QSignalSpy loaded(map, &NearByJobsViewController::jobsLoaded);
        source()->sendPosition(at);
        return loaded.wait(kelo::test::kReplyWithinMs);
    }
    // Posts the same notification the search screen posts on a pick, carrying the place as a
    // QVariant, so the map can be driven without the search screen.
    void pick(const MapPlace &p)
    {
        NotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(UpdateMapLocationNotification),
                                                                  QVariant::fromValue(p));
    }
    // Keeps only job markers, in the map's order, and leaves out the plain centre marker.
    QList<JobPointAnnotation *> jobMarkers() const
    {
        QList<JobPointAnnotation *> out;
        for (MapAnnotation *a : map->mapView()->annotations())
            if (auto *j = qobject_cast<JobPointAnnotation *>(a))
                out.append(j);
        return out;
    }
};

} // namespace

// The map tests need a fake server and scripted location; the place-search tests need only the
// recording search. The drawn tests load QML on top of the same controllers.
class tst_NearByMap : public QObject {
    Q_OBJECT

private slots:
    // ---------------------------------------------------------------- nearby map

    void aFixShowsTheMapAndTheJobsAroundIt()
    {
        MapFixture f;
        // Three jobs with types 1, 2 and 1. The first lies close to kFix, the others farther off.
        f.serve(nearbyData({nearbyJob(1, 1, 31.821, 117.228), nearbyJob(2, 2, 31.83, 117.23), nearbyJob(3, 1, 31.80, 117.20)}));
        // Until a first position arrives the map view stays hidden, while the location source is
        // already running.
        QVERIFY(f.map->mapView()->isHidden());
        QVERIFY(f.source() && f.source()->isActive());
        QVERIFY(f.fixAndLoad());

        MapView *mapView = f.map->mapView();
        QVERIFY(!mapView->isHidden());
        // The region must be centred on kFix, span at least 0.1 on both axes, and span exactly 0.1
        // on at least one; the checks allow the other axis to be wider.
        const MapRegion region = mapView->region();
        QVERIFY(std::abs(region.center.latitude() - kFix.latitude()) < 1e-6);
        QVERIFY(std::abs(region.center.longitude() - kFix.longitude()) < 1e-6);
        QVERIFY(region.latitudeDelta >= 0.1 - 1e-9 && region.longitudeDelta >= 0.1 - 1e-9);
        QVERIFY(std::abs(region.latitudeDelta - 0.1) < 1e-9 || std::abs(region.longitudeDelta - 0.1) < 1e-9);
        QVERIFY(mapView->lastViewportChangeAnimated());
        // One fix only: the service is stopped.
        QVERIFY(!f.source()->isActive());

        // One position gives exactly one GET, and its query holds only lat and lon, equal to kFix.
        const auto requests = f.server->requestsTo("job/search/nearby");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("GET"));
        QCOMPARE(requests.first().query.size(), 2);
        QCOMPARE(requests.first().param("lat").toDouble(), kFix.latitude());
        QCOMPARE(requests.first().param("lon").toDouble(), kFix.longitude());

        // The jobs in order, then the centre marker ("我的位置"), each of its exact class.
        const QList<MapAnnotation *> markers = mapView->annotations();
        // Three job markers followed by the centre marker gives four annotations.
        QCOMPARE(markers.size(), 4);
        for (int i = 0; i < 3; ++i) {
            // isExactly rules out subclasses, and each job view must be a JobAnnotationView using
            // the reuse identifier exactly as spelled.
            QVERIFY(markers.at(i)->isExactly<JobPointAnnotation>());
            QCOMPARE(static_cast<JobPointAnnotation *>(markers.at(i))->info.id, i + 1);
            QVERIFY(qobject_cast<JobAnnotationView *>(mapView->viewForAnnotation(markers.at(i))));
            QCOMPARE(mapView->viewForAnnotation(markers.at(i))->reuseIdentifier(), QString("NomalAnnotation"));
        }
        QVERIFY(markers.at(3)->isPlainAnnotation());
        QCOMPARE(markers.at(3), f.map->locationAnnotation());
        QCOMPARE(markers.at(3)->title(), QString("我的位置"));
        QCOMPARE(markers.at(3)->coordinate(), kFix);
        QCOMPARE(mapView->viewForAnnotation(markers.at(3))->reuseIdentifier(), QString("LocationAnnotation"));
        // The centre marker's view uses its own identifier and an image whose name contains
        // "sbjz_wdwz".
        QVERIFY(mapView->viewForAnnotation(markers.at(3))->image().contains("sbjz_wdwz"));
        QCOMPARE(f.map->dataArr().size(), 3);
        // A successful load with jobs shows no toast.
        QVERIFY(f.map->feedback()->toastMessages().isEmpty());

        // Headings go to the user's dot; the map never follows the user.
        f.source()->sendHeading(90);
        // The heading and the user location go to the map view, but the region is not moved, as
        // the comment above says.
        QCOMPARE(mapView->userHeading(), 90.0);
        QCOMPARE(mapView->userLocation(), kFix);
    }

    // Each row gives the reply code, the data, the number of annotations expected afterwards and
    // the expected toast (empty means none). A count of 0 leaves no annotations at all, not even
    // the centre marker, and shows the no-jobs toast. A count of 5 with an empty list leaves only
    // the centre marker and shows no toast. A 500 envelope leaves nothing and shows its message.
    void replyCases_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<int>("markers");
        QTest::addColumn<QString>("toast");
        QTest::newRow("count 0") << 200 << nearbyData({}, 0) << 0 << "周边没有任何兼职哦！";
        QTest::newRow("count but no list") << 200 << nearbyData({}, 5) << 1 << "";
        QTest::newRow("server code") << 500 << QJsonObject() << 0 << "服务器开小差了";
    }
    void replyCases()
    {
        QFETCH(int, code);
        QFETCH(QJsonObject, data);
        QFETCH(int, markers);
        QFETCH(QString, toast);
        MapFixture f;
        // Code 200 rows serve their data. Any other code installs a fault envelope whose message
        // is the toast that row expects.
        if (code == 200)
            f.serve(data);
        else
            f.server->setFault("job/search/nearby", fake::Fault::envelope(code, "服务器开小差了"));
        // jobsLoaded is expected even for the empty and failing replies, since fixAndLoad waits on
        // it.
        QVERIFY(f.fixAndLoad());
        QCOMPARE(f.map->mapView()->annotations().size(), markers);
        if (markers == 1)
            QCOMPARE(f.map->mapView()->annotations().first(), f.map->locationAnnotation());
        // The toasts must be exactly the single expected message, or none at all.
        QCOMPARE(f.map->feedback()->toastMessages(), toast.isEmpty() ? QStringList() : QStringList{toast});
        QVERIFY(!f.map->mapView()->isHidden()); // the region stays, shown
    }

    void aLateReplyOfAnEarlierLoadIsDropped()
    {
        MapFixture f;
        // The fix's load answers late; a place picked meanwhile loads its own jobs.
        f.server->setHandler("job/search/nearby", [](const fake::RecordedRequest &r) {
            const bool fix = std::abs(r.param("lat").toDouble() - kFix.latitude()) < 1e-9;
            const QJsonObject data = fix ? nearbyData({nearbyJob(1, 1, 31.82, 117.22), nearbyJob(2, 1, 31.82, 117.23)})
                                         : nearbyData({nearbyJob(7, 1, 31.86, 117.28)});
            return QJsonObject{{"code", 200}, {"codeInfo", ""}, {"data", data}};
        });
        // once() makes the 400 ms delay apply only to the first request, which is the one for the
        // position.
        f.server->setFault("job/search/nearby", fake::Fault::delay(400).once());
        QSignalSpy loaded(f.map, &NearByJobsViewController::jobsLoaded);
        f.source()->sendPosition(kFix);
        // Waits until the position's request has reached the server, so the pick below happens
        // while that reply is still pending.
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("job/search/nearby"), 1, test::kReplyWithinMs);
        f.pick(place("长江中路百货中心", 31.865, 117.287, "合肥市庐阳区长江中路98号"));
        // The first jobsLoaded must come from the pick's reply, because the earlier reply is still
        // delayed.
        QVERIFY(loaded.wait(kelo::test::kReplyWithinMs));
        QCOMPARE(f.jobMarkers().size(), 1);
        QCOMPARE(f.jobMarkers().first()->info.id, 7);
        // The fix's reply arrives and changes nothing.
        QTest::qWait(600);
        // Still one emission: the dropped reply neither emits jobsLoaded nor replaces the markers.
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(f.jobMarkers().size(), 1);
        QCOMPARE(f.jobMarkers().first()->info.id, 7);
        // The centre marker stays on the picked place rather than moving back to kFix.
        QCOMPARE(f.map->locationAnnotation()->coordinate(), QGeoCoordinate(31.865, 117.287));
    }

    void aFixAfterAPickChangesNothing()
    {
        MapFixture f;
        f.serve(nearbyData({nearbyJob(1, 1, 31.86, 117.28)}));
        QSignalSpy loaded(f.map, &NearByJobsViewController::jobsLoaded);
        // Before any fix the map is hidden; a picked place shows it, centred on the place.
        QVERIFY(f.map->mapView()->isHidden());
        // A pick before any position has arrived; the map becomes visible at once, before the
        // reply comes in.
        f.pick(place("长江中路百货中心", 31.865, 117.287));
        QVERIFY(!f.map->mapView()->isHidden());
        QVERIFY(loaded.wait(kelo::test::kReplyWithinMs));
        QVERIFY(!f.source()->isActive()); // the pick stopped the location service
        f.source()->sendPosition(kFix);
        // After 100 ms there is still a single request: a position arriving after a pick starts no
        // load and does not move the centre marker or the region.
        QTest::qWait(100);
        QCOMPARE(f.server->requestCount("job/search/nearby"), 1);
        QCOMPARE(f.map->locationAnnotation()->coordinate(), QGeoCoordinate(31.865, 117.287));
        QVERIFY(std::abs(f.map->mapView()->region().center.latitude() - 31.865) < 1e-6);
    }

    void theFailureAlert()
    {
        // One failure value is sent repeatedly; each block builds its own fixture, so the alert
        // state starts fresh.
        const LocationError error{"kCLErrorDomain", 1, "denied"};
        {
            // "取消": no failure alert again on this screen.
            MapFixture f;
            f.source()->sendFailure(error);
            AlertView *alert = f.window.currentAlert();
            QVERIFY(alert);
            QCOMPARE(alert->title(), QString("提示"));
            QCOMPARE(alert->message(), QString("定位失败"));
            QCOMPARE(alert->buttonTitles(), (QStringList{"取消", "手动输入地址"}));
            // isAlertShow reports the alert while it is up.
            QVERIFY(f.map->isAlertShow());
            // Index 0 is the first title in buttonTitles, the cancel button.
            alert->clickButtonAtIndex(0);
            QCOMPARE(f.window.currentAlert(), nullptr);
            // After cancelling, a second failure on the same screen raises no alert and pushes
            // nothing.
            f.source()->sendFailure(error);
            QCOMPARE(f.window.currentAlert(), nullptr);
            QCOMPARE(f.nav->viewControllers().size(), 1);
            QVERIFY(f.source()->isActive()); // a failure does not stop the service
        }
        {
            // "手动输入地址": the place search opens; back on the map a failure alerts again.
            MapFixture f;
            f.source()->sendFailure(error);
            // Index 1 is the manual-address button, which pushes the place search on top of the
            // map.
            f.window.currentAlert()->clickButtonAtIndex(1);
            QVERIFY(qobject_cast<NearBySearchViewController *>(f.nav->topViewController()));
            // Choosing a button clears isAlertShow as well.
            QVERIFY(!f.map->isAlertShow());
            f.source()->sendFailure(error); // covered: not received
            QCOMPARE(f.window.currentAlert(), nullptr);
            // Once the map is back on top, a failure raises the same alert again.
            f.nav->popViewControllerAnimated(false);
            f.source()->sendFailure(error);
            QVERIFY(f.window.currentAlert());
            QCOMPARE(f.window.currentAlert()->message(), QString("定位失败"));
        }
    }

    void jobLineAndRoutePlanOpenTheirScreens()
    {
        MapFixture f;
        // Types 1, 2 and 3, each handled differently below.
        f.serve(nearbyData({nearbyJob(11, 1, 31.821, 117.228), nearbyJob(12, 2, 31.822, 117.229), nearbyJob(13, 3, 31.823, 117.23)}));
        QVERIFY(f.fixAndLoad());
        const QList<JobPointAnnotation *> jobs = f.jobMarkers();
        QCOMPARE(jobs.size(), 3);
        // Looks a view up on each use, by marker index in the order jobMarkers returned.
        const auto viewOf = [&](int i) { return qobject_cast<JobAnnotationView *>(f.map->mapView()->viewForAnnotation(jobs.at(i))); };

        struct Case {
            int index;
            const char *title;
            int jobId;
        };
        // A type 1 job opens a detail whose title is "职位详情" and whose jobId is 11. A type 2 job
        // opens one titled "保送详情" with jobId 12. Popping after each case puts the map back on top
        // for the next.
        for (const Case &c : {Case{0, "职位详情", 11}, Case{1, "保送详情", 12}}) {
            viewOf(c.index)->jumpToJobDetail();
            auto *detail = qobject_cast<DetailStandIn *>(f.nav->topViewController());
            QVERIFY(detail);
            QCOMPARE(detail->title(), QString::fromUtf8(c.title));
            QCOMPARE(detail->jobId, c.jobId);
            f.nav->popViewControllerAnimated(false);
        }
        // Another type: its marker shows, its job line opens nothing.
        viewOf(2)->jumpToJobDetail();
        QCOMPARE(f.nav->topViewController(), f.map);

        // The route: from the centre marker (place without name or address) to the job's place.
        viewOf(1)->routePlanAction();
        auto *route = qobject_cast<RouteStandIn *>(f.nav->topViewController());
        QVERIFY(route);
        QCOMPARE(route->startLocation.pt, kFix);
        QVERIFY(route->startLocation.name.isNull());
        QVERIFY(route->startLocation.address.isNull());
        QCOMPARE(route->endLocation.pt, QGeoCoordinate(31.822, 117.229));
        QCOMPARE(route->endLocation.address, QString("合肥市蜀山区长江西路12号"));
        QVERIFY(route->endLocation.name.isNull());
        QCOMPARE(route->planType, 2);
    }

    void aReusedJobViewShowsItsNewJob()
    {
        MapFixture f;
        // Two jobs give two job views; these are kept so the test can later tell whether a view
        // was reused.
        f.serve(nearbyData({nearbyJob(1, 1, 31.821, 117.228, "奶茶店店员"), nearbyJob(2, 1, 31.822, 117.229, "超市理货")}));
        QVERIFY(f.fixAndLoad());
        QList<MapAnnotationView *> before;
        for (JobPointAnnotation *a : f.jobMarkers())
            before.append(f.map->mapView()->viewForAnnotation(a));

        // The next load returns one type 2 job with a different name.
        f.serve(nearbyData({nearbyJob(3, 2, 31.86, 117.28, "展会礼仪")}));
        QSignalSpy loaded(f.map, &NearByJobsViewController::jobsLoaded);
        f.pick(place("长江中路百货中心", 31.865, 117.287));
        QVERIFY(loaded.wait(kelo::test::kReplyWithinMs));
        JobPointAnnotation *marker = f.jobMarkers().value(0);
        QVERIFY(marker);
        auto *view = qobject_cast<JobAnnotationView *>(f.map->mapView()->viewForAnnotation(marker));
        // Beyond being reused, the view must point at the new marker and show only the new job's
        // name.
        QVERIFY(before.contains(view)); // taken from the pool
        QCOMPARE(view->jobAnnotation(), marker);
        QVERIFY(view->jobLineText().contains("展会礼仪"));
        QVERIFY(!view->jobLineText().contains("奶茶店店员"));
        // The callout width follows the job line: its width plus 50.
        QCOMPARE(view->calloutSize().width(), view->jobLineWidth() + 50);
        // It acts on its new job too.
        view->jumpToJobDetail();
        auto *detail = qobject_cast<DetailStandIn *>(f.nav->topViewController());
        QVERIFY(detail);
        // jobId 3 and type 2 show that the reused view opens the new job's detail, not the one it
        // showed before.
        QCOMPARE(detail->jobId, 3);
        QCOMPARE(detail->title(), QString("保送详情"));
    }

    void jobLineText()
    {
        // A static helper called with a name, a pay of 120 and a type of 1. It yields at least
        // four runs. The first is the name plus two spaces at 17 points in black, the second is
        // the pay as text, the one before last is three spaces, and the last is the "sbjz_jt"
        // image, 12 wide.
        const ProjectUtil::StyledText line = JobAnnotationView::getJobInfoAttStringWithName("促销员", 120, 1);
        QVERIFY(line.runs.size() >= 4);
        QCOMPARE(line.runs.first().text, QString("促销员  "));
        QCOMPARE(line.runs.first().fontSize, 17.0);
        QCOMPARE(line.runs.first().color, QColor(0, 0, 0));
        QCOMPARE(line.runs.at(1).text, QString("120"));
        QCOMPARE(line.runs.constLast().image, QString("sbjz_jt"));
        QCOMPARE(line.runs.constLast().imageWidth, 12.0);
        QCOMPARE(line.runs.at(line.runs.size() - 2).text, QString("   "));
    }

    // ---------------------------------------------------------------- place search

    void placeSearchArgumentsAndRows()
    {
        PlaceSearchFixture fx;
        RecordingPlaceSearchProvider &places = fx.places;
        // A city is saved before the screen opens; its name is what the screen passes as the city
        // of each search.
        saveCity(101, "上海市");
        NearBySearchViewController *search = fx.show();
        RecordingPlaceSearch *poi = places.last();
        QVERIFY(poi);
        // The screen sets itself as its search's delegate while it is on top.
        QCOMPARE(poi->delegate(), search);

        // An empty field clears and searches nothing.
        search->searchAction();
        QVERIFY(poi->calls.isEmpty());
        QCOMPARE(search->results()->rowCount(), 0);
        QVERIFY(!search->loadingView()->isShown());

        search->setSearchText("人民");
        search->searchAction();
        // One call with the typed keyword, page 0 and a capacity of 10. The loading view is shown
        // in the Loading status until an answer comes.
        QCOMPARE(poi->calls.size(), 1);
        QCOMPARE(poi->calls.first().city, QString("上海市"));
        QCOMPARE(poi->calls.first().keyword, QString("人民"));
        QCOMPARE(poi->calls.first().pageIndex, 0);
        QCOMPARE(poi->calls.first().pageCapacity, 10);
        QVERIFY(search->loadingView()->isShown());
        QCOMPARE(search->loadingView()->status(), int(MyLoadingView::LoadingStatusLoading));

        QList<MapPlace> twelve;
        for (int i = 0; i < 12; ++i)
            twelve.append(place(QStringLiteral("人民广场%1").arg(i), 31.23, 121.47));
        // Twelve places come back but only 10 rows are listed, in answer order, and the loading
        // view is hidden again.
        poi->answer(twelve);
        QCOMPARE(search->results()->rowCount(), 10);
        QCOMPARE(search->searchResultArr().first().name, QString("人民广场0"));
        QVERIFY(!search->loadingView()->isShown());

        // A new empty search clears what was listed.
        search->setSearchText("");
        // Clearing the text and searching empties the list and makes no second call.
        search->searchAction();
        QCOMPARE(search->results()->rowCount(), 0);
        QCOMPARE(poi->calls.size(), 1);

    }

    void placeSearchNothingFoundAndStaleAnswers()
    {
        PlaceSearchFixture fx;
        RecordingPlaceSearchProvider &places = fx.places;
        NearBySearchViewController *search = fx.show();
        RecordingPlaceSearch *poi = places.last();

        struct Case {
            QList<MapPlace> places;
            int code;
        };
        // Three empty answers, with error codes 5, 0 and 8. Each leaves no rows and the loading
        // view showing its no-data look and text.
        for (const Case &c : {Case{{}, 5}, Case{{}, 0}, Case{{}, 8}}) {
            search->setSearchText("没有");
            search->searchAction();
            poi->answer(c.places, c.code);
            QVERIFY(search->loadingView()->isShown());
            QCOMPARE(search->loadingView()->look(), int(MyLoadingView::LoadingStatusNoData));
            QCOMPARE(MyLoadingView::noDataText(), QString("vez，没有你想要的数据哦！"));
            QCOMPARE(search->results()->rowCount(), 0);
        }

        // Two searches: only the latest one's answer shows.
        search->setSearchText("大学");
        search->searchAction();
        search->setSearchText("购物广场");
        search->searchAction();
        poi->answer({place("安徽大学", 31.77, 117.18)});
        QCOMPARE(search->results()->rowCount(), 0);
        QVERIFY(search->loadingView()->isShown());
        poi->answer({place("包河购物广场", 31.83, 117.30)});
        QCOMPARE(search->results()->rowCount(), 1);
        QCOMPARE(search->searchResultArr().first().name, QString("包河购物广场"));

        // An answer after the screen has gone is dropped.
        search->setSearchText("百货");
        search->searchAction();
        // Covering the search screen with another screen clears the search's delegate, so the
        // answer below reaches nothing.
        fx.nav->pushViewController(new ModelViewController, false);
        QCOMPARE(poi->delegate(), nullptr);
        poi->answer({place("长江中路百货中心", 31.86, 117.28)});
        QCOMPARE(search->results()->rowCount(), 0);
        // Popping back gives the screen a new search (places.last() changes) with the screen as
        // its delegate. The next searchAction reuses the text still in the field.
        fx.nav->popViewControllerAnimated(false);
        // Later searches go through a fresh search: the old one's answer still counts for nothing.
        RecordingPlaceSearch *fresh = places.last();
        QVERIFY(fresh != poi);
        QCOMPARE(fresh->delegate(), search);
        search->searchAction();
        fresh->answer({place("长江中路百货中心", 31.86, 117.28)});
        QCOMPARE(search->results()->rowCount(), 1);
        QCOMPARE(search->searchResultArr().value(0).name, QString("长江中路百货中心"));

    }

    void aRefusedPlaceSearchFindsNothingAndAwaitsNoAnswer()
    {
        PlaceSearchFixture fx;
        NearBySearchViewController *search = fx.show();
        RecordingPlaceSearch *poi = fx.places.last();

        // A refused start still counts as a call and turns straight to the no-data look, with no
        // answer expected.
        poi->accepts = false;
        search->setSearchText("大学");
        search->searchAction();
        QCOMPARE(poi->calls.size(), 1);
        QVERIFY(search->loadingView()->isShown());
        QCOMPARE(search->loadingView()->look(), int(MyLoadingView::LoadingStatusNoData));

        // The next accepted search's answer is the one shown.
        poi->accepts = true;
        search->setSearchText("购物广场");
        search->searchAction();
        poi->answer({place("包河购物广场", 31.83, 117.30)});
        QCOMPARE(search->results()->rowCount(), 1);
        QVERIFY(!search->loadingView()->isShown());

        // A refusal after an accepted search: the earlier answer, when it comes, is not shown.
        search->setSearchText("百货");
        search->searchAction();
        poi->accepts = false;
        search->setSearchText("公园");
        search->searchAction();
        poi->answer({place("长江中路百货中心", 31.86, 117.28)});
        QCOMPARE(search->results()->rowCount(), 0);
        QCOMPARE(search->loadingView()->look(), int(MyLoadingView::LoadingStatusNoData));
    }

    void theFieldsClearButton()
    {
        PlaceSearchFixture fx;
        NearBySearchViewController *search = fx.show();
        // The screen's QML is loaded around the controller already pushed by the fixture, exposed
        // under the name searchController.
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.rootContext()->setContextProperty("searchController", search);
        // The screen under a navigation bar holding its title view, as its stack shows it.
        engine.loadData("import QtQuick\nimport Kelo.Frame\nimport Kelo.Discovery\n"
                        "Window { width: 375; height: 667; visible: true\n"
                        "  NavigationBar { width: parent.width; height: 44; titleItem: page.navigationBarTitleItem }\n"
                        "  NearBySearchViewController { id: page; y: 44; width: parent.width; height: parent.height - 44\n"
                        "    controller: searchController } }\n");
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem *root = window->contentItem();
        // QML items appear asynchronously, so the tests poll for them.
        QTRY_VERIFY(findItem(root, "searchField"));
        QQuickItem *field = findItem(root, "searchField");
        // The field takes active focus as soon as it appears, so key clicks go into it.
        QTRY_VERIFY(field->hasActiveFocus());
        // The first item named clearButton; it starts hidden because the field is empty.
        QQuickItem *clear = findAllItems(root, "clearButton").value(0);
        QVERIFY(clear);
        QVERIFY(!clear->isVisible()); // nothing to clear yet

        // Typing shows it at the field's right end; a tap empties the field and hides it again.
        for (const char c : QByteArray("wanda"))
            QTest::keyClick(window, c);
        QCOMPARE(search->searchText(), QString("wanda"));
        QTRY_VERIFY(clear->isVisible());
        // The clear button's right edge, mapped into the field, must equal the field's width.
        const QPointF clearEnd = clear->mapToItem(field, QPointF(clear->width(), 0));
        QCOMPARE(clearEnd.x(), field->width());
        // A tap at the button's centre clears both the field and the controller's searchText.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(clear));
        QTRY_COMPARE(field->property("text").toString(), QString());
        QCOMPARE(search->searchText(), QString());
        QVERIFY(!clear->isVisible());

        // Not while the field is not being edited.
        for (const char c : QByteArray("wanda"))
            QTest::keyClick(window, c);
        QTRY_VERIFY(clear->isVisible());
        // endEditing hides the button even though the field still holds text.
        search->endEditing();
        QTRY_VERIFY(!clear->isVisible());
    }

    // Each row gives a name, a search text and a per-character mask, where 1 marks a name
    // character that appears anywhere in the text. Order does not matter ("站南" still marks 南站), a
    // repeated character marks every occurrence ("大" in "大学城大学" gives 10010), and empty text marks
    // nothing.
    void highlight_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mask");
        QTest::newRow("last two, in order") << "合肥南站" << "南站" << "0011";
        QTest::newRow("last two, reversed") << "合肥南站" << "站南" << "0011";
        QTest::newRow("a repeated character") << "大学城大学" << "大" << "10010";
        QTest::newRow("nothing") << "天鹅湖" << "商场" << "000";
        QTest::newRow("empty text") << "天鹅湖" << "" << "000";
    }
    void highlight()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, mask);
        QString got;
        // The mask has one bool per character of the name; it is turned into a 0/1 string to
        // compare.
        for (bool b : NearBySearchViewController::highlightMask(name, text))
            got += b ? '1' : '0';
        QCOMPARE(got, mask);
        const QString rich = NearBySearchViewController::highlightedName(name, text);
        // The rich-text name contains the highlight colour only when at least one character is
        // marked.
        QCOMPARE(rich.contains("#00baff"), mask.contains('1'));
    }

    void pickingPopsThenPostsOnce()
    {
        PlaceSearchFixture fx;
        RecordingPlaceSearchProvider &places = fx.places;
        NearBySearchViewController *search = fx.show();
        search->setSearchText("购物广场");
        search->searchAction();
        const MapPlace wanda = place("包河购物广场", 31.835, 117.307, "合肥市包河区马鞍山路130号");
        // Two results; the second is the place the pick should post.
        places.last()->answer({place("天鹅湖购物广场", 31.824, 117.218), wanda});

        QObject observer;
        QList<MapPlace> posted;
        QList<ViewController *> topWhenPosted;
        // The observer records each posted place and the screen on top at the moment of posting.
        NotificationCenter::defaultCenter()->addObserver(&observer, UpdateMapLocationNotification,
                                                         [&](const QVariant &object) {
                                                             posted.append(object.value<MapPlace>());
                                                             topWhenPosted.append(fx.nav->topViewController());
                                                         });
        // Row 1 is the second result.
        search->selectRow(1);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first(), wanda);
        // Exactly one post, carrying that place. The root being on top when it arrives shows the
        // search screen was popped before the notification was sent.
        QCOMPARE(topWhenPosted.first(), fx.root); // popped first
    }

    // ---------------------------------------------------------------- drawn

    void aTappedMarkerOpensItsCalloutAndRoutePlanReachesTheScreen()
    {
        MapFixture f;
        // One type 1 job placed 0.01 degrees north of kFix.
        f.serve(nearbyData({nearbyJob(21, 1, kFix.latitude() + 0.01, kFix.longitude(), "汉堡店服务员")}));
        QVERIFY(f.fixAndLoad());

        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The controller the fixture already loaded is exposed to QML under the name
        // mapController, with its marker already present.
        engine.rootContext()->setContextProperty("mapController", f.map);
        engine.loadData("import QtQuick\nimport Kelo.Discovery\n"
                        "Window { width: 375; height: 603; visible: true\n"
                        "  NearByJobsViewController { anchors.fill: parent; controller: mapController } }\n");
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem *root = window->contentItem();

        // Two tap areas: the job's marker and the centre marker. The callout exists from the start
        // but is hidden until a marker is tapped.
        QTRY_VERIFY(findItem(root, "markerTapArea"));
        const QList<QQuickItem *> taps = findAllItems(root, "markerTapArea");
        QCOMPARE(taps.size(), 2); // the job and the centre marker
        QQuickItem *callout = nullptr;
        callout = findAllItems(root, "callout").value(0);
        QVERIFY(callout && !callout->isVisible());

        // The job's marker: the first row of the marker list.
        QQuickItem *jobTap = taps.first();
        // Tapping the job's marker shows the callout, whose job line names the job.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(jobTap));
        QTRY_VERIFY(callout->isVisible());
        QVERIFY(findItem(callout, "jobLine"));
        QVERIFY(findItem(callout, "jobLine")->property("text").toString().contains("汉堡店服务员"));
        // The pointer sits on the panel, centred across it and 50 points from its top.
        QQuickItem *pointer = findItem(callout, "calloutPointer");
        QVERIFY(pointer);
        // (5.5, 3) is the centre of the 11×6 pointer, mapped into the 86-point panel, where it
        // must lie halfway across and 50 points down.
        const QPointF pointerCentre = pointer->mapToItem(pointer->parentItem(), QPointF(5.5, 3));
        QCOMPARE(pointer->size(), QSizeF(11, 6));
        QCOMPARE(pointerCentre.y(), 50.0);
        QCOMPARE(pointerCentre.x(), pointer->parentItem()->width() / 2);
        QCOMPARE(pointer->parentItem()->height(), 86.0);

        QQuickItem *route = findItem(callout, "routePlanButton");
        QVERIFY(route);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(route));
        QTRY_VERIFY(qobject_cast<RouteStandIn *>(f.nav->topViewController()));
        QCOMPARE(qobject_cast<RouteStandIn *>(f.nav->topViewController())->endLocation.pt,
                 QGeoCoordinate(kFix.latitude() + 0.01, kFix.longitude()));

        // A tap on the map closes the callout.
        f.map->mapView()->selectAnnotation(f.jobMarkers().first());
        QTRY_VERIFY(callout->isVisible());
        // A tap at (20, 580), near the window's lower left corner in the 375×603 window, lands on
        // the map and closes the callout.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 580));
        QTRY_VERIFY(!callout->isVisible());
    }
};

// Builds the application object and runs every private slot. The moc include is needed because the
// Q_OBJECT classes are declared in this .cpp file.
QTEST_MAIN(tst_NearByMap)
#include "tst_NearByMap.moc"
