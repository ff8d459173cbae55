#include "ZRWebClientEndpoints.h"

#include <QJsonArray>

namespace ZRWebClient {

namespace {
template <class T>
void send(ZRRequestMethod method, const char *path, const QVariantMap &params, QObject *context, Success success,
          UploadProgress progress = {})
{
    requestWithMethod<T>(method, QStringLiteral("/v1/api/stu/") + QLatin1String(path), params, context,
                         std::move(success), std::move(progress));
}
// The dictionary sync's reply less every table with more entries than a mapped list keeps: cut to
// the cap by the mapper, such a table would be stored short under its new version and never asked
// for again. Left out, it keeps its entries and version, and the next sync asks for it again.
ZRReply dictionarySyncReply(const QJsonObject &dict)
{
    const QJsonValue data = dict.value(QLatin1String("data"));
    if (!data.isArray())
        return detail::makeRecord<ZRNomalResponse>(dict);
    const QJsonArray tables = data.toArray();
    QJsonArray kept;
    for (const QJsonValue &table : tables) {
        if (table.toObject().value(QLatin1String("versions")).toArray().size() > kelo::RecordMapper::MaxListLength)
            qWarning("dictionary sync: a table past the list cap refused");
        else
            kept.append(table);
    }
    if (kept.size() == tables.size())
        return detail::makeRecord<ZRNomalResponse>(dict);
    QJsonObject trimmed = dict;
    trimmed.insert(QLatin1String("data"), kept);
    return detail::makeRecord<ZRNomalResponse>(trimmed);
}

} // namespace

// One operation a line: its name, method, path under /v1/api/stu/ and reply record; a bare one sends no params.
#define KELO_OPERATION(name, method, path, Record)                                                 \
    void name(const QVariantMap &params, QObject *context, Success success)                        \
    {                                                                                              \
        send<Record>(ZRRequestMethod::method, path, params, context, std::move(success));          \
    }
#define KELO_BARE_OPERATION(name, method, path, Record)                                            \
    void name(QObject *context, Success success)                                                   \
    {                                                                                              \
        send<Record>(ZRRequestMethod::method, path, {}, context, std::move(success));              \
    }

// ---- Start-up, cities and dictionaries
void syncLocalDBWithParams(const QVariantMap &params, QObject *context, Success success)
{
    requestWithMethod(ZRRequestMethod::Post, QStringLiteral("/v1/api/stu/dict/sync"), params,
                      RecordType{QMetaType::fromType<ZRNomalResponse>(), &dictionarySyncReply}, context,
                      std::move(success));
}
KELO_OPERATION(getCityInfoWithParams, Get, "city/coordinate", ZRCityInfoResponse)
KELO_BARE_OPERATION(getCityListSuccess, Get, "city/list", ZRCityListResponse)
KELO_BARE_OPERATION(getStartAdSuccess, Get, "apk/start", ZRStartAdResponse)

// ---- Jobs, employers and banners
KELO_OPERATION(getJobListWithParams, Get, "job/search/pt", ZRJobListResponse)
KELO_OPERATION(searchJobListWithParams, Get, "job/search/all", ZRJobListResponse)
KELO_OPERATION(getNearByJobListWithParams, Get, "job/search/nearby", ZRJobListResponse)
KELO_OPERATION(getHotJobsWithParams, Get, "hotsk/typeone", ZRNomalResponse)
KELO_OPERATION(registerJobWithParams, Get, "job/regi/insert", ZRNomalResponse)
KELO_OPERATION(addFavoriteJobWithParams, Get, "favor/insert", ZRNomalResponse)
KELO_OPERATION(deleteFavoriteJobWithParams, Post, "favor/delete/multiple", ZRNomalResponse)
KELO_OPERATION(getRecommendJobListWithParams, Get, "job/home", ZRJobListResponse)
KELO_OPERATION(getBannerListWithParams, Get, "banner/list", ZRBannerResponse)
KELO_OPERATION(getJobDetailWithParams, Get, "job/detail", ZRJobDetailResponse)
KELO_OPERATION(getSimilarJobListWithParams, Get, "job/similar", ZRSimilarJobResponse)
KELO_OPERATION(getJobIsFavoriteWithParams, Get, "favor/is/exist", ZRNomalResponse)
KELO_OPERATION(getCorpDetailWithParams, Get, "corp/item", ZRCorpDetailResponse)
KELO_OPERATION(getCorpJobsWithParams, Get, "corp/job/list", ZRCorpJobsResponse)

// ---- Express jobs and roll call
KELO_OPERATION(registerBaoSongJobWithParams, Post, "express/job/regi/insert", ZRNomalResponse)
KELO_OPERATION(getRollCallInfoWithParams, Get, "express/job/regi/namelist", ZRRollCallResponse)
KELO_OPERATION(rollCallWithParams, Post, "express/job/regi/rollcall", ZRNomalResponse)
KELO_OPERATION(getBaoSongDetailWithParams, Get, "express/job/detail", ZRBaoSongDetailResponse)
KELO_OPERATION(getBaoSongJobListWithParams, Get, "express/job/home/list", ZRJobListResponse)

// ---- Account
KELO_OPERATION(loginWithParams, Get, "login", ZRLoginResponse)
KELO_OPERATION(registerWithParams, Get, "regist", ZRNomalResponse)
KELO_OPERATION(getCaptchaWithParams, Get, "captcha", ZRNomalResponse)
KELO_OPERATION(checkCaptchaWithWithParams, Get, "check/captcha", ZRNomalResponse)
KELO_OPERATION(forgetPassWithParams, Get, "update/loginpassword2", ZRNomalResponse)
KELO_OPERATION(changeLoginPassWithParams, Get, "update/loginpassword1", ZRNomalResponse)
KELO_OPERATION(updateLoginNameWithParams, Get, "update/nickName", ZRNomalResponse)
KELO_OPERATION(updateUserAvatarWithParams, Upload, "upload/photo1", ZRNomalResponse)
KELO_OPERATION(getStuResumeWithParams, Get, "resume", ZRNomalResponse)
KELO_OPERATION(updateStuResumeWithParams, Post, "save/resume", ZRNomalResponse)
KELO_OPERATION(feebbackWithParams, Post, "feedback/insert", ZRNomalResponse)

// ---- Wallet
KELO_BARE_OPERATION(checkBalanceSuccess, Get, "account/balance", ZRNomalResponse)
KELO_OPERATION(getInComeListWithParams, Get, "income/list", ZRIncomeResponse)
KELO_OPERATION(getExpenseListWithParams, Get, "account/withdraw/list", ZRExpenseResponse)
KELO_BARE_OPERATION(getWithdrawAcountInfoSuccess, Get, "bank/detail", ZRBankResponse)
KELO_OPERATION(saveWithdrawInfoWithParams, Post, "bank/save", ZRNomalResponse)
KELO_OPERATION(withdrawWithParams, Post, "account/withdraw", ZRNomalResponse)
KELO_BARE_OPERATION(getFavoriteJobCountWithSuccess, Get, "favor/sum", ZRNomalResponse)

// ---- Sign-ups and favourites
KELO_OPERATION(getMyJobListWithParams, Get, "job/regi/list", ZRMyJobResponse)
KELO_OPERATION(cancelMyJobRegisterWithParams, Get, "job/regi/cancel", ZRNomalResponse)
KELO_OPERATION(refuseMyJobRegisterWithParams, Get, "job/regi/refuse", ZRNomalResponse)
KELO_OPERATION(agreeMyJobRegisterWithParams, Get, "job/regi/confirm", ZRNomalResponse)
KELO_OPERATION(complainJobWithParams, Post, "job/regi/insert/complaint", ZRNomalResponse)
KELO_OPERATION(getMyFavoriteJobListWithParams, Get, "favor/list", ZRMyFavoriteJobListResponse)
KELO_OPERATION(getMyPTJobDetailWithParams, Get, "job/regi/detail/type", ZRMyPTJobDetailResponse)
KELO_OPERATION(getMyBaoSongDetailWithParams, Get, "job/regi/detail/type", ZRMyBaoSongResponse)

// ---- Quick-earn tasks
KELO_OPERATION(getQuickEarnListWithParams, Get, "microjob/list", ZRQuickEarnListResponse)
KELO_OPERATION(getQUickEarnTaskDetailWithParams, Get, "microjob/detail", ZRQuickEarnTaskDetailResponse)
KELO_OPERATION(executeTaskWithParams, Post, "microjob/regi/exec", ZRNomalResponse)
KELO_OPERATION(getMyTaskListWithParams, Get, "microjob/regi/my", ZRMyTaskResponse)
KELO_OPERATION(deleteMyTaskWithParams, Get, "microjob/regi/delete", ZRNomalResponse)
KELO_OPERATION(getExecuteDetailWithParams, Get, "microjob/regi/detail", ZRExecuteDetailResponse)

#undef KELO_OPERATION
#undef KELO_BARE_OPERATION

void postTaskWithParams(const QVariantMap &params, QObject *context, Success success)
{
    postTaskWithParams(params, context, std::move(success), {});
}

void postTaskWithParams(const QVariantMap &params, QObject *context, Success success, UploadProgress progress)
{
    send<ZRNomalResponse>(ZRRequestMethod::Upload, "microjob/regi/submit/photo", params, context, std::move(success),
                          std::move(progress));
}

} // namespace ZRWebClient
