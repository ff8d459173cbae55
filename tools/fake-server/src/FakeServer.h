#pragma once
// A local stand-in for the marketplace server: speaks its JSON envelope over loopback,
// serves fixture replies and images, records every request and injects faults on demand.
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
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
    QString path;                              // without the query
    QHash<QByteArray, QByteArray> headers;     // names lower-cased
    QList<QPair<QString, QString>> query;      // decoded, in order
    QList<QPair<QString, QString>> form;       // url-encoded body fields or multipart text fields, decoded
    QList<RecordedPart> parts;                 // multipart parts (text and file), in order
    QByteArray contentType;
    QByteArray body;

    bool hasHeader(const QByteArray &name) const { return headers.contains(name.toLower()); }
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    // First value of a query or form field; null QString when absent.
    QString param(const QString &name) const;
};

// A fault applies to every request on its path until cleared.
struct Fault {
    enum Kind { None, Delay, HttpStatus, NotJson, ContentType, EmptyBody, Envelope, CloseConnection };
    Kind kind = None;
    int delayMs = 0;            // Delay: reply (normally) after this long; combinable with other kinds via delayMs
    int httpStatus = 200;       // HttpStatus
    QByteArray contentType;     // ContentType: e.g. "text/html"
    int code = 200;             // Envelope: code, codeInfo, data replace the fixture's envelope
    QString codeInfo;
    QJsonValue data = QJsonValue::Undefined;
};

class FakeServer : public QObject {
    Q_OBJECT
public:
    explicit FakeServer(QObject *parent = nullptr);
    ~FakeServer() override;

    // Loads fixtures: <dir>/<path under /v1/api/stu/>.json holds the whole reply envelope
    // (e.g. <dir>/job/home.json for /v1/api/stu/job/home); <dir>/images/ is served from "/" for
    // image paths such as /upload/startscreen/start4.7inch.jpg. Several dirs may be loaded; later wins.
    void loadFixtures(const QString &dir);

    // Binds 127.0.0.1 only; port 0 picks a free port. Returns false when it cannot listen.
    bool start(quint16 port = 0);
    quint16 port() const;
    QUrl baseUrl() const;   // http://127.0.0.1:<port>, serves both the API and the images

    // Replace the reply of a path (full path, e.g. "/v1/api/stu/job/home").
    void setReply(const QString &path, const QJsonObject &envelope);
    void setReplyData(const QString &path, const QJsonValue &data, int code = 200, const QString &codeInfo = QString());
    void setFault(const QString &path, const Fault &fault);
    void clearFault(const QString &path);
    void clearFaults();

    QList<RecordedRequest> requests() const;
    QList<RecordedRequest> requestsTo(const QString &path) const;
    int requestCount(const QString &path) const;
    void clearRequests();

    // Minimal state: the token issued at login, favourites, sign-up status.
    QString issuedToken() const;

signals:
    void requestReceived(const kelo::fake::RecordedRequest &request);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kelo::fake
