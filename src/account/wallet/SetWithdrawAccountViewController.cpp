/*
 * Drives the withdrawal-account form. It loads any existing account once at first load, fills both
 * fields, lets the student edit them and saves the trimmed values. m_saving turns finish off while
 * sending. The save reply is split: the static part stores a successful save even after the screen
 * has gone, and the member part resets the form and pops.
 */
#include "SetWithdrawAccountViewController.h"

#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "client/ZRWebClient.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"
#include "widgets/ViewFeedback.h"

namespace kelo {

SetWithdrawAccountViewController::SetWithdrawAccountViewController(QObject *parent)
    : ModelTableViewController(parent), m_loadingView(new MyLoadingView(this)),
      m_accountLoader(this, m_loadingView, false, [this](const ZRBankInfo &account) { showAccount(account); })
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("SetWithdrawAccountViewController")));
}

void SetWithdrawAccountViewController::firstLoad()
{
    loadAccount();
}

bool SetWithdrawAccountViewController::isFinishEnabled() const
{
    // Example: a name of "  " trims to empty and keeps finish off.
    return !m_accountText.trimmed().isEmpty() && !m_nameText.trimmed().isEmpty() && !m_saving;
}

bool SetWithdrawAccountViewController::shouldChangeCharacters(const QString &replacement)
{
    // Only a replacement of exactly one blank is refused; pasted text such as "a b" passes.
    return replacement != QLatin1String(" ");
}

void SetWithdrawAccountViewController::accountEdited(const QString &text)
{
    m_accountText = text;
    emit fieldsChanged();
}

void SetWithdrawAccountViewController::nameEdited(const QString &text)
{
    m_nameText = text;
    emit fieldsChanged();
}

void SetWithdrawAccountViewController::accountFieldReturn()
{
    emit focusNameField();
}

void SetWithdrawAccountViewController::nameFieldReturn()
{
    // Return in the name field saves only when finish is enabled.
    if (isFinishEnabled())
        finishBtnAction();
}

void SetWithdrawAccountViewController::loadAccount()
{
    m_accountLoader.load();
}

void SetWithdrawAccountViewController::showAccount(const ZRBankInfo &account)
{
    m_accountText = account.banknumber;
    m_nameText = account.name;
    // The fields are filled before the rows appear, so the rows show the loaded values.
    emit fieldsChanged();
    m_rowsShown = true;
    emit rowsShownChanged();
    if (!ProjectUtil::boolSetting(ProjectUtil::SettingsKey::SetWithdrawAccount) && !m_tipVisible) {
        m_tipVisible = true;
        emit tipVisibleChanged();
    }
}

void SetWithdrawAccountViewController::dismissTipView()
{
    ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::SetWithdrawAccount, true);
    m_tipVisible = false;
    emit tipVisibleChanged();
}

void SetWithdrawAccountViewController::finishBtnAction()
{
    if (!isFinishEnabled())
        return;
    endEditing();
    m_saving = true;
    // Notifies finishEnabled, which now reads false.
    emit fieldsChanged();
    makeProgress(QStringLiteral("提交中..."));
    const QVariantMap params{
        {QStringLiteral("name"), m_nameText.trimmed()},
        {QStringLiteral("banknumber"), m_accountText.trimmed()},
    };
    // An account the server saved is stored and told on the window even when the student left
    // meanwhile: the withdrawal opens straight away from then on.
    ZRWebClient::saveWithdrawInfoWithParams(params, nullptr,
                                            outlivingReply(
                                                [](const ZRReply &reply) {
                                                    // Only a successful save touches the stored student.
                                                    if (reply.code() == ZRCodeSuccess)
                                                        storeSavedAccount(reply);
                                                },
                                                [this](const ZRReply &reply) { handleSaveReply(reply); }));
}

void SetWithdrawAccountViewController::storeSavedAccount(const ZRReply &reply)
{
    // With isBank 1, hasWithdrawAccount on the balance screen goes straight to the withdrawal.
    changeStudentOf(reply, [](ZRStudentInfo &stu) { stu.isBank = 1; });
    ViewFeedback::window()->makeToast(QStringLiteral("设置成功，赶快来提现吧！"));
}

void SetWithdrawAccountViewController::handleSaveReply(const ZRReply &reply)
{
    m_saving = false;
    emit fieldsChanged();
    hiddenProgress();
    // Also hides the loading overlay, in case it is still up from the account load.
    m_loadingView->hidden();
    goBackUnlessFailed(reply);
}

} // namespace kelo
