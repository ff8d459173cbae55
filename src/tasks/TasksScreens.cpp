#include "TasksScreens.h"

#include "base/Storyboard.h"
#include "dotask/DoTaskViewController.h"
#include "photobrowser/PVPhotoBrowser.h"

namespace kelo {

void registerTasksScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<DoTaskViewController>(QStringLiteral("DoTaskViewController"),
                                                    qmlScreenUrl(QStringLiteral("Kelo.Tasks"), QStringLiteral("DoTaskViewController")));
    // The opener sets the delegate (setDelegate) and the options, then presentFrom().
    storyboard.registerScreen(QStringLiteral("PVPhotoBrowser"),
                              qmlScreenUrl(QStringLiteral("Kelo.Tasks"), QStringLiteral("PVPhotoBrowser")),
                              [] { return static_cast<ViewController *>(new PVPhotoBrowser()); });
}

} // namespace kelo
