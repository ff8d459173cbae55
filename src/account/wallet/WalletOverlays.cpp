#include "WalletOverlays.h"

#include "base/ModelController.h"
#include "paging/ListPaging.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"

#include <QPointer>

namespace kelo::walletoverlays {

void showFailure(MyLoadingView *view, std::function<void()> reload)
{
    view->showHandleReloadAction(std::move(reload));
}

void showSessionLost(MyLoadingView *view, ModelController *screen, std::function<void()> reload)
{
    ProjectUtil::deleteLoginInfo();
    QPointer<ModelController> guard(screen);
    view->showHandleReloadAction([guard, reload = std::move(reload)] {
        if (guard)
            guard->jumpToLoginAndSuccessAction(reload);
    });
    view->setLoadedText(ListPaging::sessionLostText());
    view->setReloadTitle(ListPaging::reloginTitle());
}

} // namespace kelo::walletoverlays
