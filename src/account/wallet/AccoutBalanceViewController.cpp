/*
 * Drives the balance screen. It builds one ListPaging whose rows come from BalanceBillCell, swaps
 * the paging's request and page reader when the tab changes, and asks the server for the balance
 * at each appearance. The stored login student's isBank decides where the withdraw button leads
 * and whether the tip appears. Balance replies carry a request number, so only the latest
 * request's reply is shown.
 */
#include "AccoutBalanceViewController.h"

#include "BalanceBillCell.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "client/ZRWebClient.h"
#include "paging/ListPaging.h"
#include "records/ZRExpenseResponse.h"
#include "records/ZRIncomeResponse.h"
#include "store/ProjectUtilStore.h"

namespace kelo {

namespace {
// No stored student counts as having no account.
bool hasWithdrawAccount()
{
    const std::optional<ZRStudentInfo> stu = ProjectUtil::getLoginStuInfo();
    return stu && stu->isBank != 0;
}
} // namespace

AccoutBalanceViewController::AccoutBalanceViewController(QObject *parent) : ModelViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("AccoutBalanceViewController")));
}

void AccoutBalanceViewController::layoutSubViews()
{
    // m_paging is created only here, so configureList, firstLoad and switchBtnAction all depend on
    // this running first.
    ListPagingConfig config;
    config.footerRule = ListPagingConfig::FooterRule::AttachUntilTotal;
    config.sessionScreen = this;
    config.rowForm = [](const QVariant &record, const ListPaging &) {
        return QVariant(BalanceBillCell::rowForm(record));
    };
    // One list, two kinds of rows: income entries and withdrawals.
    config.recordType = QMetaType::fromType<ZRIncomeInfo>();
    // Registers withdrawal records next to income ones, so one paging carries both kinds.
    config.otherRecordTypes = {QMetaType::fromType<ZRExpenseInfo>()};
    m_paging = new ListPaging(std::move(config), this);
    // Income first, matching m_type's default.
    configureList(BillListIncome);
}

void AccoutBalanceViewController::configureList(BillListType type)
{
    // Edits the paging's config in place; switchBtnAction restarts the paging after this so the
    // new request is used.
    ListPagingConfig &config = m_paging->editableConfig();
    if (type == BillListIncome) {
        config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
            ZRWebClient::getInComeListWithParams(params, context, std::move(done));
        };
        config.readPage = [](const ZRReply &reply) -> std::optional<ListPage> {
            const auto *r = reply.as<ZRIncomeResponse>();
            // A reply of another response type or with a non-success code yields no page.
            if (!r || reply.code() != ZRCodeSuccess)
                return std::nullopt;
            return ListPage::from(r->data.list, r->data.count);
        };
        config.emptyText = QStringLiteral("您还没有收入记录哦！");
    } else {
        config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
            ZRWebClient::getExpenseListWithParams(params, context, std::move(done));
        };
        config.readPage = [](const ZRReply &reply) -> std::optional<ListPage> {
            const auto *r = reply.as<ZRExpenseResponse>();
            if (!r || reply.code() != ZRCodeSuccess)
                return std::nullopt;
            return ListPage::from(r->data.list, r->data.count);
        };
        config.emptyText = QStringLiteral("您还没有支出记录哦！");
    }
}

void AccoutBalanceViewController::firstLoad()
{
    m_paging->reloadFirstPage();
}

void AccoutBalanceViewController::viewWillAppear()
{
    ModelViewController::viewWillAppear();
    checkBalance();
    // The flag is set before the account check, so the check runs only at the first appearance,
    // whatever it finds.
    if (!m_isNotShowTip) {
        m_isNotShowTip = true;
        if (!hasWithdrawAccount()) {
            m_tipVisible = true;
            emit tipVisibleChanged();
        }
    }
}

void AccoutBalanceViewController::switchBtnAction(int tag)
{
    // Example: tag 101 gives type 1, the withdrawals list; any other tag is ignored.
    if (tag != kIncomeTag && tag != kExpenseTag)
        return;
    const auto type = BillListType(tag - kIncomeTag);
    // A tap on the current tab neither reloads nor restarts.
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
    configureList(type);
    // Page 1 of the other list without the pull-down header; the other tab's replies are dropped.
    m_paging->restart(true);
}

void AccoutBalanceViewController::checkBalance()
{
    // Each call raises the counter; a reply whose captured number is no longer current is dropped.
    // Example: two quick appearances send 1 and 2, and a late reply to 1 is ignored.
    const int generation = ++m_balanceGeneration;
    ZRWebClient::checkBalanceSuccess(this, [this, generation](const ZRReply &reply) {
        if (generation == m_balanceGeneration)
            handleBalanceReply(reply);
    });
}

void AccoutBalanceViewController::handleBalanceReply(const ZRReply &reply)
{
    if (reply.code() != ZRCodeSuccess) {
        // The shared error handling runs and the balance shown before stays.
        handleErrorWithErrorResponse(reply);
        return;
    }
    // Unknown is not zero: a 200 without a number changes nothing.
    const auto *normal = reply.as<ZRNomalResponse>();
    if (!normal || !normal->data.isDouble())
        return;
    // Example: 12.5 becomes "12.50"; a non-empty text makes balanceKnown true.
    m_balanceAmountText = QString::number(normal->data.toDouble(), 'f', 2);
    emit balanceChanged();
}

void AccoutBalanceViewController::applyWithdrawAction()
{
    if (hasWithdrawAccount()) {
        pushStoryboardScreen(QStringLiteral("ApplyWithdrawViewController"), QStringLiteral("申请提现"),
                             [](ViewController *screen) { screen->setHidesBottomBarWhenPushed(true); });
        return;
    }
    showAlert(QStringLiteral("提示"), QStringLiteral("您还没有设置提现账户，还不能进行提现操作！"),
              {QStringLiteral("取消提现"), QStringLiteral("去设置")}, 0, [this](int index) {
                  // Only the second button, index 1, leads to the account screen.
                  if (index == 1)
                      jumpToSetWithdrawAccount();
              });
}

void AccoutBalanceViewController::jumpToSetWithdrawAccount()
{
    pushStoryboardScreen(QStringLiteral("SetWithdrawAccountViewController"), QStringLiteral("设置提现账户"));
}

void AccoutBalanceViewController::dismissTipView()
{
    // Hiding is enough: m_isNotShowTip already stops the tip from coming back.
    m_tipVisible = false;
    emit tipVisibleChanged();
}

} // namespace kelo
