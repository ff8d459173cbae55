#include "ListPaging.h"

#include "base/ModelController.h"
#include "records/ZRResponse.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"
#include "widgets/RefreshControlState.h"

#include <QPointer>

namespace kelo {

ListPaging::ListPaging(ListPagingConfig config, QObject *parent)
    : QObject(parent),
      m_config(std::move(config)),
      m_model(new PagedListModel(m_config.recordType, this)),
      m_header(new RefreshHeaderState(this)),
      m_footer(new RefreshFooterState(this)),
      m_loadingView(new MyLoadingView(this))
{
    // A list carries no refresh controls until its first non-empty page.
    m_header->setAttached(false);
    m_footer->setAttached(false);
    m_header->setRefreshingAction([this] { reloadFirstPage(); });
    m_footer->setRefreshingAction([this] { loadNextPage(); });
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

void ListPaging::load()
{
    if (!m_config.request)
        return;
    if (count() == 0 && (!m_config.loadingOverlayOnFirstPageOnly || m_currentPage == 1))
        m_loadingView->showWithLoadingStatus(MyLoadingView::LoadingStatusLoading);

    QVariantMap params = m_config.params ? m_config.params() : QVariantMap();
    if (m_config.pagingKeys) {
        params.insert(QStringLiteral("pageNum"), m_currentPage);
        params.insert(QStringLiteral("pageSize"), m_config.pageSize);
    }
    const quint64 generation = ++m_generation;
    const int page = m_currentPage;
    setPending(page);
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
    // Page 1 is on its way and will decide about the footer itself.
    if (m_pendingPage == 1) {
        if (m_footer->isRefreshing())
            m_footer->endRefreshing();
        return;
    }
    setCurrentPage(m_currentPage + 1);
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
        ProjectUtil::deleteLoginInfo();
        QPointer<ListPaging> self(this);
        failWith(sessionLostText(), reloginTitle(), m_config.sessionScreen->reloginAction([self] {
            if (self)
                self->reloadFirstPage();
        }));
        emit pageHandled(page, false);
        return;
    }

    const std::optional<ListPage> received = m_config.readPage ? m_config.readPage(reply) : std::nullopt;
    if (!received) {
        failWith(QString(), QString(), [this] { reloadFirstPage(); });
        emit pageHandled(page, false);
        return;
    }
    m_totalCount = received->totalCount;
    if (received->nowTime)
        m_nowTime = *received->nowTime;
    dealWithBackList(received->items);
    emit pageHandled(page, true);
}

void ListPaging::failWith(const QString &text, const QString &buttonTitle, std::function<void()> action)
{
    m_header->setAttached(false);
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
        if (m_config.footerRule == ListPagingConfig::FooterRule::AttachUntilTotal) {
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
    if (!m_config.rowForm)
        return;
    for (int i = 0; i < count(); ++i)
        m_model->replaceFormAt(i, m_config.rowForm(m_model->recordAt(i), *this));
}

} // namespace kelo
