#include "HomeBannerView.h"

#include "store/ProjectUtilStore.h"

#include <QTimer>
#include <cmath>

namespace kelo {

namespace {
class TimerCarouselClock final : public CarouselClock {
public:
    TimerCarouselClock()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const std::function<void()> step = std::move(m_step);
            m_step = nullptr;
            if (step)
                step();
        });
    }
    void schedule(int ms, std::function<void()> step) override
    {
        m_step = std::move(step);
        m_timer.start(ms);
    }
    void cancel() override
    {
        m_timer.stop();
        m_step = nullptr;
    }
    bool isScheduled() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_step;
};
} // namespace

std::unique_ptr<CarouselClock> makeTimerCarouselClock()
{
    return std::make_unique<TimerCarouselClock>();
}

HomeBannerView::HomeBannerView(QObject *parent, std::unique_ptr<CarouselClock> clock)
    : QObject(parent), m_clock(clock ? std::move(clock) : makeTimerCarouselClock())
{
}

HomeBannerView::~HomeBannerView()
{
    m_clock->cancel();
}

void HomeBannerView::cancelStep()
{
    m_clock->cancel();
    if (m_isAutoScroll) {
        m_isAutoScroll = false;
        emit autoScrollChanged();
    }
}

void HomeBannerView::scheduleStep()
{
    m_clock->schedule(kAutoScrollMs, [this] { autoScroll(); });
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
