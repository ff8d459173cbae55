#include "ZRCitySchoolDataManager.h"

#include "AppContext.h"
#include "FileStamp.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QVariantMap>
#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

namespace {

QString text(const SQLite::Statement &query, const char *column)
{
    return QString::fromUtf8(query.getColumn(column).getText());
}

quint64 placeKey(int level, int id) { return (quint64(quint32(level)) << 32) | quint32(id); }

struct PlaceNames {
    QMutex mutex;
    FileCopyState file;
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
    const bool read = readRows(
        cityDBPath(), "SELECT * FROM v1city WHERE level = 2 ORDER BY letter", {},
        [&](const SQLite::Statement &query) {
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
        },
        "city list not readable:");
    if (!read)
        cities.clear();
    return cities;
}

QVariantList ZRCitySchoolDataManager::getArrWithLevel(int level, int parentId)
{
    QVariantList places;
    const bool read = readRows(
        cityDBPath(), "SELECT * FROM v1city WHERE level = ? AND parentId = ?", {level, parentId},
        [&](const SQLite::Statement &query) {
            places.append(QVariantMap{{QStringLiteral("id"), query.getColumn("id").getInt()},
                                      {QStringLiteral("name"), text(query, "name")}});
        },
        "places not readable:");
    if (!read)
        places.clear();
    return places;
}

QList<ZRSchoolInfo> ZRCitySchoolDataManager::getSchoolArrWithCityId(int cityId)
{
    QList<ZRSchoolInfo> schools;
    const bool read = readRows(
        cityDBPath(), "SELECT * FROM v1school WHERE cityId = ?", {cityId},
        [&](const SQLite::Statement &query) {
            ZRSchoolInfo school;
            school.id = query.getColumn("id").getInt();
            school.name = text(query, "name");
            school.namepy = text(query, "namepy");
            school.grade = text(query, "grade");
            school.cityId = query.getColumn("cityId").getInt();
            schools.append(school);
        },
        "school list not readable:");
    if (!read)
        schools.clear();
    return schools;
}

QString ZRCitySchoolDataManager::getCityNameWithType(int level, int cityId)
{
    PlaceNames &cache = placeNames();
    QMutexLocker lock(&cache.mutex);
    const QString path = cityDBPath();
    if (cache.file.needsReading(path)) {
        cache.names.clear();
        const bool read = readRows(
            path, "SELECT id, level, name FROM v1city", {},
            [&](const SQLite::Statement &query) {
                cache.names.insert(placeKey(query.getColumn(1).getInt(), query.getColumn(0).getInt()),
                                   QString::fromUtf8(query.getColumn(2).getText()));
            },
            "place names not readable:");
        if (!read)
            cache.names.clear();
    }
    return cache.names.value(placeKey(level, cityId));
}
