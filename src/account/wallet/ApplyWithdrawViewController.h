#pragma once
// "申请提现": at each appearance the account (loading overlay first; a lost session gives the
// session-lost overlay, any other failure the failure overlay) and the balance ("账户余额：%.2f元",
// shown only after a 200 whose data is a number; a failure keeps what was shown). After the account's
// 200: the bar button "设置账户", the rows and the first-use tip "sqtx_tip" ("applyWithdrawAccount").
// The amount: blanks around it dropped, digits with an optional "." and one or two more digits, above
// 0 — for the button and again before sending. One withdrawal at a time: "提现中", then "提现成功" on
// the window and a pop.
#include "WithdrawAccountLoader.h"
#include "base/ModelTableViewController.h"

#include <QString>

Q_MOC_INCLUDE("widgets/MyLoadingView.h")

class ZRReply;

namespace kelo {

class MyLoadingView;

class ApplyWithdrawViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(ApplyWithdrawController)
    Q_PROPERTY(QString accountText READ accountText NOTIFY accountChanged)
    Q_PROPERTY(QString nameText READ nameText NOTIFY accountChanged)
    Q_PROPERTY(bool rowsShown READ rowsShown NOTIFY accountChanged)
    Q_PROPERTY(bool setAccountButtonShown READ isSetAccountButtonShown NOTIFY accountChanged)
    Q_PROPERTY(bool balanceKnown READ isBalanceKnown NOTIFY balanceChanged)
    Q_PROPERTY(QString balanceAmountText READ balanceAmountText NOTIFY balanceChanged)
    Q_PROPERTY(QString amountText READ amountText NOTIFY amountChanged)
    Q_PROPERTY(bool withdrawEnabled READ isWithdrawEnabled NOTIFY amountChanged)
    Q_PROPERTY(bool tipVisible READ isTipVisible NOTIFY tipVisibleChanged)
    Q_PROPERTY(kelo::MyLoadingView *loadingView READ loadingView CONSTANT)
  public:
    explicit ApplyWithdrawViewController(QObject *parent = nullptr);

    QString accountText() const { return m_accountText; }
    QString nameText() const { return m_nameText; }
    bool rowsShown() const { return m_rowsShown; }
    bool isSetAccountButtonShown() const { return m_rowsShown; }
    bool isBalanceKnown() const { return !m_balanceAmountText.isEmpty(); }
    // "%.2f" of the last balance received; empty while none is known.
    QString balanceAmountText() const { return m_balanceAmountText; }
    // The whole line as the label shows it, or empty.
    QString balanceText() const;
    QString amountText() const { return m_amountText; }
    bool isWithdrawEnabled() const;
    bool isWithdrawing() const { return m_withdrawing; }
    bool isTipVisible() const { return m_tipVisible; }
    MyLoadingView *loadingView() const { return m_loadingView; }

    Q_INVOKABLE void amountEdited(const QString &text);
    Q_INVOKABLE static bool isAcceptableAmountWhileTyping(const QString &text);
    Q_INVOKABLE void withdrawAction();
    Q_INVOKABLE void jumpToSetWithdrawCount();
    Q_INVOKABLE void dismissTipView();
    Q_INVOKABLE void loadAccount();
    void loadBalance();

    int numberOfSections() const override { return 1; }
    int numberOfRowsInSection(int section) const override { return section == 0 && m_rowsShown ? 6 : 0; }

  signals:
    void accountChanged();
    void balanceChanged();
    void amountChanged();
    void tipVisibleChanged();

  protected:
    void viewWillAppear() override;

  private:
    void showAccount(const ZRBankInfo &account);
    void handleBalanceReply(const ZRReply &reply);
    void handleWithdrawReply(const ZRReply &reply);

    QString m_accountText;
    QString m_nameText;
    bool m_rowsShown = false;
    QString m_balanceAmountText;
    QString m_amountText;
    bool m_withdrawing = false;
    bool m_tipVisible = false;
    int m_balanceGeneration = 0;
    MyLoadingView *m_loadingView;
    WithdrawAccountLoader m_accountLoader;
};

} // namespace kelo
