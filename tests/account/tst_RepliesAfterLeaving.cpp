// Actions whose reply comes in after the student left the screen (popped and released while the
// request ran): what the reply settles beyond the screen still happens — the stored login, the
// résumé flag, the window's word on a withdrawal, the alert of a long refusal — and nothing runs
// on the gone screen.
#include "AccountScreens.h"
#include "AppContext.h"
#include "AppFixture.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/LoginScreen.h"
#include "base/NavigationController.h"
#include "base/ResumeEditorScreen.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "login/LoginViewController.h"
#include "resume/MyResumeViewController.h"
#include "store/ProjectUtilStore.h"
#include "wallet/ApplyWithdrawViewController.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>
#include <QtTest>

using namespace kelo;
using kelo::fake::Fault;

namespace {
const QString kLogin = QStringLiteral("/v1/api/stu/login");
const QString kSaveResume = QStringLiteral("/v1/api/stu/save/resume");
const QString kWithdraw = QStringLiteral("/v1/api/stu/account/withdraw");

// Past the toast's 20 characters, so the error rule shows it as an alert.
const QString kLongRefusal = QStringLiteral("您的请求暂时无法处理，请您稍后再试一次吧！");
const QString kShortRefusal = QStringLiteral("余额不足");

enum class Screen { Login, Resume, Withdraw };

ZRLoginData student()
{
    ZRLoginData login = test::accountStudent();
    login.stu.isResume = 0;
    return login;
}
} // namespace

Q_DECLARE_METATYPE(Screen)

class tst_RepliesAfterLeaving : public QObject {
    Q_OBJECT

    test::AppFixture f;
    int m_continuations = 0; // the opener's step after a login, the résumé's callback

    // Opens the screen, starts its action and returns it once the server holds the request.
    ViewController *startAction(Screen screen, const QString &path)
    {
        ViewController *opened = nullptr;
        switch (screen) {
        case Screen::Login: {
            ProjectUtil::deleteLoginInfo();
            opened = f.open(loginViewControllerIdentifier(), QStringLiteral("登录"), [this](ViewController *c) {
                dynamic_cast<LoginScreen *>(c)->loginSuccessHandle([this] { ++m_continuations; });
            });
            auto *login = qobject_cast<LoginViewController *>(opened);
            login->phoneEdited(QStringLiteral("13856012345"));
            login->passEdited(QStringLiteral("123456"));
            login->loginAction();
            break;
        }
        case Screen::Resume: {
            opened = f.open(resumeEditorIdentifier(), QStringLiteral("我的简历"), [this](ViewController *c) {
                c->handOver("updateResumeSuccessBack", QVariant::fromValue(ResumeSavedAction([this] { ++m_continuations; })));
            });
            auto *editor = qobject_cast<MyResumeViewController *>(opened);
            if (!QTest::qWaitFor([editor] { return editor->numberOfSections() == 4; }))
                return nullptr;
            editor->saveAction();
            break;
        }
        case Screen::Withdraw: {
            opened = f.open(QStringLiteral("ApplyWithdrawViewController"), QStringLiteral("申请提现"));
            auto *withdraw = qobject_cast<ApplyWithdrawViewController *>(opened);
            if (!QTest::qWaitFor([withdraw] { return withdraw->rowsShown(); }))
                return nullptr;
            withdraw->amountEdited(QStringLiteral("28.5"));
            withdraw->withdrawAction();
            break;
        }
        }
        return QTest::qWaitFor([&] { return f.server->heldCount(path) == 1; }) ? opened : nullptr;
    }

  private slots:
    void initTestCase() { registerAccountScreens(Storyboard::main()); }

    void init()
    {
        f.init([] { AppContext::setCityDatabaseDir(QStringLiteral(KELO_SOURCE_DIR "/src/resources/db")); });
        ProjectUtil::saveLoginInfoWith(student());
        m_continuations = 0;
    }

    void cleanup() { f.cleanup(); }

    void replyAfterThePop_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("code"); // the server's answer; 200 is the real reply
        QTest::addColumn<QString>("codeInfo");
        QTest::addColumn<QString>("toast"); // on the window; empty for none
        QTest::addColumn<QString>("alert"); // the message of an alert "提示"; empty for none

        QTest::newRow("login accepted") << Screen::Login << kLogin << 200 << QString() << QString() << QString();
        QTest::newRow("login refused, long") << Screen::Login << kLogin << 500 << kLongRefusal << QString() << kLongRefusal;
        QTest::newRow("résumé saved") << Screen::Resume << kSaveResume << 200 << QString()
                                      << QStringLiteral("保存简历成功") << QString();
        QTest::newRow("résumé refused, long") << Screen::Resume << kSaveResume << 500 << kLongRefusal << QString()
                                               << kLongRefusal;
        QTest::newRow("withdrawal carried out") << Screen::Withdraw << kWithdraw << 200 << QString()
                                                << QStringLiteral("提现成功") << QString();
        QTest::newRow("withdrawal refused, long") << Screen::Withdraw << kWithdraw << 500 << kLongRefusal
                                                  << QString() << kLongRefusal;
        // A short refusal is a toast on the screen's window, and the screen has none any more.
        QTest::newRow("withdrawal refused, short") << Screen::Withdraw << kWithdraw << 500 << kShortRefusal
                                                   << QString() << QString();
    }

    void replyAfterThePop()
    {
        QFETCH(Screen, screen);
        QFETCH(QString, path);
        QFETCH(int, code);
        QFETCH(QString, codeInfo);
        QFETCH(QString, toast);
        QFETCH(QString, alert);

        Fault held = code == 200 ? Fault::hold() : Fault::envelope(code, codeInfo);
        held.held = true;
        f.server->setFault(path, held);
        QPointer<ViewController> opened = startAction(screen, path);
        QVERIFY(opened);

        // The student goes back while the request runs; the screen is released.
        f.nav->popViewControllerAnimated(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(opened.isNull());
        f.windowFeedback()->clearRecord();

        f.server->release(path);
        QTRY_VERIFY(!f.windowFeedback()->progressVisible()); // the résumé's window progress went too
        QTest::qWait(100); // lets a stray toast or alert show
        if (alert.isEmpty()) {
            QVERIFY(!f.currentAlert());
        } else {
            QTRY_VERIFY(f.currentAlert());
            QCOMPARE(f.currentAlert()->title(), QStringLiteral("提示"));
            QCOMPARE(f.currentAlert()->message(), alert);
            QCOMPARE(f.currentAlert()->buttonTitles(), QStringList{QStringLiteral("确定")});
            f.currentAlert()->clickButtonAtIndex(0);
            QTRY_VERIFY(!f.currentAlert());
        }
        QCOMPARE(f.windowToasts(), toast.isEmpty() ? QStringList() : QStringList{toast});

        // What the reply settles is kept; the gone screen's own steps do not run.
        const std::optional<ZRLoginData> login = ProjectUtil::getLoginInfo();
        switch (screen) {
        case Screen::Login:
            QCOMPARE(login.has_value(), code == 200);
            if (login) {
                QCOMPARE(login->token, f.server->issuedToken());
                QCOMPARE(ProjectUtil::getLoginPhone(), QStringLiteral("13856012345"));
            }
            break;
        case Screen::Resume:
            QCOMPARE(login->stu.isResume, code == 200 ? 1 : 0);
            break;
        case Screen::Withdraw:
            QCOMPARE(f.server->requestCount(kWithdraw), 1);
            break;
        }
        QCOMPARE(m_continuations, 0);
        QCOMPARE(f.nav->depth(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_RepliesAfterLeaving)
#include "tst_RepliesAfterLeaving.moc"
