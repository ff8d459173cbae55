/*
 * Provides the place search screen and its list model. layoutSubViews takes a PlaceSearch from
 * MapServices. searchAction clears the list, marks earlier answers as superseded in
 * LatestSearchAnswer and starts a city search. onGetPlaceResult then fills the model, but only for
 * the current search object and only when LatestSearchAnswer::take allows it. selectRow pops the
 * screen and posts the chosen place, which NearByJobsViewController picks up through the
 * notification.
 */
#include "NearBySearchViewController.h"

#include "MapServices.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"

#include <algorithm>

namespace kelo {

int NearBySearchResultModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_places.size());
}

QVariant NearBySearchResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_places.size())
        return {};
    const MapPlace &p = m_places.at(index.row());
    if (role == NameRole)
        return p.name.isNull() ? QString(QLatin1String("")) : p.name;
    if (role == AddressRole)
        return p.address.isNull() ? QString(QLatin1String("")) : p.address;
    return {};
}

QHash<int, QByteArray> NearBySearchResultModel::roleNames() const
{
    return {{NameRole, "name"}, {AddressRole, "address"}};
}

void NearBySearchResultModel::setPlaces(const QList<MapPlace> &places)
{
    // A full reset on every replacement, so views rebuild all rows rather than diffing them.
    beginResetModel();
    m_places = places;
    endResetModel();
}

NearBySearchViewController::NearBySearchViewController(QObject *parent)
    : ModelViewController(parent), m_results(new NearBySearchResultModel(this)), m_loadingView(new MyLoadingView(this))
{
}

void NearBySearchViewController::setSearchText(const QString &text)
{
    // Emits only on a real change, so a binding that writes back the same text does not signal
    // again.
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

void NearBySearchViewController::layoutSubViews()
{
    // Every later use checks m_poiSearch for null, since this is where the search object first
    // exists.
    m_poiSearch = MapServices::placeSearchProvider()->createPlaceSearch(this);
}

void NearBySearchViewController::viewWillAppear()
{
    if (m_poiSearch)
        m_poiSearch->setDelegate(this);
}

void NearBySearchViewController::viewWillDisappear()
{
    // An answer that comes while the screen is away is not received. A search still running is
    // left to itself: later searches go through a fresh one, so its late answer counts for nothing.
    if (!m_poiSearch)
        return;
    m_poiSearch->setDelegate(nullptr);
    if (m_answers.pending()) {
        m_poiSearch = MapServices::placeSearchProvider()->createPlaceSearch(this);
        // The replacement starts with no outstanding answer.
        m_answers.reset();
    }
}

void NearBySearchViewController::searchAction()
{
    endEditing();
    m_results->setPlaces({});
    // Whatever is still on its way belongs to an earlier search.
    m_answers.supersede();
    if (m_searchText.isEmpty()) {
        m_loadingView->hidden();
        return;
    }
    m_loadingView->showWithLoadingStatus(MyLoadingView::LoadingStatusLoading);
    // With no search object the loading status stays up and no search is started.
    if (!m_poiSearch)
        return;
    const bool accepted =
        m_poiSearch->searchInCity(ProjectUtil::getCurrentCityName(), m_searchText, 0, kPageCapacity);
    m_answers.started(accepted);
    // A refused search never answers: it found nothing, as far as the student can tell.
    if (!accepted)
        m_loadingView->showWithLoadingStatus(MyLoadingView::LoadingStatusNoData);
}

void NearBySearchViewController::onGetPlaceResult(PlaceSearch *search, const QList<MapPlace> &places, int errorCode)
{
    Q_UNUSED(errorCode);
    // errorCode plays no part; an empty list, from any cause, shows the no-data status.
    if (search != m_poiSearch || !m_answers.take())
        return; // an earlier search's answer
    endEditing();
    if (!places.isEmpty()) {
        // Capped at 10 even if the provider returns more.
        m_results->setPlaces(places.mid(0, kPageCapacity));
        m_loadingView->hidden();
    } else {
        m_results->setPlaces({});
        m_loadingView->showWithLoadingStatus(MyLoadingView::LoadingStatusNoData);
    }
}

void NearBySearchViewController::selectRow(int row)
{
    const QList<MapPlace> &places = m_results->places();
    if (row < 0 || row >= places.size())
        return;
    // Copied before the pop, so the value posted does not depend on the model once the screen is
    // leaving.
    const MapPlace place = places.at(row);
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
    NotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(UpdateMapLocationNotification),
                                                              QVariant::fromValue(place));
}

// Position and order are ignored. For example, name "安徽大学" with text "大学" gives false, false,
// true, true. An empty text marks nothing. The comparison works on UTF-16 units, so a surrogate
// pair is checked one half at a time.
QList<bool> NearBySearchViewController::highlightMask(const QString &name, const QString &text)
{
    QList<bool> mask;
    mask.reserve(name.size());
    for (const QChar c : name)
        mask.append(text.contains(c));
    return mask;
}

// Each run of marked characters gets one font tag, and every character is HTML-escaped. For
// example, name "安徽大学路" with text "大学" gives 安徽<font color="#00baff">大学</font>路, since QColor(0,
// 186, 255).name() is "#00baff".
QString NearBySearchViewController::highlightedName(const QString &name, const QString &text)
{
    const QList<bool> mask = highlightMask(name, text);
    const QString colour = highlightColor().name();
    QString out;
    bool open = false;
    for (int i = 0; i < name.size(); ++i) {
        if (mask.at(i) && !open) {
            out += QStringLiteral("<font color=\"%1\">").arg(colour);
            open = true;
        } else if (!mask.at(i) && open) {
            out += QStringLiteral("</font>");
            open = false;
        }
        out += QString(name.at(i)).toHtmlEscaped();
    }
    // Closes the tag when the name ends inside a highlighted run.
    if (open)
        out += QStringLiteral("</font>");
    return out;
}

} // namespace kelo
