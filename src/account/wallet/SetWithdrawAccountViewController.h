#pragma once
// "设置提现账户": the withdrawal account (number and holder's name). Its rows appear only after a
// 200 of the account load; a failure shows the failure overlay, a lost session the session-lost
// overlay, both loading again. A typed lone blank is refused; a name or number of blanks only counts
// as empty, and surrounding blanks are trimmed before saving (inner ones are kept: bank numbers use
// them). Save 200: isBank 1 on the stored student (token kept), toast "设置成功，赶快来提现吧！"
// on the window, pop (all but the pop also after the student left). First-use tip "sztxzh_tip"
// until dismissed ("setWithdrawAccount").
#include "WithdrawAccountLoader.h"
#include "base/ModelTableViewController.h"

#include <QString>

Q_MOC_INCLUDE("widgets/MyLoadingView.h")

class ZRReply;

namespace kelo {

class MyLoadingView;

class SetWithdrawAccountViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(SetWithdrawAccountController)
    Q_PROPERTY(QString accountText READ accountText NOTIFY fieldsChanged)
    Q_PROPERTY(QString nameText READ nameText NOTIFY fieldsChanged)
    Q_PROPERTY(bool finishEnabled READ isFinishEnabled NOTIFY fieldsChanged)
    Q_PROPERTY(bool rowsShown READ rowsShown NOTIFY rowsShownChanged)
    Q_PROPERTY(bool tipVisible READ isTipVisible NOTIFY tipVisibleChanged)
    Q_PROPERTY(kelo::MyLoadingView *loadingView READ loadingView CONSTANT)
  public:
    explicit SetWithdrawAccountViewController(QObject *parent = nullptr);

    QString accountText() const { return m_accountText; }
    QString nameText() const { return m_nameText; }
    bool isFinishEnabled() const;
    bool rowsShown() const { return m_rowsShown; }
    bool isTipVisible() const { return m_tipVisible; }
    MyLoadingView *loadingView() const { return m_loadingView; }

    // A replacement of exactly one blank is refused in both fields.
    Q_INVOKABLE static bool shouldChangeCharacters(const QString &replacement);
    Q_INVOKABLE void accountEdited(const QString &text);
    Q_INVOKABLE void nameEdited(const QString &text);
    Q_INVOKABLE void accountFieldReturn();
    Q_INVOKABLE void nameFieldReturn();
    Q_INVOKABLE void finishBtnAction();
    Q_INVOKABLE void dismissTipView();
    Q_INVOKABLE void loadAccount();

    int numberOfSections() const override { return 1; }
    int numberOfRowsInSection(int section) const override { return section == 0 && m_rowsShown ? 4 : 0; }

  signals:
    void fieldsChanged();
    void rowsShownChanged();
    void tipVisibleChanged();
    void focusNameField();

  protected:
    void firstLoad() override;

  private:
    void showAccount(const ZRBankInfo &account);
    // A saved account: isBank 1 on the stored student and the window's toast.
    static void storeSavedAccount(const ZRReply &reply);
    void handleSaveReply(const ZRReply &reply);

    QString m_accountText;
    QString m_nameText;
    bool m_rowsShown = false;
    bool m_tipVisible = false;
    bool m_saving = false;
    MyLoadingView *m_loadingView;
    WithdrawAccountLoader m_accountLoader;
};

} // namespace kelo
