#pragma once
// Step 1 of registration and of password reset: the phone number, then the server sends an SMS
// code to it. Form rule: the button is touchable while the text is exactly 11 characters long,
// whatever they are; Return does nothing special. On 200 the window toasts
// "请查收您收到的短信验证码" and the flow's step 2 is pushed with the phone (nothing is pushed while
// another screen covers this one); the two flows differ only in that screen and their title.
#include "base/ModelTableViewController.h"

#include <QString>

class ZRReply;

namespace kelo {

class SmsPhoneStepViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(SmsPhoneStepController)
    QML_UNCREATABLE("use a flow's step 1")
    Q_PROPERTY(QString phoneText READ phoneText NOTIFY phoneTextChanged)
    Q_PROPERTY(bool nextEnabled READ isNextEnabled NOTIFY nextEnabledChanged)
  public:
    static constexpr int kPhoneLength = 11;
    // The window's word once the server sent a code (here and on step 2's resend).
    static QString codeSentText() { return QStringLiteral("请查收您收到的短信验证码"); }

    explicit SmsPhoneStepViewController(QObject *parent = nullptr);

    QString phoneText() const { return m_phoneText; }
    bool isNextEnabled() const { return m_nextEnabled; }

    Q_INVOKABLE void phoneEdited(const QString &text);
    Q_INVOKABLE void nextStepAction();

    int numberOfSections() const override { return 1; }
    int numberOfRowsInSection(int section) const override { return section == 0 ? 3 : 0; }

  signals:
    void phoneTextChanged();
    void nextEnabledChanged();

  protected:
    // The flow's step 2 and the title all its steps carry.
    virtual QString nextStepIdentifier() const { return {}; }
    virtual QString flowTitle() const { return {}; }

  private:
    void handleCaptchaReply(const ZRReply &reply);

    QString m_phoneText;
    bool m_nextEnabled = false;
};

class RegisterStep1ViewController : public SmsPhoneStepViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(RegisterStep1Controller)
  public:
    explicit RegisterStep1ViewController(QObject *parent = nullptr);

  protected:
    QString nextStepIdentifier() const override { return QStringLiteral("RegisterStep2ViewController"); }
    QString flowTitle() const override { return QStringLiteral("注册"); }
};

class ForgetPassStep1ViewController : public SmsPhoneStepViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(ForgetPassStep1Controller)
  public:
    explicit ForgetPassStep1ViewController(QObject *parent = nullptr);

  protected:
    QString nextStepIdentifier() const override { return QStringLiteral("ForgetPassStep2ViewController"); }
    QString flowTitle() const override { return QStringLiteral("忘记密码"); }
};

} // namespace kelo
