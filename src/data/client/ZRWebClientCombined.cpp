#include "ZRWebClientCombined.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <functional>
#include <memory>

namespace ZRWebClient {

namespace {

// Writes a part's contribution from its reply's `data` into the merged dictionary.
using Contribute = std::function<void(QJsonObject &merged, const QJsonValue &data)>;

struct Part {
    QString path;
    QVariantMap params;
    Contribute contribute;
};

enum class CodeRule {
    Combined,   // 301, else a lost session, else 200
    AnyFailure, // 301, else a lost session, else the first failing part's code, else 200
};

struct Combination {
    RecordType type;
    CodeRule rule = CodeRule::Combined;
    bool withDataId = false;
    // Only this part's 301 or lost session is reported (-1: any part's). The banner-and-jobs loads
    // judge by their jobs: a banner part that fails only leaves the banners empty, so it never
    // throws away a good page of jobs.
    int reportingPart = -1;
};

QString apiPath(const char *path)
{
    return QStringLiteral("/v1/api/stu/") + QLatin1String(path);
}

bool hasValue(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

// The reply's code read as the mapper reads integers: a number, or a text holding one; absent is 0.
int codeOf(const QJsonObject &reply)
{
    const QJsonValue code = reply.value(QLatin1String("code"));
    if (code.isDouble())
        return code.toInt();
    if (code.isString())
        return int(kelo::RecordMapper::leadingInteger(code.toString()));
    return 0;
}

Contribute under(const QString &key)
{
    return [key](QJsonObject &merged, const QJsonValue &data) {
        if (hasValue(data))
            merged.insert(key, data);
    };
}

// A job list page gives its rows, its paging total and the server time.
Contribute jobListPage()
{
    return [](QJsonObject &merged, const QJsonValue &data) {
        const QJsonObject page = data.toObject();
        const auto copy = [&](const char *from, const char *to) {
            const QJsonValue value = page.value(QLatin1String(from));
            if (hasValue(value))
                merged.insert(QLatin1String(to), value);
        };
        copy("list", "jobs");
        copy("count", "jobsum");
        copy("t", "nowtime");
    };
}

QJsonObject mergedReply(const Combination &how, const QList<QJsonObject> &replies, int lastPart,
                        const QJsonObject &merged)
{
    QJsonObject reply;
    const auto envelopeOf = [&](const QJsonObject &part) {
        reply.insert(QLatin1String("code"), codeOf(part));
        const QJsonValue info = part.value(QLatin1String("codeInfo"));
        if (hasValue(info))
            reply.insert(QLatin1String("codeInfo"), info);
    };

    const auto reports = [&](qsizetype i) { return how.reportingPart < 0 || how.reportingPart == i; };
    for (qsizetype i = 0; i < replies.size(); ++i) {
        const QJsonObject &part = replies.at(i);
        if (reports(i) && codeOf(part) == ZRCodeForceUpdate) {
            // The forced-update rule needs the address, so a 301 carries that part's data as usual.
            envelopeOf(part);
            const QJsonValue address = part.value(QLatin1String("data"));
            if (hasValue(address))
                reply.insert(QLatin1String("data"), address);
            return reply;
        }
    }

    const QJsonObject *reported = nullptr;
    for (qsizetype i = 0; i < replies.size(); ++i) {
        if (reports(i) && isSessionLost(codeOf(replies.at(i)))) {
            reported = &replies.at(i);
            break;
        }
    }
    if (!reported && how.rule == CodeRule::AnyFailure) {
        for (const QJsonObject &part : replies) {
            if (codeOf(part) != ZRCodeSuccess) {
                reported = &part;
                break;
            }
        }
    }
    if (reported) {
        envelopeOf(*reported);
    } else {
        reply.insert(QLatin1String("code"), ZRCodeSuccess);
        const QJsonValue info = replies.at(lastPart).value(QLatin1String("codeInfo"));
        if (hasValue(info))
            reply.insert(QLatin1String("codeInfo"), info);
    }
    reply.insert(QLatin1String("data"), merged);
    if (how.withDataId)
        reply.insert(QLatin1String("dataId"), 0);
    return reply;
}

// Starts every part at once on the raw road; the part that finishes last builds the merged reply
// and delivers it. Every completion runs on the main thread, so the state needs no lock.
void combine(const Combination &how, const QList<Part> &parts, QObject *context, Success success)
{
    struct State {
        QList<bool> done;
        QList<QJsonObject> replies;
        QJsonObject merged;
        bool delivered = false;
    };
    auto state = std::make_shared<State>();
    state->done = QList<bool>(parts.size(), false);
    state->replies = QList<QJsonObject>(parts.size());
    auto deliver = std::make_shared<Success>(stampedWithLoginCount(std::move(success)));

    for (qsizetype i = 0; i < parts.size(); ++i) {
        const Contribute contribute = parts.at(i).contribute;
        requestRawWithMethod(ZRRequestMethod::Get, parts.at(i).path, parts.at(i).params, context,
            [how, state, deliver, context, contribute, i](const QJsonObject &reply) {
                if (state->done.at(i) || state->delivered)
                    return;
                state->done[i] = true;
                state->replies[i] = reply;
                if (codeOf(reply) == ZRCodeSuccess)
                    contribute(state->merged, reply.value(QLatin1String("data")));
                if (state->done.contains(false))
                    return;
                state->delivered = true;
                dealWithResponse(mergedReply(how, state->replies, int(i), state->merged), how.type,
                                 context, std::move(*deliver));
            });
    }
}

} // namespace

void dealJobListAndBannerListWithJobListPath(const QString &listPath, const QString &bannerPath,
                                             const std::optional<QVariantMap> &bannerParams,
                                             const QVariantMap &listParams, QObject *context,
                                             Success success)
{
    QList<Part> parts;
    if (bannerParams)
        parts.append({bannerPath, *bannerParams, under(QStringLiteral("banners"))});
    parts.append({listPath, listParams, jobListPage()});
    const int jobsPart = int(parts.size()) - 1;
    combine({recordType<ZRBannerAndJobDataResponse>(), CodeRule::Combined, true, jobsPart}, parts, context,
            std::move(success));
}

void getHomeDataWithBannerParams(const std::optional<QVariantMap> &bannerParams,
                                 const QVariantMap &listParams, QObject *context, Success success)
{
    dealJobListAndBannerListWithJobListPath(apiPath("job/home"), apiPath("banner/list"), bannerParams,
                                            listParams, context, std::move(success));
}

void getBaoSongDataWithBannerParams(const std::optional<QVariantMap> &bannerParams,
                                    const QVariantMap &listParams, QObject *context, Success success)
{
    dealJobListAndBannerListWithJobListPath(apiPath("express/job/home/list"), apiPath("banner/list"),
                                            bannerParams, listParams, context, std::move(success));
}

void dealAllJobDetailWithDetailPath(const QString &detailPath, const QVariantMap &params,
                                    const RecordType &mapClass, QObject *context, Success success)
{
    QList<Part> parts;
    // A guest has no favourites to ask about; any value under stuId counts as logged in.
    if (params.contains(QStringLiteral("stuId")))
        parts.append({apiPath("favor/is/exist"), params, under(QStringLiteral("isFavor"))});
    parts.append({detailPath, params, under(QStringLiteral("detail"))});
    parts.append({apiPath("job/similar"), params, under(QStringLiteral("similarJobs"))});
    combine({mapClass, CodeRule::Combined, false}, parts, context, std::move(success));
}

void getAllJobDetailWithParams(const QVariantMap &params, QObject *context, Success success)
{
    dealAllJobDetailWithDetailPath(apiPath("job/detail"), params,
                                   recordType<ZRAllJobDetailResponse>(), context, std::move(success));
}

void getAllBaoSongDetailWithParams(const QVariantMap &params, QObject *context, Success success)
{
    dealAllJobDetailWithDetailPath(apiPath("express/job/detail"), params,
                                   recordType<ZRAllBaoSongDetailResponse>(), context, std::move(success));
}

void getAllMyJobDetailWithParams(const QVariantMap &params, QObject *context, Success success)
{
    dealAllJobDetailWithDetailPath(apiPath("job/regi/detail/type"), params,
                                   recordType<ZRAllMyJobDetailResponse>(), context, std::move(success));
}

void getAllMyBaoSongDetailWithParams(const QVariantMap &params, QObject *context, Success success)
{
    dealAllJobDetailWithDetailPath(apiPath("job/regi/detail/type"), params,
                                   recordType<ZRAllMyBaoSongDetailResponse>(), context, std::move(success));
}

void getAllCorpDetailWithParams(const QVariantMap &params, QObject *context, Success success)
{
    combine({recordType<ZRAllCorpDetailResponse>(), CodeRule::Combined, false},
            {{apiPath("corp/item"), params, under(QStringLiteral("detail"))},
             {apiPath("corp/job/list"), params, under(QStringLiteral("jobs"))}},
            context, std::move(success));
}

void getCheckBalanceAndFavoriteJobCountSuccess(QObject *context, Success success)
{
    combine({recordType<ZRBalanceAndFavorNumResponse>(), CodeRule::AnyFailure, false},
            {{apiPath("account/balance"), {}, under(QStringLiteral("balance"))},
             {apiPath("favor/sum"), {}, under(QStringLiteral("favornum"))}},
            context, std::move(success));
}

} // namespace ZRWebClient
