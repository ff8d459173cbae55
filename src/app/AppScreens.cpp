#include "AppScreens.h"

#include "AccountScreens.h"
#include "DiscoveryScreens.h"
#include "SignupsScreens.h"
#include "TasksScreens.h"
#include "launch/LaunchScreens.h"
#include "quickearn/QuickEarnScreens.h"
#include "root/RootScreens.h"
#include "router/LinkRouter.h"

namespace kelo {

void registerAppScreens(Storyboard &storyboard)
{
    registerLaunchScreens(storyboard);
    registerRootScreens(storyboard);
    registerAccountScreens(storyboard);
    registerDiscoveryScreens(storyboard);
    registerQuickEarnScreens(storyboard);
    installLinkRouters();
    registerTasksScreens(storyboard);
    registerSignupsScreens(storyboard);
}

} // namespace kelo
