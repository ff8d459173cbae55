#pragma once
// Combined requests: two or three endpoint requests sent at once whose replies are merged into one
// record. The completion runs exactly once, when the last part is in, whatever order they finish in
// (and never after `context` is gone).
//
// The merged reply's code:
//  - 301 when any part got 301 (then, as for every 301, a ZRNomalResponse whose data is that part's
//    update address);
//  - else 302/303/304 when any part lost the session, with the merged payload of the parts that
//    succeeded, so the session rule still reaches the screen;
//  - else 200, and the screens judge the outcome by the payload they need (a failed part only leaves
//    its fields empty); codeInfo is that of the part that finished last.
//  The banner-and-jobs loads (home, express tab) report a 301 or a lost session of their job list
//  part only: a banner part that fails leaves the banners empty and keeps a good page of jobs.
//  The balance-and-favourites load reports any failing part's code instead of 200 (the first failing
//  part in the order balance, count), since its payload cannot show a failure: 0.0 is a balance.
// A part that answers 200 without its payload adds nothing to the merge.
//
// Identity parameters (stuId) come from the caller, who takes them from the stored login record.
#include "ZRWebClientCore.h"
#include "records/ZRRecords.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace ZRWebClient {

// Home: banner/list with `bannerParams` (position 0, cityId) only when given (page 1), and
// job/home with `listParams` (cityId, pageNum, pageSize) -> ZRBannerAndJobDataResponse
// {banners, jobs, jobsum, nowtime}.
void getHomeDataWithBannerParams(const std::optional<QVariantMap> &bannerParams,
                                 const QVariantMap &listParams, QObject *context, Success success);

// Express tab: banner/list (position 3, cityId; page 1 only) and express/job/home/list
// (cityId, lon, lat, pageNum, pageSize) -> ZRBannerAndJobDataResponse.
void getBaoSongDataWithBannerParams(const std::optional<QVariantMap> &bannerParams,
                                    const QVariantMap &listParams, QObject *context, Success success);

// Detail loads, every part with the same params: favor/is/exist only when params hold stuId,
// the detail path, and job/similar. Params: jobId, type (1 or 2), stuId when logged in.
void getAllJobDetailWithParams(const QVariantMap &params, QObject *context, Success success);      // ZRAllJobDetailResponse
void getAllBaoSongDetailWithParams(const QVariantMap &params, QObject *context, Success success);  // ZRAllBaoSongDetailResponse
// Sign-up details: regiId, type (1 or 2), jobId; no stuId, so no favourite check.
void getAllMyJobDetailWithParams(const QVariantMap &params, QObject *context, Success success);    // ZRAllMyJobDetailResponse
void getAllMyBaoSongDetailWithParams(const QVariantMap &params, QObject *context, Success success); // ZRAllMyBaoSongDetailResponse

// Employer: corp/item and corp/job/list with corpId -> ZRAllCorpDetailResponse {detail, jobs}.
void getAllCorpDetailWithParams(const QVariantMap &params, QObject *context, Success success);

// Side bar and Mine tab: account/balance and favor/sum -> ZRBalanceAndFavorNumResponse
// {balance, favornum}.
void getCheckBalanceAndFavoriteJobCountSuccess(QObject *context, Success success);

// The shared bodies of the two banner-and-jobs loads and of the four detail loads.
void dealJobListAndBannerListWithJobListPath(const QString &listPath, const QString &bannerPath,
                                             const std::optional<QVariantMap> &bannerParams,
                                             const QVariantMap &listParams, QObject *context,
                                             Success success);
void dealAllJobDetailWithDetailPath(const QString &detailPath, const QVariantMap &params,
                                    const RecordType &mapClass, QObject *context, Success success);

} // namespace ZRWebClient
