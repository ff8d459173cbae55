#include "ZRWebClientEndpoints.h"

namespace ZRWebClient {

namespace {
template <class T>
void send(ZRRequestMethod method, const char *path, const QVariantMap &params, QObject *context, Success success)
{
    requestWithMethod<T>(method, QStringLiteral("/v1/api/stu/") + QLatin1String(path), params, context, std::move(success));
}
} // namespace

// ---- Start-up, cities and dictionaries
void syncLocalDBWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Post, "dict/sync", params, context, std::move(success));
}

void getCityInfoWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRCityInfoResponse>(ZRRequestMethod::Get, "city/coordinate", params, context, std::move(success));
}

void getCityListSuccess(QObject *context, Success success)
{
    send<ZRCityListResponse>(ZRRequestMethod::Get, "city/list", {}, context, std::move(success));
}

void getStartAdSuccess(QObject *context, Success success)
{
    send<ZRStartAdResponse>(ZRRequestMethod::Get, "apk/start", {}, context, std::move(success));
}

// ---- Jobs, employers and banners
void getJobListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRJobListResponse>(ZRRequestMethod::Get, "job/search/pt", params, context, std::move(success));
}

void searchJobListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRJobListResponse>(ZRRequestMethod::Get, "job/search/all", params, context, std::move(success));
}

void getNearByJobListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRJobListResponse>(ZRRequestMethod::Get, "job/search/nearby", params, context, std::move(success));
}

void getHotJobsWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "hotsk/typeone", params, context, std::move(success));
}

void registerJobWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "job/regi/insert", params, context, std::move(success));
}

void addFavoriteJobWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "favor/insert", params, context, std::move(success));
}

void deleteFavoriteJobWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Post, "favor/delete/multiple", params, context, std::move(success));
}

void getRecommendJobListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRJobListResponse>(ZRRequestMethod::Get, "job/home", params, context, std::move(success));
}

void getBannerListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRBannerResponse>(ZRRequestMethod::Get, "banner/list", params, context, std::move(success));
}

void getJobDetailWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRJobDetailResponse>(ZRRequestMethod::Get, "job/detail", params, context, std::move(success));
}

void getSimilarJobListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRSimilarJobResponse>(ZRRequestMethod::Get, "job/similar", params, context, std::move(success));
}

void getJobIsFavoriteWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "favor/is/exist", params, context, std::move(success));
}

void getCorpDetailWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRCorpDetailResponse>(ZRRequestMethod::Get, "corp/item", params, context, std::move(success));
}

void getCorpJobsWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRCorpJobsResponse>(ZRRequestMethod::Get, "corp/job/list", params, context, std::move(success));
}

// ---- Express jobs and roll call
void registerBaoSongJobWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Post, "express/job/regi/insert", params, context, std::move(success));
}

void getRollCallInfoWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRRollCallResponse>(ZRRequestMethod::Get, "express/job/regi/namelist", params, context, std::move(success));
}

void rollCallWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Post, "express/job/regi/rollcall", params, context, std::move(success));
}

void getBaoSongDetailWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRBaoSongDetailResponse>(ZRRequestMethod::Get, "express/job/detail", params, context, std::move(success));
}

void getBaoSongJobListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRJobListResponse>(ZRRequestMethod::Get, "express/job/home/list", params, context, std::move(success));
}

// ---- Account
void loginWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRLoginResponse>(ZRRequestMethod::Get, "login", params, context, std::move(success));
}

void registerWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "regist", params, context, std::move(success));
}

void getCaptchaWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "captcha", params, context, std::move(success));
}

void checkCaptchaWithWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "check/captcha", params, context, std::move(success));
}

void forgetPassWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "update/loginpassword2", params, context, std::move(success));
}

void changeLoginPassWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "update/loginpassword1", params, context, std::move(success));
}

void updateLoginNameWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "update/nickName", params, context, std::move(success));
}

void updateUserAvatarWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Upload, "upload/photo1", params, context, std::move(success));
}

void getStuResumeWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "resume", params, context, std::move(success));
}

void updateStuResumeWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Post, "save/resume", params, context, std::move(success));
}

void feebbackWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Post, "feedback/insert", params, context, std::move(success));
}

// ---- Wallet
void checkBalanceSuccess(QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "account/balance", {}, context, std::move(success));
}

void getInComeListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRIncomeResponse>(ZRRequestMethod::Get, "income/list", params, context, std::move(success));
}

void getExpenseListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRExpenseResponse>(ZRRequestMethod::Get, "account/withdraw/list", params, context, std::move(success));
}

void getWithdrawAcountInfoSuccess(QObject *context, Success success)
{
    send<ZRBankResponse>(ZRRequestMethod::Get, "bank/detail", {}, context, std::move(success));
}

void saveWithdrawInfoWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Post, "bank/save", params, context, std::move(success));
}

void withdrawWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Post, "account/withdraw", params, context, std::move(success));
}

void getFavoriteJobCountWithSuccess(QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "favor/sum", {}, context, std::move(success));
}

// ---- Sign-ups and favourites
void getMyJobListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRMyJobResponse>(ZRRequestMethod::Get, "job/regi/list", params, context, std::move(success));
}

void cancelMyJobRegisterWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "job/regi/cancel", params, context, std::move(success));
}

void refuseMyJobRegisterWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "job/regi/refuse", params, context, std::move(success));
}

void agreeMyJobRegisterWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "job/regi/confirm", params, context, std::move(success));
}

void complainJobWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Post, "job/regi/insert/complaint", params, context, std::move(success));
}

void getMyFavoriteJobListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRMyFavoriteJobListResponse>(ZRRequestMethod::Get, "favor/list", params, context, std::move(success));
}

void getMyPTJobDetailWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRMyPTJobDetailResponse>(ZRRequestMethod::Get, "job/regi/detail/type", params, context, std::move(success));
}

void getMyBaoSongDetailWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRMyBaoSongResponse>(ZRRequestMethod::Get, "job/regi/detail/type", params, context, std::move(success));
}

// ---- Quick-earn tasks
void getQuickEarnListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRQuickEarnListResponse>(ZRRequestMethod::Get, "microjob/list", params, context, std::move(success));
}

void getQUickEarnTaskDetailWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRQuickEarnTaskDetailResponse>(ZRRequestMethod::Get, "microjob/detail", params, context, std::move(success));
}

void executeTaskWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Post, "microjob/regi/exec", params, context, std::move(success));
}

void getMyTaskListWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRMyTaskResponse>(ZRRequestMethod::Get, "microjob/regi/my", params, context, std::move(success));
}

void deleteMyTaskWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRNomalResponse>(ZRRequestMethod::Get, "microjob/regi/delete", params, context, std::move(success));
}

void getExecuteDetailWithParams(const QVariantMap &params, QObject *context, Success success)
{
    send<ZRExecuteDetailResponse>(ZRRequestMethod::Get, "microjob/regi/detail", params, context, std::move(success));
}

void postTaskWithParams(const QVariantMap &params, QObject *context, Success success)
{
    postTaskWithParams(params, context, std::move(success), {});
}

void postTaskWithParams(const QVariantMap &params, QObject *context, Success success, UploadProgress progress)
{
    requestWithMethod<ZRNomalResponse>(ZRRequestMethod::Upload, QStringLiteral("/v1/api/stu/microjob/regi/submit/photo"),
                                       params, context, std::move(success), std::move(progress));
}

} // namespace ZRWebClient
