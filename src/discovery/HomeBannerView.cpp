#include "HomeBannerView.h"

#include "store/ProjectUtilStore.h"

#include <cmath>

namespace kelo {

HomeBannerView::HomeBannerView(QObject *parent)
    : QObject(parent), m_stepTimer(new ClockTimer(kAutoScrollMs, true, this))
{
    connect(m_stepTimer, &ClockTimer::timeout, this, &HomeBannerView::autoScroll);
}

void HomeBannerView::cancelStep()
{
    m_stepTimer->stop();
    if (m_isAutoScroll) {
        m_isAutoScroll = false;
        emit autoScrollChanged();
    }
}

void HomeBannerView::scheduleStep()
{
    m_stepTimer->start();
    if (!m_isAutoScroll) {
        m_isAutoScroll = true;
        emit autoScrollChanged();
    }
}

void HomeBannerView::setItemArr(const QList<ZRBannerInfo> &items)
{
    cancelStep();
    m_itemArr = items;
    emit itemArrChanged();
    m_currentPage = -1;
    scrollTo(0, true);
    if (m_itemArr.size() >= 2) {
        m_scrollDirection = Forwards;
        scheduleStep();
    }
}

void HomeBannerView::getSelectedResult(std::function<void(int)> result)
{
    m_result = std::move(result);
}

void HomeBannerView::autoScroll()
{
    const qreal x = m_offset;
    const qreal w = m_width;
    const qsizetype n = m_itemArr.size();
    if (x <= 0) {
        scrollTo(w, true);
        m_scrollDirection = Forwards;
    } else if (x >= w * qreal(n - 1)) {
        scrollTo(x - w, true);
        m_scrollDirection = Backwards;
    } else {
        scrollTo(m_scrollDirection == Backwards ? x - w : x + w, true);
    }
    scheduleStep();
}

void HomeBannerView::scrollTo(qreal offset, bool animated)
{
    // The view animates there and reports the offsets on the way; the end point is known now.
    scrollViewDidScroll(offset);
    emit scrollRequested(offset, animated);
}

void HomeBannerView::didSelectItemAtIndex(int index)
{
    if (m_result && index >= 0 && index < m_itemArr.size())
        m_result(index);
}

void HomeBannerView::scrollViewDidScroll(qreal offset)
{
    if (offset != m_offset) {
        m_offset = offset;
        emit contentOffsetChanged();
    }
    // The dots change when a page boundary is passed, not halfway.
    int page = m_width > 0 ? int(std::floor(std::trunc(offset) / m_width)) : 0;
    page = qBound(0, page, qMax(0, count() - 1));
    if (page != m_currentPage) {
        m_currentPage = page;
        emit currentPageChanged();
    }
}

int HomeBannerView::shownIndex() const
{
    return m_width > 0 ? int(std::lround(m_offset / m_width)) : 0;
}

void HomeBannerView::scrollViewWillBeginDragging()
{
    cancelStep();
}

void HomeBannerView::scrollViewDidEndDragging()
{
    // The direction in force before the drag stays.
    if (m_itemArr.size() >= 2)
        scheduleStep();
}

QStringList HomeBannerView::imageUrls() const
{
    QStringList urls;
    urls.reserve(m_itemArr.size());
    for (const ZRBannerInfo &banner : m_itemArr)
        urls.append(ProjectUtil::getWholeImageUrlWithResponseUrl(banner.photoUrl));
    return urls;
}

void HomeBannerView::setWidth(qreal width)
{
    if (qFuzzyCompare(width, m_width) || width <= 0)
        return;
    // Keep the banner in view when the strip is resized.
    const int shown = shownIndex();
    m_width = width;
    emit widthChanged();
    scrollTo(shown * width, false);
}

} // namespace kelo
