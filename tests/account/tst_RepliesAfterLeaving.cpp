// Every action that writes to the server, with its reply coming in before the student goes back,
// while the popped screen still slides away, or once it is gone, in the app's window: what the
// reply settles beyond the screen happens either way — the stored records, the window's word, the
// lists told to reload, the update alert, the end of a lost login, a refusal's toast or alert — and
// nothing runs on a screen that has gone. A late login never replaces a login made after it was
// sent, and a late "session lost" never ends one.
#include "../tasks/TaskFixtures.h"
#include "AccountScreens.h"
#include "AppContext.h"
#include "AppFixture.h"
#include "DiscoveryScreens.h"
#include "MySignupsScreens.h"
#include "QuickSupport.h"
#include "SignupsScreens.h"
#include "TasksScreens.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/LoginScreen.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/PlatformServices.h"
#include "base/ResumeEditorScreen.h"
#include "base/ScreenClock.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "complain/ComplainJobViewController.h"
#include "detail/JobDetailViewController.h"
#include "dotask/DoTaskUploadImagesView.h"
#include "dotask/DoTaskViewController.h"
#include "express/BaoSongDetailViewController.h"
#include "favourites/MyCollectionViewController.h"
#include "feedback/FeedBackViewController.h"
#include "info/UserAccountInfoViewController.h"
#include "location/ScriptedLocationProvider.h"
#include "login/ChangeLoginPassViewController.h"
#include "login/LoginViewController.h"
#include "paging/ListPaging.h"
#include "photos/ImagePicker.h"
#include "ptdetail/MyJobPTDetailViewController.h"
#include "quickearn/MyTaskDetailViewController.h"
#include "quickearn/MyTaskViewController.h"
#include "quickearn/QuickEarnViewController.h"
#include "register/ForgetPassStep3ViewController.h"
#include "register/RegisterStep3ViewController.h"
#include "register/SmsCodeStepViewController.h"
#include "register/SmsPhoneStepViewController.h"
#include "resume/MyResumeViewController.h"
#include "rollcall/LeaderRollCallViewController.h"
#include "root/MyViewController.h"
#include "root/SideBarViewController.h"
#include "store/ProjectUtilStore.h"
#include "wallet/ApplyWithdrawViewController.h"
#include "wallet/SetWithdrawAccountViewController.h"
#include "widgets/ViewFeedback.h"

#include <QJsonArray>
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
// How long a reply, or what it brings on screen, may take: the sanitizer build on a busy machine
// takes well over the default five seconds for a screen's first replies.
constexpr int kComesWithinMs = 60000;

const QString kLogin = QStringLiteral("/v1/api/stu/login");
const QString kOldAvatar = QStringLiteral("/upload/stu/photo/old.jpg");

// Past the toast's 20 characters, so the error rule shows it as an alert.
const QString kLongRefusal = QStringLiteral("您的请求暂时无法处理，请您稍后再试一次吧！");
const QString kShortRefusal = QStringLiteral("余额不足");
const QString kUpdate = QStringLiteral("发现新版本，请立即升级");
const QString kAppliedBefore = QStringLiteral("您已领取过该任务");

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
    RollCall,
    SignUpCancel,
    SignUpRefuse,
    SignUpConfirm,
    TaskUpload,
    FavouriteAdd,
    FavouriteRemove,
    CollectionRemove,
    TaskDelete,
    TaskApply,
    SmsCode,
    SmsResend,
    SmsCheck,
    ResetSmsCode, // the password reset's steps 1 and 2
    ResetSmsCheck
};

// When the reply comes in: before the student goes back, after the back tap while the popped page
// still slides away (the screen lives on), or once the screen is gone; while another screen the
// student opened covers it; once the screen is gone and another login was stored meanwhile; or, for
// the photos, after a back tapped while they were still being encoded, before any request went out.
enum class Moment { Shown, Sliding, Gone, Covered, GoneNewerLogin, GoneWhileEncoding };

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
        {Screen::SignUpCancel, "job/regi/cancel"},
        {Screen::SignUpRefuse, "job/regi/refuse"},
        {Screen::SignUpConfirm, "job/regi/confirm"},
        {Screen::TaskUpload, "microjob/regi/submit/photo"},
        {Screen::FavouriteAdd, "favor/insert"},
        {Screen::FavouriteRemove, "favor/delete/multiple"},
        {Screen::CollectionRemove, "favor/delete/multiple"},
        {Screen::TaskDelete, "microjob/regi/delete"},
        {Screen::TaskApply, "microjob/regi/exec"},
        {Screen::SmsCode, "captcha"},
        {Screen::SmsResend, "captcha"},
        {Screen::SmsCheck, "check/captcha"},
        {Screen::ResetSmsCode, "captcha"},
        {Screen::ResetSmsCheck, "check/captcha"},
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

// A photo from a recent phone's camera: encoding ten of them takes well over the time a popped
// screen waits for its page to slide away.
QImage cameraPhoto()
{
    QImage image(6000, 4500, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x * 255 / image.width(), y * 255 / image.height(), 128);
    }
    return image;
}

// The login stored while the late reply was under way: another student's.
ZRLoginData newerStudent()
{
    ZRLoginData login = test::accountStudent();
    login.token = QStringLiteral("newer-token");
    login.stu.id = 20002;
    login.stu.loginName = QStringLiteral("另一位同学");
    login.stu.photoscale = QStringLiteral("/upload/stu/photo/other.jpg");
    login.stu.isResume = 0;
    login.stu.isBank = 0;
    login.stu.sex = 2;
    return login;
}
} // namespace

Q_DECLARE_METATYPE(Screen)
Q_DECLARE_METATYPE(Moment)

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
    QPointer<ViewController> m_sliding; // a popped screen kept alive, deleted at the end of the row
    std::unique_ptr<ManualScreenClock> m_clock;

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
            kComesWithinMs); // the first screen compiles the window's QML, slow under the sanitizers
    }

    // Waits for what a screen shows once its replies are in: the limit is long for the sanitizers on
    // a busy machine; the wait is over as soon as it shows.
    static bool comes(const std::function<bool()> &shown) { return QTest::qWaitFor(shown, kComesWithinMs); }

    // Opens the storyboard screen over a stand-in, in the window.
    ViewController *open(const QString &identifier, const QString &title,
                         const std::function<void(ViewController *)> &configure = {})
    {
        ViewController *screen = f.open(identifier, title, configure);
        return screen && showWindow() && settled(screen) ? screen : nullptr;
    }

    // Pushes a screen made in code over a stand-in, in the window.
    ViewController *push(ViewController *screen)
    {
        f.showStack(new ModelViewController);
        f.nav->pushViewController(screen, true);
        return showWindow() && settled(screen) ? screen : nullptr;
    }

    // Opens the screen, starts its action and returns it once the server holds the request (the
    // photos: once their encoding began, when `slowPhotos`).
    ViewController *startAction(Screen screen, bool slowPhotos = false)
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
            if (!account || !comes([account] { return account->rowsShown(); }))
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
            if (!withdraw || !comes([withdraw] { return withdraw->rowsShown(); }))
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
            if (!editor || !comes([editor] { return editor->numberOfSections() == 4; }))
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
            if (!detail || !comes([detail] { return detail->isLoaded(); }))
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
            if (!detail || !comes([detail] { return detail->isLoaded(); }))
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
            if (!rollCall || !comes([rollCall] { return !rollCall->rows().isEmpty(); }))
                return nullptr;
            opened = rollCall;
            rollCall->applyAction(); // the members already called are chosen
            break;
        }
        case Screen::SignUpCancel:
        case Screen::SignUpRefuse:
        case Screen::SignUpConfirm: {
            test::logIn(20001, 1);
            const int status = screen == Screen::SignUpCancel ? 0 : 3;
            auto *detail = qobject_cast<MyJobPTDetailViewController *>(
                open(QStringLiteral("MyJobPTDetailViewController"), QStringLiteral("兼职详情"),
                     [status](ViewController *c) {
                         c->handOver("regiId", 5001);
                         c->handOver("status", status);
                         c->handOver("jobId", 1001);
                     }));
            if (!detail || !comes([detail] { return !detail->footButtons().isEmpty(); }))
                return nullptr;
            opened = detail;
            if (screen == Screen::SignUpConfirm) {
                detail->confirmAction();
                break;
            }
            if (screen == Screen::SignUpCancel)
                detail->cancelAction();
            else
                detail->refuseAction();
            if (!f.currentAlert())
                return nullptr;
            f.currentAlert()->clickButtonAtIndex(1);
            break;
        }
        case Screen::TaskUpload: {
            test::logIn(20001, 1);
            test::serveOneTaskInProgress(*f.server);
            // The student's road: 宅赚任务 → 我的任务 → 任务说明 → 继续任务 → 上传图片.
            auto *tasks = new QuickEarnViewController;
            tasks->setTitle(QStringLiteral("宅赚任务"));
            if (!push(tasks))
                return nullptr;
            tasks->myTaskAction();
            auto *mine = f.top<MyTaskViewController>();
            if (!mine || !settled(mine) || !comes([mine] { return mine->paging()->count() > 0; }))
                return nullptr;
            mine->didSelectRowAtIndex(0);
            auto *detail = f.top<MyTaskDetailViewController>();
            if (!detail || !settled(detail) || !comes([detail] { return detail->isLoaded(); }))
                return nullptr;
            detail->actionBtnAction();
            auto *upload = f.top<DoTaskViewController>();
            if (!upload || !settled(upload) || !comes([upload] { return upload->isLoaded(); }))
                return nullptr;
            opened = upload;
            if (slowPhotos) {
                const QImage photo = cameraPhoto();
                for (int i = 0; i < DoTaskViewController::kMaxPhotos; ++i)
                    upload->uploadImagesView()->appendEntry(QUrl(), photo);
                upload->postTaskAction();
                return upload->feedback()->progressVisible() ? opened : nullptr;
            }
            upload->uploadImagesView()->appendEntry(QUrl(), picture());
            upload->postTaskAction();
            break;
        }
        case Screen::FavouriteAdd:
        case Screen::FavouriteRemove: {
            test::logIn(20001, 1);
            // Job 1001 is one of the student's favourites, 1002 is not.
            const int jobId = screen == Screen::FavouriteRemove ? 1001 : 1002;
            auto *detail = qobject_cast<JobDetailViewController *>(
                open(QStringLiteral("JobDetailViewController"), QStringLiteral("职位详情"),
                     [jobId](ViewController *c) { c->handOver("jobId", jobId); }));
            const bool favourite = screen == Screen::FavouriteRemove;
            if (!detail || !comes([detail] { return detail->isLoaded(); }) ||
                !m_replies->waitFor(QStringLiteral("favor/is/exist"), 1, kComesWithinMs) ||
                detail->isBottomCollectBtnSelected() != favourite)
                return nullptr;
            opened = detail;
            detail->collectJobAction();
            break;
        }
        case Screen::CollectionRemove: {
            test::logIn(20001, 1);
            auto *collection = new MyCollectionViewController;
            collection->setTitle(QStringLiteral("我的收藏"));
            if (!push(collection) || !comes([collection] { return collection->paging()->count() > 0; }))
                return nullptr;
            opened = collection;
            collection->deleteCollection(collection->paging()->items<ZRMyFavoriteJobInfo>().constFirst());
            break;
        }
        case Screen::TaskDelete: {
            test::logIn(20001, 1);
            auto *tasks = new MyTaskViewController;
            tasks->setTitle(QStringLiteral("我的任务"));
            if (!push(tasks) || !comes([tasks] { return tasks->paging()->count() > 0; }))
                return nullptr;
            opened = tasks;
            tasks->deleteTask(QVariant::fromValue(tasks->paging()->items<ZRMyTaskInfo>().constFirst()));
            break;
        }
        case Screen::TaskApply: {
            test::logIn(20001, 1);
            // A task on offer that the student has not applied for.
            f.server->setReplyData(QStringLiteral("microjob/detail"),
                                   test::taskOnOffer(303, QStringLiteral("关注公众号"), 2.0));
            auto *detail = new MyTaskDetailViewController;
            detail->setTitle(QStringLiteral("任务详情"));
            detail->setTaskId(303);
            detail->setRegiStatus(-1);
            if (!push(detail) || !comes([detail] { return detail->isLoaded(); }))
                return nullptr;
            opened = detail;
            detail->actionBtnAction();
            break;
        }
        case Screen::SmsCode:
        case Screen::ResetSmsCode: {
            ProjectUtil::deleteLoginInfo();
            auto *step = qobject_cast<SmsPhoneStepViewController *>(
                screen == Screen::SmsCode
                    ? open(QStringLiteral("RegisterStep1ViewController"), QStringLiteral("注册"))
                    : open(QStringLiteral("ForgetPassStep1ViewController"), QStringLiteral("忘记密码")));
            if (!step)
                return nullptr;
            opened = step;
            step->phoneEdited(QStringLiteral("13912345678"));
            step->nextStepAction();
            break;
        }
        case Screen::SmsResend:
        case Screen::SmsCheck:
        case Screen::ResetSmsCheck: {
            ProjectUtil::deleteLoginInfo();
            // The resend waits for its count-down: on a clock of the test's, run out at once.
            if (screen == Screen::SmsResend) {
                m_clock = std::make_unique<ManualScreenClock>();
                ScreenClock::install(m_clock.get());
            }
            const bool reset = screen == Screen::ResetSmsCheck;
            auto *step = qobject_cast<SmsCodeStepViewController *>(
                open(reset ? QStringLiteral("ForgetPassStep2ViewController") : QStringLiteral("RegisterStep2ViewController"),
                     reset ? QStringLiteral("忘记密码") : QStringLiteral("注册"),
                     [](ViewController *c) { c->handOver("phone", QStringLiteral("13912345678")); }));
            if (!step)
                return nullptr;
            opened = step;
            if (screen == Screen::SmsResend) {
                m_clock->advance(SmsCountdown::kStartSeconds * SmsCountdown::kTickMs);
                ScreenClock::install(nullptr);
                step->getIdentityCodeAction();
            } else {
                step->codeEdited(QStringLiteral("482913"));
                step->nextStepAction();
            }
            break;
        }
        }
        const QString path = pathOf(screen);
        return QTest::qWaitFor([&] { return f.server->heldCount(path) == 1; }, kComesWithinMs) ? opened : nullptr;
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
        registerMySignupsScreens(Storyboard::main());
        registerTasksScreens(Storyboard::main());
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
        for (const char *name : {UpdateJobListNotification, UpdateBaoSongJobListNotification,
                                 UpdateMyJobListNotification, UpdateMyTaskListNotification})
            NotificationCenter::defaultCenter()->addObserver(
                &m_observer, QString::fromLatin1(name),
                [this, name](const QVariant &) { m_notices << QString::fromLatin1(name); });
    }

    void cleanup()
    {
        ScreenClock::install(nullptr);
        m_clock.reset();
        // The window's progress lives as long as the process: a row that failed leaves none behind.
        ViewFeedback::window()->hiddenProgress();
        NotificationCenter::defaultCenter()->removeObserver(&m_observer);
        m_engine.reset();
        m_window = nullptr;
        delete m_sliding.data(); // after its page
        m_replies.reset();
        f.cleanup();
        services::setImagePicker(nullptr);
        m_picker.reset();
        m_location.reset();
    }

    void oneOutcome_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<Moment>("moment");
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
        const QString mySignUps = QString::fromLatin1(UpdateMyJobListNotification);
        const QString myTasks = QString::fromLatin1(UpdateMyTaskListNotification);
        const QString lost = QStringLiteral("请重新登录");
        const QString applied = QStringLiteral("任务申请成功，可在\"我的任务\"中查看");
        const QString codeSent = QStringLiteral("请查收您收到的短信验证码");

        // What the student is told after going back; each case also runs with the reply in before.
        const auto row = [](const char *name, Screen screen, int code, const QString &codeInfo, const QString &toast,
                            const QString &alert, const QStringList &buttons, const QString &notice) {
            for (const auto &[moment, when] : {std::pair{Moment::Shown, "before back"},
                                               std::pair{Moment::Sliding, "while sliding away"},
                                               std::pair{Moment::Gone, "after back"}})
                QTest::addRow("%s, %s", name, when)
                    << screen << moment << code << codeInfo << toast << alert << buttons << notice;
        };
        // What the student is told at one other moment only.
        const auto rowAt = [](Moment moment, const char *name, Screen screen, int code, const QString &codeInfo,
                              const QString &toast, const QString &alert, const QStringList &buttons,
                              const QString &notice) {
            QTest::newRow(name) << screen << moment << code << codeInfo << toast << alert << buttons << notice;
        };

        row("login accepted", Screen::Login, 200, none, none, none, {}, none);
        row("login refused, long", Screen::Login, 500, kLongRefusal, none, kLongRefusal, ok, none);
        row("registration accepted", Screen::Registration, 200, none, QStringLiteral("自动登录成功"), none, {}, none);
        row("registration, update", Screen::Registration, 301, kUpdate, none, kUpdate, update, none);
        row("reset accepted", Screen::PasswordReset, 200, none, QStringLiteral("充值密码成功赶快登录吧!"), none, {},
            none);
        row("reset refused, long", Screen::PasswordReset, 500, kLongRefusal, none, kLongRefusal, ok, none);
        // The Mine tab asks the student to log in again.
        row("password changed", Screen::PasswordChange, 200, none, none,
            QStringLiteral("修改密码成功赶快重新登录吧！"), {QStringLiteral("取消"), QStringLiteral("重新登录")}, none);
        row("password change, session lost", Screen::PasswordChange, 302, lost, none, none, {}, none);
        row("nickname saved", Screen::Nickname, 200, none, none, none, {}, none);
        row("nickname refused, long", Screen::Nickname, 500, kLongRefusal, none, kLongRefusal, ok, none);
        row("avatar saved", Screen::Avatar, 200, none, none, none, {}, none);
        row("avatar, session lost", Screen::Avatar, 303, lost, none, none, {}, none);
        row("withdrawal account saved", Screen::WithdrawAccount, 200, none, QStringLiteral("设置成功，赶快来提现吧！"),
            none, {}, none);
        row("withdrawal account, update", Screen::WithdrawAccount, 301, kUpdate, none, kUpdate, update, none);
        row("withdrawal carried out", Screen::Withdraw, 200, none, QStringLiteral("提现成功"), none, {}, none);
        row("withdrawal refused, long", Screen::Withdraw, 500, kLongRefusal, none, kLongRefusal, ok, none);
        row("withdrawal refused, short", Screen::Withdraw, 500, kShortRefusal, kShortRefusal, none, {}, none);
        row("résumé saved", Screen::Resume, 200, none, QStringLiteral("保存简历成功"), none, {}, none);
        row("résumé refused, long", Screen::Resume, 500, kLongRefusal, none, kLongRefusal, ok, none);
        row("feedback taken", Screen::Feedback, 200, none, QStringLiteral("反馈成功"), none, {}, none);
        row("feedback refused, long", Screen::Feedback, 500, kLongRefusal, none, kLongRefusal, ok, none);
        row("signed up", Screen::SignUp, 200, none, QStringLiteral("报名成功"), none, {}, jobs);
        row("sign-up, session lost", Screen::SignUp, 302, lost, none, none, {}, none);
        row("express sign-up taken", Screen::ExpressSignUp, 200, none, QStringLiteral("报名成功"), none, {},
            expressJobs);
        row("express sign-up refused, long", Screen::ExpressSignUp, 500, kLongRefusal, none, kLongRefusal, ok, none);
        row("complaint taken", Screen::Complaint, 200, none, QStringLiteral("投诉已受理"), none, {}, none);
        row("complaint, session lost", Screen::Complaint, 304, lost, none, none, {}, none);
        row("roll call taken", Screen::RollCall, 200, none, QStringLiteral("点名成功"), none, {}, none);
        row("roll call, update", Screen::RollCall, 301, kUpdate, none, kUpdate, update, none);
        row("sign-up cancelled", Screen::SignUpCancel, 200, none, QStringLiteral("取消成功"), none, {}, mySignUps);
        row("sign-up cancel refused, long", Screen::SignUpCancel, 500, kLongRefusal, none, kLongRefusal, ok, none);
        row("invitation refused", Screen::SignUpRefuse, 200, none, QStringLiteral("拒绝成功"), none, {}, mySignUps);
        row("invitation refusal, short", Screen::SignUpRefuse, 500, kShortRefusal, kShortRefusal, none, {}, none);
        row("contract signed", Screen::SignUpConfirm, 200, none, QStringLiteral("签约成功"), none, {}, mySignUps);
        row("contract, session lost", Screen::SignUpConfirm, 302, lost, none, none, {}, none);
        row("photos taken", Screen::TaskUpload, 200, none, QStringLiteral("提交成功"), none, {}, myTasks);
        row("photos refused, short", Screen::TaskUpload, 500, kShortRefusal, kShortRefusal, none, {}, none);
        row("photos refused, long", Screen::TaskUpload, 500, kLongRefusal, none, kLongRefusal, ok, none);
        row("favourite added", Screen::FavouriteAdd, 200, none, QStringLiteral("收藏成功"), none, {}, none);
        row("favourite add refused, long", Screen::FavouriteAdd, 500, kLongRefusal, none, kLongRefusal, ok, none);
        row("favourite removed", Screen::FavouriteRemove, 200, none, QStringLiteral("取消收藏成功"), none, {}, none);
        row("favourite remove, update", Screen::FavouriteRemove, 301, kUpdate, none, kUpdate, update, none);
        row("collection removed", Screen::CollectionRemove, 200, none, QStringLiteral("取消收藏成功"), none, {},
            none);
        row("collection removal, session lost", Screen::CollectionRemove, 303, lost, none, none, {}, none);
        row("task deleted", Screen::TaskDelete, 200, none, QStringLiteral("删除成功"), none, {}, none);
        row("task deletion refused, long", Screen::TaskDelete, 500, kLongRefusal, none, kLongRefusal, ok, none);
        row("task applied for", Screen::TaskApply, 200, none, applied, none, {}, myTasks);
        row("task apply refused, long", Screen::TaskApply, 500, kLongRefusal, none, kLongRefusal, ok, none);
        row("task apply, update", Screen::TaskApply, 301, kUpdate, none, kUpdate, update, none);
        row("code sent", Screen::SmsCode, 200, none, codeSent, none, {}, none);
        row("code refused, short", Screen::SmsCode, 500, kShortRefusal, kShortRefusal, none, {}, none);
        row("code sent again", Screen::SmsResend, 200, none, codeSent, none, {}, none);
        row("code resend refused, long", Screen::SmsResend, 500, kLongRefusal, none, kLongRefusal, ok, none);
        row("code checked", Screen::SmsCheck, 200, none, QStringLiteral("验证码正确"), none, {}, none);
        row("code check refused, short", Screen::SmsCheck, 500, kShortRefusal, kShortRefusal, none, {}, none);

        // Covered by a screen the student opened meanwhile: told on the window as after back.
        rowAt(Moment::Covered, "withdrawal carried out, covered", Screen::Withdraw, 200, none,
              QStringLiteral("提现成功"), none, {}, none);
        rowAt(Moment::Covered, "withdrawal refused, short, covered", Screen::Withdraw, 500, kShortRefusal,
              kShortRefusal, none, {}, none);
        rowAt(Moment::Covered, "withdrawal refused, long, covered", Screen::Withdraw, 500, kLongRefusal, none,
              kLongRefusal, ok, none);
        rowAt(Moment::Covered, "feedback taken, covered", Screen::Feedback, 200, none, QStringLiteral("反馈成功"),
              none, {}, none);
        // Nothing leads on from a covered screen over what covers it: no login pushed, no alert
        // whose buttons open the next screen.
        rowAt(Moment::Covered, "express sign-up, session lost, covered", Screen::ExpressSignUp, 302, lost, none,
              none, {}, none);
        rowAt(Moment::Covered, "task applied for, covered", Screen::TaskApply, 200, none, applied, none, {}, myTasks);
        rowAt(Moment::Covered, "task applied before, covered", Screen::TaskApply, 7500, kAppliedBefore, kAppliedBefore,
              none, {}, none);
        rowAt(Moment::Covered, "code sent, covered", Screen::SmsCode, 200, none, codeSent, none, {}, none);
        rowAt(Moment::Covered, "reset code sent, covered", Screen::ResetSmsCode, 200, none, codeSent, none, {}, none);
        rowAt(Moment::Covered, "code checked, covered", Screen::SmsCheck, 200, none, QStringLiteral("验证码正确"), none,
              {}, none);
        rowAt(Moment::Covered, "reset code checked, covered", Screen::ResetSmsCheck, 200, none,
              QStringLiteral("验证码正确"), none, {}, none);

        // An account write's late success with another login stored meanwhile.
        rowAt(Moment::GoneNewerLogin, "nickname saved, newer login", Screen::Nickname, 200, none, none, none, {},
              none);
        rowAt(Moment::GoneNewerLogin, "avatar saved, newer login", Screen::Avatar, 200, none, none, none, {}, none);
        rowAt(Moment::GoneNewerLogin, "résumé saved, newer login", Screen::Resume, 200, none,
              QStringLiteral("保存简历成功"), none, {}, none);
        rowAt(Moment::GoneNewerLogin, "withdrawal account saved, newer login", Screen::WithdrawAccount, 200, none,
              QStringLiteral("设置成功，赶快来提现吧！"), none, {}, none);

        // Back while the photos are still being encoded: the upload goes out all the same.
        rowAt(Moment::GoneWhileEncoding, "photos taken, back while encoding", Screen::TaskUpload, 200, none,
              QStringLiteral("提交成功"), none, {}, myTasks);
        rowAt(Moment::GoneWhileEncoding, "photos refused, long, back while encoding", Screen::TaskUpload, 500,
              kLongRefusal, none, kLongRefusal, ok, none);
    }

    void oneOutcome()
    {
        QFETCH(Screen, screen);
        QFETCH(Moment, moment);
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
        QPointer<ViewController> opened = startAction(screen, moment == Moment::GoneWhileEncoding);
        QVERIFY(opened);
        const int depth = f.nav->depth();
        const ZRLoginData newer = newerStudent();

        QPointer<ViewController> cover;
        if (moment == Moment::Covered) {
            // The student opens another screen over it while the request runs: the withdrawal's
            // bar button "设置账户", a plain screen elsewhere.
            if (auto *withdraw = qobject_cast<ApplyWithdrawViewController *>(opened.data()))
                withdraw->jumpToSetWithdrawCount();
            else
                f.nav->pushViewController(new ModelViewController, true);
            cover = f.nav->topViewController();
            QVERIFY(cover != opened && settled(cover));
        } else if (moment != Moment::Shown) {
            // The student goes back while the request runs. The résumé editor and the complaint cover
            // the whole window with their progress, the bar too: there the screen goes as any other
            // way of leaving would take it.
            QQuickItem *back = findTopmostItem(root(), QStringLiteral("navBackButton"));
            QVERIFY(back);
            const bool windowBusy = screen == Screen::Resume || screen == Screen::Complaint;
            QCOMPARE(!back->isEnabled(), windowBusy);
            if (moment == Moment::Sliding)
                f.nav->setReleaseDelayMs(600000); // its page never finishes sliding away in this row
            if (windowBusy)
                f.nav->popViewControllerAnimated(true);
            else
                tapBack();
            QCOMPARE(f.nav->depth(), depth - 1);
            if (moment == Moment::Sliding) {
                QVERIFY(opened && opened->isReleased());
                m_sliding = opened;
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(opened.isNull(), kComesWithinMs); // released once its page has slid away
            }
            if (moment == Moment::GoneWhileEncoding) {
                QVERIFY2(f.server->requestCount(path) == 0,
                         "the photos were encoded before the screen went: the fixture's photos are too small");
                QVERIFY(QTest::qWaitFor([&] { return f.server->heldCount(path) == 1; }, 120000));
            }
            if (moment == Moment::GoneNewerLogin)
                QVERIFY(ProjectUtil::saveLoginInfoWith(newer));
        }
        f.windowFeedback()->clearRecord();

        f.server->release(path);
        QVERIFY(m_replies->waitFor(path, 1, kComesWithinMs));
        if (screen == Screen::Registration && code == 200)
            QVERIFY(m_replies->waitFor(kLogin, 1, kComesWithinMs)); // the automatic login
        QVERIFY(!f.windowFeedback()->progressVisible());   // the window's progress went too
        AlertView *shownAlert = f.currentAlert();
        if (moment == Moment::Shown) {
            // On the screen, in its own way: the same word, as the screen's or the window's toast or
            // in an alert that leads on from the screen.
            const QString word = toast.isEmpty() ? alert : toast;
            if (!word.isEmpty()) {
                QStringList told = f.windowToasts();
                if (opened)
                    told << opened->feedback()->toastMessages();
                if (shownAlert)
                    told << shownAlert->message();
                QVERIFY2(told.contains(word), qPrintable(told.join(QLatin1Char('|'))));
            }
        } else {
            if (alert.isEmpty()) {
                QVERIFY(!shownAlert);
            } else {
                QVERIFY(shownAlert);
                QCOMPARE(shownAlert->title(), QStringLiteral("提示"));
                QCOMPARE(shownAlert->message(), alert);
                QCOMPARE(shownAlert->buttonTitles(), buttons);
            }
            QCOMPARE(f.windowToasts(), toast.isEmpty() ? QStringList() : QStringList{toast});
            QCOMPARE(m_notices, notice.isEmpty() ? QStringList() : QStringList{notice});
        }

        // What the reply settles is kept; the gone screen's own steps do not run.
        const std::optional<ZRLoginData> login = ProjectUtil::getLoginInfo();
        if (moment == Moment::GoneNewerLogin) {
            // The login stored since is not the one the request spoke for: it stays as it was.
            QVERIFY(login);
            QCOMPARE(login->token, newer.token);
            QCOMPARE(login->stu.id, newer.stu.id);
            QCOMPARE(login->stu.loginName, newer.stu.loginName);
            QCOMPARE(login->stu.photoscale, newer.stu.photoscale);
            QCOMPARE(login->stu.isResume, newer.stu.isResume);
            QCOMPARE(login->stu.isBank, newer.stu.isBank);
            QCOMPARE(login->stu.sex, newer.stu.sex);
            QCOMPARE(f.server->requestCount(path), 1);
            QCOMPARE(f.nav->depth(), depth - 1);
            return;
        }
        const bool done = code == 200;
        const bool sessionLost = code == 302 || code == 303 || code == 304;
        const bool loggingIn = screen == Screen::Login || screen == Screen::Registration;
        const bool guest = screen == Screen::SmsCode || screen == Screen::SmsResend || screen == Screen::SmsCheck ||
                           screen == Screen::ResetSmsCode || screen == Screen::ResetSmsCheck;
        const bool passwordChanged = screen == Screen::PasswordChange && done;
        QCOMPARE(login.has_value(), loggingIn ? done : !guest && !sessionLost && !passwordChanged);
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
        if (moment == Moment::Shown)
            return;
        QCOMPARE(m_continuations, 0);
        if (moment == Moment::Covered) {
            // A success that goes back takes the screen and what covers it off the stack; any other
            // outcome, and a success that would lead on to a next screen, leaves both.
            const bool leadsOn = screen == Screen::TaskApply || screen == Screen::SmsCode ||
                                 screen == Screen::ResetSmsCode || screen == Screen::SmsCheck ||
                                 screen == Screen::ResetSmsCheck;
            if (done && !leadsOn) {
                QCOMPARE(f.nav->depth(), depth - 1);
                QVERIFY(!opened || opened->isReleased());
                QVERIFY(!cover || cover->isReleased());
            } else {
                QCOMPARE(f.nav->depth(), depth + 1);
                QCOMPARE(f.nav->topViewController(), cover.data());
                QVERIFY(opened && !opened->isReleased());
            }
            return;
        }
        // Nothing acted on the screen that went: no step on, no alert leading on from it, no pop.
        QCOMPARE(f.nav->depth(), depth - 1);
    }

    // A "session lost" that comes in after a newer login was stored ends nothing: on an action's
    // reply after back, and on the side bar's fetch of the balance. Without a newer login the login
    // the request went out under ends.
    void lateSessionLost_data()
    {
        QTest::addColumn<bool>("sideBar");
        QTest::addColumn<bool>("newerLogin");
        QTest::newRow("action after back, newer login") << false << true;
        QTest::newRow("action after back, same login") << false << false;
        QTest::newRow("side bar's balance, newer login") << true << true;
        QTest::newRow("side bar's balance, same login") << true << false;
    }

    void lateSessionLost()
    {
        QFETCH(bool, sideBar);
        QFETCH(bool, newerLogin);

        test::logIn(20001, 1);
        std::unique_ptr<SideBarViewController> bar;
        QString path;
        if (sideBar) {
            path = fake::FakeServer::normalizePath(QStringLiteral("account/balance"));
            Fault lost = Fault::envelope(302, QStringLiteral("请重新登录"));
            lost.held = true;
            f.server->setFault(path, lost);
            bar = std::make_unique<SideBarViewController>();
            bar->getBalanceAndFavorNum();
            QTRY_COMPARE_WITH_TIMEOUT(f.server->heldCount(path), 1, kComesWithinMs);
        } else {
            path = pathOf(Screen::SignUp);
            Fault lost = Fault::envelope(302, QStringLiteral("请重新登录"));
            lost.held = true;
            f.server->setFault(path, lost);
            QPointer<ViewController> opened = startAction(Screen::SignUp);
            QVERIFY(opened);
            tapBack();
            QTRY_VERIFY_WITH_TIMEOUT(opened.isNull(), kComesWithinMs);
        }

        ZRLoginData newer = test::accountStudent();
        newer.token = QStringLiteral("newer-token");
        if (newerLogin)
            QVERIFY(ProjectUtil::saveLoginInfoWith(newer));
        f.server->release(path);
        QVERIFY(m_replies->waitFor(path, 1, kComesWithinMs));
        // The side bar's fetch is a combined request, which hands its result on only after the core
        // took in its parts: the login ends a little after the reply came in.
        if (newerLogin) {
            QTest::qWait(200);
            QCOMPARE(ProjectUtil::getToken(), newer.token);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(ProjectUtil::getToken(), QString(), kComesWithinMs);
        }
        QVERIFY(!f.currentAlert());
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
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), kComesWithinMs);

        auto *second = qobject_cast<LoginViewController *>(f.nav->topViewController()->pushStoryboardScreen(
            loginViewControllerIdentifier(), QStringLiteral("登录")));
        QVERIFY(second && settled(second));
        second->phoneEdited(QStringLiteral("13700000002"));
        second->passEdited(QStringLiteral("654321"));
        second->loginAction();
        QVERIFY(m_replies->waitFor(kLogin, 1, kComesWithinMs));
        QTRY_COMPARE(f.nav->depth(), 1);
        const QString secondToken = f.server->issuedToken();
        QCOMPARE(ProjectUtil::getToken(), secondToken);

        f.server->release(kLogin);
        QVERIFY(m_replies->waitFor(kLogin, 2, kComesWithinMs));
        QCOMPARE(ProjectUtil::getToken(), secondToken);
        QCOMPARE(ProjectUtil::getLoginPhone(), QStringLiteral("13700000002"));
        QVERIFY(!f.currentAlert());
    }
};

QTEST_MAIN(tst_RepliesAfterLeaving)
#include "tst_RepliesAfterLeaving.moc"
