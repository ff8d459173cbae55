// Pushes while the app runs (the "新消息" alert or routing at once, the badge) and the device
// token, which the request core then sends as um_device_token.
#include "TestSupport.h"

#include "AppContext.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "client/ZRWebClient.h"
#include "launch/EmptyRootFrameViewController.h"
#include "launch/GuideViewController.h"
#include "launch/LaunchSequence.h"
#include "launch/PlatformClients.h"
#include "launch/RootFrame.h"
#include "push/AppBadge.h"
#include "push/LocalPushClient.h"
#include "base/ModelViewController.h"
#include "root/RootScreens.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"
#include "store/ProjectUtilStore.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;

namespace {
QVariantMap payload(const QString &alert, const QVariant &url)
{
    QVariantMap p{
        {QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), alert}, {QStringLiteral("badge"), 1}}}};
    if (url.isValid())
        p.insert(QStringLiteral("url"), url);
    return p;
}
} // namespace

// Each test gets a fresh temporary directory for settings and data, a local push client and badge
// installed as the services, and a launch sequence that reads "active" from m_active. A test
// switches between foreground and background by setting that field before it delivers a push.
class tst_PushHandling : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalPushClient> m_push;
    std::unique_ptr<AppBadge> m_badge;
    std::unique_ptr<AppDelegate> m_app;
    std::unique_ptr<LaunchSequence> m_launch;
    // Links handed to the push router installed in init, in the order they arrive; empty means
    // nothing was routed.
    QStringList m_routed;
    // Read through the provider given to the launch sequence: true leads to the alert path, false
    // to routing at once.
    bool m_active = true;

    // Keeps only alerts tagged as new-message alerts, so other alerts on the window never change
    // the counts the tests compare.
    QList<AlertView *> newMessageAlerts() const
    {
        QList<AlertView *> found;
        for (AlertView *a : m_app->window()->alerts())
            if (a->tag() == LaunchSequence::kNewMessageAlertTag)
                found << a;
        return found;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // Settings and data are pointed into the temporary directory, so stored values such as the
        // device token start empty in each test and never touch real files.
        AppContext::setSettingsFilePath(m_dir->filePath(QStringLiteral("settings.ini")));
        AppContext::setDataDir(m_dir->path());
        m_push = std::make_unique<LocalPushClient>();
        m_badge = std::make_unique<AppBadge>();
        services::setPushClient(m_push.get());
        services::setAppBadge(m_badge.get());
        m_app = std::make_unique<AppDelegate>();
        m_launch = std::make_unique<LaunchSequence>(m_app.get());
        m_launch->setApplicationActiveProvider([this] { return m_active; });
        m_launch->startPushClient({});
        m_routed.clear();
        // Reset on every init because the field lives on across tests in this one object; a
        // background test would otherwise leave the next one in the background.
        m_active = true;
        // The router is static and captures this, which is why cleanup clears it before the
        // objects go away.
        LaunchSequence::setPushLinkRouter([this](const QString &link) { m_routed << link; });
    }

    void cleanup()
    {
        LaunchSequence::setPushLinkRouter(nullptr);
        // The launch sequence was built with a pointer to the delegate, so it is destroyed first.
        m_launch.reset();
        m_app.reset();
        AppContext::reset();
    }

    // While active, a push routes nothing at first: it shows one alert with cancel at index 0,
    // marks the payload handled, and only pressing index 1 routes the link and closes the alert.
    void aPushWhileActiveAsksFirst()
    {
        m_push->deliverRemoteNotification(
            payload(QStringLiteral("你有新的报名消息"), QStringLiteral("kelo://jobdetail=12")));
        QVERIFY(m_routed.isEmpty());
        const QList<AlertView *> alerts = newMessageAlerts();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts[0]->title(), QStringLiteral("新消息"));
        QCOMPARE(alerts[0]->message(), QStringLiteral("你有新的报名消息"));
        QCOMPARE(alerts[0]->buttonTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("去查看")}));
        QCOMPARE(alerts[0]->cancelButtonIndex(), 0);
        QCOMPARE(m_push->handledPayloads().size(), 1);

        alerts[0]->clickButtonAtIndex(1);
        QCOMPARE(m_routed, QStringList{QStringLiteral("kelo://jobdetail=12")});
        QVERIFY(newMessageAlerts().isEmpty());
    }

    void cancelOnlyClosesTheAlert()
    {
        m_push->deliverRemoteNotification(payload(QStringLiteral("消息"), QStringLiteral("kelo://express")));
        newMessageAlerts().constFirst()->clickButtonAtIndex(0);
        QVERIFY(m_routed.isEmpty());
        QVERIFY(newMessageAlerts().isEmpty());
    }

    void aSecondPushBeforeTheAnswerReplacesTheLink()
    {
        m_push->deliverRemoteNotification(
            payload(QStringLiteral("一"), QStringLiteral("kelo://jobdetail=1")));
        m_push->deliverRemoteNotification(
            payload(QStringLiteral("二"), QStringLiteral("kelo://jobdetail=2")));
        QCOMPARE(m_launch->jumpUrl(), QStringLiteral("kelo://jobdetail=2"));
        const QList<AlertView *> alerts = newMessageAlerts();
        QCOMPARE(alerts.size(), 2);
        alerts[0]->clickButtonAtIndex(1); // the older alert still opens the latest link
        QCOMPARE(m_routed, QStringList{QStringLiteral("kelo://jobdetail=2")});
    }

    void aPushOpenedFromTheBackgroundIsRoutedAtOnce_data()
    {
        QTest::addColumn<QVariant>("url");
        QTest::addColumn<QString>("routed");
        QTest::newRow("with a link") << QVariant(QStringLiteral("https://www.kelo.cn/a"))
                                     << "https://www.kelo.cn/a";
        // An invalid QVariant makes payload() leave out "url", yet the router is still called,
        // with an empty string.
        QTest::newRow("without a link") << QVariant() << ""; // the router answers with its toast
    }
    // In the background there is no alert: the link, or the empty string, goes straight to the
    // router.
    void aPushOpenedFromTheBackgroundIsRoutedAtOnce()
    {
        QFETCH(QVariant, url);
        QFETCH(QString, routed);
        m_active = false;
        m_push->deliverRemoteNotification(payload(QStringLiteral("消息"), url));
        QCOMPARE(m_routed, QStringList{routed});
        QVERIFY(newMessageAlerts().isEmpty());
    }

    void theBadgeIsZeroAfterEveryPush_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("active") << true;
        QTest::newRow("in the background") << false;
    }
    // The badge is set to 5 first, then the push sets it to the payload's 1 and clears it to 0.
    // mid(1) skips the test's own 5, leaving {1, 0} in both states.
    void theBadgeIsZeroAfterEveryPush()
    {
        QFETCH(bool, active);
        m_active = active;
        m_badge->setNumber(5);
        m_push->deliverRemoteNotification(payload(QStringLiteral("消息"), QStringLiteral("kelo://express")));
        QCOMPARE(m_badge->number(), 0);
        QCOMPARE(m_badge->history().mid(1), (QList<int>{1, 0}));
    }

    // With no router and a guide screen as root, a background push still swaps the launch screens
    // for the root frame, whose navigation starts at the empty root frame controller.
    void aPushLinkLeavesTheLaunchScreensForTheRootFrame()
    {
        // Until the push router is installed, a push link still takes the student into the frame.
        LaunchSequence::setPushLinkRouter(nullptr);
        m_app->window()->setRootViewController(new GuideViewController);
        m_active = false;
        m_push->deliverRemoteNotification(
            payload(QStringLiteral("消息"), QStringLiteral("kelo://jobdetail=3")));
        auto *navigation = rootFrameNavigation(m_app->window());
        QVERIFY(navigation);
        QVERIFY(qobject_cast<EmptyRootFrameViewController *>(navigation->rootViewController()));
    }

    void aPushLinkAfterTheRootFrameOpensGoesToTheSelectedTabsScreen()
    {
        // Once the frame is open its top is the frame itself, which routes nothing: the link goes to
        // the screen the student sees, the top of the selected tab's stack.
        LaunchSequence::setPushLinkRouter(nullptr);
        // Root screens are registered before the home screen is added, so this home factory takes
        // the "HomeViewController" name. It returns a ModelViewController, whose static link
        // router records the screen and link.
        registerRootScreens(Storyboard::main());
        // The home tab's screen, a screen with a link router of its own.
        Storyboard::main().registerScreen(QStringLiteral("HomeViewController"), QUrl(),
                                          [] { return static_cast<ViewController *>(new ModelViewController); });
        QList<QPair<ViewController *, QString>> routed;
        ModelViewController::setLinkRouter(
            [&routed](ModelViewController *screen, const QString &link) { routed.append({screen, link}); });
        // The frame is opened before the push, so the push meets an open frame and must go to the
        // selected tab's top screen.
        NavigationController *outer = openRootFrame(m_app->window());
        QVERIFY(outer);
        auto *root = qobject_cast<RootViewController *>(outer->rootViewController());
        QVERIFY(root);
        root->contentViewController()->selectTab(MainTabHome);
        ViewController *home = root->contentViewController()->selectedViewController()->topViewController();
        QVERIFY(qobject_cast<ModelViewController *>(home));

        m_active = false;
        m_push->deliverRemoteNotification(payload(QStringLiteral("消息"), QStringLiteral("kelo://jobdetail=4")));
        // The router and the home registration are undone right after delivery, before any check,
        // so later tests see neither.
        ModelViewController::setLinkRouter(nullptr);
        Storyboard::main().unregisterScreen(QStringLiteral("HomeViewController"));
        QCOMPARE(routed.size(), 1);
        // The link went to the home tab's top screen and to no other screen.
        QCOMPARE(routed.constFirst().first, home);
        QCOMPARE(routed.constFirst().second, QStringLiteral("kelo://jobdetail=4"));
        QCOMPARE(rootFrameNavigation(m_app->window()), outer); // the open frame stays
    }

    void deviceTokenText_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("stored");
        // deviceTokenText drops angle brackets and every blank, tabs and leading or trailing
        // spaces included; a plain token passes through and empty stays empty.
        QTest::newRow("system form") << "<0a1b2c3d 4e5f6071 8293a4b5>"
                                     << "0a1b2c3d4e5f60718293a4b5";
        QTest::newRow("blanks anywhere") << " < ab cd >\t"
                                         << "abcd";
        QTest::newRow("plain") << "abcdef"
                               << "abcdef";
        QTest::newRow("empty") << ""
                               << "";
    }
    void deviceTokenText()
    {
        QFETCH(QString, description);
        QFETCH(QString, stored);
        QCOMPARE(LaunchSequence::deviceTokenText(description), stored);
    }

    // The token given to the push client is registered when addUMessage runs, stored as lowercase
    // hex through ProjectUtil, and then sent as the um_device_token header on a later request.
    void theDeviceTokenIsStoredAndSentWithEveryRequest()
    {
        auto server = test::startFakeServer();
        const QByteArray token =
            QByteArray::fromHex("00ff10ab20cd30ef40115522663377448899aabbccddeeff0011223344556677");
        m_push->setDeviceToken(token);
        m_launch->addUMessage();
        // QTRY_COMPARE waits, so registration may finish after addUMessage returns.
        QTRY_COMPARE(m_push->registeredDeviceTokens(), QList<QByteArray>{token});
        const QString expected = QString::fromLatin1(token.toHex());
        QCOMPARE(ProjectUtil::getUMengDeviceToken(), expected);

        // The city list is just one request; the test checks that the stored token rides along on
        // it as a header.
        ZRWebClient::getCityListSuccess(nullptr, [](const ZRReply &) {});
        QTRY_COMPARE_WITH_TIMEOUT(server->requestCount(QStringLiteral("city/list")), 1, test::kReplyWithinMs);
        QCOMPARE(server->requestsTo(QStringLiteral("city/list")).constFirst().header("um_device_token"),
                 expected.toLatin1());
    }

    // A registration error leaves the token saved earlier untouched and registers nothing.
    void aFailedRegistrationKeepsTheEarlierToken()
    {
        ProjectUtil::saveUMengDeviceToken(QStringLiteral("earlier"));
        m_push->setRegistrationError(QStringLiteral("no network"));
        m_launch->addUMessage();
        // The short wait lets a queued registration callback run before the stored token is
        // checked.
        QTest::qWait(20);
        QCOMPARE(ProjectUtil::getUMengDeviceToken(), QStringLiteral("earlier"));
        QVERIFY(m_push->registeredDeviceTokens().isEmpty());
    }
};

QTEST_MAIN(tst_PushHandling)
#include "tst_PushHandling.moc"
