#pragma once
// Puts the sign-up screens into the storyboard and their steps into the screenshot walk.
namespace kelo {

class Storyboard;

void registerSignupsScreens(Storyboard &storyboard);
void addSignupsWalkSteps();

} // namespace kelo
