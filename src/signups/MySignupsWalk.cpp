// My sign-ups and the job complaint in the --screenshots walk.
#include "MySignupsScreens.h"

#include "AppShell.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "client/ZRWebClientEndpoints.h"
#include "complain/ComplainJobViewController.h"
#include "myjob/MyJobViewController.h"
#include "ptdetail/MyJobPTDetailViewController.h"
#include "base/AlertView.h"

#include <QPointer>
#include "records/ZRLoginResponse.h"
#include "store/ProjectUtilStore.h"

#include <QTimer>

namespace kelo {

namespace {

// A plain stack with my sign-ups at its root, `top` pushed over it when given.
void showSignUps(ViewController *top = nullptr)
{
    Window *window = AppDelegate::sharedWindow();
    if (!window)
        return;
    auto *list = new MyJobViewController;
    list->setTitle(QStringLiteral("我的兼职"));
    auto *nav = new NavigationController(list);
    window->setRootViewController(nav);
    if (top)
        nav->pushViewController(top, false);
}


} // namespace

void addMySignupsWalkSteps()
{
    AppShell::addWalkStep({QStringLiteral("signups-1-my-jobs"),
                           [](AppShell &) { AppShell::logInToDemo([] { showSignUps(); }); },
                           1800,
                           {QStringLiteral("我的兼职"), QStringLiteral("已报名的兼职"), QStringLiteral("汉堡店兼职服务员"),
                            QStringLiteral("车展礼仪保送（包食宿）")}});
    // The demo invitation (5004 at status 3 in the detail shown) with three shifts.
    AppShell::addWalkStep({QStringLiteral("signups-2-invited-detail"), [](AppShell &) {
                               auto *detail = new MyJobPTDetailViewController;
                               detail->setTitle(QStringLiteral("职位详情"));
                               detail->setRegiId(5004);
                               detail->setStatus(3);
                               detail->setJobId(1008);
                               showSignUps(detail);
                           },
                           1500,
                           {QStringLiteral("职位详情"), QStringLiteral("拒绝"), QStringLiteral("签约"),
                            QStringLiteral("共4小时")}});
    AppShell::addWalkStep({QStringLiteral("signups-3-cancel-alert"), [](AppShell &) {
                               auto *detail = new MyJobPTDetailViewController;
                               detail->setTitle(QStringLiteral("职位详情"));
                               detail->setRegiId(5001);
                               detail->setStatus(0);
                               detail->setJobId(1001);
                               showSignUps(detail);
                               QTimer::singleShot(900, detail, [detail] { detail->cancelAction(); });
                           },
                           1500,
                           {QStringLiteral("取消后将无法再报该职位，您确认取消吗？"), QStringLiteral("确认")}});
    AppShell::addWalkStep({QStringLiteral("signups-4-complaint"), [](AppShell &) {
                               if (Window *window = AppDelegate::sharedWindow();
                                   window && window->currentAlert())
                                   window->currentAlert()->clickButtonAtIndex(0);
                               auto *complain = new ComplainJobViewController;
                               complain->setTitle(QStringLiteral("举报职位"));
                               complain->setRegiId(5001);
                               showSignUps(complain);
                               complain->textViewDidChange(QStringLiteral("到岗后才说要先交服装押金。"));
                           },
                           1000,
                           {QStringLiteral("举报职位"), QStringLiteral("该职位已经招满"), QStringLiteral("其他投诉建议"),
                            QStringLiteral("13/500"), QStringLiteral("提交")}});
    // The student logged in on another device meanwhile: the demo server refuses the old token,
    // the session is dropped and the list offers the login.
    AppShell::addWalkStep({QStringLiteral("signups-5-session-lost"), [](AppShell &) {
                               AppShell::logInToDemo([] {
                                   if (std::optional<ZRLoginData> login = ProjectUtil::getLoginInfo()) {
                                       login->token = QStringLiteral("demo-outdated-token");
                                       ProjectUtil::saveLoginInfoWith(*login);
                                   }
                                   showSignUps();
                               });
                           },
                           1500,
                           {QStringLiteral("我的兼职"), ModelController::sessionLostText(),
                            ModelController::reloginTitle()}});
}

} // namespace kelo
