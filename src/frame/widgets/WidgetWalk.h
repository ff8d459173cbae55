#pragma once
// Screenshot walk steps for the shared widgets (the loading overlay's three looks, a list while it
// refreshes, the no-more-data footer with a toast, the date picker). The app calls this once before
// AppShell::run so `--screenshots` includes them.
namespace kelo {

void addWidgetWalkSteps();

} // namespace kelo
