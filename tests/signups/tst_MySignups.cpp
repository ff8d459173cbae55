// My sign-ups (rows, paging against the fake server, session loss, taps) and the job complaint.
#include "../discovery/JobListFixtures.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "complain/ComplainJobViewController.h"
#include "myjob/MyJobCell.h"
#include "myjob/MyJobViewController.h"
#include "ptdetail/MyJobPTDetailViewController.h"
#include "base/AlertView.h"
#include "base/LoginScreen.h"
#include "records/ZRLoginResponse.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"
#include "widgets/RefreshControlState.h"
#include "widgets/SharePanelViewController.h"
#include "widgets/ViewFeedback.h"
#include "base/PlatformServices.h"
#include "launch/PlatformClients.h"
#include "share/SharePanel.h"
#include "share/SocialShareService.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>
#include <limits>

using namespace kelo;
using kelo::test::dictionary;
using kelo::fake::Fault;

namespace {

// jobId is always 1000 plus regiId, so regiId 2 gives jobId 1002. The end time is three days after
// kServerTime.
QJsonObject signUpJson(int regiId, int type = 1, int status = 0)
{
    return QJsonObject{{"regiId", regiId}, {"jobId", 1000 + regiId}, {"type", type}, {"status", status},
                       {"jobName", QStringLiteral("报名%1").arg(regiId)}, {"regiTime", int(test::kServerTime)},
                       {"startTime", int(test::kServerTime)}, {"endTime", int(test::kServerTime + 86400 * 3)},
                       {"pay", 100}, {"payUnit", 1}, {"areaId", 0}, {"isElite", 1}, {"isRecommend", 1},
                       {"redPaperMoney", 5}};
}

// Pages of `total` sign-ups; pages from `emptyFrom` on come back empty.
void serveSignUps(fake::FakeServer &server, int total, int emptyFrom = 0)
{
    // Answers each page with the slice of `total` that it covers. With total 11 and pageSize 10,
    // page 1 gives from 0 and n 10, page 2 gives from 10 and qBound(0, 1, 10) = 1, and page 3
    // gives a negative remainder clamped to 0.
    server.setHandler(QStringLiteral("job/regi/list"), [=](const fake::RecordedRequest &request) {
        const int page = request.param(QStringLiteral("pageNum")).toInt();
        const int size = request.param(QStringLiteral("pageSize")).toInt();
        const int from = (page - 1) * size;
        int n = qBound(0, total - from, size);
        // An emptyFrom of 0 turns this off. With total 25 and emptyFrom 2, page 2 comes back empty
        // even though count still says 25.
        if (emptyFrom > 0 && page >= emptyFrom)
            n = 0;
        QJsonArray list;
        for (int i = 0; i < n; ++i)
            list.append(signUpJson(from + i + 1, (from + i) % 2 ? 2 : 1));
        return QJsonObject{{"code", 200}, {"codeInfo", ""},
                           {"data", QJsonObject{{"count", total}, {"list", list}, {"now", int(test::kServerTime)}}}};
    });
}

// A record with only its type and status set; every other field keeps its default.
ZRMyJobInfo info(int type, int status = 0)
{
    ZRMyJobInfo i;
    i.type = type;
    i.status = status;
    return i;
}


// Shift statuses are 3 for the first shift, 4 for the second and 1 for the rest; detailTexts
// expects the matching status words for each.
QJsonObject ptDetail(int shifts, const QJsonValue &workContent = QStringLiteral("发传单"))
{
    QJsonArray list;
    for (int k = 0; k < shifts; ++k)
        list.append(QJsonObject{{"workStartTime", int(test::kServerTime + k * 86400)}, {"workTimes", 4},
                                {"status", k == 0 ? 3 : (k == 1 ? 4 : 1)}});
    QJsonObject d{{"jobName", "商场促销"}, {"pay", 120}, {"payUnit", 1}, {"count", 3}, {"regiNum", 5},
                  {"address", "合肥市蜀山区"}, {"tel", "0551-1234567"}, {"qq", "12345"}, {"corpName", "禾苗公司"},
                  {"corpId", 9}, {"orderTimeList", list}};
    // Passing QJsonValue::Undefined leaves the key out altogether, which is different from sending
    // an empty string.
    if (!workContent.isUndefined())
        d.insert("workContent", workContent);
    return d;
}

} // namespace

// List tests make MyJobViewController the root of a new navigation controller and wait for its
// first page. Detail and complaint tests push their screen over a plain root.
class tst_MySignups : public QObject {
    Q_OBJECT

    test::ListAppFixture f;
    // Set by showList and cleared in cleanup; the navigation stack holds the list.
    MyJobViewController *m_list = nullptr;

    static QString listPath() { return QStringLiteral("job/regi/list"); }

    void showList()
    {
        m_list = new MyJobViewController;
        f.nav = new NavigationController(m_list);
        // The spy is attached before the list is shown, because showing it sends the first page
        // request and the reply could otherwise arrive unseen.
        QSignalSpy handled(m_list->paging(), &ListPaging::pageHandled);
        f.app->window()->setRootViewController(f.nav);
        QVERIFY(handled.wait(kelo::test::kReplyWithinMs));
    }

    // The spy is attached before `action` runs, so a quick reply is not missed. Returns whether a
    // page was handled within kReplyWithinMs.
    bool replyHandled(const std::function<void()> &action)
    {
        QSignalSpy handled(m_list->paging(), &ListPaging::pageHandled);
        action();
        return handled.wait(kelo::test::kReplyWithinMs);
    }

    // Page numbers of every list request, in order. If any request used a page size other than 10,
    // the result is {-1}, so no expected list can match it.
    QList<int> pagesAsked() const
    {
        QList<int> pages;
        for (const fake::RecordedRequest &r : f.server->requestsTo(listPath())) {
            if (r.param(QStringLiteral("pageSize")) != QLatin1String("10"))
                return {-1};
            pages.append(r.param(QStringLiteral("pageNum")).toInt());
        }
        return pages;
    }

private slots:
    void init()
    {
        f.init();
        // The opened screens are replaced with stubs, so taps and the relogin path land on
        // OpenedScreen and StubLoginScreen, whose fields the tests can read.
        Storyboard::main().registerScreen<test::OpenedScreen>(QStringLiteral("MyJobPTDetailViewController"), QUrl());
        Storyboard::main().registerScreen<test::OpenedScreen>(QStringLiteral("MyBaoSongDetailViewController"), QUrl());
        Storyboard::main().registerScreen<test::StubLoginScreen>(QStringLiteral("LoginViewController"), QUrl());
        // Dictionaries behind the status and pay-unit texts that rowTexts and the details expect.
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {dictionary("v1jobregistatus", {{0, QStringLiteral("待录用")}, {4, QStringLiteral("已录用")}}),
             dictionary("v2expressjobregistatus", {{1, QStringLiteral("进行中")}}),
             dictionary("v1jobpayunit", {{1, QStringLiteral("元/天")}})}));
        QVERIFY(test::logIn(7));
    }

    void cleanup()
    {
        // Mirrors init, so the following test starts with no stub registered.
        Storyboard::main().unregisterScreen(QStringLiteral("MyJobPTDetailViewController"));
        Storyboard::main().unregisterScreen(QStringLiteral("MyBaoSongDetailViewController"));
        Storyboard::main().unregisterScreen(QStringLiteral("LoginViewController"));
        f.cleanup();
        m_list = nullptr;
    }

    // --- rows

    void rowForm_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("elite");
        QTest::addColumn<int>("recommend");
        QTest::addColumn<int>("red");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("packet");
        // Kind 2 picks its cell identifier from the elite, recommend and red-packet fields; the
        // other kinds ignore all three.
        QTest::newRow("express none") << 2 << 0 << 0 << 0 << "JobCell" << false;
        QTest::newRow("express elite") << 2 << 1 << 0 << 0 << "JobEliteCell" << false;
        QTest::newRow("express recommend red") << 2 << 0 << 1 << 5 << "JobRecommendRedCell" << true;
        QTest::newRow("express both red") << 2 << 1 << 1 << 5 << "JobEliteRecommendRedCell" << true;
        QTest::newRow("part-time flags ignored") << 1 << 1 << 1 << 5 << "MyCollectionCell" << false;
        QTest::newRow("other kind") << 3 << 1 << 0 << 5 << "MyCollectionCell" << false;
    }

    void rowForm()
    {
        QFETCH(int, kind);
        QFETCH(int, elite);
        QFETCH(int, recommend);
        QFETCH(int, red);
        QFETCH(QString, identifier);
        QFETCH(bool, packet);
        ZRMyJobInfo i = info(kind);
        i.isElite = elite;
        i.isRecommend = recommend;
        i.redPaperMoney = red;
        // The server time is passed in as "now", so the row texts do not depend on the machine's
        // clock.
        const MyJobCellData row = MyJobCell::fill(i, test::kServerTime);
        QCOMPARE(row.identifier, identifier);
        QCOMPARE(!row.redPacketText.isEmpty(), packet);
        // Badges appear only on kind 2 rows, whatever the flags say.
        QCOMPARE(row.hasEliteBadge, kind == 2 && elite == 1);
        QCOMPARE(row.hasRecommendBadge, kind == 2 && recommend == 1);
    }

    void statusColours_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QColor>("colour");
        // Both kinds map any status not listed to red, while an unknown kind is grey.
        const QColor orange(254, 121, 30), green(102, 197, 103), red(255, 0, 0), grey(133, 133, 133);
        QTest::newRow("pt 0") << 1 << 0 << orange;
        QTest::newRow("pt 3") << 1 << 3 << orange;
        QTest::newRow("pt 4") << 1 << 4 << green;
        QTest::newRow("pt 1") << 1 << 1 << red;
        QTest::newRow("pt 9") << 1 << 9 << red;
        QTest::newRow("ex 1") << 2 << 1 << orange;
        QTest::newRow("ex 2") << 2 << 2 << green;
        QTest::newRow("ex 5") << 2 << 5 << green;
        QTest::newRow("ex 3") << 2 << 3 << red;
        QTest::newRow("ex 4") << 2 << 4 << grey;
        QTest::newRow("other kind") << 7 << 0 << grey;
    }

    void statusColours()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QColor, colour);
        QCOMPARE(MyJobCell::statusColor(kind, status), colour);
    }

    void rowTexts()
    {
        // Part-time: dictionary 9 and "MM.dd~MM.dd" in Shanghai time; info line pay, area, dates.
        ZRMyJobInfo pt = info(1, 4);
        pt.startTime = 1709222400 - 3600; // 2024-02-29 23:00 in Shanghai
        pt.endTime = 1709222400 + 86400;
        pt.regiTime = 1709222400 + 9 * 3600 + 5 * 60;
        pt.pay = 120;
        pt.payUnit = 1;
        MyJobCellData row = MyJobCell::fill(pt, test::kServerTime);
        QCOMPARE(row.statusText, QString("已录用"));
        QCOMPARE(row.timeText, QString("02.29~03.02"));
        // regiTime lies 9 hours 5 minutes after the base time, so the report time shows 09:05.
        QCOMPARE(row.reportTimeText, QString("03月01日 09:05"));
        QCOMPARE(row.areaText, QString("全城"));
        QVERIFY(row.infoText.contains("120元/天"));
        QVERIFY(row.infoText.indexOf("120元/天") < row.infoText.indexOf("全城"));
        QVERIFY(row.infoText.indexOf("全城") < row.infoText.indexOf("02.29~03.02"));

        // Express: dictionary 10, the time left against the server time.
        const QList<QPair<qint64, QString>> left = {{59, "还剩0分钟"},     {3600, "还剩60分钟"}, {3601, "还剩1小时"},
                                                    {86401, "还剩1天"},    {0, "还剩0小时"},    {-10, "还剩0小时"}};
        // Under an hour counts whole minutes, truncated: 59 seconds shows 0 and exactly 3600 still
        // shows 60. Beyond that it counts hours, then days. Zero or negative time left shows 0
        // hours.
        for (const auto &[secs, text] : left) {
            ZRMyJobInfo ex = info(2, 1);
            ex.endTime = int(test::kServerTime + secs);
            row = MyJobCell::fill(ex, test::kServerTime);
            QCOMPARE(row.timeText, text);
            QCOMPARE(row.statusText, QString("进行中"));
        }

        // Another kind: no status, no time, base grey.
        row = MyJobCell::fill(info(5, 4), test::kServerTime);
        QVERIFY(row.statusText.isEmpty());
        QVERIFY(row.timeText.isEmpty());
        QCOMPARE(row.statusColor, MyJobCell::baseGrey());
    }

    // --- the list against the fake server

    void paging_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("emptyFrom");
        QTest::addColumn<int>("rowsAfterMore");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<bool>("footerAfter");
        // Exactly 10 fits one page, so no footer is added and page 2 is never asked for.
        QTest::newRow("10: no footer") << 10 << 0 << 10 << QList<int>{1} << false;
        // With 11 rows, page 2 brings the last row and the footer then shows that there is no more
        // data.
        QTest::newRow("11: page 2, no more") << 11 << 0 << 11 << QList<int>{1, 2} << true;
        // An empty later page leaves the first 10 rows in place and removes the footer.
        QTest::newRow("empty later page keeps rows") << 25 << 2 << 10 << QList<int>{1, 2} << false;
    }

    void paging()
    {
        QFETCH(int, total);
        QFETCH(int, emptyFrom);
        QFETCH(int, rowsAfterMore);
        QFETCH(QList<int>, pages);
        QFETCH(bool, footerAfter);
        serveSignUps(*f.server, total, emptyFrom);
        showList();
        // The first page holds at most 10 rows, and a footer appears only when the count promises
        // more.
        QCOMPARE(m_list->paging()->count(), qMin(total, 10));
        QCOMPARE(m_list->paging()->hasRefreshFooter(), total > 10);
        if (total > 10)
            QVERIFY(replyHandled([this] { m_list->paging()->loadNextPage(); }));
        QCOMPARE(m_list->paging()->count(), rowsAfterMore);
        QCOMPARE(pagesAsked(), pages);
        QCOMPARE(m_list->paging()->hasRefreshFooter(), footerAfter);
        if (footerAfter)
            QVERIFY(m_list->paging()->refreshFooter()->noMoreDataShown());
        // List requests go out as GET.
        QCOMPARE(f.server->requestsTo(listPath()).constLast().method, QByteArray("GET"));
    }

    void emptyFailureAndNotification()
    {
        serveSignUps(*f.server, 0);
        showList();
        // With no sign-ups, the overlay shows the empty text in place of rows.
        QCOMPARE(m_list->paging()->loadingView()->loadedText(), QString("还没有报名过任何职位哦！"));

        serveSignUps(*f.server, 3);
        // Posting UpdateMyJobListNotification makes the list load again, now from the 3-row
        // handler.
        QVERIFY(replyHandled([] {
            NotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(UpdateMyJobListNotification));
        }));
        QCOMPARE(m_list->paging()->count(), 3);

        // A failure empties the list and takes the controls away; the reload asks page 1.
        f.server->setFault(listPath(), Fault::envelope(500, QStringLiteral("服务器忙")));
        QVERIFY(replyHandled([this] { m_list->paging()->reloadFirstPage(); }));
        QCOMPARE(m_list->paging()->count(), 0);
        QVERIFY(!m_list->paging()->hasRefreshHeader());
        QVERIFY(m_list->paging()->loadingView()->hasReloadAction());
        f.server->clearFault(listPath());
        // The overlay's reload button asks for page 1 again and the 3 rows come back.
        QVERIFY(replyHandled([this] { m_list->paging()->loadingView()->reloadBtnAction(); }));
        QCOMPARE(pagesAsked().constLast(), 1);
        QCOMPARE(m_list->paging()->count(), 3);
    }

    void sessionLost()
    {
        serveSignUps(*f.server, 3);
        // once() fails only the first request; later requests reach the 3-row handler.
        f.server->setFault(listPath(), Fault::envelope(303, QStringLiteral("登录失效")).once());
        showList();
        // The session-loss reply deletes the stored login record.
        QVERIFY(!ProjectUtil::getLoginStuInfo());
        MyLoadingView *overlay = m_list->paging()->loadingView();
        QCOMPARE(overlay->loadedText(), QString("vez，该帐号已在另一设备上登录！"));
        QCOMPARE(overlay->reloadTitle(), QString("点击重新登录"));
        overlay->reloadBtnAction();
        auto *loginScreen = qobject_cast<test::StubLoginScreen *>(f.nav->topViewController());
        QVERIFY(loginScreen);
        // After the login the first page loads again.
        QVERIFY(test::logIn(7));
        f.nav->popViewControllerAnimated(false);
        QVERIFY(replyHandled([loginScreen] { loginScreen->runAction(); }));
        // The step handed to the login screen reloads the list, so page 1 is asked for a second
        // time.
        QCOMPARE(pagesAsked(), (QList<int>{1, 1}));
        QCOMPARE(m_list->paging()->count(), 3);
    }

    void taps()
    {
        // Row 0 opens the part-time detail and row 1 the express detail, each carrying its regiId
        // and jobId (1001 and 1002).
        serveSignUps(*f.server, 2); // regiId 1 part-time, 2 express
        showList();
        m_list->didSelectRowAtIndex(0);
        auto *pt = qobject_cast<test::OpenedScreen *>(f.nav->topViewController());
        QVERIFY(pt);
        QCOMPARE(pt->storyboardIdentifier(), QString("MyJobPTDetailViewController"));
        QCOMPARE(pt->title(), QString("职位详情"));
        QCOMPARE(pt->regiId, 1);
        QCOMPARE(pt->status, 0);
        QCOMPARE(pt->jobId, 1001);
        f.nav->popViewControllerAnimated(false);
        m_list->didSelectRowAtIndex(1);
        auto *ex = qobject_cast<test::OpenedScreen *>(f.nav->topViewController());
        QVERIFY(ex);
        QCOMPARE(ex->storyboardIdentifier(), QString("MyBaoSongDetailViewController"));
        QCOMPARE(ex->regiId, 2);
        // The express detail gets -1, while the part-time detail gets the row's status.
        QCOMPARE(ex->status, -1);
        QCOMPARE(ex->jobId, 1002);
    }


    // --- part-time sign-up detail

    MyJobPTDetailViewController *showDetail(int status, const QJsonObject &detail, int similar = 2)
    {
        // Null when detailChanged does not arrive within kReplyWithinMs. Similar jobs alternate
        // between types 1 and 2.
        f.server->setReplyData(QStringLiteral("job/regi/detail/type"), detail);
        QJsonArray jobs;
        for (int i = 0; i < similar; ++i)
            jobs.append(QJsonObject{{"id", 300 + i}, {"type", i % 2 ? 2 : 1}, {"name", "相似"}});
        f.server->setReplyData(QStringLiteral("job/similar"), jobs);
        auto *first = new ModelViewController;
        f.showStack(first);
        auto *d = new MyJobPTDetailViewController;
        d->setRegiId(5001);
        d->setStatus(status);
        d->setJobId(1001);
        QSignalSpy loaded(d, &MyJobPTDetailViewController::detailChanged);
        f.nav->pushViewController(d, false);
        if (!loaded.wait(kelo::test::kReplyWithinMs))
            return nullptr;
        return d;
    }

    void detailBar_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("buttons");
        // Status 0 offers only cancel, status 3 offers refuse and sign, and the other statuses
        // have no buttons.
        QTest::newRow("0") << 0 << QStringList{"取消"};
        QTest::newRow("3") << 3 << QStringList{"拒绝", "签约"};
        QTest::newRow("1") << 1 << QStringList{};
        QTest::newRow("2") << 2 << QStringList{};
        QTest::newRow("4") << 4 << QStringList{};
    }

    void detailBar()
    {
        QFETCH(int, status);
        QFETCH(QStringList, buttons);
        MyJobPTDetailViewController *d = showDetail(status, ptDetail(1));
        QVERIFY(d);
        QCOMPARE(d->footButtons(), buttons);
        // The detail is requested exactly once, with type 1 and the regiId and jobId that were
        // set.
        const QList<fake::RecordedRequest> sent = f.server->requestsTo("job/regi/detail/type");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().param("regiId"), QString("5001"));
        QCOMPARE(sent.first().param("type"), QString("1"));
        QCOMPARE(sent.first().param("jobId"), QString("1001"));
    }

    void detailActions()
    {
        MyJobPTDetailViewController *d = showDetail(0, ptDetail(1));
        QVERIFY(d);
        // "取消" in the alert sends nothing.
        d->cancelAction();
        QVERIFY(f.app->window()->currentAlert());
        // Button 0 dismisses the alert. The 50 ms wait gives any stray request time to reach the
        // server before the check.
        f.app->window()->currentAlert()->clickButtonAtIndex(0);
        QTest::qWait(50);
        QVERIFY(f.server->requestsTo("job/regi/cancel").isEmpty());

        // Non-200 keeps the screen.
        f.server->setFault("job/regi/cancel", Fault::envelope(500, QStringLiteral("失败")).once());
        // Created before the request goes out, so waitFor cannot miss the reply.
        test::ClientReplies replies;
        d->cancelAction();
        f.app->window()->currentAlert()->clickButtonAtIndex(1);
        QVERIFY(replies.waitFor("job/regi/cancel"));
        QCOMPARE(f.server->requestsTo("job/regi/cancel").size(), 1);
        QCOMPARE(f.nav->topViewController(), d);

        // 200: toast, notification, then the pop.
        QStringList order;
        // The observer records whether the detail was still on top when the notification came,
        // which shows that the notification precedes the pop.
        QObject observer;
        NotificationCenter::defaultCenter()->addObserver(&observer, QString::fromLatin1(UpdateMyJobListNotification),
                                                         [&](const QVariant &) {
                                                             order << (f.nav->topViewController() == d ? "notified on top" : "notified after pop");
                                                         });
        d->cancelAction();
        f.app->window()->currentAlert()->clickButtonAtIndex(1);
        QTRY_VERIFY(f.nav->topViewController() != d);
        QCOMPARE(order, QStringList{"notified on top"});
        QCOMPARE(f.server->requestsTo("job/regi/cancel").constLast().param("id"), QString("5001"));

        // "签约" at once, "拒绝" after its alert.
        MyJobPTDetailViewController *invited = showDetail(3, ptDetail(1));
        QVERIFY(invited);
        // Button 1 signs without asking; button 0 refuses only after its alert is confirmed.
        invited->footButtonAction(1);
        QVERIFY(!f.app->window()->currentAlert());
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestsTo("job/regi/confirm").size(), 1, test::kReplyWithinMs);
        QCOMPARE(f.server->requestsTo("job/regi/confirm").first().param("id"), QString("5001"));
        MyJobPTDetailViewController *refusing = showDetail(3, ptDetail(1));
        QVERIFY(refusing);
        refusing->footButtonAction(0);
        QVERIFY(f.app->window()->currentAlert());
        QCOMPARE(f.app->window()->currentAlert()->title(), QString("您确认拒绝该兼职邀约吗？"));
        f.app->window()->currentAlert()->clickButtonAtIndex(1);
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestsTo("job/regi/refuse").size(), 1, test::kReplyWithinMs);
    }

    void detailTexts()
    {
        // With no shifts and no similar jobs there are two sections, and the work time line shows
        // only the status.
        MyJobPTDetailViewController *d = showDetail(4, ptDetail(0, QStringLiteral("a")), 0);
        QVERIFY(d);
        QCOMPARE(d->numberOfSections(), 2);
        QCOMPARE(d->getWorkTimeStr().plainText(), QString("工作日期  已录用"));
        QVERIFY(d->getWorkDescription().plainText().contains("a"));
        // Count 3 with 5 registered shows 0 places left, not -2.
        QVERIFY(d->rowTexts().value("bottomInfo").toString().contains("还剩余0人"));

        d = showDetail(4, ptDetail(1, QStringLiteral("x\n\n")));
        QVERIFY(d);
        // One shift plus similar jobs makes the third section. The trailing blank lines of the
        // content are dropped.
        QCOMPARE(d->numberOfSections(), 3);
        QCOMPARE(d->getWorkTimeStr().plainText(), QString("2024.03.01 00:00  共4小时  已支付"));
        QVERIFY(!d->getWorkDescription().plainText().contains("x\n\n"));

        // One rule for the three details; the places left never overflow.
        QJsonObject extremes = ptDetail(1, QStringLiteral("x\ny"));
        // With count at the int maximum and -1 registered, the places left still read as the int
        // maximum. Line breaks inside the content are joined, so "x\ny" shows as "xy".
        extremes.insert("count", std::numeric_limits<int>::max());
        extremes.insert("regiNum", -1);
        d = showDetail(4, extremes);
        QVERIFY(d);
        QVERIFY(d->getWorkDescription().plainText().contains(QStringLiteral("工作内容\nxy\n结算方式")));
        QVERIFY(d->rowTexts().value("bottomInfo").toString().contains("还剩余2147483647人"));

        // Three shifts and no workContent: one line per shift, each ending in a newline.
        d = showDetail(4, ptDetail(3, QJsonValue::Undefined));
        QVERIFY(d);
        QCOMPARE(d->getWorkTimeStr().plainText(),
                 QString("2024.03.01 00:00  共4小时  已支付\n2024.03.02 00:00  共4小时  已取消\n"
                         "2024.03.03 00:00  共4小时  待上岗\n"));
    }

    void detailRowsAndSession()
    {
        // Registered only for this test and unregistered straight after the complaint screen is
        // checked.
        Storyboard::main().registerScreen<test::OpenedScreen>(QStringLiteral("ComplainJobViewController"), QUrl());
        MyJobPTDetailViewController *d = showDetail(0, ptDetail(1));
        QVERIFY(d);
        d->informAction();
        auto *complain = qobject_cast<test::OpenedScreen *>(f.nav->topViewController());
        QVERIFY(complain);
        QCOMPARE(complain->title(), QString("举报职位"));
        QCOMPARE(complain->regiId, 5001);
        Storyboard::main().unregisterScreen(QStringLiteral("ComplainJobViewController"));

        // A lost session on the detail part: record deleted, the overlay that logs in again.
        f.server->setFault("job/regi/detail/type", Fault::envelope(302, QStringLiteral("请登录")));
        auto *lost = new MyJobPTDetailViewController;
        f.nav->pushViewController(lost, false);
        QTRY_COMPARE_WITH_TIMEOUT(lost->loadingView()->loadedText(),
                                  QString("vez，该帐号已在另一设备上登录！"), test::kReplyWithinMs);
        QVERIFY(!ProjectUtil::getLoginStuInfo());
        QCOMPARE(lost->loadingView()->reloadTitle(), QString("点击重新登录"));
        // A screen that lost its session builds no sections.
        QCOMPARE(lost->numberOfSections(), 0);
    }

    // --- complaint

    void complaintButtonAndCounter()
    {
        // A screen outside any navigation stack: untouched, it keeps apply disabled and sends
        // nothing.
        ComplainJobViewController c;
        QVERIFY(!c.isApplyEnabled());
        QVERIFY(c.isPlaceholderShown());
        QCOMPARE(c.countText(), QString("0/500"));
        c.complainAction(); // untouchable: nothing goes out
        QVERIFY(f.server->requestsTo("job/regi/insert/complaint").isEmpty());
        c.textViewDidChange(QStringLiteral("a"));
        QVERIFY(c.isApplyEnabled());
        // The apply colour switches between orange when usable and light grey when not.
        QCOMPARE(c.applyColor(), QColor(254, 121, 30));
        c.textViewDidChange(QString());
        QVERIFY(!c.isApplyEnabled());
        QVERIFY(c.isPlaceholderShown());
        QCOMPARE(c.applyColor(), QColor(209, 209, 209));
        // UTF-16 units: 498 letters and one emoji (two units) make 500.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // 498 letters and the two-unit emoji make exactly 500, the limit. One more letter gives
        // 501, and the counter then shows the limit message.
        c.textViewDidChange(QString(498, QLatin1Char('x')) + emoji);
        QCOMPARE(c.countText(), QString("500/500"));
        c.textViewDidChange(QString(499, QLatin1Char('x')) + emoji);
        QCOMPARE(c.countText(), QString("已达最大字数限制"));
    }

    // The share of the part-time detail: the link of the handed-over job, the name, the pay with
    // its unit and the share image; without a share host, a toast and no panel.
    void detailShare()
    {
        // Key 1 holds the share host, key 2 the lead-in text and key 3 the image path on that
        // host.
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {dictionary("v1sharetitle", {{1, QStringLiteral("https://m.kelo.cn")},
                                         {2, QStringLiteral("我在青禾兼职发现了一个好兼职，快来看看：")},
                                         {3, QStringLiteral("/upload/share/logo.png")}})}));
        // A local share service is installed for this test and removed at its end.
        LocalSocialShareService share;
        services::setSocialShare(&share);
        MyJobPTDetailViewController *d = showDetail(0, ptDetail(1));
        QVERIFY(d);
        d->shareJobAction();
        auto *panel = qobject_cast<SharePanelViewController *>(f.app->window()->presentedViewControllers().value(0));
        QVERIFY(panel);
        const ShareRequest &request = panel->panel()->request();
        using P = SocialShareService::Platform;
        // The link is the host with the detail path and the jobId 1001 that the detail was given.
        const QString link = QStringLiteral("https://m.kelo.cn/wechat/#/detail/share/1001");
        QCOMPARE(request.shareText, QStringLiteral("120元/天"));
        QCOMPARE(request.shareImage, QStringLiteral("app_logo"));
        // QQ, WeChat session and Qzone get the job name as title. The timeline title adds the pay
        // on a second line, and Sina gets lead-in, name, pay in brackets and link as one text.
        for (P p : {P::QQ, P::WechatSession, P::Qzone}) {
            QCOMPARE(request.contents.value(p).url, link);
            QCOMPARE(request.contents.value(p).title, QStringLiteral("商场促销"));
        }
        QCOMPARE(request.contents.value(P::WechatTimeline).url, link);
        QCOMPARE(request.contents.value(P::WechatTimeline).title, QStringLiteral("商场促销\n120元/天"));
        QCOMPARE(request.contents.value(P::Sina).text,
                 QStringLiteral("我在青禾兼职发现了一个好兼职，快来看看： \n商场促销(120元/天) ") + link);
        QVERIFY(request.contents.value(P::Sina).image.endsWith(QStringLiteral("/upload/share/logo.png")));
        f.app->window()->dismissPresentedViewController(panel, false);

        // A share host that is no address: nothing to share.
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {dictionary("v1sharetitle", {{1, QStringLiteral("m.kelo")}})}));
        // A host that is not a full address gives an empty link, so sharing shows a toast and
        // presents no panel.
        QVERIFY(!d->shareLink().size());
        d->shareJobAction();
        QVERIFY(f.app->window()->presentedViewControllers().isEmpty());
        QCOMPARE(d->feedback()->toastText(), QStringLiteral("暂时无法分享，请稍后再试"));
        services::setSocialShare(nullptr);
    }

    // Typing into the complaint's text area: the counter follows in UTF-16 units, the button turns
    // usable, and the reason with the typed text is what goes out.
    void complaintTypedInTheView()
    {
        auto *first = new ModelViewController;
        auto *nav = new NavigationController(first);
        // A new root, so that the complaint screen is pushed over a plain screen as in the app.
        f.app->window()->setRootViewController(nav);
        auto *c = new ComplainJobViewController;
        c->setRegiId(5002);
        nav->pushViewController(c, false);

        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.rootContext()->setContextProperty("testScreen", c);
        engine.loadData("import QtQuick\nimport Kelo.Signups\nWindow { width: 375; height: 667; visible: true\n"
                        "ComplainJobViewController { anchors.fill: parent; controller: testScreen } }\n");
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        // Key clicks reach only an active window, so the test waits for activation before typing.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Repeater rows are children of the view, not of the window's objects: the item tree is searched.
        const std::function<QQuickItem *(QQuickItem *, const QString &)> find = [&](QQuickItem *at,
                                                                                     const QString &name) {
            if (at->objectName() == name)
                return at;
            for (QQuickItem *child : at->childItems())
                if (QQuickItem *found = find(child, name))
                    return found;
            return static_cast<QQuickItem *>(nullptr);
        };
        auto item = [&](const char *name) { return find(window->contentItem(), QString::fromLatin1(name)); };
        // Each letter is sent to the window, which hands it to the text area holding active focus.
        const auto type = [&](const char *letters) {
            for (const char *c = letters; *c; ++c)
                QTest::keyClick(window, *c);
        };
        QQuickItem *area = item("complainTextView");
        QQuickItem *counter = item("countLabel");
        QQuickItem *placeholder = item("complainPlaceLabel");
        QVERIFY(area && counter && placeholder);
        QCOMPARE(counter->property("text").toString(), QStringLiteral("0/500"));
        QVERIFY(placeholder->isVisible());
        QVERIFY(!c->isApplyEnabled());

        // A second reason, then typing with the keyboard.
        QVERIFY(item("reasonRow2") && item("applyBtn"));
        // A click 20 points inside the second reason row selects reason index 2.
        QTest::mouseClick(window, Qt::LeftButton, {}, item("reasonRow2")->mapToScene({20, 20}).toPoint());
        QTRY_COMPARE(c->typeIndex(), 2);
        area->forceActiveFocus();
        QTRY_VERIFY(area->hasActiveFocus());
        type("deposit");
        QTRY_COMPARE(counter->property("text").toString(), QStringLiteral("7/500"));
        QVERIFY(!placeholder->isVisible());
        QVERIFY(c->isApplyEnabled());
        QCOMPARE(c->text(), QStringLiteral("deposit"));

        // Deleting everything makes the button grey again.
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(window, Qt::Key_Backspace);
        QTRY_COMPARE(counter->property("text").toString(), QStringLiteral("0/500"));
        QVERIFY(!c->isApplyEnabled());

        // At the limit (an emoji counts two units) and one past it.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // Setting the text directly reaches the limit without typing 500 keys; the typed "y" then
        // goes one unit past it.
        area->setProperty("text", QString(498, QLatin1Char('x')) + emoji);
        QTRY_COMPARE(counter->property("text").toString(), QStringLiteral("500/500"));
        type("y");
        QTRY_COMPARE(counter->property("text").toString(), QStringLiteral("已达最大字数限制"));

        area->setProperty("text", QString());
        type("ab");
        QTRY_COMPARE(c->text(), QStringLiteral("ab"));
        // Refused, so the screen stays under the view.
        const QString path = QStringLiteral("job/regi/insert/complaint");
        // A lasting fault, so the screen stays. What goes out is the reason at index 2, a colon,
        // then the typed text.
        f.server->setFault(path, Fault::envelope(500, QStringLiteral("失败")));
        QTest::mouseClick(window, Qt::LeftButton, {}, item("applyBtn")->mapToScene({20, 20}).toPoint());
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestsTo(path).size(), 1, test::kReplyWithinMs);
        const QList<QString> reasons = c->typeArr();
        QCOMPARE(f.server->requestsTo(path).constFirst().param("content"), reasons.at(2) + QStringLiteral(":ab"));
    }

    void complaintSends()
    {
        auto *first = new ModelViewController;
        auto *nav = new NavigationController(first);
        f.app->window()->setRootViewController(nav);
        auto *c = new ComplainJobViewController;
        c->setRegiId(5002);
        nav->pushViewController(c, false);
        const QString path = QStringLiteral("job/regi/insert/complaint");

        // Non-200: the screen stays with its reason and text.
        c->didSelectRow(0, 4);
        c->didSelectRow(0, 3);
        c->didSelectRow(1, 0);
        QCOMPARE(c->typeIndex(), 3);
        // The text goes out unchanged in the content field; its '&' and '=' come back whole in the
        // recorded parameter.
        c->textViewDidChange(QStringLiteral("收押金&a=1"));
        f.server->setFault(path, Fault::envelope(500, QStringLiteral("失败")).once());
        // Created before complainAction, so the failed reply is awaited and not raced.
        test::ClientReplies replies;
        c->complainAction();
        QVERIFY(replies.waitFor(path));
        QCOMPARE(f.server->requestsTo(path).size(), 1);
        QCOMPARE(nav->topViewController(), c);
        QCOMPARE(c->typeIndex(), 3);
        QCOMPARE(c->text(), QString("收押金&a=1"));
        const fake::RecordedRequest sent = f.server->requestsTo(path).constLast();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.param("id"), QString("5002"));
        // Content is the chosen reason, a colon, then the text.
        QCOMPARE(sent.param("content"), QString("商家收取费用:收押金&a=1"));

        // 200: popped.
        c->complainAction();
        QTRY_COMPARE(nav->topViewController(), first);
        QCOMPARE(f.server->requestsTo(path).constLast().param("content"), QString("商家收取费用:收押金&a=1"));

        // With no reason chosen, content starts with the default reason.
        ComplainJobViewController fresh;
        fresh.textViewDidChange(QStringLiteral("x"));
        QCOMPARE(fresh.content(), QString("该职位已经招满:x"));
    }
};

// Builds the application and runs each private slot, running the ones with _data functions once
// per data row.
QTEST_MAIN(tst_MySignups)
#include "tst_MySignups.moc"
