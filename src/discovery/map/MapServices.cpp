/*
 * Each function resolves one map-kit service the same way. It checks AppContext on every call, so
 * a provider registered there takes precedence at once. Otherwise it lazily creates one fallback
 * parented to the application object.
 */
#include "MapServices.h"

#include "AppContext.h"
#include "location/DeviceLocationProvider.h"
#include "map/PlaceSearch.h"
#include "map/RouteSearch.h"

#include <QCoreApplication>
#include <QPointer>

namespace kelo::MapServices {

PlaceSearchProvider *placeSearchProvider()
{
    if (auto *configured = AppContext::service<PlaceSearchProvider>())
        return configured;
    // Held in a QPointer, so if the fallback is ever deleted the next call builds a new one rather
    // than returning a dangling pointer.
    static QPointer<LocalPlaceSearchProvider> local;
    if (!local)
        local = new LocalPlaceSearchProvider(QCoreApplication::instance());
    return local;
}

RouteSearchProvider *routeSearchProvider()
{
    if (auto *configured = AppContext::service<RouteSearchProvider>())
        return configured;
    static QPointer<LocalRouteSearchProvider> local;
    if (!local)
        local = new LocalRouteSearchProvider(QCoreApplication::instance());
    return local;
}

LocationProvider *locationProvider()
{
    if (auto *configured = AppContext::service<LocationProvider>())
        return configured;
    static QPointer<DeviceLocationProvider> device;
    if (!device)
        device = new DeviceLocationProvider(QCoreApplication::instance());
    return device;
}

} // namespace kelo::MapServices
