#pragma once
// Replies of the demo server that depend on the request beyond what fixture variants can say.
//   job/search/nearby (lat, lon): the jobs of <demoDir>/job/search/nearby.json within 5 km of the
//   point, nearest first (count = how many); without a valid point, none.
#include <QString>

namespace kelo::fake {

class FakeServer;

void installDemoHandlers(FakeServer &server, const QString &demoDir);

} // namespace kelo::fake
