#pragma once
// Step 2 of registration and of password reset: the SMS code. The count-down starts when the screen
// loads (step 1 has just asked for a code) and belongs to this screen: it stops when the screen is
// destroyed. Form rule: the button is touchable while the code is exactly 6 characters long.
// Resend (only after the count-down): 200 toasts "请查收您收到的短信验证码" on the screen and counts
// down again; a failure leaves "重新获取". Next: the server checks the code; on 200 the window toasts
// "验证码正确" and the flow's step 3 is pushed with the phone and the code as typed (nothing is
// pushed while another screen covers this one).
#include "SmsCountdown.h"
#include "base/ModelTableViewController.h"

#include <QString>

class ZRReply;

namespace kelo {

class SmsCodeStepViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(SmsCodeStepController)
    QML_UNCREATABLE("use a flow's step 2")
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString codeText READ codeText NOTIFY codeTextChanged)
    Q_PROPERTY(bool nextEnabled READ isNextEnabled NOTIFY nextEnabledChanged)
    Q_PROPERTY(kelo::SmsCountdown *countdown READ countdown CONSTANT)
  public:
    static constexpr int kCodeLength = 6;

    explicit SmsCodeStepViewController(QObject *parent = nullptr);

    QString phone() const { return m_phone; }
    void setPhone(const QString &phone);
    QString codeText() const { return m_codeText; }
    bool isNextEnabled() const { return m_nextEnabled; }
    SmsCountdown *countdown() const { return m_countdown; }

    Q_INVOKABLE void codeEdited(const QString &text);
    // The resend button (getIdentityCodeBtn); ignored while it counts down.
    Q_INVOKABLE void getIdentityCodeAction();
    Q_INVOKABLE void nextStepAction();

    int numberOfSections() const override { return 1; }
    int numberOfRowsInSection(int section) const override { return section == 0 ? 3 : 0; }

  signals:
    void phoneChanged();
    void codeTextChanged();
    void nextEnabledChanged();

  protected:
    void firstLoad() override;
    virtual QString nextStepIdentifier() const { return {}; }
    virtual QString flowTitle() const { return {}; }

  private:
    void handleResendReply(const ZRReply &reply);
    void handleCheckReply(const ZRReply &reply);

    QString m_phone;
    QString m_codeText;
    bool m_nextEnabled = false;
    bool m_resending = false;
    SmsCountdown *m_countdown;
};

class RegisterStep2ViewController : public SmsCodeStepViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(RegisterStep2Controller)
  public:
    explicit RegisterStep2ViewController(QObject *parent = nullptr);

  protected:
    QString nextStepIdentifier() const override { return QStringLiteral("RegisterStep3ViewController"); }
    QString flowTitle() const override { return QStringLiteral("注册"); }
};

class ForgetPassStep2ViewController : public SmsCodeStepViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(ForgetPassStep2Controller)
  public:
    explicit ForgetPassStep2ViewController(QObject *parent = nullptr);

  protected:
    QString nextStepIdentifier() const override { return QStringLiteral("ForgetPassStep3ViewController"); }
    QString flowTitle() const override { return QStringLiteral("忘记密码"); }
};

} // namespace kelo
