/*
 * Runs the school picker. layoutSubViews loads the city's schools, or none when cityId is not
 * positive. setSearchText filters them into the result list. didSelectRow picks from whichever
 * list the row belongs to, calls the handed-over action and pops.
 */
#include "SelectSchoolViewController.h"

#include "base/Storyboard.h"

#include "base/NavigationController.h"
#include "db/ZRCitySchoolDataManager.h"

namespace kelo {

SelectSchoolViewController::SelectSchoolViewController(QObject *parent) : ModelViewController(parent) {
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("SelectSchoolViewController")));}

void SelectSchoolViewController::setCityId(int cityId)
{
    if (m_cityId == cityId)
        return;
    m_cityId = cityId;
    emit cityIdChanged();
}

void SelectSchoolViewController::layoutSubViews()
{
    // The schools load only on layout, so a cityId set afterwards takes effect at the next layout.
    m_dataArr = m_cityId > 0 ? ZRCitySchoolDataManager::getSchoolArrWithCityId(m_cityId) : QList<ZRSchoolInfo>();
    emit dataChanged();
}

QList<ZRSchoolInfo> SelectSchoolViewController::search(const QList<ZRSchoolInfo> &schools, const QString &text)
{
    QList<ZRSchoolInfo> found;
    // Empty text yields no results rather than every school; isSearching is false then.
    if (text.isEmpty())
        return found;
    for (const ZRSchoolInfo &school : schools)
        if (school.namepy.contains(text, Qt::CaseInsensitive) || school.name.contains(text))
            found.append(school);
    return found;
}

void SelectSchoolViewController::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    // Results are filtered from m_dataArr as it is now. A later reload of the data does not
    // recompute them.
    m_searchResultArr = search(m_dataArr, text);
    emit searchResultChanged();
}

QStringList SelectSchoolViewController::schoolNames() const
{
    QStringList names;
    for (const ZRSchoolInfo &s : m_dataArr)
        names << s.name;
    return names;
}

QStringList SelectSchoolViewController::searchResultNames() const
{
    QStringList names;
    for (const ZRSchoolInfo &s : m_searchResultArr)
        names << s.name;
    return names;
}

void SelectSchoolViewController::didSelectRow(bool inResults, int row)
{
    const QList<ZRSchoolInfo> &list = inResults ? m_searchResultArr : m_dataArr;
    if (row < 0 || row >= list.size())
        return;
    // Without an action the screen still pops.
    if (m_selectedSchool)
        m_selectedSchool(list.at(row));
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

} // namespace kelo
