#pragma once

namespace kelo {

// The walk steps of a later session in the root frame, through the real screens and taps: a push
// link and a web link routed to their screens, a progress overlay and a toast of a real action,
// the city picker once its location fix is in, the place search of the nearby map after a search
// and the map on the picked place, and, last, the forced-update alert of a 301 reply.
void addFrameWalkSteps();

} // namespace kelo
