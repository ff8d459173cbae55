#include "DiscoveryScreens.h"

#include "HomeViewController.h"
#include "base/Storyboard.h"
#include "map/JobRoutePlanViewController.h"
#include "map/NearByJobsViewController.h"
#include "map/NearBySearchViewController.h"

namespace kelo {

void registerDiscoveryScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<HomeViewController>(
        QStringLiteral("HomeViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("HomeViewController")));
    storyboard.registerScreen<NearByJobsViewController>(
        QStringLiteral("NearByJobsViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("NearByJobsViewController")));
    storyboard.registerScreen<NearBySearchViewController>(
        QStringLiteral("NearBySearchViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("NearBySearchViewController")));
    storyboard.registerScreen<JobRoutePlanViewController>(
        QStringLiteral("JobRoutePlanViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("JobRoutePlanViewController")));
}

} // namespace kelo
