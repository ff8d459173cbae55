#pragma once
// The withdrawal account as the wallet screens load it. Only the latest load's reply counts. A lost
// session shows the screen's overlay in its session-lost look, any other failure its failure look;
// both buttons load again. A 200 hands the account to the screen.
#include "records/ZRBankResponse.h"

#include <functional>

class ZRReply;

namespace kelo {

class ModelController;
class MyLoadingView;

class WithdrawAccountLoader {
  public:
    using Loaded = std::function<void(const ZRBankInfo &account)>;

    // `overlay` is the screen's own; with `showsLoading` it shows its loading look at each load.
    WithdrawAccountLoader(ModelController *screen, MyLoadingView *overlay, bool showsLoading, Loaded loaded);
    WithdrawAccountLoader(const WithdrawAccountLoader &) = delete;
    WithdrawAccountLoader &operator=(const WithdrawAccountLoader &) = delete;

    void load();

  private:
    void handleReply(const ZRReply &reply);

    ModelController *m_screen;
    MyLoadingView *m_overlay;
    bool m_showsLoading;
    Loaded m_loaded;
    int m_generation = 0;
};

} // namespace kelo
