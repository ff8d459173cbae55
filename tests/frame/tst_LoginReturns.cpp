// Where a successful login goes back to, over the stacks the app builds: the root frame's outer
// stack and a tab's stack, with the real login and password-change screens and stand-ins of later
// screens pushed through the storyboard registry.
#include "RootFrameFixture.h"
#include "login/ChangeLoginPassViewController.h"

using namespace kelo;

namespace {
const QString kChange = QStringLiteral("ChangeLoginPassViewController");
const QString kAccountInfo = MineMenu::userAccountInfoIdentifier();
const QString kAbout = MineMenu::aboutIdentifier();
constexpr int kOuter = -1;

// The stack by storyboard identifier (class name for a screen made without the registry).
QStringList names(const NavigationController *nav)
{
    QStringList list;
    for (const ViewController *c : nav->viewControllers())
        list << (c->storyboardIdentifier().isEmpty() ? c->className() : c->storyboardIdentifier());
    return list;
}
} // namespace

class tst_LoginReturns : public QObject {
    Q_OBJECT
    test::RootFrameFixture f;

    NavigationController *stack(int where) const
    {
        return where == kOuter ? f.outer.data() : f.tabBar()->navigationControllerAt(where);
    }

private slots:
    void initTestCase() { test::RootFrameFixture::registerScreens(); }
    void init() { f.init(); }
    void cleanup() { f.cleanup(); }

    void backAfterTheLogin_data()
    {
        QTest::addColumn<int>("where");        // the outer stack or a tab's
        QTest::addColumn<QStringList>("pushed"); // over the stack's first screen, in order
        QTest::addColumn<QStringList>("after");  // the stack once the login is done
        const QString frame = QStringLiteral("RootViewController");
        const QString mine = QStringLiteral("MyViewController");
        QTest::newRow("from the side bar: back to the frame") << kOuter << QStringList{} << QStringList{frame};
        QTest::newRow("over the Mine tab: back to it") << int(MainTabMine) << QStringList{} << QStringList{mine};
        QTest::newRow("over a screen on a tab: one back")
            << int(MainTabMine) << QStringList{kAccountInfo} << QStringList{mine, kAccountInfo};
        QTest::newRow("over two screens on the outer stack: one back")
            << kOuter << QStringList{kAccountInfo, kAbout} << QStringList{frame, kAccountInfo, kAbout};
        QTest::newRow("over the password change on the outer stack: to the frame")
            << kOuter << QStringList{kAccountInfo, kChange} << QStringList{frame};
        QTest::newRow("over the password change on a tab: to the tab's first screen")
            << int(MainTabMine) << QStringList{kAccountInfo, kChange} << QStringList{mine};
        QTest::newRow("over a screen above the password change: one back")
            << int(MainTabMine) << QStringList{kChange, kAbout} << QStringList{mine, kChange, kAbout};
    }

    void backAfterTheLogin()
    {
        QFETCH(int, where);
        QFETCH(QStringList, pushed);
        QFETCH(QStringList, after);
        f.openFrame();
        if (where != kOuter)
            f.tabBar()->selectTab(where);
        NavigationController *nav = stack(where);
        for (const QString &identifier : pushed)
            QVERIFY(nav->topViewController()->pushStoryboardScreen(identifier, QStringLiteral("x")));
        QCOMPARE(nav->depth(), pushed.size() + 1);

        // Over the frame itself the side bar is what opens the login.
        auto *opener = qobject_cast<ModelController *>(nav->topViewController());
        if (!opener && where == kOuter)
            opener = f.sideBar();
        QVERIFY(opener);
        int runs = 0;
        QStringList stackWhenRun;
        auto *login = qobject_cast<LoginViewController *>(opener->jumpToLoginAndSuccessAction([&] {
            ++runs;
            stackWhenRun = names(nav);
        }));
        QVERIFY(login);
        QCOMPARE(nav->topViewController(), login);
        f.logInThrough(login);
        QVERIFY(ProjectUtil::isLoggedIn());
        QCOMPARE(names(nav), after);
        QCOMPARE(runs, 1);
        QCOMPARE(stackWhenRun, after);
    }

    // The whole road of a password change opened from the side bar: the change empties the stack
    // and logs out, the side bar asks to log in again, and the login lands on the frame.
    void aPasswordChangeFromTheSideBarEndsOnTheFrame()
    {
        test::logInAs(test::student());
        f.openFrame();
        QVERIFY(f.root->pushStoryboardScreen(kAccountInfo, QStringLiteral("个人信息")));
        auto *change = qobject_cast<ChangeLoginPassViewController *>(
            f.outer->topViewController()->pushStoryboardScreen(kChange, QStringLiteral("修改密码")));
        QVERIFY(change);
        QCOMPARE(names(f.outer), (QStringList{QStringLiteral("RootViewController"), kAccountInfo, kChange}));
        change->oldPassEdited(QStringLiteral("123456"));
        change->passEdited(QStringLiteral("654321"));
        change->finishAction();
        QTRY_VERIFY(f.currentAlert());
        QVERIFY(!ProjectUtil::isLoggedIn());
        QCOMPARE(f.outer->depth(), 1);
        f.currentAlert()->clickButtonAtIndex(1);
        auto *login = qobject_cast<LoginViewController *>(f.outer->topViewController());
        QVERIFY(login);
        f.logInThrough(login);
        QVERIFY(ProjectUtil::isLoggedIn());
        QCOMPARE(names(f.outer), QStringList{QStringLiteral("RootViewController")});
    }
};

QTEST_MAIN(tst_LoginReturns)
#include "tst_LoginReturns.moc"
