// Every action of a student that writes to the server, taken in the screenshot walk as the student
// takes it: from the first start (guide, choice of role), through registration, password reset and
// login, on to sign-ups, favourites, the sign-up detail's actions, complaint, roll call, résumé,
// account, feedback, wallet and quick-earn tasks, to the advert of a later start. Each step taps
// through the real screens (WalkScript) and names what its action leads to: the success toast or
// the screen that follows. A step whose screen does not come stops with a line on stderr and fails
// by its key texts; the next step starts again from the first screen of the shown stack.
#include "ActionWalk.h"

#include "AppShell.h"
#include "WalkScript.h"
#include "app/AppDelegate.h"
#include "launch/LaunchSequence.h"
#include "store/ProjectUtilStore.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace kelo {

namespace {

using S = WalkScript;

const QString kNewPhone = QStringLiteral("13900002222");
const QString kPassword = QStringLiteral("123456");
const QString kNewPassword = QStringLiteral("654321");

// The login screen from the Mine tab of a logged-out student.
QList<S::Action> toLogin()
{
    return {S::back(), S::tapTab(3), S::tap(QStringLiteral("登录 / 注册")), S::waitFor(QStringLiteral("忘记密码？"))};
}

// Every photo tile of the upload grid shows its picture: the album picks were read.
bool photoTileRead(QQuickWindow *window)
{
    int tiles = 0;
    for (QQuickItem *item : S::shownItems(window)) {
        if (item->objectName() != QLatin1String("imageView") || !item->parentItem()
            || item->parentItem()->objectName() != QLatin1String("uploadPhotoTile"))
            continue;
        if (item->property("source").toUrl().isEmpty() || item->property("status").toInt() != 1 /* Image.Ready */)
            return false;
        ++tiles;
    }
    return tiles > 0;
}

QList<S::Action> logIn(const QString &phone, const QString &password)
{
    QList<S::Action> actions = toLogin();
    actions << S::type(QStringLiteral("请输入手机号"), phone) << S::type(QStringLiteral("请输入密码"), password)
            << S::tapItem(QStringLiteral("loginBtn"));
    return actions;
}

// A row of My part-time jobs (Mine → 我的兼职), opened.
QList<S::Action> mySignUp(const QString &jobName)
{
    return {S::back(), S::tapTab(3), S::tap(QStringLiteral("我的兼职")), S::waitFor(QStringLiteral("已报名的兼职")),
            S::tapScrolled(jobName)};
}

} // namespace

void addActionWalkSteps()
{
    // ---- the first start: guide, role, the root frame as a guest
    S::addStep(QStringLiteral("act-01-first-start"),
         {S::call([] {
              ProjectUtil::deleteLoginInfo();
              ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsNotFirstStart, false);
              ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsHomeTip, false);
              if (LaunchSequence *launch = LaunchSequence::shared())
                  launch->jumpNextVC();
          }),
          S::swipeLeft(QStringLiteral("guidePages")), S::swipeLeft(QStringLiteral("guidePages")),
          S::waitFor(QStringLiteral("image:guide3_4.7inch.jpg")), S::tapItem(QStringLiteral("guidePages"))},
         {QStringLiteral("请选择你的身份"), QStringLiteral("我是学生")}, 6000);
    // Home in the frame with the coach marks of a first start over it, pointing at the shortcuts
    // under the carousel; the next step taps them away.
    S::addStep(QStringLiteral("act-02-student-guest"),
         {S::tapItem(QStringLiteral("studentButton")), S::waitFor(QStringLiteral("精选推荐")), S::wait(600)},
         {QStringLiteral("精选推荐"), QStringLiteral("首页"), QStringLiteral("我的"), QStringLiteral("搜索你想要的兼职"),
          QStringLiteral("热门职位看这里"), QStringLiteral("身边兼职一键找"), QStringLiteral("宅在家也能赚钱")},
         4000);

    // ---- password reset: SMS code, its check, the new password
    S::addStep(QStringLiteral("act-03-reset-captcha"),
         QList<S::Action>{S::tapItemIfShown(QStringLiteral("homeTipView"))} + toLogin() + QList<S::Action>{S::tap(QStringLiteral("忘记密码？")),
                                      S::type(QStringLiteral("请输入手机号"), AppShell::demoPhone()),
                                      S::tapItem(QStringLiteral("nextBtn"))},
         {QStringLiteral("验证码已发送至 ") + AppShell::demoPhone()}, 8000);
    S::addStep(QStringLiteral("act-04-reset-check"),
         {S::type(QStringLiteral("请输入6位验证码"), QStringLiteral("123456")), S::tapItem(QStringLiteral("nextBtn"))},
         {QStringLiteral("为 ") + AppShell::demoPhone() + QStringLiteral(" 设置新密码")},
         5000);
    S::addStep(QStringLiteral("act-05-reset-password"),
         {S::type(QStringLiteral("6-20位密码"), kPassword), S::type(QStringLiteral("请再次输入新密码"), kPassword),
          S::tapItem(QStringLiteral("nextBtn"))},
         {QStringLiteral("充值密码成功赶快登录吧!")}, 5000);

    // ---- registration: SMS code, its check, register and the automatic login
    S::addStep(QStringLiteral("act-06-register-captcha"),
         toLogin() + QList<S::Action>{S::tap(QStringLiteral("快速注册")),
                                      S::type(QStringLiteral("请输入手机号"), kNewPhone),
                                      S::tapItem(QStringLiteral("nextBtn"))},
         {QStringLiteral("验证码已发送至 ") + kNewPhone}, 8000);
    S::addStep(QStringLiteral("act-07-register-check"),
         {S::type(QStringLiteral("请输入6位验证码"), QStringLiteral("654321")), S::tapItem(QStringLiteral("nextBtn"))},
         {QStringLiteral("注册账号 ") + kNewPhone}, 5000);
    S::addStep(QStringLiteral("act-08-register"),
         {S::type(QStringLiteral("6-20位密码"), kPassword), S::type(QStringLiteral("请再次输入密码"), kPassword),
          S::tapItem(QStringLiteral("nextBtn"))},
         {QStringLiteral("自动登录成功")}, 6000);
    // The new student logs out (关于 → 退出登录), the demo student logs in.
    S::addStep(QStringLiteral("act-09-log-out"),
         {S::back(), S::tapTab(3), S::tap(QStringLiteral("关于")), S::tap(QStringLiteral("退出登录")),
          S::tapItem(QStringLiteral("alertButton1")), S::back(), S::tapTab(3)},
         {QStringLiteral("登录 / 注册")}, 7000);
    S::addStep(QStringLiteral("act-10-log-in"), logIn(AppShell::demoPhone(), kPassword) + QList<S::Action>{S::back(), S::tapTab(3)},
         {QStringLiteral("小禾同学"), AppShell::demoPhone(), QStringLiteral("申请提现")}, 9000);

    // ---- a part-time job: sign-up, favourite added and removed
    S::addStep(QStringLiteral("act-11-job-sign-up"),
         {S::back(), S::tapTab(0), S::tapItemIfShown(QStringLiteral("homeTipView")),
          S::tapScrolled(QStringLiteral("新品手机演示促销")), S::waitFor(QStringLiteral("我要报名")),
          S::tap(QStringLiteral("我要报名"))},
         {QStringLiteral("报名成功"), QStringLiteral("新品手机演示促销")}, 9000);
    // Another job of the home list, none of the demo student's favourites.
    S::addStep(QStringLiteral("act-12-favourite-add"),
         {S::back(), S::tapTab(0), S::tapScrolled(QStringLiteral("年会会务执行助理")), S::waitFor(QStringLiteral("分享")),
          S::tap(QStringLiteral("收藏"))},
         {QStringLiteral("收藏成功"), QStringLiteral("已收藏")}, 4000);
    S::addStep(QStringLiteral("act-13-favourite-remove"), {S::tap(QStringLiteral("已收藏"))},
         {QStringLiteral("取消收藏成功")}, 4000);

    // ---- an express job with an F code
    S::addStep(QStringLiteral("act-14-express-sign-up"),
         {S::back(), S::tapTab(1), S::tapScrolled(QStringLiteral("酒店年会宴会服务保送")), S::waitFor(QStringLiteral("保送详情")),
          S::tap(QStringLiteral("马上抢")), S::type(QStringLiteral("alertTextField"), QStringLiteral("HF2026")),
          S::tapItem(QStringLiteral("alertButton1"))},
         {QStringLiteral("报名成功")}, 12000);

    // ---- the sign-ups: cancel, refuse, sign, complain, roll call
    S::addStep(QStringLiteral("act-15-sign-up-cancel"),
         mySignUp(QStringLiteral("汉堡店兼职服务员"))
             + QList<S::Action>{S::tapItem(QStringLiteral("footButton0")), S::tapItem(QStringLiteral("alertButton1"))},
         {QStringLiteral("取消成功"), QStringLiteral("已报名的兼职")}, 12000);
    S::addStep(QStringLiteral("act-16-sign-up-refuse"),
         mySignUp(QStringLiteral("汽车展礼仪接待"))
             + QList<S::Action>{S::tap(QStringLiteral("拒绝")), S::tapItem(QStringLiteral("alertButton1"))},
         {QStringLiteral("拒绝成功"), QStringLiteral("已报名的兼职")}, 12000);
    S::addStep(QStringLiteral("act-17-sign-up-confirm"),
         mySignUp(QStringLiteral("购物广场圣诞季促销员")) + QList<S::Action>{S::tap(QStringLiteral("签约"))},
         {QStringLiteral("签约成功"), QStringLiteral("已报名的兼职")}, 14000);
    S::addStep(QStringLiteral("act-18-complaint"),
         mySignUp(QStringLiteral("酒店婚宴服务员"))
             + QList<S::Action>{S::tapScrolled(QStringLiteral("举报")), S::tap(QStringLiteral("商家拖欠工资")),
                                S::type(QStringLiteral("complainTextView"), QStringLiteral("活动结束一周了，工资还没有发。")),
                                S::tapItem(QStringLiteral("applyBtn"))},
         {QStringLiteral("投诉已受理")}, 14000);
    S::addStep(QStringLiteral("act-19-roll-call"),
         mySignUp(QStringLiteral("酒店年会宴会服务保送"))
             + QList<S::Action>{S::tap(QStringLiteral("小队长点名")), S::tap(QStringLiteral("陈思琪")),
                                S::tap(QStringLiteral("刘佳怡")), S::tapItem(QStringLiteral("applyBtn"))},
         {QStringLiteral("点名成功")}, 12000);

    // ---- résumé, nickname, avatar, feedback
    S::addStep(QStringLiteral("act-20-resume-save"),
         {S::back(), S::tapTab(3), S::tap(QStringLiteral("我的简历")), S::waitFor(QStringLiteral("汉语言文学")),
          S::type(QStringLiteral("resumeField_major"), QStringLiteral("汉语言文学（师范）")),
          S::tap(QStringLiteral("保存"))},
         {QStringLiteral("保存简历成功")}, 9000);
    S::addStep(QStringLiteral("act-21-nickname"),
         {S::back(), S::tapTab(3), S::tapItem(QStringLiteral("userNameLabel")), S::waitFor(QStringLiteral("修改密码")),
          S::type(QStringLiteral("nameField"), QStringLiteral("禾苗")), S::key(Qt::Key_Return)},
         {QStringLiteral("更新成功"), QStringLiteral("禾苗")}, 8000);
    S::addStep(QStringLiteral("act-22-avatar"),
         {S::tap(QStringLiteral("头像")), S::tapItem(QStringLiteral("sheetButton1")),
          S::waitFor(QStringLiteral("照片")), S::wait(600), S::tapItem(QStringLiteral("photoGrid"), QPointF(40, 40))},
         {QStringLiteral("上传成功")}, 9000);
    S::addStep(QStringLiteral("act-23-feedback"),
         {S::back(), S::tapTab(3), S::tap(QStringLiteral("意见反馈")), S::tapItem(QStringLiteral("kindRow1")),
          S::type(QStringLiteral("feedBackTextView"), QStringLiteral("希望能按学校筛选附近的兼职。")),
          S::type(QStringLiteral("手机号或QQ"), AppShell::demoPhone()), S::tapItem(QStringLiteral("postBtn"))},
         {QStringLiteral("反馈成功")}, 9000);

    // ---- the wallet: withdrawal account, then a withdrawal
    S::addStep(QStringLiteral("act-24-withdraw-account"),
         {S::back(), S::tapTab(3), S::tapItem(QStringLiteral("withdrawBtn")), S::waitFor(QStringLiteral("提现金额")),
          S::tapItemIfShown(QStringLiteral("applyWithdrawTip")), S::tap(QStringLiteral("设置账户")),
          S::tapItemIfShown(QStringLiteral("setWithdrawAccountTip")), S::type(QStringLiteral("请输入银行卡号"), QStringLiteral("6217002310004567890")),
          S::type(QStringLiteral("请输入持卡人姓名"), QStringLiteral("李晓禾")), S::tap(QStringLiteral("保存"))},
         {QStringLiteral("设置成功，赶快来提现吧！")}, 10000);
    S::addStep(QStringLiteral("act-25-withdraw"),
         {S::waitFor(QStringLiteral("提现金额")), S::type(QStringLiteral("请输入提现金额"), QStringLiteral("50")),
          S::tapItem(QStringLiteral("withdrawBtn"))},
         {QStringLiteral("提现成功")}, 7000);

    // ---- quick-earn: apply, submit photos, delete from my tasks
    S::addStep(QStringLiteral("act-26-task-apply"),
         {S::back(), S::tapTab(0), S::tap(QStringLiteral("宅赚任务")), S::tapScrolled(QStringLiteral("体验外卖APP首单")),
          S::waitFor(QStringLiteral("任务说明")), S::tap(QStringLiteral("执行任务"))},
         {QStringLiteral("任务申请成功，可在\"我的任务\"中查看")}, 10000);
    // The submission screen is that task's: it shows the task's own notes.
    S::addStep(QStringLiteral("act-27-task-photos"),
         {S::tapItem(QStringLiteral("alertButton1")), S::waitFor(QStringLiteral("上传说明")), S::tapItem(QStringLiteral("uploadAddTile")),
          S::tapItem(QStringLiteral("sheetButton1")), S::waitFor(QStringLiteral("选择上传图片")),
          S::tapItem(QStringLiteral("gridSelectButton")), S::tapItem(QStringLiteral("browserDone"))},
         {QStringLiteral("请上传外卖APP首单的订单完成页截图"), QStringLiteral("image:upload_delete.svg")}, 12000);
    // An album pick is read after the browser closes, and 提交 sends nothing until it is: the tap waits
    // for the photo shown in its tile, not for the tile.
    S::addStep(QStringLiteral("act-28-task-submit"),
         {S::waitUntil(QStringLiteral("the picked photo read"), photoTileRead),
          S::tapItem(QStringLiteral("submitButton"))},
         {QStringLiteral("任务提交成功")}, 10000);
    S::addStep(QStringLiteral("act-29-task-delete"),
         {S::back(), S::tapTab(0), S::tap(QStringLiteral("宅赚任务")), S::tap(QStringLiteral("我的任务")),
          S::waitFor(QStringLiteral("体验外卖APP首单")), S::swipeLeft(QStringLiteral("体验外卖APP首单")),
          S::tap(QStringLiteral("删除任务"))},
         {QStringLiteral("删除成功")}, 12000);

    // ---- password change (it logs the student out), the login again, and a later start
    S::addStep(QStringLiteral("act-30-password-change"),
         {S::back(), S::tapTab(3), S::tapItem(QStringLiteral("userNameLabel")), S::tap(QStringLiteral("修改密码")),
          S::type(QStringLiteral("请输入原密码"), kPassword), S::type(QStringLiteral("6-20位新密码"), kNewPassword),
          S::tapItem(QStringLiteral("finishBtn"))},
         {QStringLiteral("修改密码成功赶快重新登录吧！"), QStringLiteral("重新登录")}, 10000);
    // "重新登录" of that alert opens the login.
    S::addStep(QStringLiteral("act-31-log-in-again"),
         {S::tapItem(QStringLiteral("alertButton1")), S::type(QStringLiteral("请输入手机号"), AppShell::demoPhone()),
          S::type(QStringLiteral("请输入密码"), kNewPassword), S::tapItem(QStringLiteral("loginBtn")), S::back(), S::tapTab(3)},
         {QStringLiteral("13856012345"), QStringLiteral("申请提现")}, 9000);
    S::addStep(QStringLiteral("act-32-later-start"),
         {S::call([] {
             if (LaunchSequence *launch = LaunchSequence::shared()) {
                 launch->checkLocalAppVersion();
                 launch->jumpNextVC();
             }
         })},
         {QStringLiteral("大学生身边的兼职平台"), QStringLiteral("image:start4.7inch.jpg")}, 4000);
    // After the advert a student with a login record is in the root frame.
    S::addStep(QStringLiteral("act-33-after-advert"), {S::waitFor(QStringLiteral("首页"))},
         {QStringLiteral("首页"), QStringLiteral("保送"), QStringLiteral("兼职"), QStringLiteral("我的")}, 7000);
}

} // namespace kelo
