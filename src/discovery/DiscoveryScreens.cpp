#include "DiscoveryScreens.h"

#include "HomeViewController.h"
#include "base/Storyboard.h"

namespace kelo {

void registerDiscoveryScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<HomeViewController>(
        QStringLiteral("HomeViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("HomeViewController")));
}

} // namespace kelo
