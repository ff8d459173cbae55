/*
 * Builds the city picker's letter sections in one pass. A hash maps each letter to its section
 * index, so every city joins its letter's section in list order. The sections are then flattened
 * into one list, and each section's start offset in that list goes into indexArr.
 */
#include "CityGrouping.h"

#include <QHash>

namespace kelo {

QStringList CityGrouping::fixedTitles(bool isResume)
{
    if (isResume)
        return {QStringLiteral("定位城市")};
    return {QStringLiteral("定位城市"), QStringLiteral("热门城市")};
}

CityGrouping CityGrouping::dealCitysArr(const QList<ZRCityInfo> &cities, bool isResume)
{
    CityGrouping g;
    g.sectionTitleArr = fixedTitles(isResume);
    QHash<QString, int> sectionOf;
    for (const ZRCityInfo &city : cities) {
        auto it = sectionOf.constFind(city.letter);
        if (it == sectionOf.cend()) {
            // New letter: its section index is the current section count. For example, letters A,
            // B, A give sections [A, A] and [B], and indexArr [0, 2].
            it = sectionOf.insert(city.letter, int(g.sections.size()));
            g.sections.append(QList<ZRCityInfo>());
            g.indexTitleArr.append(city.letter);
        }
        g.sections[*it].append(city);
    }
    for (const QList<ZRCityInfo> &section : g.sections) {
        g.indexArr.append(int(g.cities.size()));
        g.cities += section;
    }
    g.sectionTitleArr += g.indexTitleArr;
    return g;
}

} // namespace kelo
