#pragma once
// A local stand-in for the marketplace server: speaks its JSON envelope over loopback,
// serves fixture replies and images, records every request and injects faults on demand.
//
// Paths. Every path argument below is either a full path ("/v1/api/stu/job/home", "/upload/a.jpg")
// or, when it does not start with '/', a path under the API prefix ("job/home" means
// "/v1/api/stu/job/home").
//
// Replies, in this order of precedence:
//   1. a fault set with setFault() (see Fault);
//   2. a handler set with setHandler(), then a reply set with setReply()/setReplyData(): sent verbatim;
//   3. a fixture file, on which the minimal state below is laid;
//   4. nothing found: HTTP 404 with the envelope {"code":404,"codeInfo":"no fixture for <path>"}.
//   Paths outside /v1/api/stu/ are image-server paths: <dir>/images/<path> with a content type
//   from the suffix (jpg, png, gif, svg, webp, html), or HTTP 404 with an empty body. In every
//   reply body (pages and JSON alike) each PagePlaceholder becomes the server's address (baseUrl()).
//
// Fixture files and variants. <dir>/<path under /v1/api/stu/>.json holds the whole envelope
// ({"code":200,"codeInfo":"","data":...}); the bytes are served as they are, with the content type
// "application/json;charset=UTF-8". A variant adds conditions to the file name:
//   job/home@pageNum=2.json                  only when the request's parameter pageNum is "2"
//   job/search/all@pageNum=1@query=奶茶.json  when both hold (values may be percent-encoded)
// A parameter is the first value of that name in the query or, failing that, in the form fields
// (url-encoded body or multipart text parts), compared as text. A condition named "header.<name>"
// compares a request header instead:
//   job/regi/list@header.access_token=old.json  a request carrying that (outdated) token
// Among the files whose conditions
// all hold, the one with the most conditions wins; on a tie the one from the directory loaded last
// wins. The plain file (no conditions) is the fallback. Files are read once, by loadFixtures().
//
// Minimal state, laid on the fixture reply when its code is 200 (explicit replies are not touched):
//   - login: every login issues a fresh token (issuedToken()); the reply's data.token carries it.
//     Without a login fixture a default student is answered. Any password is accepted.
//   - favourites: a set of job ids, seeded from the ids in the favor/list fixture on first use.
//     favor/insert (jobId) adds, favor/delete/multiple (ids: JSON text [{"type":..,"id":..}]) removes,
//     favor/is/exist (jobId) answers 1 or 0, favor/sum answers the set's size, favor/list keeps
//     only the fixture entries still in the set.
//   - sign-ups: job/regi/insert and express/job/regi/insert (jobId) record a sign-up with a new
//     sign-up id, status 0 (part-time) or 1 (express); job/regi/cancel, refuse and confirm (id)
//     set that sign-up's status to 1, 5 and 4. job/regi/list entries and job/regi/detail/type
//     (regiId) carry the recorded status of their sign-up id when there is one.
//   - account and wallet (FakeAccountState.h): the nickname sent comes back, an uploaded avatar is
//     kept and served, a saved bank account and withdrawals change what the wallet reads answer.
//   - quick-earn tasks: the applications are seeded from the plain microjob/regi/my fixture;
//     microjob/regi/exec (id) applies (a new application, status 0, its row made from the task's
//     microjob/list entry), and answers 7500 with {"status": s} while an application of that task is
//     held; microjob/regi/delete (id: the application's id) removes it, so the task may be applied
//     for again; microjob/regi/submit/photo (jobId) sets its status to 1 (under review).
//     microjob/regi/my lists what is held: deleted rows go, rows carry the current status, and new
//     applications lead the first page of the lists they belong to (type -1 all; 0 statuses 0 and 2;
//     1 the others).
//   Writes without a fixture answer {"code":200,"codeInfo":"操作成功"}.
#include "HugeBody.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace kelo::fake {

struct RecordedPart {
    QByteArray name;        // form-data name, e.g. "article[image]"
    QByteArray fileName;    // empty for plain fields
    QByteArray contentType;
    QByteArray body;
};

struct RecordedRequest {
    QByteArray method;                         // "GET", "POST"
    QString path;                              // without the query, percent-decoded
    QHash<QByteArray, QByteArray> headers;     // names lower-cased; repeated headers joined by ", "
    QList<QPair<QString, QString>> query;      // decoded ('+' is a blank, %XX as UTF-8), in order
    QList<QPair<QString, QString>> form;       // url-encoded body fields or multipart text fields, decoded
    QList<RecordedPart> parts;                 // multipart parts (text and file), in order
    QByteArray contentType;
    QByteArray body;

    bool hasHeader(const QByteArray &name) const { return headers.contains(name.toLower()); }
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    // First value of a query or form field; null QString when absent.
    QString param(const QString &name) const;
    bool hasParam(const QString &name) const { return !param(name).isNull(); }
};

// A fault applies to every request on its path until cleared (or for the next `times` requests).
// delayMs combines with every kind: the reply (or the closing) happens after that long, without
// blocking the event loop, so other requests are answered meanwhile. `held` also combines with every
// kind: the reply is kept back until release(), so a test decides when a late reply comes in.
struct Fault {
    enum Kind {
        None,            // the normal reply (use with delayMs for a plain delay)
        Delay,           // same as None; reads better with delayMs alone
        HttpStatus,      // the normal body with HTTP status httpStatus
        NotJson,         // HTTP 200, content type application/json, a body that is not JSON
        ContentType,     // the normal body with the content type contentType (default text/html)
        EmptyBody,       // HTTP 200, content type application/json, no body at all
        Envelope,        // HTTP 200, envelope {code, codeInfo, data (when not undefined), dataId 0}
        CloseConnection, // the connection is closed without any reply. QNetworkAccessManager sends the
                         // request once more on a fresh connection before it reports
                         // RemoteHostClosedError, so the log holds it twice; with once() the resent
                         // request gets the normal reply.
        Redirect,        // HTTP status httpStatus (301, 302, 303, 307, 308) with "Location: location"
        HugeBody,        // a body of bodyBytes (e.g. 1 GB), image/jpeg unless contentType is set,
                         // streamed only as fast as the client reads (one byte every trickleMs when
                         // that is set), framed by its Content-Length, by closing the connection or
                         // in chunks (framing), packed with gzip when gzip is set (bodyBytes is then
                         // its unpacked size); or a hostile head instead (framing: header lines
                         // without end, a megabyte of them, a chunk-size line without end). The
                         // bytes handed to the connection after the first head lines add up in
                         // streamedBytes()
        Trickle          // the normal reply, its head at once and then its body one byte every
                         // trickleMs; the bytes sent add up in streamedBytes()
    };
    using Framing = HugeBodyFraming;
    Kind kind = None;
    int delayMs = 0;
    int httpStatus = 200;       // HttpStatus
    QByteArray contentType;     // ContentType: e.g. "text/html"; HugeBody: its type
    QUrl location;              // Redirect: where to
    int code = 200;             // Envelope: code, codeInfo, data replace the fixture's envelope
    QString codeInfo;
    QJsonValue data = QJsonValue::Undefined;   // Envelope: 301 without data carries a default update address
    int times = -1;             // how many requests it applies to; -1 = until cleared
    bool held = false;          // the reply waits for release()
    qint64 bodyBytes = 0;       // HugeBody
    Framing framing = Framing::Announced; // HugeBody
    bool gzip = false;          // HugeBody: Content-Encoding gzip, packed about 36:1
    int trickleMs = 0;          // Trickle; HugeBody: one byte every trickleMs

    static Fault delay(int ms) { Fault f; f.kind = Delay; f.delayMs = ms; return f; }
    static Fault status(int httpStatus) { Fault f; f.kind = HttpStatus; f.httpStatus = httpStatus; return f; }
    static Fault notJson() { Fault f; f.kind = NotJson; return f; }
    static Fault withContentType(const QByteArray &type = "text/html") { Fault f; f.kind = ContentType; f.contentType = type; return f; }
    static Fault emptyBody() { Fault f; f.kind = EmptyBody; return f; }
    static Fault envelope(int code, const QString &codeInfo = QString(), const QJsonValue &data = QJsonValue::Undefined)
    {
        Fault f; f.kind = Envelope; f.code = code; f.codeInfo = codeInfo; f.data = data; return f;
    }
    static Fault closeConnection() { Fault f; f.kind = CloseConnection; return f; }
    static Fault redirect(int httpStatus, const QUrl &location)
    {
        Fault f; f.kind = Redirect; f.httpStatus = httpStatus; f.location = location; return f;
    }
    static Fault hold() { Fault f; f.held = true; return f; }
    static Fault hugeBody(qint64 bytes, Framing framing = Framing::Announced, const QByteArray &type = "image/jpeg")
    {
        Fault f; f.kind = HugeBody; f.bodyBytes = bytes; f.framing = framing; f.contentType = type; return f;
    }
    Fault gzipped() const { Fault f = *this; f.gzip = true; return f; }
    static Fault trickle(int everyMs) { Fault f; f.kind = Trickle; f.trickleMs = everyMs; return f; }
    Fault trickled(int everyMs) const { Fault f = *this; f.trickleMs = everyMs; return f; }
    Fault after(int ms) const { Fault f = *this; f.delayMs = ms; return f; }
    Fault once() const { Fault f = *this; f.times = 1; return f; }
};

class FakeServer : public QObject {
    Q_OBJECT
public:
    // The update address a 301 envelope fault carries when no data is given.
    static constexpr const char *DefaultUpdateAddress = "https://www.kelo.cn/download";
    // Stands for the server's own address in the html pages it serves.
    static constexpr const char *PagePlaceholder = "{{KELO_SERVER}}";

    explicit FakeServer(QObject *parent = nullptr);
    ~FakeServer() override;

    // Loads fixtures: <dir>/<path under /v1/api/stu/>.json holds the whole reply envelope
    // (e.g. <dir>/job/home.json for /v1/api/stu/job/home); <dir>/images/ is served from "/" for
    // image paths such as /upload/startscreen/start4.7inch.jpg. Several dirs may be loaded; later wins.
    void loadFixtures(const QString &dir);

    // Binds 127.0.0.1 unless another loopback address is given (a second host for tests that need
    // one, e.g. 127.0.0.2); port 0 picks a free port. Returns false when it cannot listen.
    bool start(quint16 port = 0, const QHostAddress &address = QHostAddress(QHostAddress::LocalHost));
    quint16 port() const;
    QUrl baseUrl() const;   // http://<address>:<port>, serves both the API and the images

    // Replace the reply of a path; served verbatim until clearReply().
    void setReply(const QString &path, const QJsonObject &envelope);
    void setReplyData(const QString &path, const QJsonValue &data, int code = 200, const QString &codeInfo = QString());
    // Compute the envelope per request (wins over setReply).
    void setHandler(const QString &path, std::function<QJsonObject(const RecordedRequest &)> handler);
    void clearReply(const QString &path);   // removes both the reply and the handler
    // Serves `bytes` at an image path (content type from the suffix) ahead of the fixture images:
    // for pictures a test makes, such as a blankPng() that claims a huge size.
    void setImage(const QString &path, const QByteArray &bytes);
    void setFault(const QString &path, const Fault &fault);
    void clearFault(const QString &path);
    void clearFaults();   // the prefix faults below too
    // A variant of every path under a prefix ("/force-update" serves "/force-update/v1/api/stu/job/home"
    // and "/force-update/upload/a.jpg"): the reply of the path without the prefix, changed by the
    // fault, for as long as it is set (`times` is not counted). A client whose base address ends in
    // the prefix gets the variant, every other client the plain replies. The log keeps the path as it
    // was asked for, prefix included; the state (favourites, sign-ups, ...) is the plain path's.
    void setPrefixFault(const QString &prefix, const Fault &fault);
    // The next request whose path starts with `prefix`, whatever its path, gets `fault` (once).
    void setNextFault(const QString &prefix, const Fault &fault);
    bool hasNextFault() const;
    // Replies kept back by a held fault: how many wait (on the path; all paths when empty), and
    // sending them, in the order their requests came.
    int heldCount(const QString &path = QString()) const;
    void release(const QString &path = QString());
    // Body bytes of HugeBody and Trickle faults handed to connections so far (on the path; all when
    // empty).
    qint64 streamedBytes(const QString &path = QString()) const;
    // HugeBody replies (hostile heads too) whose connection is still open: a client that stops
    // reading one without closing its connection keeps it here.
    int openHugeBodies() const;

    QList<RecordedRequest> requests() const;
    QList<RecordedRequest> requestsTo(const QString &path) const;
    int requestCount(const QString &path = QString()) const;   // empty path: all requests
    void clearRequests();

    // Minimal state: the token issued at login, favourites, sign-up status.
    QString issuedToken() const;   // the latest; empty before the first login
    QSet<int> favoriteJobIds() const;
    void setFavoriteJobIds(const QSet<int> &jobIds);
    QList<int> signedUpJobIds() const;        // in sign-up order
    int signUpStatus(int regiId) const;       // -1 when nothing was recorded for it
    int regiIdForJob(int jobId) const;        // the latest sign-up id of that job, -1 when none
    int taskApplicationStatus(int taskId) const; // the student's status of a task, -1 when not applied

    // "/v1/api/stu/" + path unless the path starts with '/'.
    static QString normalizePath(const QString &path);

signals:
    void requestReceived(const kelo::fake::RecordedRequest &request);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kelo::fake

Q_DECLARE_METATYPE(kelo::fake::RecordedRequest)
