#pragma once
// The sign-ups module's screens in the storyboard "Main". main() and the tests call this once; the
// tab frame makes tab 1 from "BaoSongViewController".
namespace kelo {

class Storyboard;

void registerSignupsScreens(Storyboard &storyboard);
// The screenshot walk's steps of the express tab and detail.
void addSignupsWalkSteps();

} // namespace kelo
