#pragma once
// The home tab (tab 0): for the current city a banner carousel, the three shortcuts and the paged
// "精选推荐" jobs; in its bar the side-menu buttons with the avatar, the search box and the city.
// It reloads page 1 with banners when it finds the city changed as it appears, on
// UpdateJobListNotification (also while hidden), on a pull-down and from the failure overlay.
// The list is a ListPaging with the home settings of JobListPaging; HomeViewController.qml lays
// the screen out. The screen is the root of the home tab's navigation stack.
#include "base/TabPage.h"
#include "HomeBannerView.h"
#include "HomeTopCell.h"
#include "base/ModelViewController.h"
#include "paging/ListPaging.h"
#include "records/ZRBannerResponse.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace kelo {

class HomeViewController : public ModelViewController, public TabRootScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(HomeController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::ListPaging *paging READ paging CONSTANT)
    Q_PROPERTY(kelo::HomeTopCell *topCell READ topCell CONSTANT)
    // The carousel while banners are shown, else null.
    Q_PROPERTY(kelo::HomeBannerView *homeBannerView READ homeBannerView NOTIFY homeBannerViewChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY screenWidthChanged)
    Q_PROPERTY(qreal topBannerHeight READ topBannerHeight NOTIFY screenWidthChanged)
    Q_PROPERTY(QString cityName READ cityName NOTIFY cityNameChanged)
    Q_PROPERTY(qreal cityButtonWidth READ cityButtonWidth NOTIFY cityNameChanged)
    Q_PROPERTY(qreal searchImageX READ searchImageX NOTIFY cityNameChanged)
    // The avatar's images in the order they are tried: the student's photo, then "home_face".
    Q_PROPERTY(QStringList faceSources READ faceSources NOTIFY faceSourcesChanged)
    Q_PROPERTY(bool tipViewShown READ isTipViewShown NOTIFY tipViewShownChanged)
    Q_PROPERTY(bool scrollTopBtnShown READ isScrollTopBtnShown NOTIFY scrollTopBtnShownChanged)
    Q_PROPERTY(int currentCityId READ currentCityId NOTIFY cityNameChanged)
    // The selected image of the home tab's item, drawn in its own colours.
    Q_PROPERTY(QString tabBarSelectedImage READ tabBarSelectedImage CONSTANT)
public:
    static QString tipViewKey(); // the settings flag "isHomeTip"
    static QString sectionTitle() { return QStringLiteral("   精选推荐"); }
    static constexpr qreal kRowHeight = 80;
    static constexpr qreal kSectionHeaderHeight = 45;

    Q_INVOKABLE explicit HomeViewController(QObject *parent = nullptr);
    ~HomeViewController() override;

    // --- loading (page 1 with banners, later pages alone)
    Q_INVOKABLE void getHomeData();
    void dealWithBackList(const QVariantList &page) { m_paging->dealWithBackList(page); }
    void updateJobListNotiAction();

    // --- bar actions
    Q_INVOKABLE void extendKQSideMenu();
    Q_INVOKABLE void chooseCityBtnAction();
    Q_INVOKABLE void searchAction();
    void updateNavigationItemWithCityName(const QString &cityName);

    // --- coach marks
    void addTipViews();
    Q_INVOKABLE void dismissTipView();

    // --- list
    Q_INVOKABLE void scrollViewDidScroll(qreal offset);
    Q_INVOKABLE void scrollToTopBtnAction();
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
    QString cityName() const { return m_cityName; }
    qreal cityButtonWidth() const { return m_cityButtonWidth; }
    qreal searchImageX() const;
    QStringList faceSources() const { return m_faceSources; }
    bool isTipViewShown() const { return m_tipViewShown; }
    bool isScrollTopBtnShown() const { return m_scrollTopBtnShown; }
    int currentCityId() const { return m_currentCityId; }
    qreal currentOffset() const { return m_currentOffset; }
    QString tabBarSelectedImage() const override { return QStringLiteral("menu_shouye_focus"); }
    // How far the no-data and failure overlays move down.
    qreal overlayOffset() const;


signals:
    void homeBannerViewChanged();
    void screenWidthChanged();
    void cityNameChanged();
    void faceSourcesChanged();
    void tipViewShownChanged();
    void scrollTopBtnShownChanged();
    // The view scrolls its list to the top, animated.
    void scrollToTopRequested();

protected:
    void layoutSubViews() override;
    void firstLoad() override;
    void viewWillAppear() override;

private:
    void showBanners(const QList<ZRBannerInfo> &banners);
    void setSideMenuPanEnabled(bool enabled);
    void setScrollTopBtnShown(bool shown);

    ListPaging *m_paging = nullptr;
    HomeTopCell *m_topCell = nullptr;
    QPointer<HomeBannerView> m_homeBannerView;
    QList<ZRBannerInfo> m_bannerListArr;
    qreal m_screenWidth = 375;
    int m_currentCityId = 0;
    QString m_cityName;
    qreal m_cityButtonWidth = 0;
    QStringList m_faceSources;
    bool m_tipViewShown = false;
    bool m_scrollTopBtnShown = false;
    qreal m_currentOffset = 0;
};

} // namespace kelo
