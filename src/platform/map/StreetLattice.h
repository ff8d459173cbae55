#pragma once
// The synthetic street lattice the map draws and the local route provider follows: main streets
// along every 0.02° of latitude and longitude, side streets along every 0.004°. Streets are not
// real map data; they give routes and the map a plausible shape where no street data exists.
#include <QGeoCoordinate>

namespace kelo::StreetLattice {

inline constexpr double kMainStreetSpacing = 0.02;
inline constexpr double kStreetSpacing = 0.004;
// Side streets are drawn from this zoom level on (below it only those a line runs along); main
// streets from kMainStreetZoom.
inline constexpr double kStreetZoom = 14;
inline constexpr double kMainStreetZoom = 11;

// The nearest lattice line value (multiple of spacing) to a degree value.
double snap(double degrees, double spacing);

} // namespace kelo::StreetLattice
