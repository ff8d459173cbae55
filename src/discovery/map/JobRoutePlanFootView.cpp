/*
 * Runs the route footer: a pager of plans and a list model of the current plan's rows.
 * setFootInfosArr goes back to the first plan. When the pager stops, the page is derived from the
 * scroll offset, the selection callback hears of a new page, and reloadRows rebuilds the model
 * from that plan. The model is reset as a whole on every reload, and the view reads its rows
 * directly for plain text and heights.
 */
#include "JobRoutePlanFootView.h"

#include "text/ProjectUtilText.h"
#include "widgets/MyStringCategory.h"

#include <cmath>

namespace kelo {

int JobRoutePlanFootRowModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the root has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant JobRoutePlanFootRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case TextRole:
        return row.rich;
    case PlainTextRole:
        return row.plain;
    case ImageRole:
        return row.image;
    case HeightRole:
        return row.height;
    default:
        return {};
    }
}

QHash<int, QByteArray> JobRoutePlanFootRowModel::roleNames() const
{
    return {{TextRole, "text"}, {PlainTextRole, "plainText"}, {ImageRole, "image"}, {HeightRole, "rowHeight"}};
}

JobRoutePlanFootView::JobRoutePlanFootView(QObject *parent) : QObject(parent), m_rows(new JobRoutePlanFootRowModel(this))
{
}

void JobRoutePlanFootView::setFootInfosArr(const QList<JobRoutePlanFootInfo> &infos)
{
    m_infos = infos;
    // currentPageChanged is emitted only when the page was not already 0, while footInfosChanged
    // always fires.
    const bool pageMoved = m_currentPage != 0;
    m_currentPage = 0;
    emit footInfosChanged();
    if (pageMoved)
        emit currentPageChanged();
    reloadRows();
}

void JobRoutePlanFootView::getSelectedResult(std::function<void(int)> result)
{
    m_result = std::move(result);
}

QVariantList JobRoutePlanFootView::pages() const
{
    QVariantList out;
    for (int i = 0; i < m_infos.size(); ++i) {
        // Plans are named from 1: the first page is "方案1".
        out.append(QVariantMap{{QStringLiteral("planName"), QStringLiteral("方案%1").arg(i + 1)},
                               {QStringLiteral("routeName"), m_infos.at(i).routeName},
                               {QStringLiteral("routeDetail"), m_infos.at(i).routeDetail}});
    }
    return out;
}

void JobRoutePlanFootView::setTopArrowSelected(bool selected)
{
    if (selected == m_topArrowSelected)
        return;
    m_topArrowSelected = selected;
    emit topArrowSelectedChanged();
}

void JobRoutePlanFootView::pagerDidEndScrolling(qreal contentX, qreal pageWidth)
{
    // A width of 0 or less is ignored, which avoids dividing by it.
    if (pageWidth <= 0)
        return;
    const int old = m_currentPage;
    // contentX 750.6 and pageWidth 375 give 750 / 375 = 2, then page 2, clamped to the last plan.
    // With no plans the upper bound is max(0, −1) = 0.
    const int page = std::clamp(int(std::trunc(std::trunc(contentX) / pageWidth)), 0, std::max(0, pageCount() - 1));
    if (page != old) {
        m_currentPage = page;
        emit currentPageChanged();
        if (m_result)
            m_result(page);
    }
    // Rows are rebuilt even when the page stays the same.
    reloadRows();
}

qreal JobRoutePlanFootView::rowHeightFor(const QString &text, qreal screenWidth)
{
    // The base height of 44 plus the extra height that ProjectUtil reports for the text at size 15
    // in a width of screenWidth − 30.
    return 44 + ProjectUtil::getAddHeightWithStrArr({text}, appFont(15), 20, screenWidth - 30);
}

QString JobRoutePlanFootView::rowPlainText(int row) const
{
    // QList::value gives a default-constructed Row for a row outside the model.
    return m_rows->m_rows.value(row).plain;
}

qreal JobRoutePlanFootView::rowHeight(int row) const
{
    return m_rows->m_rows.value(row).height;
}

void JobRoutePlanFootView::reloadRows()
{
    QList<JobRoutePlanFootRowModel::Row> rows;
    // A page outside the plans, as with no plans at all, leaves the model empty.
    if (m_currentPage >= 0 && m_currentPage < m_infos.size()) {
        const QList<JobRoutePlanFootRouteInfo> &routes = m_infos.at(m_currentPage).routes;
        const int k = int(routes.size());
        for (int r = 0; r < k; ++r) {
            JobRoutePlanFootRowModel::Row row;
            const QString info = routes.at(r).routeInfo;
            // The first and last rows are the start and the end, with their icons and a fixed
            // height of 44. With a single route only the start row is made, since r == 0 is
            // checked first.
            if (r == 0 || r == k - 1) {
                const QString head = r == 0 ? QStringLiteral("起点") : QStringLiteral("终点");
                row.image = r == 0 ? QStringLiteral("xlgh_qd") : QStringLiteral("xlgh_zd");
                row.plain = QStringLiteral("%1（%2）").arg(head, info);
                ProjectUtil::StyledText styled;
                styled.append(head, 15, QColor(0, 0, 0));
                styled.append(QStringLiteral("（%1）").arg(info), 13, QColor(133, 133, 133));
                row.rich = styled.richText();
                row.height = 44;
            } else {
                // Middle rows are numbered by position: r = 1 gives "1   <info>".
                row.plain = QStringLiteral("%1   %2").arg(r).arg(info);
                // Rich text would fold the three blanks into one.
                row.rich = row.plain.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
                // Each step row's height follows its wrapped text at the current screen width.
                row.height = rowHeightFor(row.plain, m_screenWidth);
            }
            rows.append(row);
        }
    }
    m_rows->beginResetModel();
    m_rows->m_rows = rows;
    m_rows->endResetModel();
    // Counts every rebuild, including those where the page did not change.
    ++m_reloads;
}

} // namespace kelo
