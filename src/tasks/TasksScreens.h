#pragma once
// Puts the quick-earn task screens into the storyboard and their steps into the screenshot walk.
namespace kelo {

class Storyboard;

void registerTasksScreens(Storyboard &storyboard);
void addTasksWalkSteps();

} // namespace kelo
