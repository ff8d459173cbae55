// Every endpoint operation against the fake server: what goes out (method, path, content type,
// parameters as the server decoded them) and what comes back (the record type, and every field of
// the fixture reply read back from it, nested records and lists included).
#include "AppContext.h"
#include "TestSupport.h"
#include "client/ZRWebClient.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSequentialIterable>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace ZRWebClient;
using kelo::fake::RecordedRequest;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// One parameter: the value a screen puts in, and the text the server must decode from the wire.
struct Param {
    // The key the parameter has in the QVariantMap given to the client call.
    QString key;
    // The value handed to the client. Its type (int, double, string, map or image list) checks the
    // client's conversion to wire text.
    QVariant value;
    // The decoded text expected on the server. It is empty for multipart parameters, whose
    // expectation is built from the nested "param" map instead.
    QString sent;
};

// One endpoint operation, together with everything the fake server should receive for it and the
// record it should return.
struct Row {
    const char *name;
    // The operation under test. op() brings every operation to this one signature so they all fit
    // the table.
    std::function<void(const QVariantMap &, QObject *, Success)> call;
    QByteArray method;      // GET, POST
    QString path;           // under /v1/api/stu/
    QByteArray contentType; // start of the request's content type; empty for a GET
    QList<Param> params;
    // The reply's expected record type. everyOperation compares it with the reply's meta type and
    // reads its properties through its meta-object.
    QMetaType record;
    QString fixture;        // the fixture file the reply comes from (variants included)
    // Defaults to empty, so only upload rows need to set it. It is compared, in order, with the
    // names of the parts that carry a file name.
    QStringList files = {}; // uploads: the file names of the parts, in order
};

// Shorthand that keeps each table row short.
template <class T>
QMetaType type() { return QMetaType::fromType<T>(); }

using Op = void (*)(const QVariantMap &, QObject *, Success);
using Bare = void (*)(QObject *, Success);

// The Bare overload wraps a call that takes no parameter map, taking the map and ignoring it.
// Overload resolution picks the overload from the function's own signature.
std::function<void(const QVariantMap &, QObject *, Success)> op(Op f) { return f; }
std::function<void(const QVariantMap &, QObject *, Success)> op(Bare f)
{
    return [f](const QVariantMap &, QObject *context, Success success) { f(context, std::move(success)); };
}

const QByteArray Get = "GET";
const QByteArray Post = "POST";
const QByteArray Form = "application/x-www-form-urlencoded";
// Content types are checked by prefix, because a multipart type carries a boundary after this
// text.
const QByteArray Multipart = "multipart/form-data";

// Indented JSON text for array- or object-valued parameters. The same string is both sent and
// expected, so the check is that the client passes the string through unchanged. Any value that is
// not an array comes out as an object document.
QString prettyJson(const QJsonValue &value)
{
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(doc.toJson(QJsonDocument::Indented));
}

// A small solid image. The upload check decodes each file part as JPEG and requires this 24×16
// size.
QImage photo(QRgb color)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Built once, on the first call, as function-local statics. everyOperation_data and everyOperation
// therefore index the same list, and row indexes mean the same thing in both.
const QList<Row> &rows()
{
    static const QString versions = prettyJson(QJsonArray{QJsonObject{{"tableName", "v1jobtype"}, {"tableVer", 5}},
                                                          QJsonObject{{"tableName", "v1jobpayunit"}, {"tableVer", 3}}});
    static const QString favouriteIds = prettyJson(QJsonArray{QJsonObject{{"type", 1}, {"id", 1001}}});
    static const QString rollCall = prettyJson(QJsonObject{
        {"leaderId", 10086}, {"jobId", 2001}, {"stuIds", "10087,10089"}, {"assistIds", "10088"}});
    // Opaque password strings; the client must send them unchanged.
    static const QString md5 = QStringLiteral("e10adc3949ba59abbe56e057f20f883e");
    static const QString md5New = QStringLiteral("fcea920f7412b5da7be0cf42b8c93759");
    // The nested "param" maps of the two upload rows. Their keys become the plain form fields of a
    // multipart request.
    static const QVariantMap avatarParam{{"id", 10086}};
    static const QVariantMap taskParam{{"jobId", 301}};

    // Grouped by screen area. Two rows share the path job/regi/detail/type, which is why there are
    // 56 names but 55 paths. The second of them reads the variant fixture
    // "job/regi/detail/type@type=2". The last row mixes an image, a string and a map holding an
    // image, so only parts 0 and 2 carry files.
    static const QList<Row> table = {
        // start-up, cities, dictionaries
        {"syncLocalDBWithParams", op(syncLocalDBWithParams), Post, "dict/sync", Form,
         {{"versions", versions, versions}}, type<ZRNomalResponse>(), "dict/sync"},
        {"getCityInfoWithParams", op(getCityInfoWithParams), Get, "city/coordinate", {},
         {{"lon", 117.227239, "117.227239"}, {"lat", 31.820587, "31.820587"}}, type<ZRCityInfoResponse>(), "city/coordinate"},
        {"getCityListSuccess", op(getCityListSuccess), Get, "city/list", {}, {}, type<ZRCityListResponse>(), "city/list"},
        {"getStartAdSuccess", op(getStartAdSuccess), Get, "apk/start", {}, {}, type<ZRStartAdResponse>(), "apk/start"},
        // jobs, employers, banners
        {"getJobListWithParams", op(getJobListWithParams), Get, "job/search/pt", {},
         {{"cityId", 126, "126"}, {"jobtypes", "3|5", "3|5"}, {"areas", "", ""}, {"pattern", "1", "1"},
          {"pageNum", 1, "1"}, {"pageSize", 10, "10"}}, type<ZRJobListResponse>(), "job/search/pt"},
        {"searchJobListWithParams", op(searchJobListWithParams), Get, "job/search/all", {},
         {{"cityId", 126, "126"}, {"pageNum", 1, "1"}, {"pageSize", 10, "10"}, {"query", "奶茶 店员&夜班", "奶茶 店员&夜班"},
          {"jobTypes", "3", "3"}}, type<ZRJobListResponse>(), "job/search/all"},
        {"getNearByJobListWithParams", op(getNearByJobListWithParams), Get, "job/search/nearby", {},
         {{"lat", 31.846312, "31.846312"}, {"lon", 117.247855, "117.247855"}}, type<ZRJobListResponse>(), "job/search/nearby"},
        {"getHotJobsWithParams", op(getHotJobsWithParams), Get, "hotsk/typeone", {},
         {{"cityId", 126, "126"}}, type<ZRNomalResponse>(), "hotsk/typeone"},
        {"registerJobWithParams", op(registerJobWithParams), Get, "job/regi/insert", {},
         {{"jobId", 1001, "1001"}}, type<ZRNomalResponse>(), "job/regi/insert"},
        {"addFavoriteJobWithParams", op(addFavoriteJobWithParams), Get, "favor/insert", {},
         {{"jobId", 1002, "1002"}, {"stuId", 10086, "10086"}, {"type", 1, "1"}}, type<ZRNomalResponse>(), "favor/insert"},
        {"deleteFavoriteJobWithParams", op(deleteFavoriteJobWithParams), Post, "favor/delete/multiple", Form,
         {{"ids", favouriteIds, favouriteIds}, {"stuId", 10086, "10086"}, {"type", 1, "1"}}, type<ZRNomalResponse>(),
         "favor/delete/multiple"},
        {"getRecommendJobListWithParams", op(getRecommendJobListWithParams), Get, "job/home", {},
         {{"cityId", 126, "126"}, {"pageNum", 1, "1"}, {"pageSize", 10, "10"}}, type<ZRJobListResponse>(), "job/home"},
        {"getBannerListWithParams", op(getBannerListWithParams), Get, "banner/list", {},
         {{"position", 0, "0"}, {"cityId", 126, "126"}}, type<ZRBannerResponse>(), "banner/list"},
        {"getJobDetailWithParams", op(getJobDetailWithParams), Get, "job/detail", {},
         {{"jobId", 1001, "1001"}, {"type", 1, "1"}, {"stuId", 10086, "10086"}}, type<ZRJobDetailResponse>(), "job/detail"},
        {"getSimilarJobListWithParams", op(getSimilarJobListWithParams), Get, "job/similar", {},
         {{"jobId", 1001, "1001"}, {"type", 1, "1"}}, type<ZRSimilarJobResponse>(), "job/similar"},
        {"getJobIsFavoriteWithParams", op(getJobIsFavoriteWithParams), Get, "favor/is/exist", {},
         {{"jobId", 1001, "1001"}, {"type", 1, "1"}, {"stuId", 10086, "10086"}}, type<ZRNomalResponse>(), "favor/is/exist"},
        {"getCorpDetailWithParams", op(getCorpDetailWithParams), Get, "corp/item", {},
         {{"corpId", 501, "501"}}, type<ZRCorpDetailResponse>(), "corp/item"},
        {"getCorpJobsWithParams", op(getCorpJobsWithParams), Get, "corp/job/list", {},
         {{"corpId", 501, "501"}}, type<ZRCorpJobsResponse>(), "corp/job/list"},
        // express jobs, roll call
        {"registerBaoSongJobWithParams", op(registerBaoSongJobWithParams), Post, "express/job/regi/insert", Form,
         {{"jobId", 2001, "2001"}, {"fCode", "F8K2+Q", "F8K2+Q"}}, type<ZRNomalResponse>(), "express/job/regi/insert"},
        {"getRollCallInfoWithParams", op(getRollCallInfoWithParams), Get, "express/job/regi/namelist", {},
         {{"stuId", 10086, "10086"}, {"jobId", 2001, "2001"}}, type<ZRRollCallResponse>(), "express/job/regi/namelist"},
        {"rollCallWithParams", op(rollCallWithParams), Post, "express/job/regi/rollcall", Form,
         {{"data", rollCall, rollCall}}, type<ZRNomalResponse>(), "express/job/regi/rollcall"},
        {"getBaoSongDetailWithParams", op(getBaoSongDetailWithParams), Get, "express/job/detail", {},
         {{"jobId", 2001, "2001"}, {"type", 2, "2"}}, type<ZRBaoSongDetailResponse>(), "express/job/detail"},
        {"getBaoSongJobListWithParams", op(getBaoSongJobListWithParams), Get, "express/job/home/list", {},
         {{"cityId", 126, "126"}, {"lon", 0.0, "0"}, {"lat", 0.0, "0"}, {"pageNum", 1, "1"}, {"pageSize", 10, "10"}},
         type<ZRJobListResponse>(), "express/job/home/list"},
        // account
        {"loginWithParams", op(loginWithParams), Get, "login", {},
         {{"loginName", "13856012345", "13856012345"}, {"loginPassword", md5, md5}}, type<ZRLoginResponse>(), "login"},
        {"registerWithParams", op(registerWithParams), Get, "regist", {},
         {{"phone", "13856012345", "13856012345"}, {"loginPassword", md5, md5}, {"captcha", "482913", "482913"},
          {"mcId", "6F9619FF-8B86-D011-B42D-00C04FC964FF", "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
          {"mcModel", "x86_64", "x86_64"}, {"lon", 117.25, "117.25"}, {"lat", 31.85, "31.85"},
          {"recommcode", "KL8806", "KL8806"}}, type<ZRNomalResponse>(), "regist"},
        {"getCaptchaWithParams", op(getCaptchaWithParams), Get, "captcha", {},
         {{"phone", "13856012345", "13856012345"}}, type<ZRNomalResponse>(), "captcha"},
        {"checkCaptchaWithWithParams", op(checkCaptchaWithWithParams), Get, "check/captcha", {},
         {{"phone", "13856012345", "13856012345"}, {"captcha", "482913", "482913"}}, type<ZRNomalResponse>(), "check/captcha"},
        {"forgetPassWithParams", op(forgetPassWithParams), Get, "update/loginpassword2", {},
         {{"phone", "13856012345", "13856012345"}, {"newLoginPassword", md5New, md5New}, {"captcha", "482913", "482913"}},
         type<ZRNomalResponse>(), "update/loginpassword2"},
        {"changeLoginPassWithParams", op(changeLoginPassWithParams), Get, "update/loginpassword1", {},
         {{"phone", "13856012345", "13856012345"}, {"oldLoginPassword", md5, md5}, {"newLoginPassword", md5New, md5New}},
         type<ZRNomalResponse>(), "update/loginpassword1"},
        {"updateLoginNameWithParams", op(updateLoginNameWithParams), Get, "update/nickName", {},
         {{"id", 10086, "10086"}, {"loginName", "小禾同学", "小禾同学"}}, type<ZRNomalResponse>(), "update/nickName"},
        {"updateUserAvatarWithParams", op(updateUserAvatarWithParams), Post, "upload/photo1", Multipart,
         {{"param", avatarParam, ""}, {"photos", QVariantList{photo(qRgb(254, 121, 30))}, ""}}, type<ZRNomalResponse>(),
         "upload/photo1", {"photo0.jpg"}},
        {"getStuResumeWithParams", op(getStuResumeWithParams), Get, "resume", {},
         {{"id", 10086, "10086"}}, type<ZRNomalResponse>(), "resume"},
        {"updateStuResumeWithParams", op(updateStuResumeWithParams), Post, "save/resume", Form,
         {{"id", 10086, "10086"}, {"name", "李晓禾", "李晓禾"}, {"sex", 2, "2"}, {"height", 165, "165"},
          {"birthday", "2002-05-18", "2002-05-18"}, {"cityId", 126, "126"}, {"city", "合肥市", "合肥市"},
          {"freeTimes", "0,1,1|0,0,1|0,1,1|0,0,1|1,1,1|1,1,1|1,1,0", "0,1,1|0,0,1|0,1,1|0,0,1|1,1,1|1,1,1|1,1,0"},
          {"jobtypeids", "3,5,6", "3,5,6"}}, type<ZRNomalResponse>(), "save/resume"},
        {"feebbackWithParams", op(feebbackWithParams), Post, "feedback/insert", Form,
         {{"txt", "希望增加夜班兼职的筛选 = 方便", "希望增加夜班兼职的筛选 = 方便"}, {"tel", "13856012345", "13856012345"},
          {"type", 2, "2"}}, type<ZRNomalResponse>(), "feedback/insert"},
        // wallet
        {"checkBalanceSuccess", op(checkBalanceSuccess), Get, "account/balance", {}, {}, type<ZRNomalResponse>(), "account/balance"},
        {"getInComeListWithParams", op(getInComeListWithParams), Get, "income/list", {},
         {{"pageNum", 1, "1"}, {"pageSize", 10, "10"}}, type<ZRIncomeResponse>(), "income/list"},
        {"getExpenseListWithParams", op(getExpenseListWithParams), Get, "account/withdraw/list", {},
         {{"pageNum", 2, "2"}, {"pageSize", 10, "10"}}, type<ZRExpenseResponse>(), "account/withdraw/list"},
        {"getWithdrawAcountInfoSuccess", op(getWithdrawAcountInfoSuccess), Get, "bank/detail", {}, {}, type<ZRBankResponse>(), "bank/detail"},
        {"saveWithdrawInfoWithParams", op(saveWithdrawInfoWithParams), Post, "bank/save", Form,
         {{"name", "李晓禾", "李晓禾"}, {"banknumber", "6214830551892345", "6214830551892345"}}, type<ZRNomalResponse>(), "bank/save"},
        {"withdrawWithParams", op(withdrawWithParams), Post, "account/withdraw", Form,
         {{"userName", "李晓禾", "李晓禾"}, {"bankNumber", "6214830551892345", "6214830551892345"}, {"amount", "50.5", "50.5"}},
         type<ZRNomalResponse>(), "account/withdraw"},
        {"getFavoriteJobCountWithSuccess", op(getFavoriteJobCountWithSuccess), Get, "favor/sum", {}, {}, type<ZRNomalResponse>(), "favor/sum"},
        // sign-ups, favourites
        {"getMyJobListWithParams", op(getMyJobListWithParams), Get, "job/regi/list", {},
         {{"pageNum", 1, "1"}, {"pageSize", 10, "10"}}, type<ZRMyJobResponse>(), "job/regi/list"},
        {"cancelMyJobRegisterWithParams", op(cancelMyJobRegisterWithParams), Get, "job/regi/cancel", {},
         {{"id", 90001, "90001"}}, type<ZRNomalResponse>(), "job/regi/cancel"},
        {"refuseMyJobRegisterWithParams", op(refuseMyJobRegisterWithParams), Get, "job/regi/refuse", {},
         {{"id", 90001, "90001"}}, type<ZRNomalResponse>(), "job/regi/refuse"},
        {"agreeMyJobRegisterWithParams", op(agreeMyJobRegisterWithParams), Get, "job/regi/confirm", {},
         {{"id", 90001, "90001"}}, type<ZRNomalResponse>(), "job/regi/confirm"},
        {"complainJobWithParams", op(complainJobWithParams), Post, "job/regi/insert/complaint", Form,
         {{"id", 90001, "90001"}, {"content", "虚假信息:工作内容与描述不符", "虚假信息:工作内容与描述不符"}},
         type<ZRNomalResponse>(), "job/regi/insert/complaint"},
        {"getMyFavoriteJobListWithParams", op(getMyFavoriteJobListWithParams), Get, "favor/list", {},
         {{"stuId", 10086, "10086"}}, type<ZRMyFavoriteJobListResponse>(), "favor/list"},
        {"getMyPTJobDetailWithParams", op(getMyPTJobDetailWithParams), Get, "job/regi/detail/type", {},
         {{"regiId", 90001, "90001"}, {"type", 1, "1"}, {"jobId", 1001, "1001"}}, type<ZRMyPTJobDetailResponse>(),
         "job/regi/detail/type"},
        {"getMyBaoSongDetailWithParams", op(getMyBaoSongDetailWithParams), Get, "job/regi/detail/type", {},
         {{"regiId", 90002, "90002"}, {"type", 2, "2"}, {"jobId", 2001, "2001"}}, type<ZRMyBaoSongResponse>(),
         "job/regi/detail/type@type=2"},
        // quick-earn tasks
        {"getQuickEarnListWithParams", op(getQuickEarnListWithParams), Get, "microjob/list", {},
         {{"pageNum", 1, "1"}, {"pageSize", 10, "10"}}, type<ZRQuickEarnListResponse>(), "microjob/list"},
        {"getQUickEarnTaskDetailWithParams", op(getQUickEarnTaskDetailWithParams), Get, "microjob/detail", {},
         {{"id", 301, "301"}}, type<ZRQuickEarnTaskDetailResponse>(), "microjob/detail"},
        {"executeTaskWithParams", op(executeTaskWithParams), Post, "microjob/regi/exec", Form,
         {{"id", 303, "303"}, {"cityId", 126, "126"}}, type<ZRNomalResponse>(), "microjob/regi/exec"},
        {"getMyTaskListWithParams", op(getMyTaskListWithParams), Get, "microjob/regi/my", {},
         {{"type", -1, "-1"}, {"pageNum", 1, "1"}, {"pageSize", 10, "10"}}, type<ZRMyTaskResponse>(), "microjob/regi/my"},
        {"deleteMyTaskWithParams", op(deleteMyTaskWithParams), Get, "microjob/regi/delete", {},
         {{"id", 5501, "5501"}}, type<ZRNomalResponse>(), "microjob/regi/delete"},
        {"getExecuteDetailWithParams", op(getExecuteDetailWithParams), Get, "microjob/regi/detail", {},
         {{"jobId", 301, "301"}}, type<ZRExecuteDetailResponse>(), "microjob/regi/detail"},
        // an image, a text that gives no part, and a dictionary holding an image: parts 0 and 2
        {"postTaskWithParams", op(postTaskWithParams), Post, "microjob/regi/submit/photo", Multipart,
         {{"param", taskParam, ""},
          {"photos", QVariantList{photo(qRgb(10, 200, 90)), QStringLiteral("not an image"),
                                  QVariantMap{{"image", photo(qRgb(30, 60, 250))}}}, ""}},
         type<ZRNomalResponse>(), "microjob/regi/submit/photo", {"photo0.jpg", "photo2.jpg"}},
    };
    return table;
}

// Collects a row's parameters into the QVariantMap passed to the call. A repeated key would keep
// its last value.
QVariantMap paramsOf(const Row &row)
{
    QVariantMap params;
    for (const Param &p : row.params)
        params.insert(p.key, p.value);
    return params;
}

// What the server must have decoded, in the order the client sends them (a QVariantMap's key order).
Pairs expectedSent(const Row &row)
{
    Pairs pairs;
    // Multipart requests send only the nested "param" map as form fields, in its key order. The
    // photos go as file parts and are checked on their own.
    if (row.contentType == Multipart) {
        const QVariantMap param = paramsOf(row).value("param").toMap();
        for (auto it = param.cbegin(); it != param.cend(); ++it)
            pairs.append({it.key(), it.value().toString()});
        return pairs;
    }
    // Other requests are expected in sorted key order, the order of a QMap. For example, loginName
    // comes before loginPassword.
    QMap<QString, QString> sorted;
    for (const Param &p : row.params)
        sorted.insert(p.key, p.sent);
    for (auto it = sorted.cbegin(); it != sorted.cend(); ++it)
        pairs.append({it.key(), it.value()});
    return pairs;
}

// A missing fixture stops the whole run through qFatal rather than failing one row. Unparsable
// JSON gives an empty object, which then fails as fields the fixture does not set.
QJsonObject readFixture(const QString &name)
{
    QFile file(kelo::test::serverFixturesDir() + "/" + name + ".json");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Tests for the zero or empty value of the scalar types a record holds. Any other type counts as
// set, so coverage tracks only Int, LongLong, Double and QString fields.
bool isDefault(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong() == 0;
    case QMetaType::Double:
        return value.toDouble() == 0.0;
    case QMetaType::QString:
        return value.toString().isEmpty();
    default:
        return false;
    }
}

// Compares a record with the JSON it came from, field by field, and requires that the JSON holds
// exactly the record's fields (so a misspelt field on either side fails). Notes which fields held a
// value other than the empty one, so the fixture is known to exercise every field.
class ReadBack {
public:
    // Each problem starts with its path, such as "login.data.token"; the list is empty when the
    // record matched.
    QStringList errors;
    QSet<QString> fields;    // "Record.field" of the data part
    // The fields that held a non-default value at least once. fields minus nonEmpty gives those
    // the fixture never exercises.
    QSet<QString> nonEmpty;

    // Walks each property of the gadget through its meta-object, reads the JSON value of the same
    // name, and then checks the other direction for extra JSON keys. inData is false only for the
    // top-level record, so its envelope properties other than "data" are compared but not counted
    // for coverage. Nested records are walked with true.
    void record(const QMetaObject *meta, const void *gadget, const QJsonObject &json, const QString &where, bool inData)
    {
        QSet<QString> known;
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QString name = QString::fromLatin1(property.name());
            known.insert(name);
            const QVariant value = property.readOnGadget(gadget);
            const QJsonValue expected = json.value(name);
            const QString at = where + "." + name;
            const bool envelope = !inData && name != QLatin1String("data");
            // QJsonValue properties hold raw JSON. They are compared whole and skip both the
            // coverage count and the presence check.
            if (property.metaType() == QMetaType::fromType<QJsonValue>()) {
                if (value.toJsonValue() != expected)
                    errors << at + ": raw value differs";
                continue;
            }
            if (!envelope) {
                const QString field = QString::fromLatin1(meta->className()) + "." + name;
                fields.insert(field);
                if (!isDefault(value))
                    nonEmpty.insert(field);
            }
            // A null value counts as unset too, so each field needs a real value in the fixture.
            if (expected.isUndefined() || expected.isNull()) {
                errors << at + ": the fixture does not set it";
                continue;
            }
            compare(property.metaType(), value, expected, at);
        }
        // Keys in the JSON that the record lacks are errors, which catches a misspelt name on
        // either side.
        for (const QString &key : json.keys())
            if (!known.contains(key))
                errors << where + "." + key + ": the record has no such field";
    }

private:
    // Dispatches on the property's meta type. Gadgets recurse into record(), scalars are compared
    // directly and lists element by element, and any other type is reported rather than skipped.
    void compare(QMetaType type, const QVariant &value, const QJsonValue &expected, const QString &at)
    {
        if (const QMetaObject *nested = type.metaObject(); nested && (type.flags() & QMetaType::IsGadget)) {
            if (!expected.isObject())
                errors << at + ": expected an object";
            else
                record(nested, value.constData(), expected.toObject(), at, true);
            return;
        }
        switch (type.id()) {
        case QMetaType::Int:
            if (value.toInt() != expected.toInt())
                errors << at + QStringLiteral(": %1 != %2").arg(value.toInt()).arg(expected.toInt());
            return;
        case QMetaType::LongLong:
            // toInteger reads the JSON number as a qint64, so values beyond the int range compare
            // exactly.
            if (value.toLongLong() != expected.toInteger())
                errors << at + ": differs";
            return;
        case QMetaType::Double:
            // Adding 1.0 to both sides avoids qFuzzyCompare's trouble with zero. For example, 0.0
            // against 0.0 becomes 1.0 against 1.0, which compares equal.
            if (!qFuzzyCompare(1.0 + value.toDouble(), 1.0 + expected.toDouble()))
                errors << at + QStringLiteral(": %1 != %2").arg(value.toDouble()).arg(expected.toDouble());
            return;
        case QMetaType::QString:
            if (value.toString() != expected.toString())
                errors << at + ": \"" + value.toString() + "\" != \"" + expected.toString() + "\"";
            return;
        default:
            break;
        }
        // Any list QVariant can iterate is accepted. The JSON must be an array of the same length,
        // or the element walk is skipped.
        if (value.canConvert<QSequentialIterable>()) {
            const QSequentialIterable list = value.value<QSequentialIterable>();
            const QJsonArray array = expected.toArray();
            if (!expected.isArray() || list.size() != array.size()) {
                errors << at + QStringLiteral(": %1 rows, the fixture has %2").arg(list.size()).arg(array.size());
                return;
            }
            // An empty fixture list is reported even when the lengths match, so the fields of
            // nested rows get exercised.
            if (array.isEmpty())
                errors << at + ": the fixture list is empty";
            const QMetaType element = list.metaContainer().valueMetaType();
            // A list of non-records is reported, but its elements are still compared one by one.
            if (!(element.flags() & QMetaType::IsGadget))
                errors << at + ": the list's rows are not records";
            for (qsizetype i = 0; i < list.size(); ++i)
                compare(element, list.at(i), array.at(i), at + QStringLiteral("[%1]").arg(i));
            return;
        }
        errors << at + ": unexpected field type " + QString::fromLatin1(type.name());
    }
};

} // namespace

// Each data row runs one operation against its own fake server. The settings file and data
// directory point into a temporary directory, so whatever the client writes stays there.
class TestEndpoints : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Replaced before each row by init and released after it by cleanup.
    std::unique_ptr<kelo::fake::FakeServer> m_server;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        kelo::AppContext::setSettingsFilePath(m_dir.filePath("settings.ini"));
        kelo::AppContext::setDataDir(m_dir.path());
    }

    // A new server per row means the single-request check sees only that row's request.
    void init() { m_server = kelo::test::startFakeServer(); } // fresh favourites and sign-ups per row
    void cleanup() { m_server.reset(); }

    // Row names double as data tags. The two sets count distinct operations and distinct paths.
    void everyOperation_data()
    {
        QTest::addColumn<int>("index");
        QSet<QString> names;
        QSet<QString> paths;
        for (int i = 0; i < rows().size(); ++i) {
            QTest::newRow(rows().at(i).name) << i;
            names.insert(rows().at(i).name);
            paths.insert(rows().at(i).path);
        }
        // One row per operation of the client, over its 55 paths.
        QCOMPARE(names.size(), 56);
        QCOMPARE(paths.size(), 55);
    }

    // Calls the operation and waits for its callback. It then checks the recorded request against
    // the row, and the decoded reply against the fixture.
    void everyOperation()
    {
        QFETCH(int, index);
        const Row &row = rows().at(index);

        QObject context;
        int calls = 0;
        ZRReply reply;
        // The callback captures locals by reference; the wait below keeps this slot running until
        // the callback has run.
        row.call(paramsOf(row), &context, [&](const ZRReply &r) {
            ++calls;
            reply = r;
        });
        // Processes events until the callback has run exactly once, or fails after kReplyWithinMs.
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, kelo::test::kReplyWithinMs);

        // what went out
        const QString path = "/v1/api/stu/" + row.path;
        // The operation must produce exactly one request to the server.
        QCOMPARE(m_server->requestCount(), 1);
        const RecordedRequest request = m_server->requests().constFirst();
        QCOMPARE(request.method, row.method);
        QCOMPARE(request.path, path);
        // A GET must carry neither a content type nor a body; other requests only need the
        // content-type prefix.
        if (row.contentType.isEmpty())
            QVERIFY2(request.contentType.isEmpty() && request.body.isEmpty(), request.contentType.constData());
        else
            QVERIFY2(request.contentType.startsWith(row.contentType), request.contentType.constData());
        const Pairs sent = expectedSent(row);
        // GET parameters must sit in the query in the expected order. Other methods put them in
        // the form body and leave the query empty.
        if (row.method == Get) {
            QCOMPARE(request.query, sent);
        } else {
            QVERIFY(request.query.isEmpty());
            QCOMPARE(request.form, sent);
        }
        QStringList files;
        // Parts without a file name are plain form fields. Each file part must be a 24×16 JPEG
        // under "article[image]", named after its index in the photo list, so a non-image entry
        // leaves a gap such as photo0 and photo2.
        for (const auto &part : request.parts) {
            if (part.fileName.isEmpty())
                continue;
            files << QString::fromUtf8(part.fileName);
            QCOMPARE(part.name, QByteArray("article[image]"));
            QCOMPARE(part.contentType, QByteArray("image/jpg"));
            QVERIFY(QImage::fromData(part.body, "JPEG").size() == QSize(24, 16));
        }
        QCOMPARE(files, row.files);

        // what came back
        QVERIFY(!reply.isNull());
        QCOMPARE(reply.metaType(), row.record);
        QJsonObject expected = readFixture(row.fixture);
        // The fixture's token is replaced by the one the server issued, before comparing.
        if (row.fixture == QLatin1String("login")) { // the server issues a fresh token per login
            QJsonObject data = expected.value("data").toObject();
            data.insert("token", m_server->issuedToken());
            expected.insert("data", data);
        }
        // The reply's code must match the fixture's top-level code.
        QCOMPARE(reply.code(), expected.value("code").toInt());
        ReadBack check;
        // Starts at the top-level record with inData false, so every mismatch ends up in one
        // failure message.
        check.record(row.record.metaObject(), reply.response(), expected, row.fixture, false);
        QVERIFY2(check.errors.isEmpty(), qPrintable(check.errors.join('\n')));
        // A field the record has but the fixture never sets to a non-empty value fails the row,
        // which keeps the fixtures covering every field.
        const QSet<QString> emptyEverywhere = check.fields - check.nonEmpty;
        QVERIFY2(emptyEverywhere.isEmpty(),
                 qPrintable("never set to a non-empty value by the fixture: " + QStringList(emptyEverywhere.values()).join(", ")));
    }

    // A 301 reaches every caller as the raw record with the update address, whatever it asked for.
    void forcedUpdateIsRawForAnyOperation()
    {
        // city/list is made to answer with an envelope carrying the force-update code and a
        // message.
        m_server->setFault("city/list", kelo::fake::Fault::envelope(ZRCodeForceUpdate, "请升级到最新版本"));
        QObject context;
        int calls = 0;
        ZRReply reply;
        getCityListSuccess(&context, [&](const ZRReply &r) {
            ++calls;
            reply = r;
        });
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, kelo::test::kReplyWithinMs);
        QCOMPARE(reply.code(), ZRCodeForceUpdate);
        // Although the city list was asked for, the reply holds the generic record rather than the
        // city list one, and its data is the server's default update address.
        QVERIFY(!reply.as<ZRCityListResponse>());
        QVERIFY(reply.as<ZRNomalResponse>());
        QCOMPARE(reply.as<ZRNomalResponse>()->data.toString(),
                 QString::fromLatin1(kelo::fake::FakeServer::DefaultUpdateAddress));
    }
};

QTEST_GUILESS_MAIN(TestEndpoints)
#include "tst_Endpoints.moc"
