#pragma once
// The login screen: phone number and password, the login request, and the way back to the screen
// that opened it, followed by the opener's step to continue with.
//
// Form rule: the login button is touchable exactly while both fields hold text (no trimming, no
// check of the phone). Return in the phone field moves to the password; in the password field it
// logs in while the button is touchable. The password goes out as its lowercase hex MD5.
// After a successful login the record and the typed phone are stored, the screen pops (to the root
// when the screen below is ChangeLoginPassViewController or SideBarViewController, else to the
// screen below) and then the success action runs once. A login the server accepted after the
// student left the screen is still stored; the action then does not run.
#include "base/LoginScreen.h"
#include "base/ModelTableViewController.h"

#include <QString>
#include <functional>

class ZRReply;

namespace kelo {

class LoginViewController : public ModelTableViewController, public LoginScreen {
    Q_OBJECT
    // The QML file of the same name is the layout; the controller type is LoginController in QML.
    QML_NAMED_ELEMENT(LoginController)
    Q_PROPERTY(QString phoneText READ phoneText WRITE setPhoneText NOTIFY phoneTextChanged)
    Q_PROPERTY(QString passText READ passText WRITE setPassText NOTIFY passTextChanged)
    // The eye button's selected state: the password shows as plain text while it is set.
    Q_PROPERTY(bool passVisible READ isPassVisible NOTIFY passVisibleChanged)
    Q_PROPERTY(bool loginEnabled READ isLoginEnabled NOTIFY loginEnabledChanged)
  public:
    explicit LoginViewController(QObject *parent = nullptr);

    void loginSuccessHandle(std::function<void()> action) override;
    bool hasLoginSuccessAction() const { return bool(m_successAction); }

    QString phoneText() const { return m_phoneText; }
    QString passText() const { return m_passText; }
    // Setting a field from code does not restyle the button; only an edit does.
    void setPhoneText(const QString &text);
    void setPassText(const QString &text);
    bool isPassVisible() const { return m_passVisible; }
    bool isLoginEnabled() const { return m_loginEnabled; }

    // The student edited a field (the text-change notice of the form rule).
    Q_INVOKABLE void phoneEdited(const QString &text);
    Q_INVOKABLE void passEdited(const QString &text);
    // Return pressed in a field.
    Q_INVOKABLE void phoneFieldReturn();
    Q_INVOKABLE void passFieldReturn();

    Q_INVOKABLE void loginAction();
    Q_INVOKABLE void showPassAction();
    Q_INVOKABLE void registerAction();
    Q_INVOKABLE void forgetPass();

    int numberOfSections() const override { return 1; }
    int numberOfRowsInSection(int section) const override { return section == 0 ? 4 : 0; }

  signals:
    void phoneTextChanged();
    void passTextChanged();
    void passVisibleChanged();
    void loginEnabledChanged();
    // QML moves the keyboard focus to the password field.
    void focusPassField();

  protected:
    void viewWillAppear() override;

  private:
    void applyFormRule();
    // The screen's part of the reply: the record was stored before it, screen or not.
    void handleLoginReply(const ZRReply &reply);

    QString m_phoneText;
    QString m_passText;
    bool m_passVisible = false;
    bool m_loginEnabled = false;
    std::function<void()> m_successAction;
};

} // namespace kelo
