/*
 * Drives the nearby-jobs map screen. viewDidLoad takes a location source from MapServices and
 * starts it, builds a hidden MapView, and listens for places picked in the search screen. A fix or
 * a pick calls centreOn, which shows the map and moves a single "my location" annotation. loadJobs
 * then asks the server for jobs around that annotation and rebuilds the markers. m_hearsLocation
 * and the map's delegate are set while the screen is shown and cleared when another screen covers
 * it.
 */
#include "NearByJobsViewController.h"

#include "JobListPaging.h"
#include "MapServices.h"
#include "NearBySearchViewController.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "client/ZRWebClientEndpoints.h"
#include "text/ProjectUtilText.h"

#include <limits>

namespace kelo {

namespace {
// Tag passed to showAlert to identify the location failure alert.
constexpr int kFailureAlertTag = 101;
// Handed to the route screen as a plain int through handOver, not as an enum value.
constexpr int kRoutePlanTypeTransit = 2;
} // namespace

NearByJobsViewController::NearByJobsViewController(QObject *parent) : ViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("NearByJobsViewController")));
}

// Removes the notification observer so a later pick is not delivered to a destroyed screen. The
// null checks cover a screen whose viewDidLoad never ran and a source already deleted.
NearByJobsViewController::~NearByJobsViewController()
{
    NotificationCenter::defaultCenter()->removeObserver(this);
    if (m_locationService)
        m_locationService->stop();
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

void NearByJobsViewController::viewDidLoad()
{
    setBackgroundColor(QColor(240, 240, 240));

    // The source is parented to this screen; its fix and failure signals are routed to
    // didUpdateLocation and didFailToLocate.
    m_locationService = MapServices::locationProvider()->createSource(this);
    connect(m_locationService, &LocationSource::positionUpdated, this, &NearByJobsViewController::didUpdateLocation);
    connect(m_locationService, &LocationSource::failed, this, &NearByJobsViewController::didFailToLocate);
    connect(m_locationService, &LocationSource::headingUpdated, this, [this](double degrees) {
        if (m_hearsLocation)
            m_mapView->updateUserHeading(degrees);
    });
    // Set before start, so a fix reported as soon as the source starts passes didUpdateLocation's
    // check.
    m_hearsLocation = true;
    m_locationService->start();

    m_mapView = new MapView(this);
    m_mapView->setShowsUserLocation(true);
    m_mapView->setDelegate(this);
    // Stays hidden until centreOn, that is, until a fix or a pick gives the map a centre.
    m_mapView->setHidden(true);

    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(UpdateMapLocationNotification),
                                                     [this](const QVariant &object) { didPickPlace(object); });
}

// Restores the delegate that viewWillDisappear removed, so annotation views are built again while
// the screen is shown.
void NearByJobsViewController::viewWillAppear()
{
    m_mapView->viewWillAppear();
    if (!m_mapView->delegate())
        m_mapView->setDelegate(this);
    m_hearsLocation = true;
}

void NearByJobsViewController::viewWillDisappear()
{
    // A fix or failure that comes while another screen covers this one is not received.
    m_mapView->viewWillDisappear();
    m_mapView->setDelegate(nullptr);
    m_hearsLocation = false;
}

void NearByJobsViewController::openPlaceSearch()
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *search = new NearBySearchViewController;
    search->setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("NearBySearchViewController")));
    nav->pushViewController(search, true);
}

// Sets a region kSpanDegrees (0.1°) across in each direction around the coordinate, adjusted by
// regionThatFits and animated. The annotation is created once and only moved afterwards. loadJobs
// reads its centre from this annotation, so centreOn must run before loadJobs.
void NearByJobsViewController::centreOn(const QGeoCoordinate &coordinate)
{
    m_mapView->setHidden(false);
    m_mapView->setRegion(m_mapView->regionThatFits(MapRegion::make(coordinate, kSpanDegrees, kSpanDegrees)), true);
    if (!m_locationAnnotation) {
        m_locationAnnotation = new MapAnnotation(this);
        m_locationAnnotation->setTitle(myLocationTitle());
    }
    m_locationAnnotation->setCoordinate(coordinate);
}

void NearByJobsViewController::didUpdateLocation(const QGeoPositionInfo &position)
{
    // Only the first accepted fix is used: the source is stopped below, and any fix that still
    // arrives fails the isActive check.
    if (!m_hearsLocation || !m_locationService || !m_locationService->isActive())
        return;
    // Without a direction in the fix, NaN is passed as the heading.
    const double heading = position.hasAttribute(QGeoPositionInfo::Direction)
                               ? position.attribute(QGeoPositionInfo::Direction)
                               : std::numeric_limits<double>::quiet_NaN();
    m_mapView->updateUserLocation(position.coordinate(), heading);
    centreOn(position.coordinate());
    loadJobs();
    // Stopped after a single fix, so movement of the device does not recentre the map or reload
    // the jobs.
    m_locationService->stop();
}

void NearByJobsViewController::didFailToLocate(const LocationError &error)
{
    Q_UNUSED(error);
    // At most one failure alert is shown at a time. The callback holds a QPointer because the
    // screen may be gone by the time a button is pressed.
    if (!m_hearsLocation || m_isAlertShow)
        return;
    m_isAlertShow = true;
    QPointer<NearByJobsViewController> self(this);
    showAlert(QStringLiteral("提示"), QStringLiteral("定位失败"), {QStringLiteral("取消"), QStringLiteral("手动输入地址")},
              kFailureAlertTag, [self](int index) {
                  if (!self || index != 1)
                      return; // "取消": no failure alert on this screen again
                  self->m_isAlertShow = false;
                  self->openPlaceSearch();
              });
}

void NearByJobsViewController::didPickPlace(const QVariant &object)
{
    // Ignores any notification object that is not a MapPlace.
    if (!object.canConvert<MapPlace>())
        return;
    const MapPlace place = object.value<MapPlace>();
    // The student's choice stands: a later fix must not move the map back to the device.
    if (m_locationService)
        m_locationService->stop();
    // The pick arrives from the search screen while this one may still count as covered, with no
    // delegate, so the delegate is restored before centring.
    if (!m_mapView->delegate())
        m_mapView->setDelegate(this);
    centreOn(place.pt);
    loadJobs();
}

void NearByJobsViewController::loadJobs()
{
    // Every annotation is removed, including the location pin; the pin is added back only when the
    // reply has jobs.
    m_mapView->removeAnnotations(m_mapView->annotations());
    // std::exchange empties the list in one step; the old markers are deleted later rather than at
    // once.
    for (JobPointAnnotation *a : std::exchange(m_jobAnnotations, {}))
        a->deleteLater();
    // Each load takes the next generation number. For example, a fix starts load 1 and a pick then
    // starts load 2; when load 1's reply arrives late it sees 1 != 2 and is dropped.
    const int generation = ++m_loadGeneration;
    const QGeoCoordinate centre = m_locationAnnotation->coordinate();
    const QVariantMap params{{QStringLiteral("lat"), centre.latitude()}, {QStringLiteral("lon"), centre.longitude()}};
    ZRWebClient::getNearByJobListWithParams(params, this, [this, generation](const ZRReply &reply) {
        if (generation != m_loadGeneration)
            return; // a newer load is under way
        const auto *jobs = reply.as<ZRJobListResponse>();
        // A usable reply needs code 200 and a parsed ZRJobListResponse. A count of 0 shows the
        // no-jobs toast, and any other failure shows the reply's own text. jobsLoaded is emitted
        // in each of these cases, which the screenshot walk waits on.
        if (reply.code() == 200 && jobs) {
            if (jobs->data.count != 0) {
                m_dataArr = jobs->data.list;
                for (const ZRJobInfo &job : m_dataArr) {
                    auto *marker = new JobPointAnnotation(job, this);
                    m_jobAnnotations.append(marker);
                    m_mapView->addAnnotation(marker);
                }
                m_mapView->addAnnotation(m_locationAnnotation);
            } else {
                makeToast(noJobsText());
            }
        } else {
            makeToast(reply.codeInfo());
        }
        emit jobsLoaded();
    });
}

MapAnnotationView *NearByJobsViewController::mapViewViewForAnnotation(MapView *mapView, MapAnnotation *annotation)
{
    // The location pin is 26×34, and its centre offset of -17 is half its height, so the bottom of
    // the image sits on the coordinate. Pin views are reused by locationReuseId.
    if (annotation->isPlainAnnotation()) {
        auto *pin = qobject_cast<MapPinAnnotationView *>(mapView->dequeueReusableAnnotationView(locationReuseId()));
        if (!pin)
            pin = new MapPinAnnotationView(annotation, locationReuseId(), mapView);
        pin->setAnnotation(annotation);
        pin->setImage(ProjectUtil::imageUrl(QStringLiteral("sbjz_wdwz")));
        pin->setSize(QSizeF(26, 34));
        pin->setCenterOffset(QPointF(0, -17));
        pin->setCanShowCallout(true);
        pin->setAnimatesDrop(true);
        return pin;
    }
    if (annotation->isExactly<JobPointAnnotation>()) {
        auto *marker = static_cast<JobPointAnnotation *>(annotation);
        // Reused views get the new marker; the delegate and flags are set every time, whether the
        // view is reused or new.
        auto *view = qobject_cast<JobAnnotationView *>(mapView->dequeueReusableAnnotationView(JobAnnotationView::reuseId()));
        if (view)
            view->setAnnotation(marker);
        else
            view = new JobAnnotationView(marker, JobAnnotationView::reuseId(), mapView);
        view->setDelegate(this);
        view->setCanShowCallout(true);
        view->setAnimatesDrop(true);
        return view;
    }
    // Returns null for any annotation that is neither a plain annotation nor a job marker.
    return nullptr;
}

void NearByJobsViewController::jobAnnotationViewJumpToDetailWithJobPointAnnotation(JobPointAnnotation *annotation)
{
    if (annotation)
        JobListPaging::openJob(this, annotation->info, true);
}

void NearByJobsViewController::jobAnnotationViewJumpToRoutePlanlWithJobPointAnnotation(JobPointAnnotation *annotation)
{
    // The route runs from the location annotation's coordinate, either the fix or the picked
    // place, to the job's lat/lon. Nothing happens before centreOn has created that annotation.
    if (!annotation || !m_locationAnnotation)
        return;
    MapPlace start;
    start.pt = m_locationAnnotation->coordinate();
    MapPlace end;
    end.pt = QGeoCoordinate(annotation->info.lat, annotation->info.lon);
    end.address = annotation->info.address;
    pushStoryboardScreen(QStringLiteral("JobRoutePlanViewController"), QString(), [start, end](ViewController *route) {
        route->handOver("startLocation", QVariant::fromValue(start));
        route->handOver("endLocation", QVariant::fromValue(end));
        route->handOver("planType", kRoutePlanTypeTransit);
    });
}

} // namespace kelo
