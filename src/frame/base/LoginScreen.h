#pragma once
// What the base screens need of the login screen, which lives in the account module: it is made
// from the storyboard by this identifier and takes the step to continue with after a login.
#include <QString>
#include <functional>

namespace kelo {

inline QString loginViewControllerIdentifier()
{
    return QStringLiteral("LoginViewController");
}
inline QString loginScreenTitle()
{
    return QStringLiteral("登录");
}

class LoginScreen {
  public:
    virtual ~LoginScreen() = default;
    // Runs once, after a successful login has started the login screen's pop; never on failure.
    virtual void loginSuccessHandle(std::function<void()> action) = 0;
};

} // namespace kelo
