// The fake marketplace server over real loopback HTTP: fixtures and variants, the request log,
// every fault kind, images and the small state that login, favourites and sign-ups keep.
#include "FakeServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

using kelo::fake::Fault;
using kelo::fake::FakeServer;
using kelo::fake::RecordedRequest;

namespace {

// Fixture folder that init() loads into every fresh server; some tests also read its files
// directly to compare them byte for byte with what the server sends.
const QString Base = QStringLiteral(KELO_FIXTURES_DIR "/fakeserver/base");
// Loaded on top of Base in some variant rows. Those rows show that, among equally specific
// variants, one from this later folder wins, but it loses to a Base variant with more conditions.
const QString Overlay = QStringLiteral(KELO_FIXTURES_DIR "/fakeserver/overlay");

// Snapshot of a finished reply, filled by wait() before the reply is scheduled for deletion, so
// tests can check it afterwards. status stays 0 when no HTTP status line arrived, as the
// closed-connection fault rows expect.
struct Result {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    qint64 elapsedMs = 0;
    // A body that is not a JSON object (empty, malformed or an array) gives an empty QJsonObject.
    // value("code").toInt() then yields 0, so the comparison fails rather than crashing.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// Percent-encodes every byte but unreserved ones, as the app's client does.
// The value at a path such as "data/list/0/name".
QJsonValue at(const QJsonValue &root, const QString &path)
{
    // Each segment that parses as an integer indexes an array; any other segment is an object key.
    // For "data/list/0/name" the walk is: object key data, key list, element 0, key name. A
    // missing step yields Undefined, which stays Undefined, so toString() gives an empty string
    // and toInt() gives 0.
    QJsonValue v = root;
    for (const QString &key : path.split(QLatin1Char('/'))) {
        bool isIndex = false;
        const int index = key.toInt(&isIndex);
        v = isIndex ? v.toArray().at(index) : v.toObject().value(key);
    }
    return v;
}

// QUrl::toPercentEncoding escapes '/', ' ', '+', '&', '=' and every non-ASCII UTF-8 byte. For
// example "a/b c" becomes "a%2Fb%20c", which is why such values reach the server intact.
QByteArray encode(const QString &s) { return QUrl::toPercentEncoding(s); }

// Builds key=value pairs joined by '&'. The same encoding serves both query strings and POST
// bodies, which lets the "form fields count too" row expect the same variant as a GET. Empty input
// gives an empty array.
QByteArray formBody(const QList<QPair<QString, QString>> &fields)
{
    QByteArray out;
    for (const auto &f : fields)
        out += (out.isEmpty() ? "" : "&") + encode(f.first) + '=' + encode(f.second);
    return out;
}

} // namespace

// init() gives each test function a new server on a free loopback port with only Base loaded, and
// cleanup() destroys it. Faults, held replies, the request log and favourite or sign-up state
// therefore start fresh in every test.
class tst_FakeServer : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> server;
    // Outlives the per-test servers; the helpers below send every request through it.
    QNetworkAccessManager nam;

    // The path goes through FakeServer::normalizePath. The 404 test shows that a short path such
    // as "job/nothing/here" gains the "/v1/api/stu/" prefix, so tests may pass either the short
    // form or the full one.
    QUrl url(const QString &path, const QList<QPair<QString, QString>> &query = {}) const
    {
        QUrl u = server->baseUrl();
        u.setPath(FakeServer::normalizePath(path));
        if (!query.isEmpty())
            u.setQuery(QString::fromLatin1(formBody(query)), QUrl::StrictMode);
        return u;
    }

    // Waits up to 5 s on the finished signal, skipping the wait when the reply has already
    // finished, since the signal will not fire again. elapsedMs counts only from this call. After
    // a timeout the fields are read from an unfinished reply and the callers' comparisons fail.
    Result wait(QNetworkReply *reply) const
    {
        QElapsedTimer clock;
        clock.start();
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(5000);
        Result r;
        r.elapsedMs = clock.elapsed();
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        r.body = reply->readAll();
        r.error = reply->error();
        // The manager created the reply. Deleting it later lets the current event processing
        // finish, and callers must not touch the pointer once wait() returns.
        reply->deleteLater();
        return r;
    }

    Result get(const QString &path, const QList<QPair<QString, QString>> &query = {})
    {
        return wait(nam.get(QNetworkRequest(url(path, query))));
    }

    // Fields travel only in the url-encoded body, so the recorded request has an empty query
    // (logsFormFields checks this).
    Result post(const QString &path, const QList<QPair<QString, QString>> &fields)
    {
        QNetworkRequest request(url(path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        return wait(nam.post(request, formBody(fields)));
    }

private slots:
    void init()
    {
        server = std::make_unique<FakeServer>();
        server->loadFixtures(Base);
        // Port 0 asks the system for any free port; port() then reports the one actually bound.
        QVERIFY(server->start(0));
        QVERIFY(server->port() > 0);
        QCOMPARE(server->baseUrl().host(), QStringLiteral("127.0.0.1"));
    }

    void cleanup() { server.reset(); }

    // The parameters here select no variant, so the plain job/home.json is served. Because
    // pageNum=1 also returns these exact bytes, page 1 is this plain file.
    void fixtureRoundTrip()
    {
        const Result r = get(QStringLiteral("/v1/api/stu/job/home"), {{"cityId", "126"}, {"pageNum", "1"}, {"pageSize", "10"}});
        QCOMPARE(r.error, QNetworkReply::NoError);
        QCOMPARE(r.status, 200);
        QVERIFY(r.contentType.startsWith("application/json"));
        QFile file(Base + QStringLiteral("/job/home.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(r.body, file.readAll());   // byte for byte
        QCOMPARE(r.json().value("code").toInt(), 200);
    }

    // ./run passes its fixture folders relative to the working folder.
    void fixtureFolderByRelativePath()
    {
        // The working folder is restored before start(), yet the request still succeeds. This
        // shows loadFixtures resolves a relative folder at load time. A local manager and event
        // loop are used because the member helpers talk to `server`, not to `relative`.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(KELO_FIXTURES_DIR));
        FakeServer relative;
        relative.loadFixtures(QStringLiteral("fakeserver/base"));
        QDir::setCurrent(previous);
        QVERIFY(relative.start(0));
        QNetworkAccessManager nam;
        QEventLoop loop;
        QNetworkReply *reply = nam.get(QNetworkRequest(relative.baseUrl().resolved(QUrl(QStringLiteral("/v1/api/stu/job/home")))));
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
    }

    // Even a miss is a JSON envelope: HTTP 404, code 404, and a codeInfo that names the full
    // normalized path, not the short one requested.
    void unknownPathIs404WithEnvelope()
    {
        const Result r = get(QStringLiteral("job/nothing/here"));
        QCOMPARE(r.status, 404);
        QCOMPARE(r.json().value("code").toInt(), 404);
        QVERIFY(r.json().value("codeInfo").toString().contains("/v1/api/stu/job/nothing/here"));
    }

    // Rows trace variant selection. With query=奶茶&pageNum=2 both the one-condition "tea" file and
    // the two-condition "tea page 2" file match, and the two-condition one wins. With the overlay,
    // pageNum=1 ties at one condition and the later folder's "tea overlay" wins, but pageNum=2
    // still picks Base's two-condition file.
    void variants_data()
    {
        QTest::addColumn<bool>("withOverlay");
        QTest::addColumn<bool>("asForm");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("pageNum");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no parameters: plain") << false << false << "" << "" << "plain";
        QTest::newRow("other value: plain") << false << false << "咖啡" << "1" << "plain";
        QTest::newRow("one condition") << false << false << "奶茶" << "1" << "tea";
        QTest::newRow("most specific wins") << false << false << "奶茶" << "2" << "tea page 2";
        QTest::newRow("form fields count too") << false << true << "奶茶" << "2" << "tea page 2";
        QTest::newRow("encoded value in the file name") << false << false << "a/b c" << "" << "encoded";
        QTest::newRow("later folder wins a tie") << true << false << "奶茶" << "1" << "tea overlay";
        QTest::newRow("more conditions beat a later folder") << true << false << "奶茶" << "2" << "tea page 2";
    }

    void variants()
    {
        QFETCH(bool, withOverlay);
        QFETCH(bool, asForm);
        QFETCH(QString, query);
        QFETCH(QString, pageNum);
        QFETCH(QString, expected);
        // init() already loaded Base, so this call adds a later folder rather than replacing the
        // first.
        if (withOverlay)
            server->loadFixtures(Overlay);
        // cityId is always sent, and the "no parameters" row still gets the plain file, so a
        // parameter that no variant names does not affect the choice.
        QList<QPair<QString, QString>> params{{"cityId", "126"}};
        if (!query.isEmpty())
            params.append({"query", query});
        if (!pageNum.isEmpty())
            params.append({"pageNum", pageNum});
        // The same parameters go either in the query or in a form body; the rows expect identical
        // variants, so form fields take part in matching too.
        const Result r = asForm ? post("job/search/all", params) : get("job/search/all", params);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json().value("variant").toString(), expected);
    }

    // A condition on a request header: only a request carrying that value matches it.
    void headerCondition_data()
    {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QString>("expected");
        QTest::newRow("without the header") << QByteArray() << "tea";
        QTest::newRow("another value") << QByteArray("new") << "tea";
        QTest::newRow("that value") << QByteArray("old") << "old token";
    }

    // With an empty token no header is set at all. "new" matches no header variant and falls back
    // to the query-only "tea" variant.
    void headerCondition()
    {
        QFETCH(QByteArray, token);
        QFETCH(QString, expected);
        QNetworkRequest request(url("job/search/all", {{"query", QStringLiteral("奶茶")}}));
        if (!token.isEmpty())
            request.setRawHeader("access_token", token);
        const Result r = wait(nam.get(request));
        QCOMPARE(r.json().value("variant").toString(), expected);
    }

    // Only page 2 has its own variant; pageNum=3 falls back to the plain file, whose first row is
    // "page 1".
    void pagedFixtureByPageNum()
    {
        QCOMPARE(at(get("job/home", {{"pageNum", "1"}}).json(), "data/list/0/name").toString(), QStringLiteral("page 1"));
        QCOMPARE(at(get("job/home", {{"pageNum", "2"}}).json(), "data/list/0/name").toString(), QStringLiteral("page 2"));
        QCOMPARE(at(get("job/home", {{"pageNum", "3"}}).json(), "data/list/0/name").toString(), QStringLiteral("page 1"));
    }

    // Shows precedence over fixtures. setReplyData serves the given array as data; a later
    // setHandler for the same path replaces it and runs per request with the recorded request, so
    // pageNum=7 comes back as "7". clearReply then brings back the fixture, whose data/count is
    // 12.
    void explicitRepliesWin()
    {
        server->setReplyData("job/home", QJsonArray{1, 2}, 200, QStringLiteral("好"));
        QCOMPARE(get("job/home").json().value("data").toArray().size(), 2);
        server->setHandler("job/home", [](const RecordedRequest &req) {
            return QJsonObject{{"code", 200}, {"data", req.param("pageNum")}};
        });
        QCOMPARE(get("job/home", {{"pageNum", "7"}}).json().value("data").toString(), QStringLiteral("7"));
        server->clearReply("job/home");
        QCOMPARE(at(get("job/home").json(), "data/count").toInt(), 12);
    }

    void logsQueryAndHeaders()
    {
        // Connected before any request so both replies below are counted.
        QSignalSpy spy(server.get(), &FakeServer::requestReceived);
        // The first value mixes a space, '+', '&' and '=' to check that the log decodes the query
        // back exactly. The empty value must still appear as a pair with "".
        QNetworkRequest request(url("job/search/all", {{"query", "奶茶 店+1&2=3"}, {"cityId", "126"}, {"empty", ""}}));
        // An empty header value is still recorded. Lookups ignore case: "UM_DEVICE_TOKEN" finds
        // it, and "Access_Token" is stored under the lowercase key "access_token".
        request.setRawHeader("um_device_token", "");
        request.setRawHeader("access_version", "1.0.0");
        request.setRawHeader("Access_Token", "tok-1");
        QCOMPARE(wait(nam.get(request)).status, 200);

        // A literal '+' in a raw query is a blank, as in any url-encoded form.
        QCOMPARE(wait(nam.get(QNetworkRequest(QUrl(server->baseUrl().toString() + "/v1/api/stu/job/home?q=a+b%2Bc")))).status, 200);

        // requestCount(path) filters by normalized path, so the short form counts only the one
        // search request out of the two logged.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(server->requestCount(), 2);
        QCOMPARE(server->requestCount("job/search/all"), 1);
        const RecordedRequest r = server->requestsTo("/v1/api/stu/job/search/all").first();
        QCOMPARE(spy.first().first().value<RecordedRequest>().path, r.path);
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, QStringLiteral("/v1/api/stu/job/search/all"));
        // The query is kept as an ordered list of pairs, so order and duplicates matter in this
        // comparison.
        const QList<QPair<QString, QString>> expectedQuery{{"query", "奶茶 店+1&2=3"}, {"cityId", "126"}, {"empty", ""}};
        QCOMPARE(r.query, expectedQuery);
        QVERIFY(r.hasHeader("um_device_token"));
        QCOMPARE(r.header("UM_DEVICE_TOKEN"), QByteArray());
        QCOMPARE(r.headers.value("access_version"), QByteArray("1.0.0"));
        QCOMPARE(r.headers.value("access_token"), QByteArray("tok-1"));
        QVERIFY(!r.hasParam("pageNum"));
        QCOMPARE(server->requestsTo("job/home").first().param("q"), QStringLiteral("a b+c"));

        server->clearRequests();
        QCOMPARE(server->requestCount(), 0);
    }

    void logsFormFields()
    {
        // A multi-line value with quotes and newlines checks that form decoding keeps it verbatim.
        const QString versions = QStringLiteral("[\n    {\n        \"tableName\": \"v1jobtype\",\n        \"tableVer\": 3\n    }\n]");
        post("dict/sync", {{"versions", versions}, {"txt", "好评 100% & more+"}});
        const RecordedRequest r = server->requestsTo("dict/sync").first();
        QCOMPARE(r.method, QByteArray("POST"));
        QVERIFY(r.contentType.startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(r.param("versions"), versions);
        QCOMPARE(r.param("txt"), QStringLiteral("好评 100% & more+"));
        // The fields arrived in the body, yet param() finds them while the query stays empty.
        QVERIFY(r.query.isEmpty());
    }

    void logsMultipartParts()
    {
        // photo0 embeds CRLF and a fake "--" line, so a parser splitting on anything but the real
        // boundary would cut it short.
        auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart field;
        field.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"jobId\"");
        field.setBody("42");
        multi->append(field);
        const QByteArray photo0 = QByteArrayLiteral("\xff\xd8\xff\xe0 first\r\n--not a boundary");
        const QByteArray photo2 = QByteArrayLiteral("\xff\xd8\xff\xe0 third");
        for (const auto &[name, body] : {std::pair{"photo0.jpg", photo0}, std::pair{"photo2.jpg", photo2}}) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpg");
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QByteArray("form-data; name=\"article[image]\"; filename=\"") + name + '"');
            part.setBody(body);
            multi->append(part);
        }
        QNetworkReply *reply = nam.post(QNetworkRequest(url("microjob/regi/submit/photo")), multi);
        // The multipart must live until the upload ends; parenting it to the reply frees it
        // together with the reply.
        multi->setParent(reply);
        wait(reply);

        const RecordedRequest r = server->requestsTo("microjob/regi/submit/photo").first();
        QVERIFY(r.contentType.startsWith("multipart/form-data"));
        // Parts are logged in sending order. The text field has no file name, and param() also
        // reads a text part's value.
        QCOMPARE(r.parts.size(), 3);
        QCOMPARE(r.parts[0].name, QByteArray("jobId"));
        QVERIFY(r.parts[0].fileName.isEmpty());
        QCOMPARE(r.param("jobId"), QStringLiteral("42"));
        QCOMPARE(r.parts[1].name, QByteArray("article[image]"));
        QCOMPARE(r.parts[1].fileName, QByteArray("photo0.jpg"));
        QCOMPARE(r.parts[1].contentType, QByteArray("image/jpg"));
        QCOMPARE(r.parts[1].body, photo0);
        QCOMPARE(r.parts[2].fileName, QByteArray("photo2.jpg"));
        QCOMPARE(r.parts[2].body, photo2);
    }

    // "fixture" in the body column is a marker meaning the fixture's bytes. The HTTP-status rows
    // keep the fixture body and JSON type, and the network manager turns 500 and 503 into error
    // codes. The closed-connection rows get no status at all, hence 0.
    void faults_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");   // "fixture" = the fixture's bytes
        QTest::addColumn<int>("error");

        const int none = QNetworkReply::NoError;
        QTest::newRow("http status") << Fault::status(500) << 500 << QByteArray("application/json") << QByteArray("fixture")
                                     << int(QNetworkReply::InternalServerError);
        QTest::newRow("not json") << Fault::notJson() << 200 << QByteArray("application/json") << QByteArray("not json") << none;
        QTest::newRow("content type") << Fault::withContentType("text/html") << 200 << QByteArray("text/html")
                                      << QByteArray("fixture") << none;
        QTest::newRow("empty body") << Fault::emptyBody() << 200 << QByteArray("application/json") << QByteArray() << none;
        QTest::newRow("closed connection") << Fault::closeConnection() << 0 << QByteArray() << QByteArray()
                                           << int(QNetworkReply::RemoteHostClosedError);
        // once() is used up by the first closed connection, so the row expects the client's resend
        // to be answered with the fixture.
        QTest::newRow("closed once: the client's resend is answered") << Fault::closeConnection().once() << 200
                                                                      << QByteArray("application/json")
                                                                      << QByteArray("fixture") << none;
        QTest::newRow("delayed closed connection") << Fault::closeConnection().after(150) << 0 << QByteArray() << QByteArray()
                                                   << int(QNetworkReply::RemoteHostClosedError);
        QTest::newRow("delayed status") << Fault::status(503).after(150) << 503 << QByteArray("application/json")
                                        << QByteArray("fixture") << int(QNetworkReply::ServiceUnavailableError);
    }

    void faults()
    {
        QFETCH(Fault, fault);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(int, error);
        QFile file(Base + QStringLiteral("/job/home.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray fixture = file.readAll();

        server->setFault("job/home", fault);
        const Result r = get("job/home");
        QCOMPARE(int(r.error), error);
        QCOMPARE(r.status, status);
        // On failure the actual content type is printed.
        QVERIFY2(r.contentType.startsWith(contentType), r.contentType.constData());
        if (body == "fixture")
            QCOMPARE(r.body, fixture);
        else if (body == "not json")
            QVERIFY(!r.body.isEmpty() && QJsonDocument::fromJson(r.body).isNull());
        else
            QCOMPARE(r.body, body);
        // Allows 20 ms of timer slack; with after(150) the reply must take at least 130 ms.
        if (fault.delayMs > 0)
            QVERIFY(r.elapsedMs >= fault.delayMs - 20);

        // Only its own path is affected, and clearing restores the fixture.
        QCOMPARE(get("job/home", {{"pageNum", "2"}}).status == 200, status == 200 && error == QNetworkReply::NoError);
        QCOMPARE(get("favor/list").status, 200);
        server->clearFault("job/home");
        QCOMPARE(get("job/home").body, fixture);
    }

    // Envelope faults keep HTTP 200 and put the code inside the JSON. A 301 without an address
    // sends DefaultUpdateAddress as data, 7500 sends the given object, and the other codes send no
    // data key, so value("data") is Undefined.
    void envelopeCodes_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("data");
        QTest::newRow("301 default address") << Fault::envelope(301, "请更新") << 301
                                             << QJsonValue(QString::fromLatin1(FakeServer::DefaultUpdateAddress));
        QTest::newRow("301 given address") << Fault::envelope(301, "请更新", "https://example.cn/app") << 301
                                           << QJsonValue("https://example.cn/app");
        QTest::newRow("302") << Fault::envelope(302, "该帐号已在另一设备上登录") << 302 << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("303") << Fault::envelope(303) << 303 << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("304") << Fault::envelope(304) << 304 << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("7500") << Fault::envelope(7500, "已申请", QJsonObject{{"status", 1}}) << 7500
                              << QJsonValue(QJsonObject{{"status", 1}});
        QTest::newRow("other") << Fault::envelope(500, "服务器错误") << 500 << QJsonValue(QJsonValue::Undefined);
    }

    void envelopeCodes()
    {
        QFETCH(Fault, fault);
        QFETCH(int, code);
        QFETCH(QJsonValue, data);
        server->setFault("microjob/regi/exec", fault);
        const Result r = post("microjob/regi/exec", {{"id", "3"}, {"cityId", "126"}});
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json().value("code").toInt(), code);
        QCOMPARE(r.json().value("codeInfo").toString(), fault.codeInfo);
        QCOMPARE(r.json().value("data"), data);
    }

    // The slow reply is still pending after the fast one returns, so a delay must not block the
    // server's event handling. The 480 ms bound allows 20 ms slack on the 500 ms delay, measured
    // from before the slow request was sent.
    void delayDoesNotBlockOtherRequests()
    {
        server->setFault("job/home", Fault::delay(500));
        QElapsedTimer clock;
        clock.start();
        QNetworkReply *slow = nam.get(QNetworkRequest(url("job/home")));
        const Result fast = get("favor/list");
        QCOMPARE(fast.status, 200);
        QVERIFY2(!slow->isFinished(), "a delayed reply held up another request");
        const Result slowResult = wait(slow);
        QCOMPARE(slowResult.status, 200);
        QVERIFY(clock.elapsed() >= 480);
        QCOMPARE(at(slowResult.json(), "data/count").toInt(), 12);
    }

    // Held replies wait for release(), path by path; other requests are answered meanwhile.
    void heldRepliesWaitForRelease()
    {
        // A plain hold keeps holding every request to job/home. once() on favor/sum holds only its
        // first request. QTRY_COMPARE spins the event loop until the asynchronously arriving
        // requests are counted.
        server->setFault("job/home", Fault::hold());
        server->setFault("favor/list", Fault::status(503).once());
        server->setFault("favor/sum", Fault::hold().once());
        QNetworkReply *first = nam.get(QNetworkRequest(url("job/home", {{"pageNum", "1"}})));
        QNetworkReply *second = nam.get(QNetworkRequest(url("job/home", {{"pageNum", "2"}})));
        QTRY_COMPARE(server->heldCount("job/home"), 2);
        // Answered while three others wait, so held replies do not stall other paths.
        QCOMPARE(get("favor/list").status, 503);
        QNetworkReply *sum = nam.get(QNetworkRequest(url("favor/sum")));
        QTRY_COMPARE(server->heldCount(), 3);
        QVERIFY(!first->isFinished() && !second->isFinished() && !sum->isFinished());

        // heldCount drops at once, but the released replies still need the event loop, which
        // wait() provides.
        server->release("job/home");
        QCOMPARE(server->heldCount("job/home"), 0);
        QCOMPARE(server->heldCount(), 1);
        QCOMPARE(wait(first).status, 200);
        QCOMPARE(wait(second).status, 200);
        QVERIFY(!sum->isFinished());

        server->release();
        QCOMPARE(wait(sum).status, 200);
        QCOMPARE(server->heldCount(), 0);
    }

    // A prefix serves the whole server changed by its fault, to the clients that use it alone.
    void prefixVariantsChangeOnlyTheirClients()
    {
        // Prefixes are given with and without the leading or trailing slash; both forms are
        // accepted, judging by the requests below.
        server->setPrefixFault("/force-update", Fault::envelope(301, "请更新"));
        server->setPrefixFault("slow/", Fault::delay(400));

        const Result update = get("/force-update/v1/api/stu/job/home", {{"pageNum", "1"}});
        QCOMPARE(update.json().value("code").toInt(), 301);
        QCOMPARE(update.json().value("data").toString(), QString::fromLatin1(FakeServer::DefaultUpdateAddress));
        QCOMPARE(at(get("job/home").json(), "data/count").toInt(), 12);
        // The log keeps the prefixed path, so prefixed and plain requests are counted apart.
        QCOMPARE(server->requestsTo("/force-update/v1/api/stu/job/home").size(), 1);
        QCOMPARE(server->requestsTo("job/home").size(), 1);

        // The slow variant is the plain server, state included, only late.
        const Result slow = get("/slow/v1/api/stu/favor/insert", {{"jobId", "9"}});
        // 400 ms delay with 20 ms slack.
        QVERIFY(slow.elapsedMs >= 380);
        QCOMPARE(slow.json().value("code").toInt(), 200);
        // The favourite added through the prefix shows up in the plain server's state, so prefixes
        // share one state.
        QVERIFY(server->favoriteJobIds().contains(9));
        // A path that only begins like a prefix is not under it.
        QCOMPARE(get("/slowly/v1/api/stu/job/home").status, 404);
    }

    void faultOnce()
    {
        // once() drops the fault after its first matching request.
        server->setFault("job/home", Fault::status(500).once());
        QCOMPARE(get("job/home").status, 500);
        QCOMPARE(get("job/home").status, 200);
    }

    // Files under Base/images are served at the path below images/, with an image content type;
    // here a .png gives "image/png".
    void servesImages()
    {
        const Result r = get("/upload/logo/corp1.png");
        QCOMPARE(r.status, 200);
        QCOMPARE(r.contentType, QByteArray("image/png"));
        QFile file(Base + QStringLiteral("/images/upload/logo/corp1.png"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(r.body, file.readAll());
        QVERIFY(!QImage::fromData(r.body).isNull());

        QCOMPARE(get("/upload/logo/missing.png").status, 404);
        // Fixture JSON files cannot be fetched by their file paths.
        QCOMPARE(get("/job/home.json").status, 404);   // only images/ is served outside the API
    }

    // No token exists until a login. Each successful login issues a fresh token and issuedToken()
    // returns the latest. The second call omits the password and still gets a token.
    void loginIssuesToken()
    {
        QVERIFY(server->issuedToken().isEmpty());
        const Result first = get("login", {{"loginName", "13800000000"}, {"loginPassword", "e14fcd72fc01736928c70c08a0328de5"}});
        QCOMPARE(first.json().value("code").toInt(), 200);
        const QString token = at(first.json(), "data/token").toString();
        QVERIFY(!token.isEmpty());
        QCOMPARE(token, server->issuedToken());
        QVERIFY(at(first.json(), "data/stu/id").toInt() > 0);
        const QString second = at(get("login", {{"loginName", "13800000000"}}).json(), "data/token").toString();
        QCOMPARE(second, server->issuedToken());
        QVERIFY(server->issuedToken() != token);

        // A failing login issues nothing new.
        server->setFault("login", Fault::envelope(500, "密码错误"));
        // An envelope fault answers instead of the login logic, so the token must not change.
        const QString before = server->issuedToken();
        QCOMPARE(get("login").json().value("code").toInt(), 500);
        QCOMPARE(server->issuedToken(), before);
    }

    // The set starts from the favourites list fixture. favor/is/exist answers 1 or 0 by job id
    // alone. delete/multiple reads a JSON array whose ids may be numbers or strings: 7 and "9"
    // both go, leaving {8}, which favor/list then reflects.
    void favouritesKeepASet()
    {
        // Seeded from the favourites list fixture (jobs 7 and 8).
        QCOMPARE(get("favor/sum").json().value("data").toInt(), 2);
        QCOMPARE(get("favor/is/exist", {{"jobId", "7"}, {"type", "1"}, {"stuId", "1"}}).json().value("data").toInt(), 1);
        QCOMPARE(get("favor/is/exist", {{"jobId", "9"}}).json().value("data").toInt(), 0);

        QCOMPARE(get("favor/insert", {{"jobId", "9"}, {"stuId", "1"}, {"type", "1"}}).json().value("code").toInt(), 200);
        QCOMPARE(get("favor/is/exist", {{"jobId", "9"}}).json().value("data").toInt(), 1);
        QCOMPARE(get("favor/sum").json().value("data").toInt(), 3);

        const Result removed = post("favor/delete/multiple",
                                    {{"ids", R"([{"type":1,"id":7},{"type":1,"id":"9"}])"}, {"stuId", "1"}, {"type", "1"}});
        QCOMPARE(removed.json().value("code").toInt(), 200);
        QCOMPARE(server->favoriteJobIds(), QSet<int>{8});
        const QJsonArray list = get("favor/list", {{"stuId", "1"}}).json().value("data").toArray();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].toObject().value("id").toInt(), 8);
    }

    // A new sign-up starts at status 0, and cancel (by sign-up id, not job id) sets 1. Fixture
    // sign-up 501 is the first row of the list: confirm sets it to 4 and refuse to 5, and the list
    // reads that state.
    void signUpChangesStatus()
    {
        QCOMPARE(get("job/regi/insert", {{"jobId", "12"}}).json().value("code").toInt(), 200);
        QCOMPARE(server->signedUpJobIds(), QList<int>{12});
        const int regiId = server->regiIdForJob(12);
        QCOMPARE(server->signUpStatus(regiId), 0);
        get("job/regi/cancel", {{"id", QString::number(regiId)}});
        QCOMPARE(server->signUpStatus(regiId), 1);

        // A sign-up of the list fixture shows the status set here.
        QCOMPARE(at(get("job/regi/list", {{"pageNum", "1"}}).json(), "data/list/0/status").toInt(), 0);
        get("job/regi/confirm", {{"id", "501"}});
        QCOMPARE(at(get("job/regi/list", {{"pageNum", "1"}}).json(), "data/list/0/status").toInt(), 4);
        get("job/regi/refuse", {{"id", "501"}});
        QCOMPARE(server->signUpStatus(501), 5);
    }

    // The demo's quick-earn tasks: what the student applies for, deletes and submits shows in my tasks.
    void taskApplicationsFollowTheActions()
    {
        // Replaces init()'s server with one loaded from the demo folder; cleanup() still frees it.
        server = std::make_unique<FakeServer>();
        server->loadFixtures(QStringLiteral(KELO_DEMO_DIR));
        QVERIFY(server->start(0));
        // Scans only page 1 of my tasks of one type ("-1" all, "0" running, "1" done, as the
        // comments below use them). An empty object means the task is absent.
        const auto rowOf = [this](int taskId, const QString &type) {
            const QJsonArray list = at(get("microjob/regi/my", {{"type", type}, {"pageNum", "1"}}).json(), "data/list").toArray();
            for (const QJsonValue &row : list)
                if (row.toObject().value("jobId").toInt() == taskId)
                    return row.toObject();
            return QJsonObject();
        };
        // Task 5 is not applied for: applying adds it to "all" and "running", not to "done".
        QCOMPARE(server->taskApplicationStatus(5), -1);
        QCOMPARE(post("microjob/regi/exec", {{"id", "5"}, {"cityId", "126"}}).json().value("code").toInt(), 200);
        QCOMPARE(server->taskApplicationStatus(5), 0);
        const QJsonObject row = rowOf(5, "-1");
        QCOMPARE(row.value("name").toString(), QStringLiteral("体验外卖APP首单"));
        QCOMPARE(row.value("status").toInt(), 0);
        QVERIFY(!rowOf(5, "0").isEmpty());
        QVERIFY(rowOf(5, "1").isEmpty());
        // With task 5 added, the demo's "all" list counts 8 rows.
        QCOMPARE(at(get("microjob/regi/my", {{"type", "-1"}, {"pageNum", "1"}}).json(), "data/count").toInt(), 8);
        // Applying again: 7500 with the held status.
        const QJsonObject again = post("microjob/regi/exec", {{"id", "5"}, {"cityId", "126"}}).json();
        // A repeat application answers 7500 and reports the current status in data.
        QCOMPARE(again.value("code").toInt(), 7500);
        QCOMPARE(at(again, "data/status").toInt(), 0);

        // A submission puts it under review: it moves from "running" to "done".
        QHttpMultiPart *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart field;
        field.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"jobId\"");
        field.setBody("5");
        multi->append(field);
        QNetworkReply *submitted = nam.post(QNetworkRequest(url("microjob/regi/submit/photo")), multi);
        multi->setParent(submitted);
        QCOMPARE(wait(submitted).json().value("code").toInt(), 200);
        QCOMPARE(server->taskApplicationStatus(5), 1);
        QCOMPARE(rowOf(5, "-1").value("status").toInt(), 1);
        QVERIFY(rowOf(5, "0").isEmpty());
        QVERIFY(!rowOf(5, "1").isEmpty());

        // Deleting (by the application's id) takes it off my tasks, and the task may be applied for again.
        get("microjob/regi/delete", {{"id", QString::number(row.value("id").toInt())}});
        QCOMPARE(server->taskApplicationStatus(5), -1);
        QVERIFY(rowOf(5, "-1").isEmpty());
        QCOMPARE(post("microjob/regi/exec", {{"id", "5"}, {"cityId", "126"}}).json().value("code").toInt(), 200);

        // A row of the fixture deleted: gone, and its task open again.
        QCOMPARE(server->taskApplicationStatus(1), 0);
        get("microjob/regi/delete", {{"id", "901"}});
        QVERIFY(rowOf(1, "-1").isEmpty());
        QVERIFY(rowOf(1, "0").isEmpty());
        QCOMPARE(post("microjob/regi/exec", {{"id", "1"}, {"cityId", "126"}}).json().value("code").toInt(), 200);
        QCOMPARE(rowOf(1, "-1").value("status").toInt(), 0);
    }

    void programPrintsItsAddress()
    {
        const QString program = QStringLiteral(KELO_BINARY_DIR "/bin/kelo-fake-server");
        if (!QFile::exists(program))
            QSKIP("kelo-fake-server is not built");
        QProcess process;
        process.start(program, {"--port", "0", "--fixtures", Base, "--fixtures", Overlay});
        QVERIFY(process.waitForStarted());
        QVERIFY(process.waitForReadyRead(5000));
        const QByteArray line = process.readLine().trimmed();
        QVERIFY2(line.startsWith("listening http://127.0.0.1:"), line.constData());
        // Drops the "listening " prefix, leaving the base URL.
        const QUrl base(QString::fromLatin1(line.mid(int(qstrlen("listening ")))));
        QNetworkRequest request(QUrl(base.toString() + "/v1/api/stu/job/search/all?query=" + encode("奶茶")));
        QCOMPARE(wait(nam.get(request)).json().value("variant").toString(), QStringLiteral("tea overlay"));
        // kill() followed by waitForFinished() reaps the process before QProcess is destroyed.
        process.kill();
        process.waitForFinished();
    }
};

// Runs the tests under a QCoreApplication, whose event loop the network replies, signal spies and
// QTRY checks need.
QTEST_GUILESS_MAIN(tst_FakeServer)
#include "tst_FakeServer.moc"
