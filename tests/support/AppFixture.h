#pragma once
// The app against a fresh fake server, for the tests that drive its screens without QML.
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "records/ZRLoginResponse.h"
#include "services/RecordingServices.h"
#include "share/QQChatClient.h"
#include "share/SocialShareService.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace kelo {
class AlertView;
class LoginViewController;
class ViewFeedback;
} // namespace kelo

namespace kelo::test {

// One test's app: a settings file and data folder of its own, the fake server loaded with the
// fixtures, and the app delegate with its window (its toasts recorded from a clean start).
// Call init() from the test's init() and cleanup() from its cleanup().
class AppFixture {
public:
    std::unique_ptr<fake::FakeServer> server;
    std::unique_ptr<AppDelegate> app;
    NavigationController *nav = nullptr; // the stack open() put in the window

    virtual ~AppFixture() = default;

    // `beforeApp` runs once the folders and the server are set and before the app is made: where a
    // test installs the services the app should find.
    void init(const std::function<void()> &beforeApp = {});
    // Closes the app (and what it deleted later), then the server and the folders.
    void cleanup();

    ViewFeedback *windowFeedback() const;
    QStringList windowToasts() const;
    AlertView *currentAlert() const;

    // A stack rooted at `root`, put in the window as its root screen; nav is that stack.
    NavigationController *showStack(ViewController *root);
    // A stack in the window of `bottom` (a plain stand-in when null) with the storyboard screen of
    // `identifier` pushed over it, titled `title`; `configure` sets the screen up before it shows.
    ViewController *open(const QString &identifier, const QString &title,
                         const std::function<void(ViewController *)> &configure = {}, ViewController *bottom = nullptr);
    template <class T> T *open(const QString &identifier, const QString &title)
    {
        return qobject_cast<T *>(open(identifier, title));
    }
    template <class T> T *top() const { return qobject_cast<T *>(nav->topViewController()); }

    // Types a phone and password on the login screen, sends, and waits until its reply was handled.
    void logInThrough(LoginViewController *login);

protected:
    // The settings file and data folder: in a temporary folder of their own unless a fixture
    // lays them out otherwise.
    virtual void makeFolders();
    virtual void dropFolders();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The account tests' student, as a finished login stores it: id 20001, phone "13856012345" and
// the token "kept-token".
ZRLoginData accountStudent();

// What the app hands to the platform, recorded: links opened, numbers dialled, shares and QQ
// chats. Installed while it lives.
struct PlatformStandIns {
    RecordingLinkOpener opener;
    RecordingDialler dialler;
    LocalSocialShareService share;
    QQChatClient qq;

    PlatformStandIns();
    ~PlatformStandIns();
    PlatformStandIns(const PlatformStandIns &) = delete;
    PlatformStandIns &operator=(const PlatformStandIns &) = delete;
};

// The class names of a stack's screens, bottom first.
QStringList classNames(const NavigationController *nav);

} // namespace kelo::test
