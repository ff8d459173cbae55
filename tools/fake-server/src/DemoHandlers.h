#pragma once
// Replies of the demo server that depend on the request beyond what fixture variants can say.
//   job/search/nearby (lat, lon): the jobs of <demoDir>/job/search/nearby.json within 5 km of the
//   point, nearest first (count = how many); without a valid point, none.
// And two variants of the whole server, for a client whose base address ends in their prefix (the
// screenshot walk switches to one for a step; every other client gets the plain replies):
//   /force-update/...: every API reply is the forced update, code 301 with forceUpdateMessage() and
//   the default update address;
//   /slow/...: the plain replies, slowReplyMs late (so a progress overlay stays up to be seen).
#include <QString>

namespace kelo::fake {

class FakeServer;

void installDemoHandlers(FakeServer &server, const QString &demoDir);

inline QString forceUpdateMessage()
{
    return QStringLiteral("当前版本已停止服务，请升级到最新版本");
}
constexpr int slowReplyMs = 2500;

} // namespace kelo::fake
