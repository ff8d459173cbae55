/*
 * Registers the detail screens' steps of the screenshot walk with AppShell. Each step builds its
 * screen against the demo data and puts it as the window's root inside a new navigation stack,
 * with a wait and a list of texts attached. The job detail opened by showJob is kept in a guarded
 * static so later steps can act on it. The résumé-alert step flips the stored student's résumé
 * flag around a sign-up tap, and the share step first closes the alert that step left open. The
 * steps therefore depend on running in the listed order.
 */
#include "DetailWalk.h"

#include "AppShell.h"
#include "JobDetailViewController.h"
#include "corp/CorpDetailViewController.h"
#include "pickers/SelectCityViewController.h"
#include "pickers/SelectSchoolViewController.h"
#include "web/ModelWebViewController.h"
#include "AppContext.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "client/ZRWebClientEndpoints.h"
#include "records/ZRLoginResponse.h"
#include "store/ProjectUtilStore.h"

#include <QPointer>

namespace kelo {

namespace {

// A QPointer clears itself when the detail is destroyed, so later steps get null instead of a
// dangling screen.
QPointer<JobDetailViewController> &shownDetail()
{
    static QPointer<JobDetailViewController> detail;
    return detail;
}

// A plain stack whose root is the job's detail, as the window's root.
void showJob(int jobId)
{
    // Without a window nothing is created, and shownDetail keeps the screen it held before.
    Window *window = AppDelegate::sharedWindow();
    if (!window)
        return;
    auto *detail = new JobDetailViewController;
    detail->setTitle(QStringLiteral("职位详情"));
    detail->setJobId(jobId);
    // Stored here so the résumé-alert and share steps can act on this screen.
    shownDetail() = detail;
    window->setRootViewController(new NavigationController(detail));
}

// A plain stack holding `screen` over a first screen, as the window's root.
void showOnStack(ViewController *screen)
{
    Window *window = AppDelegate::sharedWindow();
    if (!window)
        return;
    // The pushed screen always has a job detail (id 1001) beneath it, so it sits on top of a stack
    // rather than at its root.
    auto *first = new JobDetailViewController;
    first->setTitle(QStringLiteral("职位详情"));
    first->setJobId(1001);
    auto *nav = new NavigationController(first);
    window->setRootViewController(nav);
    // The stack becomes the window's root first, and the screen is pushed onto it afterwards.
    nav->pushViewController(screen, false);
}

void showCorp(int corpId)
{
    auto *corp = new CorpDetailViewController;
    corp->setTitle(QStringLiteral("商家信息"));
    corp->setCorpId(corpId);
    showOnStack(corp);
}

// Only the stored student record changes; with no stored student (a guest), nothing happens.
void setResumeComplete(bool complete)
{
    if (auto stu = ProjectUtil::getLoginStuInfo()) {
        stu->isResume = complete ? 1 : 0;
        // Saved back so later reads through ProjectUtil::getLoginStuInfo, such as the one in
        // passSignUpGates, see the new flag.
        ProjectUtil::saveStuInfoWith(*stu);
    }
}

} // namespace

void addDetailWalkSteps()
{
    // Logged in (a real login), a favourite of the demo student with similar jobs.
    AppShell::addWalkStep({QStringLiteral("detail-1-job"), [](AppShell &) {
                               // The job opens only in the callback of the demo login, so the
                               // detail loads for a logged-in student.
                               AppShell::logInToDemo([] { showJob(1003); });
                           },
                           1800,
                           {QStringLiteral("初中数学一对一家教"), QStringLiteral("报名后可见"), QStringLiteral("相似职位"),
                            QStringLiteral("联系电话"), QStringLiteral("已收藏"), QStringLiteral("我要报名")}});
    AppShell::addWalkStep({QStringLiteral("detail-2-resume-alert"), [](AppShell &) {
                               // The flag is cleared only around the tap. The alert this step
                               // expects is the résumé gate's, and the flag is restored right
                               // afterwards so later steps see a complete résumé.
                               setResumeComplete(false);
                               if (JobDetailViewController *detail = shownDetail())
                                   detail->reportJobAction();
                               setResumeComplete(true);
                           },
                           800,
                           {QStringLiteral("请完善简历后报名"), QStringLiteral("去完善")}});
    AppShell::addWalkStep({QStringLiteral("detail-3-share"), [](AppShell &) {
                               // Index 0 is the alert's first button, "取消" in the résumé gate, so
                               // the alert closes without opening the editor before the share
                               // panel appears.
                               if (Window *window = AppDelegate::sharedWindow();
                                   window && window->currentAlert())
                                   window->currentAlert()->clickButtonAtIndex(0);
                               if (JobDetailViewController *detail = shownDetail())
                                   detail->shareJobAction();
                           },
                           900,
                           {QStringLiteral("分享到"), QStringLiteral("微信朋友圈"), QStringLiteral("新浪微博")}});
    // The step expects this job's load to fail, so the shot shows the failure overlay's reload
    // text.
    AppShell::addWalkStep({QStringLiteral("detail-4-failed"), [](AppShell &) { showJob(1999); }, 1500,
                           {QStringLiteral("点击重新加载")}});
    AppShell::addWalkStep({QStringLiteral("corp-1-logo-and-jobs"), [](AppShell &) { showCorp(1); }, 1500,
                           {QStringLiteral("商家简介"), QStringLiteral("商家职位"), QStringLiteral("商家全称"),
                            QStringLiteral("元/小时")}});
    AppShell::addWalkStep({QStringLiteral("corp-2-no-logo-no-jobs"), [](AppShell &) { showCorp(16); }, 1500,
                           {QStringLiteral("基本信息"), QStringLiteral("商家职位"), QStringLiteral("邻里拼团")}});
    AppShell::addWalkStep({QStringLiteral("city-1-current-city"), [](AppShell &) {
                               auto *picker = new SelectCityViewController;
                               picker->setTitle(QStringLiteral("选择城市"));
                               showOnStack(picker);
                           },
                           1500,
                           {QStringLiteral("定位城市"), QStringLiteral("热门城市"), QStringLiteral("北京市")}});
    AppShell::addWalkStep({QStringLiteral("city-2-resume"), [](AppShell &) {
                               auto *picker = new SelectCityViewController;
                               picker->setTitle(QStringLiteral("选择城市"));
                               picker->setIsResume(true);
                               showOnStack(picker);
                           },
                           1200,
                           {QStringLiteral("定位城市"), QStringLiteral("阿克苏地区")}});
    AppShell::addWalkStep({QStringLiteral("school-1-search"), [](AppShell &) {
                               auto *picker = new SelectSchoolViewController;
                               picker->setTitle(QStringLiteral("选择学校"));
                               picker->setCityId(126);
                               showOnStack(picker);
                               // The search text is set once the picker is already on the stack,
                               // after its city was set.
                               picker->setSearchText(QStringLiteral("大学"));
                           },
                           900,
                           {QStringLiteral("选择学校"), QStringLiteral("大学")}});
    // The demo page on the demo server, as a banner or a hot search opens it. The first page starts
    // the web engine, so this step waits longer than the others.
    AppShell::addWalkStep({QStringLiteral("web-1-demo-page"), [](AppShell &) {
                               // Resolving an absolute path keeps only the scheme and host of the
                               // API base URL and replaces any path it has.
                               const QUrl url = QUrl(AppContext::apiBaseUrl()).resolved(QUrl(QStringLiteral("/pages/winter.html")));
                               auto *page = ModelWebViewController::initWithURL(url);
                               page->setTitle(QStringLiteral("寒假攻略"));
                               showOnStack(page);
                           },
                           5000,
                           {QStringLiteral("寒假攻略"), QStringLiteral("寒假兼职季"), QStringLiteral("日结周结"),
                            QStringLiteral("热门岗位：餐厅服务员")}});
}

} // namespace kelo
