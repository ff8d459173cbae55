// Queries on the shipped city and school database (the committed file itself), and on missing or
// broken files.
#include "AppContext.h"
#include "db/ZRCitySchoolDataManager.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using DB = ZRCitySchoolDataManager;

namespace {

QStringList namesOf(const QVariantList &places)
{
    QStringList out;
    for (const QVariant &p : places)
        out << p.toMap().value("name").toString();
    return out;
}

int cityIdNamed(const QString &name)
{
    for (const ZRCityInfo &c : DB::getCityArr())
        if (c.name == name)
            return c.id;
    return 0;
}

} // namespace

class TestCitySchool : public QObject {
    Q_OBJECT

    void useShippedFile() { kelo::AppContext::setCityDatabaseDir(KELO_SOURCE_DIR "/src/resources/db"); }

private slots:
    void init() { useShippedFile(); }
    void cleanup() { kelo::AppContext::reset(); }

    // The first check looks for the copy in the build's bin directory; the second checks the path
    // that the manager resolves from the directory set in init.
    void shippedFileIsInTheBuild()
    {
        // The program opens it beside itself: the build puts a copy into bin/.
        QVERIFY(QFile::exists(KELO_BINARY_DIR "/bin/kelo_city_school.db"));
        QVERIFY(QFile::exists(DB::cityDBPath()));
    }

    void cityListHasOnlyCitiesOrderedByLetter()
    {
        const QList<ZRCityInfo> cities = DB::getCityArr();
        // The count is only a lower bound. On failure the message prints the actual size.
        QVERIFY2(cities.size() > 330, qPrintable(QString::number(cities.size())));
        QSet<int> ids;
        QString previous;
        for (const ZRCityInfo &c : cities) {
            // Every row must be city level (2) and not express, so the list holds no provinces or
            // districts.
            QCOMPARE(c.level, 2);
            QCOMPARE(c.isExpress, 0);
            QVERIFY2(c.letter.size() == 1 && c.letter[0] >= u'A' && c.letter[0] <= u'Z', qPrintable(c.name));
            // Letters are compared as strings. The first city always passes because previous
            // starts empty, and equal letters are allowed, so only the order between letter groups
            // is checked, not the order inside one.
            QVERIFY2(c.letter >= previous, qPrintable(c.name));
            // For example, ename "hefei" must start with "h" because its letter is "H".
            QVERIFY(c.ename.startsWith(c.letter.toLower()));
            // The box takes longitude 73–136 and latitude 3–54. A row with swapped coordinates
            // fails, because 31.85 as a longitude is below 73, and so does a row left at zero.
            QVERIFY2(c.lon > 73 && c.lon < 136 && c.lat > 3 && c.lat < 54, qPrintable(c.name));
            QVERIFY(!ids.contains(c.id));
            ids.insert(c.id);
            previous = c.letter;
        }
        // City 126 is the city the later tests use for districts and schools.
        auto hefei = std::find_if(cities.begin(), cities.end(), [](const ZRCityInfo &c) { return c.id == 126; });
        QVERIFY(hefei != cities.end());
        QCOMPARE(hefei->name, QString("合肥市"));
        QCOMPARE(hefei->ename, QString("hefei"));
        QCOMPARE(hefei->letter, QString("H"));
        // A tolerance of 0.2 degrees on each coordinate.
        QVERIFY(qAbs(hefei->lon - 117.25) < 0.2 && qAbs(hefei->lat - 31.85) < 0.2);
        // cityIdNamed returns 0 for a missing name, so each of these names must be present.
        for (const char *name : {"北京市", "上海市", "重庆市", "广州市", "拉萨市", "乌鲁木齐市", "三沙市"})
            QVERIFY2(cityIdNamed(name) != 0, qPrintable(name));
    }

    void districtsOfACity()
    {
        const QVariantList districts = DB::getCountyWithParentId(126);
        const QStringList names = namesOf(districts);
        // The first district is fixed, so the query must return districts in a stable order.
        QCOMPARE(names.first(), QString("瑶海区"));
        for (const char *n : {"庐阳区", "蜀山区", "包河区", "肥西县", "巢湖市"})
            QVERIFY2(names.contains(n), qPrintable(n));
        for (const QVariant &d : districts) {
            const int id = d.toMap().value("id").toInt();
            // Each district id must map back to its own name through the level-3 lookup.
            QCOMPARE(DB::getCityNameWithType(3, id), d.toMap().value("name").toString());
        }
        // Asking level 3 under parent 126 must give the same list as getCountyWithParentId. Level
        // 2 under a city must give nothing.
        QCOMPARE(DB::getArrWithLevel(3, 126), districts);
        QVERIFY(DB::getArrWithLevel(2, 126).isEmpty());
    }

    // Each row pairs a level with an id. An id used at the wrong level, or id 0, must give an
    // empty name rather than a near match.
    void namesAndEmptyResults_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("district") << 3 << 340104 << "蜀山区";
        QTest::newRow("city at its level") << 2 << 126 << "合肥市";
        QTest::newRow("city id as district") << 3 << 126 << "";
        QTest::newRow("district id as city") << 2 << 340104 << "";
        QTest::newRow("whole city") << 3 << 0 << "";
    }

    void namesAndEmptyResults()
    {
        QFETCH(int, level);
        QFETCH(int, id);
        QFETCH(QString, name);
        QCOMPARE(DB::getCityNameWithType(level, id), name);
    }

    void citiesWithoutDistricts()
    {
        QVERIFY(DB::getCountyWithParentId(340104).isEmpty()); // a district, not a city
        // An id that appears nowhere in the database.
        QVERIFY(DB::getCountyWithParentId(999999).isEmpty());
        const int dongguan = cityIdNamed("东莞市"); // towns directly under the city, no districts
        QVERIFY(dongguan != 0);
        QVERIFY(DB::getCountyWithParentId(dongguan).isEmpty());
    }

    void schoolsOfACity()
    {
        const QList<ZRSchoolInfo> schools = DB::getSchoolArrWithCityId(126);
        QVERIFY(schools.size() >= 20);
        // The first school is fixed, so results come back in a stable order.
        QCOMPARE(schools.first().name, QString("中国科学技术大学"));
        QVERIFY(schools.first().namepy.contains("ZGKXJSDX"));
        QVERIFY(schools.first().namepy.contains("ZHONGGUOKEXUEJISHUDAXUE"));
        QSet<int> ids;
        for (const ZRSchoolInfo &s : schools) {
            QCOMPARE(s.cityId, 126);
            QVERIFY(s.grade == "本科" || s.grade == "专科");
            QCOMPARE(s.namepy, s.namepy.toUpper());
            ids.insert(s.id);
        }
        // The set is only as large as the list when no id repeats.
        QCOMPARE(ids.size(), schools.size());
        for (const char *city : {"北京市", "上海市", "广州市", "武汉市", "成都市", "西安市"})
            QVERIFY2(DB::getSchoolArrWithCityId(cityIdNamed(city)).size() >= 10, qPrintable(city));
        // 三沙市 is in the city list (see cityListHasOnlyCitiesOrderedByLetter) but has no schools.
        QVERIFY(DB::getSchoolArrWithCityId(cityIdNamed("三沙市")).isEmpty());
        QVERIFY(DB::getSchoolArrWithCityId(0).isEmpty());
    }

    void missingOrBrokenFileGivesNothing()
    {
        QTemporaryDir dir;
        kelo::AppContext::setCityDatabaseDir(dir.path());
        // The path is taken after the directory change, so it points into the empty temporary
        // directory. The broken file is later written there.
        const QString path = DB::cityDBPath();
        QVERIFY(DB::getCityArr().isEmpty());
        QVERIFY(DB::getCountyWithParentId(126).isEmpty());
        QVERIFY(DB::getSchoolArrWithCityId(126).isEmpty());
        QCOMPARE(DB::getCityNameWithType(3, 340104), QString());
        // Queries against a missing file must not create it.
        QVERIFY(!QFile::exists(path));
        // No other file may be created in the directory either.
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

        // The file now exists but is not a database, so every query must still come back empty.
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a database");
        broken.close();
        QVERIFY(DB::getCityArr().isEmpty());
        QVERIFY(DB::getSchoolArrWithCityId(126).isEmpty());
        QCOMPARE(DB::getCityNameWithType(3, 340104), QString());

        // Back to the real file: the cached names follow.
        useShippedFile();
        QCOMPARE(DB::getCityNameWithType(3, 340104), QString("蜀山区"));
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCitySchool)
#include "tst_CitySchool.moc"
