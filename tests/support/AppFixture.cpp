/*
 * Gives each test a fresh settings file and data folder, a fake server and a new AppDelegate, and
 * tears them down in the reverse order. init must run before the feedback, alert and stack
 * helpers, since they all go through app->window(). The helpers put screens on a
 * NavigationController set as the window root and drive a login through a LoginViewController.
 * PlatformStandIns swaps the platform services for its own members while it lives.
 */
#include "AppFixture.h"

#include "AppContext.h"
#include "base/AlertView.h"
#include "base/PlatformServices.h"
#include "base/Window.h"
#include "launch/PlatformClients.h"
#include "login/LoginViewController.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>
#include <QtTest>

namespace kelo::test {

namespace {
const QString kLoginPath = QStringLiteral("/v1/api/stu/login");
}

void AppFixture::init(const std::function<void()> &beforeApp)
{
    makeFolders();
    server = startFakeServer();
    // beforeApp runs once the folders and server exist but before the AppDelegate is built, so
    // anything it sets up is already in place when the app is constructed.
    if (beforeApp)
        beforeApp();
    app = std::make_unique<AppDelegate>();
    windowFeedback()->clearRecord();
}

void AppFixture::cleanup()
{
    app.reset();
    // Runs the deleteLater deletions queued by the app's teardown now, so those objects are gone
    // before the server and folders are dropped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    nav = nullptr;
    server.reset();
    // The window's feedback lives as long as the process, but the replies that would have ended
    // its progress ("保存中...") went with the app: the next test's window must not start held.
    ViewFeedback::window()->hiddenProgress();
    dropFolders();
}

void AppFixture::makeFolders()
{
    // Resetting first keeps paths set by an earlier test from carrying over.
    AppContext::reset();
    m_dir = std::make_unique<QTemporaryDir>();
    AppContext::setSettingsFilePath(m_dir->filePath(QStringLiteral("settings.ini")));
    AppContext::setDataDir(m_dir->path());
}

void AppFixture::dropFolders()
{
    AppContext::reset();
    m_dir.reset();
}

ViewFeedback *AppFixture::windowFeedback() const { return app->window()->feedback(); }

QStringList AppFixture::windowToasts() const { return windowFeedback()->toastMessages(); }

AlertView *AppFixture::currentAlert() const { return app->window()->currentAlert(); }

NavigationController *AppFixture::showStack(ViewController *root)
{
    nav = new NavigationController(root);
    app->window()->setRootViewController(nav);
    return nav;
}

ViewController *AppFixture::open(const QString &identifier, const QString &title,
                                 const std::function<void(ViewController *)> &configure, ViewController *bottom)
{
    // Without a bottom screen, an OpenedScreen becomes the root, so the pushed screen is never the
    // bottom of the stack.
    showStack(bottom ? bottom : new OpenedScreen);
    return nav->topViewController()->pushStoryboardScreen(identifier, title, configure);
}

void AppFixture::logInThrough(LoginViewController *login)
{
    QVERIFY(login);
    // QPointer because the login screen may be destroyed once login succeeds; the wait below ends
    // either when it is gone or when its progress is hidden.
    QPointer<ViewFeedback> feedback = login->feedback();
    login->phoneEdited(QStringLiteral("13856012345"));
    login->passEdited(QStringLiteral("123456"));
    // Counting first lets the wait check for exactly one new login request.
    const int before = server->requestCount(kLoginPath);
    login->loginAction();
    QTRY_COMPARE_WITH_TIMEOUT(server->requestCount(kLoginPath), before + 1, test::kReplyWithinMs);
    QTRY_VERIFY_WITH_TIMEOUT(feedback.isNull() || !feedback->progressVisible(), test::kReplyWithinMs);
}

ZRLoginData accountStudent()
{
    return loginRecord(20001, QStringLiteral("kept-token"), QStringLiteral("13856012345"));
}

PlatformStandIns::PlatformStandIns()
{
    // Each setter gets a member's address, which is why the destructor sets them back to nullptr
    // before the members go away.
    services::setLinkOpener(&opener);
    services::setDialler(&dialler);
    services::setSocialShare(&share);
    services::setQQChat(&qq);
}

PlatformStandIns::~PlatformStandIns()
{
    services::setLinkOpener(nullptr);
    services::setDialler(nullptr);
    services::setSocialShare(nullptr);
    services::setQQChat(nullptr);
}

QStringList classNames(const NavigationController *nav)
{
    QStringList names;
    // Names come out in viewControllers() order.
    for (const ViewController *c : nav->viewControllers())
        names << c->className();
    return names;
}

} // namespace kelo::test
