#pragma once
// My sign-ups, the part-time sign-up detail and the job complaint: their storyboard entries and
// their steps of the screenshot walk. registerSignupsScreens and addSignupsWalkSteps call these.
namespace kelo {

class Storyboard;

void registerMySignupsScreens(Storyboard &storyboard);
void addMySignupsWalkSteps();

} // namespace kelo
