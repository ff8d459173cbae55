#pragma once
// The quick-earn task list, the task detail and my tasks: their storyboard entries (the home
// tab's shortcut opens "QuickEarnViewController") and their steps of the screenshot walk.
namespace kelo {

class Storyboard;

void registerQuickEarnScreens(Storyboard &storyboard);
void addQuickEarnWalkSteps();

} // namespace kelo
