// Registration and password reset against the fake server, without a window: the SMS count-down on
// a driven clock, the form rules of every step, what /regist carries, and where each flow returns.
#include "AccountScreens.h"
#include "AppContext.h"
#include "AppFixture.h"
#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "base/ScreenClock.h"
#include "location/LocationHelper.h"
#include "location/ScriptedLocationProvider.h"
#include "login/LoginViewController.h"
#include "register/ForgetPassStep3ViewController.h"
#include "register/RegisterStep3ViewController.h"
#include "register/SmsCodeStepViewController.h"
#include "register/SmsPhoneStepViewController.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>
#include <QtTest>

using namespace kelo;

namespace {
const QString kCaptcha = QStringLiteral("/v1/api/stu/captcha");
const QString kCheck = QStringLiteral("/v1/api/stu/check/captcha");
const QString kRegist = QStringLiteral("/v1/api/stu/regist");
const QString kLogin = QStringLiteral("/v1/api/stu/login");
const QString kReset = QStringLiteral("/v1/api/stu/update/loginpassword2");
// Eleven characters, the length step 1 requires; every flow in this file uses this phone.
const QString kPhone = QStringLiteral("13912345678");

class OpenerViewController : public ModelViewController {
    Q_OBJECT
};
class BottomViewController : public ModelViewController {
    Q_OBJECT
};
} // namespace

// The location provider, the screen clock and the alert list are replaced or reset per test, so no
// location fix, pending tick or alert carries over.
class tst_Registration : public QObject {
    Q_OBJECT

    test::AppFixture f;
    // Registered under the provider's service name in init; tests clear autoAnswer or switch
    // services off to script failures.
    std::unique_ptr<ScriptedLocationProvider> m_location;
    // Installed for the whole test case; tests advance it by hand, so the 120-second count-down
    // runs without real waiting.
    ManualScreenClock m_clock;
    // Collects the messages the location helper would show when location services are off.
    QStringList m_locationAlerts;

    // A stack of the named screens, bottom first: "Opener", "Root", "Login" or a storyboard identifier.
    void makeStack(const QStringList &screens)
    {
        QList<ViewController *> list;
        for (const QString &name : screens) {
            // "Root" builds a BottomViewController, which is the class name the expected stacks
            // list.
            if (name == QLatin1String("Opener"))
                list << new OpenerViewController;
            else if (name == QLatin1String("Root"))
                list << new BottomViewController;
            else if (name == QLatin1String("Login"))
                list << Storyboard::main().instantiateViewControllerWithIdentifier(QStringLiteral("LoginViewController"));
            else
                list << Storyboard::main().instantiateViewControllerWithIdentifier(name);
        }
        // The list must not be empty; its first screen becomes the root, and the rest are pushed
        // without animation.
        f.nav = new NavigationController(list.takeFirst());
        for (ViewController *c : list)
            f.nav->pushViewController(c, false);
        f.app->window()->setRootViewController(f.nav);
    }

    void waitForReply(ViewController *screen)
    {
        // A QPointer, because a successful reply may pop and destroy the screen while the wait
        // runs.
        QPointer<ViewFeedback> feedback = screen->feedback();
        QTRY_VERIFY_WITH_TIMEOUT(feedback.isNull() || !feedback->progressVisible(), test::kReplyWithinMs);
    }

    // Pushes all three registration steps above the given screens and fills step 3 with the phone,
    // a captcha and two matching 7-character passwords, leaving the recommend code empty.
    RegisterStep3ViewController *registrationStep3(const QStringList &below)
    {
        makeStack(below + QStringList{QStringLiteral("RegisterStep1ViewController"),
                                      QStringLiteral("RegisterStep2ViewController"),
                                      QStringLiteral("RegisterStep3ViewController")});
        auto *step3 = f.top<RegisterStep3ViewController>();
        step3->setPhone(kPhone);
        step3->setCaptcha(QStringLiteral("482913"));
        step3->passEdited(QStringLiteral("secret1"));
        step3->rePassEdited(QStringLiteral("secret1"));
        return step3;
    }

  private slots:
    void initTestCase()
    {
        registerAccountScreens(Storyboard::main());
        // Installed once; cleanupTestCase removes it again.
        ScreenClock::install(&m_clock);
    }
    void cleanupTestCase() { ScreenClock::install(nullptr); }

    void init()
    {
        f.init([this] {
            m_location = std::make_unique<ScriptedLocationProvider>();
            // The provider answers every start with this fix unless a test clears it.
            m_location->autoAnswer = QGeoCoordinate(31.820587, 117.227239);
            AppContext::setService(QStringLiteral("kelo::LocationProvider"), m_location.get());
            m_locationAlerts.clear();
            // Replacing the alert with a collector lets tests count how often it would have
            // appeared.
            LocationHelper::setServicesOffAlertHandler([this](const QString &message) { m_locationAlerts << message; });
        });
    }

    void cleanup()
    {
        f.cleanup();
        // The handler is cleared before the provider is destroyed.
        LocationHelper::setServicesOffAlertHandler(nullptr);
        m_location.reset();
    }

    // ---- count-down

    void countdownRunsFrom120AndBelongsToStep2()
    {
        makeStack({QStringLiteral("Login"), QStringLiteral("RegisterStep2ViewController")});
        auto *step2 = f.top<SmsCodeStepViewController>();
        step2->setPhone(kPhone);
        SmsCountdown *countdown = step2->countdown();
        // The count-down starts as soon as step 2 shows: at 120, grey, not touchable.
        QCOMPARE(countdown->title(), QStringLiteral("等待120s"));
        QVERIFY(!countdown->isTouchable());
        QCOMPARE(countdown->color(), QColor(133, 133, 133));
        // A tap while counting sends nothing; the zero captcha count below proves it.
        step2->getIdentityCodeAction(); // not touchable: nothing goes out
        // 119 ticks leave 1 second; the 120th switches to the resend title, orange and touchable.
        for (int i = 0; i < 119; ++i)
            m_clock.advance(SmsCountdown::kTickMs);
        QCOMPARE(countdown->title(), QStringLiteral("等待1s"));
        QVERIFY(!countdown->isTouchable());
        m_clock.advance(SmsCountdown::kTickMs);
        QCOMPARE(countdown->title(), QStringLiteral("重新获取"));
        QVERIFY(countdown->isTouchable());
        QCOMPARE(countdown->color(), QColor(254, 121, 30));
        // No tick is left scheduled once the count-down has ended.
        QCOMPARE(m_clock.pendingCount(), 0);
        QCOMPARE(f.server->requestCount(kCaptcha), 0);

        // A failed resend stays on "重新获取".
        f.server->setFault(kCaptcha, fake::Fault::envelope(500, QStringLiteral("发送太频繁")).once());
        step2->getIdentityCodeAction();
        waitForReply(step2);
        // After the failed resend the button still offers a resend and stays touchable.
        QCOMPARE(countdown->title(), QStringLiteral("重新获取"));
        QVERIFY(countdown->isTouchable());
        QCOMPARE(f.windowToasts(), QStringList{QStringLiteral("发送太频繁")});

        // A successful one counts down again from 120.
        step2->getIdentityCodeAction();
        waitForReply(step2);
        QCOMPARE(f.server->requestsTo(kCaptcha).constLast().param(QStringLiteral("phone")), kPhone);
        // The success toast goes to step 2's own feedback.
        QCOMPARE(step2->feedback()->toastMessages(), QStringList{QStringLiteral("请查收您收到的短信验证码")});
        // Success restarts the count at 120; one tick brings it to 119.
        QCOMPARE(countdown->title(), QStringLiteral("等待120s"));
        m_clock.advance(SmsCountdown::kTickMs);
        QCOMPARE(countdown->title(), QStringLiteral("等待119s"));

        // Leaving step 2 mid-count stops it.
        QPointer<SmsCountdown> guard = countdown;
        f.nav->popViewControllerAnimated(false);
        // Deferred deletes are flushed so the popped step and its count-down are destroyed now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(guard.isNull());
        // No tick stays scheduled after the count-down is gone, so advancing 200 ticks fires
        // nothing.
        QCOMPARE(m_clock.pendingCount(), 0);
        m_clock.advance(200 * SmsCountdown::kTickMs);
    }

    // ---- form rules

    void formButtonRule_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("fields"); // in the screen's field order
        QTest::addColumn<bool>("enabled");

        const QString r1 = QStringLiteral("RegisterStep1ViewController");
        const QString f1 = QStringLiteral("ForgetPassStep1ViewController");
        const QString r2 = QStringLiteral("RegisterStep2ViewController");
        const QString f2 = QStringLiteral("ForgetPassStep2ViewController");
        const QString r3 = QStringLiteral("RegisterStep3ViewController");
        const QString f3 = QStringLiteral("ForgetPassStep3ViewController");
        const QString p5(5, QLatin1Char('a')), p6(6, QLatin1Char('a')), p20(20, QLatin1Char('a')),
            p21(21, QLatin1Char('a'));
        for (const QString &s : {r1, f1}) {
            // Step 1 needs exactly 11 characters of any kind; letters, a space and an accent pass,
            // so the phone is not checked to be digits.
            QTest::addRow("%s phone 10", qPrintable(s)) << s << QStringList{QStringLiteral("1390000111")} << false;
            QTest::addRow("%s phone 11", qPrintable(s)) << s << QStringList{QStringLiteral("abc dé 1234")} << true;
            QTest::addRow("%s phone 12", qPrintable(s)) << s << QStringList{QStringLiteral("139000011112")} << false;
        }
        for (const QString &s : {r2, f2}) {
            // Step 2 needs exactly 6 characters.
            QTest::addRow("%s code 5", qPrintable(s)) << s << QStringList{QStringLiteral("12345")} << false;
            QTest::addRow("%s code 6", qPrintable(s)) << s << QStringList{QStringLiteral("123456")} << true;
            QTest::addRow("%s code 7", qPrintable(s)) << s << QStringList{QStringLiteral("1234567")} << false;
        }
        // Password and repetition must each be 6 to 20 characters but need not match to enable the
        // button; the recommend code may be up to 32 characters.
        QTest::newRow("register passwords 5") << r3 << QStringList{p5, p5, QString()} << false;
        QTest::newRow("register passwords 6") << r3 << QStringList{p6, p6, QString()} << true;
        QTest::newRow("register passwords 20") << r3 << QStringList{p20, p20, QString()} << true;
        QTest::newRow("register passwords 21") << r3 << QStringList{p21, p21, QString()} << false;
        QTest::newRow("register repetition 5") << r3 << QStringList{p6, p5, QString()} << false;
        QTest::newRow("register differing 6/20") << r3 << QStringList{p6, p20, QString()} << true;
        QTest::newRow("register recommend 32") << r3 << QStringList{p6, p6, QString(32, QLatin1Char('x'))} << true;
        QTest::newRow("register recommend 33") << r3 << QStringList{p6, p6, QString(33, QLatin1Char('x'))} << false;
        // The reset needs both fields equal and 6 to 20 characters long.
        QTest::newRow("reset equal 6") << f3 << QStringList{p6, p6} << true;
        QTest::newRow("reset equal 20") << f3 << QStringList{p20, p20} << true;
        QTest::newRow("reset unequal") << f3 << QStringList{p6, QStringLiteral("aaaaab")} << false;
        QTest::newRow("reset 5") << f3 << QStringList{p5, p5} << false;
        QTest::newRow("reset 21") << f3 << QStringList{p21, p21} << false;
    }

    void formButtonRule()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, fields);
        QFETCH(bool, enabled);
        makeStack({QStringLiteral("Login"), screen});
        ViewController *s = f.nav->topViewController();
        // The button starts disabled on every screen.
        QVERIFY(!s->property("nextEnabled").toBool());
        if (auto *step1 = qobject_cast<SmsPhoneStepViewController *>(s)) {
            step1->phoneEdited(fields.at(0));
        } else if (auto *step2 = qobject_cast<SmsCodeStepViewController *>(s)) {
            step2->codeEdited(fields.at(0));
        } else if (auto *reg = qobject_cast<RegisterStep3ViewController *>(s)) {
            reg->passEdited(fields.at(0));
            reg->rePassEdited(fields.at(1));
            reg->recommendCodeEdited(fields.at(2));
        } else if (auto *reset = qobject_cast<ForgetPassStep3ViewController *>(s)) {
            reset->passEdited(fields.at(0));
            reset->rePassEdited(fields.at(1));
        }
        QCOMPARE(s->property("nextEnabled").toBool(), enabled);
        // Built directly from the storyboard, a screen has no title; the screen that pushes it
        // sets one.
        QCOMPARE(s->title(), QString()); // titles come from the pusher
    }

    void differingPasswordsAreCaughtBeforeSending()
    {
        RegisterStep3ViewController *step3 = registrationStep3({QStringLiteral("Login")});
        // A differing repetition still enables the button; the mismatch is caught only on sending.
        step3->rePassEdited(QStringLiteral("secret2"));
        QVERIFY(step3->isNextEnabled());
        // Return in the recommend field sends, which here shows the mismatch toast and stops
        // there.
        step3->recommendCodeFieldReturn();
        QCOMPARE(step3->feedback()->toastMessages(), QStringList{QStringLiteral("两次密码输入不一致！")});
        QTest::qWait(50);
        QCOMPARE(f.server->requestCount(), 0);
        // The mismatch stops the flow before any location lookup starts.
        QCOMPARE(m_location->totalStarts, 0);
    }

    // ---- steps 1 and 2 against the server

    void phoneAndCodeStepsPushTheFlowsNextScreens_data()
    {
        QTest::addColumn<QString>("step1");
        QTest::addColumn<QString>("step2");
        QTest::addColumn<QString>("step3");
        QTest::addColumn<QString>("title");
        QTest::newRow("registration") << QStringLiteral("RegisterStep1ViewController")
                                      << QStringLiteral("RegisterStep2ViewController")
                                      << QStringLiteral("RegisterStep3ViewController") << QStringLiteral("注册");
        QTest::newRow("reset") << QStringLiteral("ForgetPassStep1ViewController")
                               << QStringLiteral("ForgetPassStep2ViewController")
                               << QStringLiteral("ForgetPassStep3ViewController") << QStringLiteral("忘记密码");
    }

    void phoneAndCodeStepsPushTheFlowsNextScreens()
    {
        QFETCH(QString, step1);
        QFETCH(QString, step2);
        QFETCH(QString, step3);
        QFETCH(QString, title);
        makeStack({QStringLiteral("Login"), step1});
        auto *first = f.top<SmsPhoneStepViewController>();
        // A refusal moves nothing on.
        f.server->setFault(kCaptcha, fake::Fault::envelope(1003, QStringLiteral("手机号已注册")).once());
        first->phoneEdited(kPhone);
        first->nextStepAction();
        // The progress text is shown while the captcha request is out.
        QCOMPARE(first->feedback()->progressRequests(), QStringList{QStringLiteral("获取中...")});
        waitForReply(first);
        QCOMPARE(f.nav->topViewController(), first);
        QCOMPARE(f.windowToasts(), QStringList{QStringLiteral("手机号已注册")});

        // The second try succeeds and pushes step 2, titled by the flow, carrying the phone and
        // with its count-down already running.
        first->nextStepAction();
        waitForReply(first);
        auto *second = f.top<SmsCodeStepViewController>();
        QVERIFY(second);
        QCOMPARE(second->className(), step2);
        QCOMPARE(second->title(), title);
        QCOMPARE(second->phone(), kPhone);
        QCOMPARE(f.windowToasts().constLast(), QStringLiteral("请查收您收到的短信验证码"));
        QCOMPARE(second->countdown()->title(), QStringLiteral("等待120s"));

        f.server->setFault(kCheck, fake::Fault::envelope(1004, QStringLiteral("验证码错误")).once());
        // Six characters including a letter; the code is sent as typed.
        second->codeEdited(QStringLiteral("04821x"));
        second->nextStepAction();
        QCOMPARE(second->feedback()->progressRequests(), QStringList{QStringLiteral("核对中...")});
        waitForReply(second);
        QCOMPARE(f.nav->topViewController(), second);
        // The second check succeeds and pushes step 3 with the phone and captcha as properties.
        second->nextStepAction();
        waitForReply(second);
        ViewController *third = f.nav->topViewController();
        QCOMPARE(third->className(), step3);
        QCOMPARE(third->title(), title);
        QCOMPARE(third->property("phone").toString(), kPhone);
        QCOMPARE(third->property("captcha").toString(), QStringLiteral("04821x"));
        QCOMPARE(f.windowToasts().constLast(), QStringLiteral("验证码正确"));
        const fake::RecordedRequest check = f.server->requestsTo(kCheck).constLast();
        QCOMPARE(check.method, QByteArray("GET"));
        QCOMPARE(check.param(QStringLiteral("phone")), kPhone);
        QCOMPARE(check.param(QStringLiteral("captcha")), QStringLiteral("04821x"));
    }

    // ---- registration

    void registrationCarriesTheFixAndTheDevice_data()
    {
        QTest::addColumn<QString>("location"); // "fix", "failure", "off", "late fix after failure"
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QString>("lat");
        // Only a real fix sends coordinates; failure, services off and a fix arriving after a
        // failure all send 0 and 0.
        QTest::newRow("fix") << "fix" << "117.227239" << "31.820587";
        QTest::newRow("failure") << "failure" << "0" << "0";
        QTest::newRow("services off") << "off" << "0" << "0";
        QTest::newRow("late fix after failure") << "late" << "0" << "0";
    }

    void registrationCarriesTheFixAndTheDevice()
    {
        QFETCH(QString, location);
        QFETCH(QString, lon);
        QFETCH(QString, lat);
        // Clearing the automatic answer means no fix arrives unless the test sends one.
        if (location != QLatin1String("fix"))
            m_location->autoAnswer = QGeoCoordinate();
        m_location->servicesEnabled = location != QLatin1String("off");
        // The opener and the login screen lie below the registration steps.
        RegisterStep3ViewController *step3 = registrationStep3({QStringLiteral("Opener"), QStringLiteral("Login")});
        step3->nextAction();
        QCOMPARE(step3->feedback()->progressRequests().value(0), QStringLiteral("注册中..."));
        if (location == QLatin1String("failure") || location == QLatin1String("late")) {
            // Retried, because the location source is created only after the send starts.
            QTRY_VERIFY(!m_location->sources.isEmpty());
            m_location->sources.constFirst()->sendFailure(LocationHelper::timeoutError());
            if (location == QLatin1String("late"))
                m_location->sources.constFirst()->sendPosition(QGeoCoordinate(31.8, 117.2));
        }
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kRegist), 1, test::kReplyWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(ProjectUtil::isLoggedIn(), test::kReplyWithinMs);
        // The extra wait would catch a second registration caused by the late fix.
        QTest::qWait(100);
        QCOMPARE(f.server->requestCount(kRegist), 1);
        // Only the services-off row raises the location alert, once.
        QCOMPARE(m_locationAlerts.size(), location == QLatin1String("off") ? 1 : 0);

        const fake::RecordedRequest sent = f.server->requestsTo(kRegist).constFirst();
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.param(QStringLiteral("phone")), kPhone);
        // The password digest; the same value is expected of the automatic login after
        // registration in flowsReturnToTheirTargets.
        QCOMPARE(sent.param(QStringLiteral("loginPassword")), QStringLiteral("e5e86212b9af265ceaa0d65f329d0f32"));
        QCOMPARE(sent.param(QStringLiteral("captcha")), QStringLiteral("482913"));
        QCOMPARE(sent.param(QStringLiteral("mcId")), ProjectUtil::getDeviceId());
        // The device id must not be empty.
        QVERIFY(!sent.param(QStringLiteral("mcId")).isEmpty());
        QCOMPARE(sent.param(QStringLiteral("mcModel")), ProjectUtil::getDeviceModel());
        // Compared as numbers, so "0" and "0.0" both pass.
        QCOMPARE(sent.param(QStringLiteral("lon")).toDouble(), lon.toDouble());
        QCOMPARE(sent.param(QStringLiteral("lat")).toDouble(), lat.toDouble());
        QCOMPARE(sent.param(QStringLiteral("recommcode")), QString(QLatin1String(""))); // empty, but sent
        // The recommend code is sent even when empty.
        QVERIFY(sent.hasParam(QStringLiteral("recommcode")));
    }

    void registrationRefusedStaysOnStep3()
    {
        // Without once(), every registration is refused.
        f.server->setFault(kRegist, fake::Fault::envelope(1005, QStringLiteral("验证码已过期")));
        RegisterStep3ViewController *step3 = registrationStep3({QStringLiteral("Opener"), QStringLiteral("Login")});
        step3->nextAction();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kRegist), 1, test::kReplyWithinMs);
        waitForReply(step3);
        QCOMPARE(f.nav->topViewController(), step3);
        QCOMPARE(f.windowToasts(), QStringList{QStringLiteral("验证码已过期")});
        // A refused registration saves no phone and starts no automatic login.
        QVERIFY(ProjectUtil::getLoginPhone().isNull());
        QCOMPARE(f.server->requestCount(kLogin), 0);
        // The student can tap again.
        step3->nextAction();
        // A second tap sends a second request.
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kRegist), 2, test::kReplyWithinMs);
    }

    void flowsReturnToTheirTargets_data()
    {
        QTest::addColumn<QString>("flow");   // "register" or "reset"
        QTest::addColumn<QStringList>("below");
        QTest::addColumn<QString>("loginReply"); // "ok", "refused", "no record"
        QTest::addColumn<QStringList>("after");

        const QString O = QStringLiteral("Opener"), R = QStringLiteral("Root"), L = QStringLiteral("Login");
        const QString Ocls = QStringLiteral("OpenerViewController"), Rcls = QStringLiteral("BottomViewController"),
                      Lcls = QStringLiteral("LoginViewController");
        // After a registration whose login succeeds, the stack returns to the screen below the
        // login screen, or stays on the login screen when it is the root.
        QTest::newRow("register, opener at the root, logged in") << "register" << QStringList{O, L} << "ok" << QStringList{Ocls};
        QTest::newRow("register, deeper, logged in") << "register" << QStringList{R, O, L} << "ok" << QStringList{Rcls, Ocls};
        QTest::newRow("register, login at the root, logged in") << "register" << QStringList{L} << "ok" << QStringList{Lcls};
        QTest::newRow("register, no login screen, logged in") << "register" << QStringList{R, O} << "ok" << QStringList{Rcls, Ocls};
        // When the automatic login fails, the stack returns to the login screen instead; with no
        // login screen, to the screen below step 1.
        QTest::newRow("register, opener at the root, refused") << "register" << QStringList{O, L} << "refused" << QStringList{Ocls, Lcls};
        QTest::newRow("register, deeper, refused") << "register" << QStringList{R, O, L} << "refused" << QStringList{Rcls, Ocls, Lcls};
        QTest::newRow("register, deeper, 200 without record") << "register" << QStringList{R, O, L} << "no record" << QStringList{Rcls, Ocls, Lcls};
        QTest::newRow("register, no login screen, refused") << "register" << QStringList{R, O} << "refused" << QStringList{Rcls, Ocls};
        // A reset returns to the login screen, or to the screen below step 1 when there is none.
        QTest::newRow("reset, opener at the root") << "reset" << QStringList{O, L} << "" << QStringList{Ocls, Lcls};
        QTest::newRow("reset, deeper") << "reset" << QStringList{R, O, L} << "" << QStringList{Rcls, Ocls, Lcls};
        QTest::newRow("reset, login at the root") << "reset" << QStringList{L} << "" << QStringList{Lcls};
        QTest::newRow("reset, no login screen") << "reset" << QStringList{R, O} << "" << QStringList{Rcls, Ocls};
    }

    void flowsReturnToTheirTargets()
    {
        QFETCH(QString, flow);
        QFETCH(QStringList, below);
        QFETCH(QString, loginReply);
        QFETCH(QStringList, after);
        // An earlier session that the reset must leave alone, and a login screen with a success action.
        ZRLoginData earlier;
        earlier.token = QStringLiteral("earlier-token");
        earlier.stu.id = 7;
        earlier.stu.phone = QStringLiteral("13000000000");
        // Only reset rows store an earlier session, to show the reset leaves its token and student
        // untouched.
        if (flow == QLatin1String("reset"))
            ProjectUtil::saveLoginInfoWith(earlier);
        int loginActions = 0;

        if (flow == QLatin1String("register")) {
            if (loginReply == QLatin1String("refused"))
                f.server->setFault(kLogin, fake::Fault::envelope(1001, QStringLiteral("用户名或密码错误")));
            else if (loginReply == QLatin1String("no record"))
                f.server->setFault(kLogin, fake::Fault::envelope(200, QString()));
            RegisterStep3ViewController *step3 = registrationStep3(below);
            // indexOf gives -1 without a login screen; QList::value(-1) returns null, so no
            // handler is set then.
            if (auto *login = qobject_cast<LoginViewController *>(
                    f.nav->viewControllers().value(below.indexOf(QStringLiteral("Login")))))
                login->loginSuccessHandle([&loginActions] { ++loginActions; });
            step3->nextAction();
            QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kLogin), 1, test::kReplyWithinMs);
            // Retried, because the pops follow the asynchronous login reply.
            QTRY_COMPARE(test::classNames(f.nav), after);
            // The phone is saved whether or not the automatic login succeeds.
            QCOMPARE(ProjectUtil::getLoginPhone(), kPhone);
            const fake::RecordedRequest login = f.server->requestsTo(kLogin).constFirst();
            QCOMPARE(login.param(QStringLiteral("loginName")), kPhone);
            QCOMPARE(login.param(QStringLiteral("loginPassword")), QStringLiteral("e5e86212b9af265ceaa0d65f329d0f32"));
            if (loginReply == QLatin1String("ok")) {
                QVERIFY(ProjectUtil::isLoggedIn());
                QCOMPARE(ProjectUtil::getToken(), f.server->issuedToken());
                QCOMPARE(f.windowToasts().constLast(), QStringLiteral("自动登录成功"));
            } else {
                QVERIFY(!ProjectUtil::isLoggedIn());
                QCOMPARE(f.windowToasts().constLast(), QStringLiteral("登录失败，请手动登录"));
            }
        } else {
            makeStack(below + QStringList{QStringLiteral("ForgetPassStep1ViewController"),
                                          QStringLiteral("ForgetPassStep2ViewController"),
                                          QStringLiteral("ForgetPassStep3ViewController")});
            auto *step3 = f.top<ForgetPassStep3ViewController>();
            step3->setPhone(kPhone);
            step3->setCaptcha(QStringLiteral("482913"));
            step3->passEdited(QStringLiteral("newpass"));
            step3->rePassEdited(QStringLiteral("newpass"));
            // Return in the repetition field submits once both passwords match.
            step3->rePassFieldReturn();
            QCOMPARE(step3->feedback()->progressRequests(), QStringList{QStringLiteral("提交中...")});
            QTRY_COMPARE(test::classNames(f.nav), after);
            const fake::RecordedRequest sent = f.server->requestsTo(kReset).constFirst();
            QCOMPARE(sent.param(QStringLiteral("phone")), kPhone);
            // The digest of the new password the test typed.
            QCOMPARE(sent.param(QStringLiteral("newLoginPassword")), QStringLiteral("e68902d475f36c79d5ef695f80af1b9a"));
            QCOMPARE(sent.param(QStringLiteral("captcha")), QStringLiteral("482913"));
            QCOMPARE(f.windowToasts().constLast(), QStringLiteral("充值密码成功赶快登录吧!"));
            QCOMPARE(ProjectUtil::getLoginPhone(), kPhone);
            // The reset replaces the login phone but keeps the earlier token and student record.
            QCOMPARE(ProjectUtil::getToken(), QStringLiteral("earlier-token"));
            QCOMPARE(ProjectUtil::getLoginStuInfo()->phone, QStringLiteral("13000000000"));
        }
        // A login screen left on top shows the phone used by the flow.
        if (auto *login = f.top<LoginViewController>())
            QCOMPARE(login->phoneText(), kPhone);
        QCOMPARE(loginActions, 0);
    }

    void resetRefusedStaysOnStep3()
    {
        f.server->setFault(kReset, fake::Fault::envelope(1005, QStringLiteral("验证码已过期")));
        makeStack({QStringLiteral("Login"), QStringLiteral("ForgetPassStep3ViewController")});
        auto *step3 = f.top<ForgetPassStep3ViewController>();
        step3->passEdited(QStringLiteral("newpass"));
        // Unequal passwords keep the button disabled, so the return below sends nothing.
        step3->rePassEdited(QStringLiteral("newpas"));
        step3->rePassFieldReturn(); // not touchable: nothing goes out
        step3->rePassEdited(QStringLiteral("newpass"));
        step3->nextAction();
        waitForReply(step3);
        // One request: only the tap after the passwords matched went out.
        QCOMPARE(f.server->requestCount(kReset), 1);
        QCOMPARE(f.nav->topViewController(), step3);
        // A refused reset saves no phone.
        QVERIFY(ProjectUtil::getLoginPhone().isNull());
    }
};

QTEST_MAIN(tst_Registration)
#include "tst_Registration.moc"
