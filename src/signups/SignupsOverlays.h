#pragma once
// The overlays of the sign-up screens that are not lists: the session-lost look (the login record
// is deleted; its button opens the login and runs the load again after it) and the failure look.
#include <functional>

namespace kelo {

class ModelController;
class MyLoadingView;

namespace SignupsOverlays {

// Deletes the login record and shows "vez，该帐号已在另一设备上登录！" / "点击重新登录".
void showSessionLost(MyLoadingView *overlay, ModelController *screen, std::function<void()> reload);
// "vez，你的网络不给力哦！" / "点击重新加载" running `reload`.
void showFailed(MyLoadingView *overlay, std::function<void()> reload);

} // namespace SignupsOverlays
} // namespace kelo
