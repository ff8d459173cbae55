/*
 * Places tags in two passes. baseFrames fills lines and spreads each line's items to both edges,
 * then layoutAttributes slides each item left to sit 10 after the frame before it.
 */
#include "SearchJobsViewFlowLayout.h"

#include <cmath>

namespace kelo::SearchJobsViewFlowLayout {

QList<QRectF> baseFrames(const QList<QSizeF> &sizes, qreal contentWidth)
{
    QList<QRectF> frames;
    frames.reserve(sizes.size());
    qreal top = 0;
    qsizetype lineStart = 0;
    const auto closeLine = [&](qsizetype end) {
        // Items lineStart..end-1 share a line; spread them so it reaches both edges.
        const qsizetype n = end - lineStart;
        qreal lineHeight = 0;
        qreal used = 0;
        for (qsizetype i = lineStart; i < end; ++i) {
            used += sizes.at(i).width();
            lineHeight = std::max(lineHeight, sizes.at(i).height());
        }
        // For example, widths 100 and 150 in a width of 355 leave 105 between them, so the second
        // item ends at 355; the gap never drops below 10.
        const qreal gap = n > 1 ? std::max(kItemSpacing, (contentWidth - used) / qreal(n - 1)) : 0;
        qreal x = 0;
        for (qsizetype i = lineStart; i < end; ++i) {
            frames.append(QRectF(QPointF(x, top), sizes.at(i)));
            x += sizes.at(i).width() + gap;
        }
        top += lineHeight + kLineSpacing;
        lineStart = end;
    };
    qreal x = 0;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const qreal w = sizes.at(i).width();
        // The i > lineStart test keeps at least one item per line, so an item wider than the
        // content still gets a line of its own.
        if (i > lineStart && x + kItemSpacing + w > contentWidth) {
            closeLine(i);
            x = w;
        } else {
            x = i == lineStart ? w : x + kItemSpacing + w;
        }
    }
    if (lineStart < sizes.size())
        closeLine(sizes.size());
    return frames;
}

QList<QRectF> layoutAttributes(const QList<QSizeF> &sizes, qreal contentWidth)
{
    QList<QRectF> frames = baseFrames(sizes, contentWidth);
    for (qsizetype i = 1; i < frames.size(); ++i) {
        // The previous frame is taken in list order, so a line's first item is tested against the
        // last item of the line above. After a line ending at 355, x is 365 and the item stays at
        // 0.
        const qreal x = std::floor(frames.at(i - 1).right()) + kItemSpacing;
        if (contentWidth > x + frames.at(i).width())
            frames[i].moveLeft(x);
    }
    return frames;
}

} // namespace kelo::SearchJobsViewFlowLayout
