/*
 * Drives the city picker. Locating fills the section-0 city, and the list request (or the shipped
 * list in résumé mode) fills the hot cities and passes the letter list to a worker for grouping.
 * Every state change ends in reloadTable, which rebuilds the flat row list QML shows. Taps go
 * through selectedGridCity or didSelectCity into choose, which saves or hands over the city and
 * pops. The location helper is held only while a lookup runs.
 */
#include "SelectCityViewController.h"

#include "base/Storyboard.h"

#include "CityListCell.h"
#include "base/NavigationController.h"
#include "client/ZRWebClientEndpoints.h"
#include "db/ZRCitySchoolDataManager.h"
#include "location/LocationHelper.h"
#include "records/ZRCityInfoResponse.h"
#include "records/ZRCityListResponse.h"
#include "store/ProjectUtilStore.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace kelo {

namespace {
ZRCityInfo namedCity(const QString &name)
{
    ZRCityInfo city;
    city.name = name;
    return city;
}

QStringList namesOf(const QList<ZRCityInfo> &cities)
{
    QStringList names;
    for (const ZRCityInfo &c : cities)
        names << c.name;
    return names;
}
} // namespace

SelectCityViewController::SelectCityViewController(QObject *parent) : ModelViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("SelectCityViewController")));
    // Until a grouping arrives, the titles hold only the fixed sections of current-city mode.
    m_grouping.sectionTitleArr = CityGrouping::fixedTitles(false);
}

SelectCityViewController::~SelectCityViewController() = default;

void SelectCityViewController::setIsResume(bool isResume)
{
    if (m_isResume == isResume)
        return;
    m_isResume = isResume;
    emit modeChanged();
}

void SelectCityViewController::setScreenWidth(qreal width)
{
    // Non-positive or unchanged widths are ignored, so they cause no signal and no reload.
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    emit screenWidthChanged();
    reloadTable();
}

void SelectCityViewController::layoutSubViews()
{
    // Section 0 shows the locating placeholder until the lookup answers; selectedGridCity ignores
    // taps on it.
    m_currentCityInfo = namedCity(locatingText());
    m_grouping.sectionTitleArr = CityGrouping::fixedTitles(false);
    reloadTable();
}

void SelectCityViewController::firstLoad()
{
    // Both requests start at once, and each reloads the table on its own when it answers.
    locateCurrentCity();
    getCityList();
}

void SelectCityViewController::setCurrentCity(const ZRCityInfo &city)
{
    m_currentCityInfo = city;
    emit currentCityChanged();
    reloadTable();
}

// ---- locating

void SelectCityViewController::locateCurrentCity()
{
    // Keeping the helper in m_lHelper keeps it alive until one of its callbacks runs.
    m_lHelper = LocationHelper::shareHelper();
    m_lHelper->startLocation(
        [this](const QGeoCoordinate &coordinate) {
            // Ownership leaves the unique_ptr before deleteLater, so the event loop deletes the
            // helper, not the callback that is running inside it.
            m_lHelper.release()->deleteLater();
            const QVariantMap params{{QStringLiteral("lon"), coordinate.longitude()},
                                     {QStringLiteral("lat"), coordinate.latitude()}};
            ZRWebClient::getCityInfoWithParams(params, this, [this](const ZRReply &reply) {
                const auto *r = reply.as<ZRCityInfoResponse>();
                // A 200 without a city names no place: it is a failed lookup too.
                if (reply.code() == ZRCodeSuccess && r && reply.hasData() && !r->data.name.isEmpty())
                    setCurrentCity(r->data);
                else
                    setCurrentCity(namedCity(locateFailedText()));
            });
        },
        [this](const LocationError &) {
            setCurrentCity(namedCity(locateFailedText()));
            // m_lHelper may already be empty here; it is released only while it still holds the
            // helper.
            if (m_lHelper)
                m_lHelper.release()->deleteLater();
        });
}

// ---- the list

void SelectCityViewController::getCityList()
{
    // Résumé mode makes no request: it groups the shipped database list, and the hot cities stay
    // empty.
    if (m_isResume) {
        group(ZRCitySchoolDataManager::getCityArr());
        return;
    }
    ZRWebClient::getCityListSuccess(this, [this](const ZRReply &reply) {
        const auto *r = reply.as<ZRCityListResponse>();
        // A failed reply leaves the table as it is: no hot cities and no letter sections are
        // added.
        if (reply.code() != ZRCodeSuccess || !r)
            return;
        m_hotCityArr = r->data.hot;
        // Hot cities appear at once, before the worker's letter grouping finishes.
        reloadTable();
        group(r->data.citys);
    });
}

void SelectCityViewController::group(const QList<ZRCityInfo> &cities)
{
    // Counts outstanding groupings for isGrouping. If getCityList runs again, several can be in
    // flight, and each result replaces m_grouping as it finishes.
    ++m_grouping_pending;
    // The watcher is a child of the controller, so destroying the controller destroys the watcher
    // and its finished handler never runs.
    auto *watcher = new QFutureWatcher<CityGrouping>(this);
    connect(watcher, &QFutureWatcher<CityGrouping>::finished, this, [this, watcher] {
        watcher->deleteLater();
        --m_grouping_pending;
        m_grouping = watcher->result();
        reloadTable();
        emit groupingInstalled();
    });
    // The mode is read now, on the main thread. The worker gets copies of the list and the flag,
    // never `this`.
    const bool resume = m_isResume;
    watcher->setFuture(QtConcurrent::run([cities, resume] { return CityGrouping::dealCitysArr(cities, resume); }));
}

int SelectCityViewController::numberOfSections() const
{
    // The fixed sections come before the letters: the located section alone (résumé mode) or the
    // located and hot sections.
    return int(m_grouping.sections.size()) + (m_isResume ? 1 : 2);
}

qreal SelectCityViewController::heightForGridSection(int section) const
{
    // Section 0 always holds exactly one city, the located one; every other grid section is sized
    // by the hot cities.
    if (section == 0)
        return CityListCell::heightForCount(1);
    return CityListCell::calculateCellHeigtWithItemArr(m_hotCityArr);
}

void SelectCityViewController::reloadTable()
{
    // Rows are built locally and installed together, so the properties change only at the single
    // tableChanged.
    QVariantList rows;
    QList<int> indexRows;
    auto header = [&](const QString &title, bool letter) {
        rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("header")},
                                {QStringLiteral("title"), title},
                                {QStringLiteral("letter"), letter}});
    };
    auto grid = [&](int section, const QList<ZRCityInfo> &cities) {
        rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("grid")},
                                {QStringLiteral("section"), section},
                                {QStringLiteral("cities"), namesOf(cities)},
                                {QStringLiteral("height"), CityListCell::calculateCellHeigtWithItemArr(cities)}});
    };
    header(QStringLiteral("定位城市"), false);
    grid(0, {m_currentCityInfo});
    if (!m_isResume) {
        header(QStringLiteral("热门城市"), false);
        grid(1, m_hotCityArr);
    }
    for (int s = 0; s < m_grouping.sections.size(); ++s) {
        // Index entry s records the row of its letter header. In current-city mode the first
        // letter header is row 4, after two fixed headers and two grids.
        indexRows.append(int(rows.size()));
        header(m_grouping.indexTitleArr.value(s), true);
        const QList<ZRCityInfo> &cities = m_grouping.sections.at(s);
        // Each city row carries its section and row, which QML passes back to didSelectCity.
        for (int r = 0; r < cities.size(); ++r)
            rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("city")},
                                    {QStringLiteral("name"), cities.at(r).name},
                                    {QStringLiteral("section"), s},
                                    {QStringLiteral("row"), r}});
    }
    m_tableRows = rows;
    m_indexRows = indexRows;
    emit tableChanged();
}

// ---- choosing

void SelectCityViewController::selectedGridCity(int section, int index)
{
    // Only the located button (section 0, index 0) and in-range hot buttons outside résumé mode
    // are accepted; any other tap does nothing.
    ZRCityInfo city;
    if (section == 0 && index == 0)
        city = m_currentCityInfo;
    else if (section == 1 && !m_isResume && index >= 0 && index < m_hotCityArr.size())
        city = m_hotCityArr.at(index);
    else
        return;
    // Placeholder texts are not cities. A tap on the locating text is ignored, and a tap on the
    // failure text starts locating again.
    if (city.name == locatingText())
        return;
    if (city.name == locateFailedText()) {
        locateCurrentCity();
        return;
    }
    choose(city);
}

void SelectCityViewController::didSelectCity(int section, int row)
{
    // Section and row index the letter sections only, not the table sections that include the
    // fixed ones.
    if (section < 0 || section >= m_grouping.sections.size())
        return;
    const QList<ZRCityInfo> &cities = m_grouping.sections.at(section);
    if (row < 0 || row >= cities.size())
        return;
    choose(cities.at(row));
}

void SelectCityViewController::choose(const ZRCityInfo &city)
{
    // Résumé mode only calls the handed-over action, if one is set, and saves nothing.
    // Current-city mode saves the city. Both modes then pop.
    if (m_isResume) {
        if (m_selectedCity)
            m_selectedCity(city);
    } else {
        ProjectUtil::saveCurrentCityInfo(city);
    }
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

} // namespace kelo
