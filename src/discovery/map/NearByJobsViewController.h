#pragma once
// The jobs around a point on a map. The point is the device's position (one fix when the screen
// opens) or a place picked in the place search; every job near it is a marker whose callout opens
// the job or plans a route to it from the point.
//
// Only the latest load's reply changes the markers (a fix then a pick, or two picks, never mix),
// and a picked place stops the location service, so a late fix never replaces the student's choice.
#include "JobAnnotationView.h"
#include "base/ViewController.h"
#include "location/LocationProvider.h"
#include "map/MapView.h"
#include "records/ZRJobListResponse.h"

#include <QList>
#include <QPointer>

namespace kelo {

class NearByJobsViewController : public ViewController, public MapViewDelegate, public JobAnnotationViewDelegate {
    Q_OBJECT
    QML_NAMED_ELEMENT(NearByJobsController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::MapView *mapView READ mapView CONSTANT)
public:
    static constexpr double kSpanDegrees = 0.1;
    static QString locationReuseId() { return QStringLiteral("LocationAnnotation"); }
    static QString myLocationTitle() { return QStringLiteral("我的位置"); }
    static QString noJobsText() { return QStringLiteral("周边没有任何兼职哦！"); }

    explicit NearByJobsViewController(QObject *parent = nullptr);
    ~NearByJobsViewController() override;

    MapView *mapView() const { return m_mapView; }
    LocationSource *locationService() const { return m_locationService; }
    MapAnnotation *locationAnnotation() const { return m_locationAnnotation; }
    QList<ZRJobInfo> dataArr() const { return m_dataArr; }
    bool isAlertShow() const { return m_isAlertShow; }

    // The title field and the search button.
    Q_INVOKABLE void openPlaceSearch();

    // MapViewDelegate
    MapAnnotationView *mapViewViewForAnnotation(MapView *mapView, MapAnnotation *annotation) override;
    // JobAnnotationViewDelegate
    void jobAnnotationViewJumpToDetailWithJobPointAnnotation(JobPointAnnotation *annotation) override;
    void jobAnnotationViewJumpToRoutePlanlWithJobPointAnnotation(JobPointAnnotation *annotation) override;

signals:
    void jobsLoaded();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void didUpdateLocation(const QGeoPositionInfo &position);
    void didFailToLocate(const LocationError &error);
    void didPickPlace(const QVariant &object);
    void centreOn(const QGeoCoordinate &coordinate);
    void loadJobs();

    MapView *m_mapView = nullptr;
    QPointer<LocationSource> m_locationService;
    bool m_hearsLocation = false; // the screen is the location service's listener while shown
    MapAnnotation *m_locationAnnotation = nullptr;
    QList<JobPointAnnotation *> m_jobAnnotations;
    QList<ZRJobInfo> m_dataArr;
    bool m_isAlertShow = false;
    int m_loadGeneration = 0;
};

} // namespace kelo
