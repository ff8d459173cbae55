#pragma once
// The layout of the search clouds' tags: a flow layout (lines of items 10 apart, 10 between
// lines) whose items are then packed to the left of each line, 10 apart, instead of spread across
// it. A tag that does not fit after the one before it stays where the flow put it.
#include <QList>
#include <QRectF>
#include <QSizeF>

namespace kelo::SearchJobsViewFlowLayout {

inline constexpr qreal kItemSpacing = 10;
inline constexpr qreal kLineSpacing = 10;

// The flow's own frames: items go on a line while they fit with the spacing; the items of a line
// with more than one are spread so the line reaches both edges, a lone item sits at the left.
QList<QRectF> baseFrames(const QList<QSizeF> &sizes, qreal contentWidth);

// layoutAttributesForElementsInRect: the base frames packed to the left.
QList<QRectF> layoutAttributes(const QList<QSizeF> &sizes, qreal contentWidth);

} // namespace kelo::SearchJobsViewFlowLayout
