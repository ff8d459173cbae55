// Route planning: the plan texts, the screen's searches with scripted location and an injectable
// local route search, the drawing of a route on the map, and the plan footer.
#include "DiscoveryScreens.h"
#include "HostileReplies.h"
#include "JobListFixtures.h"
#include "TestSupport.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "detail/JobDetailViewController.h"
#include "location/LocationHelper.h"
#include "location/ScriptedLocationProvider.h"
#include "map/JobRouteAnnotation.h"
#include "map/JobRoutePlanFootView.h"
#include "map/JobRoutePlanViewController.h"
#include "map/MapOverlay.h"
#include "map/NearBySearchViewController.h"
#include "map/RouteSearch.h"
#include "records/ZRCityInfo.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace kelo;
using namespace kelo::test;

namespace {

// Tests the route-plan screen in layers: its static text helpers, the local route planner, the
// screen on a navigation stack, the map drawing, the footer view, and the screen's QML view under
// real mouse input. RouteFixture registers a scripted location provider and a
// RefusingRouteSearchProvider as app services before it creates the screen. Every search the
// screen starts therefore goes through that provider and is counted from the recorded calls. The
// helpers below build places, steps and fixed 1500 m, 1200 s lines from kStart to kEnd, and tests
// hand these to the screen directly. Tests that must set provider flags before the first search
// build the fixture unopened and push the screen themselves; answerHandled tells when an answer
// has been processed.
const QGeoCoordinate kStart(31.8206, 117.2272);
const QGeoCoordinate kEnd(31.8463, 117.2479);

// Name and address stay null QStrings unless given; swapAndPick posts a place built without a name
// to check that the start title becomes empty.
MapPlace placeAt(const QGeoCoordinate &c, const QString &name = QString(), const QString &address = QString())
{
    MapPlace p;
    p.pt = c;
    p.name = name;
    p.address = address;
    return p;
}

// Builds a step with only its type, instruction and vehicle title, with no points or entrance
// unless the caller sets them, as drawing does. In these tests type 0 carries a bus line, type 1 a
// subway line and type 2 a walk, which matches what localRoutes expects of the local planner.
RouteStep transitStep(int type, const QString &instruction, const QString &vehicle = QString())
{
    RouteStep s;
    s.stepType = type;
    s.instruction = instruction;
    s.vehicleTitle = vehicle;
    return s;
}

// The instruction is the entrance text plus a fixed walking suffix, so summariesHaveKPlusTwoRows
// can expect "b，步行100米" for entrance "b". The step's two points run from the coordinate to 0.001°
// north of it, so every street step adds exactly two points to a drawn line. For example,
// pagingDrawsAnotherPlan's two-step plan draws 4 points.
RouteStep streetStep(const QGeoCoordinate &at, int direction, const QString &entrance)
{
    RouteStep s;
    s.entrance = at;
    s.direction = direction;
    s.entranceInstruction = entrance;
    s.instruction = entrance + QStringLiteral("，步行100米");
    s.points = {MapGeometry::mapPointForCoordinate(at),
                MapGeometry::mapPointForCoordinate(QGeoCoordinate(at.latitude() + 0.001, at.longitude()))};
    return s;
}

// Distance and duration are fixed so the derived texts are predictable: 1500 m gives "1.5公里" and
// 1200 s gives "20分钟", as summariesHaveKPlusTwoRows and the transit detail check.
RouteLine lineOf(const QList<RouteStep> &steps)
{
    RouteLine line;
    line.start = kStart;
    line.end = kEnd;
    line.distance = 1500;
    line.duration = RouteDuration::fromSeconds(1200);
    line.steps = steps;
    return line;
}

// The local route search that can also refuse a search when it is started (and then never answers).
class RefusingRouteSearch : public LocalRouteSearch {
    Q_OBJECT
public:
    using LocalRouteSearch::LocalRouteSearch;
    // When true, each search override returns false before the base search is invoked, so nothing
    // is added to its calls and RouteFixture::searches() does not count it.
    // aRefusedRouteSearchAwaitsNoAnswer relies on that count.
    bool refuses = false;
    bool walkingSearch(const QGeoCoordinate &from, const QGeoCoordinate &to) override
    {
        return !refuses && LocalRouteSearch::walkingSearch(from, to);
    }
    bool transitSearch(const QGeoCoordinate &from, const QGeoCoordinate &to, const QString &city, int policy) override
    {
        return !refuses && LocalRouteSearch::transitSearch(from, to, city, policy);
    }
    bool drivingSearch(const QGeoCoordinate &from, const QGeoCoordinate &to, int policy) override
    {
        return !refuses && LocalRouteSearch::drivingSearch(from, to, policy);
    }
};

// Replaces the search the screen gets with a RefusingRouteSearch built with this provider as its
// first argument. The screen's routeSearch() can therefore be cast to RefusingRouteSearch.
class RefusingRouteSearchProvider : public LocalRouteSearchProvider {
    Q_OBJECT
public:
    using LocalRouteSearchProvider::LocalRouteSearchProvider;
    RouteSearch *createRouteSearch(QObject *parent) override
    {
        auto *search = new RefusingRouteSearch(this, parent);
        // Kept in the inherited list that RouteFixture::searches() walks; that walk skips entries
        // that test false.
        searches.append(search);
        return search;
    }
};

// Takes the mouse from whatever holds it after a number of moves of a drag, as a list or another
// gesture does when it claims the finger; it keeps the grab so the drag cannot take it back.
class GrabThief : public QQuickItem {
    Q_OBJECT
public:
    // Counted down by each moved() call, and the theft happens on the call that brings it to
    // exactly zero, so 8 means the eighth move. A start of 0 or below only goes further negative
    // and does not steal.
    int movesBeforeTheft = 0;
    // Stays -1 until the theft. The drag loop in aCancelledFooterDragLeavesTheFooterWhereItStands
    // stops as soon as this is no longer negative.
    qreal footTopAtTheft = -1;
    // Must be set before the theft happens, because moved() reads footTop() through it without
    // checking it.
    QPointer<JobRoutePlanViewController> screen;
    using QQuickItem::QQuickItem;
public slots:
    // Connected to the footer drag's translation-change signal. On the counted move it records the
    // footer's top first, while the drag still owns it. It then keeps the grab and takes the
    // mouse, so the drag handler loses the finger and cannot win it back.
    void moved()
    {
        if (--movesBeforeTheft != 0)
            return;
        footTopAtTheft = screen->footTop();
        setKeepMouseGrab(true);
        grabMouse();
    }
};

// The route screen on a stack in a window, with scripted location and the local route search.
struct RouteFixture {
    // Members are destroyed in reverse order after the destructor body. The window therefore goes
    // before the route and location providers, and the sandbox goes last.
    Sandbox sandbox;
    ScriptedLocationProvider location;
    RefusingRouteSearchProvider routes;
    Window window;
    NavigationController *nav = nullptr;
    JobRoutePlanViewController *screen = nullptr;
    // Tracks the screen so the destructor can tell whether it was already deleted or was never
    // given a parent by a push.
    QPointer<JobRoutePlanViewController> unowned;

    // Registers both services before creating the screen, so its location requests and route
    // searches reach this fixture's providers. The services-off alert handler is replaced by one
    // that does nothing. Pushing a screen that has a start starts a search at once (see
    // openedWithAStartSearchesAtOnce). Tests that must set provider flags such as holdAnswers or
    // zeroRoutes pass open = false and push it themselves.
    explicit RouteFixture(bool withStart = true, int planType = JobRoutePlanTypeTransit, bool open = true)
    {
        AppContext::setService(QStringLiteral("kelo::LocationProvider"), &location);
        AppContext::setService(QStringLiteral("kelo::RouteSearchProvider"), &routes);
        LocationHelper::setServicesOffAlertHandler([](const QString &) {});
        screen = new JobRoutePlanViewController;
        unowned = screen;
        screen->setEndLocation(placeAt(kEnd, QString(), QStringLiteral("合肥市蜀山区长江西路189号B1层")));
        screen->setPlanType(planType);
        if (withStart)
            screen->setStartLocation(placeAt(kStart));
        nav = new NavigationController(new ModelViewController);
        window.setRootViewController(nav);
        if (open)
            nav->pushViewController(screen, false);
    }
    // Clears the alert handler and the root controller, then flushes deferred deletes. Objects
    // queued with deleteLater are thus destroyed while the providers, which are members destroyed
    // after this body, still exist.
    ~RouteFixture()
    {
        // A screen that was never pushed belongs to nobody.
        if (unowned && !unowned->parent())
            delete unowned;
        LocationHelper::setServicesOffAlertHandler(nullptr);
        window.setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Returns null if the screen's current search is not a LocalRouteSearch; the tests call it
    // only after at least one search has started.
    LocalRouteSearch *search() const
    {
        return qobject_cast<LocalRouteSearch *>(screen->routeSearch());
    }
    // Sums recorded calls over every search the provider ever created, so the total keeps counting
    // when the screen replaces its search. For example, a walking search followed by a driving one
    // gives 2.
    int searches() const
    {
        int n = 0;
        for (const auto &s : routes.searches)
            if (s)
                n += int(s->calls.size());
        return n;
    }
    // The spy is created inside this call, so an answerHandled emitted before the call is not
    // seen. Only an answer that arrives later through the event loop counts. Returns false if none
    // arrives within 3 s.
    bool answered()
    {
        QSignalSpy spy(screen, &JobRoutePlanViewController::answerHandled);
        return spy.wait(3000);
    }
    // Filters the map's annotations down to route markers and keeps the map's order. The drawing
    // tests rely on that order: start, end, then the steps.
    QList<JobRouteAnnotation *> routeMarkers() const
    {
        QList<JobRouteAnnotation *> out;
        for (MapAnnotation *a : screen->mapView()->annotations())
            if (auto *r = qobject_cast<JobRouteAnnotation *>(a))
                out.append(r);
        return out;
    }
    // The screen's own view in a window of the phone's size, shown; null when it does not load.
    QQuickWindow *showScreen(QQmlApplicationEngine &engine) const
    {
        // Lets the inline QML find the Kelo.Discovery module in resources.
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Set before loading, so the component's controller binding sees the screen from the
        // start.
        engine.rootContext()->setContextProperty("routeController", screen);
        engine.loadData("import QtQuick\nimport Kelo.Discovery\n"
                        "Window { width: 375; height: 603; visible: true\n"
                        "  JobRoutePlanViewController { anchors.fill: parent; controller: routeController } }\n");
        // Anything other than exactly one root object counts as a failed load.
        auto *window = engine.rootObjects().size() == 1
                           ? qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst())
                           : nullptr;
        // Waits for exposure so that synthetic mouse events reach the items.
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }
    // Counts plain annotations, the pin a failed search leaves at the start, separately from the
    // route markers.
    int pins() const
    {
        int n = 0;
        for (MapAnnotation *a : screen->mapView()->annotations())
            n += a->isPlainAnnotation() ? 1 : 0;
        return n;
    }
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies rows for the slot of
// the same name.
class tst_RoutePlan : public QObject {
    Q_OBJECT

private slots:
    // ---------------------------------------------------------------- texts

    void transitSummary_data()
    {
        // Rows fix the expected transit summary. Vehicle titles are joined with "→" in step order,
        // walking metres come from walk steps, and stations are summed from ride steps. For "bus,
        // walk, subway" that gives 5 + 3 = 8 stations and 200 m. A number after "约", a 站 with no
        // number before it, or an unknown step type (7) counts nothing. A blank before the digits
        // is still read as 12.
        QTest::addColumn<QList<RouteStep>>("steps");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("walk");
        QTest::addColumn<int>("stations");
        QTest::newRow("bus, walk, subway")
            << QList<RouteStep>{transitStep(0, "乘坐1路，经过5站，到达长江路站", "1路"), transitStep(2, "步行200米，到达换乘站"),
                                transitStep(1, "乘坐地铁2号线，经过3站，到达大东门站", "地铁2号线")}
            << "1路→地铁2号线" << 200 << 8;
        QTest::newRow("walking only") << QList<RouteStep>{transitStep(2, "步行900米，到达终点")} << "" << 900 << 0;
        QTest::newRow("about 200 m") << QList<RouteStep>{transitStep(2, "步行约200米，到达终点")} << "" << 0 << 0;
        QTest::newRow("no 站") << QList<RouteStep>{transitStep(0, "乘坐1路，经过5个路口", "1路")} << "1路" << 0 << 0;
        QTest::newRow("站 first") << QList<RouteStep>{transitStep(0, "从站台上车，经过3站", "8路")} << "8路" << 0 << 0;
        QTest::newRow("米 first") << QList<RouteStep>{transitStep(2, "向前100米后步行50米")} << "" << 0 << 0;
        QTest::newRow("blank before digits") << QList<RouteStep>{transitStep(0, "经过 12站", "2路")} << "2路" << 0 << 12;
        QTest::newRow("other kind") << QList<RouteStep>{transitStep(7, "经过3站步行3米")} << "" << 0 << 0;
    }
    void transitSummary()
    {
        QFETCH(QList<RouteStep>, steps);
        QFETCH(QString, name);
        QFETCH(int, walk);
        QFETCH(int, stations);
        // Static helper, so no screen is needed; lineOf wraps the steps in a 1500 m line.
        const auto s = JobRoutePlanViewController::summarizeTransit(lineOf(steps));
        QCOMPARE(s.name, name);
        // Even with no ride steps the name is an empty string, never a null QString.
        QVERIFY(!s.name.isNull());
        QCOMPARE(s.walkMetres, walk);
        QCOMPARE(s.stations, stations);
    }

    // Distances below 1000 are written in metres and from 1000 up in kilometres with one decimal,
    // so 2500 gives "2.5公里". Durations are built as days, hours, minutes, seconds. Zero parts are
    // dropped, and seconds alone give an empty text.
    void distanceAndTimeTexts()
    {
        QCOMPARE(JobRoutePlanViewController::getDistanceStrWith(999), QString("999米"));
        QCOMPARE(JobRoutePlanViewController::getDistanceStrWith(1000), QString("1.0公里"));
        QCOMPARE(JobRoutePlanViewController::getDistanceStrWith(2500), QString("2.5公里"));
        struct Case {
            RouteDuration d;
            const char *text;
        };
        // For example, {1, 2, 5, 0} gives "1天2小时5分钟", while {0, 0, 0, 30} shows nothing because
        // seconds are never written.
        for (const Case &c : {Case{{0, 0, 45, 0}, "45分钟"}, Case{{0, 1, 0, 0}, "1小时"}, Case{{0, 2, 5, 0}, "2小时5分钟"},
                              Case{{0, 0, 0, 30}, ""}, Case{{1, 2, 0, 0}, "1天2小时"}, Case{{1, 0, 0, 0}, "1天"},
                              Case{{1, 2, 5, 0}, "1天2小时5分钟"}}) {
            QCOMPARE(JobRoutePlanViewController::getTimeStrWith(c.d), QString::fromUtf8(c.text));
        }
        // readInteger accepts a leading blank and a sign, then reads digits up to the first other
        // character, so " -12站" gives -12. A text that starts with another character, such as
        // "约500", gives 0.
        QCOMPARE(JobRoutePlanViewController::readInteger(" -12站"), -12);
        QCOMPARE(JobRoutePlanViewController::readInteger("约500"), 0);
        // Code 6 has its own text; the other codes tried, including negative and zero, all give
        // the generic failure text.
        QCOMPARE(JobRoutePlanViewController::failureText(6), QString("起终点太近"));
        for (int code : {7, -1, 10, 0})
            QCOMPARE(JobRoutePlanViewController::failureText(code), QString("路线规划失败，请稍后重试"));
    }

    // A line with k steps gives k + 2 rows: the start, one row per step instruction, and the end
    // address. With 3 steps that makes 5 rows. An unnamed start reads "我的位置". For driving, the
    // name is the distance text and the detail is the duration text.
    void summariesHaveKPlusTwoRows()
    {
        // Not opened, so no search runs and summariesFor is called on the bare screen.
        RouteFixture f(true, JobRoutePlanTypeDrive, false);
        RouteResult result;
        result.routes = {lineOf({streetStep(kStart, 0, "a"), streetStep(kStart, 3, "b"), streetStep(kEnd, 6, "c")}),
                         lineOf({streetStep(kStart, 0, "d")})};
        const auto infos = f.screen->summariesFor(RouteMode::Driving, result);
        QCOMPARE(infos.size(), 2);
        QCOMPARE(infos.first().routes.size(), 5);
        QCOMPARE(infos.first().routes.first().routeInfo, QString("我的位置"));
        QCOMPARE(infos.first().routes.at(2).routeInfo, QString("b，步行100米"));
        QCOMPARE(infos.first().routes.last().routeInfo, QString("合肥市蜀山区长江西路189号B1层"));
        QCOMPARE(infos.first().routeName, QString("1.5公里"));
        QCOMPARE(infos.first().routeDetail, QString("20分钟"));
        // The same two-line result yields a single summary for walking.
        QCOMPARE(f.screen->summariesFor(RouteMode::Walking, result).size(), 1);
        const auto transit = f.screen->summariesFor(RouteMode::Transit, RouteResult{{lineOf(
            {transitStep(0, "乘坐1路，经过5站，到达长江路站", "1路"), transitStep(2, "步行200米，到达终点")})}});
        // Transit detail joins the duration, distance, walking metres and station count with " |
        // ", and the name comes from the vehicle titles.
        QCOMPARE(transit.first().routeDetail, QString("20分钟 | 1.5公里 | 步行200米 | 经过5站"));
        QCOMPARE(transit.first().routeName, QString("1路"));
    }

    // ---------------------------------------------------------------- local route search

    void localRoutes()
    {
        // plan returns the result with an error code, where 0 means success. Walking gives 1 or 2
        // lines, driving 1 to 3, and transit 2 or 3.
        const auto walking = LocalRoutes::plan(RouteMode::Walking, kStart, kEnd);
        QCOMPARE(walking.second, 0);
        QVERIFY(walking.first.routes.size() >= 1 && walking.first.routes.size() <= 2);
        const auto driving = LocalRoutes::plan(RouteMode::Driving, kStart, kEnd);
        QVERIFY(driving.first.routes.size() >= 1 && driving.first.routes.size() <= 3);
        const auto transit = LocalRoutes::plan(RouteMode::Transit, kStart, kEnd, "合肥市");
        QCOMPARE(transit.second, 0);
        QVERIFY(transit.first.routes.size() >= 2 && transit.first.routes.size() <= 3);
        // The first transit line is walk, bus 12路, then a third step; the second line rides 地铁1号线.
        const RouteLine &bus = transit.first.routes.first();
        QCOMPARE(bus.steps.size(), 3);
        QCOMPARE(bus.steps.at(0).stepType, 2);
        QCOMPARE(bus.steps.at(1).stepType, 0);
        QCOMPARE(bus.steps.at(1).vehicleTitle, QString("12路"));
        QVERIFY(bus.steps.at(1).instruction.startsWith("乘坐12路，经过"));
        QVERIFY(bus.steps.at(0).instruction.startsWith("步行"));
        QCOMPARE(transit.first.routes.at(1).steps.at(1).vehicleTitle, QString("地铁1号线"));
        // A point about every 10 m, the way's length in metres, durations from speeds.
        for (const RouteLine &line : walking.first.routes) {
            int points = 0;
            for (const RouteStep &s : line.steps) {
                points += int(s.points.size());
                QVERIFY(s.instruction.startsWith("步行"));
                QVERIFY(s.direction >= 0 && s.direction < 360);
            }
            // About one point every 10 m: a 1200 m walk must have between 100 and 150 points, plus
            // up to 2 per step for corners.
            QVERIFY(points >= line.distance / 12 && points <= line.distance / 8 + 2 * line.steps.size());
            // The duration must be no faster than 1.2 m/s, less one minute of rounding: 1200 m
            // needs at least 1000 s, which is 16.7 minutes, so 15.7 minutes.
            QVERIFY(line.duration.minutes + line.duration.hours * 60 >= line.distance / 1.2 / 60 - 1);
        }
        // Driving directions use a 0 to 11 scale, unlike the 0 to 359 degrees of walking steps.
        for (const RouteLine &line : driving.first.routes)
            for (const RouteStep &s : line.steps)
                QVERIFY(s.direction >= 0 && s.direction <= 11);
        // Deterministic.
        QVERIFY(LocalRoutes::plan(RouteMode::Driving, kStart, kEnd).first == driving.first);

        // Half the globe away: the points per line stay within the cap (a few more for corners).
        const QGeoCoordinate antipode(-kStart.latitude(), kStart.longitude() - 180);
        // Planning across half the globe must still succeed, with lines longer than 10,000 km,
        // while the point count stays within MaxLinePoints plus 2 per step.
        for (RouteMode mode : {RouteMode::Walking, RouteMode::Driving}) {
            const auto far = LocalRoutes::plan(mode, kStart, antipode);
            QCOMPARE(far.second, 0);
            for (const RouteLine &line : far.first.routes) {
                int points = 0;
                for (const RouteStep &s : line.steps)
                    points += int(s.points.size());
                QVERIFY2(points <= LocalRoutes::MaxLinePoints + 2 * line.steps.size(), qPrintable(QString::number(points)));
                QVERIFY(line.distance > 10'000'000);
            }
        }
        const QGeoCoordinate farInCity(kStart.latitude() + 0.6, kStart.longitude() + 0.6); // about 90 km
        const auto transitFar = LocalRoutes::plan(RouteMode::Transit, kStart, farInCity, "合肥市");
        QCOMPARE(transitFar.second, 0);
        for (const RouteLine &line : transitFar.first.routes) {
            int points = 0;
            for (const RouteStep &s : line.steps)
                points += int(s.points.size());
            QVERIFY(points <= LocalRoutes::MaxLinePoints + 2 * line.steps.size());
        }

        // Points about 25 m apart fail with code 6, the code failureText turns into its own text.
        // An empty city gives 3, and a destination far outside 合肥市 gives 4.
        QCOMPARE(LocalRoutes::plan(RouteMode::Walking, kStart, QGeoCoordinate(31.8208, 117.2273)).second, 6);
        QCOMPARE(LocalRoutes::plan(RouteMode::Transit, kStart, kEnd, "").second, 3);
        QCOMPARE(LocalRoutes::plan(RouteMode::Transit, kStart, QGeoCoordinate(39.9, 116.4), "合肥市").second, 4);
    }

    // A job the server places on the other side of the globe, opened from its detail over real
    // HTTP: the route screen plans it on foot and by car, and no drawn line passes the point cap.
    void antipodalJobFromTheServer()
    {
        // Uses the app's list fixture and a fake server rather than RouteFixture, so the screen is
        // reached the way a user opens it from a job's detail.
        ListAppFixture app;
        app.init();
        registerDiscoveryScreens(Storyboard::main());
        ScriptedLocationProvider location;
        // The location source answers with kStart on its own, so the route screen gets a start
        // without the test sending one.
        location.autoAnswer = kStart;
        // The plain provider is used here because nothing in this test refuses a search.
        LocalRouteSearchProvider routes;
        AppContext::setService(QStringLiteral("kelo::LocationProvider"), &location);
        AppContext::setService(QStringLiteral("kelo::RouteSearchProvider"), &routes);
        const QJsonObject job{{"id", 1001}, {"name", QStringLiteral("远方职位")}, {"address", QStringLiteral("地球另一边")},
                              {"lat", kEnd.latitude()}, {"lon", kEnd.longitude()}, {"count", 3}, {"regiNum", 1}};
        // The hostile reply builder is given the start's coordinates; the check below shows it
        // places the job at the start's antipode.
        app.server->setReplyData("job/detail", fake::hostile::antipodalJob(job, kStart.latitude(), kStart.longitude()));
        app.showStack(new ModelViewController);
        auto *detail = new JobDetailViewController;
        detail->setJobId(1001);
        app.nav->pushViewController(detail, false);
        QVERIFY(waitForLoad(detail->loadingView()));
        QVERIFY(detail->isLoaded());
        detail->routePlanAction();
        auto *route = app.top<JobRoutePlanViewController>();
        QVERIFY(route);
        QCOMPARE(route->endLocation().pt.latitude(), -kStart.latitude());
        QSignalSpy handled(route, &JobRoutePlanViewController::answerHandled);
        // The first answer is the transit plan, which cannot cross cities and so draws no line, as
        // the zero point count below confirms.
        QVERIFY(handled.wait(5000)); // transit: across cities
        const auto drawnPoints = [route] {
            int points = 0;
            for (MapOverlay *overlay : route->mapView()->overlays())
                if (auto *line = qobject_cast<MapPolyline *>(overlay))
                    points += line->pointCount();
            return points;
        };
        QCOMPARE(drawnPoints(), 0);
        // 100 selects walking and 102 driving; each must draw more than 100 points and stay within
        // the cap, with 20 extra points allowed for corners.
        for (int button : {100, 102}) { // walking, driving
            // The answer count is taken before the switch so the wait below needs a new answer,
            // not the transit one.
            const int answers = int(handled.size());
            route->topBtnAction(button);
            QVERIFY(QTest::qWaitFor([&] { return handled.size() > answers; }, 60000));
            QVERIFY(drawnPoints() > 100);
            QVERIFY2(drawnPoints() <= LocalRoutes::MaxLinePoints + 20, qPrintable(QString::number(drawnPoints())));
        }
        app.cleanup();
    }

    // ---------------------------------------------------------------- the screen

    void openedWithAStartSearchesAtOnce()
    {
        // With a start already set, pushing the screen searches at once by transit with policy 5
        // in 合肥市, and the title shows "我的位置".
        RouteFixture f;
        QVERIFY(f.location.sources.isEmpty()); // no location request
        QCOMPARE(f.searches(), 1);
        const auto call = f.search()->calls.first();
        QVERIFY(call.mode == RouteMode::Transit);
        QCOMPARE(call.city, QString("合肥市"));
        QCOMPARE(call.policy, 5);
        QCOMPARE(call.from, kStart);
        QCOMPARE(call.to, kEnd);
        QCOMPARE(f.screen->startTitle(), QString("我的位置"));
        QVERIFY(f.answered());
        // A successful transit answer fills at least two footer pages and draws one line overlay.
        QVERIFY(f.screen->footView()->pageCount() >= 2);
        QCOMPARE(f.screen->mapView()->overlays().size(), 1);
    }

    void openedWithoutAStartWaitsForTheFix()
    {
        // Without a start the screen asks the location provider once and does not search until a
        // fix arrives.
        RouteFixture f(false);
        QCOMPARE(f.searches(), 0);
        QCOMPARE(f.location.sources.size(), 1);
        // While locating, a switch only selects and a swap does nothing.
        f.screen->topBtnAction(102);
        // Button 102 selects driving, but only the selection changes while locating.
        QCOMPARE(f.screen->planType(), int(JobRoutePlanTypeDrive));
        f.screen->swapLocation();
        QCOMPARE(f.searches(), 0);
        QCOMPARE(f.screen->endText(), QString("合肥市蜀山区长江西路189号B1层"));
        QCOMPARE(f.screen->footView()->pageCount(), 0);
        // The fix starts exactly one search in the mode selected while locating, and the located
        // start keeps a null name.
        f.location.sources.first()->sendPosition(kStart);
        QCOMPARE(f.searches(), 1);
        QVERIFY(f.search()->calls.first().mode == RouteMode::Driving);
        QCOMPARE(f.screen->startLocation().pt, kStart);
        QVERIFY(f.screen->startLocation().name.isNull());
    }

    void locationFailure()
    {
        // A failed location request shows an alert with two buttons and changes the start title to
        // the manual-entry prompt.
        RouteFixture f(false);
        f.location.sources.first()->sendFailure(LocationError{"kCLErrorDomain", 1, "x"});
        AlertView *alert = f.window.currentAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QString("提示"));
        QCOMPARE(alert->message(), QString("获取当前位置失败，请手动输入地址"));
        QCOMPARE(alert->buttonTitles(), (QStringList{"取消", "手动输入"}));
        QCOMPARE(f.screen->startTitle(), QString("手动输入位置"));
        // No stored city: the map is centred on 合肥市 from the shipped list, never on (0, 0).
        const QGeoCoordinate centre = f.screen->mapView()->region().center;
        QVERIFY(std::abs(centre.latitude() - 31.8) < 0.3 && std::abs(centre.longitude() - 117.2) < 0.3);
        // Cancelling starts no search; later mode switches and swaps show the alert again until a
        // start exists.
        alert->clickButtonAtIndex(0);
        QCOMPARE(f.searches(), 0);
        // A switch and a swap ask again.
        f.screen->topBtnAction(100);
        QVERIFY(f.window.currentAlert());
        f.window.currentAlert()->clickButtonAtIndex(0);
        f.screen->swapLocation();
        QVERIFY(f.window.currentAlert());
        // "手动输入" opens the place search.
        f.window.currentAlert()->clickButtonAtIndex(1);
        // The second button pushes the place search on top of the route screen.
        QVERIFY(qobject_cast<NearBySearchViewController *>(f.nav->topViewController()));
        QCOMPARE(f.searches(), 0);
    }

    void aPickedStartOutlivesTheLateLocationAnswer_data()
    {
        QTest::addColumn<bool>("lateFix");
        QTest::newRow("late fix") << true;
        QTest::newRow("late failure") << false;
    }
    // While the screen is still locating, a place posted through UpdateMapLocationNotification
    // becomes the start and is searched at once. A fix or failure that arrives later must not
    // replace that start, search again or raise an alert.
    void aPickedStartOutlivesTheLateLocationAnswer()
    {
        QFETCH(bool, lateFix);
        RouteFixture f(false);
        QVERIFY(f.screen->isLocating());
        const QGeoCoordinate picked(31.86, 117.28);
        NotificationCenter::defaultCenter()->postNotificationName(
            UpdateMapLocationNotification, QVariant::fromValue(placeAt(picked, QStringLiteral("天鹅湖"))));
        // Held through QPointer because the source may be deleted once the request ends; the final
        // check accepts either a deleted or an inactive source.
        QPointer<ScriptedLocationSource> source = f.location.sources.first();
        QVERIFY(source);
        QCOMPARE(f.searches(), 1);

        // The device answers after all: the route still starts at the picked place.
        if (lateFix)
            source->sendPosition(kStart);
        else
            source->sendFailure(LocationError{"kCLErrorDomain", 0, "x"});
        QVERIFY(f.answered());
        // Gives any queued handling of the late answer time to run before the checks.
        QTest::qWait(50);
        QCOMPARE(f.screen->startLocation().pt, picked);
        QCOMPARE(f.screen->startTitle(), QString("天鹅湖"));
        QCOMPARE(f.screen->footView()->rowPlainText(0), QString("起点（天鹅湖）"));
        QCOMPARE(f.searches(), 1);
        QCOMPARE(f.search()->calls.last().from, picked);
        QVERIFY(!f.window.currentAlert());
        // The request ended with the pick: nothing is located any more.
        QVERIFY(!f.screen->isLocating());
        QVERIFY(!source || !source->isActive());
    }

    void modeButtons()
    {
        // Screens opened with plan types 0 and 4 start no search; button 101 then starts one.
        for (int type : {0, 4}) {
            RouteFixture f(true, type);
            QCOMPARE(f.searches(), 0);
            f.screen->topBtnAction(101);
            QCOMPARE(f.searches(), 1);
        }
        RouteFixture f;
        // Pressing the button of the mode already selected starts no new search.
        f.screen->topBtnAction(101); // the selected mode
        QCOMPARE(f.searches(), 1);
        // Button 100 searches on foot and sets the plan type to walking.
        f.screen->topBtnAction(100);
        QCOMPARE(f.searches(), 2);
        QVERIFY(f.search()->calls.last().mode == RouteMode::Walking);
        QCOMPARE(f.screen->planType(), int(JobRoutePlanTypeWalk));
    }

    void swapAndPick()
    {
        RouteFixture f;
        const qreal height = f.screen->headerHeight();
        // A swap exchanges both the titles and the coordinates and searches again from the new
        // start, while the header height stays the same.
        f.screen->swapLocation();
        QCOMPARE(f.screen->startTitle(), QString("合肥市蜀山区长江西路189号B1层"));
        QCOMPARE(f.screen->endText(), QString("我的位置"));
        QCOMPARE(f.screen->startLocation().pt, kEnd);
        QCOMPARE(f.screen->endLocation().pt, kStart);
        QCOMPARE(f.screen->headerHeight(), height);
        QCOMPARE(f.searches(), 2);
        QCOMPARE(f.search()->calls.last().from, kEnd);

        // A picked place becomes the start; a long name makes the header taller.
        const QString longName = QStringLiteral("合肥市蜀山区长江西路与潜山路交口长江西路购物中心购物中心地下一层美食广场东侧入口");
        // A picked place replaces the start and searches again. A name long enough to wrap makes
        // the header taller than 100, while the footer's top limit stays the default view height
        // less 80.
        NotificationCenter::defaultCenter()->postNotificationName(UpdateMapLocationNotification,
                                                                  QVariant::fromValue(placeAt(QGeoCoordinate(31.86, 117.28), longName)));
        QCOMPARE(f.screen->startTitle(), longName);
        QCOMPARE(f.screen->startLocation().pt, QGeoCoordinate(31.86, 117.28));
        QVERIFY(f.screen->headerHeight() > 100);
        QCOMPARE(f.searches(), 3);
        QCOMPARE(f.screen->footViewMaxTop(), JobRoutePlanViewController::kDefaultViewHeight - 80);
        // A place without a name leaves the title empty.
        NotificationCenter::defaultCenter()->postNotificationName(UpdateMapLocationNotification,
                                                                  QVariant::fromValue(placeAt(QGeoCoordinate(31.87, 117.29))));
        // A picked place without a name gives an empty title, not the "我的位置" text used for a start
        // that was never named.
        QCOMPARE(f.screen->startTitle(), QString(""));
    }

    void failuresAndDecisions()
    {
        {
            // A failure after a success keeps the plans and the line and adds a pin at the start.
            RouteFixture f;
            QVERIFY(f.answered());
            const int pages = f.screen->footView()->pageCount();
            // Code 9 shows its own toast. The footer pages and the drawn line from the earlier
            // success remain, and one pin is added with the map centred on the start.
            f.routes.injectedErrorCode = 9;
            f.screen->topBtnAction(100);
            QVERIFY(f.answered());
            QCOMPARE(f.screen->feedback()->toastMessages().last(), QString("网络连接超时"));
            QCOMPARE(f.screen->footView()->pageCount(), pages);
            QCOMPARE(f.screen->mapView()->overlays().size(), 1);
            QCOMPARE(f.pins(), 1);
            QVERIFY(std::abs(f.screen->mapView()->region().center.latitude() - kStart.latitude()) < 1e-6);
        }
        {
            // Zero routes with code 0 is "nothing found"; an unknown code has a text of its own.
            RouteFixture f(true, JobRoutePlanTypeTransit, false);
            // Set before the push so the very first answer has zero routes with code 0, which
            // shows the "nothing found" toast and leaves a pin.
            f.routes.zeroRoutes = true;
            f.nav->pushViewController(f.screen, false);
            QVERIFY(f.answered());
            QCOMPARE(f.screen->feedback()->toastMessages(), QStringList{"没有找到检索结果"});
            QCOMPARE(f.pins(), 1);
            f.routes.zeroRoutes = false;
            // Code 7 falls back to the generic failure text, the same as failureText(7).
            f.routes.injectedErrorCode = 7;
            f.screen->topBtnAction(100);
            QVERIFY(f.answered());
            QCOMPARE(f.screen->feedback()->toastMessages().last(), QString("路线规划失败，请稍后重试"));
        }
        {
            // A job without coordinates: a toast, no search.
            RouteFixture f(true, JobRoutePlanTypeTransit, false);
            // A (0, 0) end counts as having no coordinates: the push shows a toast and never
            // searches.
            f.screen->setEndLocation(placeAt(QGeoCoordinate(0, 0), QString(), "某地"));
            f.nav->pushViewController(f.screen, false);
            QCOMPARE(f.searches(), 0);
            QCOMPARE(f.screen->feedback()->toastMessages(), QStringList{"没有找到检索结果"});
        }
        {
            // A walking answer released after a switch to driving is dropped.
            RouteFixture f(true, JobRoutePlanTypeWalk, false);
            // Answers are held until released, so the walking answer is still pending when the
            // switch to driving starts a second search.
            f.routes.holdAnswers = true;
            f.nav->pushViewController(f.screen, false);
            f.screen->topBtnAction(102);
            QCOMPARE(f.searches(), 2);
            QSignalSpy handled(f.screen, &JobRoutePlanViewController::answerHandled);
            f.routes.releaseHeldAnswers();
            // Of the two released answers only one is handled, and every marker is an end or a
            // driving step, so the stale walking answer is dropped.
            QCOMPARE(handled.count(), 1);
            const auto markers = f.routeMarkers();
            QVERIFY(!markers.isEmpty());
            for (JobRouteAnnotation *m : markers)
                QVERIFY(m->type == JobRouteAnnotationTypeStart || m->type == JobRouteAnnotationTypeEnd
                        || m->type == JobRouteAnnotationTypeDrive);
        }
    }

    void aRefusedRouteSearchAwaitsNoAnswer()
    {
        // Walking is answered first, then the screen's search is made to refuse the transit search
        // that follows.
        RouteFixture f(true, JobRoutePlanTypeWalk);
        QVERIFY(f.answered());
        auto *search = qobject_cast<RefusingRouteSearch *>(f.screen->routeSearch());
        QVERIFY(search);
        search->refuses = true;
        f.screen->topBtnAction(101);
        search->refuses = false;

        // The next accepted search is answered and drawn.
        f.screen->topBtnAction(102);
        QVERIFY(f.answered());
        QCOMPARE(f.searches(), 2); // walking, then driving; the refused transit search ran nowhere
        const auto markers = f.routeMarkers();
        QVERIFY(!markers.isEmpty());
        for (JobRouteAnnotation *m : markers)
            QVERIFY(m->type == JobRouteAnnotationTypeStart || m->type == JobRouteAnnotationTypeEnd
                    || m->type == JobRouteAnnotationTypeDrive);
    }

    void footerFollowsTheViewHeight()
    {
        RouteFixture f;
        // With a 700-high view the footer's lowest top is 700 - 80 = 620 and its highest is 80.
        // The header moves with the footer, shifting by the footer's top less 620.
        f.screen->setViewSize(375, 700);
        QCOMPARE(f.screen->footViewMaxTop(), 620.0);
        QCOMPARE(f.screen->footTop(), 620.0);
        QCOMPARE(f.screen->headerTop(), 0.0);
        // The drag clamps; an upward release raises (arrow selected), any other collapses.
        f.screen->handleFootViewPan(-5000);
        QCOMPARE(f.screen->footTop(), 80.0);
        QCOMPARE(f.screen->headerTop(), 80.0 - 620);
        f.screen->handleFootViewPan(9000);
        QCOMPARE(f.screen->footTop(), 620.0);
        f.screen->handleFootViewPan(-300);
        // A release while moving up, with a negative velocity, raises the footer to 80 and selects
        // the top arrow. A release at velocity 0 collapses it to 620 and clears the arrow.
        f.screen->handleFootViewPanEnded(-10);
        QCOMPARE(f.screen->footTop(), 80.0);
        QVERIFY(f.screen->footView()->isTopArrowSelected());
        f.screen->handleFootViewPanEnded(0);
        QCOMPARE(f.screen->footTop(), 620.0);
        QCOMPARE(f.screen->headerTop(), 0.0);
        QVERIFY(!f.screen->footView()->isTopArrowSelected());
    }

    // ---------------------------------------------------------------- drawing

    void drawing()
    {
        RouteFixture f(true, JobRoutePlanTypeWalk, false);
        // Held answers keep the fixture's own search from drawing, so only the hand-drawn lines
        // below appear.
        f.routes.holdAnswers = true; // draw by hand
        f.nav->pushViewController(f.screen, false);
        MapView *map = f.screen->mapView();

        // One step: start, end and the step.
        f.screen->addAnnotationViewsAndRoutePlanWith(lineOf({streetStep(kStart, 90, "向东")}), RouteMode::Walking);
        QList<int> types;
        for (JobRouteAnnotation *m : f.routeMarkers())
            types.append(m->type);
        // Markers come in the order start, end, then one per step, titled "起点", "终点" and the
        // step's entrance text.
        QCOMPARE(types, (QList<int>{JobRouteAnnotationTypeStart, JobRouteAnnotationTypeEnd, JobRouteAnnotationTypeWalk}));
        QCOMPARE(f.routeMarkers().first()->title(), QString("起点"));
        QCOMPARE(f.routeMarkers().at(1)->title(), QString("终点"));
        QCOMPARE(f.routeMarkers().at(2)->title(), QString("向东"));
        MapAnnotationView *walkView = map->viewForAnnotation(f.routeMarkers().at(2));
        // A walking step's view is rotated by the step's direction in degrees and reuses the
        // "walk_node" view.
        QCOMPARE(walkView->rotation(), 90.0);
        QCOMPARE(walkView->reuseIdentifier(), QString("walk_node"));
        MapAnnotationView *startView = map->viewForAnnotation(f.routeMarkers().first());
        QVERIFY(startView->image().contains("xlgh_qd"));
        // The start pin is raised by half its height, so its bottom edge sits on the coordinate.
        QCOMPARE(startView->centerOffset().y(), -startView->size().height() / 2);

        // Walking 0 and 90; the reused view shows the new degree.
        f.screen->addAnnotationViewsAndRoutePlanWith(lineOf({streetStep(kStart, 0, "北"), streetStep(kEnd, 90, "东")}),
                                                     RouteMode::Walking);
        QList<qreal> degrees;
        for (JobRouteAnnotation *m : f.routeMarkers())
            if (m->type == JobRouteAnnotationTypeWalk)
                degrees.append(map->viewForAnnotation(m)->rotation());
        QCOMPARE(degrees, (QList<qreal>{0, 90}));
        // Redrawing reuses the earlier walk view for one of the new walking markers, and each
        // shows its own new degree.
        QVERIFY(map->viewForAnnotation(f.routeMarkers().at(1)) == walkView
                || map->viewForAnnotation(f.routeMarkers().last()) == walkView);

        // Driving 3 → 90°.
        f.screen->addAnnotationViewsAndRoutePlanWith(lineOf({streetStep(kStart, 3, "东")}), RouteMode::Driving);
        JobRouteAnnotation *drive = f.routeMarkers().last();
        QCOMPARE(drive->type, int(JobRouteAnnotationTypeDrive));
        QCOMPARE(drive->degree, 90);
        QCOMPARE(map->viewForAnnotation(drive)->rotation(), 90.0);
        QVERIFY(map->viewForAnnotation(drive)->image().contains("xlgh_fx"));

        // Transit bus, walk, subway.
        RouteStep bus = transitStep(0, "乘坐1路，经过5站", "1路");
        RouteStep walk = transitStep(2, "步行200米");
        RouteStep rail = transitStep(1, "乘坐地铁2号线，经过3站", "地铁2号线");
        for (RouteStep *s : {&bus, &walk, &rail}) {
            s->entrance = kStart;
            s->points = {MapGeometry::mapPointForCoordinate(kStart), MapGeometry::mapPointForCoordinate(kEnd)};
        }
        f.screen->addAnnotationViewsAndRoutePlanWith(lineOf({bus, walk, rail}), RouteMode::Transit);
        // Step markers are the route markers of type 2 or above. Bus, walk and rail steps map to
        // types 2, 5 and 3, each with its own picture.
        QList<JobRouteAnnotation *> steps;
        for (JobRouteAnnotation *m : f.routeMarkers())
            if (m->type >= 2)
                steps.append(m);
        QCOMPARE(steps.size(), 3);
        const QList<int> want{2, 5, 3};
        const QStringList pictures{"xlgh_bus", "xlgh_walk", "xlgh_rail"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(steps.at(i)->type, want.at(i));
            QVERIFY(map->viewForAnnotation(steps.at(i))->image().contains(pictures.at(i)));
        }
        QCOMPARE(steps.first()->title(), QString("乘坐1路，经过5站"));

        // Fitting: the points' box, then 0.8 less zoom.
        QCOMPARE(map->overlays().size(), 1);
        auto *line = qobject_cast<MapPolyline *>(map->overlays().first());
        // Three steps of two points each make one line of 6 points, which replaces the previous
        // overlay.
        QCOMPARE(line->pointCount(), 6);
        MapView reference;
        reference.setVisibleMapRect(line->boundingMapRect());
        // The fit sets the zoom of a plain MapView showing the line's bounding box, then zooms out
        // by 0.8.
        QVERIFY(std::abs(map->zoomLevel() - (reference.zoomLevel() - 0.8)) < 1e-9);
        auto *lineView = qobject_cast<MapPolylineView *>(map->viewForOverlay(line));
        QVERIFY(lineView);
        QCOMPARE(lineView->lineWidth, 5.0);
        QCOMPARE(lineView->strokeColor, QColor(0, 186, 255, 178));

        // An empty route: no markers, an empty line, no fit.
        const double zoom = map->zoomLevel();
        // An empty line removes every annotation and leaves a line with no points, and the zoom
        // level is left as it was.
        f.screen->addAnnotationViewsAndRoutePlanWith(lineOf({}), RouteMode::Walking);
        QVERIFY(map->annotations().isEmpty());
        QCOMPARE(qobject_cast<MapPolyline *>(map->overlays().first())->pointCount(), 0);
        QCOMPARE(map->zoomLevel(), zoom);
    }

    // A step marker that stands on an end of the route lies under the end's pin: a tap where both
    // overlap, just above the end's point, opens "起点" or "终点".
    void theEndPinsLieOverTheStepMarkers()
    {
        // Held answers again leave only the hand-drawn line; the screen is shown in a real window
        // so the taps go through hit-testing.
        RouteFixture f(true, JobRoutePlanTypeWalk, false);
        f.routes.holdAnswers = true; // draw by hand
        f.nav->pushViewController(f.screen, false);
        QQmlApplicationEngine engine;
        QQuickWindow *window = f.showScreen(engine);
        QVERIFY(window);
        f.screen->addAnnotationViewsAndRoutePlanWith(lineOf({streetStep(kStart, 0, "向北"), streetStep(kEnd, 90, "向东")}),
                                                     RouteMode::Walking);
        auto *mapItem = window->findChild<QQuickItem *>("routeMap");
        QVERIFY(mapItem);
        MapView *map = f.screen->mapView();
        const QList<QPair<QGeoCoordinate, QString>> ends{{kStart, "起点"}, {kEnd, "终点"}};
        for (const auto &[at, title] : ends) {
            // The tap lands 6 px above the end's coordinate, inside the raised pin and over the
            // step marker at the same point, so the pin must be on top.
            const QPointF point = mapItem->mapToScene(map->pointForCoordinate(at)) - QPointF(0, 6);
            QTest::mouseClick(window, Qt::LeftButton, {}, point.toPoint());
            // Selection can follow the click asynchronously, so the check retries until an
            // annotation is selected.
            QTRY_VERIFY(map->selectedAnnotationView() && map->selectedAnnotationView()->annotation());
            QCOMPARE(map->selectedAnnotationView()->annotation()->title(), title);
        }
    }

    void pagingDrawsAnotherPlan()
    {
        // Driving with a scripted two-line result gives two footer pages; the second line has two
        // steps.
        RouteFixture f(true, JobRoutePlanTypeDrive, false);
        RouteResult result;
        result.routes = {lineOf({streetStep(kStart, 0, "一")}), lineOf({streetStep(kEnd, 3, "二"), streetStep(kStart, 6, "三")})};
        f.routes.scriptedResult = result;
        f.nav->pushViewController(f.screen, false);
        QVERIFY(f.answered());
        QCOMPARE(f.screen->footView()->pageCount(), 2);
        // A failure leaves a pin; paging to plan 2 clears plan 1's markers, line and pins.
        f.routes.injectedErrorCode = 6;
        f.screen->topBtnAction(100);
        QVERIFY(f.answered());
        QCOMPARE(f.pins(), 1);
        // An offset of 375 over a 375-wide pager rests on page 1, so plan 2 is drawn. The pin
        // goes, and the two ends plus two steps give 4 markers and a 4-point line.
        f.screen->footView()->pagerDidEndScrolling(375, 375);
        QCOMPARE(f.pins(), 0);
        QCOMPARE(f.routeMarkers().size(), 4);
        QCOMPARE(f.routeMarkers().at(1)->title(), QString("二"));
        QCOMPARE(f.screen->mapView()->overlays().size(), 1);
        QCOMPARE(qobject_cast<MapPolyline *>(f.screen->mapView()->overlays().first())->pointCount(), 4);
    }

    // ---------------------------------------------------------------- footer

    void footer()
    {
        // A bare footer with no plans has no pages and no rows.
        JobRoutePlanFootView foot;
        QCOMPARE(foot.pageCount(), 0);
        QCOMPARE(foot.rowCount(), 0);
        const auto plan = [](int steps, const QString &step = QStringLiteral("步行100米")) {
            JobRoutePlanFootInfo info;
            info.routeName = "1路";
            info.routeDetail = "30分钟";
            info.routes.append({"我的位置"});
            for (int i = 0; i < steps; ++i)
                info.routes.append({step});
            info.routes.append({"长江西路购物中心"});
            return info;
        };
        QList<int> called;
        // The callback records every page index the footer reports as newly selected.
        foot.getSelectedResult([&](int page) { called.append(page); });
        foot.setFootInfosArr({plan(3), plan(1), plan(2)});
        QCOMPARE(foot.pageCount(), 3);
        // Pages are named from 1 in order, and the first page is shown, giving its 3 steps plus
        // start and end = 5 rows.
        QCOMPARE(foot.pages().first().toMap().value("planName").toString(), QString("方案1"));
        QCOMPARE(foot.rowCount(), 5);
        // The start and end rows wrap their text in 起点（…） and 终点（…）; step rows are numbered from
        // 1, followed by three blanks.
        QCOMPARE(foot.rowPlainText(0), QString("起点（我的位置）"));
        QCOMPARE(foot.rowPlainText(1), QString("1   步行100米"));
        QCOMPARE(foot.rowPlainText(3), QString("3   步行100米"));
        QCOMPARE(foot.rowPlainText(4), QString("终点（长江西路购物中心）"));
        QCOMPARE(foot.rowHeight(0), 44.0);
        QCOMPARE(foot.rowHeight(2), 44.0);

        // Resting on a new page: one callback; on the same page: none, but a reload.
        foot.pagerDidEndScrolling(375.6, 375);
        QCOMPARE(called, QList<int>{1});
        QCOMPARE(foot.rowCount(), 3);
        const int reloads = foot.reloadCount();
        // Resting again on the current page gives no callback, but the rows are reloaded once.
        foot.pagerDidEndScrolling(375, 375);
        QCOMPARE(called, QList<int>{1});
        QCOMPARE(foot.reloadCount(), reloads + 1);
        // New plans go back to page 0.
        foot.setFootInfosArr({plan(2)});
        QCOMPARE(foot.currentPage(), 0);
        QCOMPARE(foot.rowCount(), 4);
        // One plan: never a callback.
        foot.pagerDidEndScrolling(375, 375);
        foot.pagerDidEndScrolling(0, 375);
        QCOMPARE(called, QList<int>{1});

        // A long step is taller; start and end stay 44 whatever their text.
        const QString longStep = QStringLiteral("步行350米，沿长江西路向东步行至潜山路与长江西路交口后右转，继续沿潜山路向南步行到达公交车站");
        // The same long text is put on the start row to show that only step rows grow with their
        // text.
        JobRoutePlanFootInfo info = plan(1, longStep);
        info.routes.first().routeInfo = longStep;
        foot.setFootInfosArr({info});
        QVERIFY(foot.rowHeight(1) > 44);
        QCOMPARE(foot.rowHeight(0), 44.0);
        QCOMPARE(foot.rowHeight(2), 44.0);
    }

    // ---------------------------------------------------------------- drawn

    void theFooterDragInTheView()
    {
        RouteFixture f;
        QVERIFY(f.answered());
        QQmlApplicationEngine engine;
        QQuickWindow *window = f.showScreen(engine);
        QVERIFY(window);
        // The 603-high window gives a lowest footer top of 603 - 80 = 523.
        QCOMPARE(f.screen->footViewMaxTop(), 523.0);
        QCOMPARE(f.screen->footTop(), 523.0);

        // Drag the footer far up: it stops at 80; released while moving up, it stays raised. The map
        // under it stays still.
        const MapRegion region = f.screen->mapView()->region();
        // The press lands 4 px below the footer's top. Thirty moves of 20 px go 600 px up, well
        // past the 80 limit.
        QPoint at(187, 527);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        for (int i = 0; i < 30; ++i) {
            at.ry() -= 20;
            QTest::mouseMove(window, at, 5);
        }
        QVERIFY(f.screen->footTop() >= 80);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at, 5);
        QTRY_COMPARE(f.screen->footTop(), 80.0);
        QVERIFY(f.screen->footView()->isTopArrowSelected());
        // The footer drag must not pan the map: the region centre is unchanged.
        QCOMPARE(f.screen->mapView()->region().center, region.center);

        // Dragged down a little and released while moving down: collapses.
        QTest::qWait(500); // the footer slides into place
        // The press lands just inside the raised footer; six moves of 15 px go 90 px down before
        // release.
        at = QPoint(187, 84);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        for (int i = 0; i < 6; ++i) {
            at.ry() += 15;
            QTest::mouseMove(window, at, 5);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at, 5);
        QTRY_COMPARE(f.screen->footTop(), 523.0);
        QVERIFY(!f.screen->footView()->isTopArrowSelected());
    }

    void aCancelledFooterDragLeavesTheFooterWhereItStands()
    {
        RouteFixture f;
        QVERIFY(f.answered());
        QQmlApplicationEngine engine;
        QQuickWindow *window = f.showScreen(engine);
        QVERIFY(window);
        QCOMPARE(f.screen->footTop(), 523.0);

        // Something else claims the finger halfway up a drag.
        QObject *drag = window->findChild<QObject *>("footDrag");
        QVERIFY(drag);
        GrabThief thief(window->contentItem());
        thief.screen = f.screen;
        thief.movesBeforeTheft = 8;
        const QMetaObject *meta = drag->metaObject();
        // The translation property's notify signal is connected by name through the meta-object,
        // so each drag move calls moved() and the eighth move triggers the theft.
        QVERIFY(QObject::connect(drag, meta->property(meta->indexOfProperty("translation")).notifySignal(), &thief,
                                 thief.metaObject()->method(thief.metaObject()->indexOfSlot("moved()"))));
        QPoint at(187, 527);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        // The loop ends once the theft is recorded, or after 20 moves of 20 px.
        for (int i = 0; i < 20 && thief.footTopAtTheft < 0; ++i) {
            at.ry() -= 20;
            QTest::mouseMove(window, at, 5);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at, 5);
        // The theft must happen mid-drag, strictly between the raised top 80 and the collapsed top
        // 523.
        QVERIFY(thief.footTopAtTheft > 80 && thief.footTopAtTheft < 523);

        // Neither raised nor collapsed: it stays where the finger left it.
        QTest::qWait(500);
        // Losing the grab ends the drag without a release decision, so the footer neither snaps up
        // nor down and the arrow stays clear.
        QCOMPARE(f.screen->footTop(), thief.footTopAtTheft);
        QVERIFY(!f.screen->footView()->isTopArrowSelected());
    }
};

// Creates the application object and runs each private slot of tst_RoutePlan. The moc include is
// needed because Q_OBJECT classes are declared in this source file.
QTEST_MAIN(tst_RoutePlan)
#include "tst_RoutePlan.moc"
