/*
 * Sends every API request on the main thread through the application's network manager. Each
 * finished reply becomes either the server's JSON object or a {code, codeInfo} transport failure
 * dictionary. requestWithMethod stamps the caller's completion with the login count and maps the
 * dictionary into a record through makeReply. requestRawWithMethod moves to the main thread when
 * needed and calls send, which builds the headers and the query, form or multipart body, starts
 * the reply and arms a time-out. On finished, send runs evaluate, then the completion unless its
 * guarded context is gone; the only state every request shares is the optionally installed request
 * timer.
 */
#include "ZRWebClientCore.h"
#include "UploadJpeg.h"

#include "AppContext.h"
#include "NetworkActivity.h"
#include "network/CurlNetworkAccessManager.h"
#include "store/ProjectUtilStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QImage>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <memory>

namespace ZRWebClient {

namespace {

// Set by installRequestTimer. When it is non-null, send creates no QTimer of its own and, for GET
// and POST, asks the transport for no time limit.
RequestTimer *g_requestTimer = nullptr; // main thread only

bool onMainThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    // Also false while no application object exists.
    return app && QThread::currentThread() == app->thread();
}

// ---- Parameters ----

QString scalarText(const QVariant &value)
{
    // Turns one leaf value into its form text: booleans become "1" or "0", and integers print
    // exactly through 64-bit conversion. A null or invalid value gives an empty string, so its key
    // is still sent, as "key=".
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return kelo::RecordMapper::numberText(value.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    // A JSON scalar is unwrapped by its own kind, so a JSON true gives "1" just as a QVariant bool
    // does, and a JSON null gives an empty string.
    case QMetaType::QJsonValue: {
        const QJsonValue v = value.toJsonValue();
        if (v.isDouble())
            return kelo::RecordMapper::numberText(v.toDouble());
        if (v.isBool())
            return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return v.toString();
    }
    default:
        return value.toString();
    }
}

using Pairs = QList<QPair<QString, QString>>;

// Flattens nested values the way form encoders do: lists as key[]=v, maps as key[sub]=v.
void flatten(Pairs &out, const QString &key, const QVariant &value)
{
    // Example: key "a" with {"b": [1, 2]} gives the pairs a[b][]=1 and a[b][]=2. JSON arrays and
    // objects are first turned into variants so they take the same map and list branches below; a
    // JSON scalar is left for scalarText.
    QVariant v = value;
    if (v.typeId() == QMetaType::QJsonValue || v.typeId() == QMetaType::QJsonArray
        || v.typeId() == QMetaType::QJsonObject) {
        const QJsonValue json = v.toJsonValue();
        if (json.isArray() || json.isObject())
            v = json.toVariant();
    }
    if (v.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            flatten(out, key + QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
        return;
    }
    // A QStringList is walked as a list too, so each string becomes its own key[] pair. An empty
    // list or map adds no pair at all, so its key vanishes from the request.
    if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList) {
        const QVariantList list = v.toList();
        for (const QVariant &item : list)
            flatten(out, key + QStringLiteral("[]"), item);
        return;
    }
    out.append({key, scalarText(v)});
}

Pairs flattenParams(const QVariantMap &params)
{
    Pairs pairs;
    // Top-level keys, and the keys of each nested map, come out in ascending order, so the same
    // params always give the same encoding.
    for (auto it = params.cbegin(); it != params.cend(); ++it) // QVariantMap is sorted by key
        flatten(pairs, it.key(), it.value());
    return pairs;
}

// ---- The transport failure ----

int transportCode(QNetworkReply::NetworkError error, bool timedOut)
{
    // The time-out flag wins over the error, because the abort it triggers reports a cancellation.
    if (timedOut)
        return ZRCodeTimedOut;
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return ZRCodeCannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
        return ZRCodeNetworkConnectionLost;
    case QNetworkReply::HostNotFoundError:
        return ZRCodeCannotFindHost;
    case QNetworkReply::TimeoutError:
        return ZRCodeTimedOut;
    case QNetworkReply::OperationCanceledError:
        return ZRCodeCancelled;
    case QNetworkReply::SslHandshakeFailedError:
        return ZRCodeSecureConnectionFailed;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return ZRCodeNotConnectedToInternet;
    case QNetworkReply::TooManyRedirectsError:
        return ZRCodeTooManyRedirects;
    case QNetworkReply::InsecureRedirectError:
        return ZRCodeBadServerResponse; // a redirect to another origin is never followed
    case QNetworkReply::UnknownNetworkError:
        return ZRCodeNetworkConnectionLost;
    case QNetworkReply::ProtocolUnknownError:
        return ZRCodeUnsupportedURL;
    default:
        break;
    }
    // Enum values without a case of their own fall into ranges: the proxy block maps to
    // cannot-connect, and the rest of the protocol block maps to a bad server response.
    if (error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError)
        return ZRCodeCannotConnectToHost;
    if (error >= QNetworkReply::ProtocolUnknownError && error <= QNetworkReply::ProtocolFailure)
        return ZRCodeBadServerResponse;
    return ZRCodeUnknownError;
}

// True when the reply reached HTTP: either no error at all, or an error that only mirrors a 4xx or
// 5xx status. In that case evaluate judges the status itself rather than a transport code.
bool isHttpLevelError(QNetworkReply::NetworkError error)
{
    // 2xx of the enum: HTTP 4xx statuses; 4xx of the enum: HTTP 5xx statuses.
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

bool acceptedContentType(const QByteArray &contentType)
{
    // Compares only the media type, case-insensitively; "Application/JSON; charset=utf-8" is
    // accepted as application/json.
    const QByteArray mime = contentType.split(';').value(0).trimmed().toLower();
    return mime == "application/json" || mime == "text/json" || mime == "text/javascript";
}

// Reads a finished reply into the reply dictionary, or the transport failure dictionary.
QJsonObject evaluate(QNetworkReply *reply, bool timedOut, int *failureCode)
{
    *failureCode = 0;
    // A reply the transport cut, such as one past MaxReplyBytes, is a bad server response whatever
    // status or partial body it carries.
    if (kelo::CurlNetworkAccessManager::wasCut(reply)) {
        *failureCode = ZRCodeBadServerResponse;
        return transportFailure(*failureCode);
    }
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // A missing status attribute means the server never answered at HTTP level, so the transport
    // error is mapped instead.
    if (timedOut || !statusAttr.isValid() || !isHttpLevelError(error)) {
        *failureCode = transportCode(error, timedOut);
        return transportFailure(*failureCode);
    }
    // Examples: a 204 with no body and no type passes the type check but fails as a bad server
    // response because its body is empty; a 200 text/html page fails as undecodable; a top-level
    // JSON array fails as not JSON.
    const int status = statusAttr.toInt();
    const QByteArray body = reply->readAll();
    const QByteArray contentType = reply->rawHeader("Content-Type");
    // The status decides first, then the content type (an empty body without a type passes that).
    if (status < 200 || status > 299) {
        *failureCode = ZRCodeBadServerResponse;
    } else if (!acceptedContentType(contentType) && !(contentType.isEmpty() && body.isEmpty())) {
        *failureCode = ZRCodeCannotDecodeContentData;
    } else if (body.trimmed().isEmpty()) {
        *failureCode = ZRCodeBadServerResponse; // no reply to map: never a null record
    } else {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isObject())
            *failureCode = ZRCodeNotJson;
        else
            return doc.object();
    }
    return transportFailure(*failureCode);
}

// ---- Building the request ----

QHttpMultiPart *buildMultipart(const QVariantMap &params)
{
    // Only the "param" map becomes text fields and only "photos" becomes file parts; no other
    // top-level key of params reaches the body.
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const Pairs fields = flattenParams(params.value(QStringLiteral("param")).toMap());
    for (const auto &field : fields) {
        QHttpPart part;
        QByteArray name = field.first.toUtf8();
        // A double quote in a field name would end the quoted name early, so it is sent as %22.
        name.replace('"', "%22");
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"") + name + '"');
        part.setBody(field.second.toUtf8());
        multi->append(part);
    }
    const QVariantList photos = params.value(QStringLiteral("photos")).toList();
    // n counts every entry, so [image, empty, image] gives photo0.jpg and photo2.jpg.
    for (qsizetype n = 0; n < photos.size(); ++n) {
        const QVariant &entry = photos.at(n);
        QVariant held = entry;
        if (entry.typeId() == QMetaType::QVariantMap || entry.typeId() == QMetaType::QVariantHash)
            held = entry.toMap().value(QStringLiteral("image"));
        QByteArray jpeg;
        if (held.typeId() == QMetaType::QByteArray) {
            jpeg = held.toByteArray(); // encoded by the caller
        } else if (held.typeId() == QMetaType::QImage && !held.value<QImage>().isNull()) {
            jpeg = uploadJpeg(held.value<QImage>());
        }
        if (jpeg.isEmpty())
            continue; // gives no part but keeps its number
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"article[image]\"; filename=\"photo")
                           + QByteArray::number(n) + ".jpg\"");
        part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/jpg"));
        part.setBody(jpeg);
        multi->append(part);
    }
    return multi;
}

// Used only in the log line, where Upload appears as a multipart POST.
const char *methodName(ZRRequestMethod method)
{
    switch (method) {
    case ZRRequestMethod::Get:
        return "GET";
    case ZRRequestMethod::Post:
        return "POST";
    case ZRRequestMethod::Upload:
        return "POST multipart";
    }
    return "?";
}

void send(ZRRequestMethod method, const QString &path, const QVariantMap &params, QPointer<QObject> context,
          bool guarded, RawSuccess success, UploadProgress progress, ZRRequestKind kind)
{
    QNetworkAccessManager *manager = kelo::AppContext::networkManager();

    QNetworkRequest request;
    request.setRawHeader("um_device_token", ProjectUtil::getUMengDeviceToken().toUtf8());
    // The upload time-out also serves as the stall limit handed to the transport below.
    const int timeoutMs = method == ZRRequestMethod::Upload ? UploadTimeoutMs : RequestTimeoutMs;
    request.setRawHeader("access_version", ProjectUtil::getCurrentAppVersion().toUtf8());
    const QString token = ProjectUtil::getToken();
    if (!token.isEmpty())
        request.setRawHeader("access_token", token.toUtf8());
    // Same origin only: the token header must never follow a redirect to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Replies are never read from or written to the cache, so each call reaches the server and no
    // reply is stored.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The transport itself ends a transfer past the cap or its time, whatever the server does and
    // however busy this thread is; the timer below is the same rule as the completion sees it.
    request.setAttribute(kelo::CurlNetworkAccessManager::MaxBytesAttribute, MaxReplyBytes);
    // An upload gets no overall transport limit, only a stall limit, because a large body may take
    // minutes to go out.
    if (method == ZRRequestMethod::Upload) {
        request.setAttribute(kelo::CurlNetworkAccessManager::TimeLimitAttribute, 0);
        request.setAttribute(kelo::CurlNetworkAccessManager::StallLimitAttribute, UploadTimeoutMs);
    } else {
        // A request timer of the caller's own decides alone when a request has taken too long.
        request.setAttribute(kelo::CurlNetworkAccessManager::TimeLimitAttribute,
                             g_requestTimer ? 0 : RequestTimeoutMs);
    }

    QByteArray address = kelo::AppContext::apiBaseUrl().toUtf8() + path.toUtf8();
    // An upload carries its fields in the multipart body, so nothing is encoded for its URL.
    const QByteArray encoded = percentEncodedParams(method == ZRRequestMethod::Upload ? QVariantMap() : params);

    // The log never carries values: a URL without its query, header names, parameter names.
    ProjectUtil::showLog(QStringLiteral("%1 %2 headers: um_device_token, access_version%3 params: %4")
                             .arg(QString::fromLatin1(methodName(method)), QString::fromUtf8(address),
                                  token.isEmpty() ? QString() : QStringLiteral(", access_token"),
                                  QStringList(params.keys()).join(QLatin1Char(','))));

    // Shown here and hidden again in the finished handler, or at once below if no reply was
    // created.
    kelo::AppContext::networkActivity()->setVisible(true);

    QNetworkReply *reply = nullptr;
    switch (method) {
    case ZRRequestMethod::Get:
        // The query is appended to the already encoded address, joined with & when the path
        // already holds a query.
        if (!encoded.isEmpty())
            address += (address.contains('?') ? '&' : '?') + encoded;
        // StrictMode gives an invalid URL for badly encoded input instead of repairing it.
        request.setUrl(QUrl::fromEncoded(address, QUrl::StrictMode));
        reply = manager->get(request);
        break;
    case ZRRequestMethod::Post:
        request.setUrl(QUrl::fromEncoded(address, QUrl::StrictMode));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
        reply = manager->post(request, encoded);
        break;
    case ZRRequestMethod::Upload: {
        request.setUrl(QUrl::fromEncoded(address, QUrl::StrictMode));
        QHttpMultiPart *multi = buildMultipart(params);
        reply = manager->post(request, multi);
        // From here the reply owns the multipart body, so the body is freed when the reply is
        // deleted.
        multi->setParent(reply);
        if (progress && reply) {
            QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                             [context, guarded, progress](qint64 sent, qint64 total) {
                                 // A guarded call whose context is gone reports no progress, but
                                 // the request itself keeps running.
                                 if (guarded && !context)
                                     return;
                                 progress(sent, total);
                             });
        }
        break;
    }
    }
    if (!reply) {
        kelo::AppContext::networkActivity()->setVisible(false);
        return;
    }
    // Marks writes for the activity tracker by the request's kind, whatever its HTTP method.
    if (kind == ZRRequestKind::Write)
        kelo::NetworkActivity::markWrite(reply);
    kelo::AppContext::networkActivity()->began(reply);

    // GET and POST must be answered within their time-out. An upload only must not stall that
    // long while its body goes out, so every byte sent starts its time-out again (a large
    // submission on a slow link may take minutes); once the last byte is sent, the answer has one
    // time-out in all, however it trickles in. Each start has its own number: an earlier one
    // passing does nothing.
    auto armed = std::make_shared<quint64>(0);
    // Builds the expiry for one arm number. Example: arm gives 1 and progress re-arms to 2; when
    // expiry 1 fires, *armed is 2, so it does nothing. The QPointer keeps an expiry from touching
    // a reply that is already deleted.
    const auto expireFor = [guardedReply = QPointer<QNetworkReply>(reply), armed](quint64 number) {
        return [guardedReply, armed, number] {
            if (*armed != number || !guardedReply || guardedReply->isFinished())
                return; // restarted since, or answered in time
            // The flag is set before abort so that evaluate reports ZRCodeTimedOut instead of the
            // cancellation the abort produces.
            guardedReply->setProperty("kelo_timedOut", true);
            guardedReply->abort();
        };
    };
    QTimer *timer = nullptr;
    // With no installed timer, a single-shot QTimer parented to the reply is restarted on each
    // arm. Its expiry always uses the current number, so restarting the timer is what discards the
    // earlier start.
    if (!g_requestTimer) {
        timer = new QTimer(reply);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5% early
        QObject::connect(timer, &QTimer::timeout, reply, [expireFor, armed] { expireFor(*armed)(); });
    }
    // Each arm takes a new number before it starts, so only the latest start can abort the reply.
    const auto arm = [reply, timer, timeoutMs, armed, expireFor] {
        const quint64 number = ++*armed;
        if (timer)
            timer->start(timeoutMs);
        else if (g_requestTimer)
            g_requestTimer->start(timeoutMs, reply, expireFor(number));
    };
    arm();
    if (method == ZRRequestMethod::Upload) {
        // A repeated figure is no progress; nothing after the last byte is.
        auto sent = std::make_shared<qint64>(0);
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [arm, sent](qint64 bytes, qint64 total) {
            // Example with a total of 1000: reports of 400 and then 1000 each re-arm. A repeated
            // 1000 is ignored, and once 1000 is recorded no later report re-arms, so the answer
            // gets a single time-out.
            if (bytes <= *sent || (total > 0 && *sent >= total))
                return;
            *sent = bytes;
            arm();
        });
    }

    // Measures from just after the request went out; used only in the failure log.
    QElapsedTimer sent;
    sent.start();
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, timer, path, context, guarded, success, sent] {
        // Stopped first so that a late expiry cannot abort a reply that is being evaluated.
        if (timer)
            timer->stop();
        int failureCode = 0;
        const QJsonObject dict = evaluate(reply, reply->property("kelo_timedOut").toBool(), &failureCode);
        // Deleted later rather than now because this slot runs inside the reply's own signal; the
        // captured pointer stays valid until control returns to the event loop.
        reply->deleteLater();
        kelo::AppContext::networkActivity()->setVisible(false);
        if (failureCode != 0)
            ProjectUtil::showLog(QStringLiteral("%1 failed: %2 after %3 ms").arg(path).arg(failureCode).arg(sent.elapsed()));
        else
            ProjectUtil::showLog(QStringLiteral("%1 replied code %2").arg(path).arg(dict.value(QLatin1String("code")).toInt()));
        // The log and the activity indicator are handled even when the screen is gone; only the
        // completion is skipped.
        if (guarded && !context)
            return; // the screen is gone
        if (success)
            success(dict);
    });
}

} // namespace

void installRequestTimer(RequestTimer *timer) { g_requestTimer = timer; }

// codeInfo is the time-out text for ZRCodeTimedOut and the general network text for every other
// code.
QJsonObject transportFailure(int code)
{
    QJsonObject dict;
    dict.insert(QStringLiteral("code"), code);
    dict.insert(QStringLiteral("codeInfo"), code == ZRCodeTimedOut ? ZRTimedOutText() : ZRNetworkFailureText());
    return dict;
}

QByteArray percentEncodedParams(const QVariantMap &params)
{
    QByteArray out;
    const Pairs pairs = flattenParams(params);
    for (const auto &pair : pairs) {
        // Pairs are joined by &, with no leading or trailing separator; empty params give an empty
        // array.
        if (!out.isEmpty())
            out += '&';
        // Only the unreserved characters stay raw; "+" in particular is sent as %2B.
        out += QUrl::toPercentEncoding(pair.first);
        out += '=';
        out += QUrl::toPercentEncoding(pair.second);
    }
    return out;
}

ZRReply makeReply(const RecordType &type, const QJsonObject &dict)
{
    const ZRResponse envelope = kelo::RecordMapper::fromJson<ZRResponse>(dict);
    // Only the envelope's code is read here. The force-update code, or a type with no maker, maps
    // as ZRNomalResponse whatever type the caller asked for.
    if (envelope.code == ZRCodeForceUpdate || !type.make)
        return detail::makeRecord<ZRNomalResponse>(dict);
    return type.make(dict);
}

void dealWithResponse(const QJsonObject &dict, const RecordType &type, QObject *context, Success success)
{
    // Guarding already happened where the request completed, so the context is not needed here.
    Q_UNUSED(context);
    if (!success)
        return;
    success(makeReply(type, dict));
}

void requestRawWithMethod(ZRRequestMethod method, const QString &path, const QVariantMap &params,
                          QObject *context, RawSuccess success, UploadProgress progress, ZRRequestKind kind)
{
    // The QPointer is made here, on the caller's thread. guarded records whether any context was
    // given, so a null context means no guard rather than a context that is already gone.
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    if (!onMainThread()) {
        // A network manager off the main thread never delivers: hand the whole call over.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [=] { send(method, path, params, guard, guarded, success, progress, kind); }, Qt::QueuedConnection);
        return;
    }
    send(method, path, params, guard, guarded, std::move(success), std::move(progress), kind);
}

Success stampedWithLoginCount(Success success)
{
    if (!success)
        return success;
    // The count is read once, now, and copied into every reply this completion receives.
    return [success = std::move(success), logins = ProjectUtil::loginCount()](const ZRReply &reply) {
        ZRReply stamped = reply;
        stamped.setLoginCountWhenSent(logins);
        success(stamped);
    };
}

void requestWithMethod(ZRRequestMethod method, const QString &path, const QVariantMap &params,
                       const RecordType &type, QObject *context, Success success, UploadProgress progress,
                       ZRRequestKind kind)
{
    // Stamped before sending so the count is the one taken at send time. The raw completion passes
    // nullptr as the context because send has already dropped the call if the context was
    // destroyed.
    success = stampedWithLoginCount(std::move(success));
    requestRawWithMethod(
        method, path, params, context,
        [type, success](const QJsonObject &dict) { dealWithResponse(dict, type, nullptr, success); },
        std::move(progress), kind);
}

} // namespace ZRWebClient
