#pragma once
// The city picker's letter sections. Cities are grouped by their `letter`, compared exactly; a
// section opens at the first city of a letter and later cities of that letter join it, each in
// list order (for a list ordered by letter, as shipped and as the server sends it, that is the
// list as it stands). Pure: run on a worker over a copy of the list.
#include <QList>
#include <QStringList>

#include "records/ZRCityInfo.h"

namespace kelo {

struct CityGrouping {
    QStringList sectionTitleArr;       // "定位城市"[, "热门城市"], then the letters
    QList<int> indexArr;               // start of each letter section in `cities`
    QStringList indexTitleArr;         // the letters: the side index
    QList<QList<ZRCityInfo>> sections; // the cities of each letter section
    QList<ZRCityInfo> cities;          // all cities, section after section

    static CityGrouping dealCitysArr(const QList<ZRCityInfo> &cities, bool isResume);
    static QStringList fixedTitles(bool isResume);
};

} // namespace kelo
