#pragma once
// The home tab's steps of the screenshot walk (kelo --screenshots DIR): the home tab with banners
// and jobs, the express row with both badges and a red packet, the coach marks, a city without
// jobs (no-data overlay) and an unreachable server (failure overlay). The steps show the tab in
// a layer of their own over the app's window, against the server the app is pointed at (the demo
// server of ./run), and put back the current city and the API address when they are done; the
// coach marks stay dismissed, as after a student's first tap.
namespace kelo {

void addHomeWalkSteps();

} // namespace kelo
