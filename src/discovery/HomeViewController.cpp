#include "HomeViewController.h"

#include "DiscoveryImages.h"
#include "JobListPaging.h"
#include "base/NotificationCenter.h"
#include "base/Storyboard.h"
#include "records/ZRBannerAndJobDataResponse.h"
#include "store/ProjectUtilStore.h"

#include <QMetaObject>

namespace kelo {

namespace {
void hideTabBar(ViewController *screen)
{
    screen->setHidesBottomBarWhenPushed(true);
}
} // namespace

QString HomeViewController::tipViewKey()
{
    return QString(ProjectUtil::SettingsKey::IsHomeTip);
}

HomeViewController::HomeViewController(QObject *parent)
    : CityTabScreen(discoveryImageUrl(QStringLiteral("home_face")), kScrollTopThreshold, parent), m_topCell(new HomeTopCell(this))
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("HomeViewController")));

    ListPagingConfig config = JobListPaging::configFor(JobListPaging::Home, this);
    config.params = [] {
        return QVariantMap{{QStringLiteral("cityId"), ProjectUtil::getCurrentCityId()}};
    };
    config.replyArrived = [this](const ZRReply &reply, int page) {
        addTipViews();
        if (page != 1)
            return; // later pages leave the banners alone
        const auto *response = reply.as<ZRBannerAndJobDataResponse>();
        showBanners(response ? response->data.banners : QList<ZRBannerInfo>());
    };
    config.overlayOffset = [this] { return overlayOffset(); };
    m_paging = new ListPaging(std::move(config), this);

    m_topCell->topCellBtnAction([this](const QString &title) { topCellBtnAction(title); });
}

HomeViewController::~HomeViewController()
{
    if (m_homeBannerView)
        m_homeBannerView->stepTimer()->stop();
}

void HomeViewController::firstLoad()
{
    m_paging->setCurrentPage(1);
    getHomeData();
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(UpdateJobListNotification),
                                                     [this](const QVariant &) { updateJobListNotiAction(); });
}

void HomeViewController::getHomeData()
{
    m_paging->load();
}

void HomeViewController::updateJobListNotiAction()
{
    m_paging->reloadFirstPage();
}

void HomeViewController::cityDidChange()
{
    m_paging->reloadFirstPage();
}

void HomeViewController::searchAction()
{
    pushStoryboardScreen(QStringLiteral("SearchJobsViewController"), QString(), [](ViewController *search) {
        hideTabBar(search);
        constexpr int SearchTypeKeyword = 2;
        search->handOver("searchType", SearchTypeKeyword);
    });
}

qreal HomeViewController::searchImageX() const
{
    qreal x = m_screenWidth - cityButtonWidth() - 130;
    if (qFuzzyCompare(m_screenWidth, 375))
        x -= 25;
    else if (qFuzzyCompare(m_screenWidth, 414))
        x -= 65;
    return x;
}

void HomeViewController::addTipViews()
{
    // One overlay at most: a second reply before the first tap must not stack another.
    if (m_tipViewShown || ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsHomeTip))
        return;
    m_tipViewShown = true;
    emit tipViewShownChanged();
}

void HomeViewController::dismissTipView()
{
    ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsHomeTip, true);
    if (!m_tipViewShown)
        return;
    m_tipViewShown = false;
    emit tipViewShownChanged();
}

void HomeViewController::showBanners(const QList<ZRBannerInfo> &banners)
{
    if (banners.isEmpty()) {
        m_bannerListArr.clear();
        if (HomeBannerView *gone = m_homeBannerView) {
            // The carousel's schedule ends with it; a later banner makes a new one.
            gone->stepTimer()->stop();
            m_homeBannerView = nullptr;
            emit homeBannerViewChanged();
            gone->deleteLater();
        }
        return;
    }
    m_bannerListArr = banners;
    const bool made = !m_homeBannerView;
    if (made) {
        m_homeBannerView = new HomeBannerView(this);
        m_homeBannerView->getSelectedResult([this](int index) { bannerSelected(index); });
    }
    m_homeBannerView->setWidth(m_screenWidth);
    m_homeBannerView->setItemArr(banners);
    if (made)
        emit homeBannerViewChanged();
}

void HomeViewController::bannerSelected(int index)
{
    if (index < 0 || index >= m_bannerListArr.size())
        return;
    dealWithUrl(m_bannerListArr.at(index).photoInfoUrl);
}

qreal HomeViewController::overlayOffset() const
{
    if (m_homeBannerView)
        return (topBannerHeight() + kRowHeight) / 4 + 40;
    return 40;
}

void HomeViewController::setScreenWidth(qreal width)
{
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    if (m_homeBannerView)
        m_homeBannerView->setWidth(width);
    emit screenWidthChanged();
    emit cityNameChanged(); // the magnifier's place depends on the width
}

void HomeViewController::didSelectRowAtIndex(int index)
{
    m_paging->selectRow(index);
}

void HomeViewController::topCellBtnAction(const QString &title)
{
    if (title == QStringLiteral("热门职位"))
        pushStoryboardScreen(QStringLiteral("HotJobsViewController"), title, hideTabBar);
    else if (title == QStringLiteral("身边兼职"))
        pushStoryboardScreen(QStringLiteral("NearByJobsViewController"), QString(), hideTabBar);
    else if (title == QStringLiteral("宅赚任务"))
        pushStoryboardScreen(QStringLiteral("QuickEarnViewController"), title, hideTabBar);
}

} // namespace kelo
