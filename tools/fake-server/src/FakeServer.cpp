/*
 * Runs a fake HTTP server for the API and its images. Each request goes through Private::handle:
 * it is parsed and logged, one fault is chosen from the prefix faults, the one-shot next fault or
 * the per-path faults, and replyFor builds the reply. That reply is then written at once, after a
 * delay, on release(), byte by byte, or is replaced by a streamed huge body. API replies come from
 * a handler, a fixed reply, the account state or the loaded fixtures, in that order. Some fixture
 * paths are overlaid with in-memory state for login, favorites, job sign-ups and task
 * applications, and that state is seeded lazily from plain fixtures. The public accessors read
 * back the request log and this state for tests.
 */
#include "FakeServer.h"

#include "FakeAccountState.h"
#include "HugeBody.h"

#include <QAbstractHttpServer>
#include <algorithm>
#include <memory>
#include <optional>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace kelo::fake {

namespace {

// Paths starting with this prefix get API replies, and every other path is served as an image.
// normalizePath prepends it to names that do not begin with a slash.
const QString ApiPrefix = QStringLiteral("/v1/api/stu/");
const QByteArray JsonType = "application/json;charset=UTF-8";

// Decodes one application/x-www-form-urlencoded component: '+' is a blank, %XX bytes are UTF-8.
QString decodeComponent(QByteArray raw)
{
    // Plus signs are replaced before percent-decoding, so an encoded "%2B" stays a literal plus.
    // Example: "a+b%2Bc" → "a b+c".
    raw.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(raw));
}

// Pairs keep their order and duplicates, and param() later takes the first one. Empty pieces such
// as the middle of "a=1&&b=2" are skipped, and a piece without '=' is a key with an empty value.
QList<QPair<QString, QString>> parseUrlEncoded(const QByteArray &text)
{
    QList<QPair<QString, QString>> out;
    for (const QByteArray &pair : text.split('&')) {
        if (pair.isEmpty())
            continue;
        const int eq = pair.indexOf('=');
        if (eq < 0)
            out.append({decodeComponent(pair), QString(QLatin1String(""))});
        else
            out.append({decodeComponent(pair.left(eq)), decodeComponent(pair.mid(eq + 1))});
    }
    return out;
}

// Value of a parameter in a header such as `form-data; name="x"; filename="y"` or
// `multipart/form-data; boundary=abc`; quotes are removed.
QByteArray headerParam(const QByteArray &header, const QByteArray &key)
{
    // Each piece's name is lowercased and compared with key as given, so callers pass lowercase
    // keys. "filename" does not match "name", because the whole name before '=' is compared.
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        const int eq = piece.indexOf('=');
        if (eq < 0 || piece.left(eq).trimmed().toLower() != key)
            continue;
        QByteArray value = piece.mid(eq + 1).trimmed();
        // Quotes are stripped only when they surround the value, so a lone quote stays part of it.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QByteArray();
}

// Each part runs from just after a delimiter, through its headers up to the blank line, to the
// CRLF before the next delimiter. Parsing stops at the closing "--" delimiter. It also stops at a
// part with no header end or no following delimiter, so a truncated last part is dropped.
QList<RecordedPart> parseMultipart(const QByteArray &body, const QByteArray &boundary)
{
    QList<RecordedPart> parts;
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;   // closing delimiter
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        // The CRLF before the next delimiter belongs to the delimiter, not to the body, so a file
        // part's bytes come out exactly as sent.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            break;
        RecordedPart part;
        // Lines are split on '\n' and trimmed, so CRLF header lines parse the same as LF ones.
        for (const QByteArray &line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            const int colon = l.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = l.left(colon).trimmed().toLower();
            const QByteArray value = l.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = headerParam(value, "name");
                part.fileName = headerParam(value, "filename");
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        part.body = body.mid(headerEnd + 4, next - (headerEnd + 4));
        parts.append(part);
        // Skipping the CRLF leaves pos on "--boundary", which the next loop turn steps over.
        pos = next + 2;   // points at the next delimiter
    }
    return parts;
}

// The type is chosen by the path's suffix, case-insensitively. HTML is included so demo pages can
// be served from image folders, and any other suffix is sent as octet-stream.
QByteArray imageContentType(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    if (suffix == QLatin1String("svg"))
        return "image/svg+xml";
    if (suffix == QLatin1String("webp"))
        return "image/webp";
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return "text/html; charset=utf-8";
    return "application/octet-stream";
}

// Other statuses get the generic word "Status", and the numeric code in the status line still
// carries the meaning.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QByteArray toBytes(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

QJsonObject envelope(int code, const QString &codeInfo, const QJsonValue &data = QJsonValue::Undefined)
{
    QJsonObject o{{QStringLiteral("code"), code}, {QStringLiteral("codeInfo"), codeInfo}, {QStringLiteral("dataId"), 0}};
    if (!data.isUndefined())
        o.insert(QStringLiteral("data"), data);
    return o;
}

// What a variant's condition compares: a header for "header.<name>", else the parameter.
QString conditionValue(const RecordedRequest &req, const QString &key)
{
    static const QString headerPrefix = QStringLiteral("header.");
    if (key.startsWith(headerPrefix)) {
        const QByteArray name = key.mid(headerPrefix.size()).toLatin1();
        return req.hasHeader(name) ? QString::fromUtf8(req.header(name)) : QString();
    }
    return req.param(key);
}

// A fixture file's reply together with the key=value conditions its file name demands. Every
// condition must hold for the variant to be chosen.
struct Variant {
    QList<QPair<QString, QString>> conditions;
    QByteArray body;
    int order = 0;   // load order; later wins on a tie
};

// The reply of one request. close drops the connection without writing anything.
struct Reply {
    int status = 200;
    QByteArray contentType = JsonType;
    QByteArray body;
    QByteArray location; // sent as "Location" when set
    bool close = false;
};

struct SignUp {
    int regiId = 0;
    int jobId = 0;
    int status = 0;
};

// Answers each request through a callback; the answer is written on the socket directly, so it
// can be written later (delays) or never (closed connections).
class HttpEndpoint : public QAbstractHttpServer {
public:
    // Set by FakeServer's constructor to forward every request to Private::handle.
    std::function<void(const QHttpServerRequest &, QTcpSocket *)> onRequest;

protected:
    // Returning true marks every request as handled, so the base class writes no reply of its own.
    // The answer goes on the socket later, from handle().
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        onRequest(request, socket);
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}
};

} // namespace

struct FakeServer::Private {
    FakeServer *q = nullptr;
    HttpEndpoint http;
    quint16 port = 0;
    QHostAddress address{QHostAddress::LocalHost};
    QList<RecordedRequest> log;
    QStringList imageDirs;                       // in load order
    // These in-memory images are looked up by the full raw request path.
    QHash<QString, QByteArray> images;           // setImage(), by path; before the folders
    QHash<QString, QList<Variant>> fixtures;     // by path under the API prefix
    int loadCounter = 0;
    QHash<QString, QJsonObject> replies;
    QHash<QString, std::function<QJsonObject(const RecordedRequest &)>> handlers;
    QHash<QString, Fault> faults;
    QHash<QString, Fault> prefixFaults; // by prefix, "/force-update"
    // One-shot: the first request whose raw path starts with the prefix takes this fault and
    // clears it.
    std::optional<QPair<QString, Fault>> nextFault; // setNextFault()
    // The QPointer lets release() skip connections that were closed and deleted while held.
    struct Held {
        QString path;
        QPointer<QTcpSocket> socket;
        Reply reply;
        bool closeAfter = false;
    };
    QList<Held> held;
    // Counts only bytes written by HugeBody and Trickle faults, by raw request path, so they
    // include any routing prefix.
    QHash<QString, qint64> streamed; // HugeBody and Trickle bytes by path
    int openHugeBodies = 0;          // HugeBody connections not yet closed

    QString token;
    int tokenCounter = 0;
    bool favoritesSeeded = false;
    QSet<int> favorites;
    QList<SignUp> signUps;
    // Only statuses set through this server's state are kept here. Statuses inside fixtures are
    // not copied in.
    QHash<int, int> regiStatus;   // sign-up id -> status set here
    int nextRegiId = 90001;
    FakeAccountState account;
    bool taskApplicationsSeeded = false;
    struct TaskApplication {
        int id = 0;          // the application's id (what microjob/regi/delete names)
        int taskId = 0;
        int status = 0;
        QJsonObject entry;   // its row of microjob/regi/my, for applications made here
    };
    QList<TaskApplication> taskApplications;   // newest first; deleted ones are gone
    // Used to tell fixture rows apart from applications made here, and to drop fixture rows whose
    // application was deleted.
    QSet<int> fixtureApplicationIds;           // the applications of the my-tasks fixture
    int nextTaskApplicationId = 9901;

    RecordedRequest record(const QHttpServerRequest &request) const;
    void handle(const QHttpServerRequest &request, QTcpSocket *socket);
    Reply replyFor(const RecordedRequest &req, const Fault *fault);
    Reply apiReply(const RecordedRequest &req);
    Reply imageReply(const RecordedRequest &req) const;
    const Variant *findFixture(const QString &rel, const RecordedRequest &req) const;
    QJsonObject fixtureEnvelope(const QString &rel, const RecordedRequest &req, bool *found) const;
    void applyState(const QString &rel, const RecordedRequest &req, QJsonObject &env);
    void seedFavorites();
    void seedTaskApplications();
    TaskApplication *taskApplicationFor(int taskId);
    QJsonObject taskListEntry(int taskId) const;
    void applyTaskState(const QString &rel, const RecordedRequest &req, QJsonObject &env);
    const Variant *plainFixture(const QString &rel) const;
    static QByteArray head(const Reply &reply, bool closeAfter);
    static void write(QTcpSocket *socket, const Reply &reply, bool closeAfter);
    void trickle(QTcpSocket *socket, const Reply &reply, const QString &path, int everyMs);
    // Runs `answer` on the connection now, or after `delayMs` if it is still open then.
    void afterDelay(int delayMs, QTcpSocket *socket, const std::function<void(QTcpSocket *)> &answer);
};

// The query is searched before the form, and the first match wins. A missing name gives the
// default QString.
QString RecordedRequest::param(const QString &name) const
{
    for (const auto &p : query)
        if (p.first == name)
            return p.second;
    for (const auto &p : form)
        if (p.first == name)
            return p.second;
    return QString();
}

FakeServer::FakeServer(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    // Registration lets RecordedRequest travel in requestReceived over queued connections.
    qRegisterMetaType<kelo::fake::RecordedRequest>();
    d->q = this;
    d->http.onRequest = [this](const QHttpServerRequest &request, QTcpSocket *socket) { d->handle(request, socket); };
}

FakeServer::~FakeServer() = default;

// Example: "login" → "/v1/api/stu/login", while "/images/a.png" is kept as it is.
QString FakeServer::normalizePath(const QString &path)
{
    return path.startsWith(QLatin1Char('/')) ? path : ApiPrefix + path;
}

// A fixture's path is its file path below dir without ".json". Extra "@key=value" pieces give
// conditions with percent-decoded values. Example: "job/detail@id=7.json" is the variant of
// job/detail for requests whose id is 7. Calling this again for another folder adds its variants
// with higher load orders, so the later folder wins ties, and adds its images folder too.
void FakeServer::loadFixtures(const QString &dir)
{
    // Absolute, so relative names from the iterator and the folder compare alike.
    const QDir root(QDir(dir).absolutePath());
    if (!root.exists()) {
        qWarning("kelo-fake-server: fixture folder %s does not exist", qPrintable(dir));
        return;
    }
    if (root.exists(QStringLiteral("images")))
        d->imageDirs.append(root.filePath(QStringLiteral("images")));
    QStringList files;
    QDirIterator it(root.path(), {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    // Sorted paths make the load order, and so the tie winner, the same on every run.
    files.sort();   // a stable load order within one folder
    for (const QString &file : files) {
        QString rel = root.relativeFilePath(file);
        // JSON files below images/ are served as images, not as fixtures.
        if (rel.startsWith(QLatin1String("images/")))
            continue;
        rel.chop(5);   // ".json"
        const int slash = rel.lastIndexOf(QLatin1Char('/'));
        // lastIndexOf gives -1 when there is no folder, so folder is empty and the whole name is
        // the base.
        const QString folder = rel.left(slash + 1);
        QStringList pieces = rel.mid(slash + 1).split(QLatin1Char('@'));
        Variant v;
        const QString base = folder + pieces.takeFirst();
        for (const QString &cond : std::as_const(pieces)) {
            const int eq = cond.indexOf(QLatin1Char('='));
            // A piece without '=' or with an empty key invalidates the whole file, not just that
            // piece.
            if (eq <= 0) {
                qWarning("kelo-fake-server: ignoring fixture %s: condition '%s' is not key=value",
                         qPrintable(file), qPrintable(cond));
                v.conditions.clear();
                break;
            }
            v.conditions.append({cond.left(eq), QUrl::fromPercentEncoding(cond.mid(eq + 1).toUtf8())});
        }
        // Pieces left without any conditions mean a condition was rejected above. A file without
        // '@' has no pieces and is loaded plainly.
        if (!pieces.isEmpty() && v.conditions.isEmpty())
            continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            qWarning("kelo-fake-server: cannot read %s", qPrintable(file));
            continue;
        }
        v.body = f.readAll();
        // The counter runs across all loadFixtures calls, so the order compares across folders.
        v.order = ++d->loadCounter;
        d->fixtures[base].append(v);
    }
}

bool FakeServer::start(quint16 port, const QHostAddress &address)
{
    // listen returns the port it bound, and 0 on failure. Passing port 0 picks a free port, which
    // port() then reports.
    const quint16 bound = d->http.listen(address, port);
    d->port = bound;
    d->address = address;
    return bound > 0;
}

quint16 FakeServer::port() const { return d->port; }
QUrl FakeServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://%1:%2").arg(d->address.toString()).arg(d->port));
}

// A fixed envelope is consulted after handlers and before any fixture or state.
void FakeServer::setReply(const QString &path, const QJsonObject &envelope) { d->replies.insert(normalizePath(path), envelope); }

void FakeServer::setReplyData(const QString &path, const QJsonValue &data, int code, const QString &codeInfo)
{
    setReply(path, envelope(code, codeInfo, data));
}

void FakeServer::setHandler(const QString &path, std::function<QJsonObject(const RecordedRequest &)> handler)
{
    d->handlers.insert(normalizePath(path), std::move(handler));
}

void FakeServer::clearReply(const QString &path)
{
    d->replies.remove(normalizePath(path));
    // Both maps are cleared because setReply and setHandler share the same path keys.
    d->handlers.remove(normalizePath(path));
}

void FakeServer::setImage(const QString &path, const QByteArray &bytes)
{
    d->images.insert(normalizePath(path), bytes);
}

// The fault is keyed by the exact normalized path. A positive times value is counted down per
// request in handle().
void FakeServer::setFault(const QString &path, const Fault &fault) { d->faults.insert(normalizePath(path), fault); }
void FakeServer::clearFault(const QString &path) { d->faults.remove(normalizePath(path)); }
void FakeServer::clearFaults()
{
    d->faults.clear();
    d->prefixFaults.clear();
}

void FakeServer::setPrefixFault(const QString &prefix, const Fault &fault)
{
    // Example: "force-update/" becomes "/force-update". A prefix of "/" alone ends up empty and is
    // ignored.
    QString key = prefix.startsWith(QLatin1Char('/')) ? prefix : QLatin1Char('/') + prefix;
    while (key.endsWith(QLatin1Char('/')))
        key.chop(1);
    if (!key.isEmpty())
        d->prefixFaults.insert(key, fault);
}

void FakeServer::setNextFault(const QString &prefix, const Fault &fault)
{
    // The prefix is stored as given and compared with the raw request path, so it should start
    // with a slash. A new call replaces any pending fault.
    d->nextFault = qMakePair(prefix, fault);
}

bool FakeServer::hasNextFault() const
{
    return d->nextFault.has_value();
}

int FakeServer::heldCount(const QString &path) const
{
    // An empty path counts every held reply.
    const QString wanted = path.isEmpty() ? QString() : normalizePath(path);
    return int(std::count_if(d->held.cbegin(), d->held.cend(),
                             [&](const Private::Held &h) { return wanted.isNull() || h.path == wanted; }));
}

void FakeServer::release(const QString &path)
{
    const QString wanted = path.isEmpty() ? QString() : normalizePath(path);
    // Matching replies are taken out of the list first and written afterwards, so writing never
    // runs while the list is being changed. A socket deleted meanwhile is skipped.
    QList<Private::Held> going;
    for (auto it = d->held.begin(); it != d->held.end();) {
        if (wanted.isNull() || it->path == wanted) {
            going.append(*it);
            it = d->held.erase(it);
        } else {
            ++it;
        }
    }
    for (const Private::Held &h : std::as_const(going))
        if (h.socket)
            Private::write(h.socket, h.reply, h.closeAfter);
}

qint64 FakeServer::streamedBytes(const QString &path) const
{
    // An empty path sums the bytes over all paths.
    if (!path.isEmpty())
        return d->streamed.value(normalizePath(path));
    qint64 total = 0;
    for (qint64 bytes : std::as_const(d->streamed))
        total += bytes;
    return total;
}

int FakeServer::openHugeBodies() const
{
    return d->openHugeBodies;
}

QList<RecordedRequest> FakeServer::requests() const { return d->log; }

QList<RecordedRequest> FakeServer::requestsTo(const QString &path) const
{
    const QString full = normalizePath(path);
    QList<RecordedRequest> out;
    for (const auto &r : d->log)
        if (r.path == full)
            out.append(r);
    return out;
}

int FakeServer::requestCount(const QString &path) const
{
    return path.isEmpty() ? int(d->log.size()) : int(requestsTo(path).size());
}

void FakeServer::clearRequests() { d->log.clear(); }

QString FakeServer::issuedToken() const { return d->token; }

QSet<int> FakeServer::favoriteJobIds() const
{
    // Seeds from the favor/list fixture on the first call, so the result matches what the client
    // would see.
    d->seedFavorites();
    return d->favorites;
}

void FakeServer::setFavoriteJobIds(const QSet<int> &jobIds)
{
    // Marking the favorites as seeded keeps the fixture from ever overriding this set.
    d->favoritesSeeded = true;
    d->favorites = jobIds;
}

QList<int> FakeServer::signedUpJobIds() const
{
    QList<int> out;
    // Results are in sign-up order, and a job signed up for twice appears twice.
    for (const auto &s : d->signUps)
        out.append(s.jobId);
    return out;
}

// Gives -1 for ids whose status was never set through this server.
int FakeServer::signUpStatus(int regiId) const { return d->regiStatus.value(regiId, -1); }

int FakeServer::taskApplicationStatus(int taskId) const
{
    d->seedTaskApplications();
    const Private::TaskApplication *application = d->taskApplicationFor(taskId);
    return application ? application->status : -1;
}

int FakeServer::regiIdForJob(int jobId) const
{
    // Searches from the newest, so the latest sign-up for the job is returned.
    for (auto it = d->signUps.crbegin(); it != d->signUps.crend(); ++it)
        if (it->jobId == jobId)
            return it->regiId;
    return -1;
}

// --- request handling ---------------------------------------------------------------------

RecordedRequest FakeServer::Private::record(const QHttpServerRequest &request) const
{
    RecordedRequest r;
    const QMetaEnum methods = QMetaEnum::fromType<QHttpServerRequest::Method>();
    // The method enum's key name is uppercased, for example the Get key → "GET".
    r.method = QByteArray(methods.valueToKey(int(request.method()))).toUpper();
    r.path = request.url().path(QUrl::FullyDecoded);
    for (const auto &h : request.headers()) {
        const QByteArray name = h.first.toLower();
        // Repeated headers are joined with ", " under their lowercased name.
        if (r.headers.contains(name))
            r.headers[name] += ", " + h.second;
        else
            r.headers.insert(name, h.second);
    }
    // The still-encoded query is parsed, so each escape is decoded exactly once by
    // parseUrlEncoded.
    r.query = parseUrlEncoded(request.url().query(QUrl::FullyEncoded).toUtf8());
    r.body = request.body();
    r.contentType = r.header("content-type");
    const QByteArray mime = r.contentType.split(';').first().trimmed().toLower();
    if (mime == "application/x-www-form-urlencoded") {
        r.form = parseUrlEncoded(r.body);
    } else if (mime == "multipart/form-data") {
        r.parts = parseMultipart(r.body, headerParam(r.contentType, "boundary"));
        // Multipart fields without a file are copied into form, so param() finds them the same way
        // as urlencoded fields.
        for (const auto &p : std::as_const(r.parts))
            if (p.fileName.isEmpty())
                r.form.append({QString::fromUtf8(p.name), QString::fromUtf8(p.body)});
    }
    return r;
}

void FakeServer::Private::handle(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const RecordedRequest req = record(request);
    // Every request is logged before any fault applies, so faulted and dropped requests still
    // appear in requests().
    log.append(req);

    Fault fault;
    bool hasFault = false;
    RecordedRequest routed = req; // the path the reply is made for
    // The prefix must be followed by a slash, so "/slow" matches "/slow/v1/api/stu/login" but not
    // "/slowness". Only the path the reply is built for loses the prefix: "/slow/v1/api/stu/login"
    // → "/v1/api/stu/login". The log keeps the full path.
    for (auto p = prefixFaults.cbegin(); p != prefixFaults.cend(); ++p) {
        if (req.path.startsWith(p.key() + QLatin1Char('/'))) {
            routed.path = req.path.mid(p.key().size());
            fault = p.value();
            hasFault = true;
            break;
        }
    }
    // A pending next fault overrides a prefix fault, but the prefix is still stripped from the
    // routed path.
    if (nextFault && req.path.startsWith(nextFault->first)) {
        fault = nextFault->second;
        hasFault = true;
        nextFault.reset();
    }
    // Per-path faults are skipped when another fault was already chosen, and they match the raw
    // path. Positive times count down, and the fault is removed when it reaches 0. Times of 0 or
    // less keep the fault for good.
    auto it = hasFault ? faults.end() : faults.find(req.path);
    if (it != faults.end()) {
        fault = *it;
        hasFault = true;
        if (it->times > 0 && --it->times == 0)
            faults.erase(it);
    }
    // The reply is built even for HugeBody faults that never send it, so stateful writes still
    // take effect.
    const Reply reply = replyFor(routed, hasFault ? &fault : nullptr);
    const bool closeAfter = req.header("connection").toLower() == "close";

    // The signal is emitted after the reply is built, so listeners already see the state this
    // request changed.
    emit q->requestReceived(req);

    if (fault.kind == Fault::HugeBody) {
        ++openHugeBodies;
        // Counted down once, whichever end closes the connection (or when it is dropped).
        auto counted = std::make_shared<bool>(true);
        const auto closed = [this, counted] {
            if (std::exchange(*counted, false))
                --openHugeBodies;
        };
        QObject::connect(socket, &QTcpSocket::disconnected, q, closed);
        QObject::connect(socket, &QObject::destroyed, q, closed);
        // The stream is counted under the raw request path, including any routing prefix.
        afterDelay(fault.delayMs, socket, [this, fault, path = req.path](QTcpSocket *s) {
            streamHugeBody(s, fault.bodyBytes, fault.framing, fault.contentType, fault.gzip, fault.trickleMs,
                           [this, path](qint64 bytes) { streamed[path] += bytes; });
        });
    } else if (fault.kind == Fault::Trickle) {
        afterDelay(fault.delayMs, socket, [this, reply, path = req.path, everyMs = fault.trickleMs](QTcpSocket *s) {
            trickle(s, reply, path, everyMs);
        });
    } else if (fault.held) {
        // A held reply is written only by release().
        held.append({req.path, QPointer<QTcpSocket>(socket), reply, closeAfter});
    } else {
        // A delay of zero or less writes the reply at once.
        afterDelay(fault.delayMs, socket, [reply, closeAfter](QTcpSocket *s) { write(s, reply, closeAfter); });
    }
}

void FakeServer::Private::afterDelay(int delayMs, QTcpSocket *socket, const std::function<void(QTcpSocket *)> &answer)
{
    if (delayMs <= 0) {
        answer(socket);
        return;
    }
    // Without blocking: other requests are answered meanwhile, and a connection closed meanwhile
    // gets nothing.
    QTimer::singleShot(delayMs, q, [guarded = QPointer<QTcpSocket>(socket), answer] {
        if (guarded)
            answer(guarded);
    });
}

QByteArray FakeServer::Private::head(const Reply &reply, bool closeAfter)
{
    // Content-Length always comes from the body size, even for redirects and empty bodies.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    head += "\r\n";
    return head;
}

void FakeServer::Private::write(QTcpSocket *socket, const Reply &reply, bool closeAfter)
{
    // A close fault writes nothing, and the client sees the connection end without a reply.
    if (reply.close) {
        socket->disconnectFromHost();
        return;
    }
    socket->write(head(reply, closeAfter) + reply.body);
    if (closeAfter)
        socket->disconnectFromHost();
}

void FakeServer::Private::trickle(QTcpSocket *socket, const Reply &reply, const QString &path, int everyMs)
{
    // The connection closes after the last byte, so a keep-alive client never reuses it mid-way.
    socket->write(head(reply, true));
    // Parenting the timer to the socket means it is deleted with the connection.
    auto *tick = new QTimer(socket); // ends with the connection
    auto next = std::make_shared<qsizetype>(0);
    // next is shared so every tick continues where the previous one stopped.
    QObject::connect(tick, &QTimer::timeout, socket, [this, socket, tick, next, body = reply.body, path] {
        // Stopping and disconnecting on the same check ends the transfer both after the last byte
        // and when the client left early.
        if (socket->state() != QAbstractSocket::ConnectedState || *next >= body.size()) {
            tick->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*next)++, 1));
        streamed[path] += 1;
    });
    // Zero or negative intervals become 1 ms.
    tick->start(qMax(1, everyMs));
}

// Faults that replace the whole reply return before any fixture or state is consulted, so those
// requests change no state. HttpStatus and ContentType faults only alter the reply that is
// normally built.
Reply FakeServer::Private::replyFor(const RecordedRequest &req, const Fault *fault)
{
    Reply reply;
    if (fault && fault->kind == Fault::CloseConnection) {
        reply.close = true;
        return reply;
    }
    if (fault && fault->kind == Fault::Envelope) {
        QJsonValue data = fault->data;
        // A 301 envelope without its own data gets the default update address, the data the
        // forced-update reply carries.
        if (data.isUndefined() && fault->code == 301)
            data = QString::fromLatin1(DefaultUpdateAddress);
        reply.body = toBytes(envelope(fault->code, fault->codeInfo, data));
        return reply;
    }
    if (fault && fault->kind == Fault::NotJson) {
        reply.body = "<html><body>502 Bad Gateway</body></html> {not json";
        return reply;
    }
    // The reply keeps status 200 and the JSON content type, with an empty body.
    if (fault && fault->kind == Fault::EmptyBody)
        return reply;
    if (fault && fault->kind == Fault::Redirect) {
        reply.status = fault->httpStatus;
        reply.contentType = "text/html";
        reply.location = fault->location.toEncoded();
        return reply;
    }

    // The routed path decides between API and image, so a prefixed request is answered like the
    // plain one.
    reply = req.path.startsWith(ApiPrefix) ? apiReply(req) : imageReply(req);
    // Demo pages and links point at the server they come from, on whatever port it listens.
    if (reply.body.contains(PagePlaceholder))
        reply.body.replace(PagePlaceholder, q->baseUrl().toString().toUtf8());
    if (fault && fault->kind == Fault::HttpStatus)
        reply.status = fault->httpStatus;
    if (fault && fault->kind == Fault::ContentType)
        reply.contentType = fault->contentType.isEmpty() ? QByteArray("text/html") : fault->contentType;
    return reply;
}

Reply FakeServer::Private::imageReply(const RecordedRequest &req) const
{
    Reply reply;
    // Uploaded pictures come first and are always labelled as JPEG, whatever their bytes are.
    if (const std::optional<QByteArray> uploaded = account.uploadedImage(req.path)) {
        reply.body = *uploaded;
        reply.contentType = "image/jpeg";
        return reply;
    }
    // Example: "/photos/../a.png" cleans to "a.png". A path that still begins with ".." after
    // cleaning is not looked up in the folders.
    const QString rel = QDir::cleanPath(req.path).mid(1);
    // setImage entries match the raw path, while the content type comes from the cleaned name.
    if (const auto image = images.constFind(req.path); image != images.cend()) {
        reply.body = *image;
        reply.contentType = imageContentType(rel);
        return reply;
    }
    if (!rel.startsWith(QLatin1String("..")) && !rel.isEmpty()) {
        // The last loaded folder is searched first, so its file wins over a file of the same name
        // loaded earlier.
        for (auto dir = imageDirs.crbegin(); dir != imageDirs.crend(); ++dir) {
            QFile f(QDir(*dir).filePath(rel));
            if (QFileInfo(f).isFile() && f.open(QIODevice::ReadOnly)) {
                reply.body = f.readAll();
                reply.contentType = imageContentType(rel);
                return reply;
            }
        }
    }
    // A missing image is a plain 404 with an empty body.
    reply.status = 404;
    reply.contentType = "text/plain";
    return reply;
}

// The variant with the most conditions that all hold wins, and a tie goes to the later load order.
// Example: plain, @type=1 and @type=1@city=x exist, and the request has type=1 and city=y. Only
// the first two hold, so @type=1 is chosen.
const Variant *FakeServer::Private::findFixture(const QString &rel, const RecordedRequest &req) const
{
    const auto it = fixtures.constFind(rel);
    if (it == fixtures.cend())
        return nullptr;
    const Variant *best = nullptr;
    for (const Variant &v : *it) {
        bool holds = true;
        for (const auto &c : v.conditions)
            if (conditionValue(req, c.first) != c.second) {
                holds = false;
                break;
            }
        if (!holds)
            continue;
        if (!best || v.conditions.size() > best->conditions.size()
            || (v.conditions.size() == best->conditions.size() && v.order > best->order))
            best = &v;
    }
    return best;
}

QJsonObject FakeServer::Private::fixtureEnvelope(const QString &rel, const RecordedRequest &req, bool *found) const
{
    const Variant *v = findFixture(rel, req);
    *found = v != nullptr;
    // A matching fixture that is not a JSON object still counts as found, with an empty envelope.
    return v ? QJsonDocument::fromJson(v->body).object() : QJsonObject();
}

Reply FakeServer::Private::apiReply(const RecordedRequest &req)
{
    Reply reply;
    // A handler beats a fixed reply for the same path, and both skip fixtures and state.
    if (const auto h = handlers.constFind(req.path); h != handlers.cend()) {
        reply.body = toBytes((*h)(req));
        return reply;
    }
    if (const auto r = replies.constFind(req.path); r != replies.cend()) {
        reply.body = toBytes(*r);
        return reply;
    }

    // For these paths, fixture replies go through applyState or are made up when no fixture
    // exists.
    static const QSet<QString> stateful = {
        QStringLiteral("login"), QStringLiteral("favor/insert"), QStringLiteral("favor/delete/multiple"),
        QStringLiteral("favor/is/exist"), QStringLiteral("favor/sum"), QStringLiteral("favor/list"),
        QStringLiteral("job/regi/insert"), QStringLiteral("express/job/regi/insert"),
        QStringLiteral("job/regi/cancel"), QStringLiteral("job/regi/refuse"), QStringLiteral("job/regi/confirm"),
        QStringLiteral("job/regi/list"), QStringLiteral("job/regi/detail/type"),
        QStringLiteral("microjob/regi/exec"), QStringLiteral("microjob/regi/delete"),
        QStringLiteral("microjob/regi/my"), QStringLiteral("microjob/regi/submit/photo")};
    const QString rel = req.path.mid(ApiPrefix.size());
    if (FakeAccountState::handles(rel)) {
        // Fixtures may differ per logged-in student: "bank/detail@stuPhone=139….json".
        const QString phone = account.phoneOf(req);
        // The lookup adds the student's phone as a stuPhone parameter on a copy of the request, so
        // fixtures with a "stuPhone=..." condition match. The parameter is appended last, so a
        // stuPhone the client itself sent is still the one param() returns.
        reply.body = toBytes(account.reply(rel, req, [this, phone](const QString &path, const RecordedRequest &r) {
            RecordedRequest seen = r;
            if (!phone.isEmpty())
                seen.query.append({QStringLiteral("stuPhone"), phone});
            bool found = false;
            const QJsonObject env = fixtureEnvelope(path, seen, &found);
            return found ? std::optional<QJsonObject>(env) : std::nullopt;
        }));
        return reply;
    }
    const Variant *fixture = findFixture(rel, req);

    if (!stateful.contains(rel)) {
        if (fixture) {
            // The fixture is served byte for byte, not re-encoded, so its formatting and key order
            // reach the client unchanged.
            reply.body = fixture->body;   // served byte for byte
        } else {
            reply.status = 404;
            reply.body = toBytes(envelope(404, QStringLiteral("no fixture for ") + req.path));
        }
        return reply;
    }

    static const QSet<QString> writes = {
        QStringLiteral("favor/insert"), QStringLiteral("favor/delete/multiple"), QStringLiteral("job/regi/insert"),
        QStringLiteral("express/job/regi/insert"), QStringLiteral("job/regi/cancel"),
        QStringLiteral("job/regi/refuse"), QStringLiteral("job/regi/confirm"),
        QStringLiteral("microjob/regi/exec"), QStringLiteral("microjob/regi/delete"),
        QStringLiteral("microjob/regi/submit/photo")};
    QJsonObject env;
    if (fixture) {
        env = QJsonDocument::fromJson(fixture->body).object();
    } else if (writes.contains(rel)) {
        // A write without a fixture simply succeeds, and its state change still happens below.
        env = envelope(200, QStringLiteral("操作成功"));
    } else if (rel == QLatin1String("login") || rel == QLatin1String("favor/is/exist")
               || rel == QLatin1String("favor/sum")) {
        env = envelope(200, QString());   // state fills the data
    } else {
        reply.status = 404;
        reply.body = toBytes(envelope(404, QStringLiteral("no fixture for ") + req.path));
        return reply;
    }
    // A non-200 fixture is served unchanged and changes no state. For example, a failing login
    // fixture issues no token.
    if (env.value(QStringLiteral("code")).toInt() == 200)
        applyState(rel, req, env);
    reply.body = toBytes(env);
    return reply;
}

const Variant *FakeServer::Private::plainFixture(const QString &rel) const
{
    // Only variants without conditions are considered, and the latest loaded one wins. State is
    // seeded from this variant whatever conditions requests carry.
    const Variant *plain = nullptr;
    if (const auto it = fixtures.constFind(rel); it != fixtures.cend())
        for (const Variant &v : *it)
            if (v.conditions.isEmpty() && (!plain || v.order > plain->order))
                plain = &v;
    return plain;
}

// The tasks the student has applied for, as the plain my-tasks fixture lists them.
void FakeServer::Private::seedTaskApplications()
{
    if (taskApplicationsSeeded)
        return;
    // The flag is set even when no fixture exists, so seeding happens at most once.
    taskApplicationsSeeded = true;
    const Variant *mine = plainFixture(QStringLiteral("microjob/regi/my"));
    if (!mine)
        return;
    const QJsonArray items = QJsonDocument::fromJson(mine->body).object().value(QStringLiteral("data")).toObject()
                                 .value(QStringLiteral("list")).toArray();
    for (const QJsonValue &item : items) {
        const QJsonObject task = item.toObject();
        TaskApplication application;
        application.id = task.value(QStringLiteral("id")).toInt();
        application.taskId = task.value(QStringLiteral("jobId")).toInt();
        application.status = task.value(QStringLiteral("status")).toInt();
        taskApplications.append(application);
        fixtureApplicationIds.insert(application.id);
    }
}

FakeServer::Private::TaskApplication *FakeServer::Private::taskApplicationFor(int taskId)
{
    // New applications are prepended, so the newest application for a task is the one found.
    for (TaskApplication &application : taskApplications)
        if (application.taskId == taskId)
            return &application;
    return nullptr;
}

// The task's row in any task-list fixture, which a new application's row of my tasks repeats.
QJsonObject FakeServer::Private::taskListEntry(int taskId) const
{
    // All variants of microjob/list are searched in their stored order, and the first row with the
    // id wins. No match gives an empty object.
    const auto variants = fixtures.constFind(QStringLiteral("microjob/list"));
    if (variants == fixtures.cend())
        return {};
    for (const Variant &v : *variants) {
        const QJsonArray list = QJsonDocument::fromJson(v.body).object().value(QStringLiteral("data")).toObject()
                                    .value(QStringLiteral("list")).toArray();
        for (const QJsonValue &item : list)
            if (item.toObject().value(QStringLiteral("id")).toInt() == taskId)
                return item.toObject();
    }
    return {};
}

// Applying adds an application (7500 with its status when one is held), deleting removes it (so the
// task may be applied for again), a photo submission puts it up for review; my tasks lists what is held.
void FakeServer::Private::applyTaskState(const QString &rel, const RecordedRequest &req, QJsonObject &env)
{
    seedTaskApplications();
    const QString data = QStringLiteral("data");
    if (rel == QLatin1String("microjob/regi/exec")) {
        // The "id" parameter here is the task's id. For delete, "id" names the application
        // instead.
        const int taskId = req.param(QStringLiteral("id")).toInt();
        if (const TaskApplication *held = taskApplicationFor(taskId)) {
            // A repeat application replaces the whole envelope with code 7500 and the status
            // already held.
            env = envelope(7500, QStringLiteral("您已申请过该任务"));
            env.insert(data, QJsonObject{{QStringLiteral("status"), held->status}});
            return;
        }
        TaskApplication application;
        application.id = nextTaskApplicationId++;
        application.taskId = taskId;
        application.status = 0;
        const QJsonObject task = taskListEntry(taskId);
        application.entry = QJsonObject{{QStringLiteral("id"), application.id},
                                        {QStringLiteral("jobId"), taskId},
                                        {QStringLiteral("name"), task.value(QStringLiteral("name"))},
                                        {QStringLiteral("logo"), task.value(QStringLiteral("logo"))},
                                        {QStringLiteral("postMoney"), task.value(QStringLiteral("postMoney"))},
                                        {QStringLiteral("total"), task.value(QStringLiteral("total"))},
                                        {QStringLiteral("offTime"), task.value(QStringLiteral("offTime"))}};
        taskApplications.prepend(application);
    } else if (rel == QLatin1String("microjob/regi/delete")) {
        const int id = req.param(QStringLiteral("id")).toInt();
        // Deleting an unknown id changes nothing, and the reply is still the fixture or success
        // envelope.
        taskApplications.removeIf([id](const TaskApplication &a) { return a.id == id; });
    } else if (rel == QLatin1String("microjob/regi/submit/photo")) {
        const int taskId = req.param(QStringLiteral("jobId")).toInt();
        // Only the newest application for the task is moved to status 1.
        if (TaskApplication *application = taskApplicationFor(taskId))
            application->status = 1;
    } else if (rel == QLatin1String("microjob/regi/my") && env.value(data).isObject()) {
        QHash<int, int> statusById;
        for (const TaskApplication &a : taskApplications)
            statusById.insert(a.id, a.status);
        QJsonObject page = env.value(data).toObject();
        QJsonArray kept;
        // New applications lead the first page of the lists they belong to (-1 all, 0 running, 1 done).
        const QString type = req.param(QStringLiteral("type"));
        const QString pageNum = req.param(QStringLiteral("pageNum"));
        // New applications are only listed on the first page, or when no page number is sent.
        if (pageNum.isEmpty() || pageNum == QLatin1String("1")) {
            for (const TaskApplication &a : taskApplications) {
                if (fixtureApplicationIds.contains(a.id))
                    continue;
                const bool running = a.status == 0 || a.status == 2;
                if (type.isEmpty() || type == QLatin1String("-1") || (type == QLatin1String("0")) == running) {
                    QJsonObject entry = a.entry;
                    entry.insert(QStringLiteral("status"), a.status);
                    kept.append(entry);
                }
            }
        }
        const int added = int(kept.size());
        int removed = 0;
        for (const QJsonValue &item : page.value(QStringLiteral("list")).toArray()) {
            QJsonObject entry = item.toObject();
            const int id = entry.value(QStringLiteral("id")).toInt();
            // Fixture rows whose application was deleted are dropped and counted, so the total can
            // be corrected.
            if (fixtureApplicationIds.contains(id) && !statusById.contains(id)) {
                ++removed;
                continue;
            }
            if (statusById.contains(id))
                entry.insert(QStringLiteral("status"), statusById.value(id));
            kept.append(entry);
        }
        page.insert(QStringLiteral("list"), kept);
        // Example: a fixture count of 12, with one row deleted and two new applications listed,
        // gives 13. The clamp keeps the count from going below 0.
        page.insert(QStringLiteral("count"), qMax(0, page.value(QStringLiteral("count")).toInt() - removed + added));
        env.insert(data, page);
    }
}

void FakeServer::Private::seedFavorites()
{
    if (favoritesSeeded)
        return;
    favoritesSeeded = true;
    const Variant *list = plainFixture(QStringLiteral("favor/list"));
    if (!list)
        return;
    // The favor/list fixture's data is an array of rows, and each row's id is a favorite.
    const QJsonArray items = QJsonDocument::fromJson(list->body).object().value(QStringLiteral("data")).toArray();
    for (const QJsonValue &item : items)
        favorites.insert(item.toObject().value(QStringLiteral("id")).toInt());
}

void FakeServer::Private::applyState(const QString &rel, const RecordedRequest &req, QJsonObject &env)
{
    const auto intParam = [&req](const char *name) { return req.param(QLatin1String(name)).toInt(); };
    const QString data = QStringLiteral("data");

    if (rel == QLatin1String("login")) {
        // Example of the format: "fake-1-0000abcd", the counter followed by 8 random hex digits.
        // Only the latest token is kept here, while the account mapping keeps all of them.
        token = QStringLiteral("fake-%1-%2").arg(++tokenCounter).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        QJsonObject login = env.value(data).toObject();
        // When the fixture lacks a student object, a default one is built, carrying the login
        // phone from loginName.
        if (!login.contains(QStringLiteral("stu"))) {
            login.insert(QStringLiteral("stu"), QJsonObject{
                {QStringLiteral("id"), 10001}, {QStringLiteral("loginName"), QStringLiteral("可乐同学")},
                {QStringLiteral("phone"), req.param(QStringLiteral("loginName"))}, {QStringLiteral("isResume"), 1},
                {QStringLiteral("isBank"), 0}, {QStringLiteral("sex"), 2}, {QStringLiteral("photoscale"), QString()}});
            login.insert(QStringLiteral("ispwd"), 1);
        }
        login.insert(QStringLiteral("token"), token);
        // The loginName parameter is what per-phone account state and stuPhone fixture conditions
        // are keyed by.
        account.loggedIn(token, req.param(QStringLiteral("loginName")));
        env.insert(data, login);
        return;
    }

    if (rel.startsWith(QLatin1String("favor/"))) {
        seedFavorites();
        if (rel == QLatin1String("favor/insert")) {
            favorites.insert(intParam("jobId"));
        } else if (rel == QLatin1String("favor/delete/multiple")) {
            // ids is a JSON array of objects whose id may be a number or a string. Example:
            // [{"id":"12"},{"id":7}] removes favorites 12 and 7.
            const QJsonArray ids = QJsonDocument::fromJson(req.param(QStringLiteral("ids")).toUtf8()).array();
            for (const QJsonValue &v : ids) {
                const QJsonValue id = v.toObject().value(QStringLiteral("id"));
                favorites.remove(id.isString() ? id.toString().toInt() : id.toInt());
            }
        } else if (rel == QLatin1String("favor/is/exist")) {
            env.insert(data, favorites.contains(intParam("jobId")) ? 1 : 0);
        } else if (rel == QLatin1String("favor/sum")) {
            env.insert(data, int(favorites.size()));
        } else if (rel == QLatin1String("favor/list")) {
            // Only fixture rows are filtered, so a job favorited here that has no row in the
            // fixture does not appear.
            QJsonArray kept;
            for (const QJsonValue &item : env.value(data).toArray())
                if (favorites.contains(item.toObject().value(QStringLiteral("id")).toInt()))
                    kept.append(item);
            env.insert(data, kept);
        }
        return;
    }

    if (rel.startsWith(QLatin1String("microjob/regi/"))) {
        applyTaskState(rel, req, env);
        return;
    }

    if (rel == QLatin1String("job/regi/insert") || rel == QLatin1String("express/job/regi/insert")) {
        SignUp s;
        s.regiId = nextRegiId++;
        s.jobId = intParam("jobId");
        // Express sign-ups start at status 1 and ordinary ones at 0. Ids count up from 90001.
        s.status = rel.startsWith(QLatin1String("express")) ? 1 : 0;
        signUps.append(s);
        regiStatus.insert(s.regiId, s.status);
    } else if (rel == QLatin1String("job/regi/cancel")) {
        // Cancel, refuse and confirm record statuses 1, 5 and 4 under the given id, which also
        // works for sign-ups that exist only in fixtures.
        regiStatus.insert(intParam("id"), 1);
    } else if (rel == QLatin1String("job/regi/refuse")) {
        regiStatus.insert(intParam("id"), 5);
    } else if (rel == QLatin1String("job/regi/confirm")) {
        regiStatus.insert(intParam("id"), 4);
    } else if (rel == QLatin1String("job/regi/list")) {
        // Each row's status is overwritten when its regiId has a status set here. Other rows stay
        // as the fixture has them.
        QJsonObject page = env.value(data).toObject();
        QJsonArray list = page.value(QStringLiteral("list")).toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            QJsonObject item = list.at(i).toObject();
            const int regiId = item.value(QStringLiteral("regiId")).toInt();
            if (regiStatus.contains(regiId)) {
                item.insert(QStringLiteral("status"), regiStatus.value(regiId));
                list.replace(i, item);
            }
        }
        page.insert(QStringLiteral("list"), list);
        env.insert(data, page);
    } else if (rel == QLatin1String("job/regi/detail/type")) {
        const int regiId = intParam("regiId");
        QJsonObject detail = env.value(data).toObject();
        // A detail whose data is not an object is left untouched.
        if (regiStatus.contains(regiId) && env.value(data).isObject()) {
            detail.insert(QStringLiteral("status"), regiStatus.value(regiId));
            env.insert(data, detail);
        }
    }
}

} // namespace kelo::fake
