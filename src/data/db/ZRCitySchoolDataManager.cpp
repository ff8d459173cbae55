#include "ZRCitySchoolDataManager.h"

#include "AppContext.h"
#include "FileStamp.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QVariantMap>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

Q_DECLARE_LOGGING_CATEGORY(lcDataBase)

namespace {

QString text(const SQLite::Statement &query, const char *column)
{
    return QString::fromUtf8(query.getColumn(column).getText());
}

quint64 placeKey(int level, int id) { return (quint64(quint32(level)) << 32) | quint32(id); }

struct PlaceNames {
    QMutex mutex;
    QString path;
    QByteArray encodedPath;
    FileStamp stamp;
    bool loaded = false;
    QHash<quint64, QString> names;
};

PlaceNames &placeNames()
{
    static PlaceNames cache;
    return cache;
}

} // namespace

QString ZRCitySchoolDataManager::cityDBPath()
{
    return QDir(kelo::AppContext::cityDatabaseDir()).filePath(QStringLiteral("kelo_city_school.db"));
}

QList<ZRCityInfo> ZRCitySchoolDataManager::getCityArr()
{
    QList<ZRCityInfo> cities;
    auto db = openForRead(cityDBPath());
    if (!db)
        return cities;
    try {
        SQLite::Statement query(*db, "SELECT * FROM v1city WHERE level = 2 ORDER BY letter");
        while (query.executeStep()) {
            ZRCityInfo city;
            city.id = query.getColumn("id").getInt();
            city.parentId = query.getColumn("parentId").getInt();
            city.name = text(query, "name");
            city.ename = text(query, "ename");
            city.letter = text(query, "letter");
            city.level = query.getColumn("level").getInt();
            city.lon = query.getColumn("lon").getDouble();
            city.lat = query.getColumn("lat").getDouble();
            cities.append(city);
        }
    } catch (const SQLite::Exception &e) {
        qCWarning(lcDataBase) << "city list not readable:" << e.what();
        cities.clear();
    }
    return cities;
}

QVariantList ZRCitySchoolDataManager::getArrWithLevel(int level, int parentId)
{
    QVariantList places;
    auto db = openForRead(cityDBPath());
    if (!db)
        return places;
    try {
        SQLite::Statement query(*db, "SELECT * FROM v1city WHERE level = ? AND parentId = ?");
        query.bind(1, level);
        query.bind(2, parentId);
        while (query.executeStep()) {
            places.append(QVariantMap{{QStringLiteral("id"), query.getColumn("id").getInt()},
                                      {QStringLiteral("name"), text(query, "name")}});
        }
    } catch (const SQLite::Exception &e) {
        qCWarning(lcDataBase) << "places not readable:" << e.what();
        places.clear();
    }
    return places;
}

QList<ZRSchoolInfo> ZRCitySchoolDataManager::getSchoolArrWithCityId(int cityId)
{
    QList<ZRSchoolInfo> schools;
    auto db = openForRead(cityDBPath());
    if (!db)
        return schools;
    try {
        SQLite::Statement query(*db, "SELECT * FROM v1school WHERE cityId = ?");
        query.bind(1, cityId);
        while (query.executeStep()) {
            ZRSchoolInfo school;
            school.id = query.getColumn("id").getInt();
            school.name = text(query, "name");
            school.namepy = text(query, "namepy");
            school.grade = text(query, "grade");
            school.cityId = query.getColumn("cityId").getInt();
            schools.append(school);
        }
    } catch (const SQLite::Exception &e) {
        qCWarning(lcDataBase) << "school list not readable:" << e.what();
        schools.clear();
    }
    return schools;
}

QString ZRCitySchoolDataManager::getCityNameWithType(int level, int cityId)
{
    PlaceNames &cache = placeNames();
    QMutexLocker lock(&cache.mutex);
    const QString path = cityDBPath();
    if (cache.path != path) {
        cache.path = path;
        cache.encodedPath = QFile::encodeName(path);
        cache.loaded = false;
    }
    const FileStamp now = FileStamp::of(cache.encodedPath);
    if (!cache.loaded || !(now == cache.stamp)) {
        cache.names.clear();
        cache.stamp = now;
        cache.loaded = true;
        if (auto db = openForRead(path)) {
            try {
                SQLite::Statement query(*db, "SELECT id, level, name FROM v1city");
                while (query.executeStep())
                    cache.names.insert(placeKey(query.getColumn(1).getInt(), query.getColumn(0).getInt()),
                                       QString::fromUtf8(query.getColumn(2).getText()));
            } catch (const SQLite::Exception &e) {
                qCWarning(lcDataBase) << "place names not readable:" << e.what();
                cache.names.clear();
            }
        }
    }
    return cache.names.value(placeKey(level, cityId));
}
