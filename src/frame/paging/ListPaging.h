#pragma once
// The paging of every list of the app: page after page of ten, a pull-down that starts again from
// page 1, a load-more footer for the next page, the server's total, and the loading, no-data and
// failure overlays. A screen describes what differs (its request, how to read a page from the
// reply, the footer rule, texts, the overlay offset, its row form and what a tap opens) in a
// ListPagingConfig and keeps one ListPaging; the QML side is PagedListView.
//
//     ListPagingConfig config;
//     config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
//         ZRWebClient::getQuickEarnListWithParams(params, context, std::move(done));
//     };
//     config.readPage = [](const ZRReply &reply) -> std::optional<ListPage> {
//         const auto *r = reply.as<ZRQuickEarnListResponse>();
//         if (!r || reply.code() != ZRCodeSuccess)
//             return std::nullopt;                       // failure overlay
//         return ListPage::from(r->data.list, r->data.count);
//     };
//     config.recordType = QMetaType::fromType<ZRQuickEarnInfo>();
//     m_paging = new ListPaging(std::move(config), this);   // the screen is the parent
//     m_paging->reloadFirstPage();                           // first load, page 1
//
// What a screen may set beyond that (each defaults to the plain rule):
//  - successKey: the page succeeds when the reply's data carries that key ("jobs", "list"), so a
//    page the server did send is never mistaken for a failure, nor a missing one for an empty page;
//  - footerRule None: a list without a load-more footer (favourites, search's nearby mode);
//  - emptyFirstPageDropsHeader / failureKeepsFooter: the controls those screens keep or drop;
//  - remakeRowsOnNewServerTime: a reply with another server time makes every listed row's form
//    again, so every row shows the time left against the latest time;
//  - otherRecordTypes: rows of more than one record type (wallet's income and expense);
//  - paramsOnWorker: parameters worked out on a worker thread (the jobs tab's filter values);
//  - swipeActionTitle / swipeAction: one swipe action per row that hands the row's record over.
// restart() starts a list over after the screen edited its config (a tab switch, a new mode).
//
// Rules the mechanism keeps for every screen:
//  - each load carries a generation number; a reply whose generation is no longer the latest is
//    dropped, so a pull-down during a load-more, or a new query during a load, never lets an older
//    reply replace the list;
//  - a load-more asked while any load is under way is ignored (a footer that a pending page 1
//    would decide about goes back to idle);
//  - replies arrive with this object as their context, so none is handled after it is gone;
//  - the refresh header and the load-more footer are attached and removed only by the page rule
//    (see dealWithBackList), and the list has at most one overlay.
#include "PagedListModel.h"
#include "base/ModelController.h"
#include "client/ZRReply.h"
#include "client/ZRWebClientCore.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

Q_MOC_INCLUDE("widgets/MyLoadingView.h")
Q_MOC_INCLUDE("widgets/RefreshControlState.h")

namespace kelo {

class ListPaging;
class ModelController;
class MyLoadingView;
class RefreshFooterState;
class RefreshHeaderState;

// One page as the page handler takes it.
struct ListPage {
    QVariantList items;            // the records, each a gadget in a QVariant, in server order
    int totalCount = 0;            // the server's total for the query
    std::optional<qint64> nowTime; // the server time, for lists that show time left

    template <class T>
    static ListPage from(const QList<T> &list, int total, std::optional<qint64> time = std::nullopt)
    {
        ListPage page;
        page.items.reserve(list.size());
        for (const T &item : list)
            page.items.append(QVariant::fromValue(item));
        page.totalCount = total;
        page.nowTime = time;
        return page;
    }
};

struct ListPagingConfig {
    // What happens after page 1 on a non-empty page.
    enum class FooterRule {
        // A footer is attached while the total is at least the rows listed; no more data at once
        // when they are equal (home, jobs tab and most lists).
        AttachUntilTotal,
        // A new footer replaces the old one only while rows are missing; else the footer, if any,
        // shows no more data (search).
        ReplaceWhileMore,
        // Never a load-more footer: the list comes whole (favourites, search's nearby mode).
        None,
    };

    using Request = std::function<void(const QVariantMap &params, QObject *context, ZRWebClient::Success done)>;
    using ReadPage = std::function<std::optional<ListPage>(const ZRReply &reply)>;
    using RowForm = std::function<QVariant(const QVariant &record, const ListPaging &paging)>;
    // Works out parameters on a worker thread; it must hold copies only (see paramsOnWorker).
    using ParamsJob = std::function<QVariantMap()>;

    // Sends the screen's request; `params` hold pageNum and pageSize (unless pagingKeys is off)
    // beside the screen's own keys.
    Request request;
    // The screen's own keys, read at each load.
    std::function<QVariantMap()> params;
    // The success test and the page: nullopt means the load failed.
    ReadPage readPage;
    // When set, the page succeeds only when the reply's data carries this key (ZRReply::has),
    // whatever the code says; readPage then reads the page.
    QString successKey;
    bool pagingKeys = true;
    int pageSize = 10;
    // The loading overlay shows on an empty list; with this, only when page 1 is asked (home).
    bool loadingOverlayOnFirstPageOnly = false;
    FooterRule footerRule = FooterRule::AttachUntilTotal;
    // An empty first page takes the refresh header off as well (favourites).
    bool emptyFirstPageDropsHeader = false;
    // A failed load leaves the load-more footer attached (search's nearby mode).
    bool failureKeepsFooter = false;
    // A reply whose server time differs from the last one makes the form of every row already
    // listed again (the time left of express rows).
    bool remakeRowsOnNewServerTime = true;
    // The no-data overlay's text; empty keeps the overlay's own.
    QString emptyText;
    // How far the no-data and failure overlays move down (home: under its banner); none: in place.
    std::function<qreal()> overlayOffset;
    // The row form a delegate shows, made once per row when its page comes in.
    RowForm rowForm;
    // What a tap on a row opens.
    std::function<void(const QVariant &record, int index)> openRow;
    // Runs for each current (not stale) reply before the page rule, e.g. to take banners from it.
    std::function<void(const ZRReply &reply, int page)> replyArrived;
    // Lists that need a session: codes 302/303/304 delete the login record and show the overlay
    // "vez，该帐号已在另一设备上登录！" whose button "点击重新登录" opens login on this screen and
    // reloads page 1 after it.
    ModelController *sessionScreen = nullptr;
    // The record's gadget type: its fields become roles of the model.
    QMetaType recordType;
    // Further record types the list may hold; their fields become roles too, and a field role
    // reads the field of each row's own record (empty where that record has no such field).
    QList<QMetaType> otherRecordTypes;
    // Asynchronous parameters: called on the main thread at each load, it copies what it needs and
    // returns the job that a worker runs; the values it returns join the params. The request goes
    // out from the main thread, and only when that load is still the latest.
    std::function<ParamsJob()> paramsOnWorker;
    // One swipe action on every row (PagedListView shows it): its title, and what it does with the
    // row's record.
    QString swipeActionTitle;
    std::function<void(const QVariant &record)> swipeAction;
};

class ListPaging : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its screen")
    Q_PROPERTY(kelo::PagedListModel *model READ model CONSTANT)
    Q_PROPERTY(kelo::RefreshHeaderState *refreshHeader READ refreshHeader CONSTANT)
    Q_PROPERTY(kelo::RefreshFooterState *refreshFooter READ refreshFooter CONSTANT)
    Q_PROPERTY(kelo::MyLoadingView *loadingView READ loadingView CONSTANT)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY pagingChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY pagingChanged)
    Q_PROPERTY(qint64 nowTime READ nowTime NOTIFY pagingChanged)
    Q_PROPERTY(int count READ count NOTIFY pagingChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString swipeActionTitle READ swipeActionTitle NOTIFY configChanged)
public:
    static QString sessionLostText() { return ModelController::sessionLostText(); }
    static QString reloginTitle() { return ModelController::reloginTitle(); }

    explicit ListPaging(ListPagingConfig config, QObject *parent = nullptr);
    ~ListPaging() override;

    const ListPagingConfig &config() const { return m_config; }
    // For screens whose list changes its request between loads (search's nearby and keyword
    // modes); the next load uses what is set here.
    ListPagingConfig &editableConfig() { return m_config; }

    // --- the load operation and what starts it
    // Asks for `currentPage` (the loading overlay first when the list is empty).
    Q_INVOKABLE void load();
    // currentPage = 1 and load: the first load, the pull-down, the reload button, screen events.
    Q_INVOKABLE void reloadFirstPage();
    // currentPage + 1 and load: the load-more footer. Ignored while a load is under way.
    Q_INVOKABLE void loadNextPage();
    // Starts over with the config as edited (editableConfig): drops pending replies, empties the
    // rows and the total, takes the refresh header off when `dropHeader`, and loads page 1.
    Q_INVOKABLE void restart(bool dropHeader = false);

    // --- the page handler: applies one page by the rule, with `currentPage` as it stands
    void dealWithBackList(const QVariantList &page);

    // --- a tap on a row, and the swipe action committed on a row
    // A tap on a row within the double-tap interval after a swipe action's tap is the second half
    // of that double tap: it opens nothing (the row under the finger is another one by then).
    Q_INVOKABLE void selectRow(int index);
    Q_INVOKABLE void commitSwipeAction(int index);
    // The swipe action on the record a row showed when it was swiped open (recordAt), while the
    // list still holds it; not again within the double-tap interval.
    Q_INVOKABLE void commitSwipeActionOn(const QVariant &record);
    Q_INVOKABLE QVariant recordAt(int index) const { return m_model->recordAt(index); }
    QString swipeActionTitle() const { return m_config.swipeActionTitle; }

    // --- state
    QVariantList dataArr() const;
    template <class T>
    QList<T> items() const
    {
        QList<T> list;
        list.reserve(m_model->count());
        for (const PagedListModel::Row &row : m_model->rows())
            list.append(row.record.value<T>());
        return list;
    }
    template <class T>
    T itemAt(int index) const
    {
        return m_model->recordAt(index).value<T>();
    }
    int count() const { return m_model->count(); }
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    int totalCount() const { return m_totalCount; }
    qint64 nowTime() const { return m_nowTime; }
    // True while a load of the current generation is under way.
    bool isLoading() const { return m_pendingPage > 0; }
    int pendingPage() const { return m_pendingPage; }
    // Grows by one per load; replies of older generations are dropped.
    quint64 generation() const { return m_generation; }

    // Removes one row (e.g. a deleted favourite); the total goes down with it.
    void removeRowAt(int index);
    // Forgets the rows (a new query starts): no overlay, controls as they were, pending replies dropped.
    void clear();
    // Makes every row form again (e.g. after the row width changed).
    void remakeRowForms();

    PagedListModel *model() const { return m_model; }
    RefreshHeaderState *refreshHeader() const { return m_header; }
    RefreshFooterState *refreshFooter() const { return m_footer; }
    MyLoadingView *loadingView() const { return m_loadingView; }
    bool hasRefreshHeader() const;
    bool hasRefreshFooter() const;

signals:
    void pagingChanged();
    void configChanged();
    void loadingChanged();
    // After a reply was handled: `ok` false for a failure.
    void pageHandled(int page, bool ok);

private:
    void send(quint64 generation, int page, const QVariantMap &params);
    void handleReply(quint64 generation, int page, const ZRReply &reply);
    void useRecordTypes();
    void failWith(const QString &text, const QString &buttonTitle, std::function<void()> action);
    void endRefreshing();
    QList<PagedListModel::Row> rowsOf(const QVariantList &records) const;
    void moveOverlay();
    void setPending(int page);

    ListPagingConfig m_config;
    PagedListModel *m_model = nullptr;
    RefreshHeaderState *m_header = nullptr;
    RefreshFooterState *m_footer = nullptr;
    MyLoadingView *m_loadingView = nullptr;
    int m_currentPage = 1;
    int m_totalCount = 0;
    qint64 m_nowTime = 0;
    quint64 m_generation = 0;
    int m_pendingPage = 0;
};

} // namespace kelo
