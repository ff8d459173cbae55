// The job and employer details against the fake server in a window of the screen model without
// QML. Job: loading (guest and logged in, with and without similar jobs, failing detail and
// reload), sign-up with the login and résumé gates, favourites, the texts, share, QQ, telephone
// and the screens it opens. Employer: with and without logo and jobs, texts, failure and retry.
#include "JobListFixtures.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/LoginScreen.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/PlatformServices.h"
#include "base/ResumeEditorScreen.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "db/LocalDicDataBaseManager.h"
#include "corp/CorpDetailViewController.h"
#include "detail/JobDetailViewController.h"
#include "detail/JobListScrollView.h"
#include "launch/PlatformClients.h"
#include "map/MapPlace.h"
#include "records/ZRCorpJobsResponse.h"
#include "services/RecordingServices.h"
#include "share/QQChatClient.h"
#include "share/SharePanel.h"
#include "store/ProjectUtilStore.h"
#include "widgets/SharePanelViewController.h"
#include "widgets/ViewFeedback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>
#include <limits>

using namespace kelo;
using kelo::fake::Fault;

namespace kelo::test {

inline void insertDetailDictionaries(const QString &shareHost = QStringLiteral("https://m.kelo.cn"))
{
    QList<QPair<int, QString>> share{{2, QStringLiteral("我在青禾兼职发现了一个好兼职，快来看看：")},
                                     {3, QStringLiteral("/upload/share/logo.png")}};
    if (!shareHost.isNull())
        share.prepend({1, shareHost});
    QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
        {dictionary("v1jobpayunit", {{1, QStringLiteral("元/天")}, {2, QStringLiteral("元/小时")}}),
         dictionary("v1jobsettletype", {{1, QStringLiteral("日结")}, {2, QStringLiteral("周结")}}),
         dictionary("v1jobtypelogo", {{3, QStringLiteral("/upload/jobtype/fuwuyuan.png")},
                                      {6, QStringLiteral("/upload/jobtype/liyi.png")}}),
         dictionary("v1sharetitle", share),
         dictionary("v1corpproperty", {{1, QStringLiteral("国企")}, {2, QStringLiteral("民营")}}),
         dictionary("v1corpindustry", {{4, QStringLiteral("餐饮")}}),
         dictionary("v1corpsize", {{4, QStringLiteral("500人以上")}})}));
}

} // namespace kelo::test

using namespace kelo::test;

namespace {
const QStringList kOpened{"JobDetailViewController", "BaoSongDetailViewController", "CorpDetailViewController",
                          "JobRoutePlanViewController"};

QJsonObject detailJson(int id = 1001)
{
    return QJsonObject{{"address", QStringLiteral("合肥市蜀山区长江西路189号")},
                       {"areaId", 0},
                       {"corpId", 501},
                       {"corpName", QStringLiteral("肯德基（之心城店）")},
                       {"count", 10},
                       {"regiNum", 6},
                       {"startTime", 1719018000},
                       {"endTime", 1722430800},
                       {"id", id},
                       {"jobsettletypeId", 2},
                       {"jobtypeId", 3},
                       {"lat", 31.846312},
                       {"lon", 117.247855},
                       {"name", QStringLiteral("肯德基餐厅服务员")},
                       {"pay", 15},
                       {"payUnit", 2},
                       {"workContent", QStringLiteral("点餐收银\n")},
                       {"qq", "807926919"}};
}

QJsonArray similarJson()
{
    return QJsonArray{QJsonObject{{"id", 1009}, {"name", QStringLiteral("奶茶店员")}, {"jobtypeId", 3}, {"pay", 14},
                                  {"payUnit", 2}, {"type", 1}, {"corpLogo", "/upload/corp/a.png"}},
                      QJsonObject{{"id", 2004}, {"name", QStringLiteral("礼仪模特")}, {"jobtypeId", 6}, {"pay", 200},
                                  {"payUnit", 9}, {"type", 2}, {"corpLogo", ""}},
                      QJsonObject{{"id", 7}, {"name", QStringLiteral("其他")}, {"jobtypeId", 3}, {"pay", 1},
                                  {"payUnit", 1}, {"type", 3}, {"corpLogo", ""}}};
}
} // namespace

class tst_DetailScreens : public QObject {
    Q_OBJECT

    ListAppFixture f;
    std::unique_ptr<PlatformStandIns> m_platform;
    JobDetailViewController *m_detail = nullptr;

    // Pushes the detail of the job over a plain root and waits for its load.
    void showDetail(int jobId = 1001, bool wait = true)
    {
        f.showStack(new ModelViewController);
        m_detail = new JobDetailViewController;
        m_detail->setJobId(jobId);
        QSignalSpy loaded(m_detail->loadingView(), &MyLoadingView::changed);
        f.nav->pushViewController(m_detail, false);
        if (wait)
            QVERIFY(waitForLoad(m_detail->loadingView()));
    }

    bool waitForRequest(const QString &path, int count = 1)
    {
        return QTest::qWaitFor([&] { return f.server->requestCount(path) >= count; }, kelo::test::kReplyWithinMs);
    }

    bool waitNoProgress()
    {
        return QTest::qWaitFor([&] { return !m_detail->feedback()->progressVisible(); }, kelo::test::kReplyWithinMs);
    }

private slots:
    void init()
    {
        f.init();
        insertDetailDictionaries();
        f.server->setReplyData("job/detail", detailJson());
        f.server->setReplyData("job/similar", similarJson());
        m_platform = std::make_unique<PlatformStandIns>();
        for (const QString &id : kOpened)
            Storyboard::main().registerScreen<OpenedScreen>(id, QUrl());
        Storyboard::main().registerScreen<StubLoginScreen>(loginViewControllerIdentifier(), QUrl());
        Storyboard::main().registerScreen<StubResumeEditor>(resumeEditorIdentifier(), QUrl());
    }

    void cleanup()
    {
        for (const QString &id : kOpened)
            Storyboard::main().unregisterScreen(id);
        Storyboard::main().unregisterScreen(loginViewControllerIdentifier());
        Storyboard::main().unregisterScreen(resumeEditorIdentifier());
        f.cleanup();
        m_platform.reset();
        m_detail = nullptr;
    }

    // ---- loading

    void load_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("withSimilar");
        QTest::addColumn<bool>("favourite");
        QTest::addColumn<bool>("detailFails");
        QTest::addColumn<int>("sections");
        QTest::newRow("guest, similar") << false << true << true << false << 3;
        QTest::newRow("guest, no similar") << false << false << false << false << 2;
        QTest::newRow("logged in, similar, favourite") << true << true << true << false << 3;
        QTest::newRow("logged in, no similar, not favourite") << true << false << false << false << 2;
        QTest::newRow("guest, detail fails") << false << true << false << true << 0;
        QTest::newRow("logged in, detail fails") << true << false << true << true << 0;
    }
    void load()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, withSimilar);
        QFETCH(bool, favourite);
        QFETCH(bool, detailFails);
        QFETCH(int, sections);
        if (loggedIn)
            logIn(10086);
        f.server->setFavoriteJobIds(favourite ? QSet<int>{1001} : QSet<int>{});
        if (!withSimilar)
            f.server->setReplyData("job/similar", QJsonArray());
        if (detailFails)
            f.server->setFault("job/detail", Fault::envelope(500, QStringLiteral("服务器错误")));
        showDetail();

        const fake::RecordedRequest detail = f.server->requestsTo("job/detail").constFirst();
        QCOMPARE(detail.param("jobId"), "1001");
        QCOMPARE(detail.param("type"), "1");
        QCOMPARE(detail.hasParam("stuId"), loggedIn);
        QCOMPARE(f.server->requestCount("favor/is/exist"), loggedIn ? 1 : 0);
        if (loggedIn)
            QCOMPARE(f.server->requestsTo("favor/is/exist").constFirst().param("stuId"), "10086");

        QCOMPARE(m_detail->numberOfSections(), sections);
        QCOMPARE(m_detail->isLoaded(), !detailFails);
        QCOMPARE(m_detail->isBottomViewHidden(), detailFails);
        const bool selected = loggedIn && favourite && !detailFails;
        QCOMPARE(m_detail->isTopCollectBtnSelected(), selected);
        QCOMPARE(m_detail->isBottomCollectBtnSelected(), selected);
        if (sections > 0) {
            QCOMPARE(m_detail->numberOfRowsInSection(0), 1);
            QCOMPARE(m_detail->numberOfRowsInSection(1), 5);
            QCOMPARE(m_detail->heightForRow(0, 0), 60.0);
            QCOMPARE(m_detail->heightForRow(1, 3), 57.0);
        }
        if (sections == 3) {
            QCOMPARE(m_detail->jobListScrollView()->count(), 3);
            QCOMPARE(m_detail->heightForRow(2, 0), 150.0);
        }
        if (!detailFails)
            return;
        // The failure overlay reloads: the server asked again, and this time the job shows.
        QVERIFY(m_detail->loadingView()->reloadButtonVisible());
        f.server->clearFault("job/detail");
        m_detail->loadingView()->reloadBtnAction();
        QVERIFY(QTest::qWaitFor([&] { return m_detail->isLoaded(); }, kelo::test::kReplyWithinMs));
        QCOMPARE(f.server->requestCount("job/detail"), 2);
        QVERIFY(!m_detail->loadingView()->isShown());
    }

    void rowsReactOnlyOnThePublisher()
    {
        showDetail();
        for (int row : {0, 1, 2, 3})
            m_detail->didSelectRow(1, row);
        m_detail->didSelectRow(0, 0);
        QCOMPARE(f.nav->depth(), 2);
        m_detail->didSelectRow(1, 4);
        auto *corp = f.top<OpenedScreen>();
        QVERIFY(corp);
        QCOMPARE(corp->storyboardIdentifier(), QStringLiteral("CorpDetailViewController"));
        QCOMPARE(corp->title(), QStringLiteral("商家信息"));
        QCOMPARE(corp->corpId, 501);
    }

    // ---- sign-up

    void guestSignUpLogsInFirst()
    {
        showDetail();
        m_detail->reportJobAction();
        auto *login = f.top<StubLoginScreen>();
        QVERIFY(login);
        QCOMPARE(login->title(), QStringLiteral("登录"));
        QCOMPARE(f.server->requestCount("job/regi/insert"), 0);
        login->finish(10086, 1);
        QVERIFY(waitForRequest("job/regi/insert"));
        QCOMPARE(f.server->requestsTo("job/regi/insert").constFirst().param("jobId"), "1001");
        QTest::qWait(50);
        QCOMPARE(f.server->requestCount("job/regi/insert"), 1);
    }

    void resumeGate()
    {
        logIn(10086, 0);
        showDetail();
        m_detail->reportJobAction();
        QCOMPARE(f.app->window()->alerts().size(), 1);
        AlertView *alert = f.app->window()->currentAlert();
        QCOMPARE(alert->title(), QStringLiteral("提示"));
        QCOMPARE(alert->message(), QStringLiteral("请完善简历后报名"));
        QCOMPARE(alert->buttonTitles(), (QStringList{"取消", "去完善"}));
        alert->clickButtonAtIndex(0);
        QCOMPARE(f.nav->depth(), 2);
        // Asked again on the next tap; "去完善" opens the editor, whose save signs up once.
        m_detail->reportJobAction();
        f.app->window()->currentAlert()->clickButtonAtIndex(1);
        auto *editor = f.top<StubResumeEditor>();
        QVERIFY(editor);
        QCOMPARE(editor->title(), QStringLiteral("我的简历"));
        QVERIFY(editor->hasCallback());
        QCOMPARE(f.server->requestCount("job/regi/insert"), 0);
        editor->save();
        QVERIFY(waitForRequest("job/regi/insert"));
        QTest::qWait(50);
        QCOMPARE(f.server->requestCount("job/regi/insert"), 1);
    }

    void signUpOutcome_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("200") << 200;
        QTest::newRow("other code") << 500;
        QTest::newRow("session lost") << 302;
    }
    void signUpOutcome()
    {
        QFETCH(int, code);
        logIn();
        if (code != 200)
            f.server->setFault("job/regi/insert", Fault::envelope(code, QStringLiteral("该职位已报满")));
        showDetail();
        int notifications = 0;
        QObject observer;
        NotificationCenter::defaultCenter()->addObserver(&observer, UpdateJobListNotification,
                                                         [&](const QVariant &) { ++notifications; });
        QPointer<JobDetailViewController> detail(m_detail);
        const int windowToasts = int(ViewFeedback::window()->toastMessages().size());
        m_detail->reportJobAction();
        QCOMPARE(m_detail->feedback()->progressText(), QStringLiteral("报名中..."));
        QVERIFY(QTest::qWaitFor([&] { return !detail || !detail->feedback()->progressVisible(); }, kelo::test::kReplyWithinMs));
        if (code == 200) {
            QVERIFY(ViewFeedback::window()->toastMessages().contains(QStringLiteral("报名成功")));
            QCOMPARE(f.nav->depth(), 1);
            QCOMPARE(notifications, 1);
        } else {
            QCOMPARE(f.nav->depth(), 2);
            QCOMPARE(notifications, 0);
            QCOMPARE(ViewFeedback::window()->toastMessages().mid(windowToasts).contains(QStringLiteral("该职位已报满")),
                     code == 500);
            QCOMPARE(ProjectUtil::isLoggedIn(), code != 302);
        }
    }

    // ---- favourites

    void favouriteAddAndRemove()
    {
        logIn(10086);
        f.server->setFavoriteJobIds({});
        showDetail();
        m_detail->collectJobAction();
        QCOMPARE(m_detail->feedback()->progressText(), QStringLiteral("收藏中..."));
        QVERIFY(waitNoProgress());
        const fake::RecordedRequest add = f.server->requestsTo("favor/insert").constFirst();
        QCOMPARE(add.method, QByteArray("GET"));
        QCOMPARE(add.param("jobId"), "1001");
        QCOMPARE(add.param("stuId"), "10086");
        QCOMPARE(add.param("type"), "1");
        QVERIFY(m_detail->isTopCollectBtnSelected());
        QVERIFY(m_detail->isBottomCollectBtnSelected());
        QCOMPARE(m_detail->feedback()->toastMessages().constLast(), QStringLiteral("收藏成功"));

        m_detail->collectJobAction();
        QCOMPARE(m_detail->feedback()->progressText(), QStringLiteral("取消中..."));
        QVERIFY(waitNoProgress());
        const fake::RecordedRequest remove = f.server->requestsTo("favor/delete/multiple").constFirst();
        QCOMPARE(remove.method, QByteArray("POST"));
        QCOMPARE(remove.param("stuId"), "10086");
        QCOMPARE(remove.param("type"), "1");
        const QJsonDocument ids = QJsonDocument::fromJson(remove.param("ids").toUtf8());
        QCOMPARE(ids.array(), (QJsonArray{QJsonObject{{"type", 1}, {"id", 1001}}}));
        QVERIFY(remove.param("ids").contains('\n')); // pretty-printed
        QVERIFY(!m_detail->isTopCollectBtnSelected());
        QVERIFY(!m_detail->isBottomCollectBtnSelected());
        QCOMPARE(m_detail->feedback()->toastMessages().constLast(), QStringLiteral("取消收藏成功"));
    }

    void favouriteFailureKeepsState()
    {
        logIn(10086);
        f.server->setFavoriteJobIds({1001});
        showDetail();
        QVERIFY(m_detail->isTopCollectBtnSelected());
        f.server->setFault("favor/delete/multiple", Fault::envelope(500, QStringLiteral("取消失败")));
        m_detail->collectJobAction();
        QVERIFY(waitNoProgress());
        QVERIFY(m_detail->isTopCollectBtnSelected());
        QVERIFY(m_detail->isBottomCollectBtnSelected());
        QVERIFY(ViewFeedback::window()->toastMessages().contains(QStringLiteral("取消失败")));
    }

    void guestFavouriteAfterLogin_data()
    {
        QTest::addColumn<bool>("alreadyFavourite");
        QTest::newRow("already a favourite") << true;
        QTest::newRow("not yet") << false;
    }
    void guestFavouriteAfterLogin()
    {
        QFETCH(bool, alreadyFavourite);
        f.server->setFavoriteJobIds(alreadyFavourite ? QSet<int>{1001} : QSet<int>{});
        showDetail();
        QCOMPARE(f.server->requestCount("favor/is/exist"), 0);
        m_detail->collectJobAction();
        auto *login = f.top<StubLoginScreen>();
        QVERIFY(login);
        QCOMPARE(f.server->requestCount("favor/insert"), 0);
        login->finish(20001);
        QVERIFY(waitForRequest("favor/is/exist"));
        QCOMPARE(f.server->requestsTo("favor/is/exist").constFirst().param("stuId"), "20001");
        QVERIFY(waitNoProgress());
        if (!alreadyFavourite)
            QVERIFY(waitForRequest("favor/insert"));
        QVERIFY(waitNoProgress());
        QCOMPARE(f.server->requestCount("favor/insert"), alreadyFavourite ? 0 : 1);
        QVERIFY(m_detail->isTopCollectBtnSelected());
        QVERIFY(m_detail->isBottomCollectBtnSelected());
    }

    // ---- texts

    void texts()
    {
        QJsonObject json = detailJson();
        json.insert("areaId", 0);
        json.insert("count", 3);
        json.insert("regiNum", 5);
        json.insert("jobsettletypeId", 99);
        json.remove("workContent");
        json.remove("corpName");
        json.remove("address");
        f.server->setReplyData("job/detail", json);
        showDetail();
        QCOMPARE(m_detail->areaName(), QStringLiteral("全城"));
        QCOMPARE(m_detail->remainingCount(), 0);
        QVERIFY(m_detail->bottomInfoText().plainText().contains(QStringLiteral("全城")));
        QVERIFY(m_detail->bottomInfoText().plainText().contains(QStringLiteral("还剩余0人")));
        const QString description = m_detail->getWorkDescription().plainText();
        QVERIFY(description.contains(QStringLiteral("结算方式")));
        QVERIFY(!description.contains(QStringLiteral("周结")));
        QCOMPARE(m_detail->rowTexts().value("corpName").toString(), QString());
        QVERIFY(m_detail->heightForRow(1, 1) >= 60);
        QVERIFY(m_detail->heightForRow(1, 4) >= 57);
        QCOMPARE(m_detail->phoneText().plainText(), QStringLiteral("联系电话  报名后可见"));
        QCOMPARE(m_detail->getWorkTimeStr().plainText(), QStringLiteral("工作日期  06.22~07.31"));
    }

    void areaAndSettlementNames()
    {
        QJsonObject json = detailJson();
        json.insert("areaId", 340104); // a district of 合肥市 in the shipped database
        f.server->setReplyData("job/detail", json);
        showDetail();
        QCOMPARE(m_detail->areaName(), QStringLiteral("蜀山区"));
        QVERIFY(m_detail->getWorkDescription().plainText().contains(QStringLiteral("周结")));
    }

    void workContentAndPlaces_data()
    {
        QTest::addColumn<QString>("workContent");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("regiNum");
        QTest::addColumn<QString>("places");
        constexpr int max = std::numeric_limits<int>::max();
        QTest::newRow("line feed before the last") << "x\ny" << "xy" << 10 << 4 << "还剩余6人";
        QTest::newRow("a lone line feed") << "\n" << "\n" << max << -1 << "还剩余2147483647人";
        QTest::newRow("a carriage return") << "x\r" << "x\r" << std::numeric_limits<int>::min() << max
                                           << "还剩余0人";
    }
    void workContentAndPlaces()
    {
        QFETCH(QString, workContent);
        QFETCH(QString, shown);
        QFETCH(int, count);
        QFETCH(int, regiNum);
        QFETCH(QString, places);
        QJsonObject json = detailJson();
        json.insert("workContent", workContent);
        json.insert("count", count);
        json.insert("regiNum", regiNum);
        f.server->setReplyData("job/detail", json);
        showDetail();
        QVERIFY(m_detail->getWorkDescription().plainText().contains(QStringLiteral("工作内容\n") + shown
                                                                      + QStringLiteral("\n结算方式")));
        QVERIFY(m_detail->bottomInfoText().plainText().contains(places));
    }

    // ---- share

    void sharePerPlatform()
    {
        showDetail();
        m_detail->shareJobAction();
        auto *panel = qobject_cast<SharePanelViewController *>(f.app->window()->presentedViewControllers().value(0));
        QVERIFY(panel);
        const ShareRequest &request = panel->panel()->request();
        const QString link = QStringLiteral("https://m.kelo.cn/wechat/#/detail/share/1001");
        using P = SocialShareService::Platform;
        QCOMPARE(panel->panel()->platforms(), (QList<P>{P::QQ, P::WechatSession, P::WechatTimeline, P::Qzone, P::Sina}));
        QCOMPARE(request.shareText, QStringLiteral("15元/小时"));
        QCOMPARE(request.shareImage, QStringLiteral("app_logo"));
        QVERIFY(!request.appKey.isEmpty());
        for (P p : {P::QQ, P::WechatSession, P::Qzone})
            QCOMPARE(request.contentFor(p), (ShareContent{link, QStringLiteral("肯德基餐厅服务员"), "15元/小时", "app_logo"}));
        QCOMPARE(request.contentFor(P::WechatTimeline).title, QStringLiteral("肯德基餐厅服务员\n15元/小时"));
        const ShareContent sina = request.contentFor(P::Sina);
        QCOMPARE(sina.text, QStringLiteral("我在青禾兼职发现了一个好兼职，快来看看： \n肯德基餐厅服务员(15元/小时) ") + link);
        QCOMPARE(sina.image, f.server->baseUrl().toString() + "/upload/share/logo.png");

        // A tap on the timeline records that share and closes the panel.
        panel->panel()->choose(2);
        QCOMPARE(m_platform->share.sharedItems().size(), 1);
        QCOMPARE(m_platform->share.sharedItems().constFirst().platform, P::WechatTimeline);
        QCOMPARE(m_platform->share.sharedItems().constFirst().content.url, link);
        QVERIFY(QTest::qWaitFor([&] { return f.app->window()->presentedViewControllers().isEmpty(); }, 2000));
    }

    void shareHidesUninstalledAndMissingUnit()
    {
        QJsonObject json = detailJson();
        json.insert("payUnit", 42);
        f.server->setReplyData("job/detail", json);
        m_platform->share.setInstalledPlatforms({SocialShareService::QQ, SocialShareService::Sina});
        m_platform->share.hiddenNotInstallPlatforms(SocialShareService::allPlatforms());
        showDetail();
        m_detail->shareJobAction();
        auto *panel = qobject_cast<SharePanelViewController *>(f.app->window()->presentedViewControllers().value(0));
        QVERIFY(panel);
        QCOMPARE(panel->panel()->platforms(),
                 (QList<SocialShareService::Platform>{SocialShareService::QQ, SocialShareService::Sina}));
        QCOMPARE(panel->panel()->items().size(), 2);
        QCOMPARE(panel->panel()->request().shareText, QStringLiteral("15"));
        // A tap outside closes without a share.
        panel->panel()->cancel();
        QVERIFY(m_platform->share.sharedItems().isEmpty());
    }

    void shareWithoutHost()
    {
        f.sandbox = std::make_unique<Sandbox>(); // dictionaries again, without entry 1
        insertDetailDictionaries(QString());
        showDetail();
        m_detail->shareJobAction();
        QVERIFY(f.app->window()->presentedViewControllers().isEmpty());
        QCOMPARE(m_detail->feedback()->toastMessages().value(0), QStringLiteral("暂时无法分享，请稍后再试"));
    }

    // ---- QQ and telephone

    void qqChat_data()
    {
        QTest::addColumn<QVariant>("qq");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("toast");
        const QString link = "mqq://im/chat?chat_type=wpa&uin=807926919&version=1&src_type=web";
        QTest::newRow("number") << QVariant("807926919") << true << link << QString();
        QTest::newRow("not installed") << QVariant("807926919") << false << QString() << "您还未安装QQ客户端";
        QTest::newRow("empty") << QVariant("") << true << QString() << "暂无客服QQ";
        QTest::newRow("letters") << QVariant("12a") << true << QString() << "暂无客服QQ";
        QTest::newRow("injection") << QVariant("1&uin=2") << true << QString() << "暂无客服QQ";
        QTest::newRow("absent") << QVariant() << true << QString() << "暂无客服QQ";
    }
    void qqChat()
    {
        QFETCH(QVariant, qq);
        QFETCH(bool, installed);
        QFETCH(QString, opened);
        QFETCH(QString, toast);
        QJsonObject json = detailJson();
        if (qq.isValid())
            json.insert("qq", qq.toString());
        else
            json.remove("qq");
        f.server->setReplyData("job/detail", json);
        m_platform->opener.accepts = [installed](const QUrl &url) { return installed && url.scheme() == "mqq"; };
        showDetail();
        m_detail->qqBtnAction();
        if (!opened.isEmpty()) {
            QCOMPARE(m_platform->opener.opened.size(), 1);
            QCOMPARE(m_platform->opener.opened.constFirst().toString(), opened);
            QCOMPARE(m_platform->opener.opened.constFirst().toString(QUrl::FullyEncoded), opened);
        } else {
            QVERIFY(m_platform->opener.opened.isEmpty());
        }
        QCOMPARE(m_platform->qq.groupChatRequests().size(), toast == "暂无客服QQ" ? 0 : 1);
        if (!toast.isEmpty())
            QCOMPARE(m_detail->feedback()->toastMessages().value(0), toast);
    }

    void phoneDialsCustomerService()
    {
        showDetail();
        m_detail->phoneBtnAction();
        QCOMPARE(m_platform->dialler.calls.size(), 1);
        QCOMPARE(m_platform->dialler.calls.constFirst(), QUrl("tel:" + JobDetailViewController::customerServicePhone()));
        QVERIFY(!JobDetailViewController::customerServicePhone().isEmpty());
    }

    // ---- openings

    void routePlan()
    {
        showDetail();
        m_detail->routePlanAction();
        auto *route = f.top<OpenedScreen>();
        QVERIFY(route);
        QCOMPARE(route->storyboardIdentifier(), QStringLiteral("JobRoutePlanViewController"));
        QCOMPARE(route->title(), QString());
        QCOMPARE(route->planType, 2);
        QCOMPARE(route->endLocation.pt.latitude(), 31.846312);
        QCOMPARE(route->endLocation.pt.longitude(), 117.247855);
        QCOMPARE(route->endLocation.address, QStringLiteral("合肥市蜀山区长江西路189号"));
        QVERIFY(route->endLocation.name.isNull());
    }

    void routeNotBuiltYet()
    {
        Storyboard::main().unregisterScreen("JobRoutePlanViewController");
        showDetail();
        m_detail->routePlanAction();
        QCOMPARE(f.nav->depth(), 2);
        QVERIFY(m_detail->feedback()->toastMessages().contains(notYetAvailableText()));
    }

    void similarCards_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("jobId");
        QTest::newRow("part-time") << 0 << "JobDetailViewController" << "职位详情" << 1009;
        QTest::newRow("express") << 1 << "BaoSongDetailViewController" << "保送详情" << 2004;
        QTest::newRow("other type") << 2 << QString() << QString() << 0;
        QTest::newRow("out of range") << 7 << QString() << QString() << 0;
    }
    void similarCards()
    {
        QFETCH(int, index);
        QFETCH(QString, identifier);
        QFETCH(QString, title);
        QFETCH(int, jobId);
        showDetail();
        m_detail->jobListScrollView()->didSelectItemAtIndex(index);
        if (identifier.isEmpty()) {
            QCOMPARE(f.nav->depth(), 2);
            return;
        }
        auto *opened = f.top<OpenedScreen>();
        QVERIFY(opened);
        QCOMPARE(opened->storyboardIdentifier(), identifier);
        QCOMPARE(opened->title(), title);
        QCOMPARE(opened->jobId, jobId);
    }

    // ---- the strip's cards

    void stripCards()
    {
        qputenv("KELO_IMAGE_BASE_URL", "http://img.test");
        JobListScrollView strip;
        int tapped = -1;
        strip.didSelectItemAtIndex(0); // no cards, no callback: nothing
        ZRSimilarJobInfo withLogo;
        withLogo.name = "A";
        withLogo.pay = 14;
        withLogo.payUnit = 2;
        withLogo.jobtypeId = 3;
        withLogo.corpLogo = "/upload/corp/a.png";
        ZRSimilarJobInfo noLogo = withLogo;
        noLogo.corpLogo.clear();
        noLogo.payUnit = 9;
        ZRCorpJobInfo corpJob;
        corpJob.name = "C";
        corpJob.pay = 100;
        corpJob.payUnit = 1;
        corpJob.jobtypeId = 6;
        strip.setItemArr({QVariant::fromValue(withLogo), QVariant::fromValue(noLogo), QVariant::fromValue(corpJob),
                          QVariant(42)});
        const QVariantList cards = strip.cards();
        QCOMPARE(cards.size(), 4);
        QCOMPARE(cards[0].toMap().value("sources").toStringList(),
                 (QStringList{"http://img.test/upload/corp/a.png", "http://img.test/upload/jobtype/fuwuyuan.png"}));
        QCOMPARE(cards[0].toMap().value("salary").toString(), QStringLiteral("14元/小时"));
        QCOMPARE(cards[1].toMap().value("sources").toStringList(), (QStringList{"http://img.test/upload/jobtype/fuwuyuan.png"}));
        QCOMPARE(cards[1].toMap().value("salary").toString(), QStringLiteral("14"));
        QCOMPARE(cards[2].toMap().value("sources").toStringList(), (QStringList{"http://img.test/upload/jobtype/liyi.png"}));
        QCOMPARE(cards[2].toMap().value("salary").toString(), QStringLiteral("100元/天"));
        QVERIFY(cards[3].toMap().isEmpty());
        strip.didSelectItemAtIndex(1); // no callback yet
        strip.jobListScrollViewDidSelected([&](int index) { tapped = index; });
        strip.didSelectItemAtIndex(2);
        QCOMPARE(tapped, 2);
        qunsetenv("KELO_IMAGE_BASE_URL");
    }

    // ---- employer

    CorpDetailViewController *showCorp(int corpId = 501)
    {
        f.showStack(new ModelViewController);
        auto *corp = new CorpDetailViewController;
        corp->setCorpId(corpId);
        f.nav->pushViewController(corp, false);
        [&] { QVERIFY(waitForLoad(corp->loadingView())); }();
        return corp;
    }

    void corpDetail_data()
    {
        QTest::addColumn<bool>("withLogo");
        QTest::addColumn<bool>("withJobs");
        QTest::newRow("logo and jobs") << true << true;
        QTest::newRow("no logo, no jobs") << false << false;
        QTest::newRow("logo, no jobs") << true << false;
    }
    void corpDetail()
    {
        QFETCH(bool, withLogo);
        QFETCH(bool, withJobs);
        QJsonObject item{{"address", QStringLiteral("合肥市蜀山区长江西路189号")},
                         {"industryId", 4},
                         {"intro", QStringLiteral("常年招聘学生兼职。")},
                         {"logo", withLogo ? "/upload/corp/kfc.png" : ""},
                         {"name", QStringLiteral("肯德基（之心城店）")},
                         {"propertyId", 7},
                         {"sizeId", 4}};
        f.server->setReplyData("corp/item", item);
        if (!withJobs)
            f.server->setReplyData("corp/job/list", QJsonArray());
        CorpDetailViewController *corp = showCorp();
        QCOMPARE(f.server->requestsTo("corp/item").constFirst().param("corpId"), "501");
        QVERIFY(corp->isLoaded());
        QCOMPARE(corp->numberOfSections(), 3);
        QCOMPARE(corp->dataArr(), (QStringList{"基本信息", "商家简介", "商家职位"}));
        QCOMPARE(corp->jobListScrollView()->count() > 0, withJobs);
        QCOMPARE(corp->heightForSection(2), 120.0);
        QCOMPARE(corp->logoUrl().isEmpty(), !withLogo);

        const ProjectUtil::StyledText info = corp->getCorpInfoAttStrWithType(withLogo ? 1 : 0);
        // An id without a dictionary entry shows the title and an empty value.
        QCOMPARE(info.plainText(), QStringLiteral("商家全称  肯德基（之心城店）\n商家属性  \n所属行业  餐饮\n"
                                                  "员工人数  500人以上\n商家地址  合肥市蜀山区长江西路189号\n"));
        QCOMPARE(info.blocks.size(), 2);
        QCOMPARE(info.blocks[0].from, 0);
        QCOMPARE(info.blocks[0].tailIndent, withLogo ? 70.0 : 0.0);
        QCOMPARE(info.blocks[1].tailIndent, 0.0);
        QCOMPARE(info.blocks[1].from, int(QStringLiteral("商家全称  肯德基（之心城店）\n商家属性  \n所属行业  餐饮\n").size()));
        for (const auto &block : info.blocks) {
            QCOMPARE(block.headIndent, 60.0);
            QCOMPARE(block.lineSpacing, 1.0);
            QCOMPARE(block.paragraphSpacing, 3.0);
        }
        QCOMPARE(corp->corpInfoRichText().contains("margin-right:70px"), withLogo);
        QVERIFY(corp->heightForSection(0) >= 80);
        QVERIFY(corp->heightForSection(1) >= 37);

        if (withJobs) {
            corp->jobListScrollView()->didSelectItemAtIndex(1);
            auto *job = f.top<OpenedScreen>();
            QVERIFY(job);
            QCOMPARE(job->storyboardIdentifier(), QStringLiteral("JobDetailViewController"));
            QCOMPARE(job->title(), QStringLiteral("职位详情"));
            QCOMPARE(job->jobId, 1014);
        }
    }

    void corpLongIntroMakesItsRowTaller()
    {
        QJsonObject item{{"name", QStringLiteral("某公司")}, {"intro", QString(QStringLiteral("很长的介绍。")).repeated(40)}};
        f.server->setReplyData("corp/item", item);
        CorpDetailViewController *corp = showCorp();
        QVERIFY(corp->heightForSection(1) > 37 + 17);
        QCOMPARE(corp->intro(), QString(QStringLiteral("很长的介绍。")).repeated(40));
    }

    void corpWithoutEntriesAndFailure()
    {
        f.server->setReplyData("corp/item", QJsonValue(QJsonValue::Null));
        CorpDetailViewController *corp = showCorp();
        QVERIFY(!corp->isLoaded());
        QCOMPARE(corp->numberOfSections(), 0);
        QVERIFY(corp->loadingView()->reloadButtonVisible());
        QCOMPARE(corp->loadingView()->loadedText(), MyLoadingView::failedText());
        f.server->setReplyData("corp/item", QJsonObject{{"name", QStringLiteral("某公司")}});
        corp->loadingView()->reloadBtnAction();
        QVERIFY(QTest::qWaitFor([&] { return corp->isLoaded(); }, kelo::test::kReplyWithinMs));
        QCOMPARE(f.server->requestCount("corp/item"), 2);
        // Absent name, intro and address read as empty texts.
        QVERIFY(corp->getCorpInfoAttStrWithType(0).plainText().contains(QStringLiteral("商家地址  \n")));
        QCOMPARE(corp->intro(), QString());
    }
};

QTEST_MAIN(tst_DetailScreens)
#include "tst_DetailScreens.moc"
