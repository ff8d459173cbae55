#pragma once
// One operation per server endpoint: a fixed method, path and reply record over the request core.
// Names are the established operation names, misspellings included, so each can be found by name.
// Parameters go out unchanged; an operation without params sends none. The completion receives
// the named record (a ZRNomalResponse for every 301) once, on the main thread, and never after
// `context` is gone. Each line: method, path under /v1/api/stu/, reply record; keys the screens send.
#include "ZRWebClientCore.h"
#include "records/ZRRecords.h"

#include <QObject>
#include <QVariantMap>

namespace ZRWebClient {

// ---- Start-up, cities and dictionaries
// POST dict/sync -> ZRNomalResponse; data: the changed dictionaries (tableName, tableVer, versions [{id, name}])
//   versions: JSON text of [{tableName, tableVer}] or ""
void syncLocalDBWithParams(const QVariantMap &params, QObject *context, Success success);
// GET city/coordinate -> ZRCityInfoResponse
//   lon, lat (double)
void getCityInfoWithParams(const QVariantMap &params, QObject *context, Success success);
// GET city/list -> ZRCityListResponse
void getCityListSuccess(QObject *context, Success success);
// GET apk/start -> ZRStartAdResponse
void getStartAdSuccess(QObject *context, Success success);

// ---- Jobs, employers and banners
// GET job/search/pt -> ZRJobListResponse
//   cityId, jobtypes, areas, pattern ("|"-joined ids, "" = all), pageNum, pageSize
void getJobListWithParams(const QVariantMap &params, QObject *context, Success success);
// GET job/search/all -> ZRJobListResponse
//   cityId, pageNum, pageSize, query; jobTypes (type search only)
void searchJobListWithParams(const QVariantMap &params, QObject *context, Success success);
// GET job/search/nearby -> ZRJobListResponse
//   lat, lon (double); no paging keys
void getNearByJobListWithParams(const QVariantMap &params, QObject *context, Success success);
// GET hotsk/typeone -> ZRNomalResponse; data: list of hot searches {name, clickUrl}
//   cityId
void getHotJobsWithParams(const QVariantMap &params, QObject *context, Success success);
// GET job/regi/insert -> ZRNomalResponse
//   jobId
void registerJobWithParams(const QVariantMap &params, QObject *context, Success success);
// GET favor/insert -> ZRNomalResponse
//   jobId, stuId, type (JobKind)
void addFavoriteJobWithParams(const QVariantMap &params, QObject *context, Success success);
// POST favor/delete/multiple -> ZRNomalResponse
//   ids: JSON text [{type, id}], stuId; type from the detail screens
void deleteFavoriteJobWithParams(const QVariantMap &params, QObject *context, Success success);
// GET job/home -> ZRJobListResponse
//   cityId, pageNum, pageSize
void getRecommendJobListWithParams(const QVariantMap &params, QObject *context, Success success);
// GET banner/list -> ZRBannerResponse
//   position, cityId
void getBannerListWithParams(const QVariantMap &params, QObject *context, Success success);
// GET job/detail -> ZRJobDetailResponse
//   jobId, type, stuId
void getJobDetailWithParams(const QVariantMap &params, QObject *context, Success success);
// GET job/similar -> ZRSimilarJobResponse
//   jobId, type, stuId
void getSimilarJobListWithParams(const QVariantMap &params, QObject *context, Success success);
// GET favor/is/exist -> ZRNomalResponse; data: 1 when the job is a favourite
//   jobId, type, stuId
void getJobIsFavoriteWithParams(const QVariantMap &params, QObject *context, Success success);
// GET corp/item -> ZRCorpDetailResponse
//   corpId
void getCorpDetailWithParams(const QVariantMap &params, QObject *context, Success success);
// GET corp/job/list -> ZRCorpJobsResponse
//   corpId
void getCorpJobsWithParams(const QVariantMap &params, QObject *context, Success success);

// ---- Express jobs and roll call
// POST express/job/regi/insert -> ZRNomalResponse
//   jobId, fCode ("" when none is needed)
void registerBaoSongJobWithParams(const QVariantMap &params, QObject *context, Success success);
// GET express/job/regi/namelist -> ZRRollCallResponse
//   stuId, jobId
void getRollCallInfoWithParams(const QVariantMap &params, QObject *context, Success success);
// POST express/job/regi/rollcall -> ZRNomalResponse
//   data: JSON text {leaderId, jobId, stuIds, assistIds}
void rollCallWithParams(const QVariantMap &params, QObject *context, Success success);
// GET express/job/detail -> ZRBaoSongDetailResponse
//   jobId, type, stuId
void getBaoSongDetailWithParams(const QVariantMap &params, QObject *context, Success success);
// GET express/job/home/list -> ZRJobListResponse
//   cityId, lon, lat, pageNum, pageSize
void getBaoSongJobListWithParams(const QVariantMap &params, QObject *context, Success success);

// ---- Account
// GET login -> ZRLoginResponse
//   loginName, loginPassword (MD5)
void loginWithParams(const QVariantMap &params, QObject *context, Success success);
// GET regist -> ZRNomalResponse
//   phone, loginPassword (MD5), captcha, mcId, mcModel, lon, lat, recommcode
void registerWithParams(const QVariantMap &params, QObject *context, Success success);
// GET captcha -> ZRNomalResponse
//   phone
void getCaptchaWithParams(const QVariantMap &params, QObject *context, Success success);
// GET check/captcha -> ZRNomalResponse
//   phone, captcha
void checkCaptchaWithWithParams(const QVariantMap &params, QObject *context, Success success);
// GET update/loginpassword2 -> ZRNomalResponse
//   phone, newLoginPassword (MD5), captcha
void forgetPassWithParams(const QVariantMap &params, QObject *context, Success success);
// GET update/loginpassword1 -> ZRNomalResponse
//   phone, oldLoginPassword, newLoginPassword (MD5)
void changeLoginPassWithParams(const QVariantMap &params, QObject *context, Success success);
// GET update/nickName -> ZRNomalResponse; data: the nickname as stored
//   id, loginName
void updateLoginNameWithParams(const QVariantMap &params, QObject *context, Success success);
// upload upload/photo1 -> ZRNomalResponse; data: the new avatar path
//   param {id}, photos [one QImage]
void updateUserAvatarWithParams(const QVariantMap &params, QObject *context, Success success);
// GET resume -> ZRNomalResponse; data: the résumé object (keys of ZRStuResume)
//   id
void getStuResumeWithParams(const QVariantMap &params, QObject *context, Success success);
// POST save/resume -> ZRNomalResponse
//   the résumé object's keys at the top level
void updateStuResumeWithParams(const QVariantMap &params, QObject *context, Success success);
// POST feedback/insert -> ZRNomalResponse
//   txt, tel, type
void feebbackWithParams(const QVariantMap &params, QObject *context, Success success);

// ---- Wallet
// GET account/balance -> ZRNomalResponse; data: the balance in yuan
void checkBalanceSuccess(QObject *context, Success success);
// GET income/list -> ZRIncomeResponse
//   pageNum, pageSize
void getInComeListWithParams(const QVariantMap &params, QObject *context, Success success);
// GET account/withdraw/list -> ZRExpenseResponse
//   pageNum, pageSize
void getExpenseListWithParams(const QVariantMap &params, QObject *context, Success success);
// GET bank/detail -> ZRBankResponse
void getWithdrawAcountInfoSuccess(QObject *context, Success success);
// POST bank/save -> ZRNomalResponse
//   name, banknumber
void saveWithdrawInfoWithParams(const QVariantMap &params, QObject *context, Success success);
// POST account/withdraw -> ZRNomalResponse
//   userName, bankNumber, amount (text as typed)
void withdrawWithParams(const QVariantMap &params, QObject *context, Success success);
// GET favor/sum -> ZRNomalResponse; data: the number of favourite jobs
void getFavoriteJobCountWithSuccess(QObject *context, Success success);

// ---- Sign-ups and favourites
// GET job/regi/list -> ZRMyJobResponse
//   pageNum, pageSize
void getMyJobListWithParams(const QVariantMap &params, QObject *context, Success success);
// GET job/regi/cancel -> ZRNomalResponse
//   id (sign-up id)
void cancelMyJobRegisterWithParams(const QVariantMap &params, QObject *context, Success success);
// GET job/regi/refuse -> ZRNomalResponse
//   id (sign-up id)
void refuseMyJobRegisterWithParams(const QVariantMap &params, QObject *context, Success success);
// GET job/regi/confirm -> ZRNomalResponse
//   id (sign-up id)
void agreeMyJobRegisterWithParams(const QVariantMap &params, QObject *context, Success success);
// POST job/regi/insert/complaint -> ZRNomalResponse
//   id (sign-up id), content
void complainJobWithParams(const QVariantMap &params, QObject *context, Success success);
// GET favor/list -> ZRMyFavoriteJobListResponse
//   stuId
void getMyFavoriteJobListWithParams(const QVariantMap &params, QObject *context, Success success);
// GET job/regi/detail/type -> ZRMyPTJobDetailResponse
//   regiId, type 1, jobId
void getMyPTJobDetailWithParams(const QVariantMap &params, QObject *context, Success success);
// GET job/regi/detail/type -> ZRMyBaoSongResponse
//   regiId, type 2, jobId
void getMyBaoSongDetailWithParams(const QVariantMap &params, QObject *context, Success success);

// ---- Quick-earn tasks
// GET microjob/list -> ZRQuickEarnListResponse
//   pageNum, pageSize
void getQuickEarnListWithParams(const QVariantMap &params, QObject *context, Success success);
// GET microjob/detail -> ZRQuickEarnTaskDetailResponse
//   id
void getQUickEarnTaskDetailWithParams(const QVariantMap &params, QObject *context, Success success);
// POST microjob/regi/exec -> ZRNomalResponse; code 7500 (ZRCodeTaskAlreadyApplied): data.status is the earlier application's state
//   id, cityId
void executeTaskWithParams(const QVariantMap &params, QObject *context, Success success);
// GET microjob/regi/my -> ZRMyTaskResponse
//   type, pageNum, pageSize
void getMyTaskListWithParams(const QVariantMap &params, QObject *context, Success success);
// GET microjob/regi/delete -> ZRNomalResponse
//   id (ZRMyTaskInfo.id)
void deleteMyTaskWithParams(const QVariantMap &params, QObject *context, Success success);
// GET microjob/regi/detail -> ZRExecuteDetailResponse
//   jobId
void getExecuteDetailWithParams(const QVariantMap &params, QObject *context, Success success);
// upload microjob/regi/submit/photo -> ZRNomalResponse
//   param {jobId}, photos [QImage or {image: QImage}]
void postTaskWithParams(const QVariantMap &params, QObject *context, Success success);
//   photos entries may also be JPEG bytes already encoded; progress reports the upload's bytes sent
void postTaskWithParams(const QVariantMap &params, QObject *context, Success success, UploadProgress progress);

} // namespace ZRWebClient
