/*
 * Holds one tag cloud's state for QML. The owner sets the title, items and width, and each change
 * of items or width reruns relayout. relayout measures every tag's name, estimates the cloud's
 * height with collectionHeightFor and places the tags with the flow layout. It then publishes one
 * map per tag and emits layoutChanged once. A tap comes back from QML through didSelectItemAtIndex
 * and reaches the owner's callback by index.
 */
#include "SearchJobsView.h"

#include "SearchJobsViewFlowLayout.h"
#include "widgets/MyStringCategory.h"
#include "widgets/ViewHelpers.h"

#include <QVariantMap>
#include <algorithm>

namespace kelo {

SearchJobsView::SearchJobsView(SearchTagsViewType type, qreal width, QObject *parent)
    : QObject(parent), m_viewType(type), m_width(width)
{
}

void SearchJobsView::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

void SearchJobsView::setItemArr(const QVariantList &items)
{
    m_itemArr = items;
    relayout();
}

void SearchJobsView::setWidth(qreal width)
{
    // Non-positive widths and widths fuzzily equal to the current one are ignored, so repeating a
    // width causes no relayout.
    if (width <= 0 || qFuzzyCompare(width, m_width))
        return;
    m_width = width;
    relayout();
}

void SearchJobsView::getSearchJobsViewSelectedResult(std::function<void(int)> result)
{
    m_result = std::move(result);
}

void SearchJobsView::didSelectItemAtIndex(int index)
{
    // Taps made before a callback is set, or with an index outside itemArr, are dropped.
    if (m_result && index >= 0 && index < m_itemArr.size())
        m_result(index);
}

qreal SearchJobsView::getCollectionItemWidthWith(const QString &text)
{
    return MyStringCategory::getSizeWithFont(text, appFont(14)).width() + 20;
}

qreal SearchJobsView::collectionHeightFor(const QList<qreal> &tagWidths, qreal listWidth)
{
    qreal h = kTagHeight;
    qreal x = 0;
    for (qsizetype i = 0; i < tagWidths.size(); ++i) {
        const qreal w = tagWidths.at(i);
        // For example, in a 355-wide list the widths 100, 150 and 120 give x of 100, then 260,
        // then 390. Since 390 reaches 355, x restarts at 120 and h becomes 35 + 45 = 80.
        x = i == 0 ? w : x + SearchJobsViewFlowLayout::kItemSpacing + w;
        if (x >= listWidth) {
            x = w;
            h += kTagHeight + SearchJobsViewFlowLayout::kLineSpacing;
        }
    }
    return h;
}

void SearchJobsView::relayout()
{
    const qreal list = listWidth();
    QList<qreal> widths;
    QList<QSizeF> sizes;
    widths.reserve(m_itemArr.size());
    sizes.reserve(m_itemArr.size());
    for (const QVariant &item : std::as_const(m_itemArr)) {
        const qreal w = getCollectionItemWidthWith(item.toMap().value(QStringLiteral("name")).toString());
        widths.append(w);
        // A tag wider than the list is drawn at the list's width, while the height estimate above
        // uses its full width.
        sizes.append(QSizeF(std::min(list, w), kTagHeight));
    }
    m_collectionHeight = collectionHeightFor(widths, list);

    const QList<QRectF> frames = SearchJobsViewFlowLayout::layoutAttributes(sizes, list);
    m_tags.clear();
    m_tags.reserve(frames.size());
    const bool hot = m_viewType == SearchTagsHot;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const bool last = i == frames.size() - 1;
        const QRectF &f = frames.at(i);
        QColor background = hot ? blue() : QColor(255, 255, 255);
        // In the history cloud the last tag is grey and, by the border rule below, has no border;
        // hot tags never get one.
        if (!hot && last)
            background = QColor(240, 240, 240);
        m_tags.append(QVariantMap{
            {QStringLiteral("name"), m_itemArr.at(i).toMap().value(QStringLiteral("name")).toString()},
            {QStringLiteral("x"), f.x()},
            {QStringLiteral("y"), f.y()},
            {QStringLiteral("width"), f.width()},
            {QStringLiteral("height"), f.height()},
            {QStringLiteral("background"), background},
            {QStringLiteral("textColor"), hot ? QColor(255, 255, 255) : QColor(0, 0, 0)},
            // Half a point as the shared hairline: a whole device pixel, which every renderer draws
            // on all four sides (half a pixel lost the right and bottom edges).
            {QStringLiteral("borderWidth"), !hot && !last ? ViewHelpers::hairline() : 0.0},
            {QStringLiteral("borderColor"), blue()},
        });
    }
    emit layoutChanged();
}

} // namespace kelo
