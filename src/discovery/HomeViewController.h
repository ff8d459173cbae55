#pragma once
// The home tab (tab 0): for the current city a banner carousel, the three shortcuts and the paged
// "精选推荐" jobs; in its bar the side-menu buttons with the avatar, the search box and the city.
// It reloads page 1 with banners when it finds the city changed as it appears, on
// UpdateJobListNotification (also while hidden), on a pull-down and from the failure overlay.
// The list is a ListPaging with the home settings of JobListPaging; HomeViewController.qml lays
// the screen out. The screen is the root of the home tab's navigation stack.
#include "HomeBannerView.h"
#include "HomeTopCell.h"
#include "base/CityTabScreen.h"
#include "paging/ListPaging.h"
#include "records/ZRBannerResponse.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace kelo {

class HomeViewController : public CityTabScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(HomeController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::ListPaging *paging READ paging CONSTANT)
    Q_PROPERTY(kelo::HomeTopCell *topCell READ topCell CONSTANT)
    // The carousel while banners are shown, else null.
    Q_PROPERTY(kelo::HomeBannerView *homeBannerView READ homeBannerView NOTIFY homeBannerViewChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY screenWidthChanged)
    Q_PROPERTY(qreal topBannerHeight READ topBannerHeight NOTIFY screenWidthChanged)
    Q_PROPERTY(qreal searchImageX READ searchImageX NOTIFY cityNameChanged)
    Q_PROPERTY(bool tipViewShown READ isTipViewShown NOTIFY tipViewShownChanged)
    Q_PROPERTY(int currentCityId READ currentCityId NOTIFY cityNameChanged)
    // The selected image of the home tab's item, drawn in its own colours.
    Q_PROPERTY(QString tabBarSelectedImage READ tabBarSelectedImage CONSTANT)
public:
    static QString tipViewKey(); // the settings flag "isHomeTip"
    static QString sectionTitle() { return QStringLiteral("   精选推荐"); }
    static constexpr qreal kRowHeight = 80;
    static constexpr qreal kSectionHeaderHeight = 45;
    // The back-to-top button shows while the list moves up from further down than this.
    static constexpr qreal kScrollTopThreshold = 5;

    Q_INVOKABLE explicit HomeViewController(QObject *parent = nullptr);
    ~HomeViewController() override;

    // --- loading (page 1 with banners, later pages alone)
    Q_INVOKABLE void getHomeData();
    void dealWithBackList(const QVariantList &page) { m_paging->dealWithBackList(page); }
    void updateJobListNotiAction();

    // --- bar actions
    Q_INVOKABLE void searchAction();

    // --- coach marks
    void addTipViews();
    Q_INVOKABLE void dismissTipView();

    // --- list
    Q_INVOKABLE void didSelectRowAtIndex(int index);
    void topCellBtnAction(const QString &title);
    void bannerSelected(int index);

    ListPaging *paging() const { return m_paging; }
    HomeTopCell *topCell() const { return m_topCell; }
    HomeBannerView *homeBannerView() const { return m_homeBannerView; }
    QList<ZRBannerInfo> bannerListArr() const { return m_bannerListArr; }
    qreal screenWidth() const { return m_screenWidth; }
    void setScreenWidth(qreal width);
    qreal topBannerHeight() const { return m_screenWidth / 2.5; }
    qreal searchImageX() const;
    bool isTipViewShown() const { return m_tipViewShown; }
    QString tabBarSelectedImage() const override { return QStringLiteral("menu_shouye_focus"); }
    // How far the no-data and failure overlays move down.
    qreal overlayOffset() const;


signals:
    void homeBannerViewChanged();
    void screenWidthChanged();
    void tipViewShownChanged();

protected:
    void firstLoad() override;
    void cityDidChange() override;

private:
    void showBanners(const QList<ZRBannerInfo> &banners);

    ListPaging *m_paging = nullptr;
    HomeTopCell *m_topCell = nullptr;
    QPointer<HomeBannerView> m_homeBannerView;
    QList<ZRBannerInfo> m_bannerListArr;
    qreal m_screenWidth = 375;
    bool m_tipViewShown = false;
};

} // namespace kelo
