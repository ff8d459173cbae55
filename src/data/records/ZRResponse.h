#pragma once
// The reply envelope every server reply shares, the raw reply record, the reply codes and the
// request methods.
#include <QJsonValue>
#include <QMetaType>
#include <QObject>
#include <QString>

// Base of every reply record. A record whose name ends in Response derives from it, declares its
// own Q_GADGET and adds exactly one property, `data`.
struct ZRResponse {
    Q_GADGET
    Q_PROPERTY(int code MEMBER code)
    Q_PROPERTY(QString codeInfo MEMBER codeInfo)
    Q_PROPERTY(int dataId MEMBER dataId)
public:
    int code = 0;
    QString codeInfo;
    int dataId = 0;
    bool operator==(const ZRResponse &) const = default;
};

// The reply of every endpoint without a record of its own, and of every code 301 reply whatever the
// endpoint: `data` is the JSON value as received (Undefined when the reply had none).
struct ZRNomalResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(QJsonValue data MEMBER data)
public:
    QJsonValue data = QJsonValue(QJsonValue::Undefined);
    bool operator==(const ZRNomalResponse &) const = default;
};

// Reply codes from the server.
inline constexpr int ZRCodeSuccess = 200;
inline constexpr int ZRCodeForceUpdate = 301;
// 302, 303 and 304 all mean the session was lost (the account signed in elsewhere); treat them alike.
inline constexpr int ZRCodeSessionLost = 302;
inline constexpr int ZRCodeSessionLostAlt1 = 303;
inline constexpr int ZRCodeSessionLostAlt2 = 304;
inline constexpr bool isSessionLost(int code) { return code == 302 || code == 303 || code == 304; }
// Only the task-apply request: applied before; data.status is that application's state.
inline constexpr int ZRCodeTaskAlreadyApplied = 7500;

// Codes of the transport failure reply, made by the request core itself. Negative like the
// platform's URL-loading errors (so they never meet a server code such as 301 or 302), plus the
// JSON reader's 3840 for a body that is not a JSON object.
inline constexpr int ZRCodeUnknownError = -1;
inline constexpr int ZRCodeCancelled = -999;
inline constexpr int ZRCodeBadURL = -1000;
inline constexpr int ZRCodeTimedOut = -1001;
inline constexpr int ZRCodeUnsupportedURL = -1002;
inline constexpr int ZRCodeCannotFindHost = -1003;
inline constexpr int ZRCodeCannotConnectToHost = -1004;
inline constexpr int ZRCodeNetworkConnectionLost = -1005;
inline constexpr int ZRCodeTooManyRedirects = -1007;
inline constexpr int ZRCodeNotConnectedToInternet = -1009;
inline constexpr int ZRCodeBadServerResponse = -1011;       // status outside 200-299, empty body, refused redirect
inline constexpr int ZRCodeCannotDecodeContentData = -1016; // content type not accepted
inline constexpr int ZRCodeSecureConnectionFailed = -1200;
inline constexpr int ZRCodeNotJson = 3840;                  // body is not a JSON object

// The two texts of the transport failure reply.
inline QString ZRTimedOutText() { return QStringLiteral("vez，你的网络超时了！"); }
inline QString ZRNetworkFailureText() { return QStringLiteral("vez，你的网络不给力哦！"); }

// How a request goes out. Only these three exist, so an unknown method cannot be asked for.
enum class ZRRequestMethod {
    Get = 0,    // parameters percent-encoded in the query; 6 s
    Post = 1,   // parameters as an x-www-form-urlencoded body; 6 s
    Upload = 2, // multipart form: fields of params["param"], one JPEG part per params["photos"] entry; 60 s
};
