#include "SignupsOverlays.h"

#include "base/ModelController.h"
#include "paging/ListPaging.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"

#include <QPointer>

namespace kelo::SignupsOverlays {

void showSessionLost(MyLoadingView *overlay, ModelController *screen, std::function<void()> reload)
{
    ProjectUtil::deleteLoginInfo();
    QPointer<ModelController> guard(screen);
    overlay->showHandleReloadAction([guard, reload = std::move(reload)] {
        if (guard)
            guard->jumpToLoginAndSuccessAction(reload);
    });
    overlay->setLoadedText(ListPaging::sessionLostText());
    overlay->setReloadTitle(ListPaging::reloginTitle());
}

void showFailed(MyLoadingView *overlay, std::function<void()> reload)
{
    overlay->showHandleReloadAction(std::move(reload));
}

} // namespace kelo::SignupsOverlays
