/*
 * Defines each named API operation as a thin function that prefixes its path with /v1/api/stu/,
 * chooses the method, the read-or-write kind and the reply record, and passes everything to
 * requestWithMethod. Most operations are generated by two macros, one taking params and one
 * sending none. The dictionary sync uses its own record maker, which leaves oversized tables out
 * of the reply before mapping. Task submission is an upload with an optional progress callback,
 * offered in two overloads.
 */
#include "ZRWebClientEndpoints.h"

#include <QJsonArray>

namespace ZRWebClient {

namespace {
// Shared by every operation here. The kind is passed on to requestWithMethod and from there to the
// activity tracker, so a GET can still count as a write.
template <class T>
void send(ZRRequestMethod method, ZRRequestKind kind, const char *path, const QVariantMap &params, QObject *context,
          Success success, UploadProgress progress = {})
{
    // path must be relative, with no leading slash, because it is joined straight after the
    // prefix: "city/list" becomes /v1/api/stu/city/list.
    requestWithMethod<T>(method, QStringLiteral("/v1/api/stu/") + QLatin1String(path), params, context,
                         std::move(success), std::move(progress), kind);
}
// The dictionary sync's reply less every table with more entries than a mapped list keeps: cut to
// the cap by the mapper, such a table would be stored short under its new version and never asked
// for again. Left out, it keeps its entries and version, and the next sync asks for it again.
ZRReply dictionarySyncReply(const QJsonObject &dict)
{
    // A reply whose data is missing or is not an array is mapped unchanged.
    const QJsonValue data = dict.value(QLatin1String("data"));
    if (!data.isArray())
        return detail::makeRecord<ZRNomalResponse>(dict);
    const QJsonArray tables = data.toArray();
    QJsonArray kept;
    for (const QJsonValue &table : tables) {
        // A table is measured by the length of its "versions" array; a table that is not an object
        // measures zero and is kept. Example: with three tables and one over MaxListLength, data
        // keeps two and one warning is logged.
        if (table.toObject().value(QLatin1String("versions")).toArray().size() > kelo::RecordMapper::MaxListLength)
            qWarning("dictionary sync: a table past the list cap refused");
        else
            kept.append(table);
    }
    // When nothing was dropped, the original dictionary is mapped without building a copy.
    if (kept.size() == tables.size())
        return detail::makeRecord<ZRNomalResponse>(dict);
    // Only data is replaced; code and every other key of the reply stay as received.
    QJsonObject trimmed = dict;
    trimmed.insert(QLatin1String("data"), kept);
    return detail::makeRecord<ZRNomalResponse>(trimmed);
}

} // namespace

// One operation a line: its name, method, whether it changes something on the server (Write) or
// only asks (Read), its path under /v1/api/stu/ and reply record; a bare one sends no params.
#define KELO_OPERATION(name, method, kind, path, Record)                                           \
    void name(const QVariantMap &params, QObject *context, Success success)                        \
    {                                                                                              \
        send<Record>(ZRRequestMethod::method, ZRRequestKind::kind, path, params, context, std::move(success)); \
    }
// Works like KELO_OPERATION, but the function takes no params and sends an empty map, so a GET
// goes out with no query.
#define KELO_BARE_OPERATION(name, method, kind, path, Record)                                      \
    void name(QObject *context, Success success)                                                   \
    {                                                                                              \
        send<Record>(ZRRequestMethod::method, ZRRequestKind::kind, path, {}, context, std::move(success)); \
    }

// ---- Start-up, cities and dictionaries
void syncLocalDBWithParams(const QVariantMap &params, QObject *context, Success success)
{
    // Written by hand rather than by macro because its RecordType pairs the ZRNomalResponse meta
    // type with dictionarySyncReply as the maker. makeReply still maps the force-update code as
    // ZRNomalResponse without calling that maker.
    requestWithMethod(ZRRequestMethod::Post, QStringLiteral("/v1/api/stu/dict/sync"), params,
                      RecordType{QMetaType::fromType<ZRNomalResponse>(), &dictionarySyncReply}, context,
                      std::move(success));
}
// Each line below defines one function. A Get operation sends its params as the URL query, and a
// Post sends them as a urlencoded form body. Write marks the request for the activity tracker even
// where the method is Get, as for login or captcha.
KELO_OPERATION(getCityInfoWithParams, Get, Read, "city/coordinate", ZRCityInfoResponse)
KELO_BARE_OPERATION(getCityListSuccess, Get, Read, "city/list", ZRCityListResponse)
KELO_BARE_OPERATION(getStartAdSuccess, Get, Read, "apk/start", ZRStartAdResponse)

// ---- Jobs, employers and banners
KELO_OPERATION(getJobListWithParams, Get, Read, "job/search/pt", ZRJobListResponse)
KELO_OPERATION(searchJobListWithParams, Get, Read, "job/search/all", ZRJobListResponse)
KELO_OPERATION(getNearByJobListWithParams, Get, Read, "job/search/nearby", ZRJobListResponse)
KELO_OPERATION(getHotJobsWithParams, Get, Read, "hotsk/typeone", ZRNomalResponse)
KELO_OPERATION(registerJobWithParams, Get, Write, "job/regi/insert", ZRNomalResponse)
KELO_OPERATION(addFavoriteJobWithParams, Get, Write, "favor/insert", ZRNomalResponse)
KELO_OPERATION(deleteFavoriteJobWithParams, Post, Write, "favor/delete/multiple", ZRNomalResponse)
KELO_OPERATION(getRecommendJobListWithParams, Get, Read, "job/home", ZRJobListResponse)
KELO_OPERATION(getBannerListWithParams, Get, Read, "banner/list", ZRBannerResponse)
KELO_OPERATION(getJobDetailWithParams, Get, Read, "job/detail", ZRJobDetailResponse)
KELO_OPERATION(getSimilarJobListWithParams, Get, Read, "job/similar", ZRSimilarJobResponse)
KELO_OPERATION(getJobIsFavoriteWithParams, Get, Read, "favor/is/exist", ZRNomalResponse)
KELO_OPERATION(getCorpDetailWithParams, Get, Read, "corp/item", ZRCorpDetailResponse)
KELO_OPERATION(getCorpJobsWithParams, Get, Read, "corp/job/list", ZRCorpJobsResponse)

// ---- Express jobs and roll call
KELO_OPERATION(registerBaoSongJobWithParams, Post, Write, "express/job/regi/insert", ZRNomalResponse)
KELO_OPERATION(getRollCallInfoWithParams, Get, Read, "express/job/regi/namelist", ZRRollCallResponse)
KELO_OPERATION(rollCallWithParams, Post, Write, "express/job/regi/rollcall", ZRNomalResponse)
KELO_OPERATION(getBaoSongDetailWithParams, Get, Read, "express/job/detail", ZRBaoSongDetailResponse)
KELO_OPERATION(getBaoSongJobListWithParams, Get, Read, "express/job/home/list", ZRJobListResponse)

// ---- Account
KELO_OPERATION(loginWithParams, Get, Write, "login", ZRLoginResponse)
KELO_OPERATION(registerWithParams, Get, Write, "regist", ZRNomalResponse)
KELO_OPERATION(getCaptchaWithParams, Get, Write, "captcha", ZRNomalResponse)
KELO_OPERATION(checkCaptchaWithWithParams, Get, Write, "check/captcha", ZRNomalResponse)
KELO_OPERATION(forgetPassWithParams, Get, Write, "update/loginpassword2", ZRNomalResponse)
KELO_OPERATION(changeLoginPassWithParams, Get, Write, "update/loginpassword1", ZRNomalResponse)
KELO_OPERATION(updateLoginNameWithParams, Get, Write, "update/nickName", ZRNomalResponse)
KELO_OPERATION(updateUserAvatarWithParams, Upload, Write, "upload/photo1", ZRNomalResponse)
KELO_OPERATION(getStuResumeWithParams, Get, Read, "resume", ZRNomalResponse)
KELO_OPERATION(updateStuResumeWithParams, Post, Write, "save/resume", ZRNomalResponse)
KELO_OPERATION(feebbackWithParams, Post, Write, "feedback/insert", ZRNomalResponse)

// ---- Wallet
KELO_BARE_OPERATION(checkBalanceSuccess, Get, Read, "account/balance", ZRNomalResponse)
KELO_OPERATION(getInComeListWithParams, Get, Read, "income/list", ZRIncomeResponse)
KELO_OPERATION(getExpenseListWithParams, Get, Read, "account/withdraw/list", ZRExpenseResponse)
KELO_BARE_OPERATION(getWithdrawAcountInfoSuccess, Get, Read, "bank/detail", ZRBankResponse)
KELO_OPERATION(saveWithdrawInfoWithParams, Post, Write, "bank/save", ZRNomalResponse)
KELO_OPERATION(withdrawWithParams, Post, Write, "account/withdraw", ZRNomalResponse)
KELO_BARE_OPERATION(getFavoriteJobCountWithSuccess, Get, Read, "favor/sum", ZRNomalResponse)

// ---- Sign-ups and favourites
KELO_OPERATION(getMyJobListWithParams, Get, Read, "job/regi/list", ZRMyJobResponse)
KELO_OPERATION(cancelMyJobRegisterWithParams, Get, Write, "job/regi/cancel", ZRNomalResponse)
KELO_OPERATION(refuseMyJobRegisterWithParams, Get, Write, "job/regi/refuse", ZRNomalResponse)
KELO_OPERATION(agreeMyJobRegisterWithParams, Get, Write, "job/regi/confirm", ZRNomalResponse)
KELO_OPERATION(complainJobWithParams, Post, Write, "job/regi/insert/complaint", ZRNomalResponse)
KELO_OPERATION(getMyFavoriteJobListWithParams, Get, Read, "favor/list", ZRMyFavoriteJobListResponse)
KELO_OPERATION(getMyPTJobDetailWithParams, Get, Read, "job/regi/detail/type", ZRMyPTJobDetailResponse)
KELO_OPERATION(getMyBaoSongDetailWithParams, Get, Read, "job/regi/detail/type", ZRMyBaoSongResponse)

// ---- Quick-earn tasks
KELO_OPERATION(getQuickEarnListWithParams, Get, Read, "microjob/list", ZRQuickEarnListResponse)
KELO_OPERATION(getQUickEarnTaskDetailWithParams, Get, Read, "microjob/detail", ZRQuickEarnTaskDetailResponse)
KELO_OPERATION(executeTaskWithParams, Post, Write, "microjob/regi/exec", ZRNomalResponse)
KELO_OPERATION(getMyTaskListWithParams, Get, Read, "microjob/regi/my", ZRMyTaskResponse)
KELO_OPERATION(deleteMyTaskWithParams, Get, Write, "microjob/regi/delete", ZRNomalResponse)
KELO_OPERATION(getExecuteDetailWithParams, Get, Read, "microjob/regi/detail", ZRExecuteDetailResponse)

#undef KELO_OPERATION
#undef KELO_BARE_OPERATION

void postTaskWithParams(const QVariantMap &params, QObject *context, Success success)
{
    // The overload without progress forwards an empty callback, which send leaves unconnected.
    postTaskWithParams(params, context, std::move(success), {});
}

// params must take the upload shape: form fields under "param" and images or JPEG bytes under
// "photos". No other top-level key is sent.
void postTaskWithParams(const QVariantMap &params, QObject *context, Success success, UploadProgress progress)
{
    // As an upload, its time-out restarts with each byte sent, so a slow submission is not cut off
    // at the RequestTimeoutMs limit that applies to plain GET and POST.
    send<ZRNomalResponse>(ZRRequestMethod::Upload, ZRRequestKind::Write, "microjob/regi/submit/photo", params, context,
                          std::move(success), std::move(progress));
}

} // namespace ZRWebClient
