// The combined requests against the fake server: which parts go out, the merged record, the code
// they report when one part fails, whatever order the parts finish in, and exactly one completion.
#include "AppContext.h"
#include "TestSupport.h"
#include "client/ZRWebClient.h"
#include "core/RecordMapper.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace ZRWebClient;
using kelo::fake::Fault;

namespace {

using Call = std::function<void(QObject *, Success)>;

// Shared parameters. homeBanner asks for banner position 0. jobDetail includes stuId, so the
// favourite check goes out (see detailLoads).
const QVariantMap homeBanner{{"position", 0}, {"cityId", 126}};
const QVariantMap homeList{{"cityId", 126}, {"pageNum", 1}, {"pageSize", 10}};
const QVariantMap jobDetail{{"jobId", 1001}, {"type", 1}, {"stuId", 10086}};

// The combined requests whose failures the order test drives, by name.
Call combined(const QString &name)
{
    // Each name maps to a callable that starts one combined request with fixed parameters. Any
    // name not listed falls through to the balance request, which is how "balance" is handled.
    if (name == "home")
        return [](QObject *c, Success s) { getHomeDataWithBannerParams(homeBanner, homeList, c, std::move(s)); };
    if (name == "jobDetail")
        return [](QObject *c, Success s) { getAllJobDetailWithParams(jobDetail, c, std::move(s)); };
    if (name == "corp")
        return [](QObject *c, Success s) { getAllCorpDetailWithParams({{"corpId", 501}}, c, std::move(s)); };
    return [](QObject *c, Success s) { getCheckBalanceAndFavoriteJobCountSuccess(c, std::move(s)); };
}

// These are the server paths each combined request hits. The fallback matches combined's fallback,
// so "balance" lines up in both. The lists are used to set faults and to check that each part went
// out once.
QStringList partsOf(const QString &name)
{
    if (name == "home")
        return {"banner/list", "job/home"};
    if (name == "jobDetail")
        return {"favor/is/exist", "job/detail", "job/similar"};
    if (name == "corp")
        return {"corp/item", "corp/job/list"};
    return {"account/balance", "favor/sum"};
}

// The payload of the parts other than `failing` reached the merged record.
void verifyOthersKept(const QString &name, const QString &failing, const ZRReply &reply)
{
    // The full payloads from the fake server are 3 banners, 10 jobs and jobsum 36. The failing
    // part's fields must stay at zero or empty while the others arrive.
    if (name == "home") {
        const auto *r = reply.as<ZRBannerAndJobDataResponse>();
        QVERIFY(r);
        QCOMPARE(r->data.banners.size(), failing == "banner/list" ? 0 : 3);
        QCOMPARE(r->data.jobs.size(), failing == "job/home" ? 0 : 10);
        QCOMPARE(r->data.jobsum, failing == "job/home" ? 0 : 36);
    } else if (name == "jobDetail") {
        const auto *r = reply.as<ZRAllJobDetailResponse>();
        QVERIFY(r);
        QCOMPARE(r->data.isFavor, failing == "favor/is/exist" ? 0 : 1);
        QCOMPARE(r->data.detail.name, failing == "job/detail" ? QString() : QStringLiteral("汉堡店服务员"));
        QCOMPARE(r->data.similarJobs.size(), failing == "job/similar" ? 0 : 3);
    } else if (name == "corp") {
        const auto *r = reply.as<ZRAllCorpDetailResponse>();
        QVERIFY(r);
        QCOMPARE(r->data.detail.name, failing == "corp/item" ? QString() : QStringLiteral("禾味汉堡（长江西路店）"));
        QCOMPARE(r->data.jobs.size(), failing == "corp/job/list" ? 0 : 3);
    } else {
        const auto *r = reply.as<ZRBalanceAndFavorNumResponse>();
        QVERIFY(r);
        QCOMPARE(r->data.balance, failing == "account/balance" ? 0.0 : 128.5);
        QCOMPARE(r->data.favornum, failing == "favor/sum" ? 0 : 3);
    }
}

} // namespace

class TestCombinedRequests : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // One fake server serves the whole class. It starts in initTestCase and stops in
    // cleanupTestCase.
    std::unique_ptr<kelo::fake::FakeServer> m_server;
    // This is the receiver handed to every request. It is recreated in init and deleted in
    // cleanup. nothingAfterTheScreenIsGone deletes it early and sets it to null, which makes the
    // later delete a no-op.
    QObject *m_context = nullptr;
    int m_calls = 0;
    ZRReply m_reply;

    // The callback counts completions and keeps the latest reply, so deliveredOnce can spot a
    // second delivery. It captures this.
    Success recorder()
    {
        return [this](const ZRReply &reply) {
            ++m_calls;
            m_reply = reply;
        };
    }

    // Waits for the one completion, then a little longer to see that no second one follows.
    bool deliveredOnce(int timeoutMs = 5000)
    {
        // qWaitFor keeps processing events until the predicate holds, and returns false on
        // time-out.
        if (!QTest::qWaitFor([this] { return m_calls > 0; }, timeoutMs))
            return false;
        // A second completion within these 30 ms raises m_calls to 2, and the check below fails.
        QTest::qWait(30);
        return m_calls == 1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Settings and data go into the temporary directory, so the run writes nothing outside it.
        kelo::AppContext::setSettingsFilePath(m_dir.filePath("settings.ini"));
        kelo::AppContext::setDataDir(m_dir.path());
        // One server for all: nothing here changes its favourites or sign-ups.
        m_server = kelo::test::startFakeServer();
    }

    void cleanupTestCase() { m_server.reset(); }

    void init()
    {
        // Faults and recorded requests are cleared before each slot, so counts such as
        // requestCount == 1 only see this slot's traffic.
        m_server->clearFaults();
        m_server->clearRequests();
        m_context = new QObject(this);
        m_calls = 0;
        m_reply = ZRReply();
    }

    void cleanup()
    {
        delete m_context;
        m_context = nullptr;
        // These are the two paths whose replies successWithoutPayloadAddsNothing replaces.
        // Clearing them restores the default replies for later slots.
        for (const char *path : {"job/detail", "job/home"})
            m_server->clearReply(QString::fromLatin1(path));
    }

    void homePageOneMergesBannersAndJobs_pageTwoAsksNoBanners()
    {
        getHomeDataWithBannerParams(homeBanner, homeList, m_context, recorder());
        QVERIFY(deliveredOnce());
        const auto *first = m_reply.as<ZRBannerAndJobDataResponse>();
        QVERIFY(first);
        QCOMPARE(first->code, ZRCodeSuccess);
        QCOMPARE(first->data.banners.size(), 3);
        QCOMPARE(first->data.banners.at(1).photoInfoUrl, QStringLiteral("kelo://express"));
        QCOMPARE(first->data.jobs.size(), 10);
        QCOMPARE(first->data.jobs.first().name, QStringLiteral("汉堡店服务员"));
        QCOMPARE(first->data.jobsum, 36);
        QVERIFY(first->data.nowtime > 0);
        // Parameters arrive as query strings, so position 0 is sent as "0".
        QCOMPARE(m_server->requestsTo("banner/list").constFirst().param("position"), QStringLiteral("0"));
        // The expected query lists the keys in the map's sorted key order: cityId, pageNum,
        // pageSize.
        QCOMPARE(m_server->requestsTo("job/home").constFirst().query,
                 (QList<QPair<QString, QString>>{{"cityId", "126"}, {"pageNum", "1"}, {"pageSize", "10"}}));

        // The log and the counter are reset so the second load is judged on its own.
        m_server->clearRequests();
        m_calls = 0;
        QVariantMap pageTwo = homeList;
        pageTwo["pageNum"] = 2;
        // Passing std::nullopt for the banner parameters must send no banner request and give an
        // empty banner list.
        getHomeDataWithBannerParams(std::nullopt, pageTwo, m_context, recorder());
        QVERIFY(deliveredOnce());
        QCOMPARE(m_server->requestCount("banner/list"), 0);
        QCOMPARE(m_server->requestCount("job/home"), 1);
        const auto *second = m_reply.as<ZRBannerAndJobDataResponse>();
        QVERIFY(second);
        QVERIFY(second->data.banners.isEmpty());
        // The fake server's page two holds 3 jobs, the first with id 1011.
        QCOMPARE(second->data.jobs.size(), 3);
        QCOMPARE(second->data.jobs.first().id, 1011);
    }

    void expressTabLoad()
    {
        const QVariantMap banner{{"position", 3}, {"cityId", 126}};
        // A longitude of 0.0 must still be sent, and it goes out as "0" (checked below).
        const QVariantMap list{{"cityId", 126}, {"lon", 0.0}, {"lat", 0.0}, {"pageNum", 1}, {"pageSize", 10}};
        getBaoSongDataWithBannerParams(banner, list, m_context, recorder());
        QVERIFY(deliveredOnce());
        const auto *r = m_reply.as<ZRBannerAndJobDataResponse>();
        QVERIFY(r);
        QCOMPARE(r->data.banners.size(), 2);
        QCOMPARE(r->data.banners.first().photoInfoUrl, QStringLiteral("kelo://expressjobdetail=2001"));
        QCOMPARE(r->data.jobs.size(), 3);
        QCOMPARE(r->data.jobsum, 12);
        QCOMPARE(m_server->requestsTo("express/job/home/list").constFirst().param("lon"), QStringLiteral("0"));
    }

    // The four detail loads: the favourite check goes out only with stuId, every part with the
    // caller's parameters, and the detail arrives in that load's own record.
    void detailLoads_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("loggedIn");
        // Four operations, each as guest and as student, make 8 rows.
        for (const char *op : {"job", "baoSong", "myJob", "myBaoSong"}) {
            QTest::addRow("%s guest", op) << QString(op) << false;
            QTest::addRow("%s student", op) << QString(op) << true;
        }
    }

    void detailLoads()
    {
        QFETCH(QString, operation);
        QFETCH(bool, loggedIn);
        QVariantMap params;
        QString detailPath;
        if (operation == "job") {
            params = {{"jobId", 1001}, {"type", 1}};
            detailPath = "job/detail";
        } else if (operation == "baoSong") {
            params = {{"jobId", 2001}, {"type", 2}};
            detailPath = "express/job/detail";
        } else {
            // Both "my" loads use the same detail path. They differ only by regiId, type and
            // jobId.
            const bool express = operation == "myBaoSong";
            params = {{"regiId", express ? 90002 : 90001}, {"type", express ? 2 : 1}, {"jobId", express ? 2001 : 1001}};
            detailPath = "job/regi/detail/type";
        }
        // Only a student carries stuId, and that is what makes the favourite check go out.
        if (loggedIn)
            params.insert("stuId", 10086);

        if (operation == "job")
            getAllJobDetailWithParams(params, m_context, recorder());
        else if (operation == "baoSong")
            getAllBaoSongDetailWithParams(params, m_context, recorder());
        else if (operation == "myJob")
            getAllMyJobDetailWithParams(params, m_context, recorder());
        else
            getAllMyBaoSongDetailWithParams(params, m_context, recorder());
        QVERIFY(deliveredOnce());

        QCOMPARE(m_server->requestCount("favor/is/exist"), loggedIn ? 1 : 0);
        QCOMPARE(m_server->requestCount(detailPath), 1);
        QCOMPARE(m_server->requestCount("job/similar"), 1);
        // That is 3 requests with the favourite check and 2 without it.
        QCOMPARE(m_server->requestCount(), loggedIn ? 3 : 2);
        // Every part must be a GET carrying every caller parameter, stuId included, even parts
        // that do not use it.
        for (const auto &request : m_server->requests()) {
            QCOMPARE(request.method, QByteArray("GET"));
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                QCOMPARE(request.param(it.key()), it.value().toString());
        }

        QCOMPARE(m_reply.code(), ZRCodeSuccess);
        if (operation == "job") {
            const auto *r = m_reply.as<ZRAllJobDetailResponse>();
            QVERIFY(r);
            // A guest gets isFavor 0 because no favourite check went out.
            QCOMPARE(r->data.isFavor, loggedIn ? 1 : 0);
            QCOMPARE(r->data.detail.corpId, 501);
            QCOMPARE(r->data.similarJobs.size(), 3);
            QCOMPARE(r->data.similarJobs.at(1).type, 2);
        } else if (operation == "baoSong") {
            const auto *r = m_reply.as<ZRAllBaoSongDetailResponse>();
            QVERIFY(r);
            QCOMPARE(r->data.isFavor, loggedIn ? 1 : 0);
            QCOMPARE(r->data.detail.payunit, 1);
            QCOMPARE(r->data.detail.jobId, 2001);
            QCOMPARE(r->data.similarJobs.size(), 3);
        } else if (operation == "myJob") {
            const auto *r = m_reply.as<ZRAllMyJobDetailResponse>();
            QVERIFY(r);
            QCOMPARE(r->data.detail.tel, QStringLiteral("0551-65123456"));
            QCOMPARE(r->data.detail.orderTimeList.size(), 3);
            QCOMPARE(r->data.similarJobs.size(), 3);
        } else {
            const auto *r = m_reply.as<ZRAllMyBaoSongDetailResponse>();
            QVERIFY(r);
            QCOMPARE(r->data.detail.leaderPhone, QStringLiteral("13965001122"));
            QCOMPARE(r->data.detail.payUnit, 1);
            QCOMPARE(r->data.similarJobs.size(), 3);
        }
    }

    void employerAndBalance()
    {
        getAllCorpDetailWithParams({{"corpId", 501}}, m_context, recorder());
        QVERIFY(deliveredOnce());
        const auto *corp = m_reply.as<ZRAllCorpDetailResponse>();
        QVERIFY(corp);
        QCOMPARE(corp->data.detail.sizeId, 4);
        QCOMPARE(corp->data.jobs.size(), 3);
        QCOMPARE(corp->data.jobs.at(2).name, QStringLiteral("汉堡店外送专员"));
        QCOMPARE(m_server->requestsTo("corp/job/list").constFirst().param("corpId"), QStringLiteral("501"));

        m_calls = 0;
        getCheckBalanceAndFavoriteJobCountSuccess(m_context, recorder());
        QVERIFY(deliveredOnce());
        const auto *balance = m_reply.as<ZRBalanceAndFavorNumResponse>();
        QVERIFY(balance);
        QCOMPARE(balance->code, ZRCodeSuccess);
        QCOMPARE(balance->data.balance, 128.5);
        QCOMPARE(balance->data.favornum, 3);
        QVERIFY(m_server->requestsTo("account/balance").constFirst().query.isEmpty());
    }

    // 301 and a lost session from any one part reach the caller whatever order the parts finish
    // in: delays make the failing part answer first or last. The banner-and-jobs load is judged by
    // its jobs alone: a failing banner part leaves a good page of jobs as it was.
    void failingPartWhateverTheOrder_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("failingLast");
        // The parts per operation are 2, 3, 2 and 2. Nine parts, times 2 codes, times 2 orders,
        // make 36 rows, plus the 2 alternate-code rows below.
        for (const char *op : {"home", "jobDetail", "corp", "balance"}) {
            for (const QString &part : partsOf(op)) {
                for (int code : {ZRCodeForceUpdate, ZRCodeSessionLost}) {
                    QTest::addRow("%s %s %d first", op, qPrintable(part), code) << QString(op) << part << code << false;
                    QTest::addRow("%s %s %d last", op, qPrintable(part), code) << QString(op) << part << code << true;
                }
            }
        }
        // 303 and 304 are the same lost session as 302
        QTest::newRow("jobDetail job/similar 304 last") << QStringLiteral("jobDetail") << QStringLiteral("job/similar")
                                                        << int(ZRCodeSessionLostAlt2) << true;
        QTest::newRow("balance favor/sum 303 first") << QStringLiteral("balance") << QStringLiteral("favor/sum")
                                                     << int(ZRCodeSessionLostAlt1) << false;
    }

    void failingPartWhateverTheOrder()
    {
        QFETCH(QString, operation);
        QFETCH(QString, failing);
        QFETCH(int, code);
        QFETCH(bool, failingLast);

        // The info text depends on the code and must come back unchanged in codeInfo.
        const QString info = code == ZRCodeForceUpdate ? QStringLiteral("请升级到最新版本")
                                                       : QStringLiteral("该帐号已在另一设备上登录");
        const Fault fault = Fault::envelope(code, info);
        // When failingLast is set, only the failing part is delayed by 40 ms. Otherwise every
        // other part is delayed by 40 ms, so the failing part answers first.
        for (const QString &part : partsOf(operation)) {
            if (part == failing)
                m_server->setFault(part, failingLast ? fault.after(40) : fault);
            else if (!failingLast)
                m_server->setFault(part, Fault::delay(40));
        }

        // combined returns a callable, and it is called at once with this slot's context and
        // recorder.
        combined(operation)(m_context, recorder());
        QVERIFY(deliveredOnce());
        // Each part must go out exactly once, whether it failed or not.
        for (const QString &part : partsOf(operation))
            QCOMPARE(m_server->requestCount(part), 1);

        // A failed banner part does not count as a failure: the code stays success, jobs are
        // present and no banners key is set.
        if (operation == "home" && failing == "banner/list") {
            QCOMPARE(m_reply.code(), int(ZRCodeSuccess));
            QVERIFY(m_reply.has("jobs"));
            QVERIFY(!m_reply.has("banners"));
            verifyOthersKept(operation, failing, m_reply);
            return;
        }
        // In every other case the failing part's code and text reach the caller.
        QCOMPARE(m_reply.code(), code);
        QCOMPARE(m_reply.codeInfo(), info);
        // A failed home load must not carry a jobs key, even when the job part itself succeeded.
        if (operation == "home")
            QVERIFY(!m_reply.has("jobs"));
        if (code == ZRCodeForceUpdate) {
            // As every 301: the raw record with the update address for the forced-update alert.
            const auto *raw = m_reply.as<ZRNomalResponse>();
            QVERIFY(raw);
            QCOMPARE(raw->data.toString(), QString::fromLatin1(kelo::fake::FakeServer::DefaultUpdateAddress));
        } else {
            // On a lost session, the payload of the parts that succeeded is still merged in.
            verifyOthersKept(operation, failing, m_reply);
        }
    }

    // Failures that are not 301 or a lost session leave only their fields empty, whatever order;
    // the balance load alone reports them, since a 0.0 balance cannot show that it failed.
    void otherFailures_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("failingLast");
        QTest::addColumn<int>("code");
        // Five cases in each order make 10 rows. The expected code is 200 where the failure is
        // hidden. For the balance parts it is the not-JSON code or the server's 500.
        for (bool last : {false, true}) {
            const char *order = last ? "last" : "first";
            QTest::addRow("home jobs http 500 %s", order) << QStringLiteral("home") << QStringLiteral("job/home") << int(Fault::HttpStatus) << last << 200;
            QTest::addRow("jobDetail detail server code %s", order) << QStringLiteral("jobDetail") << QStringLiteral("job/detail") << int(Fault::Envelope) << last << 200;
            QTest::addRow("jobDetail similar dropped %s", order) << QStringLiteral("jobDetail") << QStringLiteral("job/similar") << int(Fault::CloseConnection) << last << 200;
            QTest::addRow("balance not json %s", order) << QStringLiteral("balance") << QStringLiteral("account/balance") << int(Fault::NotJson) << last << int(ZRCodeNotJson);
            QTest::addRow("balance count server code %s", order) << QStringLiteral("balance") << QStringLiteral("favor/sum") << int(Fault::Envelope) << last << 500;
        }
    }

    void otherFailures()
    {
        QFETCH(QString, operation);
        QFETCH(QString, failing);
        QFETCH(int, kind);
        QFETCH(bool, failingLast);
        QFETCH(int, code);

        // The fault is default-constructed and then replaced by kind. The default branch covers
        // NotJson.
        Fault fault;
        switch (Fault::Kind(kind)) {
        case Fault::HttpStatus: fault = Fault::status(500); break;
        case Fault::Envelope: fault = Fault::envelope(500, "服务器繁忙"); break;
        case Fault::CloseConnection: fault = Fault::closeConnection(); break;
        default: fault = Fault::notJson(); break;
        }
        for (const QString &part : partsOf(operation)) {
            if (part == failing)
                m_server->setFault(part, failingLast ? fault.after(40) : fault);
            else if (!failingLast)
                m_server->setFault(part, Fault::delay(40));
        }
        combined(operation)(m_context, recorder());
        QVERIFY(deliveredOnce());
        // The code must match whichever part failed, regardless of which part answers first or
        // last.
        QCOMPARE(m_reply.code(), code);
        verifyOthersKept(operation, failing, m_reply);
    }

    // The employer load with both parts failing still delivers one empty record with code 200.
    void employerWithBothPartsFailing()
    {
        // The item part fails at once with HTTP 503. The job list fails with an envelope 500 after
        // 100 ms, so it finishes last.
        m_server->setFault("corp/item", Fault::status(503));
        m_server->setFault("corp/job/list", Fault::envelope(500, "服务器繁忙").after(100));
        getAllCorpDetailWithParams({{"corpId", 501}}, m_context, recorder());
        QVERIFY(deliveredOnce());
        const auto *r = m_reply.as<ZRAllCorpDetailResponse>();
        QVERIFY(r);
        QCOMPARE(r->code, ZRCodeSuccess);
        QCOMPARE(r->codeInfo, QStringLiteral("服务器繁忙")); // the part that finished last
        // Neither part succeeded, so the detail must be an empty record, not a half-filled one.
        QVERIFY(kelo::RecordMapper::isEmpty(r->data.detail));
        QVERIFY(r->data.jobs.isEmpty());
    }

    // A part that answers 200 without its payload adds nothing: no half-filled detail, no rows.
    void successWithoutPayloadAddsNothing()
    {
        // This reply has no data key at all.
        m_server->setReply("job/detail", QJsonObject{{"code", 200}, {"codeInfo", ""}});
        // This reply's data holds only "t", with no job rows or sum.
        m_server->setReply("job/home", QJsonObject{{"code", 200}, {"codeInfo", ""}, {"data", QJsonObject{{"t", 1718850600}}}});
        getAllJobDetailWithParams(jobDetail, m_context, recorder());
        QVERIFY(deliveredOnce());
        const auto *detail = m_reply.as<ZRAllJobDetailResponse>();
        QVERIFY(detail);
        QCOMPARE(detail->code, ZRCodeSuccess);
        QVERIFY(kelo::RecordMapper::isEmpty(detail->data.detail));
        // The similar-jobs part is unaffected and still delivers its 3 rows.
        QCOMPARE(detail->data.similarJobs.size(), 3);

        m_calls = 0;
        getHomeDataWithBannerParams(homeBanner, homeList, m_context, recorder());
        QVERIFY(deliveredOnce());
        const auto *home = m_reply.as<ZRBannerAndJobDataResponse>();
        QVERIFY(home);
        QVERIFY(home->data.jobs.isEmpty());
        QCOMPARE(home->data.jobsum, 0);
        // nowtime is still taken from the "t" that the job part sent.
        QCOMPARE(home->data.nowtime, 1718850600);
        QCOMPARE(home->data.banners.size(), 3);
    }

    // A screen that is gone gets nothing, even when its parts answer afterwards.
    void nothingAfterTheScreenIsGone()
    {
        // The job list is held back 150 ms, so the context can be deleted while that part is still
        // pending.
        m_server->setFault("job/home", Fault::delay(150));
        getHomeDataWithBannerParams(homeBanner, homeList, m_context, recorder());
        // Waiting until the banner request has reached the server shows the combined load has
        // started.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount("banner/list"), 1, kelo::test::kReplyWithinMs);
        delete m_context;
        m_context = nullptr;
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount("job/home"), 1, kelo::test::kReplyWithinMs);
        // 300 ms is well past the 150 ms delay, so any late completion would have arrived by now.
        QTest::qWait(300);
        QCOMPARE(m_calls, 0);
    }

    // The one real time-out: the job list times out (6 s) while the banners arrive at once.
    void jobListTimesOutWhileBannersSucceed()
    {
        // The 6800 ms delay outlasts the 6 s time-out by 800 ms. deliveredOnce waits 9000 ms so
        // the time-out has room to fire first.
        const kelo::test::RealRequestTimeOuts realTimeOuts;
        m_server->setFault("job/home", Fault::delay(6800));
        getHomeDataWithBannerParams(homeBanner, homeList, m_context, recorder());
        QVERIFY(deliveredOnce(9000));
        const auto *r = m_reply.as<ZRBannerAndJobDataResponse>();
        QVERIFY(r);
        QCOMPARE(r->code, ZRCodeSuccess);
        // The time-out shows only in codeInfo. The code stays success because the banners arrived.
        QCOMPARE(r->codeInfo, ZRTimedOutText());
        QCOMPARE(r->data.banners.size(), 3);
        QVERIFY(r->data.jobs.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCombinedRequests)
#include "tst_CombinedRequests.moc"
