/*
 * Builds the express tab's list on a ListPaging made from the express settings, adding the current
 * city and zero coordinates to each request and turning page 1's banners into a grid. firstLoad
 * sets page 1, loads it and then subscribes to the update notification; that notification and a
 * city change both reload the first page. The banner grid is made on the first non-empty banner
 * list, deleted when page 1 comes back without banners, and resized when the screen width changes.
 * Its height also sets how far the overlays move down.
 */
#include "BaoSongViewController.h"

#include "DiscoveryImages.h"
#include "JobListPaging.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "records/ZRBannerAndJobDataResponse.h"
#include "store/ProjectUtilStore.h"

#include <QMetaObject>

namespace kelo {

BaoSongViewController::BaoSongViewController(QObject *parent)
    : CityTabScreen(discoveryImageUrl(QStringLiteral("home_face")), kScrollTopThreshold, parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("BaoSongViewController")));

    ListPagingConfig config = JobListPaging::configFor(JobListPaging::Express, this);
    // The closure reads currentCityId() each time the paging calls it, so the city is not fixed
    // when the screen is built.
    config.params = [this] {
        return QVariantMap{{QStringLiteral("cityId"), currentCityId()},
                           {QStringLiteral("lon"), 0.0},
                           {QStringLiteral("lat"), 0.0}};
    };
    config.replyArrived = [this](const ZRReply &reply, int page) {
        if (page != 1)
            return; // later pages leave the grid alone
        // A reply that is not a ZRBannerAndJobDataResponse counts as no banners, so the grid is
        // removed rather than left showing stale banners.
        const auto *response = reply.as<ZRBannerAndJobDataResponse>();
        showBanners(response ? response->data.banners : QList<ZRBannerInfo>());
    };
    // The paging asks through this closure so the offset follows the grid as it appears,
    // disappears or resizes.
    config.overlayOffset = [this] { return overlayOffset(); };
    m_paging = new ListPaging(std::move(config), this);
}

void BaoSongViewController::firstLoad()
{
    // Resetting to page 1 before load() makes the first request page 1, whatever page the paging
    // held before.
    m_paging->setCurrentPage(1);
    getBaoSongData();
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(UpdateBaoSongJobListNotification),
                                                     [this](const QVariant &) { updateBaoSongListNoti(); });
}

void BaoSongViewController::getBaoSongData()
{
    m_paging->load();
}

void BaoSongViewController::updateBaoSongListNoti()
{
    m_paging->reloadFirstPage();
}

void BaoSongViewController::cityDidChange()
{
    // A late reply of the old city is dropped by the paging's generation.
    m_paging->reloadFirstPage();
}

void BaoSongViewController::showBanners(const QList<ZRBannerInfo> &banners)
{
    if (banners.isEmpty()) {
        // The pointer is cleared and the signal sent before deleteLater, so QML reads null while
        // the object still exists; the deletion itself waits for the event loop.
        if (BaoSongBannerView *gone = m_bannerView) {
            m_bannerView = nullptr;
            emit bannerViewChanged();
            gone->deleteLater();
        }
        return;
    }
    // `made` records whether the grid is new, so bannerViewChanged fires only when the pointer
    // changes. An existing grid just takes the new banners.
    const bool made = !m_bannerView;
    if (made) {
        m_bannerView = new BaoSongBannerView(topBannerWidth(), topBannerHeight(), this);
        m_bannerView->setDidSelectedBannerIndex([this](int index) { didSelectedBannerIndex(index); });
    }
    m_bannerView->setBannerArr(banners);
    if (made)
        emit bannerViewChanged();
}

void BaoSongViewController::didSelectedBannerIndex(int index)
{
    if (!m_bannerView)
        return;
    // Taps are checked against the grid's current banners: with four banners, index 4 or -1 is
    // ignored.
    const QList<ZRBannerInfo> banners = m_bannerView->bannerArr();
    if (index < 0 || index >= banners.size())
        return;
    dealWithUrl(banners.at(index).photoInfoUrl);
}

qreal BaoSongViewController::overlayOffset() const
{
    // The result is half of the grid's viewHeight, or 0 without a grid.
    return m_bannerView ? m_bannerView->viewHeight() / 2 : 0;
}

void BaoSongViewController::setScreenWidth(qreal width)
{
    // Widths of zero or less, and widths fuzzily equal to the current one, change nothing. For
    // example 375 gives tiles (375 − 25) / 2 = 175 wide and 119 high.
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    // The grid follows the window: the same banners in tiles of the new width.
    if (m_bannerView)
        m_bannerView->setBannerSize(topBannerWidth(), topBannerHeight());
    emit screenWidthChanged();
}

void BaoSongViewController::didSelectRowAtIndex(int index)
{
    m_paging->selectRow(index);
}

} // namespace kelo
