// The demo replies that ./run serves (test fixtures with the demo laid over them), checked the way
// the app reads them: exact record keys, paging totals, a detail for every listed job, and every
// image path that a reply names actually served.
#include "AppContext.h"
#include "FakeServer.h"
#include "db/ZRCitySchoolDataManager.h"
#include "dotask/DoTaskViewController.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

using kelo::fake::FakeServer;

namespace {

// Turns the keys into a set so that QCOMPARE against the key sets below ignores order but fails on
// any extra key as well as any missing one.
QSet<QString> keysOf(const QJsonObject &o)
{
    const QStringList keys = o.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

QSet<QString> setOf(const QStringList &l) { return QSet<QString>(l.begin(), l.end()); }

// Keys of each job in a home list, matched exactly; a reply that adds a field fails just as one
// that drops a field.
const QSet<QString> JobInfoKeys = setOf({"id", "name", "jobtypeId", "pay", "payUnit", "areaId", "type", "corpLogo", "oddNum",
                                          "isElite", "isRecommend", "redpaper", "startTime", "endTime", "address", "lat", "lon"});
// Keys of a part-time job detail; hefeiHomeAndDetails removes qq from a copy of this set for job
// 1006 only.
const QSet<QString> JobDetailKeys = setOf({"address", "areaId", "corpId", "corpName", "count", "endTime", "grade", "height", "id",
                                            "jobsettletypeId", "jobtypeId", "maxAge", "minAge", "lon", "lat", "name", "pay",
                                            "payUnit", "regiNum", "salaryDesc", "sex", "startTime", "workContent", "qq"});
// Keys of an express job detail, where the job's id is under jobId and the unit key is spelled
// payunit; the comparison is case-sensitive, so payUnit here would fail.
const QSet<QString> ExpressDetailKeys = setOf({"address", "areaId", "corpName", "height", "isFCode", "jobDate", "jobEndHM", "jobId",
                                                "jobName", "jobStartHM", "jobtypeId", "oddNum", "postMoney", "payunit", "lon", "lat",
                                                "sex", "grade", "maxAge", "minAge", "regiEndTime", "regiStartTime", "workContent",
                                                "salaryDesc", "needKnow", "recommendReason", "workRequire", "status", "qq"});
// Keys of a corp/item reply; only logo is collected as an image path.
const QSet<QString> CorpKeys = setOf({"address", "industryId", "intro", "logo", "name", "propertyId", "sizeId"});
// Shared by the coordinate lookup and each entry of the city list, so both replies must carry the
// same fields.
const QSet<QString> CityKeys = setOf({"id", "name", "letter", "parentId", "level", "ename", "isExpress", "lon", "lat"});

} // namespace

// Slots run in the order they are declared, and the three sets below are filled by the early slots
// and checked by later ones (idsAgreeWithTheCityDatabase, everyNamedImageIsServed), so running one
// of those later slots alone finds the sets empty or short.
class tst_DemoData : public QObject {
    Q_OBJECT

    FakeServer server;
    // One manager serves both call and fetch, so all requests go to the server started in
    // initTestCase.
    QNetworkAccessManager nam;
    QSet<QString> imagePaths;   // every image path the replies name
    QSet<int> areaIds;          // every district a listed job names
    QSet<int> cityIds;          // every city of the city list

    // Sends one API request and returns the whole reply envelope; callers read its data field. The
    // path goes through the server's normalizePath, parameters go in the query for a GET or
    // form-encoded in the body for a POST, and a failed or non-200 reply is only logged, so the
    // caller's own checks are what fail the test.
    QJsonObject call(const QString &path, const QList<QPair<QString, QString>> &params = {}, bool post = false)
    {
        QUrl url = server.baseUrl();
        url.setPath(FakeServer::normalizePath(path));
        QUrlQuery query;
        for (const auto &p : params)
            query.addQueryItem(p.first, QString::fromLatin1(QUrl::toPercentEncoding(p.second)));
        QNetworkReply *reply = nullptr;
        if (post) {
            QNetworkRequest request(url);
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            reply = nam.post(request, query.query(QUrl::FullyEncoded).toLatin1());
        } else {
            url.setQuery(query);
            reply = nam.get(QNetworkRequest(url));
        }
        // The spy exists before isFinished is checked, so a reply that finishes in between is
        // still caught; after 5000 ms the wait gives up and whatever has arrived is read.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(5000);
        // Deferred deletion keeps the reply readable on the following lines; it is freed the next
        // time the event loop runs deferred deletes.
        reply->deleteLater();
        const QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
        // A network error or an envelope code other than 200 logs the path, parameters and
        // envelope, which names the request a later failed check came from.
        if (reply->error() != QNetworkReply::NoError || envelope.value("code").toInt() != 200)
            qWarning() << "failed:" << path << params << reply->errorString() << envelope;
        return envelope;
    }

    // A finished GET of a path of the server (the caller reads it; it goes with the event loop).
    QNetworkReply *fetch(const QString &path)
    {
        QUrl url = server.baseUrl();
        // The path is used as given, not normalized as in call, so image paths must already start
        // with a slash.
        url.setPath(path);
        QNetworkReply *reply = nam.get(QNetworkRequest(url));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(5000);
        reply->deleteLater();
        return reply;
    }

    // The HTTP status, or 0 when the reply carries none, since toInt of an absent attribute gives
    // 0.
    int status(const QString &path)
    {
        return fetch(path)->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    // A body that is empty or not a known image format gives a null QImage, which
    // picturesHaveTheShapeOfTheirBoxes reports by path.
    QImage image(const QString &path)
    {
        return QImage::fromData(fetch(path)->readAll());
    }

    // Pages through a list from page 1 until an empty page; checks the totals on the way.
    QJsonArray allPages(const QString &path, QList<QPair<QString, QString>> params)
    {
        QJsonArray all;
        // -1 marks that no page has been read yet, so the first page sets the total without being
        // compared.
        int count = -1;
        // Stops at page 19 even if no empty page comes, which bounds a list that never ends. For
        // 25 jobs the pages hold 10, 10 and 5, page 4 is empty, and 25 is compared with the count
        // of 25.
        for (int page = 1; page < 20; ++page) {
            // The page parameters go on a copy, so each request carries the caller's parameters
            // once plus one page number.
            auto withPage = params;
            withPage.append({"pageNum", QString::number(page)});
            withPage.append({QStringLiteral("pageSize"), QStringLiteral("10")});
            const QJsonObject data = call(path, withPage).value("data").toObject();
            const QJsonArray list = data.value("list").toArray();
            if (count >= 0)
                [&] { QCOMPARE(data.value("count").toInt(), count); }();
            count = data.value("count").toInt();
            [&] { QVERIFY(list.size() <= 10); }();
            // The empty page still had its count and size checked, so an empty list must also
            // report a count of 0.
            if (list.isEmpty())
                break;
            for (const QJsonValue &v : list)
                all.append(v);
        }
        [&] { QCOMPARE(int(all.size()), count); }();
        return all;
    }

private slots:
    void initTestCase()
    {
        // The demo directory is loaded second, so where both directories answer the same request
        // the demo reply is the one served.
        server.loadFixtures(QStringLiteral(KELO_FIXTURES_DIR "/server"));
        server.loadFixtures(QStringLiteral(KELO_DEMO_DIR));
        QVERIFY(server.start(0));
    }

    void startUp()
    {
        // An empty versions value asks for every dictionary table in full; each must have a
        // positive version and at least one entry.
        const QJsonArray tables = call("dict/sync", {{"versions", ""}}, true).value("data").toArray();
        QStringList names;
        for (const QJsonValue &t : tables) {
            names << t["tableName"].toString();
            QVERIFY(t["tableVer"].toInt() > 0);
            QVERIFY(!t["versions"].toArray().isEmpty());
            // Only these two tables hold image names, and those names are kept for
            // everyNamedImageIsServed.
            if (t["tableName"] == "v1jobtypelogo" || t["tableName"] == "v2expressbgphoto")
                for (const QJsonValue &e : t["versions"].toArray())
                    imagePaths << e["name"].toString();
        }
        // Exactly 14 tables, so adding or dropping a table in the demo changes this number.
        QCOMPARE(names.size(), 14);
        QVERIFY(names.contains("v1jobregistatus") && names.contains("v1sharetitle") && names.contains("v2expressjobregistatus"));

        // These coordinates must resolve to city 126, named 合肥市, with the same keys as a city-list
        // entry.
        const QJsonObject here = call("city/coordinate", {{"lon", "117.227239"}, {"lat", "31.820587"}}).value("data").toObject();
        QCOMPARE(here.value("id").toInt(), 126);
        QCOMPARE(here.value("name").toString(), QStringLiteral("合肥市"));
        QCOMPARE(keysOf(here), CityKeys);

        const QJsonObject cities = call("city/list").value("data").toObject();
        QVERIFY(cities.value("citys").toArray().size() >= 5);
        QVERIFY(!cities.value("hot").toArray().isEmpty());
        for (const QJsonValue &c : cities.value("citys").toArray()) {
            QCOMPARE(keysOf(c.toObject()), CityKeys);
            cityIds << c["id"].toInt();
        }

        // The start-screen pictures are named by no reply, so their four paths are built here and
        // checked with the rest; the sizes form names such as start4.7inch.jpg.
        for (const char *size : {"3.5inch", "4inch", "4.7inch", "5.5inch"})
            imagePaths << QStringLiteral("/upload/startscreen/start%1.jpg").arg(QLatin1String(size));
        const QJsonArray hot = call("hotsk/typeone", {{"cityId", "126"}}).value("data").toArray();
        QVERIFY(hot.size() > 6);   // more than one batch of bubbles
    }

    void hefeiHomeAndDetails()
    {
        // Position 0 and position 3 banners for city 126 are both read, and all their photos are
        // collected.
        const QJsonArray banners = call("banner/list", {{"position", "0"}, {"cityId", "126"}}).value("data").toArray();
        QVERIFY(banners.size() >= 2);
        for (const QJsonValue &b : banners)
            imagePaths << b["photoUrl"].toString();
        for (const QJsonValue &b : call("banner/list", {{"position", "3"}, {"cityId", "126"}}).value("data").toArray())
            imagePaths << b["photoUrl"].toString();

        // Every job on every page is checked against the key set, and its detail, corp and similar
        // jobs are fetched, so each listed job must have a detail.
        const QJsonArray jobs = allPages("job/home", {{"cityId", "126"}});
        QVERIFY(jobs.size() >= 25);
        QSet<int> kinds;
        bool elite = false, recommend = false, redPacket = false;
        for (const QJsonValue &v : jobs) {
            const QJsonObject job = v.toObject();
            QCOMPARE(keysOf(job), JobInfoKeys);
            kinds << job["type"].toInt();
            elite |= job["isElite"].toInt() == 1;
            recommend |= job["isRecommend"].toInt() == 1;
            redPacket |= job["redpaper"].toInt() > 0;
            imagePaths << job["corpLogo"].toString();
            areaIds << job["areaId"].toInt();
            const QString id = QString::number(job["id"].toInt());
            // Type 1 jobs go to job/detail and then the corp; any other type goes to
            // express/job/detail, where the id comes back under jobId.
            if (job["type"].toInt() == 1) {
                const QJsonObject detail = call("job/detail", {{"jobId", id}, {"type", "1"}}).value("data").toObject();
                // Job 1006 is the demo's job without a QQ number.
                QSet<QString> detailKeys = JobDetailKeys;
                if (id == QLatin1String("1006"))
                    detailKeys.remove(QStringLiteral("qq"));
                QCOMPARE(keysOf(detail), detailKeys);
                QCOMPARE(detail["id"].toInt(), job["id"].toInt());
                const QJsonObject corp = call("corp/item", {{"corpId", QString::number(detail["corpId"].toInt())}}).value("data").toObject();
                QCOMPARE(keysOf(corp), CorpKeys);
                imagePaths << corp["logo"].toString();
                // Each corp that owns a listed part-time job must list at least one job of its
                // own.
                QVERIFY(!call("corp/job/list", {{"corpId", QString::number(detail["corpId"].toInt())}}).value("data").toArray().isEmpty());
            } else {
                const QJsonObject detail = call("express/job/detail", {{"jobId", id}, {"type", "2"}}).value("data").toObject();
                QCOMPARE(keysOf(detail), ExpressDetailKeys);
                QCOMPARE(detail["jobId"].toInt(), job["id"].toInt());
            }
            const QJsonArray similar = call("job/similar", {{"jobId", id}, {"type", job["type"].toString()}}).value("data").toArray();
            // Job 1021 is the demo's job without similar jobs.
            QCOMPARE(similar.isEmpty(), id == QLatin1String("1021"));
        }
        // Both kinds must occur among the home jobs, and lines below require at least one elite,
        // one recommended and one red-packet job.
        QCOMPARE(kinds, (QSet<int>{1, 2}));
        QVERIFY(elite && recommend && redPacket);

        // The jobs tab lists part-time jobs; the express tab the express ones.
        for (const QJsonValue &v : allPages("job/search/pt", {{"cityId", "126"}, {"jobtypes", ""}, {"areas", ""}, {"pattern", ""}}))
            QCOMPARE(v["type"].toInt(), 1);
        // Zero coordinates are sent, and the express list must still be non-empty and hold only
        // type 2 jobs.
        const QJsonArray express = allPages("express/job/home/list", {{"cityId", "126"}, {"lon", "0.0"}, {"lat", "0.0"}});
        QVERIFY(!express.isEmpty());
        for (const QJsonValue &v : express)
            QCOMPARE(v["type"].toInt(), 2);
    }

    void otherCitiesHaveJobs()
    {
        // Every city other than 126 is paged in full; its district ids join areaIds for the
        // database check, and at least three cities must have jobs.
        int withJobs = 0;
        for (const QJsonValue &c : call("city/list").value("data").toObject().value("citys").toArray()) {
            const int id = c["id"].toInt();
            if (id == 126)
                continue;
            const QJsonArray jobs = allPages("job/home", {{"cityId", QString::number(id)}});
            for (const QJsonValue &v : jobs)
                areaIds << v["areaId"].toInt();
            withJobs += jobs.isEmpty() ? 0 : 1;
        }
        QVERIFY(withJobs >= 3);
    }

    void searchFindsJobs()
    {
        // A keyword finds jobs, a type filter with an empty keyword finds jobs, and text that
        // matches nothing gives an empty list that reports a count of 0, since allPages compares
        // the two.
        QVERIFY(!allPages("job/search/all", {{"cityId", "126"}, {"query", "家教"}}).isEmpty());
        QVERIFY(!allPages("job/search/all", {{"cityId", "126"}, {"query", ""}, {"jobTypes", "6"}}).isEmpty());
        QVERIFY(allPages("job/search/all", {{"cityId", "126"}, {"query", "没有这种工作"}}).isEmpty());
        // The nearby search is a single call, not paged, and only its first reply's list is
        // checked.
        QVERIFY(!call("job/search/nearby", {{"lat", "31.82"}, {"lon", "117.22"}}).value("data").toObject().value("list").toArray().isEmpty());
    }

    void idsAgreeWithTheCityDatabase()
    {
        // Points the city database at the source tree's copy so the names come from the database
        // the app ships.
        kelo::AppContext::setCityDatabaseDir(QStringLiteral(KELO_SOURCE_DIR "/src/resources/db"));
        QVERIFY(QFile::exists(ZRCitySchoolDataManager::cityDBPath()));
        // The first argument is 2 when looking up city ids and 3 for district ids; every id a
        // reply used must have a non-empty name.
        QCOMPARE(ZRCitySchoolDataManager::getCityNameWithType(2, 126), QStringLiteral("合肥市"));
        QVERIFY(cityIds.size() > 100);
        for (int id : std::as_const(cityIds))
            QVERIFY2(!ZRCitySchoolDataManager::getCityNameWithType(2, id).isEmpty(), qPrintable(QString::number(id)));
        areaIds.remove(0);   // the whole city
        QVERIFY(areaIds.size() > 10);
        for (int id : std::as_const(areaIds))
            QVERIFY2(!ZRCitySchoolDataManager::getCityNameWithType(3, id).isEmpty(), qPrintable(QString::number(id)));
        kelo::AppContext::reset();
    }

    // The screens crop a picture to its box (PreserveAspectCrop), so a demo picture with words on it
    // is drawn the shape of the box it is shown in, at the demo's 375-point width: the home banners
    // 375 x 150, the express tab's tiles (375 - 25) / 2 wide and 0.68 of that high, the express
    // detail's header 375 x 90.
    void picturesHaveTheShapeOfTheirBoxes()
    {
        QList<QPair<QString, QSizeF>> shown;
        for (const QJsonValue &b : call("banner/list", {{"position", "0"}, {"cityId", "126"}}).value("data").toArray())
            shown.append({b["photoUrl"].toString(), QSizeF(375, 150)});
        // The tile width is (375 - 25) / 2 = 175 and its height 175 * 0.68 = 119.
        const qreal tileWidth = (375 - 25) / 2.0;
        int tiles = 0;
        // Tiles are gathered from every city's position 3 banners, at least four in all.
        for (const QJsonValue &c : call("city/list").value("data").toObject().value("citys").toArray()) {
            const QJsonObject reply = call("banner/list", {{"position", "3"}, {"cityId", QString::number(c["id"].toInt())}});
            for (const QJsonValue &b : reply.value("data").toArray()) {
                shown.append({b["photoUrl"].toString(), QSizeF(tileWidth, tileWidth * 0.68)});
                ++tiles;
            }
        }
        QVERIFY(tiles >= 4);
        for (const QJsonValue &t : call("dict/sync", {{"versions", ""}}, true).value("data").toArray())
            if (t["tableName"] == "v2expressbgphoto")
                for (const QJsonValue &e : t["versions"].toArray())
                    shown.append({e["name"].toString(), QSizeF(375, 90)});
        for (const auto &[path, box] : std::as_const(shown)) {
            const QImage picture = image(path);
            QVERIFY2(!picture.isNull(), qPrintable(path));
            // The picture's width-to-height ratio over the box's. A 750 x 300 banner in 375 x 150
            // gives 2.5 / 2.5 = 1; a 700 x 480 tile gives 1.458 / 1.471 = 0.99, within the 3%
            // allowed either way.
            const qreal ratio = (qreal(picture.width()) / picture.height()) / (box.width() / box.height());
            QVERIFY2(ratio > 0.97 && ratio < 1.03,
                     qPrintable(QStringLiteral("%1 is %2 x %3, shown in %4 x %5")
                                    .arg(path).arg(picture.width()).arg(picture.height()).arg(box.width()).arg(box.height())));
        }
    }

    // What the demo says agrees with the app: the express sign-up's F code is asked of the student
    // and so is printed in no reply, and the task notes name as many screenshots as the
    // submission takes.
    void textsAgreeWithTheApp()
    {
        QStringList codes;
        for (const QString &name : QDir(QStringLiteral(KELO_DEMO_DIR "/express/job/regi")).entryList({"insert@*fCode=*"})) {
            const QString code = name.section(QLatin1String("fCode="), 1).section(QLatin1Char('@'), 0, 0).section('.', 0, 0);
            QVERIFY(!code.isEmpty());
            codes << code;
        }
        // Exactly one such file must exist, and signing up for job 2005 with its code must give
        // code 200.
        QCOMPARE(codes, QStringList{QStringLiteral("HF2026")});
        QCOMPARE(call("express/job/regi/insert", {{"jobId", "2005"}, {"fCode", codes.constFirst()}}).value("code").toInt(), 200);

        // Captures the number in each screenshot note; every note in every demo JSON file must
        // name kMaxPhotos, and at least one note must exist.
        const QRegularExpression mostPhotos(QStringLiteral("最多(\\d+)张"));
        int notes = 0;
        QDirIterator files(QStringLiteral(KELO_DEMO_DIR), {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            // No demo JSON file may contain the code text in its contents, so a reply never shows
            // the code the student is asked for.
            for (const QString &code : std::as_const(codes))
                QVERIFY2(!text.contains(code), qPrintable(file.fileName()));
            // notes goes up once per match, in the loop's increment, so it counts notes across all
            // files.
            for (auto match = mostPhotos.globalMatch(text); match.hasNext(); ++notes)
                QVERIFY2(match.next().captured(1).toInt() == kelo::DoTaskViewController::kMaxPhotos, qPrintable(file.fileName()));
        }
        QVERIFY(notes > 0);
    }

    void everyNamedImageIsServed()
    {
        // Relies on startUp and hefeiHomeAndDetails having filled the set; each path must start
        // with a slash, since fetch uses it as the URL path, and must be served with status 200.
        QVERIFY(imagePaths.size() > 20);
        for (const QString &path : std::as_const(imagePaths)) {
            QVERIFY2(path.startsWith('/'), qPrintable(path));
            QVERIFY2(status(path) == 200, qPrintable(path));
        }
    }
};

// Runs the slots under a console application object, without a GUI one.
QTEST_GUILESS_MAIN(tst_DemoData)
#include "tst_DemoData.moc"
