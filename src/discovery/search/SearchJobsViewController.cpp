/*
 * Drives the search screen. The constructor builds a ListPaging from the search settings, and
 * applyModeConfig rewrites its request, footer rule and parameters for the current mode. In
 * keyword mode, firstLoad builds the history cloud and asks for hot jobs while the screen stays
 * idle. Every other start goes through searchJobWithSearchJobType, which ends the idle state,
 * drops both clouds, reapplies the mode and restarts paging. Clouds are swapped through
 * setRecordView and setHotSearchView, which delete the old cloud later.
 */
#include "SearchJobsViewController.h"

#include "HotItems.h"
#include "JobListPaging.h"
#include "base/Storyboard.h"
#include "client/ZRWebClientEndpoints.h"
#include "db/LocalDicDataBaseManager.h"
#include "store/ProjectUtilStore.h"
#include "widgets/RefreshControlState.h"

#include <QVariantMap>

namespace kelo {

SearchJobsViewController::SearchJobsViewController(QObject *parent) : ModelViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("SearchJobsViewController")));
    m_paging = new ListPaging(JobListPaging::configFor(JobListPaging::Search, this), this);
    // Applies the default nearby mode; a mode set later takes effect only when
    // searchJobWithSearchJobType applies it again.
    applyModeConfig();
}

SearchJobsViewController::~SearchJobsViewController() = default;

void SearchJobsViewController::setSearchType(int type)
{
    // Values outside the three modes are ignored, and so is the current mode, so no signal fires.
    if (type < int(SearchTypeNearby) || type > int(SearchTypeKeyword) || type == int(m_searchType))
        return;
    m_searchType = SearchType(type);
    emit searchTypeChanged();
}

void SearchJobsViewController::setJobTypeId(int id)
{
    if (id == m_jobTypeId)
        return;
    m_jobTypeId = id;
    emit searchTypeChanged();
}

void SearchJobsViewController::setLat(double lat)
{
    if (lat == m_lat)
        return;
    m_lat = lat;
    emit searchTypeChanged();
}

void SearchJobsViewController::setLon(double lon)
{
    if (lon == m_lon)
        return;
    m_lon = lon;
    emit searchTypeChanged();
}

void SearchJobsViewController::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

void SearchJobsViewController::setScreenWidth(qreal width)
{
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    // Existing clouds relayout to the new width; clouds built later start with it.
    if (m_recordView)
        m_recordView->setWidth(width);
    if (m_hotSearchView)
        m_hotSearchView->setWidth(width);
    emit screenWidthChanged();
}

void SearchJobsViewController::firstLoad()
{
    if (m_searchType != SearchTypeKeyword) {
        searchJobWithSearchJobType(int(m_searchType));
        return;
    }
    // The idle state: history and hot searches, nothing searched until the student asks.
    const QVariantList history = LocalDicDataBaseManager::getSearchRecordArr();
    if (!history.isEmpty()) {
        m_historyTags = history;
        // The clear tag goes last, which is how historyTagTapped and the cloud's grey last tag
        // pick it out.
        m_historyTags.append(QVariantMap{{QStringLiteral("name"), clearHistoryTitle()}});
        auto *view = new SearchJobsView(SearchTagsHistory, m_screenWidth, this);
        view->setTitle(QStringLiteral("历史记录"));
        view->setItemArr(m_historyTags);
        // The callback captures this; the cloud is this controller's child, so it is destroyed
        // with it.
        view->getSearchJobsViewSelectedResult([this](int index) { historyTagTapped(index); });
        setRecordView(view);
    }
    getHotJobs();
}

void SearchJobsViewController::getHotJobs()
{
    const QVariantMap params{{QStringLiteral("cityId"), ProjectUtil::getCurrentCityId()}};
    ZRWebClient::getHotJobsWithParams(params, this, [this](const ZRReply &reply) {
        if (reply.code() != ZRCodeSuccess) {
            handleErrorWithErrorResponse(reply);
            return;
        }
        const auto *response = reply.as<ZRNomalResponse>();
        // The items are kept even when no cloud is built, and a missing or non-list payload leaves
        // them empty.
        m_hotItems = response ? hotItemsFrom(response->data) : QVariantList();
        // Once a search has started the clouds are gone for good; a late reply adds none.
        if (m_hotItems.isEmpty() || !m_idle)
            return;
        auto *view = new SearchJobsView(SearchTagsHot, m_screenWidth, this);
        view->setTitle(QStringLiteral("热门搜索"));
        view->setItemArr(m_hotItems);
        view->getSearchJobsViewSelectedResult([this](int index) { hotTagTapped(index); });
        setHotSearchView(view);
    });
}

void SearchJobsViewController::historyTagTapped(int index)
{
    if (index < 0 || index >= m_historyTags.size())
        return;
    // The last tag is the clear tag: it deletes all stored records and removes the history cloud
    // from the header.
    if (index == m_historyTags.size() - 1) {
        LocalDicDataBaseManager::deleteAllSearchRecord();
        m_historyTags.clear();
        // This runs from the cloud's own tap, so setRecordView defers the deletion instead of
        // destroying the view mid-call.
        setRecordView(nullptr);
        return;
    }
    setSearchText(m_historyTags.at(index).toMap().value(QStringLiteral("name")).toString());
    searchAction();
}

void SearchJobsViewController::hotTagTapped(int index)
{
    if (index < 0 || index >= m_hotItems.size())
        return;
    // A hot item without a text clickUrl passes an empty string.
    dealWithUrl(m_hotItems.at(index).toMap().value(QStringLiteral("clickUrl")).toString());
}

void SearchJobsViewController::searchAction()
{
    endEditing();
    if (m_searchText.isEmpty()) {
        makeToast(emptyWordText());
        return;
    }
    // The word as typed, blanks included.
    LocalDicDataBaseManager::insertSearchRecordDataWith(m_searchText);
    setSearchType(SearchTypeKeyword);
    searchJobWithSearchJobType(SearchTypeKeyword);
}

void SearchJobsViewController::searchJobWithSearchJobType(int type)
{
    // setSearchType rejects an invalid type, so the current mode is searched instead.
    setSearchType(type);
    m_idle = false;
    setRecordView(nullptr);
    setHotSearchView(nullptr);
    // Applied before restart so that page 1 goes out with the new mode's request and parameters.
    applyModeConfig();
    // The nearby list comes whole: no load-more footer, also none left from a keyword search.
    if (m_searchType == SearchTypeNearby)
        m_paging->refreshFooter()->setAttached(false);
    // Page 1 in the new mode; a reply of the old mode still on its way is dropped.
    m_paging->restart();
}

void SearchJobsViewController::applyModeConfig()
{
    ListPagingConfig &config = m_paging->editableConfig();
    if (m_searchType == SearchTypeNearby) {
        config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
            ZRWebClient::getNearByJobListWithParams(params, context, std::move(done));
        };
        config.pagingKeys = false;
        // A repeated nearby request would only bring the same jobs again.
        config.footerRule = ListPagingConfig::FooterRule::None;
        // The parameter lambdas read the members at request time, so a later change of lat, lon or
        // the word reaches the next page without reapplying the config.
        config.params = [this] {
            return QVariantMap{{QStringLiteral("lat"), m_lat}, {QStringLiteral("lon"), m_lon}};
        };
        return;
    }
    const ListPagingConfig search = JobListPaging::configFor(JobListPaging::Search, this);
    config.request = search.request;
    config.footerRule = search.footerRule;
    config.pagingKeys = true;
    config.params = [this] {
        QVariantMap params{{QStringLiteral("cityId"), ProjectUtil::getCurrentCityId()},
                           {QStringLiteral("query"), m_searchText}};
        // Job-type mode sends the word too, with the type id as text; for example, 12 becomes
        // "12".
        if (m_searchType == SearchTypeJobType)
            params.insert(QStringLiteral("jobTypes"), QString::number(m_jobTypeId));
        return params;
    };
}

void SearchJobsViewController::getSearchJobList()
{
    // Both loads only ask the paging for its next page under whatever mode is applied; their names
    // do not choose the request.
    m_paging->load();
}

void SearchJobsViewController::getNearByJobList()
{
    m_paging->load();
}

void SearchJobsViewController::setRecordView(SearchJobsView *view)
{
    if (view == m_recordView)
        return;
    SearchJobsView *old = m_recordView;
    m_recordView = view;
    // The signal goes out before the old view is scheduled for deletion, so QML switches to the
    // new view first.
    emit recordViewChanged();
    if (old)
        old->deleteLater();
}

void SearchJobsViewController::setHotSearchView(SearchJobsView *view)
{
    if (view == m_hotSearchView)
        return;
    SearchJobsView *old = m_hotSearchView;
    m_hotSearchView = view;
    emit hotSearchViewChanged();
    if (old)
        old->deleteLater();
}

void SearchJobsViewController::didSelectRowAtIndex(int index)
{
    m_paging->selectRow(index);
}

void SearchJobsViewController::scrollViewDidScroll(qreal offset)
{
    // The signal fires only when ScrollTopRule's scrolledTo returns true, not on every scroll.
    if (m_scrollTop.scrolledTo(offset))
        emit scrollTopBtnShownChanged();
}

void SearchJobsViewController::scrollToTopBtnAction()
{
    emit scrollToTopRequested();
}

} // namespace kelo
