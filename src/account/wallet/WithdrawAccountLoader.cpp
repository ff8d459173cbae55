#include "WithdrawAccountLoader.h"

#include "base/ModelController.h"
#include "client/ZRWebClient.h"
#include "widgets/MyLoadingView.h"

namespace kelo {

WithdrawAccountLoader::WithdrawAccountLoader(ModelController *screen, MyLoadingView *overlay,
                                             bool showsLoading, Loaded loaded)
    : m_screen(screen), m_overlay(overlay), m_showsLoading(showsLoading), m_loaded(std::move(loaded))
{
}

void WithdrawAccountLoader::load()
{
    if (m_showsLoading)
        m_overlay->showWithLoadingStatus(MyLoadingView::LoadingStatusLoading);
    const int generation = ++m_generation;
    // The screen owns this loader, so a reply that outlives the screen never reaches it.
    ZRWebClient::getWithdrawAcountInfoSuccess(m_screen, [this, generation](const ZRReply &reply) {
        if (generation == m_generation)
            handleReply(reply);
    });
}

void WithdrawAccountLoader::handleReply(const ZRReply &reply)
{
    m_overlay->hidden();
    if (m_screen->handleSessionLost(reply, m_overlay, [this] { load(); }))
        return;
    const auto *bank = reply.as<ZRBankResponse>();
    if (reply.code() != ZRCodeSuccess || !bank) {
        m_overlay->showHandleReloadAction([this] { load(); });
        return;
    }
    m_loaded(bank->data);
}

} // namespace kelo
