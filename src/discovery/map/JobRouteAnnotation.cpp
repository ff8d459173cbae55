/*
 * Gives a route marker type its recycling key and picture through one table indexed by the type,
 * so the table's row order must follow the enum's values.
 */
#include "JobRouteAnnotation.h"

namespace kelo {

namespace {
struct TypeLook {
    const char *key;
    const char *image;
};
constexpr TypeLook kLooks[] = {{"start_node", "xlgh_qd"}, {"end_node", "xlgh_zd"},  {"bus_node", "xlgh_bus"},
                               {"rail_node", "xlgh_rail"}, {"route_node", "xlgh_fx"}, {"walk_node", "xlgh_walk"},
                               {"waypoint_node", "xlgh_tz"}};
} // namespace

QString JobRouteAnnotation::reuseIdentifierForType(int type)
{
    // The range check guards the table index: −1 or 7 gives an empty string.
    return type >= 0 && type <= 6 ? QString::fromLatin1(kLooks[type].key) : QString();
}

QString JobRouteAnnotation::imageForType(int type)
{
    return type >= 0 && type <= 6 ? QString::fromLatin1(kLooks[type].image) : QString();
}

} // namespace kelo
