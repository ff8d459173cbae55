#pragma once
// Password reset step 3: the new password twice, sent with the SMS code. Form rule: both 6 to 20
// characters and equal (a mismatch only keeps the button grey). Return: password → repetition →
// nextAction while touchable. 200 toasts "充值密码成功赶快登录吧!" on the window, stores the phone as
// the login phone and returns to the login screen; the login record is never touched.
#include "NewPassStepViewController.h"

class ZRReply;

namespace kelo {

class ForgetPassStep3ViewController : public NewPassStepViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(ForgetPassStep3Controller)
  public:
    explicit ForgetPassStep3ViewController(QObject *parent = nullptr);

    Q_INVOKABLE void rePassFieldReturn();
    Q_INVOKABLE void nextAction();

    int numberOfSections() const override { return 1; }
    int numberOfRowsInSection(int section) const override { return section == 0 ? 4 : 0; }

  protected:
    bool isFormComplete() const override;

  private:
    void handleResetReply(const ZRReply &reply);

    bool m_sending = false;
};

} // namespace kelo
