#pragma once
// Job pages for the paging and home tests: a fresh settings and data folder per test, and server
// handlers that answer pageNum/pageSize with generated jobs out of a total.
#include "AppContext.h"
#include "AppFixture.h"
#include "FakeServer.h"
#include "db/LocalDicDataBaseManager.h"
#include "records/ZRCityInfo.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace kelo::test {

// The server time of the generated pages: 2024-03-01 00:00 in Shanghai.
inline constexpr qint64 kServerTime = 1709222400;

// Settings, local dictionaries and the shipped city database for one test.
struct Sandbox {
    QTemporaryDir dir;
    Sandbox()
    {
        AppContext::setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
        AppContext::setDataDir(dir.filePath(QStringLiteral("documents")));
        AppContext::setCityDatabaseDir(QStringLiteral(KELO_SOURCE_DIR "/src/resources/db"));
        LocalDicDataBaseManager::dropCachedDictionaries();
    }
    ~Sandbox()
    {
        LocalDicDataBaseManager::dropCachedDictionaries();
        AppContext::reset();
    }
};

// The app on the fake server over a Sandbox, for the screens that list and show jobs.
class ListAppFixture : public AppFixture {
public:
    std::unique_ptr<Sandbox> sandbox;

protected:
    void makeFolders() override { sandbox = std::make_unique<Sandbox>(); }
    void dropFolders() override { sandbox.reset(); }
};

// Waits until a detail screen's first load was handled: its loading overlay is gone or shows the failure.
inline bool waitForLoad(const MyLoadingView *loading)
{
    return QTest::qWaitFor(
        [&] { return !loading->isShown() || loading->look() == MyLoadingView::LoadingStatusFailed; }, kelo::test::kReplyWithinMs);
}

// A local dictionary table as the dictionary update brings it: entries of id and name.
inline QJsonObject dictionary(const QString &table, const QList<QPair<int, QString>> &entries)
{
    QJsonArray versions;
    for (const auto &[id, name] : entries)
        versions.append(QJsonObject{{"id", id}, {"name", name}});
    return QJsonObject{{"tableName", table}, {"tableVer", 1}, {"versions", versions}};
}

// Makes the city the current one, as the city picker does.
inline void saveCity(int id, const QString &name)
{
    ZRCityInfo city;
    city.id = id;
    city.name = name;
    city.level = 2;
    ProjectUtil::saveCurrentCityInfo(city);
}

inline QJsonObject jobJson(int id, int type = 1)
{
    return QJsonObject{{"id", id},           {"name", QStringLiteral("职位%1").arg(id)},
                       {"jobtypeId", 3},     {"pay", 15},
                       {"payUnit", 2},       {"areaId", 0},
                       {"type", type},       {"corpLogo", ""},
                       {"oddNum", 4},        {"isElite", 0},
                       {"isRecommend", 0},   {"redpaper", 0},
                       {"startTime", kServerTime}, {"endTime", kServerTime + 90000}};
}

// {count, list, t} with `n` jobs numbered from `firstId`.
inline QJsonObject pageData(int firstId, int n, int total, qint64 time = kServerTime)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(jobJson(firstId + i));
    return QJsonObject{{"count", total}, {"list", list}, {"t", time}};
}

// Answers each page of a list of `total` jobs numbered from `firstId` (page p holds jobs
// (p-1)*size .. p*size-1 that exist). `emptyFrom`: pages from this one on come back empty.
inline void servePages(fake::FakeServer &server, const QString &path, int total, int firstId = 1,
                       int emptyFrom = 0)
{
    server.setHandler(path, [=](const fake::RecordedRequest &request) {
        const int page = request.param(QStringLiteral("pageNum")).toInt();
        const int size = request.param(QStringLiteral("pageSize")).toInt();
        const int from = (page - 1) * size;
        int n = qBound(0, total - from, size);
        if (emptyFrom > 0 && page >= emptyFrom)
            n = 0;
        return QJsonObject{{"code", 200}, {"codeInfo", ""}, {"data", pageData(firstId + from, n, total)}};
    });
}

// Pages of the job list `path` asked so far, in order.
inline QList<int> pagesAsked(const fake::FakeServer &server, const QString &path)
{
    QList<int> pages;
    for (const fake::RecordedRequest &r : server.requestsTo(path))
        pages.append(r.param(QStringLiteral("pageNum")).toInt());
    return pages;
}

} // namespace kelo::test
