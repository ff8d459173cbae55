#pragma once
// The overlays of the account and withdrawal screens (screens without a paged list): the failure
// overlay whose button loads again, and the session-lost overlay whose button opens the login and
// loads again after it.
#include <functional>

namespace kelo {

class ModelController;
class MyLoadingView;

namespace walletoverlays {

void showFailure(MyLoadingView *view, std::function<void()> reload);
// Deletes the login record first.
void showSessionLost(MyLoadingView *view, ModelController *screen, std::function<void()> reload);

} // namespace walletoverlays
} // namespace kelo
