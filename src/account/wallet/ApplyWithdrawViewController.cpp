/*
 * Drives the withdrawal form. WithdrawAccountLoader fills in the account number and holder's name,
 * and the balance is fetched the same way as on the balance screen. The amount text is checked by
 * withdrawamount both for the button and before sending. withdrawAction sends the name, the number
 * and the parsed amount. m_withdrawing blocks a second send and keeps the button off until the
 * reply arrives.
 */
#include "ApplyWithdrawViewController.h"

#include "WithdrawAmount.h"
#include "base/Storyboard.h"
#include "client/ZRWebClient.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"

namespace kelo {

ApplyWithdrawViewController::ApplyWithdrawViewController(QObject *parent)
    : ModelTableViewController(parent), m_loadingView(new MyLoadingView(this)),
      m_accountLoader(this, m_loadingView, true, [this](const ZRBankInfo &account) { showAccount(account); })
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("ApplyWithdrawViewController")));
}

void ApplyWithdrawViewController::viewWillAppear()
{
    ModelTableViewController::viewWillAppear();
    // Also on coming back from the account screen.
    loadAccount();
    // The balance is fetched again at each appearance, like the account.
    loadBalance();
}

QString ApplyWithdrawViewController::balanceText() const
{
    // Empty while no balance is known, so the label shows nothing.
    return m_balanceAmountText.isEmpty() ? QString()
                                         : QStringLiteral("账户余额：%1元").arg(m_balanceAmountText);
}

bool ApplyWithdrawViewController::isWithdrawEnabled() const
{
    return !m_withdrawing && withdrawamount::parse(m_amountText).has_value();
}

bool ApplyWithdrawViewController::isAcceptableAmountWhileTyping(const QString &text)
{
    return withdrawamount::isAcceptableWhileTyping(text);
}

void ApplyWithdrawViewController::amountEdited(const QString &text)
{
    // The raw text is stored; it is parsed only where it is used.
    m_amountText = text;
    emit amountChanged();
}

void ApplyWithdrawViewController::loadAccount()
{
    m_accountLoader.load();
}

void ApplyWithdrawViewController::showAccount(const ZRBankInfo &account)
{
    m_accountText = account.banknumber;
    m_nameText = account.name;
    // rowsShown also drives the set-account button, so both appear with the first loaded account.
    m_rowsShown = true;
    emit accountChanged();
    // The !m_tipVisible check avoids emitting again when the account reloads at a later
    // appearance.
    if (!ProjectUtil::boolSetting(ProjectUtil::SettingsKey::ApplyWithdrawAccount) && !m_tipVisible) {
        m_tipVisible = true;
        emit tipVisibleChanged();
    }
}

void ApplyWithdrawViewController::loadBalance()
{
    const int generation = ++m_balanceGeneration;
    ZRWebClient::checkBalanceSuccess(this, [this, generation](const ZRReply &reply) {
        if (generation == m_balanceGeneration)
            handleBalanceReply(reply);
    });
}

void ApplyWithdrawViewController::handleBalanceReply(const ZRReply &reply)
{
    // Unknown is not zero: only a number changes what is shown.
    const auto *normal = reply.as<ZRNomalResponse>();
    // A failure or an answer that is not a number keeps the previous text.
    if (reply.code() != ZRCodeSuccess || !normal || !normal->data.isDouble())
        return;
    m_balanceAmountText = QString::number(normal->data.toDouble(), 'f', 2);
    emit balanceChanged();
}

void ApplyWithdrawViewController::dismissTipView()
{
    // Stored so later account loads skip the tip.
    ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::ApplyWithdrawAccount, true);
    m_tipVisible = false;
    emit tipVisibleChanged();
}

void ApplyWithdrawViewController::withdrawAction()
{
    // Parsed again here, independent of the button's state.
    const std::optional<QString> amount = withdrawamount::parse(m_amountText);
    if (!amount || m_withdrawing)
        return;
    endEditing();
    m_withdrawing = true;
    // Notifies withdrawEnabled, which now reads false.
    emit amountChanged();
    makeProgress(QStringLiteral("提现中"));
    const QVariantMap params{
        {QStringLiteral("userName"), m_nameText},
        {QStringLiteral("bankNumber"), m_accountText},
        {QStringLiteral("amount"), *amount},
    };
    // A withdrawal the server carried out is told on the window even when the student left meanwhile.
    ZRWebClient::withdrawWithParams(params, nullptr,
                                    outlivingReply(toastOnSuccess(QStringLiteral("提现成功")),
                                                   [this](const ZRReply &reply) { handleWithdrawReply(reply); }));
}

void ApplyWithdrawViewController::handleWithdrawReply(const ZRReply &reply)
{
    // Resets the flag before going back, so a failed reply leaves the form usable again.
    m_withdrawing = false;
    emit amountChanged();
    hiddenProgress();
    goBackUnlessFailed(reply);
}

void ApplyWithdrawViewController::jumpToSetWithdrawCount()
{
    pushStoryboardScreen(QStringLiteral("SetWithdrawAccountViewController"), QStringLiteral("设置提现账户"));
}

} // namespace kelo
