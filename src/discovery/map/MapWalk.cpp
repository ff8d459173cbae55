/*
 * Registers the map steps of the screenshot walk with AppShell, each as a name, an action, a
 * settle time and the texts it expects. All steps share one MapWalkState. The first openMap swaps
 * a ScriptedLocationProvider into AppContext in place of the registered LocationProvider, and
 * records the shown navigation stack and its top screen. Later steps push and pop screens on that
 * recorded stack. The steps rely on their registration order: map-05 and map-05c raise the footer
 * of the route screen the previous step pushed, and map-06 schedules finish, which undoes the
 * walk's changes.
 */
#include "MapWalk.h"

#include "AppContext.h"
#include "AppShell.h"
#include "JobPointAnnotation.h"
#include "JobRoutePlanViewController.h"
#include "NearByJobsViewController.h"
#include "NearBySearchViewController.h"
#include "WalkScript.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "location/ScriptedLocationProvider.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimer>

namespace kelo {

namespace {

// Time each step is given before the next runs; map-06 schedules finish 300 ms past it, so the
// teardown comes only after that last step has had its full settle time.
constexpr int kSettleMs = 1500;

// Lives in a function-local static, so it persists from step to step and the scripted provider is
// created only once per run of the app.
struct MapWalkState {
    // The stack the walk first ran on; as a QPointer it reads as null once the stack is gone, and
    // every step that uses it then returns without doing anything.
    QPointer<NavigationController> nav;
    QPointer<ViewController> bottom; // what the stack showed before the walk
    // Parented to qApp and never reset, so later openMap calls reuse the same provider and only
    // change its autoAnswer.
    ScriptedLocationProvider *location = nullptr;
    // The provider registered before the walk, which finish puts back; a QPointer, so if that
    // provider was deleted meanwhile, finish registers null.
    QPointer<QObject> previousLocation;
};

MapWalkState &state()
{
    static MapWalkState s;
    return s;
}

NavigationController *walkStack()
{
    return AppShell::shownStack();
}

// Makes the scripted provider the registered LocationProvider and pushes a fresh nearby-jobs
// screen without animation. With locates true, autoAnswer gets the job's coordinate; with false it
// gets an empty QGeoCoordinate, which map-03 uses before driving a failure by hand.
NearByJobsViewController *openMap(bool locates)
{
    MapWalkState &s = state();
    if (!s.location) {
        s.location = new ScriptedLocationProvider(qApp);
        // Read only on the first call, before the scripted provider is registered, so a second
        // call cannot record the scripted provider as the one to restore.
        s.previousLocation = AppContext::service(QStringLiteral("kelo::LocationProvider"));
    }
    s.location->autoAnswer = locates ? QGeoCoordinate(31.8463, 117.2479) : QGeoCoordinate();
    // Registered on every call, not only the first, so the scripted provider is in place whichever
    // step opens a map.
    AppContext::setService(QStringLiteral("kelo::LocationProvider"), s.location);
    NavigationController *nav = walkStack();
    if (!nav)
        return nullptr;
    // The stack and its top screen are recorded once, so finish returns to what was shown before
    // the first map, however many screens the steps pushed since.
    if (!s.nav) {
        s.nav = nav;
        s.bottom = nav->topViewController();
    }
    auto *map = qobject_cast<NearByJobsViewController *>(
        Storyboard::main().instantiateViewControllerWithIdentifier(QStringLiteral("NearByJobsViewController")));
    if (!map)
        return nullptr;
    nav->pushViewController(map, false);
    return map;
}

// Undoes the walk's changes. First it presses button 0 of each open alert until none remain. Then
// it pops the recorded stack until the recorded bottom screen is on top. Last it registers the
// earlier location provider again. The depth check ends the loop at the root if the bottom screen
// no longer exists, because a null QPointer never equals the top screen.
void finish()
{
    MapWalkState &s = state();
    if (AppDelegate *app = AppDelegate::shared()) {
        while (AlertView *alert = app->window()->currentAlert())
            alert->clickButtonAtIndex(0);
    }
    if (s.nav) {
        while (s.nav->depth() > 1 && s.nav->topViewController() != s.bottom)
            s.nav->popViewControllerAnimated(false);
    }
    AppContext::setService(QStringLiteral("kelo::LocationProvider"), s.previousLocation.data());
}

// From the centre of 合肥 to the job at 长江西路购物中心 in the given mode, in place of the top screen.
void openWalkTrip(JobRoutePlanType mode)
{
    NavigationController *nav = state().nav;
    if (!nav)
        return;
    // The top screen is popped first, so each mode replaces the previous map or route screen
    // rather than stacking on it. If the storyboard yields no route screen, the stack is simply
    // left one screen shorter.
    nav->popViewControllerAnimated(false);
    auto *route = qobject_cast<JobRoutePlanViewController *>(
        Storyboard::main().instantiateViewControllerWithIdentifier(QStringLiteral("JobRoutePlanViewController")));
    if (!route)
        return;
    // The start carries only a coordinate; the end also carries the address the route screen
    // shows.
    MapPlace start;
    start.pt = QGeoCoordinate(31.8206, 117.2272);
    MapPlace end;
    end.pt = QGeoCoordinate(31.8463, 117.2479);
    end.address = QStringLiteral("合肥市蜀山区长江西路189号B1层");
    route->setStartLocation(start);
    route->setEndLocation(end);
    route->setPlanType(mode);
    nav->pushViewController(route, false);
}

// Drags the route screen's footer all the way up, showing the plan's steps.
void raiseRouteFooter()
{
    NavigationController *nav = state().nav;
    auto *route = nav ? qobject_cast<JobRoutePlanViewController *>(nav->topViewController()) : nullptr;
    // Only works when the top screen is a route screen, so the footer steps depend on the step
    // just before them having pushed one.
    if (!route)
        return;
    route->handleFootViewPan(-1000);
    route->handleFootViewPanEnded(-1);
}

} // namespace

// Order matters here: steps run in the order they are added, and each later step acts on the
// screens the earlier ones left behind.
void addMapWalkSteps()
{
    AppShell::addWalkStep({QStringLiteral("map-01-nearby-jobs"),
                           [](AppShell &) {
                               NearByJobsViewController *map = openMap(true);
                               if (!map)
                                   return;
                               // The handler disconnects itself on the first jobsLoaded, so only
                               // the first load selects a marker. The connection is held in a
                               // shared_ptr because the lambda must capture it before connect has
                               // returned its value.
                               QPointer<NearByJobsViewController> guard(map);
                               auto connection = std::make_shared<QMetaObject::Connection>();
                               *connection = QObject::connect(map, &NearByJobsViewController::jobsLoaded, map, [guard, connection] {
                                   QObject::disconnect(*connection);
                                   if (!guard)
                                       return;
                                   // Selects the first JobPointAnnotation found, which opens its
                                   // callout; the location pin is passed over because isExactly
                                   // matches only the job marker type.
                                   for (MapAnnotation *a : guard->mapView()->annotations()) {
                                       if (a->isExactly<JobPointAnnotation>()) {
                                           guard->mapView()->selectAnnotation(a);
                                           break;
                                       }
                                   }
                               });
                           },
                           kSettleMs,
                           {QStringLiteral("请输入地址"), QStringLiteral("线路规划")}});
    // The field while the student types in it, with its cursor and clear button (the search and
    // its places are map-07's).
    AppShell::addWalkStep({QStringLiteral("map-02-place-search"),
                           [](AppShell &shell) {
                               // Pushes the search screen on top of map-01's map, which stays
                               // beneath it on the recorded stack.
                               NavigationController *nav = state().nav;
                               if (!nav)
                                   return;
                               auto *search = qobject_cast<NearBySearchViewController *>(
                                   Storyboard::main().instantiateViewControllerWithIdentifier(
                                       QStringLiteral("NearBySearchViewController")));
                               if (!search)
                                   return;
                               nav->pushViewController(search, false);
                               // A steady cursor while this screen lives, so the picture shows it
                               // whatever the phase of its blink.
                               QStyleHints *hints = QGuiApplication::styleHints();
                               // The flash time is captured before it is set to 0 below; in the
                               // opposite order the destroyed handler would restore zero instead
                               // of the user's setting.
                               QObject::connect(search, &QObject::destroyed, hints,
                                                [hints, flash = hints->cursorFlashTime()] { hints->setCursorFlashTime(flash); });
                               hints->setCursorFlashTime(0);
                               // Types the text into the item named searchField, which is what
                               // shows the cursor and clear button this step checks for.
                               WalkScript::run(shell.window(), QStringLiteral("map-02-place-search"),
                                               {WalkScript::type(QStringLiteral("searchField"), QStringLiteral("安徽大学"))});
                           },
                           kSettleMs,
                           {QStringLiteral("安徽大学"), QStringLiteral("×")}});
    AppShell::addWalkStep({QStringLiteral("map-03-location-failed"),
                           [](AppShell &) {
                               // Pops the search screen, then opens a second map whose scripted
                               // provider has no answer, so the only location event is the failure
                               // sent below.
                               if (state().nav)
                                   state().nav->popViewControllerAnimated(false);
                               NearByJobsViewController *map = openMap(false);
                               if (!map || !map->locationService())
                                   return;
                               // Only a scripted source can be driven by hand. The domain, code
                               // and message are placeholders, because
                               // NearByJobsViewController::didFailToLocate ignores the error and
                               // only shows its alert.
                               if (auto *source = qobject_cast<ScriptedLocationSource *>(map->locationService()))
                                   source->sendFailure(LocationError{QStringLiteral("kCLErrorDomain"), 0, QStringLiteral("定位失败")});
                           },
                           kSettleMs,
                           {QStringLiteral("定位失败"), QStringLiteral("手动输入地址")}});
    AppShell::addWalkStep({QStringLiteral("map-04-route-transit"),
                           [](AppShell &) {
                               // Presses button 0 of map-03's alert, the cancel button, which
                               // leaves that map's failure alert disarmed. openWalkTrip then pops
                               // that map and puts the transit route in its place.
                               if (AppDelegate *app = AppDelegate::shared()) {
                                   while (AlertView *alert = app->window()->currentAlert())
                                       alert->clickButtonAtIndex(0);
                               }
                               openWalkTrip(JobRoutePlanTypeTransit);
                           },
                           kSettleMs,
                           {QStringLiteral("方案1"), QStringLiteral("12路"), QStringLiteral("我的位置")}});
    // Raises the footer of the transit route screen map-04 pushed.
    AppShell::addWalkStep({QStringLiteral("map-05-route-footer-raised"), [](AppShell &) { raiseRouteFooter(); },
                           kSettleMs,
                           {QStringLiteral("起点"), QStringLiteral("终点"), QStringLiteral("乘坐12路")}});
    // The same trip by car: main streets most of the way, side streets at its ends.
    AppShell::addWalkStep({QStringLiteral("map-05b-route-driving"),
                           [](AppShell &) { openWalkTrip(JobRoutePlanTypeDrive); },
                           kSettleMs,
                           {QStringLiteral("方案1"), QStringLiteral("公里"), QStringLiteral("我的位置")}});
    // Raises the footer of the driving route screen that map-05b put in place of the transit one.
    AppShell::addWalkStep({QStringLiteral("map-05c-route-driving-steps"), [](AppShell &) { raiseRouteFooter(); },
                           kSettleMs,
                           {QStringLiteral("起点"), QStringLiteral("行驶"), QStringLiteral("到达终点")}});
    // The same trip on foot: along the streets, with the start and end pins over the step markers.
    AppShell::addWalkStep({QStringLiteral("map-05d-route-walking"),
                           [](AppShell &) { openWalkTrip(JobRoutePlanTypeWalk); },
                           kSettleMs,
                           {QStringLiteral("公里"), QStringLiteral("image:xlgh_qd.svg"), QStringLiteral("image:xlgh_zd.svg"),
                            QStringLiteral("image:xlgh_walk.svg")}});
    AppShell::addWalkStep({QStringLiteral("map-06-route-location-failed"),
                           [](AppShell &) {
                               // Builds a route screen with only an end and no start, so the
                               // screen must locate the student. It clears autoAnswer first, so
                               // the scripted provider returns no position.
                               NavigationController *nav = state().nav;
                               if (!nav || !state().location)
                                   return;
                               nav->popViewControllerAnimated(false);
                               state().location->autoAnswer = QGeoCoordinate();
                               auto *route = qobject_cast<JobRoutePlanViewController *>(
                                   Storyboard::main().instantiateViewControllerWithIdentifier(
                                       QStringLiteral("JobRoutePlanViewController")));
                               if (!route)
                                   return;
                               MapPlace end;
                               end.pt = QGeoCoordinate(31.8463, 117.2479);
                               end.address = QStringLiteral("合肥市蜀山区长江西路189号B1层");
                               route->setEndLocation(end);
                               route->setPlanType(JobRoutePlanTypeTransit);
                               nav->pushViewController(route, false);
                               // Fails the newest source the scripted provider holds, the one most
                               // likely made by the route screen just pushed; the isEmpty check
                               // covers a screen that created none.
                               if (!state().location->sources.isEmpty()) {
                                   if (ScriptedLocationSource *source = state().location->sources.constLast())
                                       source->sendFailure(LocationError{QStringLiteral("kCLErrorDomain"), 0, QStringLiteral("定位失败")});
                               }
                               // The only place finish is called: once this last step has settled,
                               // alerts are dismissed, the stack is popped back and the original
                               // location provider returns.
                               QTimer::singleShot(kSettleMs + 300, qApp, finish);
                           },
                           kSettleMs,
                           {QStringLiteral("手动输入位置"), QStringLiteral("获取当前位置失败，请手动输入地址")}});
}

} // namespace kelo
