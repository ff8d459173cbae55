#pragma once
// The request core of ZRWebClient: every server exchange goes through requestWithMethod.
//
// Writing an endpoint operation: declare it in ZRWebClientEndpoints.h and add one line to
// ZRWebClientEndpoints.cpp naming the method, the path and the reply record:
//
//     KELO_OPERATION(getJobListWithParams, Get, Read, "job/search/pt", ZRJobListResponse)
//
// which sends requestWithMethod<ZRJobListResponse>(ZRRequestMethod::Get,
// QStringLiteral("/v1/api/stu/job/search/pt"), params, context, std::move(success)).
//
// Uploads use ZRRequestMethod::Upload with params {"param": QVariantMap of form fields,
// "photos": QVariantList}; each "photos" entry that is a QImage, or a QVariantMap holding a QImage
// under "image", becomes a part "article[image]" named photo<n>.jpg (n = the entry's position,
// also counted for entries that give no part), type image/jpg, JPEG at full quality. An entry may
// also be the JPEG bytes already encoded (a QByteArray, or one under "image"), so a screen can
// encode off the main thread. An upload can report its progress (bytes sent of the total).
//
// A combined request starts its parts on the raw road and, once all are in, builds one dictionary
// and hands it to dealWithResponse<TheirRecord>(dict, context, success).
//
// Guarantees for every completion:
//  - it runs at most once, on the main thread, and never after `context` was destroyed
//    (pass the screen; nullptr means no guard, for app-lifetime callers and for a completion
//    that guards itself, such as a screen's ModelController::outlivingReply);
//  - a transport failure arrives as a reply with one of the ZRCode... transport codes and the text
//    "vez，你的网络超时了！" (ZRCodeTimedOut) or "vez，你的网络不给力哦！";
//  - code 301 always arrives as ZRNomalResponse with the update address in data;
//  - the reply is never null, and it knows which keys of its `data` were present (ZRReply::has).
// Calls may come from any thread: the request itself is always made on the main thread.
#include "ZRReply.h"
#include "core/RecordMapper.h"
#include "records/ZRResponse.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <type_traits>

namespace ZRWebClient {

using Success = std::function<void(const ZRReply &)>;
// The raw road: the reply dictionary itself (the transport failure dictionary on failure).
using RawSuccess = std::function<void(const QJsonObject &)>;
// Bytes of an upload's body sent so far, of its total; on the main thread, never after the context.
using UploadProgress = std::function<void(qint64 sent, qint64 total)>;

// A reply record type, as the core needs it at run time.
struct RecordType {
    QMetaType type;
    ZRReply (*make)(const QJsonObject &dict) = nullptr;
};

// Turns a reply dictionary into a record of the named type (ZRNomalResponse for code 301).
ZRReply makeReply(const RecordType &type, const QJsonObject &dict);

namespace detail {
template <class T>
ZRReply makeRecord(const QJsonObject &dict)
{
    T record;
    kelo::RecordMapper::fill(record, dict);
    return ZRReply::make(std::move(record), ZRReply::presenceOf(dict.value(QLatin1String("data"))));
}
} // namespace detail

template <class T>
RecordType recordType()
{
    static_assert(std::is_base_of_v<ZRResponse, T>, "a reply record derives from ZRResponse");
    return RecordType{QMetaType::fromType<T>(), &detail::makeRecord<T>};
}

// Whether a request changes something on the server (a write) or only asks (a read), whatever
// its HTTP method: the taps that began a write wait for it (see PressClock).
enum class ZRRequestKind { Read, Write };

// Sends one request; `success` receives the reply dictionary. The heart of both roads.
void requestRawWithMethod(ZRRequestMethod method, const QString &path, const QVariantMap &params,
                          QObject *context, RawSuccess success, UploadProgress progress = {},
                          ZRRequestKind kind = ZRRequestKind::Read);

// Sends one request and delivers the reply as a record of type T.
void requestWithMethod(ZRRequestMethod method, const QString &path, const QVariantMap &params,
                       const RecordType &type, QObject *context, Success success, UploadProgress progress = {},
                       ZRRequestKind kind = ZRRequestKind::Read);

template <class T>
void requestWithMethod(ZRRequestMethod method, const QString &path, const QVariantMap &params,
                       QObject *context, Success success, UploadProgress progress = {},
                       ZRRequestKind kind = ZRRequestKind::Read)
{
    requestWithMethod(method, path, params, recordType<T>(), context, std::move(success), std::move(progress), kind);
}

// Maps one reply dictionary and calls `success` once, at once on the calling thread (the main
// thread); nothing when `success` is empty. `context` is the caller's, alive at this call; it is
// taken for the same shape as every operation.
void dealWithResponse(const QJsonObject &dict, const RecordType &type, QObject *context, Success success);

template <class T>
void dealWithResponse(const QJsonObject &dict, QObject *context, Success success)
{
    dealWithResponse(dict, recordType<T>(), context, std::move(success));
}

// `success` with every reply stamped with the login count taken now, as the request goes out
// (ZRReply::loginCountWhenSent). requestWithMethod and the combined requests stamp this way.
Success stampedWithLoginCount(Success success);

// The transport failure dictionary for one of the transport codes: {code, codeInfo} only.
QJsonObject transportFailure(int code);

// The request's query or form body: every key and value percent-encoded (also "+", "/", "&", "="),
// keys in order, numbers without exponents, lists as key[]=v, maps as key[sub]=v.
QByteArray percentEncodedParams(const QVariantMap &params);

// Every request runs under a time-out: 6 s for the whole of a GET or POST; for an upload, 60 s of
// no progress while its body goes out (each byte sent starts it again), then 60 s for the whole
// answer once the body is sent. A request not answered by then fails with ZRCodeTimedOut.
inline constexpr int RequestTimeoutMs = 6000;
inline constexpr int UploadTimeoutMs = 60000;

// The timer the time-outs run on: a real one unless another is installed, so a test can read the
// time-out each request asked for and make it pass without waiting. An installed timer decides
// alone: the transport then sets no time limit of its own on the API's requests.
class RequestTimer {
public:
    virtual ~RequestTimer() = default;
    // Calls `expire` once, `ms` from now, on the main thread; never after `owner` is destroyed.
    // The core ignores an expiry that comes after its request was answered, and one that an
    // upload's progress has started again since.
    virtual void start(int ms, QObject *owner, std::function<void()> expire) = 0;
};
// Not owned; nullptr goes back to the real timer. Main thread only.
void installRequestTimer(RequestTimer *timer);

// The largest reply body taken (the largest real reply is under 100 KB). A reply that announces or
// delivers more is aborted and fails with ZRCodeBadServerResponse.
inline constexpr qint64 MaxReplyBytes = 8 * 1024 * 1024;

} // namespace ZRWebClient
