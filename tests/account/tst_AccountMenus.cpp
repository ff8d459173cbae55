// Feedback, about and invite, without a window: form rules and what goes out, the logout, and what
// each invitation button shares.
#include "AccountScreens.h"
#include "AppContext.h"
#include "AppFixture.h"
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
#include <QtTest>

using namespace kelo;

namespace {
// Path of the feedback submission; the tests count requests to it and read back the parameters
// recorded for it.
const QString kFeedback = QStringLiteral("/v1/api/stu/feedback/insert");

// Stands in for the web page screen of another module.
class WebPageStandIn : public ModelViewController {
    Q_OBJECT
    Q_PROPERTY(QUrl url MEMBER url)
  public:
    // Declared as a Q_PROPERTY MEMBER, so code that knows the screen only by name can set it
    // through the property system; the test reads the field back to see which address the about
    // row opened.
    QUrl url;
};

} // namespace

// Each test function starts from the state rebuilt in init() and is torn down in cleanup(), so
// rows of a data-driven test do not see each other's login, toasts or shares.
class tst_AccountMenus : public QObject {
    Q_OBJECT

    test::AppFixture f;
    // Owned here and handed out as a raw pointer through services::setSocialShare; cleanup() must
    // unregister it before resetting, or the service registry would keep a pointer to a destroyed
    // object.
    std::unique_ptr<LocalSocialShareService> m_share;

  private slots:
    // Screens are registered once for the whole test case, which lets them be opened later by
    // storyboard identifier.
    void initTestCase() { registerAccountScreens(Storyboard::main()); }

    void init()
    {
        // The share service is built and registered inside the setup callback, so every test
        // function records into a fresh, empty list of shared items.
        f.init([this] {
            m_share = std::make_unique<LocalSocialShareService>();
            services::setSocialShare(m_share.get());
        });
    }

    void cleanup()
    {
        // Order matters: unregister the share service before destroying it, and drop the base-URL
        // variable set by inviteShares so later functions do not build links from it.
        f.cleanup();
        services::setSocialShare(nullptr);
        m_share.reset();
        qunsetenv("KELO_WEB_BASE_URL");
    }

    // ---- feedback

    void feedbackFormRule_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("contact"); // null: leave as prefilled
        QTest::addColumn<bool>("enabled");
        // Rules traced by the rows: a guest needs both text and contact; a student's contact is
        // prefilled with the account phone, so text alone is enough until the contact is emptied;
        // without text the button never enables.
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
        // Logging in before opening is what makes the form prefill the contact with the student's
        // phone.
        if (loggedIn)
            ProjectUtil::saveLoginInfoWith(test::accountStudent());
        auto *feedback = f.open<FeedBackViewController>(QStringLiteral("FeedBackViewController"), QStringLiteral("意见反馈"));
        QVERIFY(feedback);
        QCOMPARE(feedback->contactText(), loggedIn ? QStringLiteral("13856012345") : QString());
        // The default kind before any row is chosen is index 1.
        QCOMPARE(feedback->typeIndex(), 1);
        QVERIFY(!feedback->isPostEnabled());
        feedback->feedBackEdited(text);
        // A null contact leaves the prefilled value alone, while an empty string really clears it;
        // the "student, contact emptied" row depends on that difference.
        if (!contact.isNull())
            feedback->contactEdited(contact);
        QCOMPARE(feedback->isPostEnabled(), enabled);
        QCOMPARE(feedback->isPlaceholderVisible(), text.isEmpty());
        // Return in the contact field sends only while the button is touchable.
        feedback->contactFieldReturn();
        // When enabled, wait for the single request to arrive before counting.
        if (enabled)
            QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount(kFeedback), 1, test::kReplyWithinMs);
        // The short wait gives a request sent by mistake time to reach the server, so the zero
        // count of the disabled rows means something.
        QTest::qWait(50);
        QCOMPARE(f.server->requestCount(kFeedback), enabled ? 1 : 0);
    }

    void feedbackLengthAndCounter()
    {
        // The first argument is the current length and the second the number of characters being
        // added, against a limit of 140: 139+1 passes, 140+1 and 130+11 reach 141 and are refused,
        // 140+0 passes.
        QVERIFY(FeedBackViewController::shouldChangeText(139, 1));
        QVERIFY(!FeedBackViewController::shouldChangeText(140, 1));   // the 141st character
        QVERIFY(!FeedBackViewController::shouldChangeText(130, 11));  // a paste past the limit
        QVERIFY(FeedBackViewController::shouldChangeText(140, 0));
        auto *feedback = f.open<FeedBackViewController>(QStringLiteral("FeedBackViewController"), QStringLiteral("意见反馈"));
        QCOMPARE(feedback->countText(), QStringLiteral("0/140"));
        // 140 CJK characters count as 140, so the limit is in characters, not bytes.
        feedback->feedBackEdited(QString(140, QChar(0x597D)));
        QCOMPARE(feedback->countText(), QStringLiteral("140/140"));
        // Setting 141 characters directly, bypassing shouldChangeText, swaps the counter for the
        // limit message instead of showing 141/140.
        feedback->feedBackEdited(QString(141, QLatin1Char('a')));
        QCOMPARE(feedback->countText(), QStringLiteral("已达最大字数限制"));
    }

    void feedbackGoesOutAndFailureKeepsTheForm()
    {
        auto *feedback = f.open<FeedBackViewController>(QStringLiteral("FeedBackViewController"), QStringLiteral("意见反馈"));
        // Row 2 of section 0 gives kind 3, which is the value sent as the type parameter below;
        // choosing it again changes nothing.
        feedback->didSelectRow(0, 2);
        QCOMPARE(feedback->typeIndex(), 3);
        feedback->didSelectRow(0, 2); // the chosen kind: nothing changes
        feedback->didSelectRow(1, 0); // the form's rows choose nothing
        QCOMPARE(feedback->typeIndex(), 3);
        // The & and = would break a form-encoded body if sent unescaped; the recorded txt
        // parameter below must come back whole.
        feedback->feedBackEdited(QStringLiteral("希望增加 & 筛选=学校"));
        feedback->contactEdited(QStringLiteral("qq:925467381"));

        // once() makes only the first post fail; the second gets the normal reply.
        f.server->setFault(kFeedback, fake::Fault::envelope(500, QStringLiteral("提交失败")).once());
        feedback->postAction();
        QCOMPARE(feedback->feedback()->progressRequests(), QStringList{QStringLiteral("提交中...")});
        // After the failed reply the progress is hidden, yet the screen stays on top with both
        // fields and the kind untouched, and the server's message is the only toast.
        QTRY_VERIFY_WITH_TIMEOUT(!feedback->feedback()->progressVisible(), test::kReplyWithinMs);
        QCOMPARE(f.nav->topViewController(), feedback);
        QCOMPARE(feedback->feedBackText(), QStringLiteral("希望增加 & 筛选=学校"));
        QCOMPARE(feedback->contactText(), QStringLiteral("qq:925467381"));
        QCOMPARE(f.windowToasts(), QStringList{QStringLiteral("提交失败")});

        feedback->postAction();
        // The second post succeeds and the screen is popped, leaving only the root.
        QTRY_COMPARE(f.nav->depth(), 1);
        // constLast picks the successful post; the first recorded one is the failed attempt.
        const fake::RecordedRequest sent = f.server->requestsTo(kFeedback).constLast();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.param(QStringLiteral("txt")), QStringLiteral("希望增加 & 筛选=学校"));
        QCOMPARE(sent.param(QStringLiteral("tel")), QStringLiteral("qq:925467381"));
        QCOMPARE(sent.param(QStringLiteral("type")), QStringLiteral("3"));
        QCOMPARE(f.windowToasts().constLast(), QStringLiteral("反馈成功"));
    }

    // ---- about

    void aboutAndLogout()
    {
        // A guest sees one section only, and selecting the logout position raises no alert.
        auto *about = f.open<AboutViewController>(QStringLiteral("AboutViewController"), QStringLiteral("关于"));
        QVERIFY(!about->hasLogoutSection());
        QCOMPARE(about->numberOfSections(), 1);
        QCOMPARE(about->versionText(), ProjectUtil::getCurrentAppVersion());
        about->didSelectRow(1, 0); // no logout row for a guest
        QVERIFY(!f.currentAlert());

        ProjectUtil::saveLoginInfoWith(test::accountStudent());
        ProjectUtil::saveLoginPhone(QStringLiteral("13856012345"));
        // A fresh about screen is opened after logging in; the test does not rely on the earlier
        // one updating its sections.
        about = f.open<AboutViewController>(QStringLiteral("AboutViewController"), QStringLiteral("关于"));
        QCOMPARE(about->numberOfSections(), 2);
        QCOMPARE(about->numberOfRowsInSection(1), 1);
        about->didSelectRow(1, 0);
        AlertView *alert = f.currentAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("您确认退出吗？"));
        QCOMPARE(alert->message(), QString());
        QCOMPARE(alert->buttonTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("确认")}));
        // Index 0 cancels: the session stays and the about screen stays on top.
        alert->clickButtonAtIndex(0);
        QVERIFY(ProjectUtil::isLoggedIn());
        QCOMPARE(f.nav->topViewController(), about);
        about->didSelectRow(1, 0);
        // Index 1 confirms: the session is cleared and the stack pops to the root, but the saved
        // login phone is kept.
        f.currentAlert()->clickButtonAtIndex(1);
        QVERIFY(!ProjectUtil::isLoggedIn());
        QCOMPARE(ProjectUtil::getLoginPhone(), QStringLiteral("13856012345"));
        QCOMPARE(f.nav->depth(), 1);
    }

    void aboutPageOpensTheWebPageScreen()
    {
        auto *about = f.open<AboutViewController>(QStringLiteral("AboutViewController"), QStringLiteral("关于"));
        // Whether the web page screen is registered decides what the about row does; without it
        // the row only shows the not-yet-available toast.
        const bool hadWebPage = Storyboard::main().isAvailable(QStringLiteral("ModelWebViewController"));
        if (!hadWebPage) {
            // Not built here: the registry says so.
            about->didSelectRow(0, 0);
            QCOMPARE(about->feedback()->toastMessages(), QStringList{notYetAvailableText()});
        }
        const QUrl saved = Storyboard::main().qmlSource(QStringLiteral("ModelWebViewController"));
        Storyboard::main().registerScreen<WebPageStandIn>(QStringLiteral("ModelWebViewController"), QUrl());
        about->didSelectRow(0, 0);
        auto *page = qobject_cast<WebPageStandIn *>(f.nav->topViewController());
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("关于青禾"));
        // The address is the server's base URL with the about page path appended.
        QCOMPARE(page->url, QUrl(f.server->baseUrl().toString() + QStringLiteral("/about/stu_about.html")));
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
        // QQ and WeChat carry the link, the title entry as title and entry 99 as text; the
        // timeline joins title and text with a newline in its title; Weibo puts everything into
        // the text and sends no link or title.
        QTest::newRow("100 QQ") << true << 100 << int(SocialShareService::QQ) << url << t << x;
        QTest::newRow("101 WeChat") << true << 101 << int(SocialShareService::WechatSession) << url << t << x;
        QTest::newRow("102 timeline") << true << 102 << int(SocialShareService::WechatTimeline) << url << t + "\n" + x << x;
        QTest::newRow("103 Weibo") << true << 103 << int(SocialShareService::Sina) << QString() << QString() << t + x + url;
        // With the dictionary table empty, titles and texts become empty, so the timeline title is
        // just the newline and the Weibo text is just the link.
        QTest::newRow("100 without entries") << false << 100 << int(SocialShareService::QQ) << url << QString() << QString();
        QTest::newRow("102 without entries") << false << 102 << int(SocialShareService::WechatTimeline) << url << QStringLiteral("\n") << QString();
        QTest::newRow("103 without entries") << false << 103 << int(SocialShareService::Sina) << QString() << QString() << url;
        // Platform -1 marks tags outside 100 to 103, for which nothing may be shared.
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
        // The base URL is set before the screen opens, and ends in a slash; the expected link has
        // a single slash before the path.
        qputenv("KELO_WEB_BASE_URL", "https://www.kelo.cn/");
        // The local tables are created even for rows without entries, so the screen reads an empty
        // table rather than a missing one.
        DataBaseManager::creatLocalTables();
        if (entries) {
            // Version 4 of the share-title table with entry 98 as the title and entry 99 as the
            // common text.
            const QJsonArray versions{QJsonObject{{"id", 98}, {"name", "一起来兼职"}},
                                      QJsonObject{{"id", 99}, {"name", "日结周结离家近"}}};
            QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
                {QJsonObject{{"tableName", "v1sharetitle"}, {"tableVer", 4}, {"versions", versions}}}));
        }
        auto *invite = f.open<InviteFriendsViewController>(QStringLiteral("InviteFriendsViewController"),
                                                         QStringLiteral("邀请好友"));
        // The tag is what each share button carries.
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
        // Every sharing row sends the same logo image.
        QCOMPARE(share.content.image, QStringLiteral("app_logo"));
    }
};

QTEST_MAIN(tst_AccountMenus)
#include "tst_AccountMenus.moc"
