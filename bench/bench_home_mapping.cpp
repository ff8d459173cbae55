// Mapping the merged home reply (3 banners + 10 jobs) into ZRBannerAndJobDataResponse, against the
// JSON parse of the same bytes. Target: mapping under twice the parse.
#include "TestSupport.h"
#include "core/RecordMapper.h"
#include "records/ZRBannerAndJobDataResponse.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QJsonObject fixture(const QString &name)
{
    QFile file(kelo::test::serverFixturesDir() + "/" + name + ".json");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The reply the combined home load builds from its two parts.
QByteArray mergedHomeReply()
{
    const QJsonObject banners = fixture("banner/list");
    const QJsonObject page = fixture("job/home").value("data").toObject();
    QJsonObject data{{"banners", banners.value("data")},
                     {"jobs", page.value("list")},
                     {"jobsum", page.value("count")},
                     {"nowtime", page.value("t")}};
    const QJsonObject reply{{"code", 200}, {"codeInfo", ""}, {"data", data}, {"dataId", 0}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Times one round of `runs` calls, in nanoseconds per call.
template <class F>
double round(int runs, F &&f)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        f();
    return double(timer.nsecsElapsed()) / runs;
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray bytes = mergedHomeReply();
    const QJsonObject parsed = QJsonDocument::fromJson(bytes).object();

    // Sanity: the mapping really fills what the home screen reads.
    const auto check = kelo::RecordMapper::fromJson<ZRBannerAndJobDataResponse>(parsed);
    if (check.data.jobs.size() != 10 || check.data.banners.size() != 3 || check.data.jobsum != 36)
        qFatal("the merged home reply did not map");

    const int rounds = 31;
    const int runs = 1000;
    qint64 sink = 0;
    // warm-up: the mapper's property tables and the allocator
    for (int i = 0; i < 500; ++i)
        sink += kelo::RecordMapper::fromJson<ZRBannerAndJobDataResponse>(parsed).data.jobs.size()
              + QJsonDocument::fromJson(bytes).object().size();

    // Rounds of the two alternate, so a busy machine slows both alike; medians of each.
    std::vector<double> parses, maps;
    for (int r = 0; r < rounds; ++r) {
        parses.push_back(round(runs, [&] { sink += QJsonDocument::fromJson(bytes).object().size(); }));
        maps.push_back(round(runs, [&] {
            sink += kelo::RecordMapper::fromJson<ZRBannerAndJobDataResponse>(parsed).data.jobs.size();
        }));
    }
    const double parse = median(parses);
    const double map = median(maps);

    std::printf("merged home reply: %lld bytes, 3 banners + 10 jobs\n", static_cast<long long>(bytes.size()));
    std::printf("JSON parse (QJsonDocument::fromJson): %10.0f ns\n", parse);
    std::printf("mapping into ZRBannerAndJobDataResponse: %10.0f ns\n", map);
    std::printf("mapping / parse: %.2f (target < 2.00) %s\n", map / parse, map / parse < 2.0 ? "ok" : "OVER TARGET");
    return sink == 42 ? 1 : 0;
}
