/*
 * Holds the state of the filter drop-down panel. The host pushes in a list and its selection, taps
 * from QML edit the panel's own copy of that selection, and report() hands each edit back through
 * the result callback. Whether an entry is chosen is always judged by content through JobFilter,
 * so the ticks and the all entry match the value the host sends. "确认" runs the confirm callback,
 * then the confirmed signal, then closes the panel.
 */
#include "JobSelectedView.h"

#include "JobFilter.h"

#include <algorithm>

namespace kelo {

JobSelectedView::JobSelectedView(QObject *parent) : QObject(parent) {}

void JobSelectedView::setSelectedArr(const QVariantList &selected)
{
    m_selectedArr = selected;
    emit selectedArrChanged();
}

void JobSelectedView::setItemArr(const QVariantList &items)
{
    m_itemArr = items;
    emit itemArrChanged();
    // allSelected depends on both lists, so a new list refreshes the selection bindings too, and
    // tableHeight depends on the row count.
    emit selectedArrChanged(); // the all entry's tick follows the new list
    emit geometryChanged();
}

void JobSelectedView::setSelectedAllBtnTitle(const QString &title)
{
    if (title == m_selectedAllBtnTitle)
        return;
    m_selectedAllBtnTitle = title;
    emit selectedAllBtnTitleChanged();
}

void JobSelectedView::setTag(int tag)
{
    if (tag == m_tag)
        return;
    m_tag = tag;
    emit tagChanged();
}

void JobSelectedView::getJobSelectedResult(std::function<void(const QVariantList &)> result)
{
    // A later call replaces the stored callback; with none stored, edits are only signalled.
    m_result = std::move(result);
}

void JobSelectedView::confirmAction(std::function<void()> confirm)
{
    m_confirm = std::move(confirm);
}

void JobSelectedView::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

void JobSelectedView::showFromView()
{
    setShown(true);
}

void JobSelectedView::dismissView()
{
    setShown(false);
}

void JobSelectedView::confirmBtnAction()
{
    // The confirm callback, which lets the host restart its list, runs before confirmed is emitted
    // and before the panel closes.
    if (m_confirm)
        m_confirm();
    emit confirmed();
    dismissView();
}

void JobSelectedView::report()
{
    // Emitting first updates the ticks and the all entry before the host stores its copy.
    emit selectedArrChanged();
    if (m_result)
        m_result(m_selectedArr); // a copy: the host keeps its own list
}

void JobSelectedView::selectAllBtnAction()
{
    // A full selection toggles to empty; anything less becomes the whole list in source order,
    // dropping the pick order, e.g. B picked from A, B, C gives A, B, C.
    if (isAllSelected())
        m_selectedArr.clear();
    else
        m_selectedArr = m_itemArr; // source order
    report();
}

void JobSelectedView::didSelectRowAtIndex(int index)
{
    // Taps on rows outside the list are ignored.
    if (index < 0 || index >= m_itemArr.size())
        return;
    const QVariant &entry = m_itemArr.at(index);
    if (isSelectedAt(index)) {
        // Removes every entry equal by content. A newly picked entry is appended at the end, so
        // the selection keeps the pick order that the sent value follows.
        m_selectedArr.erase(std::remove_if(m_selectedArr.begin(), m_selectedArr.end(),
                                           [&](const QVariant &e) { return JobFilter::sameEntry(e, entry); }),
                            m_selectedArr.end());
    } else {
        m_selectedArr.append(entry);
    }
    report();
}

bool JobSelectedView::isAllSelected() const
{
    return JobFilter::coversAll(m_selectedArr, m_itemArr);
}

bool JobSelectedView::isSelectedAt(int index) const
{
    return index >= 0 && index < m_itemArr.size() && JobFilter::containsEntry(m_selectedArr, m_itemArr.at(index));
}

void JobSelectedView::setOverlayHeight(qreal height)
{
    // Adding 1 to both sides lets qFuzzyCompare work when a height is 0.
    if (qFuzzyCompare(height + 1, m_overlayHeight + 1))
        return;
    m_overlayHeight = height;
    emit geometryChanged();
}

qreal JobSelectedView::tableHeightFor(int rows, qreal overlayHeight)
{
    // With an overlay of 500, room is 500 − 40 − 40 − 55 = 365: 12 rows need 480 and get 365, 3
    // rows get 120. An overlay of 100 gives −35, which is clamped to 0.
    const qreal room = overlayHeight - kOverlayTop - kAllEntryHeight - kFootHeight;
    return std::max<qreal>(0, std::min<qreal>(kRowHeight * rows, room));
}

qreal JobSelectedView::tableHeight() const
{
    return tableHeightFor(int(m_itemArr.size()), m_overlayHeight);
}

} // namespace kelo
