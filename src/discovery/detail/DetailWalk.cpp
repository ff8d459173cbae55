#include "DetailWalk.h"

#include "AppShell.h"
#include "JobDetailViewController.h"
#include "corp/CorpDetailViewController.h"
#include "pickers/SelectCityViewController.h"
#include "pickers/SelectSchoolViewController.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "client/ZRWebClientEndpoints.h"
#include "records/ZRLoginResponse.h"
#include "store/ProjectUtilStore.h"

#include <QCryptographicHash>
#include <QPointer>

namespace kelo {

namespace {

Window *appWindow()
{
    AppDelegate *app = AppDelegate::shared();
    return app ? app->window() : Window::keyWindow();
}

QPointer<JobDetailViewController> &shownDetail()
{
    static QPointer<JobDetailViewController> detail;
    return detail;
}

// A plain stack whose root is the job's detail, as the window's root.
void showJob(int jobId)
{
    Window *window = appWindow();
    if (!window)
        return;
    auto *detail = new JobDetailViewController;
    detail->setTitle(QStringLiteral("职位详情"));
    detail->setJobId(jobId);
    shownDetail() = detail;
    window->setRootViewController(new NavigationController(detail));
}

// A plain stack holding `screen` over a first screen, as the window's root.
void showOnStack(ViewController *screen)
{
    Window *window = appWindow();
    if (!window)
        return;
    auto *first = new JobDetailViewController;
    first->setTitle(QStringLiteral("职位详情"));
    first->setJobId(1001);
    auto *nav = new NavigationController(first);
    window->setRootViewController(nav);
    nav->pushViewController(screen, false);
}

void showCorp(int corpId)
{
    auto *corp = new CorpDetailViewController;
    corp->setTitle(QStringLiteral("商家信息"));
    corp->setCorpId(corpId);
    showOnStack(corp);
}

void setResumeComplete(bool complete)
{
    if (auto stu = ProjectUtil::getLoginStuInfo()) {
        stu->isResume = complete ? 1 : 0;
        ProjectUtil::saveStuInfoWith(*stu);
    }
}

} // namespace

void addDetailWalkSteps()
{
    // Logged in (a real login), a favourite of the demo student with similar jobs.
    AppShell::addWalkStep({QStringLiteral("detail-1-job"), [](AppShell &) {
                               const QVariantMap params{
                                   {QStringLiteral("loginName"), QStringLiteral("13856012345")},
                                   {QStringLiteral("loginPassword"),
                                    QString::fromLatin1(QCryptographicHash::hash("123456", QCryptographicHash::Md5)
                                                            .toHex())}};
                               ZRWebClient::loginWithParams(params, appWindow(), [](const ZRReply &reply) {
                                   if (const auto *login = reply.as<ZRLoginResponse>();
                                       login && reply.code() == ZRCodeSuccess)
                                       ProjectUtil::saveLoginInfoWith(login->data);
                                   showJob(1003);
                               });
                           },
                           1800});
    AppShell::addWalkStep({QStringLiteral("detail-2-resume-alert"), [](AppShell &) {
                               setResumeComplete(false);
                               if (JobDetailViewController *detail = shownDetail())
                                   detail->reportJobAction();
                               setResumeComplete(true);
                           },
                           800});
    AppShell::addWalkStep({QStringLiteral("detail-3-share"), [](AppShell &) {
                               if (Window *window = appWindow(); window && window->currentAlert())
                                   window->currentAlert()->clickButtonAtIndex(0);
                               if (JobDetailViewController *detail = shownDetail())
                                   detail->shareJobAction();
                           },
                           900});
    AppShell::addWalkStep({QStringLiteral("detail-4-failed"), [](AppShell &) { showJob(1999); }, 1500});
    AppShell::addWalkStep({QStringLiteral("corp-1-logo-and-jobs"), [](AppShell &) { showCorp(1); }, 1500});
    AppShell::addWalkStep({QStringLiteral("corp-2-no-logo-no-jobs"), [](AppShell &) { showCorp(16); }, 1500});
    AppShell::addWalkStep({QStringLiteral("city-1-current-city"), [](AppShell &) {
                               auto *picker = new SelectCityViewController;
                               picker->setTitle(QStringLiteral("选择城市"));
                               showOnStack(picker);
                           },
                           1500});
    AppShell::addWalkStep({QStringLiteral("city-2-resume"), [](AppShell &) {
                               auto *picker = new SelectCityViewController;
                               picker->setTitle(QStringLiteral("选择城市"));
                               picker->setIsResume(true);
                               showOnStack(picker);
                           },
                           1200});
    AppShell::addWalkStep({QStringLiteral("school-1-search"), [](AppShell &) {
                               auto *picker = new SelectSchoolViewController;
                               picker->setTitle(QStringLiteral("选择学校"));
                               picker->setCityId(126);
                               showOnStack(picker);
                               picker->setSearchText(QStringLiteral("大学"));
                           },
                           900});
}

} // namespace kelo
