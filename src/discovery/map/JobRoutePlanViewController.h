#pragma once
// Route planning from a start place to a job's place by walking, transit or car: the mode switch
// in the bar, a from/to header with swap over the map, the plans of the last answer in a footer
// the student drags up and down, and the chosen plan drawn on the map.
//
// The start comes from the opener, from one location fix, or from the place search; a place picked
// while the fix is still awaited ends that request. No search runs without both places; only the
// latest search's answer is shown.
#include "JobRouteAnnotation.h"
#include "JobRoutePlanFootInfo.h"
#include "JobRoutePlanFootView.h"
#include "base/ViewController.h"
#include "map/LatestSearchAnswer.h"
#include "map/MapOverlay.h"
#include "map/MapView.h"
#include "map/RouteSearch.h"

#include <QPointer>
#include <memory>

class LocationHelper;

namespace kelo {

enum JobRoutePlanType { JobRoutePlanTypeWalk = 1, JobRoutePlanTypeTransit = 2, JobRoutePlanTypeDrive = 3 };

class JobRoutePlanViewController : public ViewController, public MapViewDelegate, public RouteSearchDelegate {
    Q_OBJECT
    QML_NAMED_ELEMENT(JobRoutePlanController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::MapPlace startLocation READ startLocation WRITE setStartLocation NOTIFY placesChanged)
    Q_PROPERTY(kelo::MapPlace endLocation READ endLocation WRITE setEndLocation NOTIFY placesChanged)
    Q_PROPERTY(int planType READ planType WRITE setPlanType NOTIFY planTypeChanged)
    Q_PROPERTY(QString startTitle READ startTitle NOTIFY placesChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY placesChanged)
    Q_PROPERTY(qreal headerHeight READ headerHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal headerTop READ headerTop NOTIFY layoutChanged)
    Q_PROPERTY(qreal footTop READ footTop NOTIFY layoutChanged)
    Q_PROPERTY(qreal footViewMaxTop READ footViewMaxTop NOTIFY layoutChanged)
    Q_PROPERTY(bool footAnimated READ footAnimated NOTIFY layoutChanged)
    Q_PROPERTY(kelo::MapView *mapView READ mapView CONSTANT)
    Q_PROPERTY(kelo::JobRoutePlanFootView *footView READ footView CONSTANT)
public:
    static constexpr qreal kFootMinTop = 80;
    static constexpr qreal kDefaultViewHeight = 603; // 667 less the bars
    static constexpr qreal kDefaultViewWidth = 375;

    explicit JobRoutePlanViewController(QObject *parent = nullptr);
    ~JobRoutePlanViewController() override;

    MapPlace startLocation() const { return m_start; }
    void setStartLocation(const MapPlace &place);
    MapPlace endLocation() const { return m_end; }
    void setEndLocation(const MapPlace &place);
    bool hasStart() const { return m_hasStart; }
    int planType() const { return m_planType; }
    void setPlanType(int type);
    QString startTitle() const { return m_startTitle; }
    QString endText() const { return m_endText; }
    qreal headerHeight() const { return m_headerHeight; }
    qreal headerTop() const { return m_footTop - m_footMaxTop; }
    qreal footTop() const { return m_footTop; }
    qreal footViewMaxTop() const { return m_footMaxTop; }
    bool footAnimated() const { return m_footAnimated; }
    MapView *mapView() const { return m_mapView; }
    JobRoutePlanFootView *footView() const { return m_footView; }
    RouteSearch *routeSearch() const { return m_routeSearch; }
    bool isLocating() const { return m_locating; }

    // The size of the screen's view (QML tells it; the footer's collapsed top follows the height).
    Q_INVOKABLE void setViewSize(qreal width, qreal height);

    // --- building the screen, the top bar and the footer drag
    Q_INVOKABLE void topBtnAction(int tag);
    Q_INVOKABLE void changeStartLocation();
    Q_INVOKABLE void swapLocation();
    void updateMyLocationNotification(const QVariant &object);
    // One movement of the footer drag (dy since the last call); the end of the drag with its speed.
    Q_INVOKABLE void handleFootViewPan(qreal dy);
    Q_INVOKABLE void handleFootViewPanEnded(qreal velocityY);

    // --- searching routes and summarising the plans
    void routePlanWithType(int type);
    static QString getTimeStrWith(const RouteDuration &duration);
    static QString getDistanceStrWith(int metres);
    // Reads an integer as the plans do: blanks, an optional sign, digits; no digits gives 0.
    static int readInteger(const QString &text);
    // The transit plan's name ("1路→地铁2号线") and its walking and station totals.
    struct TransitSummary {
        QString name;
        int walkMetres = 0;
        int stations = 0;
    };
    static TransitSummary summarizeTransit(const RouteLine &route);
    QList<JobRoutePlanFootInfo> summariesFor(RouteMode mode, const RouteResult &result) const;
    static QString failureText(int errorCode);

    // --- drawing a plan on the map
    void addAnnotationViewsAndRoutePlanWith(const RouteLine &route, RouteMode mode);
    void mapViewFitPolyLine(MapPolyline *polyline);
    MapAnnotationView *getRouteAnnotationView(MapView *mapView, JobRouteAnnotation *annotation);

    // MapViewDelegate
    MapAnnotationView *mapViewViewForAnnotation(MapView *mapView, MapAnnotation *annotation) override;
    MapOverlayView *mapViewViewForOverlay(MapView *mapView, MapOverlay *overlay) override;
    // RouteSearchDelegate
    void onGetWalkingRouteResult(RouteSearch *search, const RouteResult &result, int errorCode) override;
    void onGetTransitRouteResult(RouteSearch *search, const RouteResult &result, int errorCode) override;
    void onGetDrivingRouteResult(RouteSearch *search, const RouteResult &result, int errorCode) override;

signals:
    void placesChanged();
    void planTypeChanged();
    void layoutChanged();
    void answerHandled();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void layoutSubViews();
    void locateStart();
    void showLocationFailure();
    void showManualInputAlert();
    void handleAnswer(RouteSearch *search, RouteMode mode, const RouteResult &result, int errorCode);
    void centreOnStartWithPin();
    qreal headerHeightFor(const QString &text) const;
    bool takeAnswer(RouteSearch *search);

    MapPlace m_start;
    MapPlace m_end;
    bool m_hasStart = false;
    int m_planType = 0;
    QString m_startTitle = QStringLiteral("我的位置");
    QString m_endText;
    qreal m_viewWidth = kDefaultViewWidth;
    qreal m_viewHeight = kDefaultViewHeight;
    qreal m_headerHeight = 100;
    qreal m_footMaxTop = kDefaultViewHeight - 80;
    qreal m_footTop = kDefaultViewHeight - 80;
    bool m_footAnimated = false;
    MapView *m_mapView = nullptr;
    JobRoutePlanFootView *m_footView = nullptr;
    QPointer<RouteSearch> m_routeSearch;
    std::unique_ptr<LocationHelper> m_lHelper;
    bool m_locating = false;
    bool m_locationFailed = false;
    LatestSearchAnswer m_answers;
    QList<QPointer<MapAnnotation>> m_markers;
    QPointer<MapPolyline> m_polyline;
};

} // namespace kelo
