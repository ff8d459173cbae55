// Actions whose reply comes in after the student left the screen with the back button (the screen
// popped and released while the request ran), in the app's window: what the reply settles beyond
// the screen still happens — the stored records, the window's word, the lists told to reload, the
// update alert, the end of a lost login, the alert of a long refusal — and nothing runs on the gone
// screen. A late login never replaces a login made after it was sent.
#include "AccountScreens.h"
#include "AppContext.h"
#include "AppFixture.h"
#include "DiscoveryScreens.h"
#include "QuickSupport.h"
#include "SignupsScreens.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/LoginScreen.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/PlatformServices.h"
#include "base/ResumeEditorScreen.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "complain/ComplainJobViewController.h"
#include "detail/JobDetailViewController.h"
#include "express/BaoSongDetailViewController.h"
#include "feedback/FeedBackViewController.h"
#include "info/UserAccountInfoViewController.h"
#include "location/ScriptedLocationProvider.h"
#include "login/ChangeLoginPassViewController.h"
#include "login/LoginViewController.h"
#include "photos/ImagePicker.h"
#include "register/ForgetPassStep3ViewController.h"
#include "register/RegisterStep3ViewController.h"
#include "resume/MyResumeViewController.h"
#include "rollcall/LeaderRollCallViewController.h"
#include "root/MyViewController.h"
#include "store/ProjectUtilStore.h"
#include "wallet/ApplyWithdrawViewController.h"
#include "wallet/SetWithdrawAccountViewController.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <map>

using namespace kelo;
using kelo::fake::Fault;
using kelo::test::centreOf;
using kelo::test::findTopmostItem;

namespace {
const QString kLogin = QStringLiteral("/v1/api/stu/login");
const QString kOldAvatar = QStringLiteral("/upload/stu/photo/old.jpg");

// Past the toast's 20 characters, so the error rule shows it as an alert.
const QString kLongRefusal = QStringLiteral("您的请求暂时无法处理，请您稍后再试一次吧！");
const QString kShortRefusal = QStringLiteral("余额不足");
const QString kUpdate = QStringLiteral("发现新版本，请立即升级");

enum class Screen {
    Login,
    Registration,
    PasswordReset,
    PasswordChange,
    Nickname,
    Avatar,
    WithdrawAccount,
    Withdraw,
    Resume,
    Feedback,
    SignUp,
    ExpressSignUp,
    Complaint,
    RollCall
};

// The request each screen's action sends.
QString pathOf(Screen screen)
{
    static const std::map<Screen, const char *> paths{
        {Screen::Login, "login"},
        {Screen::Registration, "regist"},
        {Screen::PasswordReset, "update/loginpassword2"},
        {Screen::PasswordChange, "update/loginpassword1"},
        {Screen::Nickname, "update/nickName"},
        {Screen::Avatar, "upload/photo1"},
        {Screen::WithdrawAccount, "bank/save"},
        {Screen::Withdraw, "account/withdraw"},
        {Screen::Resume, "save/resume"},
        {Screen::Feedback, "feedback/insert"},
        {Screen::SignUp, "job/regi/insert"},
        {Screen::ExpressSignUp, "express/job/regi/insert"},
        {Screen::Complaint, "job/regi/insert/complaint"},
        {Screen::RollCall, "express/job/regi/rollcall"},
    };
    return fake::FakeServer::normalizePath(QString::fromLatin1(paths.at(screen)));
}

ZRLoginData student()
{
    ZRLoginData login = test::accountStudent();
    login.stu.isResume = 0;
    login.stu.loginName = QStringLiteral("小禾同学");
    login.stu.photoscale = kOldAvatar;
    return login;
}

QImage picture()
{
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(QColor(254, 121, 30));
    return image;
}
} // namespace

Q_DECLARE_METATYPE(Screen)

class tst_RepliesAfterLeaving : public QObject {
    Q_OBJECT

    test::AppFixture f;
    std::unique_ptr<RecordingImagePicker> m_picker;
    std::unique_ptr<ScriptedLocationProvider> m_location;
    std::unique_ptr<test::ClientReplies> m_replies;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    QObject m_observer;
    QStringList m_notices;   // the lists told to reload
    int m_continuations = 0; // the opener's step after a login, the résumé's callback

    QQuickItem *root() const { return m_window->contentItem(); }

    // The app's window on screen, once its stack is set.
    bool showWindow()
    {
        if (!m_window) {
            m_engine = std::make_unique<QQmlApplicationEngine>();
            m_window = test::loadInWindow(*m_engine, "Kelo.Frame", "WindowView {}");
        }
        return m_window != nullptr;
    }

    // The screen on top of the window's stack with its page in place: its push has ended.
    bool settled(ViewController *screen)
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *stack = findTopmostItem(root(), QStringLiteral("navStack"));
                return f.nav->topViewController() == screen && stack && !stack->property("busy").toBool() &&
                       findTopmostItem(root(), QStringLiteral("navBackButton"));
            },
            60000); // the first screen compiles the window's QML, slow under the sanitizers
    }

    // Opens the storyboard screen over a stand-in, in the window.
    ViewController *open(const QString &identifier, const QString &title,
                         const std::function<void(ViewController *)> &configure = {})
    {
        ViewController *screen = f.open(identifier, title, configure);
        return screen && showWindow() && settled(screen) ? screen : nullptr;
    }

    // Opens the screen, starts its action and returns it once the server holds the request.
    ViewController *startAction(Screen screen)
    {
        ViewController *opened = nullptr;
        switch (screen) {
        case Screen::Login: {
            ProjectUtil::deleteLoginInfo();
            opened = open(loginViewControllerIdentifier(), QStringLiteral("登录"), [this](ViewController *c) {
                dynamic_cast<LoginScreen *>(c)->loginSuccessHandle([this] { ++m_continuations; });
            });
            auto *login = qobject_cast<LoginViewController *>(opened);
            if (!login)
                return nullptr;
            login->phoneEdited(QStringLiteral("13856012345"));
            login->passEdited(QStringLiteral("123456"));
            login->loginAction();
            break;
        }
        case Screen::Registration:
        case Screen::PasswordReset: {
            const bool registration = screen == Screen::Registration;
            if (registration)
                ProjectUtil::deleteLoginInfo();
            opened = open(registration ? QStringLiteral("RegisterStep3ViewController")
                                       : QStringLiteral("ForgetPassStep3ViewController"),
                          registration ? QStringLiteral("注册") : QStringLiteral("忘记密码"),
                          [](ViewController *c) {
                              c->handOver("phone", QStringLiteral("13912345678"));
                              c->handOver("captcha", QStringLiteral("482913"));
                          });
            if (auto *step = qobject_cast<NewPassStepViewController *>(opened)) {
                step->passEdited(QStringLiteral("secret1"));
                step->rePassEdited(QStringLiteral("secret1"));
                if (auto *reg = qobject_cast<RegisterStep3ViewController *>(step))
                    reg->nextAction();
                else
                    qobject_cast<ForgetPassStep3ViewController *>(step)->nextAction();
            }
            break;
        }
        case Screen::PasswordChange: {
            // The Mine tab's stack, which answers a password change made from it.
            f.showStack(new MyViewController);
            f.nav->topViewController()->pushStoryboardScreen(QStringLiteral("UserAccountInfoViewController"),
                                                             QStringLiteral("个人信息"));
            f.nav->topViewController()->pushStoryboardScreen(QStringLiteral("ChangeLoginPassViewController"),
                                                             QStringLiteral("修改密码"));
            auto *change = f.top<ChangeLoginPassViewController>();
            if (!change || !showWindow() || !settled(change))
                return nullptr;
            opened = change;
            change->oldPassEdited(QStringLiteral("123456"));
            change->passEdited(QStringLiteral("654321"));
            change->finishAction();
            break;
        }
        case Screen::Nickname:
        case Screen::Avatar: {
            auto *info = qobject_cast<UserAccountInfoViewController *>(
                open(QStringLiteral("UserAccountInfoViewController"), QStringLiteral("个人信息")));
            if (!info)
                return nullptr;
            opened = info;
            if (screen == Screen::Nickname) {
                info->nameEdited(QStringLiteral("新昵称"));
                info->nameFieldReturn();
            } else {
                info->didSelectRowAtIndex(0);
                f.currentAlert()->clickButtonAtIndex(UserAccountInfoViewController::SheetLibrary);
                if (!m_picker->answer(picture()))
                    return nullptr;
            }
            break;
        }
        case Screen::WithdrawAccount: {
            auto *account = qobject_cast<SetWithdrawAccountViewController *>(
                open(QStringLiteral("SetWithdrawAccountViewController"), QStringLiteral("设置提现账户")));
            if (!account || !QTest::qWaitFor([account] { return account->rowsShown(); }))
                return nullptr;
            opened = account;
            account->accountEdited(QStringLiteral("6217002340001234567"));
            account->nameEdited(QStringLiteral("张三"));
            account->finishBtnAction();
            break;
        }
        case Screen::Withdraw: {
            auto *withdraw = qobject_cast<ApplyWithdrawViewController *>(
                open(QStringLiteral("ApplyWithdrawViewController"), QStringLiteral("申请提现")));
            if (!withdraw || !QTest::qWaitFor([withdraw] { return withdraw->rowsShown(); }))
                return nullptr;
            opened = withdraw;
            withdraw->amountEdited(QStringLiteral("28.5"));
            withdraw->withdrawAction();
            break;
        }
        case Screen::Resume: {
            auto *editor = qobject_cast<MyResumeViewController *>(
                open(resumeEditorIdentifier(), QStringLiteral("我的简历"), [this](ViewController *c) {
                    c->handOver("updateResumeSuccessBack",
                                QVariant::fromValue(ResumeSavedAction([this] { ++m_continuations; })));
                }));
            if (!editor || !QTest::qWaitFor([editor] { return editor->numberOfSections() == 4; }))
                return nullptr;
            opened = editor;
            editor->saveAction();
            break;
        }
        case Screen::Feedback: {
            auto *feedback = qobject_cast<FeedBackViewController *>(
                open(QStringLiteral("FeedBackViewController"), QStringLiteral("意见反馈")));
            if (!feedback)
                return nullptr;
            opened = feedback;
            feedback->feedBackEdited(QStringLiteral("很好用"));
            feedback->postAction();
            break;
        }
        case Screen::SignUp: {
            test::logIn(20001, 1);
            auto *detail = qobject_cast<JobDetailViewController *>(
                open(QStringLiteral("JobDetailViewController"), QStringLiteral("职位详情"),
                     [](ViewController *c) { c->handOver("jobId", 1001); }));
            if (!detail || !QTest::qWaitFor([detail] { return detail->isLoaded(); }))
                return nullptr;
            opened = detail;
            detail->reportJobAction();
            break;
        }
        case Screen::ExpressSignUp: {
            test::logIn(20001, 1);
            auto *detail = qobject_cast<BaoSongDetailViewController *>(
                open(QStringLiteral("BaoSongDetailViewController"), QStringLiteral("职位详情"),
                     [](ViewController *c) { c->handOver("jobId", 2001); }));
            if (!detail || !QTest::qWaitFor([detail] { return detail->isLoaded(); }))
                return nullptr;
            opened = detail;
            detail->registerAction();
            // The job asks for its F code.
            AlertView *fCode = f.currentAlert();
            if (!fCode)
                return nullptr;
            fCode->setText(QStringLiteral("HF2026"));
            fCode->clickButtonAtIndex(1);
            break;
        }
        case Screen::Complaint: {
            auto *complain = qobject_cast<ComplainJobViewController *>(
                open(QStringLiteral("ComplainJobViewController"), QStringLiteral("举报职位"),
                     [](ViewController *c) { c->handOver("regiId", 3001); }));
            if (!complain)
                return nullptr;
            opened = complain;
            complain->textViewDidChange(QStringLiteral("到了现场才说要交押金"));
            complain->complainAction();
            break;
        }
        case Screen::RollCall: {
            test::logIn(20001, 1);
            auto *rollCall = qobject_cast<LeaderRollCallViewController *>(
                open(QStringLiteral("LeaderRollCallViewController"), QStringLiteral("点名"),
                     [](ViewController *c) { c->handOver("jobId", 2001); }));
            if (!rollCall || !QTest::qWaitFor([rollCall] { return !rollCall->rows().isEmpty(); }))
                return nullptr;
            opened = rollCall;
            rollCall->applyAction(); // the members already called are chosen
            break;
        }
        }
        const QString path = pathOf(screen);
        return QTest::qWaitFor([&] { return f.server->heldCount(path) == 1; }, 10000) ? opened : nullptr;
    }

    // The student taps the bar's back button.
    void tapBack()
    {
        QQuickItem *back = findTopmostItem(root(), QStringLiteral("navBackButton"));
        QVERIFY(back);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(back));
    }

  private slots:
    void initTestCase()
    {
        registerAccountScreens(Storyboard::main());
        registerDiscoveryScreens(Storyboard::main());
        registerSignupsScreens(Storyboard::main());
    }

    void init()
    {
        f.init([this] {
            AppContext::setCityDatabaseDir(QStringLiteral(KELO_SOURCE_DIR "/src/resources/db"));
            m_picker = std::make_unique<RecordingImagePicker>();
            services::setImagePicker(m_picker.get());
            m_location = std::make_unique<ScriptedLocationProvider>();
            m_location->autoAnswer = QGeoCoordinate(31.820587, 117.227239);
            AppContext::setService(QStringLiteral("kelo::LocationProvider"), m_location.get());
        });
        ProjectUtil::saveLoginInfoWith(student());
        // The first-use tips of these screens lie over the bar; they were dismissed long ago.
        ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::SetWithdrawAccount, true);
        ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::ApplyWithdrawAccount, true);
        m_replies = std::make_unique<test::ClientReplies>();
        m_continuations = 0;
        m_notices.clear();
        for (const char *name : {UpdateJobListNotification, UpdateBaoSongJobListNotification})
            NotificationCenter::defaultCenter()->addObserver(
                &m_observer, QString::fromLatin1(name),
                [this, name](const QVariant &) { m_notices << QString::fromLatin1(name); });
    }

    void cleanup()
    {
        // The window's progress lives as long as the process: a row that failed leaves none behind.
        ViewFeedback::window()->hiddenProgress();
        NotificationCenter::defaultCenter()->removeObserver(&m_observer);
        m_engine.reset();
        m_window = nullptr;
        m_replies.reset();
        f.cleanup();
        services::setImagePicker(nullptr);
        m_picker.reset();
        m_location.reset();
    }

    void replyAfterBack_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<int>("code"); // the server's answer; 200 is the real reply
        QTest::addColumn<QString>("codeInfo");
        QTest::addColumn<QString>("toast");       // on the window; empty for none
        QTest::addColumn<QString>("alert");       // the message of an alert "提示"; empty for none
        QTest::addColumn<QStringList>("buttons"); // the alert's buttons
        QTest::addColumn<QString>("notice");      // the list told to reload; empty for none

        const QStringList ok{QStringLiteral("确定")};
        const QStringList update{QStringLiteral("退出"), QStringLiteral("立即升级")};
        const QString none;
        const QString jobs = QString::fromLatin1(UpdateJobListNotification);
        const QString expressJobs = QString::fromLatin1(UpdateBaoSongJobListNotification);

        QTest::newRow("login accepted")
            << Screen::Login << 200 << none << none << none << QStringList() << none;
        QTest::newRow("login refused, long")
            << Screen::Login << 500 << kLongRefusal << none << kLongRefusal << ok << none;
        QTest::newRow("registration accepted")
            << Screen::Registration << 200 << none << QStringLiteral("自动登录成功") << none << QStringList()
            << none;
        QTest::newRow("registration, update")
            << Screen::Registration << 301 << kUpdate << none << kUpdate << update << none;
        QTest::newRow("reset accepted")
            << Screen::PasswordReset << 200 << none << QStringLiteral("充值密码成功赶快登录吧!") << none
            << QStringList() << none;
        QTest::newRow("reset refused, long")
            << Screen::PasswordReset << 500 << kLongRefusal << none << kLongRefusal << ok << none;
        // The Mine tab asks the student to log in again.
        QTest::newRow("password changed")
            << Screen::PasswordChange << 200 << none << none << QStringLiteral("修改密码成功赶快重新登录吧！")
            << QStringList{QStringLiteral("取消"), QStringLiteral("重新登录")} << none;
        QTest::newRow("password change, session lost")
            << Screen::PasswordChange << 302 << QStringLiteral("请重新登录") << none << none << QStringList()
            << none;
        QTest::newRow("nickname saved")
            << Screen::Nickname << 200 << none << none << none << QStringList() << none;
        QTest::newRow("nickname refused, long")
            << Screen::Nickname << 500 << kLongRefusal << none << kLongRefusal << ok << none;
        QTest::newRow("avatar saved")
            << Screen::Avatar << 200 << none << none << none << QStringList() << none;
        QTest::newRow("avatar, session lost")
            << Screen::Avatar << 303 << QStringLiteral("请重新登录") << none << none << QStringList() << none;
        QTest::newRow("withdrawal account saved")
            << Screen::WithdrawAccount << 200 << none << QStringLiteral("设置成功，赶快来提现吧！") << none
            << QStringList() << none;
        QTest::newRow("withdrawal account, update")
            << Screen::WithdrawAccount << 301 << kUpdate << none << kUpdate << update << none;
        QTest::newRow("withdrawal carried out")
            << Screen::Withdraw << 200 << none << QStringLiteral("提现成功") << none << QStringList() << none;
        QTest::newRow("withdrawal refused, long")
            << Screen::Withdraw << 500 << kLongRefusal << none << kLongRefusal << ok << none;
        // A short refusal is a toast on the screen's window, and the screen has none any more.
        QTest::newRow("withdrawal refused, short")
            << Screen::Withdraw << 500 << kShortRefusal << none << none << QStringList() << none;
        QTest::newRow("résumé saved") << Screen::Resume << 200 << none << QStringLiteral("保存简历成功")
                                      << none << QStringList() << none;
        QTest::newRow("résumé refused, long")
            << Screen::Resume << 500 << kLongRefusal << none << kLongRefusal << ok << none;
        QTest::newRow("feedback taken")
            << Screen::Feedback << 200 << none << QStringLiteral("反馈成功") << none << QStringList() << none;
        QTest::newRow("feedback refused, long")
            << Screen::Feedback << 500 << kLongRefusal << none << kLongRefusal << ok << none;
        QTest::newRow("signed up") << Screen::SignUp << 200 << none << QStringLiteral("报名成功") << none
                                   << QStringList() << jobs;
        QTest::newRow("sign-up, session lost")
            << Screen::SignUp << 302 << QStringLiteral("请重新登录") << none << none << QStringList() << none;
        QTest::newRow("express sign-up taken")
            << Screen::ExpressSignUp << 200 << none << QStringLiteral("报名成功") << none << QStringList()
            << expressJobs;
        QTest::newRow("express sign-up refused, long")
            << Screen::ExpressSignUp << 500 << kLongRefusal << none << kLongRefusal << ok << none;
        QTest::newRow("complaint taken") << Screen::Complaint << 200 << none << QStringLiteral("投诉已受理")
                                         << none << QStringList() << none;
        QTest::newRow("complaint, session lost") << Screen::Complaint << 304 << QStringLiteral("请重新登录")
                                                 << none << none << QStringList() << none;
        QTest::newRow("roll call taken")
            << Screen::RollCall << 200 << none << QStringLiteral("点名成功") << none << QStringList() << none;
        QTest::newRow("roll call, update")
            << Screen::RollCall << 301 << kUpdate << none << kUpdate << update << none;
    }

    void replyAfterBack()
    {
        QFETCH(Screen, screen);
        QFETCH(int, code);
        QFETCH(QString, codeInfo);
        QFETCH(QString, toast);
        QFETCH(QString, alert);
        QFETCH(QStringList, buttons);
        QFETCH(QString, notice);

        const QString path = pathOf(screen);
        Fault held = code == 200 ? Fault::hold() : Fault::envelope(code, codeInfo);
        held.held = true;
        f.server->setFault(path, held);
        QPointer<ViewController> opened = startAction(screen);
        QVERIFY(opened);
        const int depth = f.nav->depth();

        // The student goes back while the request runs. The résumé editor and the complaint cover the
        // whole window with their progress, the bar too: there the screen goes as any other way of
        // leaving would take it.
        QQuickItem *back = findTopmostItem(root(), QStringLiteral("navBackButton"));
        QVERIFY(back);
        const bool windowBusy = screen == Screen::Resume || screen == Screen::Complaint;
        QCOMPARE(!back->isEnabled(), windowBusy);
        if (windowBusy)
            f.nav->popViewControllerAnimated(true);
        else
            tapBack();
        QCOMPARE(f.nav->depth(), depth - 1);
        QTRY_VERIFY_WITH_TIMEOUT(opened.isNull(), 10000); // released once its page has slid away
        f.windowFeedback()->clearRecord();

        f.server->release(path);
        QVERIFY(m_replies->waitFor(path, 1, 10000));
        if (screen == Screen::Registration && code == 200)
            QVERIFY(m_replies->waitFor(kLogin, 1, 10000)); // the automatic login
        QVERIFY(!f.windowFeedback()->progressVisible());   // the window's progress went too
        if (alert.isEmpty()) {
            QVERIFY(!f.currentAlert());
        } else {
            QVERIFY(f.currentAlert());
            QCOMPARE(f.currentAlert()->title(), QStringLiteral("提示"));
            QCOMPARE(f.currentAlert()->message(), alert);
            QCOMPARE(f.currentAlert()->buttonTitles(), buttons);
        }
        QCOMPARE(f.windowToasts(), toast.isEmpty() ? QStringList() : QStringList{toast});
        QCOMPARE(m_notices, notice.isEmpty() ? QStringList() : QStringList{notice});

        // What the reply settles is kept; the gone screen's own steps do not run.
        const std::optional<ZRLoginData> login = ProjectUtil::getLoginInfo();
        const bool done = code == 200;
        const bool sessionLost = code == 302 || code == 303 || code == 304;
        const bool loggingIn = screen == Screen::Login || screen == Screen::Registration;
        const bool passwordChanged = screen == Screen::PasswordChange && done;
        QCOMPARE(login.has_value(), loggingIn ? done : !sessionLost && !passwordChanged);
        switch (screen) {
        case Screen::Login:
        case Screen::Registration:
            if (done) {
                QCOMPARE(login->token, f.server->issuedToken());
                QCOMPARE(ProjectUtil::getLoginPhone(), screen == Screen::Login
                                                           ? QStringLiteral("13856012345")
                                                           : QStringLiteral("13912345678"));
            } else {
                QCOMPARE(f.server->requestCount(kLogin), screen == Screen::Login ? 1 : 0);
            }
            break;
        case Screen::PasswordReset:
            QCOMPARE(ProjectUtil::getLoginPhone(), done ? QStringLiteral("13912345678") : QString());
            break;
        case Screen::Nickname:
            QCOMPARE(login->stu.loginName, done ? QStringLiteral("新昵称") : QStringLiteral("小禾同学"));
            break;
        case Screen::Avatar:
            if (done) {
                QVERIFY(login->stu.photoscale.startsWith(QLatin1String("/upload/stu/photo/")));
                QVERIFY(login->stu.photoscale != kOldAvatar);
            }
            break;
        case Screen::WithdrawAccount:
            QCOMPARE(login->stu.isBank, done ? 1 : 0);
            break;
        case Screen::Resume:
            QCOMPARE(login->stu.isResume, done ? 1 : 0);
            break;
        default:
            break;
        }
        QCOMPARE(f.server->requestCount(path), 1);
        QCOMPARE(m_continuations, 0);
        QCOMPARE(f.nav->depth(), depth - 1);
    }

    // Log in as one student with the reply held, go back, log in as another: when the first reply
    // comes in at last, the second login stays.
    void lateLoginLeavesTheNewerOne()
    {
        ProjectUtil::deleteLoginInfo();
        f.server->setFault(kLogin, Fault::hold().once());
        QPointer<ViewController> first = startAction(Screen::Login);
        QVERIFY(first);
        tapBack();
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 10000);

        auto *second = qobject_cast<LoginViewController *>(f.nav->topViewController()->pushStoryboardScreen(
            loginViewControllerIdentifier(), QStringLiteral("登录")));
        QVERIFY(second && settled(second));
        second->phoneEdited(QStringLiteral("13700000002"));
        second->passEdited(QStringLiteral("654321"));
        second->loginAction();
        QVERIFY(m_replies->waitFor(kLogin, 1, 10000));
        QTRY_COMPARE(f.nav->depth(), 1);
        const QString secondToken = f.server->issuedToken();
        QCOMPARE(ProjectUtil::getToken(), secondToken);

        f.server->release(kLogin);
        QVERIFY(m_replies->waitFor(kLogin, 2, 10000));
        QCOMPARE(ProjectUtil::getToken(), secondToken);
        QCOMPARE(ProjectUtil::getLoginPhone(), QStringLiteral("13700000002"));
        QVERIFY(!f.currentAlert());
    }
};

QTEST_MAIN(tst_RepliesAfterLeaving)
#include "tst_RepliesAfterLeaving.moc"
