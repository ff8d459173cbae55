// Feedback, about, invite and the wallet in the --screenshots walk, against the demo server.
#include "AccountScreens.h"
#include "AccountWalk.h"
#include "AppShell.h"
#include "base/NavigationController.h"
#include "client/ZRWebClient.h"
#include "feedback/FeedBackViewController.h"
#include "base/ResumeEditorScreen.h"
#include "resume/MyResumeViewController.h"
#include "store/ProjectUtilStore.h"
#include "wallet/AccoutBalanceViewController.h"
#include "widgets/MyStringCategory.h"

#include <QCoreApplication>

namespace kelo {

namespace {
constexpr int kSettleMs = 1500;
const QString kDemoPhone = AppShell::demoPhone();
const QString kSecondPhone = QStringLiteral("13900002222");

ViewController *open(const QString &identifier, const QString &title)
{
    return accountwalk::push(accountwalk::freshStack(), identifier, title);
}

void step(const QString &name, const QString &phone, std::function<void()> prepare, const QStringList &texts)
{
    AppShell::addWalkStep({name, [phone, prepare](AppShell &) { AppShell::logInToDemo(prepare, phone); }, kSettleMs, texts});
}

// The résumé editor with the picker of one row open, once the résumé is in.
void openResumePicker(int section, int row)
{
    auto *editor = qobject_cast<MyResumeViewController *>(open(resumeEditorIdentifier(), resumeEditorTitle()));
    if (!editor)
        return;
    QObject::connect(editor, &MyResumeViewController::resumeChanged, editor, [editor, section, row] {
        if (!editor->currentPicker())
            editor->didSelectRow(section, row);
    });
}
} // namespace

void addWalletWalkSteps()
{
    step(QStringLiteral("wallet-1-feedback"), kDemoPhone,
         [] {
             if (auto *feedback = qobject_cast<FeedBackViewController *>(
                     open(QStringLiteral("FeedBackViewController"), QStringLiteral("意见反馈")))) {
                 feedback->didSelectRow(0, 1);
                 feedback->feedBackEdited(QStringLiteral("希望能按学校筛选附近的兼职，谢谢！"));
             }
         },
         {QStringLiteral("意见反馈"), QStringLiteral("使用问题"), QStringLiteral("17/140"), kDemoPhone});
    step(QStringLiteral("wallet-2-about"), kDemoPhone,
         [] { open(QStringLiteral("AboutViewController"), QStringLiteral("关于")); },
         {QStringLiteral("关于"), QStringLiteral("关于青禾"), QStringLiteral("退出登录")});
    step(QStringLiteral("wallet-3-invite"), kDemoPhone,
         [] { open(QStringLiteral("InviteFriendsViewController"), QStringLiteral("邀请好友")); },
         {QStringLiteral("邀请好友"), QStringLiteral("微信好友"), QStringLiteral("新浪微博")});
    step(QStringLiteral("wallet-4-income"), kDemoPhone,
         [] { open(QStringLiteral("AccoutBalanceViewController"), QStringLiteral("账户余额")); },
         {QStringLiteral("账户余额"), QStringLiteral("268.50"), QStringLiteral("+96.00"),
          QStringLiteral("悦城购物广场圣诞季促销员")});
    step(QStringLiteral("wallet-5-withdrawals"), kDemoPhone,
         [] {
             if (auto *wallet = qobject_cast<AccoutBalanceViewController *>(
                     open(QStringLiteral("AccoutBalanceViewController"), QStringLiteral("账户余额"))))
                 wallet->switchBtnAction(AccoutBalanceViewController::kExpenseTag);
         },
         // The last row's status (7) is one the app does not know: it shows its amount and no word.
         {QStringLiteral("待审核"), QStringLiteral("结算中"), QStringLiteral("成功"), QStringLiteral("-200.00"),
          QStringLiteral("-150.00")});
    step(QStringLiteral("wallet-6-set-account"), kDemoPhone,
         [] { open(QStringLiteral("SetWithdrawAccountViewController"), QStringLiteral("设置提现账户")); },
         {QStringLiteral("设置提现账户"), QStringLiteral("李晓禾")});
    step(QStringLiteral("wallet-7-withdraw"), kDemoPhone,
         [] { open(QStringLiteral("ApplyWithdrawViewController"), QStringLiteral("申请提现")); },
         {QStringLiteral("申请提现"), QStringLiteral("268.50"), QStringLiteral("6222 0213 0201 8866")});
    step(QStringLiteral("wallet-8-empty-withdrawals"), kSecondPhone,
         [] {
             if (auto *wallet = qobject_cast<AccoutBalanceViewController *>(
                     open(QStringLiteral("AccoutBalanceViewController"), QStringLiteral("账户余额")))) {
                 wallet->dismissTipView();
                 wallet->switchBtnAction(AccoutBalanceViewController::kExpenseTag);
             }
         },
         {QStringLiteral("您还没有支出记录哦！")});
    step(QStringLiteral("resume-1-editor"), kDemoPhone,
         [] { open(resumeEditorIdentifier(), resumeEditorTitle()); },
         {resumeEditorTitle(), QStringLiteral("基本信息"), QStringLiteral("女"),
          QStringLiteral("2004-05-18"), QStringLiteral("求职意向"), QStringLiteral("保存")});
    step(QStringLiteral("resume-2-free-times"), kDemoPhone, [] { openResumePicker(1, 1); },
         {QStringLiteral("工作时间"), QStringLiteral("上午"), QStringLiteral("晚上"), QStringLiteral("确认")});
    step(QStringLiteral("resume-3-sex"), kDemoPhone, [] { openResumePicker(0, 1); },
         {QStringLiteral("选择性别"), QStringLiteral("男"), QStringLiteral("女")});
    step(QStringLiteral("resume-4-grade"), kDemoPhone, [] { openResumePicker(2, 2); },
         {QStringLiteral("选择学历"), QStringLiteral("高中"), QStringLiteral("本科"), QStringLiteral("博士")});
    step(QStringLiteral("resume-5-job-types"), kDemoPhone, [] { openResumePicker(1, 0); },
         {QStringLiteral("工作类型"), QStringLiteral("传单派发"), QStringLiteral("礼仪模特"), QStringLiteral("客服专员"),
          QStringLiteral("确认")});
    step(QStringLiteral("resume-6-birthday"), kDemoPhone, [] { openResumePicker(0, 3); },
         {QStringLiteral("出生年月"), QStringLiteral("2004"), QStringLiteral("05月"), QStringLiteral("18日"),
          QStringLiteral("确认")});
}

} // namespace kelo
