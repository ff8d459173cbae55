// The Mine tab against the fake server: its headers and balance, rows pushed on the tab's own
// stack (login first where needed), the withdrawal button and its alert, and which screen answers
// a password change.
#include "QuickSupport.h"
#include "RootFrameFixture.h"
#include "root/RootImages.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>

using namespace kelo;
using test::kBalancePath;
using test::kFavorSumPath;

// Each slot gets the fixture reset by init() and cleanup(), which QtTest runs around every test
// function and every data row, so state such as the login or server faults set in one row does not
// reach the next; tests reach the Mine tab through openMineTab() and read its stack through
// mineTop().
class tst_MyView : public QObject {
    Q_OBJECT
    test::RootFrameFixture f;

    // Opens the frame on the Mine tab and waits for the fetch of its appearance.
    void openMineTab()
    {
        f.openFrame();
        // The spy has to exist before the tab is selected, or the reload done while the tab is
        // first built would be missed and the count below would wait for a reload that never
        // comes.
        QSignalSpy reloaded(f.mine(), &MyViewController::tableReloaded);
        f.tabBar()->selectTab(MainTabMine);
        // Checked before waiting so that a tab that never reached the window fails here rather
        // than as a timeout.
        QVERIFY(f.mine()->isInWindow());
        // Built (one reload), then for a student the fetch's reply (another).
        QTRY_VERIFY_WITH_TIMEOUT(reloaded.size() >= (ProjectUtil::isLoggedIn() ? 2 : 1),
                                 test::kReplyWithinMs);
    }

    // The Mine tab's own stack, not the outer one; screens opened from its rows are expected here.
    ViewController *mineTop() const { return f.mineNav()->topViewController(); }

private slots:
    // Registration is done once for the whole run because the storyboard registry outlives each
    // fixture reset.
    void initTestCase() { test::RootFrameFixture::registerScreens(); }
    void init() { f.init(); }
    void cleanup() { f.cleanup(); }

    void guestHeaderAndRows()
    {
        openMineTab();
        MyViewController *mine = f.mine();
        QVERIFY(!mine->header().value(QStringLiteral("loggedIn")).toBool());
        // A guest never asks for the balance, so the counter stays at zero.
        QCOMPARE(f.balanceRequests(), 0);
        // Five sections, the header being section 0; section 1 holds the sign-up and favourites
        // rows, and a guest's favourites row has no detail.
        QCOMPARE(mine->numberOfSections(), 5);
        QCOMPARE(mine->numberOfRowsInSection(1), 2);
        QCOMPARE(mine->detailForRow(1, 1), QString());
        // The side bar's menu without the wallet row.
        QCOMPARE(test::rowNames(mine->sections()),
                 (QStringList{QStringLiteral("我的兼职"), QStringLiteral("我的收藏"), QStringLiteral("我的简历"),
                              QStringLiteral("意见反馈"), QStringLiteral("邀请好友"), QStringLiteral("关于")}));
        // While the Mine tab shows, it hides its navigation bar and the root frame's pan gesture
        // is off.
        QVERIFY(mine->isNavigationBarHidden());
        QVERIFY(!f.root->isPanGestureEnabled());
    }

    void loggedInHeaderAndBalance_data()
    {
        // An undefined value is the failure row: the test body turns it into a server fault
        // instead of reply data.
        QTest::addColumn<QJsonValue>("balance"); // undefined: the part fails
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("favourites");
        QTest::newRow("zero") << QJsonValue(0) << QStringLiteral("0.00") << QStringLiteral("3");
        QTest::newRow("12.5") << QJsonValue(12.5) << QStringLiteral("12.50") << QStringLiteral("3");
        // Unknown is not zero: no "0.00" and no count after a failure.
        QTest::newRow("failed") << QJsonValue(QJsonValue::Undefined) << QString() << QString();
    }

    void loggedInHeaderAndBalance()
    {
        QFETCH(QJsonValue, balance);
        QFETCH(QString, amount);
        QFETCH(QString, favourites);
        // The reply or fault must be set before the login and the tab opening, since both trigger
        // the balance fetch.
        if (balance.isUndefined())
            f.server->setFault(kBalancePath, fake::Fault::status(500));
        else
            f.server->setReplyData(kBalancePath, balance);
        test::logInAs(test::student(2));
        openMineTab();
        MyViewController *mine = f.mine();
        const QVariantMap header = mine->header();
        QVERIFY(header.value(QStringLiteral("loggedIn")).toBool());
        QCOMPARE(header.value(QStringLiteral("loginName")).toString(), QStringLiteral("小禾同学"));
        QCOMPARE(header.value(QStringLiteral("phone")).toString(), QStringLiteral("13856012345"));
        QVERIFY(header.value(QStringLiteral("sexImage")).toString().endsWith(QLatin1String("wode_nv.svg")));
        // The amount is shown with two decimals, so 12.5 reads "12.50" and 0 reads "0.00"; after a
        // failure it stays empty instead of showing zero.
        QCOMPARE(mine->balanceAmountText(), amount);
        QCOMPARE(mine->detailForRow(1, 1), favourites);
        // sections() leaves out the header, so its entry 0 is table section 1 and its second row
        // is the favourites row; the test expects the model and detailForRow() to agree.
        QCOMPARE(mine->sections().value(0).toList().value(1).toMap().value(QStringLiteral("detail")).toString(), favourites);
        // The sign-up row carries no detail even when logged in.
        QCOMPARE(mine->detailForRow(1, 0), QString());
    }

    // The sex icon beside the name stands out on the orange band: a good part of it is as far from
    // the band in lightness as the white name is (pink or blue strokes alone were all but invisible).
    void sexIconStandsOutOnTheBand_data()
    {
        QTest::addColumn<QString>("image");
        QTest::newRow("male") << QStringLiteral("wode_nan");
        QTest::newRow("female") << QStringLiteral("wode_nv");
    }

    void sexIconStandsOutOnTheBand()
    {
        QFETCH(QString, image);
        QQmlApplicationEngine engine;
        // The cell is loaded alone at a fixed 375 by 170 size, with a header map holding only the
        // fields the cell reads, so no server or login is involved.
        QQuickWindow *window = test::loadInWindow(
            engine, "Kelo.Frame",
            "MyTopLoginedCell { width: 375; height: 170; header: ({loggedIn: true, loginName: \"小禾同学\", "
            "phone: \"13856012345\", sexImage: \"" + rootImageUrl(image).toUtf8() + "\", avatarSources: []}) }");
        QVERIFY(window);
        QQuickItem *icon = test::findItem(window->contentItem(), QStringLiteral("sexImage"));
        QVERIFY(icon);
        QTRY_COMPARE_WITH_TIMEOUT(icon->property("status").toInt(), 1, test::kImageWithinMs); // Image.Ready
        QCOMPARE(icon->size(), QSizeF(12, 12));
        const QImage shot = window->grabWindow();
        // The icon's 12 by 12 box in window coordinates, the region of the grabbed image that is
        // scanned below.
        const QRect area = icon->mapRectToScene(QRectF(0, 0, 12, 12)).toRect();
        // sRGB relative luminance, and the contrast ratio of two colours.
        const auto luminance = [](const QColor &c) {
            // The standard sRGB transfer curve, turning a 0 to 1 channel into linear light before
            // weighting.
            const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        // The band colour is sampled 4 pixels right of the icon at its vertical centre, a spot
        // taken to be plain band.
        const double band = luminance(shot.pixelColor(area.right() + 4, area.center().y()));
        const double white = luminance(Qt::white);
        // The white name's contrast against the band; for a band luminance of 0.30 this gives 1.05
        // / 0.35 = 3.0.
        const double whiteContrast = (white + 0.05) / (band + 0.05);
        int standingOut = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const double l = luminance(shot.pixelColor(x, y));
                // Dividing the larger by the smaller luminance makes the ratio at least 1 whether
                // the pixel is darker or lighter than the band.
                const double contrast = (std::max(l, band) + 0.05) / (std::min(l, band) + 0.05);
                // A pixel counts when it reaches 80% of the white name's contrast, for instance
                // 2.4 when that contrast is 3.0.
                standingOut += contrast >= 0.8 * whiteContrast;
            }
        // At least a third of the pixels must stand out: of 144 pixels in a 12 by 12 box, 48 or
        // more.
        QVERIFY2(standingOut * 3 >= area.width() * area.height(),
                 qPrintable(QStringLiteral("%1 of %2 pixels stand out").arg(standingOut).arg(area.width() * area.height())));
    }

    // The logged-in header's own layout: the 70-point round avatar at (20, 30), the name 10 points
    // right of it at y 40, the phone below the name.
    void loggedInHeaderLayout()
    {
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::loadInWindow(
            engine, "Kelo.Frame",
            "MyTopLoginedCell { width: 375; height: 170; header: ({loggedIn: true, loginName: \"小禾同学\", "
            "phone: \"13856012345\", sexImage: \"\", avatarSources: []}) }");
        QVERIFY(window);
        const auto sceneRect = [window](const char *name) {
            QQuickItem *item = test::findItem(window->contentItem(), QString::fromLatin1(name));
            // A missing item yields an empty rectangle, so the comparisons fail instead of
            // dereferencing null.
            return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
        };
        QCOMPARE(sceneRect("userAvatarImageView"), QRectF(20, 30, 70, 70));
        QCOMPARE(sceneRect("userNameLabel").left(), 100.0);
        // The phone label starts at y 60, that is 20 points below the name's top at y 40.
        QCOMPARE(sceneRect("userPhoneLabel").topLeft(), QPointF(100, 60));
        QCOMPARE(sceneRect("userPhoneLabel").height(), 20.0);
    }

    void refetchesAtEveryAppearance()
    {
        test::logInAs(test::student());
        openMineTab();
        // Two requests after one opening: the side bar fetches too, not only the Mine tab.
        QTRY_COMPARE_WITH_TIMEOUT(f.balanceRequests(), 2,
                                  test::kReplyWithinMs); // the side bar's and the Mine tab's
        QVERIFY(f.mine()->isTabbarSelected());
        // Section 4 row 0 needs no login, so it pushes a screen and the Mine tab stops being the
        // selected tab.
        f.mine()->didSelectRowAtIndexPath(4, 0);
        QVERIFY(!f.mine()->isTabbarSelected());
        QSignalSpy reloaded(f.mine(), &MyViewController::tableReloaded);
        // Popping without animation brings the Mine tab back into view, which must fetch once
        // more: the third request.
        f.mineNav()->popViewControllerAnimated(false);
        QTRY_VERIFY_WITH_TIMEOUT(!reloaded.isEmpty(), test::kReplyWithinMs);
        QCOMPARE(f.balanceRequests(), 3);
        // Back from a pushed screen the bar hides with animation; from a tab switch without.
        QVERIFY(f.mine()->navigationBarHideAnimated());
        f.tabBar()->selectTab(MainTabHome);
        f.tabBar()->selectTab(MainTabMine);
        QVERIFY(!f.mine()->navigationBarHideAnimated());
    }

    void guestRowsThatNeedALoginOpenTheLoginScreenOnTheTab_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        // Rows that need a login: the header, both rows of section 1 and the résumé row.
        QTest::newRow("header") << 0 << 0;
        QTest::newRow("sign-ups") << 1 << 0;
        QTest::newRow("favourites") << 1 << 1;
        QTest::newRow("résumé") << 2 << 0;
    }

    void guestRowsThatNeedALoginOpenTheLoginScreenOnTheTab()
    {
        QFETCH(int, section);
        QFETCH(int, row);
        openMineTab();
        f.mine()->didSelectRowAtIndexPath(section, row);
        auto *login = qobject_cast<LoginViewController *>(mineTop());
        QVERIFY(login);
        QCOMPARE(login->title(), QStringLiteral("登录"));
        // A login opened from a row carries no success action, which is why the row is not opened
        // after logging in.
        QVERIFY(!login->hasLoginSuccessAction());
        QVERIFY(f.tabBar()->isTabBarHidden());
        // The login goes on the tab's stack and hides the tab bar; the outer stack is untouched.
        QCOMPARE(f.outer->depth(), 1);

        QSignalSpy reloaded(f.mine(), &MyViewController::tableReloaded);
        f.logInThrough(login);
        // Back on the Mine tab, which refreshes as it appears; the row is not opened.
        QCOMPARE(f.mineNav()->depth(), 1);
        // A balance text appearing shows the refresh that follows the login has come back.
        QTRY_VERIFY_WITH_TIMEOUT(!f.mine()->balanceAmountText().isEmpty(), test::kReplyWithinMs);
        QVERIFY(f.mine()->header().value(QStringLiteral("loggedIn")).toBool());
        QCOMPARE(f.mineNav()->depth(), 1);
        QVERIFY(!f.tabBar()->isTabBarHidden());
    }

    void rowsOpenOnTheTabsStack_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("title");
        using namespace MineMenu;
        // The first four rows need a login; the feedback, invite and about rows are tried as a
        // guest.
        QTest::newRow("header") << true << 0 << 0 << userAccountInfoIdentifier() << QStringLiteral("个人信息");
        QTest::newRow("sign-ups") << true << 1 << 0 << myJobIdentifier() << QStringLiteral("我的兼职");
        QTest::newRow("favourites") << true << 1 << 1 << myCollectionIdentifier() << QStringLiteral("我的收藏");
        QTest::newRow("résumé") << true << 2 << 0 << myResumeIdentifier() << QStringLiteral("我的简历");
        QTest::newRow("feedback, guest") << false << 3 << 0 << feedBackIdentifier() << QStringLiteral("意见反馈");
        QTest::newRow("invite, guest") << false << 3 << 1 << inviteFriendsIdentifier() << QStringLiteral("邀请好友");
        QTest::newRow("about, guest") << false << 4 << 0 << aboutIdentifier() << QStringLiteral("关于");
    }

    void rowsOpenOnTheTabsStack()
    {
        QFETCH(bool, loggedIn);
        QFETCH(int, section);
        QFETCH(int, row);
        QFETCH(QString, identifier);
        QFETCH(QString, title);
        if (loggedIn)
            test::logInAs(test::student());
        openMineTab();
        f.mine()->didSelectRowAtIndexPath(section, row);
        // One screen pushed over the Mine tab's first screen, each with bottom bar hidden on push.
        QCOMPARE(f.mineNav()->depth(), 2);
        QCOMPARE(mineTop()->storyboardIdentifier(), identifier);
        QCOMPARE(mineTop()->title(), title);
        QVERIFY(mineTop()->hidesBottomBarWhenPushed());
        QVERIFY(f.tabBar()->isTabBarHidden());
        QCOMPARE(f.outer->depth(), 1);
    }

    void walletFromTheBalanceButton()
    {
        test::logInAs(test::student());
        openMineTab();
        // The balance button pushes the wallet screen on the tab stack like a row does.
        f.mine()->jumpToStuBalance();
        QCOMPARE(mineTop()->storyboardIdentifier(), MineMenu::accoutBalanceIdentifier());
        QCOMPARE(mineTop()->title(), QStringLiteral("账户余额"));
        QVERIFY(f.tabBar()->isTabBarHidden());
    }

    void withdrawWithAnAccount()
    {
        // The two withdrawal tests differ only in the second argument to test::student(), which
        // decides whether the withdrawal screen opens or the alert below shows.
        test::logInAs(test::student(1, 1));
        openMineTab();
        f.mine()->jumpToWithdraw();
        QCOMPARE(mineTop()->storyboardIdentifier(), MineMenu::applyWithdrawIdentifier());
        QCOMPARE(mineTop()->title(), QStringLiteral("申请提现"));
        QVERIFY(!f.currentAlert());
    }

    void withdrawWithoutAnAccount_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("opened"); // empty: nothing
        // Button indices follow buttonTitles(): 1 is the setup button, 0 the cancel button, which
        // also is the alert's cancel index.
        QTest::newRow("去设置") << 1 << MineMenu::setWithdrawAccountIdentifier();
        QTest::newRow("取消提现") << 0 << QString();
    }

    void withdrawWithoutAnAccount()
    {
        QFETCH(int, button);
        QFETCH(QString, opened);
        test::logInAs(test::student(1, 0));
        openMineTab();
        f.mine()->jumpToWithdraw();
        // With no account nothing is pushed; only the alert appears.
        QCOMPARE(f.mineNav()->depth(), 1);
        AlertView *alert = f.currentAlert();
        QVERIFY(alert);
        QCOMPARE(alert->tag(), MyViewController::kNoWithdrawAccountAlertTag);
        QCOMPARE(alert->title(), QStringLiteral("提示"));
        QCOMPARE(alert->message(), QStringLiteral("您还没有设置提现账户，还不能进行提现操作！"));
        QCOMPARE(alert->buttonTitles(), (QStringList{QStringLiteral("取消提现"), QStringLiteral("去设置")}));
        QCOMPARE(alert->cancelButtonIndex(), 0);
        alert->clickButtonAtIndex(button);
        // Cancelling leaves the stack at its first screen and ends the row.
        if (opened.isEmpty()) {
            QCOMPARE(f.mineNav()->depth(), 1);
            return;
        }
        QCOMPARE(mineTop()->storyboardIdentifier(), opened);
        QCOMPARE(mineTop()->title(), QStringLiteral("设置提现账户"));
        QVERIFY(mineTop()->hidesBottomBarWhenPushed());
    }

    void passwordChangeIsAnsweredByTheScreenOfItsPath_data()
    {
        QTest::addColumn<QVariant>("object");
        QTest::addColumn<bool>("sideBarAnswers");
        // The notification object names the path the change came from: "1" for the side bar, "2"
        // for the Mine tab.
        QTest::newRow("\"1\": the side bar") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("\"2\": the Mine tab") << QVariant(QStringLiteral("2")) << false;
    }

    void passwordChangeIsAnsweredByTheScreenOfItsPath()
    {
        QFETCH(QVariant, object);
        QFETCH(bool, sideBarAnswers);
        openMineTab();
        NotificationCenter::defaultCenter()->postNotificationName(
            QString::fromLatin1(ChangeLoginPassSuccessNotification), object);
        // Exactly one alert, from the screen of that path.
        QCOMPARE(f.app->window()->alerts().size(), 1);
        AlertView *alert = f.currentAlert();
        QCOMPARE(alert->title(), QStringLiteral("提示"));
        QCOMPARE(alert->message(), QStringLiteral("修改密码成功赶快重新登录吧！"));
        QCOMPARE(alert->buttonTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("重新登录")}));
        if (!sideBarAnswers)
            QCOMPARE(alert->tag(), MyViewController::kPasswordChangedAlertTag);
        alert->clickButtonAtIndex(1);
        // "重新登录" opens the login screen where that screen pushes its screens.
        NavigationController *expected = sideBarAnswers ? f.outer.data() : f.mineNav();
        NavigationController *other = sideBarAnswers ? f.mineNav() : f.outer.data();
        QVERIFY(qobject_cast<LoginViewController *>(expected->topViewController()));
        QCOMPARE(other->depth(), 1);
    }

    void otherObjectsAndCancelDoNothing()
    {
        openMineTab();
        // An object that matches neither path gets no alert at all.
        NotificationCenter::defaultCenter()->postNotificationName(
            QString::fromLatin1(ChangeLoginPassSuccessNotification), QStringLiteral("3"));
        QCOMPARE(f.app->window()->alerts().size(), 0);
        NotificationCenter::defaultCenter()->postNotificationName(
            QString::fromLatin1(ChangeLoginPassSuccessNotification), QStringLiteral("2"));
        // The alert here can only come from the "2" post, since "3" raised none; index 0 is the
        // cancel button, which must push nothing on either stack.
        f.currentAlert()->clickButtonAtIndex(0);
        QCOMPARE(f.mineNav()->depth(), 1);
        QCOMPARE(f.outer->depth(), 1);
    }
};

// QTEST_MAIN supplies main() and the application object; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_MyView)
#include "tst_MyView.moc"
