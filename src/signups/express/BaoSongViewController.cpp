#include "BaoSongViewController.h"

#include "DiscoveryImages.h"
#include "JobListPaging.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "records/ZRBannerAndJobDataResponse.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyStringCategory.h"

#include <QMetaObject>
#include <cmath>

namespace kelo {

BaoSongViewController::BaoSongViewController(QObject *parent) : ModelViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("BaoSongViewController")));

    ListPagingConfig config = JobListPaging::configFor(JobListPaging::Express, this);
    config.params = [this] {
        return QVariantMap{{QStringLiteral("cityId"), m_currentCityId},
                           {QStringLiteral("lon"), 0.0},
                           {QStringLiteral("lat"), 0.0}};
    };
    config.replyArrived = [this](const ZRReply &reply, int page) {
        if (page != 1)
            return; // later pages leave the grid alone
        const auto *response = reply.as<ZRBannerAndJobDataResponse>();
        showBanners(response ? response->data.banners : QList<ZRBannerInfo>());
    };
    config.overlayOffset = [this] { return overlayOffset(); };
    m_paging = new ListPaging(std::move(config), this);
}

void BaoSongViewController::layoutSubViews()
{
    m_currentCityId = ProjectUtil::getCurrentCityId();
    updateNavigationItemWithCityName(ProjectUtil::getCurrentCityName());
}

void BaoSongViewController::firstLoad()
{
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

void BaoSongViewController::viewWillAppear()
{
    ModelViewController::viewWillAppear();
    if (SideMenuHost *menu = SideMenuHost::of(this))
        menu->setPanGestureEnabled(true);

    const int cityId = ProjectUtil::getCurrentCityId();
    if (cityId != m_currentCityId) {
        // The old city's rows stay until page 1 of the new city replaces them; a late reply of
        // the old city is dropped by the paging's generation.
        m_currentCityId = cityId;
        m_paging->reloadFirstPage();
    }

    QStringList faces;
    if (const std::optional<ZRStudentInfo> student = ProjectUtil::getLoginStuInfo())
        faces.append(ProjectUtil::getWholeImageUrlWithResponseUrl(student->photoscale));
    faces.append(discoveryImageUrl(QStringLiteral("home_face")));
    if (faces != m_faceSources) {
        m_faceSources = faces;
        emit faceSourcesChanged();
    }
    updateNavigationItemWithCityName(ProjectUtil::getCurrentCityName());
}

void BaoSongViewController::extendKQSideMenu()
{
    if (SideMenuHost *menu = SideMenuHost::of(this))
        menu->presentLeftMenuViewController();
}

void BaoSongViewController::chooseCityBtnAction()
{
    pushStoryboardScreen(QStringLiteral("SelectCityViewController"), QStringLiteral("选择城市"),
                         [](ViewController *picker) { picker->setHidesBottomBarWhenPushed(true); });
}

void BaoSongViewController::updateNavigationItemWithCityName(const QString &cityName)
{
    const qreal width = std::ceil(MyStringCategory::getSizeWithFont(cityName, appFont(15)).width());
    if (cityName == m_cityName && width == m_cityButtonWidth)
        return;
    m_cityName = cityName;
    m_cityButtonWidth = width;
    emit cityNameChanged();
}

void BaoSongViewController::showBanners(const QList<ZRBannerInfo> &banners)
{
    if (banners.isEmpty()) {
        if (BaoSongBannerView *gone = m_bannerView) {
            m_bannerView = nullptr;
            emit bannerViewChanged();
            gone->deleteLater();
        }
        return;
    }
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
    const QList<ZRBannerInfo> banners = m_bannerView->bannerArr();
    if (index < 0 || index >= banners.size())
        return;
    dealWithUrl(banners.at(index).photoInfoUrl);
}

qreal BaoSongViewController::overlayOffset() const
{
    return m_bannerView ? m_bannerView->viewHeight() / 2 : 0;
}

void BaoSongViewController::setScreenWidth(qreal width)
{
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    if (m_bannerView) {
        // The tiles are sized once; a new width makes the grid again with the same banners.
        const QList<ZRBannerInfo> banners = m_bannerView->bannerArr();
        BaoSongBannerView *gone = m_bannerView;
        m_bannerView = nullptr;
        gone->deleteLater();
        showBanners(banners);
    }
    emit screenWidthChanged();
}

void BaoSongViewController::setScrollTopBtnShown(bool shown)
{
    if (shown == m_scrollTopBtnShown)
        return;
    m_scrollTopBtnShown = shown;
    emit scrollTopBtnShownChanged();
}

void BaoSongViewController::scrollViewDidScroll(qreal offset)
{
    // Shown only while the list moves back towards its top from further down than 5 points.
    setScrollTopBtnShown(m_currentOffset - offset > 0 && m_currentOffset > 5);
    m_currentOffset = offset;
}

void BaoSongViewController::scrollToTopBtnAction()
{
    emit scrollToTopRequested();
}

void BaoSongViewController::didSelectRowAtIndex(int index)
{
    m_paging->selectRow(index);
}

} // namespace kelo
