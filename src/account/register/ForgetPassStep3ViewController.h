#pragma once
// Password reset step 3: the new password twice, sent with the SMS code. Form rule: both 6 to 20
// characters and equal (a mismatch only keeps the button grey). Return: password → repetition →
// nextAction while touchable. 200 toasts "充值密码成功赶快登录吧!" on the window, stores the phone as
// the login phone and returns to the login screen; the login record is never touched.
#include "base/ModelTableViewController.h"

#include <QString>

class ZRReply;

namespace kelo {

class ForgetPassStep3ViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(ForgetPassStep3Controller)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY flowChanged)
    Q_PROPERTY(QString captcha READ captcha WRITE setCaptcha NOTIFY flowChanged)
    Q_PROPERTY(QString passText READ passText NOTIFY fieldsChanged)
    Q_PROPERTY(QString rePassText READ rePassText NOTIFY fieldsChanged)
    Q_PROPERTY(bool nextEnabled READ isNextEnabled NOTIFY fieldsChanged)
  public:
    static constexpr int kMinPassLength = 6;
    static constexpr int kMaxPassLength = 20;

    explicit ForgetPassStep3ViewController(QObject *parent = nullptr);

    QString phone() const { return m_phone; }
    void setPhone(const QString &phone);
    QString captcha() const { return m_captcha; }
    void setCaptcha(const QString &captcha);
    QString passText() const { return m_passText; }
    QString rePassText() const { return m_rePassText; }
    bool isNextEnabled() const { return m_nextEnabled; }

    Q_INVOKABLE void passEdited(const QString &text);
    Q_INVOKABLE void rePassEdited(const QString &text);
    Q_INVOKABLE void passFieldReturn();
    Q_INVOKABLE void rePassFieldReturn();
    Q_INVOKABLE void nextAction();

    int numberOfSections() const override { return 1; }
    int numberOfRowsInSection(int section) const override { return section == 0 ? 4 : 0; }

  signals:
    void flowChanged();
    void fieldsChanged();
    void focusRePassField();

  private:
    void applyFormRule();
    void handleResetReply(const ZRReply &reply);

    QString m_phone;
    QString m_captcha;
    QString m_passText;
    QString m_rePassText;
    bool m_nextEnabled = false;
    bool m_sending = false;
};

} // namespace kelo
