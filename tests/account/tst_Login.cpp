// Login on demand and the password change against the fake server, without a window.
#include "AccountScreens.h"
#include "AppContext.h"
#include "AppFixture.h"
#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "login/ChangeLoginPassViewController.h"
#include "login/LoginViewController.h"
#include "register/SmsPhoneStepViewController.h"
#include "root/MyViewController.h"
#include "root/RootViewController.h"
#include "root/SideBarViewController.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>
#include <QtTest>

// Needed so Fault values can be stored in a data column and read back with QFETCH.
Q_DECLARE_METATYPE(kelo::fake::Fault)

using namespace kelo;
using kelo::fake::Fault;

namespace {
const QString kLoginPath = QStringLiteral("/v1/api/stu/login");
// Path of the password change for a logged-in student; the reset flow uses a different one.
const QString kChangePath = QStringLiteral("/v1/api/stu/update/loginpassword1");

// The screen that asked for the login (any screen of the app), and a screen below it.
class OpenerViewController : public ModelViewController {
    Q_OBJECT
};
// A type of its own, so class-name lists tell the bottom of a stack apart from the opener.
class BottomViewController : public ModelViewController {
    Q_OBJECT
};

// The side bar, root, Mine and password screens are built as their real types because the login
// and password screens decide where to return by the types on the stack.
ViewController *makeScreen(const QString &className)
{
    // The frame's real screens: the login and password screens recognise them by their type.
    if (className == QLatin1String("RootViewController"))
        return new kelo::RootViewController;
    if (className == QLatin1String("SideBarViewController"))
        return new kelo::SideBarViewController;
    if (className == QLatin1String("MyViewController"))
        return new kelo::MyViewController;
    if (className == QLatin1String("BottomViewController"))
        return new BottomViewController;
    if (className == QLatin1String("ChangeLoginPassViewController"))
        return new ChangeLoginPassViewController;
    // Any other name, including "OpenerViewController", yields an opener.
    return new OpenerViewController;
}

} // namespace

class tst_Login : public QObject {
    Q_OBJECT

    test::AppFixture f;

    // A stack of the named screens (bottom first) in the window.
    void makeStack(const QStringList &screens)
    {
        QList<ViewController *> list;
        for (const QString &name : screens)
            list << makeScreen(name);
        // The list must not be empty, since takeFirst needs an element; the first screen becomes
        // the root.
        f.nav = new NavigationController(list.takeFirst());
        // Pushed without animation so the whole stack exists at once.
        for (ViewController *c : list)
            f.nav->pushViewController(c, false);
        // Making the navigation the window's root puts every screen in the window, which
        // isInWindow checks rely on.
        f.app->window()->setRootViewController(f.nav);
    }

    // Returns null when the top screen is not a ModelController, and openLogin dereferences it, so
    // the top must be one.
    ModelController *topModel() const { return qobject_cast<ModelController *>(f.nav->topViewController()); }

    LoginViewController *openLogin(std::function<void()> action)
    {
        // Pushes the login screen over the current one and keeps the action for a successful
        // login; the pushed screen is returned.
        ViewController *login = topModel()->jumpToLoginAndSuccessAction(std::move(action));
        return qobject_cast<LoginViewController *>(login);
    }

    // Types and sends; returns once the reply was handled (the progress is gone).
    void logIn(LoginViewController *login, const QString &phone, const QString &password)
    {
        login->phoneEdited(phone);
        login->passEdited(password);
        QVERIFY(login->isLoginEnabled());
        // A QPointer, because a successful login pops the screen and its feedback can be destroyed
        // before the last check.
        QPointer<ViewFeedback> feedback = login->feedback();
        // Counting relative to the earlier total lets one test log in more than once.
        const int before = f.server->requestCount(kLoginPath);
        login->loginAction();
        QCOMPARE(feedback->progressRequests().value(0), QStringLiteral("登录中..."));
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kLoginPath), before + 1, test::kReplyWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(feedback.isNull() || !feedback->progressVisible(), test::kReplyWithinMs);
    }

  private slots:
    void initTestCase() { registerAccountScreens(Storyboard::main()); }

    void init() { f.init(); }
    void cleanup() { f.cleanup(); }

    void loginOnDemandRunsTheActionAfterASuccessfulLogin()
    {
        makeStack({QStringLiteral("BottomViewController"), QStringLiteral("OpenerViewController")});
        ViewController *opener = f.nav->topViewController();
        int runs = 0;
        QStringList stackWhenRun;
        // The stack is captured when the action runs, showing that the login screen is already
        // gone by then.
        LoginViewController *login = openLogin([&] {
            ++runs;
            stackWhenRun = test::classNames(f.nav);
        });
        QVERIFY(login);
        QCOMPARE(f.nav->topViewController(), login);
        QCOMPARE(login->title(), QStringLiteral("登录"));
        QCOMPARE(login->storyboardIdentifier(), QStringLiteral("LoginViewController"));
        QVERIFY(login->qmlSource().toString().endsWith(QLatin1String("/login/LoginViewController.qml")));
        QVERIFY(login->isInWindow());
        // An empty, not null, phone when nothing was saved before.
        QCOMPARE(login->phoneText(), QString(QLatin1String("")));
        QVERIFY(!login->isLoginEnabled());

        QPointer<LoginViewController> guard = login;
        // The phone goes out exactly as typed; the password as lowercase MD5 hex.
        logIn(login, QStringLiteral(" 1385601234"), QStringLiteral("abc"));
        const fake::RecordedRequest sent = f.server->requestsTo(kLoginPath).constLast();
        // The login goes out as GET, so the name and password travel as query parameters.
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.param(QStringLiteral("loginName")), QStringLiteral(" 1385601234"));
        QCOMPARE(sent.param(QStringLiteral("loginPassword")),
                 QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));

        // The action ran once, with only the bottom and opener left, and the opener is back on top
        // and in the window.
        QCOMPARE(runs, 1);
        QCOMPARE(stackWhenRun,
                 (QStringList{QStringLiteral("BottomViewController"), QStringLiteral("OpenerViewController")}));
        QCOMPARE(f.nav->topViewController(), opener);
        QVERIFY(opener->isInWindow());
        const std::optional<ZRLoginData> stored = ProjectUtil::getLoginInfo();
        QVERIFY(stored);
        // The stored session carries the token the server issued.
        QCOMPARE(stored->token, f.server->issuedToken());
        // The saved phone keeps the leading space, as typed.
        QCOMPARE(ProjectUtil::getLoginPhone(), QStringLiteral(" 1385601234"));
        // The popped login screen is destroyed later, not at once, hence the retrying check.
        QTRY_VERIFY(guard.isNull());
    }

    void popAfterLogin_data()
    {
        QTest::addColumn<QStringList>("stack"); // below the login screen, bottom first
        QTest::addColumn<QStringList>("after");

        const QString root = QStringLiteral("BottomViewController");
        const QString opener = QStringLiteral("OpenerViewController");
        // The stacks the app builds are in tests/frame/tst_LoginReturns; the side bar is never on
        // a stack there, so its rule is tried on a stack made for it.
        QTest::newRow("below is the side bar: to the root")
            << QStringList{root, opener, QStringLiteral("SideBarViewController")} << QStringList{root};
    }

    void popAfterLogin()
    {
        QFETCH(QStringList, stack);
        QFETCH(QStringList, after);
        makeStack(stack);
        // An empty std::function counts as no success action.
        LoginViewController *login = openLogin({});
        QVERIFY(login);
        QVERIFY(!login->hasLoginSuccessAction());
        logIn(login, QStringLiteral("13856012345"), QStringLiteral("123456"));
        QCOMPARE(test::classNames(f.nav), after);
        QVERIFY(ProjectUtil::isLoggedIn());
    }

    void failedLoginRunsNothing_data()
    {
        QTest::addColumn<fake::Fault>("fault");
        QTest::addColumn<QString>("toast"); // null: none
        QTest::addColumn<bool>("alert");

        // Code 1001 with its message shows that message as a toast and no alert.
        QTest::newRow("refused") << Fault::envelope(1001, QStringLiteral("用户名或密码错误"))
                                 << QStringLiteral("用户名或密码错误") << false;
        // Code 1002 with this message shows one alert and no toast.
        QTest::newRow("long refusal")
            << Fault::envelope(1002, QStringLiteral("您的帐号因多次输入错误密码已被暂时锁定请稍后再试")) << QString()
            << true;
        fake::Fault http;
        http.kind = fake::Fault::HttpStatus;
        http.httpStatus = 500;
        // An HTTP 500 shows the generic network failure text.
        QTest::newRow("HTTP 500") << http << ZRNetworkFailureText() << false;
        // A success without the login record must not count as a login.
        QTest::newRow("200 without data") << Fault::envelope(200, QString()) << ZRNetworkFailureText() << false;
        // Code 302 shows neither a toast nor an alert.
        QTest::newRow("session lost") << Fault::envelope(302, QStringLiteral("x")) << QString() << false;
        // A token that would add header lines of its own to every request.
        for (const char *token : {"tok\r\nX-Evil: 1", "tok en", "tok\x7f", "令牌"})
            QTest::newRow(qPrintable(QStringLiteral("token ") + QString::fromUtf8(token).toHtmlEscaped()))
                << Fault::envelope(200, QString(),
                            QJsonObject{{QStringLiteral("token"), QString::fromUtf8(token)},
                                        {QStringLiteral("stu"), QJsonObject{{QStringLiteral("id"), 7}}}})
                << ZRNetworkFailureText() << false;
    }

    void failedLoginRunsNothing()
    {
        QFETCH(fake::Fault, fault);
        QFETCH(QString, toast);
        QFETCH(bool, alert);
        // The fault is set before anything is sent, so the only login request gets it.
        f.server->setFault(kLoginPath, fault);
        makeStack({QStringLiteral("BottomViewController"), QStringLiteral("OpenerViewController")});
        int runs = 0;
        LoginViewController *login = openLogin([&runs] { ++runs; });
        logIn(login, QStringLiteral("13856012345"), QStringLiteral("wrong"));

        QCOMPARE(runs, 0);
        QCOMPARE(f.nav->topViewController(), login);
        // Both fields keep what was typed, so the student can retry.
        QCOMPARE(login->phoneText(), QStringLiteral("13856012345"));
        QCOMPARE(login->passText(), QStringLiteral("wrong"));
        QVERIFY(!ProjectUtil::isLoggedIn());
        // isNull, not isEmpty: a failed login saves no phone at all.
        QVERIFY(ProjectUtil::getLoginPhone().isNull());
        QCOMPARE(f.windowToasts(), toast.isNull() ? QStringList() : QStringList{toast});
        QCOMPARE(f.app->window()->alerts().size(), alert ? 1 : 0);
    }

    void leavingWithoutLoginRunsNothing()
    {
        makeStack({QStringLiteral("BottomViewController")});
        int runs = 0;
        // A QPointer, because popping destroys the login screen while its request is still out.
        QPointer<LoginViewController> login = openLogin([&runs] { ++runs; });
        // The reply of a login sent just before leaving arrives after the screen is gone.
        fake::Fault slow;
        slow.kind = fake::Fault::Delay;
        // A 300 ms delay makes the reply arrive only after the screen is popped.
        slow.delayMs = 300;
        f.server->setFault(kLoginPath, slow);
        login->phoneEdited(QStringLiteral("13856012345"));
        login->passEdited(QStringLiteral("123456"));
        login->loginAction();
        f.nav->popViewControllerAnimated(true);
        QTRY_VERIFY(login.isNull());
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kLoginPath), 1, test::kReplyWithinMs);
        // Waiting 500 ms, longer than the delay, ensures the late reply was handled before runs is
        // checked.
        QTest::qWait(500);
        QCOMPARE(runs, 0);
        // The server took the login, so it is kept; only the opener's step is not run.
        QVERIFY(ProjectUtil::isLoggedIn());
    }

    void formRuleAndKeys()
    {
        makeStack({QStringLiteral("BottomViewController")});
        LoginViewController *login = openLogin({});
        QSignalSpy focus(login, &LoginViewController::focusPassField);
        login->phoneEdited(QStringLiteral("1"));
        QVERIFY(!login->isLoginEnabled());
        // Return in the phone field moves focus to the password field even while login is
        // disabled.
        login->phoneFieldReturn();
        QCOMPARE(focus.size(), 1);
        login->passFieldReturn(); // not touchable: nothing is sent
        login->passEdited(QStringLiteral(" "));
        // The button only needs both fields non-empty.
        QVERIFY(login->isLoginEnabled()); // no trimming, no phone check
        login->phoneEdited(QString());
        QVERIFY(!login->isLoginEnabled());
        // Gives a request sent by mistake time to arrive before the count.
        QTest::qWait(50);
        QCOMPARE(f.server->requestCount(kLoginPath), 0);

        QVERIFY(!login->isPassVisible());
        login->showPassAction();
        QVERIFY(login->isPassVisible());
        login->showPassAction();
        QVERIFY(!login->isPassVisible());
        QCOMPARE(login->numberOfSections(), 1);
        // The form is one section of four rows.
        QCOMPARE(login->numberOfRowsInSection(0), 4);
    }

    void phoneIsFilledInEachTimeTheScreenShows()
    {
        ProjectUtil::saveLoginPhone(QStringLiteral("13900001111"));
        makeStack({QStringLiteral("BottomViewController")});
        LoginViewController *login = openLogin({});
        QCOMPARE(login->phoneText(), QStringLiteral("13900001111"));
        // The prefilled phone alone does not enable login; the password is still empty.
        QVERIFY(!login->isLoginEnabled());

        // Registration is pushed over the login screen and stores the phone it used.
        login->registerAction();
        QVERIFY(qobject_cast<kelo::RegisterStep1ViewController *>(f.nav->topViewController()));
        QCOMPARE(f.nav->topViewController()->title(), QStringLiteral("注册"));
        // Stands for the phone stored by registration; popping back re-shows the login screen,
        // which fills the phone in again on every showing, not only when created.
        ProjectUtil::saveLoginPhone(QStringLiteral("13700002222"));
        f.nav->popViewControllerAnimated(true);
        QCOMPARE(login->phoneText(), QStringLiteral("13700002222"));
    }

    void passwordChange_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("posted");

        // A RootViewController at the bottom makes the change post the notification with "1", a
        // MyViewController with "2", and any other root posts nothing.
        QTest::newRow("side bar path")
            << QStringLiteral("RootViewController") << QStringList{QStringLiteral("1")};
        QTest::newRow("Mine tab path")
            << QStringLiteral("MyViewController") << QStringList{QStringLiteral("2")};
        QTest::newRow("any other root") << QStringLiteral("OpenerViewController") << QStringList();
    }

    void passwordChange()
    {
        QFETCH(QString, root);
        QFETCH(QStringList, posted);
        ZRLoginData record;
        record.token = QStringLiteral("t");
        record.stu.id = 10086;
        record.stu.phone = QStringLiteral("13856012345");
        // A logged-in session with a phone, since the change sends the stored student's phone.
        ProjectUtil::saveLoginInfoWith(record);
        ProjectUtil::saveLoginPhone(QStringLiteral("13856012345"));

        makeStack({root, QStringLiteral("OpenerViewController")});
        auto *change =
            qobject_cast<ChangeLoginPassViewController *>(f.nav->topViewController()->pushStoryboardScreen(
                QStringLiteral("ChangeLoginPassViewController"), QStringLiteral("修改密码")));
        QVERIFY(change);
        QStringList heard;
        QObject observer;
        NotificationCenter::defaultCenter()->addObserver(
            &observer, ChangeLoginPassSuccessNotification,
            [&heard](const QVariant &o) { heard << o.toString(); });
        change->oldPassEdited(QStringLiteral("abc123"));
        change->passEdited(QStringLiteral("abc"));
        // A 3-character new password keeps the button disabled; 6 enables it.
        QVERIFY(!change->isFinishEnabled());
        change->passEdited(QStringLiteral("abcdef"));
        QVERIFY(change->isFinishEnabled());
        // Return in the new password field submits once the button is enabled.
        change->passFieldReturn();
        QCOMPARE(change->feedback()->progressRequests().value(0), QStringLiteral("修改中..."));
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kChangePath), 1, test::kReplyWithinMs);
        // A successful change ends the session.
        QTRY_VERIFY_WITH_TIMEOUT(!ProjectUtil::isLoggedIn(), test::kReplyWithinMs);

        const fake::RecordedRequest sent = f.server->requestsTo(kChangePath).constFirst();
        QCOMPARE(sent.param(QStringLiteral("phone")), QStringLiteral("13856012345"));
        QCOMPARE(sent.param(QStringLiteral("oldLoginPassword")),
                 QStringLiteral("e99a18c428cb38d5f260853678922e03"));
        QCOMPARE(sent.param(QStringLiteral("newLoginPassword")),
                 QStringLiteral("e80b5017098950fc58aad83c8c14978e"));
        QCOMPARE(heard, posted);
        // The stack is popped to its root.
        QCOMPARE(f.nav->depth(), 1);
        // The login phone survives the logout.
        QCOMPARE(ProjectUtil::getLoginPhone(), QStringLiteral("13856012345"));
    }

    void failedPasswordChangeKeepsTheSession()
    {
        ZRLoginData record;
        record.token = QStringLiteral("t");
        record.stu.phone = QStringLiteral("13856012345");
        ProjectUtil::saveLoginInfoWith(record);
        // Without once(), every change request fails.
        f.server->setFault(kChangePath, Fault::envelope(1003, QStringLiteral("原密码错误")));
        makeStack({QStringLiteral("MyViewController")});
        auto *change =
            qobject_cast<ChangeLoginPassViewController *>(f.nav->topViewController()->pushStoryboardScreen(
                QStringLiteral("ChangeLoginPassViewController"), QStringLiteral("修改密码")));
        QStringList heard;
        QObject observer;
        NotificationCenter::defaultCenter()->addObserver(
            &observer, ChangeLoginPassSuccessNotification,
            [&heard](const QVariant &o) { heard << o.toString(); });
        change->oldPassEdited(QStringLiteral("123456"));
        // 20 characters is the upper bound and still enables the button.
        change->passEdited(QStringLiteral("12345678901234567890"));
        change->finishAction();
        QTRY_COMPARE_WITH_TIMEOUT(f.windowToasts(), QStringList{QStringLiteral("原密码错误")},
                                  test::kReplyWithinMs);
        // The progress is hidden and the session stays after the refusal.
        QVERIFY(!change->feedback()->progressVisible());
        QVERIFY(ProjectUtil::isLoggedIn());
        QVERIFY(heard.isEmpty());
        QCOMPARE(f.nav->topViewController(), change);
        QCOMPARE(change->oldPassText(), QStringLiteral("123456"));
    }

    void passwordLengths_data()
    {
        QTest::addColumn<int>("oldLength");
        QTest::addColumn<int>("newLength");
        QTest::addColumn<bool>("enabled");
        // Both lengths must lie within 6 to 20 inclusive; one side out of range disables the
        // button.
        QTest::newRow("6 and 20") << 6 << 20 << true;
        QTest::newRow("5 new") << 6 << 5 << false;
        QTest::newRow("21 new") << 6 << 21 << false;
        QTest::newRow("5 old") << 5 << 8 << false;
        QTest::newRow("21 old") << 21 << 8 << false;
    }

    void passwordLengths()
    {
        QFETCH(int, oldLength);
        QFETCH(int, newLength);
        QFETCH(bool, enabled);
        // Built on the stack, outside any navigation, to show the form rules and the feedback need
        // no window.
        ChangeLoginPassViewController change;
        change.oldPassEdited(QString(oldLength, QLatin1Char('a')));
        // Each CJK character counts as one toward the length.
        change.passEdited(QString(newLength, QChar(0x5BC6)));
        QCOMPARE(change.isFinishEnabled(), enabled);
        change.passFieldReturn();
        // A submit attempt shows up as one progress request; when disabled, return requests none.
        QCOMPARE(change.feedback()->progressRequests().size(), enabled ? 1 : 0);

        // The eye tag toggles only the new password's visibility.
        change.showPassAction(ChangeLoginPassViewController::kPassEyeTag);
        QVERIFY(change.isPassVisible());
        QVERIFY(!change.isOldPassVisible());
    }
};

// Runs under a QCoreApplication, unlike the other two files, which use QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_Login)
#include "tst_Login.moc"
