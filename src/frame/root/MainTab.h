#pragma once
// The four tabs of the root frame's tab bar "TabBarVC", by index.
namespace kelo {

enum MainTab {
    MainTabHome = 0,
    MainTabExpress = 1,
    MainTabJobs = 2,
    MainTabMine = 3,
};

inline constexpr int MainTabCount = 4;

} // namespace kelo
