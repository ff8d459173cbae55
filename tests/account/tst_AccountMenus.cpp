// Feedback, about and invite, without a window: form rules and what goes out, the logout, and what
// each invitation button shares.
#include "AccountScreens.h"
#include "AppContext.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "db/DataBaseManager.h"
#include "db/LocalDicDataBaseManager.h"
#include "feedback/AboutViewController.h"
#include "feedback/FeedBackViewController.h"
#include "feedback/InviteFriendsViewController.h"
#include "launch/PlatformClients.h"
#include "share/SocialShareService.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;

namespace {
const QString kFeedback = QStringLiteral("/v1/api/stu/feedback/insert");

class OpenerViewController : public ModelViewController {
    Q_OBJECT
};
// Stands in for the web page screen of another module.
class WebPageStandIn : public ModelViewController {
    Q_OBJECT
    Q_PROPERTY(QUrl url MEMBER url)
  public:
    QUrl url;
};

ZRLoginData student()
{
    ZRLoginData login;
    login.token = QStringLiteral("t");
    login.stu.id = 20001;
    login.stu.phone = QStringLiteral("13856012345");
    return login;
}
} // namespace

class tst_AccountMenus : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<AppDelegate> m_app;
    std::unique_ptr<LocalSocialShareService> m_share;
    NavigationController *m_nav = nullptr;

    template <class T> T *open(const QString &identifier, const QString &title)
    {
        m_nav = new NavigationController(new OpenerViewController);
        m_app->window()->setRootViewController(m_nav);
        return qobject_cast<T *>(m_nav->topViewController()->pushStoryboardScreen(identifier, title));
    }

  private slots:
    void initTestCase() { registerAccountScreens(Storyboard::main()); }

    void init()
    {
        AppContext::reset();
        m_dir = std::make_unique<QTemporaryDir>();
        AppContext::setSettingsFilePath(m_dir->filePath(QStringLiteral("settings.ini")));
        AppContext::setDataDir(m_dir->path());
        m_server = test::startFakeServer();
        m_share = std::make_unique<LocalSocialShareService>();
        services::setSocialShare(m_share.get());
        m_app = std::make_unique<AppDelegate>();
        m_app->window()->feedback()->clearRecord();
    }

    void cleanup()
    {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        services::setSocialShare(nullptr);
        m_share.reset();
        m_server.reset();
        AppContext::reset();
        qunsetenv("KELO_WEB_BASE_URL");
    }

    // ---- feedback

    void feedbackFormRule_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("contact"); // null: leave as prefilled
        QTest::addColumn<bool>("enabled");
        QTest::newRow("guest, text only") << false << "很好用" << QString() << false;
        QTest::newRow("guest, both") << false << "很好用" << "QQ 925467381" << true;
        QTest::newRow("guest, contact only") << false << "" << "13800000000" << false;
        QTest::newRow("student, text alone (phone prefilled)") << true << "很好用" << QString() << true;
        QTest::newRow("student, contact emptied") << true << "很好用" << "" << false;
        QTest::newRow("student, no text") << true << "" << QString() << false;
    }

    void feedbackFormRule()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, text);
        QFETCH(QString, contact);
        QFETCH(bool, enabled);
        if (loggedIn)
            ProjectUtil::saveLoginInfoWith(student());
        auto *feedback = open<FeedBackViewController>(QStringLiteral("FeedBackViewController"), QStringLiteral("意见反馈"));
        QVERIFY(feedback);
        QCOMPARE(feedback->contactText(), loggedIn ? QStringLiteral("13856012345") : QString());
        QCOMPARE(feedback->typeIndex(), 1);
        QVERIFY(!feedback->isPostEnabled());
        feedback->feedBackEdited(text);
        if (!contact.isNull())
            feedback->contactEdited(contact);
        QCOMPARE(feedback->isPostEnabled(), enabled);
        QCOMPARE(feedback->isPlaceholderVisible(), text.isEmpty());
        // Return in the contact field sends only while the button is touchable.
        feedback->contactFieldReturn();
        if (enabled)
            QTRY_COMPARE(m_server->requestCount(kFeedback), 1);
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount(kFeedback), enabled ? 1 : 0);
    }

    void feedbackLengthAndCounter()
    {
        QVERIFY(FeedBackViewController::shouldChangeText(139, 1));
        QVERIFY(!FeedBackViewController::shouldChangeText(140, 1));   // the 141st character
        QVERIFY(!FeedBackViewController::shouldChangeText(130, 11));  // a paste past the limit
        QVERIFY(FeedBackViewController::shouldChangeText(140, 0));
        auto *feedback = open<FeedBackViewController>(QStringLiteral("FeedBackViewController"), QStringLiteral("意见反馈"));
        QCOMPARE(feedback->countText(), QStringLiteral("0/140"));
        feedback->feedBackEdited(QString(140, QChar(0x597D)));
        QCOMPARE(feedback->countText(), QStringLiteral("140/140"));
        feedback->feedBackEdited(QString(141, QLatin1Char('a')));
        QCOMPARE(feedback->countText(), QStringLiteral("已达最大字数限制"));
    }

    void feedbackGoesOutAndFailureKeepsTheForm()
    {
        auto *feedback = open<FeedBackViewController>(QStringLiteral("FeedBackViewController"), QStringLiteral("意见反馈"));
        feedback->didSelectRow(0, 2);
        QCOMPARE(feedback->typeIndex(), 3);
        feedback->didSelectRow(0, 2); // the chosen kind: nothing changes
        feedback->didSelectRow(1, 0); // the form's rows choose nothing
        QCOMPARE(feedback->typeIndex(), 3);
        feedback->feedBackEdited(QStringLiteral("希望增加 & 筛选=学校"));
        feedback->contactEdited(QStringLiteral("qq:925467381"));

        m_server->setFault(kFeedback, fake::Fault::envelope(500, QStringLiteral("提交失败")).once());
        feedback->postAction();
        QCOMPARE(feedback->feedback()->progressRequests(), QStringList{QStringLiteral("提交中...")});
        QTRY_VERIFY(!feedback->feedback()->progressVisible());
        QCOMPARE(m_nav->topViewController(), feedback);
        QCOMPARE(feedback->feedBackText(), QStringLiteral("希望增加 & 筛选=学校"));
        QCOMPARE(feedback->contactText(), QStringLiteral("qq:925467381"));
        QCOMPARE(m_app->window()->feedback()->toastMessages(), QStringList{QStringLiteral("提交失败")});

        feedback->postAction();
        QTRY_COMPARE(m_nav->depth(), 1);
        const fake::RecordedRequest sent = m_server->requestsTo(kFeedback).constLast();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.param(QStringLiteral("txt")), QStringLiteral("希望增加 & 筛选=学校"));
        QCOMPARE(sent.param(QStringLiteral("tel")), QStringLiteral("qq:925467381"));
        QCOMPARE(sent.param(QStringLiteral("type")), QStringLiteral("3"));
        QCOMPARE(m_app->window()->feedback()->toastMessages().constLast(), QStringLiteral("反馈成功"));
    }

    // ---- about

    void aboutAndLogout()
    {
        auto *about = open<AboutViewController>(QStringLiteral("AboutViewController"), QStringLiteral("关于"));
        QVERIFY(!about->hasLogoutSection());
        QCOMPARE(about->numberOfSections(), 1);
        QCOMPARE(about->versionText(), ProjectUtil::getCurrentAppVersion());
        about->didSelectRow(1, 0); // no logout row for a guest
        QVERIFY(!m_app->window()->currentAlert());

        ProjectUtil::saveLoginInfoWith(student());
        ProjectUtil::saveLoginPhone(QStringLiteral("13856012345"));
        about = open<AboutViewController>(QStringLiteral("AboutViewController"), QStringLiteral("关于"));
        QCOMPARE(about->numberOfSections(), 2);
        QCOMPARE(about->numberOfRowsInSection(1), 1);
        about->didSelectRow(1, 0);
        AlertView *alert = m_app->window()->currentAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("您确认退出吗？"));
        QCOMPARE(alert->message(), QString());
        QCOMPARE(alert->buttonTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("确认")}));
        alert->clickButtonAtIndex(0);
        QVERIFY(ProjectUtil::isLoggedIn());
        QCOMPARE(m_nav->topViewController(), about);
        about->didSelectRow(1, 0);
        m_app->window()->currentAlert()->clickButtonAtIndex(1);
        QVERIFY(!ProjectUtil::isLoggedIn());
        QCOMPARE(ProjectUtil::getLoginPhone(), QStringLiteral("13856012345"));
        QCOMPARE(m_nav->depth(), 1);
    }

    void aboutPageOpensTheWebPageScreen()
    {
        auto *about = open<AboutViewController>(QStringLiteral("AboutViewController"), QStringLiteral("关于"));
        const bool hadWebPage = Storyboard::main().isAvailable(QStringLiteral("ModelWebViewController"));
        if (!hadWebPage) {
            // Not built here: the registry says so.
            about->didSelectRow(0, 0);
            QCOMPARE(about->feedback()->toastMessages(), QStringList{notYetAvailableText()});
        }
        const QUrl saved = Storyboard::main().qmlSource(QStringLiteral("ModelWebViewController"));
        Storyboard::main().registerScreen<WebPageStandIn>(QStringLiteral("ModelWebViewController"), QUrl());
        about->didSelectRow(0, 0);
        auto *page = qobject_cast<WebPageStandIn *>(m_nav->topViewController());
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("关于青禾"));
        QCOMPARE(page->url, QUrl(m_server->baseUrl().toString() + QStringLiteral("/about/stu_about.html")));
        Storyboard::main().unregisterScreen(QStringLiteral("ModelWebViewController"));
        Q_UNUSED(saved);
    }

    // ---- invite

    void inviteShares_data()
    {
        QTest::addColumn<bool>("entries");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString url = QStringLiteral("https://www.kelo.cn/v1/api/apk/download?sc=0");
        const QString t = QStringLiteral("一起来兼职");
        const QString x = QStringLiteral("日结周结离家近");
        QTest::newRow("100 QQ") << true << 100 << int(SocialShareService::QQ) << url << t << x;
        QTest::newRow("101 WeChat") << true << 101 << int(SocialShareService::WechatSession) << url << t << x;
        QTest::newRow("102 timeline") << true << 102 << int(SocialShareService::WechatTimeline) << url << t + "\n" + x << x;
        QTest::newRow("103 Weibo") << true << 103 << int(SocialShareService::Sina) << QString() << QString() << t + x + url;
        QTest::newRow("100 without entries") << false << 100 << int(SocialShareService::QQ) << url << QString() << QString();
        QTest::newRow("102 without entries") << false << 102 << int(SocialShareService::WechatTimeline) << url << QStringLiteral("\n") << QString();
        QTest::newRow("103 without entries") << false << 103 << int(SocialShareService::Sina) << QString() << QString() << url;
        QTest::newRow("99 shares nothing") << true << 99 << -1 << QString() << QString() << QString();
        QTest::newRow("104 shares nothing") << true << 104 << -1 << QString() << QString() << QString();
    }

    void inviteShares()
    {
        QFETCH(bool, entries);
        QFETCH(int, tag);
        QFETCH(int, platform);
        QFETCH(QString, link);
        QFETCH(QString, title);
        QFETCH(QString, text);
        qputenv("KELO_WEB_BASE_URL", "https://www.kelo.cn/");
        DataBaseManager::creatLocalTables();
        if (entries) {
            const QJsonArray versions{QJsonObject{{"id", 98}, {"name", "一起来兼职"}},
                                      QJsonObject{{"id", 99}, {"name", "日结周结离家近"}}};
            QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
                {QJsonObject{{"tableName", "v1sharetitle"}, {"tableVer", 4}, {"versions", versions}}}));
        }
        auto *invite = open<InviteFriendsViewController>(QStringLiteral("InviteFriendsViewController"),
                                                         QStringLiteral("邀请好友"));
        invite->shareAction(tag);
        if (platform < 0) {
            QVERIFY(m_share->sharedItems().isEmpty());
            return;
        }
        QCOMPARE(m_share->sharedItems().size(), 1);
        const SocialShareService::Shared share = m_share->sharedItems().constFirst();
        QCOMPARE(int(share.platform), platform);
        QCOMPARE(share.content.url, link);
        QCOMPARE(share.content.title, title);
        // The common text is entry 99 wherever the platform sets none.
        QCOMPARE(share.content.text, text);
        QCOMPARE(share.content.image, QStringLiteral("app_logo"));
    }
};

QTEST_MAIN(tst_AccountMenus)
#include "tst_AccountMenus.moc"
