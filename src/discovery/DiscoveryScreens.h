#pragma once
// The discovery module's screens in the storyboard "Main". main() and the tests call this once;
// the tab frame makes tab 0 from "HomeViewController".
namespace kelo {

class Storyboard;

void registerDiscoveryScreens(Storyboard &storyboard);

} // namespace kelo
