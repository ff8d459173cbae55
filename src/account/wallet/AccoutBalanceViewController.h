#pragma once
// "账户余额" (the class name is spelled so): the balance, the income and withdrawal lists under two
// tabs (100 income, 101 withdrawals) and the ways to the withdrawal screens.
//
// Both lists are one ListPaging (pageNum, pageSize 10, the footer rule AttachUntilTotal, a lost
// session shows the session-lost overlay). A tab switch sets the request, the page reader, the empty
// text and the row form and starts again at page 1 without the pull-down header; replies of the
// other tab still under way are dropped by the paging's generation.
// The balance is asked at every appearance and shows only after a 200 whose data is a number.
// The withdraw button pushes "申请提现" when the stored student has a withdrawal account (isBank != 0),
// else asks "提示" / "您还没有设置提现账户，还不能进行提现操作！" with "取消提现" / "去设置".
// The tip "zhyemb_sz" shows at the screen's first appearance while the student has none.
#include "base/ModelViewController.h"

#include <QString>

Q_MOC_INCLUDE("paging/ListPaging.h")

class ZRReply;

namespace kelo {

class ListPaging;

class AccoutBalanceViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(AccoutBalanceController)
    Q_PROPERTY(int type READ type NOTIFY typeChanged)
    Q_PROPERTY(int selectedTag READ selectedTag NOTIFY typeChanged)
    Q_PROPERTY(bool balanceKnown READ isBalanceKnown NOTIFY balanceChanged)
    Q_PROPERTY(QString balanceAmountText READ balanceAmountText NOTIFY balanceChanged)
    Q_PROPERTY(bool tipVisible READ isTipVisible NOTIFY tipVisibleChanged)
    Q_PROPERTY(kelo::ListPaging *paging READ paging CONSTANT)
  public:
    enum BillListType { BillListIncome = 0, BillListExpense = 1 };
    Q_ENUM(BillListType)
    static constexpr int kIncomeTag = 100;
    static constexpr int kExpenseTag = 101;

    explicit AccoutBalanceViewController(QObject *parent = nullptr);

    int type() const { return m_type; }
    int selectedTag() const { return kIncomeTag + m_type; }
    bool isBalanceKnown() const { return !m_balanceAmountText.isEmpty(); }
    QString balanceAmountText() const { return m_balanceAmountText; }
    bool isTipVisible() const { return m_tipVisible; }
    ListPaging *paging() const { return m_paging; }

    Q_INVOKABLE void switchBtnAction(int tag);
    Q_INVOKABLE void applyWithdrawAction();
    // The bar button "zhye_sz".
    Q_INVOKABLE void jumpToSetWithdrawAccount();
    Q_INVOKABLE void dismissTipView();
    void checkBalance();

  signals:
    void typeChanged();
    void balanceChanged();
    void tipVisibleChanged();

  protected:
    void layoutSubViews() override;
    void firstLoad() override;
    void viewWillAppear() override;

  private:
    void configureList(BillListType type);
    void handleBalanceReply(const ZRReply &reply);

    BillListType m_type = BillListIncome;
    QString m_balanceAmountText;
    bool m_tipVisible = false;
    bool m_isNotShowTip = false;
    int m_balanceGeneration = 0;
    ListPaging *m_paging = nullptr;
};

} // namespace kelo
