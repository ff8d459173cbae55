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
#include "AppFixture.h"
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
#include <QtTest>
#include <memory>

namespace kelo::test {

// A screen of a later module: its storyboard identifier tells which one it stands for.
class StubScreen : public ModelViewController {};

inline const QString kBalancePath = QStringLiteral("/v1/api/stu/account/balance");
inline const QString kFavorSumPath = QStringLiteral("/v1/api/stu/favor/sum");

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

// The names of a menu's rows, section after section.
inline QStringList rowNames(const QVariantList &sections)
{
    QStringList names;
    for (const QVariant &section : sections)
        for (const QVariant &row : section.toList())
            names << row.toMap().value(QStringLiteral("name")).toString();
    return names;
}

class RootFrameFixture : public AppFixture {
public:
    QPointer<NavigationController> outer;
    QPointer<RootViewController> root;

    static void registerScreens()
    {
        registerAccountScreens(Storyboard::main());
        registerRootScreens(Storyboard::main());
        registerStubScreens();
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
};

} // namespace kelo::test
