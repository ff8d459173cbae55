#pragma once
// Puts the account module's screens into the storyboard. main() and the tests call it once.
namespace kelo {

class Storyboard;

void registerAccountScreens(Storyboard &storyboard);

// The login screen in the --screenshots walk (the app calls it before running the shell).
void addLoginWalkStep();

} // namespace kelo
