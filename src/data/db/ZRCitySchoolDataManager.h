#pragma once
// Queries on the shipped, read-only city and school database kelo_city_school.db, which sits in
// AppContext::cityDatabaseDir() (beside the program). Opened read-only and never created: a
// missing or broken file gives empty lists and empty names.
#include "DataBaseManager.h"
#include "records/ZRCityInfo.h"
#include "records/ZRSchoolInfo.h"

#include <QList>
#include <QString>
#include <QVariantList>

class ZRCitySchoolDataManager : public DataBaseManager {
public:
    enum Level { LevelCity = 2, LevelDistrict = 3 };

    static QString cityDBPath();

    // Every city (level 2), ordered by index letter; cities of one letter by their Latin name.
    static QList<ZRCityInfo> getCityArr();
    // Places of a level under a parent as {id, name}, in the database's order.
    static QVariantList getArrWithLevel(int level, int parentId);
    // The districts of a city as {id, name}; empty for a city without districts or a non-city id.
    static QVariantList getCountyWithParentId(int cityId) { return getArrWithLevel(LevelDistrict, cityId); }
    static QList<ZRSchoolInfo> getSchoolArrWithCityId(int cityId);
    // The name of the place of that level and id; "" when there is none. Answered from memory after
    // the first call, since job rows ask it once per row.
    static QString getCityNameWithType(int level, int cityId);
};
