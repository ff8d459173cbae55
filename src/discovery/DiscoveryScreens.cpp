#include "DiscoveryScreens.h"

#include "HomeViewController.h"
#include "corp/CorpDetailViewController.h"
#include "detail/JobDetailViewController.h"
#include "pickers/SelectCityViewController.h"
#include "pickers/SelectSchoolViewController.h"
#include "web/ModelWebViewController.h"
#include "hotjobs/HotJobsViewController.h"
#include "jobs/JobViewController.h"
#include "search/SearchJobsViewController.h"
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
    storyboard.registerScreen<JobDetailViewController>(
        QStringLiteral("JobDetailViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("JobDetailViewController")));
    storyboard.registerScreen<CorpDetailViewController>(
        QStringLiteral("CorpDetailViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("CorpDetailViewController")));
    storyboard.registerScreen<SelectCityViewController>(
        QStringLiteral("SelectCityViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("SelectCityViewController")));
    storyboard.registerScreen<SelectSchoolViewController>(
        QStringLiteral("SelectSchoolViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("SelectSchoolViewController")));
    storyboard.registerScreen<ModelWebViewController>(
        QStringLiteral("ModelWebViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("ModelWebViewController")));
    storyboard.registerScreen<JobViewController>(
        QStringLiteral("JobViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("JobViewController")));
    storyboard.registerScreen<SearchJobsViewController>(
        QStringLiteral("SearchJobsViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("SearchJobsViewController")));
    storyboard.registerScreen<HotJobsViewController>(
        QStringLiteral("HotJobsViewController"),
        qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("HotJobsViewController")));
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
