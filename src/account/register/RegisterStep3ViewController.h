#pragma once
// Registration step 3: the password twice and an optional recommend code, then one location fix,
// the registration and an automatic login.
//
// Form rule: both passwords 6 to 20 characters, the recommend code at most 32 (may be empty).
// Return: password → repetition → recommend code → nextAction while the button is touchable.
// nextAction: differing passwords toast "两次密码输入不一致！" and send nothing; otherwise one fix
// (0/0 without one) and exactly one /regist per tap, whatever the location service reports later.
// 200 stores the phone as the login phone and logs in; a login with its record stores it, toasts
// "自动登录成功" and returns to the screen that opened the login screen; any other outcome toasts
// "登录失败，请手动登录" and returns to the login screen, which shows the new phone. The login
// screen's own success action never runs after an automatic login. A student who left step 3
// while the registration ran still gets all of that but the way back; a login made meanwhile stays.
#include "NewPassStepViewController.h"

#include <QString>
#include <memory>

class LocationHelper;
class ZRReply;

namespace kelo {

class RegisterStep3ViewController : public NewPassStepViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(RegisterStep3Controller)
    Q_PROPERTY(QString recommendCodeText READ recommendCodeText NOTIFY fieldsChanged)
  public:
    static constexpr int kMaxRecommendCodeLength = 32;

    explicit RegisterStep3ViewController(QObject *parent = nullptr);
    ~RegisterStep3ViewController() override;

    QString recommendCodeText() const { return m_recommendCodeText; }
    // True from the tap until the registration's reply (a location fix may be running).
    bool isRegistering() const { return m_registering; }

    Q_INVOKABLE void recommendCodeEdited(const QString &text);
    Q_INVOKABLE void rePassFieldReturn();
    Q_INVOKABLE void recommendCodeFieldReturn();
    Q_INVOKABLE void nextAction();
    // Sends the registration with the fix (0 and 0 without one).
    void registerWithLonLat(double lon, double lat);

    int numberOfSections() const override { return 1; }
    int numberOfRowsInSection(int section) const override { return section == 0 ? 5 : 0; }

  signals:
    void focusRecommendCodeField();

  protected:
    bool isFormComplete() const override;

  private:
    void handleRegisterReply(const ZRReply &reply);
    // Stores the automatic login and tells the outcome on the window; whether the student is logged in.
    static bool storeAutomaticLogin(const ZRReply &reply, quint64 loginsBefore);
    void handleLoginReply(bool loggedIn);
    void releaseLocationHelper();

    QString m_recommendCodeText;
    bool m_registering = false;
    int m_attempt = 0;
    std::unique_ptr<LocationHelper> m_locationHelper;
};

} // namespace kelo
