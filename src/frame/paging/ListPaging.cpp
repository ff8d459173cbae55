#include "ListPaging.h"

#include "db/LocalDicChanges.h"
#include "base/ModelController.h"
#include "records/ZRResponse.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"
#include "widgets/RefreshControlState.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace kelo {

ListPaging::ListPaging(ListPagingConfig config, QObject *parent)
    : QObject(parent),
      m_config(std::move(config)),
      m_model(new PagedListModel(m_config.recordType, this)),
      m_header(new RefreshHeaderState(this)),
      m_footer(new RefreshFooterState(this)),
      m_loadingView(new MyLoadingView(this))
{
    useRecordTypes();
    // A list carries no refresh controls until its first non-empty page.
    m_header->setAttached(false);
    m_footer->setAttached(false);
    m_header->setRefreshingAction([this] { reloadFirstPage(); });
    m_footer->setRefreshingAction([this] { loadNextPage(); });
    // A row may show dictionary texts (the pay's unit, the job type's picture): rows made before
    // the dictionaries came are made again when they come.
    connect(LocalDicChanges::instance(), &LocalDicChanges::changed, this, &ListPaging::remakeRowForms);
}

ListPaging::~ListPaging() = default;

bool ListPaging::hasRefreshHeader() const { return m_header->isAttached(); }
bool ListPaging::hasRefreshFooter() const { return m_footer->isAttached(); }

void ListPaging::setCurrentPage(int page)
{
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    emit pagingChanged();
}

void ListPaging::setPending(int page)
{
    if (page == m_pendingPage)
        return;
    m_pendingPage = page;
    emit loadingChanged();
}

void ListPaging::useRecordTypes()
{
    m_model->addRecordTypes(QList<QMetaType>{m_config.recordType} + m_config.otherRecordTypes);
}

void ListPaging::load()
{
    if (!m_config.request)
        return;
    if (count() == 0 && (!m_config.loadingOverlayOnFirstPageOnly || m_currentPage == 1))
        m_loadingView->showWithLoadingStatus(MyLoadingView::LoadingStatusLoading);

    const QVariantMap params = m_config.params ? m_config.params() : QVariantMap();
    const quint64 generation = ++m_generation;
    const int page = m_currentPage;
    setPending(page);
    if (!m_config.paramsOnWorker) {
        send(generation, page, params);
        return;
    }
    // The job holds copies made here; the worker never touches this object. The watcher is a
    // child, so nothing is delivered after this object is gone.
    ListPagingConfig::ParamsJob job = m_config.paramsOnWorker();
    auto *watcher = new QFutureWatcher<QVariantMap>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, page, params] {
        watcher->deleteLater();
        if (generation != m_generation)
            return; // a newer load took over while the values were worked out: never sent
        QVariantMap all = params;
        const QVariantMap computed = watcher->result();
        for (auto it = computed.begin(); it != computed.end(); ++it)
            all.insert(it.key(), it.value());
        send(generation, page, all);
    });
    watcher->setFuture(QtConcurrent::run([job = std::move(job)] { return job ? job() : QVariantMap(); }));
}

void ListPaging::send(quint64 generation, int page, const QVariantMap &screenParams)
{
    QVariantMap params = screenParams;
    if (m_config.pagingKeys) {
        params.insert(QStringLiteral("pageNum"), page);
        params.insert(QStringLiteral("pageSize"), m_config.pageSize);
    }
    // This object is the context: a reply after it is gone is never handled.
    m_config.request(params, this, [this, generation, page](const ZRReply &reply) {
        handleReply(generation, page, reply);
    });
}

void ListPaging::reloadFirstPage()
{
    setCurrentPage(1);
    load();
}

void ListPaging::loadNextPage()
{
    if (m_pendingPage > 0) {
        // Page 1 is on its way and will decide about the footer itself; a later page keeps the
        // footer refreshing until it is in.
        if (m_pendingPage == 1 && m_footer->isRefreshing())
            m_footer->endRefreshing();
        return;
    }
    setCurrentPage(m_currentPage + 1);
    load();
}

void ListPaging::restart(bool dropHeader)
{
    ++m_generation; // replies of the old config are dropped
    setPending(0);
    endRefreshing();
    m_loadingView->hidden();
    m_model->clear();
    useRecordTypes();
    m_totalCount = 0;
    if (dropHeader)
        m_header->setAttached(false);
    m_currentPage = 1;
    emit pagingChanged();
    emit configChanged();
    load();
}

void ListPaging::endRefreshing()
{
    if (m_header->isRefreshing())
        m_header->endRefreshing();
    if (m_footer->isRefreshing())
        m_footer->endRefreshing();
}

void ListPaging::moveOverlay()
{
    if (m_config.overlayOffset)
        m_loadingView->setTopInsert(m_config.overlayOffset());
}

void ListPaging::handleReply(quint64 generation, int page, const ZRReply &reply)
{
    if (generation != m_generation)
        return; // a newer load owns the list now
    setPending(0);
    if (m_config.replyArrived)
        m_config.replyArrived(reply, page);

    m_loadingView->hidden();
    endRefreshing();

    if (m_config.sessionScreen && isSessionLost(reply.code())) {
        // The screen's own session-lost rule, on this list's overlay; the list loads from page 1.
        ModelController::deleteLoginOf(reply);
        QPointer<ListPaging> self(this);
        failWith(sessionLostText(), reloginTitle(), m_config.sessionScreen->reloginAction([self] {
            if (self)
                self->reloadFirstPage();
        }));
        emit pageHandled(page, false);
        return;
    }

    const bool carried = m_config.successKey.isEmpty() || reply.has(m_config.successKey);
    const std::optional<ListPage> received =
        carried && m_config.readPage ? m_config.readPage(reply) : std::nullopt;
    if (!received) {
        failWith(QString(), QString(), [this] { reloadFirstPage(); });
        emit pageHandled(page, false);
        return;
    }
    m_totalCount = received->totalCount;
    if (received->nowTime && *received->nowTime != m_nowTime) {
        m_nowTime = *received->nowTime;
        // Rows already listed show their time against the latest server time; a first page
        // replaces them anyway.
        if (m_config.remakeRowsOnNewServerTime && m_currentPage > 1)
            remakeRowForms();
    }
    dealWithBackList(received->items);
    emit pageHandled(page, true);
}

void ListPaging::failWith(const QString &text, const QString &buttonTitle, std::function<void()> action)
{
    m_header->setAttached(false);
    if (!m_config.failureKeepsFooter)
        m_footer->setAttached(false);
    m_model->clear();
    m_loadingView->showHandleReloadAction(std::move(action));
    if (!text.isEmpty())
        m_loadingView->setLoadedText(text);
    if (!buttonTitle.isEmpty())
        m_loadingView->setReloadTitle(buttonTitle);
    moveOverlay();
    emit pagingChanged();
}

QList<PagedListModel::Row> ListPaging::rowsOf(const QVariantList &records) const
{
    QList<PagedListModel::Row> rows;
    rows.reserve(records.size());
    for (const QVariant &record : records)
        rows.append({record, m_config.rowForm ? m_config.rowForm(record, *this) : QVariant()});
    return rows;
}

void ListPaging::dealWithBackList(const QVariantList &page)
{
    const qsizetype n = page.size();
    if (n > 0 && m_currentPage == 1) {
        m_footer->resetNoMoreData();
        m_model->setRows(rowsOf(page));
        m_header->setAttached(true);
        const int listed = count();
        if (m_config.footerRule == ListPagingConfig::FooterRule::None) {
            m_footer->setAttached(false);
        } else if (m_config.footerRule == ListPagingConfig::FooterRule::AttachUntilTotal) {
            if (m_totalCount >= listed) {
                m_footer->setAttached(true);
                if (m_totalCount == listed)
                    m_footer->endRefreshingWithNoMoreData();
            } else if (m_footer->isAttached()) {
                m_footer->endRefreshingWithNoMoreData();
            }
        } else if (listed < m_totalCount) {
            // A fresh footer in place of the old one: idle, whatever the old one showed.
            m_footer->setAttached(false);
            m_footer->setAttached(true);
        } else if (m_footer->isAttached()) {
            m_footer->endRefreshingWithNoMoreData();
        }
    } else if (n > 0) {
        // Records have no identity of their own, so the whole page is appended.
        m_model->appendRows(rowsOf(page));
        if (count() >= m_totalCount && m_footer->isAttached())
            m_footer->endRefreshingWithNoMoreData();
    } else if (m_currentPage > 1) {
        m_footer->setAttached(false);
    } else {
        m_footer->resetNoMoreData();
        m_model->clear();
        if (m_config.emptyFirstPageDropsHeader)
            m_header->setAttached(false);
        m_loadingView->showWithLoadingStatus(MyLoadingView::LoadingStatusNoData);
        if (!m_config.emptyText.isEmpty())
            m_loadingView->setLoadedText(m_config.emptyText);
        moveOverlay();
    }
    emit pagingChanged();
}

void ListPaging::selectRow(int index)
{
    if (!m_config.openRow || index < 0 || index >= count())
        return;
    m_config.openRow(m_model->recordAt(index), index);
}

void ListPaging::commitSwipeAction(int index)
{
    // The record, not the index, goes to the screen: the list may change before its answer.
    if (!m_config.swipeAction || index < 0 || index >= count())
        return;
    m_config.swipeAction(m_model->recordAt(index));
}

void ListPaging::commitSwipeActionOn(const QVariant &record)
{
    if (!m_config.swipeAction || !record.isValid())
        return;
    for (const PagedListModel::Row &row : m_model->rows()) {
        if (row.record == record) {
            m_config.swipeAction(row.record);
            return;
        }
    }
}

QVariantList ListPaging::dataArr() const
{
    QVariantList list;
    list.reserve(count());
    for (const PagedListModel::Row &row : m_model->rows())
        list.append(row.record);
    return list;
}

void ListPaging::removeRowAt(int index)
{
    if (index < 0 || index >= count())
        return;
    m_model->removeRowAt(index);
    if (m_totalCount > 0)
        --m_totalCount;
    emit pagingChanged();
}

void ListPaging::clear()
{
    ++m_generation;
    setPending(0);
    endRefreshing();
    m_loadingView->hidden();
    m_model->clear();
    emit pagingChanged();
}

void ListPaging::remakeRowForms()
{
    if (!m_config.rowForm || count() == 0)
        return;
    QList<QVariant> forms;
    forms.reserve(count());
    for (const PagedListModel::Row &row : m_model->rows())
        forms.append(m_config.rowForm(row.record, *this));
    m_model->replaceForms(forms);
}

} // namespace kelo
