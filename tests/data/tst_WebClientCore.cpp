// The request core against the fake server over loopback: headers, bodies, transport failures,
// the 301 rule, context-guarded completions and the hand-over from worker threads.
#include "AppContext.h"
#include "NetworkActivity.h"
#include "TestSupport.h"
#include "client/ZRWebClientCore.h"
#include "records/ZRAllMyJobDetailResponse.h"
#include "records/ZRLoginResponse.h"
#include "records/ZRMyTaskResponse.h"
#include "records/ZRStatuses.h"
#include "store/ProjectUtilStore.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

using kelo::AppContext;
using kelo::fake::Fault;
using kelo::fake::FakeServer;
using kelo::test::EnvGuard;
using kelo::test::ManualRequestTimer;

namespace {

// Paths the fake server has routes for; LoginPath is used by most tests because its stock reply
// fills a ZRLoginResponse (typedReplyIsFilled reads student id 10086 and a token from it).
const QString LoginPath = QStringLiteral("/v1/api/stu/login");
const QString FeedbackPath = QStringLiteral("/v1/api/stu/feedback/insert");
const QString UploadPath = QStringLiteral("/v1/api/stu/upload/photo1");

// A bare HTTP responder for the replies the fake server does not speak (non-object JSON,
// redirects). `respond` gets the request head and returns the whole raw response.
class RawServer : public QTcpServer {
public:
    // Called once per connection with the buffered head and must be set before any request
    // arrives: calling an empty std::function throws std::bad_function_call.
    std::function<QByteArray(const QByteArray &head)> respond;
    // Every request head received, in arrival order; redirectsStayOnTheSameOrigin counts them to
    // see that a followed redirect arrives as the second head.
    QList<QByteArray> heads;

    RawServer()
    {
        // One newConnection signal can stand for several pending sockets, so the loop takes
        // connections until nextPendingConnection returns null.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A head can arrive over several readyRead signals, so the bytes so far are
                    // kept in the socket's "buffer" property until the blank line that ends the
                    // head shows up. Only the head is waited for; every request these tests route
                    // here is a GET.
                    QByteArray buffer = s->property("buffer").toByteArray() + s->readAll();
                    s->setProperty("buffer", buffer);
                    if (!buffer.contains("\r\n\r\n"))
                        return;
                    heads.append(buffer);
                    // The reply is written and the connection closed at once, so each request uses
                    // a fresh connection, which matches the "Connection: close" that rawReply puts
                    // in every reply.
                    s->write(respond(buffer));
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system pick a free port, and base() reads it back through serverPort();
        // tests pass base() as KELO_API_BASE_URL so the client talks to this server instead of the
        // fake one.
        listen(QHostAddress::LocalHost, 0);
    }
    QByteArray base() const { return "http://127.0.0.1:" + QByteArray::number(serverPort()); }
};

// An HTTP responder on a slow link: it takes the request body a little at a time (a small read
// buffer, emptied every few milliseconds) and answers once all of it is in. `stallAt` stops the
// reading for good once that many bytes are in.
class SlowReader : public QTcpServer {
public:
    // Summed over every connection and never reset, so a second upload on the same server starts
    // counting where the first one stopped.
    qint64 received = 0; // request bytes taken, head included
    // -1 means never stall; otherwise take() stops reading once `received` reaches this count.
    qint64 stallAt = -1;

    SlowReader()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                // With at most 32 KiB buffered by Qt, unread bytes back up in the TCP buffers and
                // the client's writes slow down. One 32 KiB read every 5 ms caps intake at about
                // 6.25 MiB a second, so a 12 MiB upload takes two seconds or more.
                s->setReadBufferSize(32 * 1024);
                // The timer is a child of the socket and is destroyed with it; reading on a timer
                // instead of on readyRead is what paces the intake by time.
                auto *tick = new QTimer(s);
                connect(tick, &QTimer::timeout, s, [this, s] { take(s); });
                tick->start(5);
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }
    QByteArray base() const { return "http://127.0.0.1:" + QByteArray::number(serverPort()); }

private:
    // When stalled it returns without reading, so the buffers fill and the client's upload stops
    // making progress.
    void take(QTcpSocket *s)
    {
        if (stallAt >= 0 && received >= stallAt)
            return;
        const QByteArray chunk = s->read(32 * 1024);
        received += chunk.size();
        QByteArray head = s->property("head").toByteArray();
        qint64 body = s->property("body").toLongLong();
        // Until the head is complete each chunk is appended to it; once the blank line is found,
        // the bytes after it count as body and the head is cut there. Example: a chunk ending
        // "\r\n\r\nabc" gives a body of 3 bytes.
        if (!head.contains("\r\n\r\n")) {
            head += chunk;
            const qsizetype end = head.indexOf("\r\n\r\n");
            if (end >= 0) {
                body = head.size() - end - 4;
                head.truncate(end + 4);
            }
        } else {
            body += chunk.size();
        }
        s->setProperty("head", head);
        s->setProperty("body", body);
        // toLower() keeps byte offsets unchanged, so the index found in the lowered copy is also
        // valid in `head`. Without a Content-Length header, or after a reply has been sent, there
        // is nothing more to do.
        const qsizetype at = head.toLower().indexOf("content-length:");
        if (at < 0 || s->property("answered").toBool())
            return;
        // 15 is the length of "content-length:"; the value runs from there to the end of its line
        // and is trimmed. Example: "Content-Length: 1234\r\n" gives " 1234", then 1234.
        const qint64 length = head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        // The "answered" flag stops a second reply from ticks that fire after the body is complete
        // but before the socket has closed.
        if (body >= length) {
            s->setProperty("answered", true);
            // A fixed success reply, so a fully received upload completes as ZRCodeSuccess.
            s->write(rawReply(200, "application/json", R"({"code":200,"codeInfo":"ok"})"));
            s->disconnectFromHost();
        }
    }
    static QByteArray rawReply(int status, const QByteArray &contentType, const QByteArray &body)
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + contentType
            + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
};

// Builds a complete HTTP/1.1 reply whose Content-Length matches the body. Each line of
// extraHeaders has to end in "\r\n", as the Location lines in redirectsStayOnTheSameOrigin do. The
// reason phrase "X" is arbitrary; the tests check only results that depend on the status code.
QByteArray rawReply(int status, const QByteArray &contentType, const QByteArray &body,
                    const QByteArray &extraHeaders = {})
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders
        + "Connection: close\r\n\r\n" + body;
}

// A small solid-colour image; the upload test decodes the JPEG that was sent and checks both the 8
// by 6 size and the colour of one pixel.
QImage testImage(QColor color)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Counts completions and keeps the last reply.
struct Capture {
    int calls = 0;
    ZRReply reply;
    // The thread the completion ran on, so tests can check that completions land on the test's own
    // thread.
    QThread *thread = nullptr;
    // The lambda holds a pointer to this Capture, so the Capture has to live until the request
    // completes; the tests wait for the completion while it is still in scope.
    ZRWebClient::Success callback()
    {
        return [this](const ZRReply &r) {
            ++calls;
            reply = r;
            thread = QThread::currentThread();
        };
    }
};

} // namespace

// QtTest runs each private slot as a test, with init before it and cleanup after it; a slot ending
// in _data supplies the rows for the slot of the same name without that suffix.
class tst_WebClientCore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void headers_data();
    void headers();
    void tokensWithLineBreaksAreNeitherStoredNorSent_data();
    void tokensWithLineBreaksAreNeitherStoredNorSent();
    void getEncodesEveryValueFully();
    void postSendsFormBody();
    void uploadSendsFieldsAndNumberedPhotos();
    void typedReplyIsFilled();
    void presenceOfDataKeys_data();
    void presenceOfDataKeys();
    void transportFailures_data();
    void transportFailures();
    void replyOutsideTheFakeServer_data();
    void replyOutsideTheFakeServer();
    void aReplyPastTheSizeCapFails_data();
    void aReplyPastTheSizeCapFails();
    void timeoutAfterSixSeconds();
    void aBusyTestThreadTimesNoRequestOut();
    void timeOutsByKind_data();
    void timeOutsByKind();
    void uploadTimesOutOnlyWhenItStalls();
    void forceUpdateReachesTypedCallerAsNomalResponse();
    void replyWithoutCodeReadsZero();
    void rawRoadGetsTheFailureDictionary();
    void destroyedContextDropsTheCompletion();
    void workerThreadCallIsSentFromMainThread();
    void activityFlagIsOnWhileARequestRuns();
    void redirectsStayOnTheSameOrigin();
    void logsCarryNoSecrets();

private:
    // Sends with the test object as context, then runs the event loop for up to 15 seconds. If no
    // reply comes it warns and returns with calls at 0, so the caller's QCOMPARE fails instead of
    // the test hanging.
    template <class T>
    Capture request(ZRRequestMethod method, const QString &path, const QVariantMap &params = {})
    {
        Capture c;
        ZRWebClient::requestWithMethod<T>(method, path, params, this, c.callback());
        if (!QTest::qWaitFor([&] { return c.calls > 0; }, 15000))
            qWarning("no reply for %s", qPrintable(path));
        return c;
    }

    // Replaced in init, so routes, faults and the request log start empty in each test.
    std::unique_ptr<FakeServer> m_server;
    // Holds the settings file and data dir for one test, so a login or device token stored by one
    // test is not seen by the next; resetting the pointer removes the old directory.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_WebClientCore::init()
{
    m_server.reset();
    m_server = kelo::test::startFakeServer(); // fresh replies and log for every test
    // The context is reset first and the paths are set afterwards, so the fresh context reads and
    // writes this test's temporary files.
    AppContext::reset();
    m_dir = std::make_unique<QTemporaryDir>();
    AppContext::setSettingsFilePath(m_dir->filePath(QStringLiteral("settings.ini")));
    AppContext::setDataDir(m_dir->path());
}

void tst_WebClientCore::cleanup()
{
    // Some tests install a ManualRequestTimer that lives on their stack and is already destroyed
    // when cleanup runs; clearing the pointer here keeps later tests from reaching it.
    ZRWebClient::installRequestTimer(nullptr);
}

void tst_WebClientCore::headers_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("deviceToken");
    // A null QString means no device token is saved at all.
    QTest::newRow("guest without device token") << false << QString();
    QTest::newRow("student with device token") << true << QStringLiteral("9f8e7d6c5b4a");
}

void tst_WebClientCore::headers()
{
    QFETCH(bool, loggedIn);
    QFETCH(QString, deviceToken);
    // Saving a login is what makes the client add an access_token header.
    if (loggedIn) {
        ZRLoginData login;
        login.stu.id = 7;
        login.token = QStringLiteral("tok-123");
        ProjectUtil::saveLoginInfoWith(login);
    }
    if (!deviceToken.isNull())
        ProjectUtil::saveUMengDeviceToken(deviceToken);

    const Capture c = request<ZRLoginResponse>(ZRRequestMethod::Get, LoginPath);
    QCOMPARE(c.calls, 1);
    const auto sent = m_server->requestsTo(LoginPath);
    QCOMPARE(sent.size(), 1);
    const auto &r = sent.first();
    // The device token header is sent even for a guest; the guest row compares it with
    // QString().toUtf8(), an empty value.
    QVERIFY(r.hasHeader("um_device_token"));
    QCOMPARE(r.header("um_device_token"), deviceToken.toUtf8());
    QCOMPARE(r.header("access_version"), AppContext::appVersion().toUtf8());
    QVERIFY(!AppContext::appVersion().isEmpty());
    // Asked for unpacked: the byte cap counts what comes, and nothing unpacks past it.
    QCOMPARE(r.header("accept-encoding"), QByteArray("identity"));
    // access_token is present exactly when a login was saved.
    QCOMPARE(r.hasHeader("access_token"), loggedIn);
    if (loggedIn)
        QCOMPARE(r.header("access_token"), QByteArray("tok-123"));
}

// The login token and the push device token both go out as header values: a line break in either
// would add header lines of its own to every request.
void tst_WebClientCore::tokensWithLineBreaksAreNeitherStoredNorSent_data()
{
    QTest::addColumn<bool>("deviceToken"); // else the login token
    QTest::newRow("login token") << false;
    QTest::newRow("device token") << true;
}

void tst_WebClientCore::tokensWithLineBreaksAreNeitherStoredNorSent()
{
    QFETCH(bool, deviceToken);
    // A carriage return and line feed followed by a header line of its own: sent as it stands, it
    // would add a header called X-Evil.
    const QString token = QStringLiteral("tok\r\nX-Evil: 1");
    if (deviceToken) {
        // A good token is saved first so the test can see that the rejected save leaves the old
        // value in place.
        ProjectUtil::saveUMengDeviceToken(QStringLiteral("a1b2c3"));
        ProjectUtil::saveUMengDeviceToken(token);
        QCOMPARE(ProjectUtil::getUMengDeviceToken(), QStringLiteral("a1b2c3"));
        // One written by an older build (or by hand) is not sent either.
        ProjectUtil::setSettingValue(ProjectUtil::SettingsKey::DeviceToken, token);
        QCOMPARE(ProjectUtil::getUMengDeviceToken(), QString(""));
    } else {
        ZRLoginData login;
        login.stu.id = 7;
        login.token = token;
        // The save is refused and leaves the user logged out. archiveRecord then stores the record
        // directly, so isLoggedIn turns true, and the request below must still go out without an
        // access_token header.
        QVERIFY(!ProjectUtil::saveLoginInfoWith(login));
        QVERIFY(!ProjectUtil::isLoggedIn());
        ProjectUtil::archiveRecord(ProjectUtil::SettingsKey::LoginInfo, login);
        QVERIFY(ProjectUtil::isLoggedIn());
    }
    const Capture c = request<ZRNomalResponse>(ZRRequestMethod::Post, QStringLiteral("/v1/api/stu/dict/sync"));
    QCOMPARE(c.calls, 1);
    const auto sent = m_server->requestsTo(QStringLiteral("dict/sync"));
    QCOMPARE(sent.size(), 1);
    QVERIFY(!sent.first().hasHeader("access_token"));
    // No valid device token is stored in either row, so the header is present but empty.
    QCOMPARE(sent.first().header("um_device_token"), QByteArray());
    // Header names are looked up in lower case; the injected line did not become a header.
    QVERIFY(!sent.first().hasHeader("x-evil"));
}

void tst_WebClientCore::getEncodesEveryValueFully()
{
    // Values picked to catch weak encoding: reserved characters and non-ASCII text, numbers that
    // QString::number would print as "1e-05", "1e+21" and "31.8206" (six significant digits), and
    // a list sent as repeated "ids[]" keys.
    const QVariantMap params{
        {QStringLiteral("text"), QStringLiteral("a+b c&d=é/?%#")},
        {QStringLiteral("small"), 0.00001},
        {QStringLiteral("big"), 1e21},
        {QStringLiteral("lat"), 31.820591},
        {QStringLiteral("n"), 42},
        {QStringLiteral("ids"), QVariantList{1, 2}},
    };
    // The query itself: nothing but unreserved characters stays raw.
    QCOMPARE(ZRWebClient::percentEncodedParams({{QStringLiteral("k"), QStringLiteral("x+y z")}}),
             QByteArray("k=x%2By%20z"));

    const Capture c = request<ZRNomalResponse>(ZRRequestMethod::Get, LoginPath, params);
    QCOMPARE(c.calls, 1);
    // value(0) gives an empty record when nothing arrived, so the checks below fail instead of
    // reading past the end of the list.
    const auto r = m_server->requestsTo(LoginPath).value(0);
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.param(QStringLiteral("text")), QStringLiteral("a+b c&d=é/?%#"));
    QCOMPARE(r.param(QStringLiteral("small")), QStringLiteral("0.00001"));
    QCOMPARE(r.param(QStringLiteral("big")), QStringLiteral("1000000000000000000000"));
    QCOMPARE(r.param(QStringLiteral("lat")), QStringLiteral("31.820591"));
    QCOMPARE(r.param(QStringLiteral("n")), QStringLiteral("42"));
    QStringList ids;
    // The list items arrive in their original order, each under its own "ids[]" key.
    for (const auto &[k, v] : r.query)
        if (k == QLatin1String("ids[]"))
            ids << v;
    QCOMPARE(ids, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

void tst_WebClientCore::postSendsFormBody()
{
    // A '+', an '&', spaces and non-ASCII text, each of which breaks a form body that is encoded
    // loosely.
    const QVariantMap params{{QStringLiteral("txt"), QStringLiteral("好用+1 & 推荐")},
                             {QStringLiteral("tel"), QStringLiteral("13800000000")},
                             {QStringLiteral("type"), 1}};
    const Capture c = request<ZRNomalResponse>(ZRRequestMethod::Post, FeedbackPath, params);
    QCOMPARE(c.calls, 1);
    const auto r = m_server->requestsTo(FeedbackPath).value(0);
    QCOMPARE(r.method, QByteArray("POST"));
    QVERIFY(r.contentType.startsWith("application/x-www-form-urlencoded"));
    // A POST carries its parameters only in the body; the query string stays empty.
    QVERIFY(r.query.isEmpty());
    QCOMPARE(r.form.size(), 3);
    QCOMPARE(r.param(QStringLiteral("txt")), QStringLiteral("好用+1 & 推荐"));
    QCOMPARE(r.param(QStringLiteral("type")), QStringLiteral("1"));
    // Neither a literal plus sign nor a plus used for a space appears in the body; both are
    // percent-encoded.
    QVERIFY(!r.body.contains('+'));
}

void tst_WebClientCore::uploadSendsFieldsAndNumberedPhotos()
{
    QVariantMap params;
    // The "param" map is sent as plain form fields.
    params.insert(QStringLiteral("param"), QVariantMap{{QStringLiteral("id"), 10086}});
    // Items 0 and 2 are images (one bare, one under an "image" key) and item 1 is not a photo. The
    // expected file names photo0.jpg and photo2.jpg show that item 1 is skipped while the
    // numbering keeps each item's list position.
    params.insert(QStringLiteral("photos"),
                  QVariantList{QVariant::fromValue(testImage(Qt::red)), QStringLiteral("not a photo"),
                               QVariantMap{{QStringLiteral("image"), QVariant::fromValue(testImage(Qt::blue))}}});
    // Only the "param" and "photos" keys go into the upload.
    params.insert(QStringLiteral("ignored"), QStringLiteral("only param and photos are sent"));

    const Capture c = request<ZRNomalResponse>(ZRRequestMethod::Upload, UploadPath, params);
    QCOMPARE(c.calls, 1);
    QCOMPARE(c.reply.code(), ZRCodeSuccess);
    const auto r = m_server->requestsTo(UploadPath).value(0);
    QVERIFY(r.contentType.startsWith("multipart/form-data"));
    QCOMPARE(r.form, (QList<QPair<QString, QString>>{{QStringLiteral("id"), QStringLiteral("10086")}}));
    QList<QByteArray> files;
    for (const auto &part : r.parts) {
        // Parts without a file name are the form fields, which r.form has already checked.
        if (part.fileName.isEmpty())
            continue;
        files << part.fileName;
        QCOMPARE(part.name, QByteArray("article[image]"));
        QCOMPARE(part.contentType, QByteArray("image/jpg"));
        // The JPEG start-of-image marker.
        QVERIFY(part.body.startsWith("\xFF\xD8")); // JPEG
        const QImage back = QImage::fromData(part.body, "JPEG");
        QCOMPARE(back.size(), QSize(8, 6));
        // JPEG is lossy, so the red channel is allowed a difference of up to 8: near 255 for the
        // red photo0 and near 0 for the blue photo2.
        QVERIFY(qAbs(back.pixelColor(3, 3).red() - (part.fileName == "photo0.jpg" ? 255 : 0)) < 8);
    }
    QCOMPARE(files, (QList<QByteArray>{"photo0.jpg", "photo2.jpg"}));
    QVERIFY(!r.hasParam(QStringLiteral("ignored")));
}

void tst_WebClientCore::typedReplyIsFilled()
{
    const Capture c = request<ZRLoginResponse>(ZRRequestMethod::Get, LoginPath,
                                               {{QStringLiteral("loginName"), QStringLiteral("13856012345")}});
    // The completion runs on the test's thread, where the request was made.
    QCOMPARE(c.thread, QThread::currentThread());
    QVERIFY(!c.reply.isNull());
    // as<T>() gives a pointer only when the reply holds that type; the null result for
    // ZRNomalResponse and the valid one for the ZRResponse base show that the reply holds a login
    // response.
    const auto *login = c.reply.as<ZRLoginResponse>();
    QVERIFY(login);
    QVERIFY(!c.reply.as<ZRNomalResponse>());
    QCOMPARE(login->code, 200);
    QCOMPARE(login->data.stu.id, 10086);
    QCOMPARE(login->data.stu.school, QStringLiteral("安徽大学"));
    QVERIFY(!login->data.token.isEmpty());
    QCOMPARE(c.reply.as<ZRResponse>()->code, 200);
}

// Whether a key of `data` was there, for the screens that succeed "when the reply carries
// `detail` / `list`": absent and null are missing, an empty list or object was sent.
void tst_WebClientCore::presenceOfDataKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value"); // Undefined: the key is left out
    QTest::addColumn<bool>("present");
    const QJsonObject detail{{"jobName", "奶茶店店员"}, {"pay", 15}};
    const QJsonArray list{QJsonObject{{"id", 3}, {"name", "拍门头"}, {"status", 2}}};
    // Four rows per key: the key left out, null, empty and filled. Only the last two count as
    // present.
    for (const char *key : {"detail", "list"}) {
        const bool isList = QByteArray(key) == "list";
        QTest::addRow("%s absent", key) << QString(key) << QJsonValue(QJsonValue::Undefined) << false;
        QTest::addRow("%s null", key) << QString(key) << QJsonValue(QJsonValue::Null) << false;
        QTest::addRow("%s empty", key) << QString(key) << (isList ? QJsonValue(QJsonArray()) : QJsonValue(QJsonObject()))
                                       << true;
        QTest::addRow("%s filled", key) << QString(key) << (isList ? QJsonValue(list) : QJsonValue(detail)) << true;
    }
}

void tst_WebClientCore::presenceOfDataKeys()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, present);
    const QString path = QStringLiteral("/v1/api/stu/presence");
    QJsonObject data{{"count", 1}};
    // An undefined value leaves the key out of `data` entirely.
    if (!value.isUndefined())
        data.insert(key, value);
    m_server->setReplyData(path, data);

    // Each key is parsed into the response type that has that field: detail rows use
    // ZRAllMyJobDetailResponse and list rows use ZRMyTaskResponse.
    const Capture c = key == "detail" ? request<ZRAllMyJobDetailResponse>(ZRRequestMethod::Get, path)
                                      : request<ZRMyTaskResponse>(ZRRequestMethod::Get, path);
    QCOMPARE(c.calls, 1);
    QVERIFY(c.reply.hasData());
    QCOMPARE(c.reply.has(key), present);
    QVERIFY(c.reply.has("count"));
    // A key the reply never carried reads as absent.
    QVERIFY(!c.reply.has("similarJobs"));
    // The record alone cannot tell: a missing and an empty detail read the same.
    if (const auto *r = c.reply.as<ZRAllMyJobDetailResponse>())
        QCOMPARE(r->data.detail.jobName.isEmpty(), value.toObject().isEmpty());
    if (const auto *r = c.reply.as<ZRMyTaskResponse>())
        QCOMPARE(r->data.list.size(), value.isArray() ? value.toArray().size() : 0);
    if (const auto *r = c.reply.as<ZRMyTaskResponse>(); r && !r->data.list.isEmpty())
        QVERIFY(taskRegiStatusAcceptsPhotos(r->data.list.first().status));

    // No data at all, and a transport failure: nothing is present.
    m_server->setReply(path, QJsonObject{{"code", 200}});
    QVERIFY(!request<ZRMyTaskResponse>(ZRRequestMethod::Get, path).reply.hasData());
    // A closed connection is a transport failure, and its reply has no data.
    m_server->setFault(path, Fault::closeConnection());
    const Capture failed = request<ZRMyTaskResponse>(ZRRequestMethod::Get, path);
    QVERIFY(!failed.reply.hasData());
    QVERIFY(!failed.reply.has(key));
}

void tst_WebClientCore::transportFailures_data()
{
    // The Fault kind, stored as an int; -1 marks the refused row, which sets no fault.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<int>("expectedCode");
    QTest::newRow("HTTP 500") << int(Fault::HttpStatus) << 500 << QByteArray() << ZRCodeBadServerResponse;
    QTest::newRow("HTTP 404") << int(Fault::HttpStatus) << 404 << QByteArray() << ZRCodeBadServerResponse;
    QTest::newRow("text/html") << int(Fault::ContentType) << 200 << QByteArray("text/html")
                               << ZRCodeCannotDecodeContentData;
    QTest::newRow("invalid JSON") << int(Fault::NotJson) << 200 << QByteArray() << ZRCodeNotJson;
    QTest::newRow("empty body") << int(Fault::EmptyBody) << 200 << QByteArray() << ZRCodeBadServerResponse;
    QTest::newRow("connection closed") << int(Fault::CloseConnection) << 200 << QByteArray()
                                       << ZRCodeNetworkConnectionLost;
    QTest::newRow("refused") << -1 << 0 << QByteArray() << ZRCodeCannotConnectToHost;
}

void tst_WebClientCore::transportFailures()
{
    QFETCH(int, kind);
    QFETCH(int, httpStatus);
    QFETCH(QByteArray, contentType);
    QFETCH(int, expectedCode);

    // The base URL is overridden only in the refused row; the guard restores it when the test
    // ends.
    std::unique_ptr<EnvGuard> env;
    kelo::test::RefusingPort refusing;
    if (kind < 0) {
        // A zero port would mean no refusing port could be set up, and the row would test nothing.
        QVERIFY(refusing.port() != 0);
        env = std::make_unique<EnvGuard>("KELO_API_BASE_URL", refusing.url().toUtf8());
    } else {
        Fault fault;
        fault.kind = Fault::Kind(kind);
        fault.httpStatus = httpStatus;
        fault.contentType = contentType;
        m_server->setFault(LoginPath, fault);
    }
    const Capture c = request<ZRLoginResponse>(ZRRequestMethod::Get, LoginPath);
    QCOMPARE(c.calls, 1);
    // The endpoint's own type, with the code and text and no payload.
    const auto *login = c.reply.as<ZRLoginResponse>();
    QVERIFY(login);
    QCOMPARE(login->code, expectedCode);
    // Every transport failure carries this same text, whatever its code.
    QCOMPARE(login->codeInfo, QStringLiteral("vez，你的网络不给力哦！"));
    // The payload fields keep their default values.
    QCOMPARE(login->data.token, QString());
    QCOMPARE(login->data.stu.id, 0);
}

void tst_WebClientCore::replyOutsideTheFakeServer_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("expectedCode");
    QTest::newRow("JSON list") << rawReply(200, "application/json", "[1,2]") << ZRCodeNotJson;
    QTest::newRow("JSON number") << rawReply(200, "application/json", "200") << ZRCodeNotJson;
    QTest::newRow("blank body") << rawReply(200, "application/json", " ") << ZRCodeBadServerResponse;
    QTest::newRow("204 without type") << QByteArray("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n")
                                      << ZRCodeBadServerResponse;
    QTest::newRow("500 html: status wins") << rawReply(500, "text/html", "<html/>") << ZRCodeBadServerResponse;
    // A charset parameter after an accepted JSON-like type does not stop the body from being read.
    QTest::newRow("text/javascript accepted")
        << rawReply(200, "text/javascript; charset=utf-8", R"({"code":200,"codeInfo":"ok"})") << 200;
    // The server's own code comes through unchanged, showing the body was parsed.
    QTest::newRow("text/json accepted") << rawReply(200, "text/json", R"({"code":7500})") << 7500;
}

void tst_WebClientCore::replyOutsideTheFakeServer()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, expectedCode);
    RawServer server;
    // Every request gets the row's raw reply, whatever it asked for.
    server.respond = [raw](const QByteArray &) { return raw; };
    EnvGuard env("KELO_API_BASE_URL", server.base());
    const Capture c = request<ZRNomalResponse>(ZRRequestMethod::Get, LoginPath);
    QCOMPARE(c.calls, 1);
    QVERIFY(!c.reply.isNull());
    QCOMPARE(c.reply.code(), expectedCode);
    // Rows with a negative code or ZRCodeNotJson must carry the fixed network text; the 200 and
    // 7500 rows are not checked for it.
    if (expectedCode < 0 || expectedCode == ZRCodeNotJson)
        QCOMPARE(c.reply.codeInfo(), QStringLiteral("vez，你的网络不给力哦！"));
}

void tst_WebClientCore::aReplyPastTheSizeCapFails_data()
{
    QTest::addColumn<QByteArray>("raw");
    // Announced: the body is never waited for.
    QTest::newRow("announced") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                             "Content-Length: 209715200\r\nConnection: close\r\n\r\n{\"code\":");
    // Not announced: read until the cap is passed. A valid reply, so only the cap can refuse it.
    const QByteArray body = R"({"code":200,"data":")" + QByteArray(ZRWebClient::MaxReplyBytes + 1024, 'x') + R"("})";
    QTest::newRow("delivered") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                             "Connection: close\r\n\r\n") + body;
}

void tst_WebClientCore::aReplyPastTheSizeCapFails()
{
    QFETCH(QByteArray, raw);
    RawServer server;
    server.respond = [raw](const QByteArray &) { return raw; };
    EnvGuard env("KELO_API_BASE_URL", server.base());
    const Capture c = request<ZRNomalResponse>(ZRRequestMethod::Get, LoginPath);
    QCOMPARE(c.calls, 1);
    // Both rows fail the same way, with the network text.
    QCOMPARE(c.reply.code(), ZRCodeBadServerResponse);
    QCOMPARE(c.reply.codeInfo(), QStringLiteral("vez，你的网络不给力哦！"));
}

void tst_WebClientCore::timeoutAfterSixSeconds()
{
    // This test needs the real six-second clock instead of a timer some other test installed.
    const kelo::test::RealRequestTimeOuts realTimeOuts;
    Fault fault;
    fault.kind = Fault::Delay;
    // A delay of 7000 ms is longer than the 6000 ms time-out that timeOutsByKind expects for a
    // GET.
    fault.delayMs = 7000;
    m_server->setFault(LoginPath, fault);
    QElapsedTimer clock;
    clock.start();
    const Capture c = request<ZRLoginResponse>(ZRRequestMethod::Get, LoginPath);
    QCOMPARE(c.calls, 1);
    // A margin of 100 ms allows for timer coarseness; the elapsed time is printed if the check
    // fails.
    QVERIFY2(clock.elapsed() >= 5900, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(c.reply.code(), ZRCodeTimedOut);
    QCOMPARE(c.reply.codeInfo(), QStringLiteral("vez，你的网络超时了！"));
}

// The fake server answers on the test's own thread. A test that keeps that thread busy past a
// request's time-out (a whole window loading under the sanitizers on a loaded machine) still gets
// the server's reply, not a time-out the server could do nothing against; the row above gets the
// real time-out because it asks for it.
void tst_WebClientCore::aBusyTestThreadTimesNoRequestOut()
{
    Capture c;
    ZRWebClient::requestWithMethod<ZRNomalResponse>(ZRRequestMethod::Get, LoginPath, {}, this, c.callback());
    // Blocks the test thread, where the fake server and the client's event handling run, for
    // longer than the request time-out; the request must still complete with the server's reply.
    QThread::msleep(ZRWebClient::RequestTimeoutMs + 500);
    QTRY_COMPARE_WITH_TIMEOUT(c.calls, 1, kelo::test::kReplyWithinMs);
    QCOMPARE(c.reply.code(), ZRCodeSuccess);
}

void tst_WebClientCore::timeOutsByKind_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<int>("timeoutMs");
    const QVariantMap upload{{QStringLiteral("param"), QVariantMap{{QStringLiteral("id"), 1}}},
                             {QStringLiteral("photos"), QVariantList{testImage(Qt::red)}}};
    // The delays each kind of request must ask the timer for: 6000 ms for GET and POST, 60000 ms
    // for an upload.
    QTest::newRow("GET") << int(ZRRequestMethod::Get) << LoginPath << QVariantMap() << 6000;
    QTest::newRow("POST") << int(ZRRequestMethod::Post) << FeedbackPath << QVariantMap{{"content", "x"}} << 6000;
    QTest::newRow("upload") << int(ZRRequestMethod::Upload) << UploadPath << upload << 60000;
}

// Each kind of request asks for its own time-out; a request unanswered when it passes fails as
// timed out (and its late reply is dropped), one answered before keeps its reply, and one whose
// answer trickles in fails all the same.
void tst_WebClientCore::timeOutsByKind()
{
    QFETCH(int, method);
    QFETCH(QString, path);
    QFETCH(QVariantMap, params);
    QFETCH(int, timeoutMs);
    // Records each delay it is asked for and fires only when expire(i) is called, so nothing here
    // times out by the clock.
    ManualRequestTimer timer;
    ZRWebClient::installRequestTimer(&timer);

    // Answered in time: the time-out passing afterwards changes nothing. (An upload starts its
    // time-out again as it progresses: each start asks for the same time.)
    const Capture answered = request<ZRNomalResponse>(ZRRequestMethod(method), path, params);
    QCOMPARE(answered.calls, 1);
    QCOMPARE(answered.reply.code(), ZRCodeSuccess);
    QVERIFY(!timer.delays().isEmpty());
    // Every start asks for the same delay; only an upload may start more than once, as it
    // progresses.
    QCOMPARE(timer.delays(), QList<int>(timer.delays().size(), timeoutMs));
    if (method != int(ZRRequestMethod::Upload))
        QCOMPARE(timer.delays().size(), 1);
    // Firing every earlier time-out after the reply has arrived must not cause a second
    // completion.
    for (int i = 0; i < timer.started.size(); ++i)
        timer.expire(i);
    QCoreApplication::processEvents();
    QCOMPARE(answered.calls, 1);

    // Unanswered: it fails when its time-out passes, not before.
    m_server->setFault(path, Fault::hold());
    Capture late;
    // Timers with an index at or above `before` belong to this request.
    const qsizetype before = timer.started.size();
    ZRWebClient::requestWithMethod<ZRNomalResponse>(ZRRequestMethod(method), path, params, this, late.callback());
    QTRY_COMPARE_WITH_TIMEOUT(m_server->heldCount(path), 1, kelo::test::kReplyWithinMs);
    QCoreApplication::processEvents(); // the last progress of an upload
    QVERIFY(timer.started.size() > before);
    QCOMPARE(timer.delays(), QList<int>(timer.delays().size(), timeoutMs));
    QCOMPARE(late.calls, 0);
    // Only the newest start is fired; for an upload that is the one from its last progress.
    timer.expire(int(timer.started.size()) - 1);
    QTRY_COMPARE_WITH_TIMEOUT(late.calls, 1, kelo::test::kReplyWithinMs);
    QCOMPARE(late.reply.code(), ZRCodeTimedOut);
    QCOMPARE(late.reply.codeInfo(), QStringLiteral("vez，你的网络超时了！"));

    // An answer that comes a byte at a time gets no more time for it: the time-out started before
    // its first byte (for an upload, when the last byte of the body went out) still fails it.
    m_server->setFault(path, Fault::trickle(40));
    Capture trickled;
    ZRWebClient::requestWithMethod<ZRNomalResponse>(ZRRequestMethod(method), path, params, this,
                                                    trickled.callback());
    QTRY_VERIFY_WITH_TIMEOUT(m_server->streamedBytes(path) >= 3, kelo::test::kReplyWithinMs);
    QCoreApplication::processEvents();
    // The starts are counted while the answer is already arriving. Waiting for 3 more bytes shows
    // the answer is still coming, and firing only the starts counted before fails the request, so
    // arriving bytes gave it no new time-out.
    const qsizetype started = timer.started.size();
    const qint64 bytes = m_server->streamedBytes(path);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->streamedBytes(path) >= bytes + 3,
                             kelo::test::kReplyWithinMs); // the answer is still coming
    QCOMPARE(trickled.calls, 0);
    for (int i = 0; i < started; ++i)
        timer.expire(i);
    QTRY_COMPARE_WITH_TIMEOUT(trickled.calls, 1, kelo::test::kReplyWithinMs);
    QCOMPARE(trickled.reply.code(), ZRCodeTimedOut);
    QCOMPARE(timer.delays(), QList<int>(timer.delays().size(), timeoutMs));
}

// A large upload on a slow link is cut only when it stops moving: every byte taken starts its
// time-out again, so the time-outs started before pass without effect; once the link stalls, the
// time-out of its last progress fails it.
void tst_WebClientCore::uploadTimesOutOnlyWhenItStalls()
{
    ManualRequestTimer timer;
    ZRWebClient::installRequestTimer(&timer);
    SlowReader server;
    EnvGuard env("KELO_API_BASE_URL", server.base());
    // A 12 MiB photo, which at SlowReader's pace takes two seconds or more to send.
    const qint64 photoBytes = 12 * 1024 * 1024;
    const QVariantMap upload{{QStringLiteral("param"), QVariantMap{{QStringLiteral("id"), 1}}},
                             {QStringLiteral("photos"), QVariantList{QByteArray(photoBytes, 'j')}}};

    Capture slow;
    ZRWebClient::requestWithMethod<ZRNomalResponse>(ZRRequestMethod::Upload, UploadPath, upload, this, slow.callback());
    // Three or more starts while the body is still going out show that progress restarts the
    // time-out.
    QTRY_VERIFY(timer.started.size() >= 3);
    QVERIFY(server.received < photoBytes); // still sending
    // The first two starts have been replaced by later ones, so firing them has no effect and the
    // upload still succeeds.
    timer.expire(0);
    timer.expire(1);
    QTRY_VERIFY_WITH_TIMEOUT(slow.calls == 1, 30000);
    QCOMPARE(slow.reply.code(), ZRCodeSuccess);
    // The head and the multipart framing add bytes to the photo itself.
    QVERIFY(server.received > photoBytes);
    QCOMPARE(timer.delays(), QList<int>(timer.delays().size(), ZRWebClient::UploadTimeoutMs));

    // Stalled: the starts stop coming; the last one passing fails the upload.
    server.stallAt = server.received + 2 * 1024 * 1024;
    Capture stalled;
    ZRWebClient::requestWithMethod<ZRNomalResponse>(ZRRequestMethod::Upload, UploadPath, upload, this,
                                                    stalled.callback());
    QTRY_VERIFY(server.received >= server.stallAt);
    qsizetype starts = -1;
    // Waits until 300 ms pass with no new start: once all buffers between client and server are
    // full, the client makes no more progress.
    while (starts != timer.started.size()) { // until the buffers between us are full
        starts = timer.started.size();
        QTest::qWait(300);
    }
    QCOMPARE(stalled.calls, 0);
    // Firing the start from the last progress fails the stalled upload.
    timer.expire(int(starts) - 1);
    QTRY_COMPARE_WITH_TIMEOUT(stalled.calls, 1, kelo::test::kReplyWithinMs);
    QCOMPARE(stalled.reply.code(), ZRCodeTimedOut);
}

void tst_WebClientCore::forceUpdateReachesTypedCallerAsNomalResponse()
{
    // A 301 reply carrying an update address and a message: the typed caller asked for a login
    // response but gets a ZRNomalResponse with code ZRCodeForceUpdate.
    m_server->setReplyData(LoginPath, QStringLiteral("https://kelo.cn/update"), 301, QStringLiteral("请升级到最新版本"));
    const Capture c = request<ZRLoginResponse>(ZRRequestMethod::Get, LoginPath);
    QCOMPARE(c.calls, 1);
    QCOMPARE(c.reply.code(), ZRCodeForceUpdate);
    QVERIFY(!c.reply.as<ZRLoginResponse>());
    const auto *nomal = c.reply.as<ZRNomalResponse>();
    QVERIFY(nomal);
    QCOMPARE(nomal->codeInfo, QStringLiteral("请升级到最新版本"));
    QCOMPARE(nomal->data.toString(), QStringLiteral("https://kelo.cn/update"));
}

void tst_WebClientCore::replyWithoutCodeReadsZero()
{
    // A reply with no "code" key; the rest must still be parsed.
    m_server->setReply(LoginPath, QJsonObject{{"codeInfo", "无码"}, {"data", QJsonObject{{"token", "t"}}}});
    const Capture c = request<ZRLoginResponse>(ZRRequestMethod::Get, LoginPath);
    const auto *login = c.reply.as<ZRLoginResponse>();
    QVERIFY(login);
    QCOMPARE(login->code, 0);
    QCOMPARE(login->codeInfo, QStringLiteral("无码"));
    QCOMPARE(login->data.token, QStringLiteral("t"));
}

void tst_WebClientCore::rawRoadGetsTheFailureDictionary()
{
    Fault fault;
    fault.kind = Fault::HttpStatus;
    fault.httpStatus = 502;
    m_server->setFault(LoginPath, fault);
    int calls = 0;
    QJsonObject dict;
    // The raw road hands over the JSON dictionary itself; on a failure it is only "code" and
    // "codeInfo".
    ZRWebClient::requestRawWithMethod(ZRRequestMethod::Get, LoginPath, {}, this, [&](const QJsonObject &d) {
        ++calls;
        dict = d;
    });
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, kelo::test::kReplyWithinMs);
    QCOMPARE(dict, (QJsonObject{{"code", ZRCodeBadServerResponse}, {"codeInfo", "vez，你的网络不给力哦！"}}));

    // A success is the reply dictionary unchanged.
    m_server->clearFaults();
    ZRWebClient::requestRawWithMethod(ZRRequestMethod::Get, LoginPath, {}, this, [&](const QJsonObject &d) {
        ++calls;
        dict = d;
    });
    QTRY_COMPARE_WITH_TIMEOUT(calls, 2, kelo::test::kReplyWithinMs);
    QCOMPARE(dict.value("code").toInt(), 200);
    QVERIFY(dict.value("data").toObject().contains("token"));
}

void tst_WebClientCore::destroyedContextDropsTheCompletion()
{
    Fault fault;
    fault.kind = Fault::Delay;
    // 300 ms keeps both requests in flight while the context is deleted.
    fault.delayMs = 300;
    m_server->setFault(LoginPath, fault);
    auto *screen = new QObject;
    int calls = 0;
    ZRWebClient::requestWithMethod<ZRLoginResponse>(ZRRequestMethod::Get, LoginPath, {}, screen,
                                                    [&](const ZRReply &) { ++calls; });
    // A request with no completion is still sent; its reply is dropped.
    ZRWebClient::requestWithMethod<ZRLoginResponse>(ZRRequestMethod::Get, LoginPath, {}, this, nullptr);
    // Both requests have reached the server before the context goes away.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(LoginPath), 2, kelo::test::kReplyWithinMs);
    delete screen;
    // 700 ms is well past the 300 ms delay, so both replies have come back by now.
    QTest::qWait(700); // both replies are in by now
    QCOMPARE(calls, 0);
    // Dropped completions still clear the activity flag.
    QVERIFY(!AppContext::networkActivity()->isVisible());
}

void tst_WebClientCore::workerThreadCallIsSentFromMainThread()
{
    Capture c;
    // The call is made on a worker thread; the client has to move it to the main thread.
    QThread *worker = QThread::create([&] {
        ZRWebClient::requestWithMethod<ZRLoginResponse>(ZRRequestMethod::Get, LoginPath, {}, this, c.callback());
    });
    worker->start();
    // The thread has finished and is deleted before the reply is awaited, so the request cannot
    // depend on the thread still running.
    QVERIFY(worker->wait(5000));
    delete worker;
    QTRY_COMPARE_WITH_TIMEOUT(c.calls, 1, kelo::test::kReplyWithinMs);
    QCOMPARE(c.thread, QThread::currentThread());
    QCOMPARE(c.reply.code(), 200);
}

void tst_WebClientCore::activityFlagIsOnWhileARequestRuns()
{
    kelo::NetworkActivity *activity = AppContext::networkActivity();
    QSignalSpy spy(activity, &kelo::NetworkActivity::visibleChanged);
    Fault fault;
    fault.kind = Fault::Delay;
    fault.delayMs = 200;
    m_server->setFault(LoginPath, fault);
    Capture c;
    ZRWebClient::requestWithMethod<ZRNomalResponse>(ZRRequestMethod::Get, LoginPath, {}, this, c.callback());
    // The flag turns on as soon as the call returns, before any reply.
    QVERIFY(activity->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(c.calls, 1, kelo::test::kReplyWithinMs);
    QVERIFY(!activity->isVisible());
    // Exactly two changes: on when the request starts and off when it ends.
    QCOMPARE(spy.size(), 2);
}

void tst_WebClientCore::redirectsStayOnTheSameOrigin()
{
    ZRLoginData login;
    login.token = QStringLiteral("secret-token");
    // A stored token lets the test see whether it is sent again after a redirect.
    ProjectUtil::saveLoginInfoWith(login);

    RawServer server;
    // The fake server listens on another port, so a redirect to it leaves the origin.
    const QByteArray other = m_server->baseUrl().toString().toUtf8();
    server.respond = [other](const QByteArray &head) {
        // The request line tells the routes apart; every other path gets a success reply with data
        // "here".
        if (head.startsWith("GET /v1/api/stu/moved "))
            return rawReply(302, "text/plain", "", "Location: /v1/api/stu/here\r\n");
        if (head.startsWith("GET /v1/api/stu/away "))
            return rawReply(302, "text/plain", "", "Location: " + other + "/v1/api/stu/login\r\n");
        return rawReply(200, "application/json", R"({"code":200,"data":"here"})");
    };
    EnvGuard env("KELO_API_BASE_URL", server.base());

    const Capture same = request<ZRNomalResponse>(ZRRequestMethod::Get, QStringLiteral("/v1/api/stu/moved"));
    QCOMPARE(same.reply.code(), 200);
    QCOMPARE(same.reply.as<ZRNomalResponse>()->data.toString(), QStringLiteral("here"));
    // The original request and the followed redirect; the second one still carries the token.
    QCOMPARE(server.heads.size(), 2);
    QVERIFY(server.heads.at(1).contains("access_token: secret-token"));

    const Capture away = request<ZRNomalResponse>(ZRRequestMethod::Get, QStringLiteral("/v1/api/stu/away"));
    // A redirect to another origin fails as a bad server response and is not followed.
    QCOMPARE(away.reply.code(), ZRCodeBadServerResponse);
    QCOMPARE(m_server->requestCount(LoginPath), 0); // the token never reached the other host
}

namespace {
// A QtMessageHandler is a plain function pointer and cannot capture, so the log goes into a
// file-scope list.
QStringList capturedLog;
void captureLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    capturedLog << text;
}
} // namespace

void tst_WebClientCore::logsCarryNoSecrets()
{
    ZRLoginData login;
    login.token = QStringLiteral("tok-SECRET-77");
    ProjectUtil::saveLoginInfoWith(login);
    capturedLog.clear();
    ProjectUtil::setLogEnabled(true);
    // The previous handler is kept so it can be restored once the requests are done.
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    request<ZRLoginResponse>(ZRRequestMethod::Get, LoginPath,
                             {{QStringLiteral("loginName"), QStringLiteral("13800001111")},
                              {QStringLiteral("loginPassword"), QStringLiteral("e14fcd72fc01736928c70c08a0328de5")}});
    request<ZRNomalResponse>(ZRRequestMethod::Post, QStringLiteral("/v1/api/stu/bank/save"),
                             {{QStringLiteral("banknumber"), QStringLiteral("6222020202020202")},
                              {QStringLiteral("captcha"), QStringLiteral("480213")}});
    // Restored before the checks, so messages from failed checks print in the normal way.
    qInstallMessageHandler(previous);
    ProjectUtil::setLogEnabled(false);

    const QString log = capturedLog.join(QLatin1Char('\n'));
    // This shows that logging was on, so the missing secrets below mean something.
    QVERIFY(log.contains(LoginPath)); // logging is on
    // The token, the start of the password value, the bank number, the captcha and the login name
    // must not appear anywhere in the log.
    for (const char *secret : {"tok-SECRET-77", "e10adc3949ba", "6222020202020202", "480213", "13800001111"})
        QVERIFY2(!log.contains(QLatin1String(secret)), secret);
}

// Creates the application object and runs every test slot; the .moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_WebClientCore)
#include "tst_WebClientCore.moc"
