/*
 * Rounds degrees to the nearest multiple of a street spacing.
 */
#include "StreetLattice.h"

#include <cmath>

namespace kelo::StreetLattice {

double snap(double degrees, double spacing)
{
    return std::round(degrees / spacing) * spacing;
}

} // namespace kelo::StreetLattice
