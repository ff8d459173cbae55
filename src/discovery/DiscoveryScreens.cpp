#include "DiscoveryScreens.h"

#include "HomeViewController.h"
#include "hotjobs/HotJobsViewController.h"
#include "jobs/JobViewController.h"
#include "search/SearchJobsViewController.h"
#include "base/Storyboard.h"

namespace kelo {

void registerDiscoveryScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<HomeViewController>(
        QStringLiteral("HomeViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("HomeViewController")));
    storyboard.registerScreen<JobViewController>(
        QStringLiteral("JobViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("JobViewController")));
    storyboard.registerScreen<SearchJobsViewController>(
        QStringLiteral("SearchJobsViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("SearchJobsViewController")));
    storyboard.registerScreen<HotJobsViewController>(
        QStringLiteral("HotJobsViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("HotJobsViewController")));
}

} // namespace kelo
