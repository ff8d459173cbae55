#pragma once
// The root frame in the app's window against the fake server, for the frame, side-bar and Mine-tab
// tests: the real login screen, the frame's own screens and stand-ins for the screens of later
// modules, registered under their identifiers.
#include "AccountScreens.h"
#include "AppContext.h"
#include "root/MineMenu.h"
#include "root/MyViewController.h"
#include "launch/RootFrame.h"
#include "root/RootScreens.h"
#include "root/RootViewController.h"
#include "root/SideBarViewController.h"
#include "root/TabBarController.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "login/LoginViewController.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace kelo::test {

// A screen of a later module: its storyboard identifier tells which one it stands for.
class StubScreen : public ModelViewController {};

inline const QString kBalancePath = QStringLiteral("/v1/api/stu/account/balance");
inline const QString kFavorSumPath = QStringLiteral("/v1/api/stu/favor/sum");
inline const QString kLoginPath = QStringLiteral("/v1/api/stu/login");

inline QStringList laterScreenIdentifiers()
{
    using namespace MineMenu;
    return {userAccountInfoIdentifier(), accoutBalanceIdentifier(), myJobIdentifier(),
            myCollectionIdentifier(),    myResumeIdentifier(),      feedBackIdentifier(),
            inviteFriendsIdentifier(),   aboutIdentifier(),         applyWithdrawIdentifier(),
            setWithdrawAccountIdentifier()};
}

inline void registerStubScreens()
{
    for (const QString &identifier : laterScreenIdentifiers())
        Storyboard::main().registerScreen(identifier, QUrl(), [] { return static_cast<ViewController *>(new StubScreen); });
}

inline ZRStudentInfo student(int sex = 1, int isBank = 1)
{
    ZRStudentInfo stu;
    stu.id = 10086;
    stu.loginName = QStringLiteral("小禾同学");
    stu.phone = QStringLiteral("13856012345");
    stu.photoscale = QStringLiteral("/upload/stu/photo/10086_s.jpg");
    stu.sex = sex;
    stu.isBank = isBank;
    return stu;
}

inline void logInAs(const ZRStudentInfo &stu)
{
    ZRLoginData login;
    login.stu = stu;
    login.token = QStringLiteral("token-1");
    login.ispwd = 1;
    ProjectUtil::saveLoginInfoWith(login);
}

class RootFrameFixture {
public:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<fake::FakeServer> server;
    std::unique_ptr<AppDelegate> app;
    QPointer<NavigationController> outer;
    QPointer<RootViewController> root;

    static void registerScreens()
    {
        registerAccountScreens(Storyboard::main());
        registerRootScreens(Storyboard::main());
        registerStubScreens();
    }

    void init()
    {
        AppContext::reset();
        dir = std::make_unique<QTemporaryDir>();
        AppContext::setSettingsFilePath(dir->filePath(QStringLiteral("settings.ini")));
        AppContext::setDataDir(dir->path());
        server = startFakeServer();
        app = std::make_unique<AppDelegate>();
        app->window()->feedback()->clearRecord();
    }

    void cleanup()
    {
        app.reset();
        server.reset();
        AppContext::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the frame as the launch screens do and waits for the fetch of its appearance.
    void openFrame()
    {
        outer = openRootFrame(app->window());
        QVERIFY(outer);
        root = qobject_cast<RootViewController *>(outer->rootViewController());
        QVERIFY(root);
        QVERIFY(root->isInWindow());
    }

    TabBarController *tabBar() const { return root->contentViewController(); }
    SideBarViewController *sideBar() const { return root->leftMenuViewController(); }
    NavigationController *mineNav() const { return tabBar()->navigationControllerAt(MainTabMine); }
    MyViewController *mine() const { return qobject_cast<MyViewController *>(mineNav()->rootViewController()); }

    int balanceRequests() const { return server->requestCount(kBalancePath); }
    QStringList windowToasts() const { return app->window()->feedback()->toastMessages(); }
    AlertView *currentAlert() const { return app->window()->currentAlert(); }

    // Types a phone and password on the login screen and waits until its reply was handled.
    void logInThrough(LoginViewController *login)
    {
        QVERIFY(login);
        QPointer<ViewFeedback> feedback = login->feedback();
        login->phoneEdited(QStringLiteral("13856012345"));
        login->passEdited(QStringLiteral("123456"));
        const int before = server->requestCount(kLoginPath);
        login->loginAction();
        QTRY_COMPARE(server->requestCount(kLoginPath), before + 1);
        QTRY_VERIFY(feedback.isNull() || !feedback->progressVisible());
    }
};

} // namespace kelo::test
