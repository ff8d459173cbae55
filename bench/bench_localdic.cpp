// Applying a dictionary sync of 5,000 entries and looking up 10,000 names, on a real file.
// Targets on the development machine: a sync under 50 ms, a lookup under 20 µs.
#include "AppContext.h"
#include "db/LocalDicDataBaseManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

QJsonArray syncReply(int entries, int round)
{
    // Spread over the fourteen dictionaries, the way a first start receives them.
    QJsonArray tables;
    const int perTable = entries / 14;
    for (int type = 0; type < 14; ++type) {
        QJsonArray versions;
        const int count = type == 13 ? entries - perTable * 13 : perTable;
        for (int id = 1; id <= count; ++id)
            versions.append(QJsonObject{{"id", id}, {"name", QStringLiteral("名称%1-%2-%3").arg(type).arg(id).arg(round)}});
        tables.append(QJsonObject{{"tableName", LocalDicDataBaseManager::getLocalDicNameWithType(type)},
                                  {"tableVer", round},
                                  {"versions", versions}});
    }
    return tables;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    kelo::AppContext::setDataDir(dir.path());
    LocalDicDataBaseManager::creatLocalTables();

    constexpr int kEntries = 5000;
    constexpr int kRounds = 10;
    QList<double> syncMs;
    for (int round = 1; round <= kRounds; ++round) {
        const QJsonArray reply = syncReply(kEntries, round);
        QElapsedTimer timer;
        timer.start();
        if (!LocalDicDataBaseManager::insertLocalDicDataWith(reply)) {
            std::fprintf(stderr, "sync failed\n");
            return 1;
        }
        syncMs.append(timer.nsecsElapsed() / 1e6);
    }
    std::printf("sync of %d entries (incl. commit and reloading the in-memory copy): median %.2f ms, "
                "min %.2f ms, max %.2f ms over %d runs\n",
                kEntries, median(syncMs), *std::min_element(syncMs.begin(), syncMs.end()),
                *std::max_element(syncMs.begin(), syncMs.end()), kRounds);

    constexpr int kLookups = 10000;
    QRandomGenerator random(42);
    QList<QPair<int, int>> keys;
    for (int i = 0; i < kLookups; ++i)
        keys.append({random.bounded(14), random.bounded(1, kEntries / 14 + 20)}); // some ids are absent
    QList<double> perLookupUs;
    qsizetype found = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (const auto &[type, id] : keys)
            found += LocalDicDataBaseManager::getNameWithType(type, id).size();
        perLookupUs.append(timer.nsecsElapsed() / 1e3 / kLookups);
    }
    std::printf("%d name lookups: median %.3f µs per lookup (min %.3f µs) over 5 runs [%lld chars]\n", kLookups,
                median(perLookupUs), *std::min_element(perLookupUs.begin(), perLookupUs.end()),
                static_cast<long long>(found));

    QElapsedTimer timer;
    timer.start();
    qsizetype listed = 0;
    for (int i = 0; i < 1000; ++i)
        listed += LocalDicDataBaseManager::getJobType().size();
    std::printf("getJobType (%lld entries): %.3f µs per call\n", static_cast<long long>(listed / 1000),
                timer.nsecsElapsed() / 1e3 / 1000);
    return 0;
}
