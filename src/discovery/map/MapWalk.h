#pragma once
// The maps' steps of the screenshot walk: the nearby map with jobs and an open callout, the place
// search with highlighted results, the "定位失败" alert, a transit plan drawn, the plan footer
// raised, and the route screen after a location failure. Location is scripted at the centre of
// 合肥 for the walk; the jobs come from the server the app is pointed at (the demo server). Each
// step names the key texts the walk checks.
namespace kelo {

void addMapWalkSteps();

} // namespace kelo
