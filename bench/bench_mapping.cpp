// Cost of turning a 10-job list reply into records, next to the cost of parsing its JSON alone.
// Prints both times per reply and their ratio (parse + map over parse; target: at most 2.0).
#include "client/ZRWebClientCore.h"
#include "core/RecordMapper.h"
#include "records/ZRJobListResponse.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A reply as the server sends it: every field of the row plus keys the record does not keep.
QByteArray jobListReply()
{
    // Five names cycled by i % 5, so rows 0 and 5 share a name; the non-ASCII text makes the reply
    // carry multi-byte UTF-8 as a real one would.
    const QStringList names = {QStringLiteral("汉堡店兼职服务员"), QStringLiteral("周末超市促销员"),
                               QStringLiteral("家教（初中数学）"), QStringLiteral("展会礼仪接待"),
                               QStringLiteral("快递分拣夜班")};
    QJsonArray list;
    // Each row's values vary with i: row 3, for example, gets id 52003, pay 95, payUnit 1 and a
    // start time 259200 seconds after row 0's.
    for (int i = 0; i < 10; ++i) {
        QJsonObject job;
        job.insert("id", 52000 + i);
        job.insert("name", names.at(i % names.size()));
        job.insert("jobtypeId", 3 + i % 7);
        job.insert("pay", 80 + 5 * i);
        job.insert("payUnit", 1 + i % 3);
        job.insert("areaId", 340102 + i % 4);
        job.insert("type", 1 + i % 2);
        job.insert("corpLogo", QStringLiteral("/upload/corp/logo/%1.png").arg(700 + i));
        job.insert("oddNum", 12 - i);
        job.insert("isElite", i % 2);
        job.insert("isRecommend", (i + 1) % 2);
        job.insert("redpaper", i % 3 == 0 ? 1 : 0);
        job.insert("startTime", 1718802300 + 86400 * i);
        job.insert("endTime", 1718802300 + 86400 * (i + 3));
        job.insert("address", QStringLiteral("合肥市蜀山区长江西路%1号创新产业园B座").arg(100 + i));
        job.insert("lat", 31.8611942 + i * 0.0123);
        job.insert("lon", 117.2830421 - i * 0.0097);
        job.insert("corpName", QStringLiteral("合肥某某人力资源有限公司"));
        job.insert("jobDate", QStringLiteral("2024-06-%1").arg(10 + i));
        job.insert("regiNum", 3 * i);
        job.insert("count", 40);
        job.insert("status", 2);
        job.insert("settleType", 1);
        job.insert("salaryDesc", QStringLiteral("日结，每小时%1元，满8小时另有餐补").arg(15 + i));
        job.insert("distance", 1.25 * (i + 1));
        list.append(job);
    }
    // The rows sit under data.list, which is the path the check in main reads back through
    // jobs->data.list.
    const QJsonObject envelope{{"code", 200},
                               {"codeInfo", ""},
                               {"dataId", 0},
                               {"data", QJsonObject{{"count", 136}, {"t", 1718802300}, {"list", list}}}};
    // Compact output keeps indentation whitespace out of the bytes, so parse time depends on the
    // content alone.
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// Calls body runs times in each of seven rounds and divides each round's time by runs: 4000 calls
// taking 80,000,000 ns give 20.0 us per call.
template <class F>
double bestMicrosPerRun(int runs, F &&body)
{
    // Best of several rounds: the figure least disturbed by other work on the machine.
    std::vector<double> rounds;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < runs; ++i)
            body();
        rounds.push_back(double(clock.nsecsElapsed()) / 1000.0 / runs);
    }
    // The vector always holds seven entries here, so min_element never returns end.
    return *std::min_element(rounds.begin(), rounds.end());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray bytes = jobListReply();
    const int runs = 4000;

    // Warm up, and check the mapping is the real thing.
    const ZRReply check = ZRWebClient::makeReply(ZRWebClient::recordType<ZRJobListResponse>(),
                                                 QJsonDocument::fromJson(bytes).object());
    // The run stops before any timing if rows are lost or the last row's address comes back empty,
    // so every figure printed below comes from a mapping that fills records.
    const auto *jobs = check.as<ZRJobListResponse>();
    if (!jobs || jobs->data.list.size() != 10 || jobs->data.list.at(9).address.isEmpty()) {
        std::fprintf(stderr, "mapping check failed\n");
        return 1;
    }

    // Each timed body adds its result to this volatile, so the compiler cannot drop the parse or
    // the mapping as unused work.
    volatile qsizetype sink = 0;
    const double parse = bestMicrosPerRun(runs, [&] {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        sink = sink + doc.object().size();
    });
    // Follows the app's own path, parse then makeReply with the record type, so this figure
    // includes everything the parse-only figure times.
    const double parseAndMap = bestMicrosPerRun(runs, [&] {
        const QJsonObject dict = QJsonDocument::fromJson(bytes).object();
        const ZRReply reply = ZRWebClient::makeReply(ZRWebClient::recordType<ZRJobListResponse>(), dict);
        sink = sink + reply.as<ZRJobListResponse>()->data.list.size();
    });
    // Parsed once, outside any timer, so the third figure measures RecordMapper::fill with no JSON
    // parsing in it.
    const QJsonObject parsed = QJsonDocument::fromJson(bytes).object();
    const double mapOnly = bestMicrosPerRun(runs, [&] {
        ZRJobListResponse record;
        kelo::RecordMapper::fill(record, parsed);
        sink = sink + record.data.list.size();
    });

    std::printf("reply: 10 jobs, %lld bytes of JSON\n", static_cast<long long>(bytes.size()));
    std::printf("QJsonDocument::fromJson             %8.1f us per reply\n", parse);
    std::printf("fromJson + mapping into records     %8.1f us per reply\n", parseAndMap);
    std::printf("mapping alone (parsed object)       %8.1f us per reply\n", mapOnly);
    // Only the first two figures enter the ratio: 30.0 us over 20.0 us prints 1.50, under the 2.00
    // target; mapping alone is shown for reference.
    std::printf("ratio (parse + map) / parse         %8.2f   (target <= 2.00)\n", parseAndMap / parse);
    return 0;
}
