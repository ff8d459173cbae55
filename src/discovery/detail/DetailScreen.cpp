/*
 * Builds the shared loading overlay and job strip, sends strip taps to the virtual handler, and
 * keeps only positive, changed widths.
 */
#include "DetailScreen.h"

namespace kelo {

DetailScreen::DetailScreen(QObject *parent)
    : ModelViewController(parent), m_loadingView(new MyLoadingView(this)),
      m_jobListScrollView(new JobListScrollView(this))
{
    // The lambda calls the virtual method, so a subclass override receives the taps.
    m_jobListScrollView->jobListScrollViewDidSelected([this](int index) { jobListScrollViewDidSelected(index); });
}

void DetailScreen::setScreenWidth(qreal width)
{
    // qFuzzyCompare treats a near-equal width as unchanged, so no signal fires.
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    emit screenWidthChanged();
}

void DetailScreen::jobListScrollViewDidSelected(int index)
{
    JobDetailActions::openSimilarJobAt(this, m_jobListScrollView, index);
}

} // namespace kelo
