/*
 * Runs the route screen's controller: it gets a start place, searches a walking, transit or
 * driving route to the end place, and shows the answer as map markers, a polyline and footer
 * pages. A start comes from the opener, from one location fix (locateStart) or from the place
 * notification. Every change of place or mode calls routePlanWithType. Answers reach handleAnswer
 * through the three route delegate callbacks, and takeAnswer drops those from an older search or
 * search object. The footer drag only moves m_footTop between kFootMinTop and m_footMaxTop, and
 * QML reads the layout after each layoutChanged.
 */
#include "JobRoutePlanViewController.h"

#include "MapServices.h"
#include "NearBySearchViewController.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "db/ZRCitySchoolDataManager.h"
#include "location/LocationHelper.h"
#include "store/ProjectUtilStore.h"
#include "text/ProjectUtilText.h"
#include "widgets/MyStringCategory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelo {

namespace {
constexpr int kTransitPolicy = 5;
constexpr int kDrivingPolicy = 1;
constexpr double kSpanDegrees = 0.1;

// A coordinate counts as missing when it is invalid or exactly 0,0. This is why routePlanWithType
// can refuse a start even though m_hasStart, which only checks validity, is true.
bool isZero(const QGeoCoordinate &c)
{
    return !c.isValid() || (c.latitude() == 0 && c.longitude() == 0);
}
} // namespace

JobRoutePlanViewController::JobRoutePlanViewController(QObject *parent) : ViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("JobRoutePlanViewController")));
}

// The notification observer's lambda and both delegates point at this object, so they are detached
// here and cannot call into it once it is destroyed.
JobRoutePlanViewController::~JobRoutePlanViewController()
{
    NotificationCenter::defaultCenter()->removeObserver(this);
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
    if (m_routeSearch)
        m_routeSearch->setDelegate(nullptr);
}

void JobRoutePlanViewController::setStartLocation(const MapPlace &place)
{
    m_start = place;
    // Only a valid coordinate counts as a start. A place with just a name leaves m_hasStart false
    // and holds back the search.
    m_hasStart = place.pt.isValid();
    emit placesChanged();
}

void JobRoutePlanViewController::setEndLocation(const MapPlace &place)
{
    m_end = place;
    // A null address becomes an empty string, so the header text and its height always have a
    // string to measure.
    m_endText = place.address.isNull() ? QString(QLatin1String("")) : place.address;
    m_headerHeight = headerHeightFor(m_endText);
    emit placesChanged();
    emit layoutChanged();
}

void JobRoutePlanViewController::setPlanType(int type)
{
    if (type == m_planType)
        return;
    m_planType = type;
    emit planTypeChanged();
}

void JobRoutePlanViewController::setViewSize(qreal width, qreal height)
{
    if (width <= 0 || height <= 0)
        return;
    // This is worked out before the sizes change, so a collapsed footer stays collapsed at the new
    // bottom instead of ending up in mid-screen.
    const bool collapsed = m_footTop >= m_footMaxTop;
    m_viewWidth = width;
    m_viewHeight = height;
    // The collapsed top follows the view's height (rotation, a taller window).
    m_footMaxTop = std::max(kFootMinTop, height - 80);
    // For example, a height of 700 gives a max top of 620, and a collapsed footer moves from 523
    // to 620. A raised footer is clamped into [80, 620] instead. A height of 100 would give 20, so
    // the max top stays at 80.
    m_footTop = collapsed ? m_footMaxTop : std::clamp(m_footTop, kFootMinTop, m_footMaxTop);
    m_footView->setScreenWidth(width);
    m_footAnimated = false;
    emit layoutChanged();
}

qreal JobRoutePlanViewController::headerHeightFor(const QString &text) const
{
    // The base height is 100, plus whatever extra the text needs when it wraps in 14-point type at
    // the view width less 100.
    return 100 + ProjectUtil::getAddHeightWithStrArr({text}, appFont(14), 30, m_viewWidth - 100);
}

// ---------------------------------------------------------------- building

void JobRoutePlanViewController::viewDidLoad()
{
    setBackgroundColor(QColor(240, 240, 240));
    layoutSubViews();
}

void JobRoutePlanViewController::layoutSubViews()
{
    // The map, footer, header height and route search are all made here, before the first search.
    // routePlanWithType and the delegate callbacks rely on them being there.
    m_mapView = new MapView(this);
    m_mapView->setShowsUserLocation(false);
    m_footView = new JobRoutePlanFootView(this);
    m_headerHeight = headerHeightFor(m_endText);
    m_routeSearch = MapServices::routeSearchProvider()->createRouteSearch(this);
    m_mapView->setDelegate(this);
    m_routeSearch->setDelegate(this);
    // A start given by the opener is searched at once. Without one, the location fix supplies it
    // and starts the search when it arrives.
    if (m_hasStart)
        routePlanWithType(m_planType);
    else
        locateStart();
    // The lambda captures this; the destructor's removeObserver is what keeps it from outliving
    // the controller.
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(UpdateMapLocationNotification),
                                                     [this](const QVariant &object) { updateMyLocationNotification(object); });
}

void JobRoutePlanViewController::viewWillAppear()
{
    m_mapView->viewWillAppear();
    // This restores the delegates that viewWillDisappear cleared, so answers and annotation views
    // reach this screen again.
    if (!m_mapView->delegate())
        m_mapView->setDelegate(this);
    if (m_routeSearch && !m_routeSearch->delegate())
        m_routeSearch->setDelegate(this);
}

void JobRoutePlanViewController::viewWillDisappear()
{
    m_mapView->viewWillDisappear();
    m_mapView->setDelegate(nullptr);
    if (!m_routeSearch)
        return;
    m_routeSearch->setDelegate(nullptr);
    // A search still running answers no one; later searches go through a fresh one.
    if (m_answers.pending()) {
        // The new search object becomes m_routeSearch, so takeAnswer no longer matches the old one
        // if it answers late.
        m_routeSearch = MapServices::routeSearchProvider()->createRouteSearch(this);
        m_answers.reset();
    }
}

void JobRoutePlanViewController::locateStart()
{
    m_locating = true;
    // The helper is owned through m_lHelper. A chosen place (updateMyLocationNotification) or
    // either callback releases it.
    m_lHelper = LocationHelper::shareHelper();
    QPointer<JobRoutePlanViewController> self(this);
    m_lHelper->startLocation(
        [self](const QGeoCoordinate &coordinate) {
            if (!self)
                return;
            self->m_locating = false;
            MapPlace start;
            start.pt = coordinate;
            self->setStartLocation(start);
            // Released after the callback has returned.
            if (self->m_lHelper)
                self->m_lHelper.release()->deleteLater();
            // The search uses m_planType as it is when the fix arrives, so a mode picked while
            // locating is the one searched.
            self->routePlanWithType(self->m_planType);
        },
        [self](const LocationError &) {
            if (!self)
                return;
            self->m_locating = false;
            if (self->m_lHelper)
                self->m_lHelper.release()->deleteLater();
            self->showLocationFailure();
        });
}

void JobRoutePlanViewController::showLocationFailure()
{
    m_locationFailed = true;
    // The current city's place; without one (or without coordinates) 合肥市 from the shipped list.
    QGeoCoordinate centre;
    // The current city is used only when it has non-zero coordinates. Otherwise the lookup falls
    // through to the city list, and then to the fixed coordinate.
    if (const auto city = ProjectUtil::getCurrentCityInfo(); city && (city->lat != 0 || city->lon != 0))
        centre = QGeoCoordinate(city->lat, city->lon);
    if (!centre.isValid()) {
        for (const ZRCityInfo &c : ZRCitySchoolDataManager::getCityArr()) {
            if (c.id == ProjectUtil::DefaultCityId) {
                centre = QGeoCoordinate(c.lat, c.lon);
                break;
            }
        }
    }
    // This is the last resort when neither the current city nor the list entry gave a valid
    // centre.
    if (!centre.isValid())
        centre = QGeoCoordinate(31.8206, 117.2272);
    m_mapView->setRegion(m_mapView->regionThatFits(MapRegion::make(centre, kSpanDegrees, kSpanDegrees)), true);
    m_startTitle = QStringLiteral("手动输入位置");
    emit placesChanged();
    showManualInputAlert();
}

void JobRoutePlanViewController::showManualInputAlert()
{
    QPointer<JobRoutePlanViewController> self(this);
    showAlert(QStringLiteral("提示"), QStringLiteral("获取当前位置失败，请手动输入地址"),
              {QStringLiteral("取消"), QStringLiteral("手动输入")}, 101, [self](int index) {
                  // Index 1 is the second button, "手动输入". Cancelling leaves the screen without a
                  // start.
                  if (self && index == 1)
                      self->changeStartLocation();
              });
}

void JobRoutePlanViewController::topBtnAction(int tag)
{
    // Bar tags start at 100, so 100 gives walk (1), 101 gives transit (2) and 102 gives drive (3).
    const int mode = tag - 100 + 1;
    // A tag outside the three modes, or a tap on the current mode, does nothing and does not
    // search again.
    if (mode < JobRoutePlanTypeWalk || mode > JobRoutePlanTypeDrive || mode == m_planType)
        return;
    setPlanType(mode);
    routePlanWithType(m_planType);
}

void JobRoutePlanViewController::changeStartLocation()
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *search = new NearBySearchViewController;
    search->setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("NearBySearchViewController")));
    nav->pushViewController(search, true);
}

void JobRoutePlanViewController::updateMyLocationNotification(const QVariant &object)
{
    if (!object.canConvert<MapPlace>())
        return;
    const MapPlace place = object.value<MapPlace>();
    // The student's choice stands: a fix or a failure still on its way must not replace it.
    if (m_lHelper) {
        m_lHelper->stopLocation();
        m_lHelper.release()->deleteLater();
    }
    m_locating = false;
    setStartLocation(place);
    // A chosen place clears the failure, so a later missing start no longer brings back the manual
    // input alert.
    m_locationFailed = false;
    m_startTitle = place.name.isNull() ? QString(QLatin1String("")) : place.name;
    // The header height is measured from the start's name here, where setEndLocation measures the
    // end text.
    m_headerHeight = headerHeightFor(m_startTitle);
    emit placesChanged();
    emit layoutChanged();
    routePlanWithType(m_planType);
}

void JobRoutePlanViewController::swapLocation()
{
    if (!m_hasStart) {
        // Without a start there is nothing to exchange: while locating wait, after a failure ask again.
        if (m_locationFailed)
            showManualInputAlert();
        return;
    }
    // The titles and the places are exchanged together, so the header and the search stay paired.
    std::swap(m_startTitle, m_endText);
    std::swap(m_start, m_end);
    // If the old end had no valid coordinate, the start is now missing, and routePlanWithType then
    // waits or asks again.
    m_hasStart = m_start.pt.isValid();
    emit placesChanged();
    routePlanWithType(m_planType);
}

void JobRoutePlanViewController::handleFootViewPan(qreal dy)
{
    m_footAnimated = false;
    // For example, a footer at 523 dragged by dy -600 stops at 80. headerTop (footTop less maxTop)
    // then becomes -443, which moves the header up along with it.
    m_footTop = std::clamp(m_footTop + dy, kFootMinTop, m_footMaxTop);
    emit layoutChanged();
}

void JobRoutePlanViewController::handleFootViewPanEnded(qreal velocityY)
{
    m_footAnimated = true;
    // Only an upward speed raises the footer and selects its arrow. A zero or downward release
    // collapses it.
    if (velocityY < 0) {
        m_footTop = kFootMinTop;
        m_footView->setTopArrowSelected(true);
    } else {
        m_footTop = m_footMaxTop;
        m_footView->setTopArrowSelected(false);
    }
    emit layoutChanged();
}

// ---------------------------------------------------------------- searching

void JobRoutePlanViewController::routePlanWithType(int type)
{
    // An unknown mode, or no search object, leaves both the answer state and the map unchanged.
    if (type < JobRoutePlanTypeWalk || type > JobRoutePlanTypeDrive || !m_routeSearch)
        return;
    if (!m_hasStart) {
        // The fix searches in the mode then selected; after a failure the student is asked again.
        if (m_locationFailed)
            showManualInputAlert();
        return;
    }
    // Both ends are checked, because the end place may have arrived without coordinates.
    if (isZero(m_end.pt) || isZero(m_start.pt)) {
        makeToast(ProjectUtil::getBaiduMapErrorInfoWithCode(5));
        return;
    }
    bool accepted = false;
    switch (type) {
    case JobRoutePlanTypeWalk:
        accepted = m_routeSearch->walkingSearch(m_start.pt, m_end.pt);
        break;
    case JobRoutePlanTypeTransit:
        accepted = m_routeSearch->transitSearch(m_start.pt, m_end.pt, ProjectUtil::getCurrentCityName(),
                                                kTransitPolicy);
        break;
    default:
        accepted = m_routeSearch->drivingSearch(m_start.pt, m_end.pt, kDrivingPolicy);
        break;
    }
    // Whatever is still on its way belongs to an earlier search, even when the kit refused this one.
    m_answers.started(accepted);
}

bool JobRoutePlanViewController::takeAnswer(RouteSearch *search)
{
    // An answer counts only if it comes from the current search object and m_answers still expects
    // one. Anything else is ignored by handleAnswer.
    return search == m_routeSearch && m_answers.take();
}

void JobRoutePlanViewController::onGetWalkingRouteResult(RouteSearch *search, const RouteResult &result, int errorCode)
{
    handleAnswer(search, RouteMode::Walking, result, errorCode);
}

void JobRoutePlanViewController::onGetTransitRouteResult(RouteSearch *search, const RouteResult &result, int errorCode)
{
    handleAnswer(search, RouteMode::Transit, result, errorCode);
}

void JobRoutePlanViewController::onGetDrivingRouteResult(RouteSearch *search, const RouteResult &result, int errorCode)
{
    handleAnswer(search, RouteMode::Driving, result, errorCode);
}

QString JobRoutePlanViewController::failureText(int errorCode)
{
    const QString text = ProjectUtil::getBaiduMapErrorInfoWithCode(errorCode);
    // Code 0 with no text, or an empty lookup for a real code, falls back to the generic "路线规划失败"
    // message.
    return text.isEmpty() || errorCode == 0 ? QStringLiteral("路线规划失败，请稍后重试") : text;
}

void JobRoutePlanViewController::centreOnStartWithPin()
{
    m_mapView->setRegion(m_mapView->regionThatFits(MapRegion::make(m_start.pt, kSpanDegrees, kSpanDegrees)), true);
    // The pin goes into m_markers, so the next drawn plan removes it along with the route markers.
    auto *pin = new MapAnnotation(this);
    pin->setTitle(QStringLiteral("我的位置"));
    pin->setCoordinate(m_start.pt);
    m_markers.append(pin);
    m_mapView->addAnnotation(pin);
}

void JobRoutePlanViewController::handleAnswer(RouteSearch *search, RouteMode mode, const RouteResult &result, int errorCode)
{
    // A stale answer emits no answerHandled signal and changes nothing on screen.
    if (!takeAnswer(search))
        return;
    // A success without a route is "nothing found".
    const int code = errorCode == 0 && result.routes.isEmpty() ? 5 : errorCode;
    if (code != 0) {
        centreOnStartWithPin();
        makeToast(failureText(code));
        emit answerHandled();
        return;
    }
    // The first route is drawn at once. The footer starts on its page, and other pages are drawn
    // only when the pager settles on them.
    addAnnotationViewsAndRoutePlanWith(result.routes.first(), mode);
    m_footView->setFootInfosArr(summariesFor(mode, result));
    if (mode != RouteMode::Walking) {
        QPointer<JobRoutePlanViewController> self(this);
        // The result is captured by value, so a later page choice draws from this answer. A page
        // outside its routes is ignored.
        m_footView->getSelectedResult([self, result, mode](int page) {
            if (self && page >= 0 && page < result.routes.size())
                self->addAnnotationViewsAndRoutePlanWith(result.routes.at(page), mode);
        });
    }
    emit answerHandled();
}

QList<JobRoutePlanFootInfo> JobRoutePlanViewController::summariesFor(RouteMode mode, const RouteResult &result) const
{
    QList<JobRoutePlanFootInfo> infos;
    // Walking shows at most one page, even when the answer holds several routes.
    const int count = mode == RouteMode::Walking ? std::min<int>(1, int(result.routes.size())) : int(result.routes.size());
    for (int i = 0; i < count; ++i) {
        const RouteLine &route = result.routes.at(i);
        JobRoutePlanFootInfo info;
        if (mode == RouteMode::Transit) {
            const TransitSummary t = summarizeTransit(route);
            info.routeName = t.name;
            // For example, 25 minutes and 3200 m, with 400 m on foot and 6 stations, gives "25分钟 |
            // 3.2公里 | 步行400米 | 经过6站".
            info.routeDetail = QStringLiteral("%1 | %2 | 步行%3米 | 经过%4站")
                                   .arg(getTimeStrWith(route.duration), getDistanceStrWith(route.distance))
                                   .arg(t.walkMetres)
                                   .arg(t.stations);
        } else {
            info.routeName = getDistanceStrWith(route.distance);
            info.routeDetail = getTimeStrWith(route.duration);
        }
        // Each page's row list is the start title, then one row per step, then the end text, so a
        // route with 3 steps gives 5 rows.
        info.routes.append(JobRoutePlanFootRouteInfo{m_startTitle});
        for (const RouteStep &step : route.steps)
            info.routes.append(JobRoutePlanFootRouteInfo{step.instruction});
        info.routes.append(JobRoutePlanFootRouteInfo{m_endText});
        infos.append(info);
    }
    return infos;
}

int JobRoutePlanViewController::readInteger(const QString &text)
{
    int i = 0;
    // Only spaces and tabs are skipped. Any other leading character stops the read with 0.
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
        // The value is capped at INT_MAX on each digit, so a long run of digits cannot overflow.
        // For example, "99999999999" reads as 2147483647.
        value = std::min<qint64>(value * 10 + (text.at(i).unicode() - '0'), std::numeric_limits<int>::max());
        ++i;
    }
    // For example, " -12米" gives -12, "+7" gives 7, and "-" alone gives 0.
    return int(negative ? -value : value);
}

JobRoutePlanViewController::TransitSummary JobRoutePlanViewController::summarizeTransit(const RouteLine &route)
{
    TransitSummary s;
    QString name;
    // The text between the end of `open` and the first `close`; a `close` that comes first counts 0.
    const auto between = [](const QString &text, const QString &open, const QString &close) {
        const int a = int(text.indexOf(open));
        const int b = int(text.indexOf(close));
        // A missing marker, or a close that ends before the text after open, counts as 0 instead
        // of reading the wrong span.
        if (a < 0 || b < 0 || b < a + open.size())
            return 0;
        return readInteger(text.mid(a + open.size(), b - a - open.size()));
    };
    for (const RouteStep &step : route.steps) {
        // Step types 0 and 1 are the vehicle legs (drawn as bus and rail markers), and type 2 is a
        // walk. Other types add to neither total.
        if (step.stepType == 0 || step.stepType == 1) {
            name += QStringLiteral("→") + step.vehicleTitle;
            s.stations += between(step.instruction, QStringLiteral("经过"), QStringLiteral("站"));
        } else if (step.stepType == 2) {
            s.walkMetres += between(step.instruction, QStringLiteral("步行"), QStringLiteral("米"));
        }
    }
    // Every vehicle title was added with a leading "→". Dropping the first character turns
    // "→1路→地铁2号线" into "1路→地铁2号线".
    s.name = name.isEmpty() ? QString(QLatin1String("")) : name.mid(1);
    return s;
}

QString JobRoutePlanViewController::getTimeStrWith(const RouteDuration &duration)
{
    QString text(QLatin1String(""));
    // Zero parts are left out, so 1 hour 5 minutes gives "1小时5分钟", and an all-zero duration gives
    // an empty string.
    if (duration.days != 0)
        text += QStringLiteral("%1天").arg(duration.days);
    if (duration.hours != 0)
        text += QStringLiteral("%1小时").arg(duration.hours);
    if (duration.minutes != 0)
        text += QStringLiteral("%1分钟").arg(duration.minutes);
    return text;
}

QString JobRoutePlanViewController::getDistanceStrWith(int metres)
{
    if (metres < 1000)
        return QStringLiteral("%1米").arg(metres);
    // Distances under 1000 m stay in metres ("999米"). Longer ones use one decimal, so 2345 gives
    // "2.3公里".
    return QStringLiteral("%1公里").arg(metres / 1000.0, 0, 'f', 1);
}

// ---------------------------------------------------------------- drawing

void JobRoutePlanViewController::addAnnotationViewsAndRoutePlanWith(const RouteLine &route, RouteMode mode)
{
    // Everything on the map is cleared first, including the "我的位置" pin, so only the new plan
    // stays.
    m_mapView->removeAnnotations(m_mapView->annotations());
    m_mapView->removeOverlays(m_mapView->overlays());
    // m_markers is emptied in the same step, so markers appended below never mix with the old
    // ones.
    for (const QPointer<MapAnnotation> &a : std::exchange(m_markers, {})) {
        if (a)
            a->deleteLater();
    }
    if (m_polyline)
        m_polyline->deleteLater();

    const int n = int(route.steps.size());
    int pointCount = 0;
    for (int i = 0; i < n; ++i) {
        const RouteStep &step = route.steps.at(i);
        pointCount += int(step.points.size());
        // The start marker is added before step 0's marker. With a single step, both the start and
        // the end marker are added for it.
        if (i == 0) {
            auto *start = new JobRouteAnnotation(this);
            start->type = JobRouteAnnotationTypeStart;
            start->setTitle(QStringLiteral("起点"));
            start->setCoordinate(route.start);
            m_markers.append(start);
            m_mapView->addAnnotation(start);
        }
        // The route's end point gets the end marker, added just before the last step's own marker.
        if (i == n - 1) {
            auto *end = new JobRouteAnnotation(this);
            end->type = JobRouteAnnotationTypeEnd;
            end->setTitle(QStringLiteral("终点"));
            end->setCoordinate(route.end);
            m_markers.append(end);
            m_mapView->addAnnotation(end);
        }
        auto *marker = new JobRouteAnnotation(this);
        marker->setCoordinate(step.entrance);
        switch (mode) {
        case RouteMode::Transit:
            marker->setTitle(step.instruction);
            // Any other step type gets type 0, which has no dedicated image or view case.
            marker->type = step.stepType == 0   ? JobRouteAnnotationTypeBus
                           : step.stepType == 1 ? JobRouteAnnotationTypeRail
                           : step.stepType == 2 ? JobRouteAnnotationTypeWalk
                                                : 0;
            break;
        case RouteMode::Walking:
            marker->setTitle(step.entranceInstruction);
            marker->degree = step.direction;
            marker->type = JobRouteAnnotationTypeWalk;
            break;
        case RouteMode::Driving:
            marker->setTitle(step.entranceInstruction);
            // Driving directions are scaled by 30 before being used as the rotation, while walking
            // uses them unchanged.
            marker->degree = step.direction * 30;
            marker->type = JobRouteAnnotationTypeDrive;
            break;
        }
        m_markers.append(marker);
        m_mapView->addAnnotation(marker);
    }

    QVector<MapPoint> points;
    points.reserve(pointCount);
    for (const RouteStep &step : route.steps)
        points += step.points;
    m_polyline = new MapPolyline(points, this);
    m_mapView->addOverlay(m_polyline);
    // The points of all steps, joined in step order, make one polyline. A route without points
    // draws nothing and leaves the view where it was.
    mapViewFitPolyLine(m_polyline);
}

void JobRoutePlanViewController::mapViewFitPolyLine(MapPolyline *polyline)
{
    if (!polyline || polyline->pointCount() < 1)
        return;
    m_mapView->setVisibleMapRect(polyline->boundingMapRect());
    // After fitting the route's bounds, zooming out by 0.8 leaves room around it, so the end
    // markers are not at the very edge.
    m_mapView->setZoomLevel(m_mapView->zoomLevel() - 0.8);
}

MapAnnotationView *JobRoutePlanViewController::getRouteAnnotationView(MapView *mapView, JobRouteAnnotation *annotation)
{
    const int type = annotation->type;
    const QString key = JobRouteAnnotation::reuseIdentifierForType(type);
    if (key.isEmpty())
        return nullptr;
    MapAnnotationView *view = mapView->dequeueReusableAnnotationView(key);
    const QString image = ProjectUtil::imageUrl(JobRouteAnnotation::imageForType(type));
    // The start, end, bus and rail types get their image only when the view is created. Views are
    // reused per type key, so the image already matches.
    if (type <= JobRouteAnnotationTypeRail) {
        if (!view) {
            view = new MapAnnotationView(annotation, key, mapView);
            view->setCanShowCallout(true);
            view->setImage(image);
            // Start and end pins are 28×36 and step markers are 24×24. The pins are raised by half
            // their height, 18, so their foot sits on the coordinate.
            view->setSize(QSizeF(type <= JobRouteAnnotationTypeEnd ? 28 : 24, type <= JobRouteAnnotationTypeEnd ? 36 : 24));
            if (type <= JobRouteAnnotationTypeEnd) {
                view->setCenterOffset(QPointF(0, -view->size().height() / 2));
                // The step markers at the ends of a route never hide "起" and "终".
                view->setZPriority(1);
            }
        }
    } else {
        if (!view) {
            view = new MapAnnotationView(annotation, key, mapView);
            view->setCanShowCallout(true);
            view->setSize(QSizeF(22, 22));
        } else {
            view->setNeedsDisplay();
        }
        // The picture turned by the marker's degree, also on a reused view.
        view->setImage(image);
        view->setRotation(annotation->degree);
    }
    view->setAnnotation(annotation);
    return view;
}

MapAnnotationView *JobRoutePlanViewController::mapViewViewForAnnotation(MapView *mapView, MapAnnotation *annotation)
{
    if (auto *route = qobject_cast<JobRouteAnnotation *>(annotation))
        return getRouteAnnotationView(mapView, route);
    // Annotations that are not route annotations, such as the "我的位置" pin, share one pin view. It
    // is raised by 17, half its 34-point height.
    auto *pin = qobject_cast<MapPinAnnotationView *>(mapView->dequeueReusableAnnotationView(QStringLiteral("LocationAnnotation")));
    if (!pin) {
        pin = new MapPinAnnotationView(annotation, QStringLiteral("LocationAnnotation"), mapView);
        pin->setImage(ProjectUtil::imageUrl(QStringLiteral("sbjz_wdwz")));
        pin->setSize(QSizeF(26, 34));
        pin->setCenterOffset(QPointF(0, -17));
        pin->setCanShowCallout(true);
        pin->setAnimatesDrop(true);
    }
    pin->setAnnotation(annotation);
    return pin;
}

MapOverlayView *JobRoutePlanViewController::mapViewViewForOverlay(MapView *mapView, MapOverlay *overlay)
{
    auto *line = qobject_cast<MapPolyline *>(overlay);
    if (!line)
        return nullptr;
    // A new view is made for each polyline, 5 wide. Only polylines get a view, so other overlays
    // return null.
    auto *view = new MapPolylineView(line, mapView);
    view->fillColor = QColor(0, 255, 255);
    // An alpha of 0.7 × 255 is truncated to 178.
    view->strokeColor = QColor(0, 186, 255, int(0.7 * 255));
    view->lineWidth = 5;
    return view;
}

} // namespace kelo
