#include "JobListPaging.h"

#include "base/ViewController.h"
#include "client/ZRWebClientCombined.h"
#include "client/ZRWebClientEndpoints.h"
#include "records/ZRBannerAndJobDataResponse.h"

#include <QMetaObject>

namespace kelo::JobListPaging {

std::optional<ListPage> readJobListReply(const ZRReply &reply, bool withServerTime)
{
    const auto *response = reply.as<ZRJobListResponse>();
    if (!response || reply.code() != ZRCodeSuccess)
        return std::nullopt;
    return ListPage::from(response->data.list, response->data.count,
                          withServerTime ? std::optional<qint64>(response->data.t) : std::nullopt);
}

std::optional<ListPage> readHomeReply(const ZRReply &reply)
{
    // The job part writes `jobs` only when it answered 200, so the page is there exactly when the
    // reply carries it, whatever the banner part said (an empty list is an empty city).
    const auto *response = reply.as<ZRBannerAndJobDataResponse>();
    if (!response || !reply.has(QStringLiteral("jobs")))
        return std::nullopt;
    const ZRBannerAndJobDataInfo &data = response->data;
    return ListPage::from(data.jobs, data.jobsum, std::optional<qint64>(data.nowtime));
}

JobNomalCellData rowFor(const ZRJobInfo &job, JobList list, qint64 nowTime)
{
    if (list == JobsTab)
        return JobNomalCell::fill(job, JobNomalCell::partTimeForm(), nowTime, 13, true);
    if (list == Express) {
        JobRowInput input = JobRowInput::fromJob(job);
        input.identifierPrefix = QStringLiteral("BaoSongJob");
        input.flagsWhateverKind = true;
        input.timeMode = JobRowInput::TimeLeft;
        return JobNomalCell::fill(input, JobNomalCell::formFor(input), nowTime, 15);
    }
    return JobNomalCell::fill(job, JobNomalCell::formForJob(job), nowTime, list == Search ? 15 : 13);
}

ViewController *openJob(ViewController *screen, const ZRJobInfo &job, bool byKind)
{
    if (!screen)
        return nullptr;
    QString identifier;
    QString title;
    const int kind = byKind ? job.type : JobKindPartTime;
    if (kind == JobKindPartTime) {
        identifier = QStringLiteral("JobDetailViewController");
        title = QStringLiteral("职位详情");
    } else if (kind == JobKindExpress) {
        identifier = QStringLiteral("BaoSongDetailViewController");
        title = QStringLiteral("保送详情");
    } else {
        return nullptr;
    }
    const int jobId = job.id;
    return screen->pushStoryboardScreen(identifier, title, [jobId](ViewController *detail) {
        detail->setHidesBottomBarWhenPushed(true);
        detail->handOver("jobId", jobId);
    });
}

ListPagingConfig configFor(JobList list, ViewController *screen)
{
    ListPagingConfig config;
    config.recordType = QMetaType::fromType<ZRJobInfo>();
    config.rowForm = [list](const QVariant &record, const ListPaging &paging) {
        return QVariant::fromValue(rowFor(record.value<ZRJobInfo>(), list, paging.nowTime()));
    };
    config.openRow = [screen, list](const QVariant &record, int) {
        ZRJobInfo job = record.value<ZRJobInfo>();
        if (list == Express)
            job.type = JobKindExpress; // the express list holds express jobs only, whatever a row says
        openJob(screen, job, list != JobsTab);
    };
    switch (list) {
    case Home:
        config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
            // Banners come with page 1 only, so later pages ask job/home alone.
            std::optional<QVariantMap> bannerParams;
            if (params.value(QStringLiteral("pageNum")).toInt() == 1)
                bannerParams = QVariantMap{{QStringLiteral("position"), 0},
                                           {QStringLiteral("cityId"), params.value(QStringLiteral("cityId"))}};
            ZRWebClient::getHomeDataWithBannerParams(bannerParams, params, context, std::move(done));
        };
        config.readPage = readHomeReply;
        config.successKey = QStringLiteral("jobs");
        config.loadingOverlayOnFirstPageOnly = true;
        config.emptyText = homeEmptyText();
        break;
    case Express:
        config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
            std::optional<QVariantMap> bannerParams;
            if (params.value(QStringLiteral("pageNum")).toInt() == 1)
                bannerParams = QVariantMap{{QStringLiteral("position"), 3},
                                           {QStringLiteral("cityId"), params.value(QStringLiteral("cityId"))}};
            ZRWebClient::getBaoSongDataWithBannerParams(bannerParams, params, context, std::move(done));
        };
        config.readPage = readHomeReply;
        config.successKey = QStringLiteral("jobs");
        config.loadingOverlayOnFirstPageOnly = true;
        config.emptyText = expressEmptyText();
        break;
    case JobsTab:
        config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
            ZRWebClient::getJobListWithParams(params, context, std::move(done));
        };
        config.readPage = [](const ZRReply &reply) { return readJobListReply(reply, false); };
        break;
    case Search:
        config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
            ZRWebClient::searchJobListWithParams(params, context, std::move(done));
        };
        config.readPage = [](const ZRReply &reply) { return readJobListReply(reply, true); };
        config.footerRule = ListPagingConfig::FooterRule::ReplaceWhileMore;
        break;
    }
    return config;
}

} // namespace kelo::JobListPaging
