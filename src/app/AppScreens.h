#pragma once

namespace kelo {
class Storyboard;

// Fills `storyboard` with every module's screens and installs the link routers, as the app starts.
void registerAppScreens(Storyboard &storyboard);

} // namespace kelo
