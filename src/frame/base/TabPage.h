#pragma once
// What a tab page and the root frame know of each other, without knowing each other's classes:
// the side-menu container around the tab frame (its menu and its pan gesture, which the tab pages
// switch per tab), and the selected image a tab's root screen names for its tab.
#include <QString>

namespace kelo {

class ViewController;

class SideMenuHost {
  public:
    virtual ~SideMenuHost() = default;
    virtual void presentLeftMenuViewController() = 0;
    virtual bool isPanGestureEnabled() const = 0;
    virtual void setPanGestureEnabled(bool enabled) = 0;

    // The container above a screen (at any depth), or nullptr.
    static SideMenuHost *of(const ViewController *screen);
};

class TabRootScreen {
  public:
    virtual ~TabRootScreen() = default;
    // The image of the tab while selected ("menu_shouye_focus"); empty leaves the tab's own.
    virtual QString tabBarSelectedImage() const = 0;
};

} // namespace kelo
