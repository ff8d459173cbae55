#pragma once
// The map kit's services as the map screens reach them: the one put into the app context
// (AppContext::setService, by class name) or else the local stand-in.
namespace kelo {

class PlaceSearchProvider;
class LocationProvider;
class RouteSearchProvider;

namespace MapServices {
PlaceSearchProvider *placeSearchProvider();
RouteSearchProvider *routeSearchProvider();
// The location services the app context holds, else the device's (as LocationHelper uses).
LocationProvider *locationProvider();
} // namespace MapServices

} // namespace kelo
