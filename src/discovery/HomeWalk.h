#pragma once
// The home tab's steps of the screenshot walk (kelo --screenshots DIR): the home tab with banners
// and jobs, the express row with both badges and a red packet, a city without jobs (no-data
// overlay) and an unreachable server (failure overlay). The steps show the tab in a layer of their
// own over the app's window, against the server the app is pointed at (the demo server of ./run),
// and put back the current city and the API address when they are done. The coach marks are not
// among them: the first start of the action walk shows them in the real frame.
namespace kelo {

void addHomeWalkSteps();

} // namespace kelo
