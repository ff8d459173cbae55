// The side bar against the fake server: its two headers, the balance and favourites suffixes,
// the rows (login first where needed, pushed on the outer stack) and the password-change answer.
#include "RootFrameFixture.h"

using namespace kelo;
using test::kBalancePath;
using test::kFavorSumPath;

// Every test runs on the one fixture, which init sets up before it and cleanup tears down after
// it; the two helpers below are how the tests wait for the side bar's fetch to land before
// checking it.
class tst_SideBar : public QObject {
    Q_OBJECT
    test::RootFrameFixture f;

    // Shows the menu (the will-show refresh) and waits for the reload of its fetch.
    void showMenuAndWait()
    {
        // The spy is made before the menu is presented, so a reload that presenting sets off is
        // still caught.
        QSignalSpy reloaded(f.sideBar(), &SideBarViewController::tableReloaded);
        // The count taken before showing lets the check below demand exactly one new balance
        // request from this showing; a guest sends none, so the check is made only when logged in.
        const int before = f.balanceRequests();
        f.root->presentLeftMenuViewController();
        QTRY_VERIFY_WITH_TIMEOUT(!reloaded.isEmpty(), test::kReplyWithinMs);
        if (ProjectUtil::isLoggedIn())
            QCOMPARE(f.balanceRequests(), before + 1);
    }

    // Opens the frame and waits for the fetch its appearance sends, if any.
    void openFrameSettled()
    {
        f.openFrame();
        // A guest's frame sends no fetch and no reload would come, so only a logged-in run waits
        // here.
        if (ProjectUtil::isLoggedIn()) {
            QSignalSpy reloaded(f.sideBar(), &SideBarViewController::tableReloaded);
            QTRY_VERIFY_WITH_TIMEOUT(!reloaded.isEmpty(), test::kReplyWithinMs);
        }
    }

private slots:
    // Registering the screens is done once for the whole run, before the first test's init.
    void initTestCase() { test::RootFrameFixture::registerScreens(); }
    void init() { f.init(); }
    void cleanup() { f.cleanup(); }

    void guestSeesTheLoginHeaderAndNoSuffixes()
    {
        openFrameSettled();
        f.root->presentLeftMenuViewController();
        SideBarViewController *bar = f.sideBar();
        QVERIFY(!bar->header().value(QStringLiteral("loggedIn")).toBool());
        // A guest asks for no balance, even with the menu shown.
        QCOMPARE(f.balanceRequests(), 0);
        // Sections 1 and 2 of dataArr are the tappable rows; none of them carries a suffix for a
        // guest.
        for (int section = 1; section <= 2; ++section)
            for (int row = 0; row < bar->dataArr().at(section).size(); ++row)
                QCOMPARE(bar->suffixForRow(section, row), QString());
        const QVariantList sections = bar->sections();
        // The header is not one of sections(): its first list holds the wallet row that dataArr
        // keeps in section 1, so the seven names run wallet through about.
        QCOMPARE(sections.size(), 2);
        QCOMPARE(test::rowNames(sections),
                 (QStringList{QStringLiteral("我的钱包"), QStringLiteral("我的兼职"), QStringLiteral("我的收藏"),
                              QStringLiteral("我的简历"), QStringLiteral("意见反馈"), QStringLiteral("邀请好友"),
                              QStringLiteral("关于")}));
    }

    void loggedInHeader_data()
    {
        // Sex 1 and 2 pick their icons and 0 picks none; absentTexts blanks the student's name and
        // phone before logging in.
        QTest::addColumn<int>("sex");
        QTest::addColumn<bool>("absentTexts");
        QTest::addColumn<QString>("sexImage");
        QTest::newRow("male") << 1 << false << QStringLiteral("wode_nan");
        QTest::newRow("female") << 2 << false << QStringLiteral("wode_nv");
        QTest::newRow("no sex: no icon") << 0 << false << QString();
        QTest::newRow("absent name and phone") << 1 << true << QStringLiteral("wode_nan");
    }

    void loggedInHeader()
    {
        QFETCH(int, sex);
        QFETCH(bool, absentTexts);
        QFETCH(QString, sexImage);
        ZRStudentInfo stu = test::student(sex);
        if (absentTexts) {
            stu.loginName = QString();
            stu.phone = QString();
        }
        test::logInAs(stu);
        openFrameSettled();
        const QVariantMap header = f.sideBar()->header();
        QVERIFY(header.value(QStringLiteral("loggedIn")).toBool());
        QCOMPARE(header.value(QStringLiteral("loginName")).toString(), absentTexts ? QString() : stu.loginName);
        QCOMPARE(header.value(QStringLiteral("phone")).toString(), absentTexts ? QString() : stu.phone);
        // A blank name must come out as an empty string, never as the word "null".
        QVERIFY(!header.value(QStringLiteral("loginName")).toString().contains(QLatin1String("null")));
        const QString image = header.value(QStringLiteral("sexImage")).toString();
        if (sexImage.isEmpty())
            QVERIFY(image.isEmpty());
        else
            QVERIFY(image.endsWith(sexImage + QStringLiteral(".svg")));
        const QStringList avatars = header.value(QStringLiteral("avatarSources")).toStringList();
        // The first avatar source is the fake server's base URL joined to the student's photoscale
        // path; the second is the user_mjtx.svg image.
        QCOMPARE(avatars.value(0), f.server->baseUrl().toString() + stu.photoscale);
        QVERIFY(avatars.value(1).endsWith(QLatin1String("user_mjtx.svg")));
    }

    void suffixes_data()
    {
        // An undefined value means the server is made to fail that part instead of answering it.
        QTest::addColumn<QJsonValue>("balance");      // undefined: the part fails
        QTest::addColumn<QJsonValue>("favornum");
        QTest::addColumn<QString>("walletSuffix");
        QTest::addColumn<QString>("favouritesSuffix");
        QTest::addColumn<QString>("toast");

        // The balance is shown with two decimals, so 12.5 reads "（余额12.50元）", and the favourites
        // count is shown bare, so 3 reads "（3）".
        QTest::newRow("zero balance, no favourites") << QJsonValue(0) << QJsonValue(0) << QStringLiteral("（余额0.00元）")
                                                     << QStringLiteral("（0）") << QString();
        QTest::newRow("12.5 and 3") << QJsonValue(12.5) << QJsonValue(3) << QStringLiteral("（余额12.50元）")
                                    << QStringLiteral("（3）") << QString();
        // Unknown is not zero: a failed part shows no amount, and the other's value goes too.
        QTest::newRow("balance part failed") << QJsonValue(QJsonValue::Undefined) << QJsonValue(3) << QString()
                                             << QString() << QStringLiteral("余额查询失败");
        // Either part failing blanks both suffixes and leaves one toast with the fault's message,
        // the same text whichever part failed.
        QTest::newRow("favourites part failed") << QJsonValue(12.5) << QJsonValue(QJsonValue::Undefined) << QString()
                                                << QString() << QStringLiteral("余额查询失败");
    }

    void suffixes()
    {
        QFETCH(QJsonValue, balance);
        QFETCH(QJsonValue, favornum);
        QFETCH(QString, walletSuffix);
        QFETCH(QString, favouritesSuffix);
        QFETCH(QString, toast);
        if (balance.isUndefined())
            f.server->setFault(kBalancePath, fake::Fault::envelope(500, QStringLiteral("余额查询失败")));
        else
            f.server->setReplyData(kBalancePath, balance);
        if (favornum.isUndefined())
            f.server->setFault(kFavorSumPath, fake::Fault::envelope(500, QStringLiteral("余额查询失败")));
        else
            f.server->setReplyData(kFavorSumPath, favornum);
        test::logInAs(test::student());
        openFrameSettled();
        // Toasts from the opening fetch are dropped here, so the compare at the end sees only what
        // this showing of the menu produced.
        f.app->window()->feedback()->clearRecord();
        showMenuAndWait();

        SideBarViewController *bar = f.sideBar();
        QCOMPARE(bar->suffixForRow(1, 0), walletSuffix);
        QCOMPARE(bar->suffixForRow(1, 2), favouritesSuffix);
        // Only the wallet and favourites rows take a suffix; sign-ups and the first row of section
        // 2 stay empty.
        QCOMPARE(bar->suffixForRow(1, 1), QString());
        QCOMPARE(bar->suffixForRow(2, 0), QString());
        const QVariantList rows = bar->sections().value(0).toList();
        QCOMPARE(rows.value(0).toMap().value(QStringLiteral("suffix")).toString(), walletSuffix);
        // A null toast column means no toast at all.
        QCOMPARE(f.windowToasts(), toast.isNull() ? QStringList() : QStringList{toast});
    }

    void sessionLostTurnsTheHeaderToTheGuests()
    {
        // A 302 on the favourites count ends the session: the app logs out without a toast, and
        // the header and suffixes go back to the guest's.
        f.server->setFault(kFavorSumPath, fake::Fault::envelope(302, QStringLiteral("x")));
        test::logInAs(test::student());
        openFrameSettled();
        // The logout follows the reply, so it is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!ProjectUtil::isLoggedIn(), test::kReplyWithinMs);
        QVERIFY(!f.sideBar()->header().value(QStringLiteral("loggedIn")).toBool());
        QCOMPARE(f.sideBar()->suffixForRow(1, 0), QString());
        QVERIFY(f.windowToasts().isEmpty());
    }

    // A 301 to the balance load of either menu: "立即升级" opens the address that reply carries,
    // and says "升级地址错误" where it carries none (the alert shows once a run, so a silent
    // button would leave no way to the update).
    void forcedUpdateFromTheBalanceLoad_data()
    {
        QTest::addColumn<bool>("mineTab");
        QTest::addColumn<QJsonValue>("address");
        QTest::addColumn<QList<QUrl>>("opened");
        QTest::addColumn<QStringList>("toasts");
        // The same address is both the fault's data and the one URL expected to be opened.
        const QString address = QStringLiteral("https://www.kelo.cn/app/update");
        for (bool mineTab : {false, true}) {
            const char *menu = mineTab ? "Mine tab" : "side bar";
            QTest::addRow("%s, address", menu) << mineTab << QJsonValue(address) << QList<QUrl>{QUrl(address)}
                                               << QStringList();
            QTest::addRow("%s, no address", menu) << mineTab << QJsonValue(QJsonValue::Null) << QList<QUrl>()
                                                  << QStringList{QStringLiteral("升级地址错误")};
        }
    }

    void forcedUpdateFromTheBalanceLoad()
    {
        QFETCH(bool, mineTab);
        QFETCH(QJsonValue, address);
        QFETCH(QList<QUrl>, opened);
        QFETCH(QStringList, toasts);
        test::PlatformStandIns platform;
        fake::Fault fault = fake::Fault::envelope(301, QStringLiteral("请升级到最新版本"));
        fault.data = address;
        test::logInAs(test::student());
        // For the Mine tab the fault is set only after the frame has settled, so the side bar's
        // opening load succeeds and only the tab's own balance load gets the 301; for the side bar
        // the fault is set first so the opening load gets it.
        if (mineTab) {
            openFrameSettled();
            f.server->setFault(kBalancePath, fault);
            f.tabBar()->selectTab(MainTabMine);
        } else {
            f.server->setFault(kBalancePath, fault);
            openFrameSettled();
        }
        QTRY_VERIFY(f.currentAlert());
        QCOMPARE(f.currentAlert()->message(), QStringLiteral("请升级到最新版本"));
        // Cleared so that only the toast from the button tap is compared.
        f.windowFeedback()->clearRecord();
        // Index 1 is the button the test expects to open the address.
        f.currentAlert()->clickButtonAtIndex(1);
        QCOMPARE(platform.opener.opened, opened);
        QCOMPARE(f.windowToasts(), toasts);
        QVERIFY(!f.currentAlert());
        // Whichever way the button goes, the app keeps running and shows no balance amount.
        QVERIFY(!f.app->window()->isExiting());
        QCOMPARE(mineTab ? f.mine()->balanceAmountText() : f.sideBar()->suffixForRow(1, 0), QString());
    }

    void guestRowsThatNeedALoginOpenTheLoginScreen_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        // The header, section 0, needs a login just as the first four rows of section 1 do.
        QTest::newRow("header") << 0 << 0;
        QTest::newRow("wallet") << 1 << 0;
        QTest::newRow("sign-ups") << 1 << 1;
        QTest::newRow("favourites") << 1 << 2;
        QTest::newRow("résumé") << 1 << 3;
    }

    void guestRowsThatNeedALoginOpenTheLoginScreen()
    {
        QFETCH(int, section);
        QFETCH(int, row);
        openFrameSettled();
        f.root->presentLeftMenuViewController();
        f.sideBar()->didSelectRowAtIndexPath(section, row);
        // The login screen goes on the outer stack, over the whole frame.
        auto *login = qobject_cast<LoginViewController *>(f.outer->topViewController());
        QVERIFY(login);
        QCOMPARE(login->title(), QStringLiteral("登录"));
        QCOMPARE(f.outer->depth(), 2);
        // The login keeps an action to run on success; what it does is checked after logInThrough.
        QVERIFY(login->hasLoginSuccessAction());

        // After the login: back on the frame, balance and favourites fetched, the row not opened.
        QSignalSpy reloaded(f.sideBar(), &SideBarViewController::tableReloaded);
        f.logInThrough(login);
        QCOMPARE(f.outer->depth(), 1);
        QCOMPARE(f.outer->topViewController(), f.root.data());
        // Once logged in, the frame asks for the balance, and the wallet suffix fills in from the
        // reply.
        QTRY_VERIFY_WITH_TIMEOUT(f.balanceRequests() >= 1, test::kReplyWithinMs);
        QTRY_VERIFY(f.sideBar()->suffixForRow(1, 0).startsWith(QStringLiteral("（余额")));
        QVERIFY(f.sideBar()->header().value(QStringLiteral("loggedIn")).toBool());
        // The depth is still 1 after the fetch: the row tapped as a guest was not opened after the
        // login.
        QCOMPARE(f.outer->depth(), 1);
    }

    void rowsOpenTheirScreensOnTheOuterStack_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("title");
        using namespace MineMenu;
        // Section 1 rows and the header are tried logged in; section 2 rows open for a guest too,
        // and about is tried both ways.
        QTest::newRow("header") << true << 0 << 0 << userAccountInfoIdentifier() << QStringLiteral("个人信息");
        QTest::newRow("wallet") << true << 1 << 0 << accoutBalanceIdentifier() << QStringLiteral("账户余额");
        QTest::newRow("sign-ups") << true << 1 << 1 << myJobIdentifier() << QStringLiteral("我的兼职");
        QTest::newRow("favourites") << true << 1 << 2 << myCollectionIdentifier() << QStringLiteral("我的收藏");
        QTest::newRow("résumé") << true << 1 << 3 << myResumeIdentifier() << QStringLiteral("我的简历");
        QTest::newRow("feedback, guest") << false << 2 << 0 << feedBackIdentifier() << QStringLiteral("意见反馈");
        QTest::newRow("invite, guest") << false << 2 << 1 << inviteFriendsIdentifier() << QStringLiteral("邀请好友");
        QTest::newRow("about, guest") << false << 2 << 2 << aboutIdentifier() << QStringLiteral("关于");
        QTest::newRow("about, logged in") << true << 2 << 2 << aboutIdentifier() << QStringLiteral("关于");
    }

    void rowsOpenTheirScreensOnTheOuterStack()
    {
        QFETCH(bool, loggedIn);
        QFETCH(int, section);
        QFETCH(int, row);
        QFETCH(QString, identifier);
        QFETCH(QString, title);
        if (loggedIn)
            test::logInAs(test::student());
        openFrameSettled();
        f.root->presentLeftMenuViewController();
        f.sideBar()->didSelectRowAtIndexPath(section, row);
        // Each row pushes one screen onto the outer stack, found by its storyboard identifier and
        // title.
        QCOMPARE(f.outer->depth(), 2);
        ViewController *top = f.outer->topViewController();
        QCOMPARE(top->storyboardIdentifier(), identifier);
        QCOMPARE(top->title(), title);
        // Above the whole frame: no tab's stack changed.
        for (int tab = 0; tab < MainTabCount; ++tab)
            QCOMPARE(f.tabBar()->navigationControllerAt(tab)->depth(), 1);
        // Covered by the pushed screen, the frame leaves the window.
        QVERIFY(!f.root->isInWindow());
    }

    void aScreenNotBuiltYetIsAnnounced()
    {
        // With no screen registered under about's identifier, the tap pushes nothing and tells the
        // student instead.
        Storyboard::main().unregisterScreen(MineMenu::aboutIdentifier());
        openFrameSettled();
        f.sideBar()->didSelectRowAtIndexPath(2, 2);
        QCOMPARE(f.outer->depth(), 1);
        // The toast goes to the side bar's own feedback, not the window's.
        QCOMPARE(f.sideBar()->feedback()->toastMessages(), QStringList{notYetAvailableText()});
        // Storyboard::main is shared by the whole run, so the stub screens are registered again
        // for the tests after this one.
        test::registerStubScreens();
    }
};

QTEST_MAIN(tst_SideBar)
#include "tst_SideBar.moc"
