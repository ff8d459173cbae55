#pragma once
// The job search screen, in one of three modes: keyword (the field's word, with the search history
// as the list's header and the hot searches as its footer until the first search), one job type
// (`jobTypeId`, with the field's word) and near a point (`lat`, `lon`, without paging keys and
// without a load-more footer). Whoever opens it sets the mode and its values before the push; the
// link router may switch a shown search screen to another mode through searchJobWithSearchJobType.
// The list is a ListPaging with the search settings of JobListPaging (rows by job kind, a new
// footer only while jobs are missing); a failed page shows the overlay only.
// SearchJobsViewController.qml lays it out; the search box is the bar's title.
#include "SearchJobsView.h"
#include "base/ModelViewController.h"
#include "base/ScrollTopRule.h"
#include "paging/ListPaging.h"

#include <QPointer>
#include <QString>
#include <QVariantList>

namespace kelo {

enum SearchType : unsigned {
    SearchTypeNearby = 0,
    SearchTypeJobType = 1,
    SearchTypeKeyword = 2,
};

class SearchJobsViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(SearchController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int searchType READ searchType WRITE setSearchType NOTIFY searchTypeChanged)
    Q_PROPERTY(int jobTypeId READ jobTypeId WRITE setJobTypeId NOTIFY searchTypeChanged)
    Q_PROPERTY(double lat READ lat WRITE setLat NOTIFY searchTypeChanged)
    Q_PROPERTY(double lon READ lon WRITE setLon NOTIFY searchTypeChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(kelo::ListPaging *paging READ paging CONSTANT)
    // The clouds while they are the list's header and footer, else null.
    Q_PROPERTY(kelo::SearchJobsView *recordView READ recordView NOTIFY recordViewChanged)
    Q_PROPERTY(kelo::SearchJobsView *hotSearchView READ hotSearchView NOTIFY hotSearchViewChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY screenWidthChanged)
    Q_PROPERTY(bool scrollTopBtnShown READ isScrollTopBtnShown NOTIFY scrollTopBtnShownChanged)
public:
    static QString placeholderText() { return QStringLiteral("请输入关键字"); }
    static QString emptyWordText() { return QStringLiteral("请输入搜索内容"); }
    static QString clearHistoryTitle() { return QStringLiteral("清空记录"); }
    static constexpr qreal kRowHeight = 80;
    static constexpr qreal kScrollTopThreshold = 5;

    Q_INVOKABLE explicit SearchJobsViewController(QObject *parent = nullptr);
    ~SearchJobsViewController() override;

    // --- set before the push (and by the router before searchJobWithSearchJobType)
    int searchType() const { return int(m_searchType); }
    void setSearchType(int type);
    int jobTypeId() const { return m_jobTypeId; }
    void setJobTypeId(int id);
    double lat() const { return m_lat; }
    void setLat(double lat);
    double lon() const { return m_lon; }
    void setLon(double lon);

    // --- the field
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);

    // --- operations
    // The "搜索" button, the Return key and a history tag.
    Q_INVOKABLE void searchAction();
    // Starts the list again from page 1 in that mode; the clouds leave the screen for good.
    Q_INVOKABLE void searchJobWithSearchJobType(int type);
    void getHotJobs();
    void getSearchJobList();
    void getNearByJobList();
    void dealWithBackList(const QVariantList &page) { m_paging->dealWithBackList(page); }

    // --- taps
    void historyTagTapped(int index);
    void hotTagTapped(int index);
    Q_INVOKABLE void didSelectRowAtIndex(int index);
    Q_INVOKABLE void scrollViewDidScroll(qreal offset);
    Q_INVOKABLE void scrollToTopBtnAction();

    ListPaging *paging() const { return m_paging; }
    SearchJobsView *recordView() const { return m_recordView; }
    SearchJobsView *hotSearchView() const { return m_hotSearchView; }
    QVariantList hotItems() const { return m_hotItems; }
    // True until the first search (or a mode set by the opener or the router) starts the list.
    bool isIdle() const { return m_idle; }
    qreal screenWidth() const { return m_screenWidth; }
    void setScreenWidth(qreal width);
    bool isScrollTopBtnShown() const { return m_scrollTop.isShown(); }

signals:
    void searchTypeChanged();
    void searchTextChanged();
    void recordViewChanged();
    void hotSearchViewChanged();
    void screenWidthChanged();
    void scrollTopBtnShownChanged();
    void scrollToTopRequested();

protected:
    void firstLoad() override;

private:
    void applyModeConfig();
    void setRecordView(SearchJobsView *view);
    void setHotSearchView(SearchJobsView *view);

    ListPaging *m_paging = nullptr;
    SearchType m_searchType = SearchTypeNearby;
    int m_jobTypeId = 0;
    double m_lat = 0;
    double m_lon = 0;
    QString m_searchText;
    QPointer<SearchJobsView> m_recordView;
    QPointer<SearchJobsView> m_hotSearchView;
    QVariantList m_historyTags;
    QVariantList m_hotItems;
    bool m_idle = true;
    qreal m_screenWidth = 375;
    ScrollTopRule m_scrollTop{kScrollTopThreshold};
};

} // namespace kelo
