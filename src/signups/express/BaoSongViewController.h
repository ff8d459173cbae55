#pragma once
// The express tab (tab 1, "保送"): the express jobs of the current city, ten per page, under a grid
// of up to four banners; in its bar the side-menu buttons with the avatar and the city. It loads
// page 1 with banners when it first shows, on a pull-down, from the failure overlay, on
// UpdateBaoSongJobListNotification and when it finds the city changed as it appears. The list is a
// ListPaging with the express settings of JobListPaging; BaoSongViewController.qml lays it out.
#include "BaoSongBannerView.h"
#include "base/ModelViewController.h"
#include "base/TabPage.h"
#include "paging/ListPaging.h"

#include <QPointer>
#include <QStringList>

namespace kelo {

class BaoSongViewController : public ModelViewController, public TabRootScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(BaoSongController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::ListPaging *paging READ paging CONSTANT)
    // The banner grid while banners are shown, else null.
    Q_PROPERTY(kelo::BaoSongBannerView *bannerView READ bannerView NOTIFY bannerViewChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY screenWidthChanged)
    Q_PROPERTY(QString cityName READ cityName NOTIFY cityNameChanged)
    Q_PROPERTY(qreal cityButtonWidth READ cityButtonWidth NOTIFY cityNameChanged)
    Q_PROPERTY(QStringList faceSources READ faceSources NOTIFY faceSourcesChanged)
    Q_PROPERTY(bool scrollTopBtnShown READ isScrollTopBtnShown NOTIFY scrollTopBtnShownChanged)
    Q_PROPERTY(QString tabBarSelectedImage READ tabBarSelectedImage CONSTANT)
public:
    static constexpr qreal kRowHeight = 80;
    static constexpr qreal kSectionHeaderHeight = 10;

    Q_INVOKABLE explicit BaoSongViewController(QObject *parent = nullptr);

    // --- loading
    Q_INVOKABLE void getBaoSongData();
    void updateBaoSongListNoti();

    // --- bar
    Q_INVOKABLE void extendKQSideMenu();
    Q_INVOKABLE void chooseCityBtnAction();
    void updateNavigationItemWithCityName(const QString &cityName);

    // --- list
    Q_INVOKABLE void scrollViewDidScroll(qreal offset);
    Q_INVOKABLE void scrollToTopBtnAction();
    Q_INVOKABLE void didSelectRowAtIndex(int index);
    void didSelectedBannerIndex(int index);

    ListPaging *paging() const { return m_paging; }
    BaoSongBannerView *bannerView() const { return m_bannerView; }
    qreal screenWidth() const { return m_screenWidth; }
    void setScreenWidth(qreal width);
    // One tile: (screen width − 25) / 2 wide, 0.68 of that high.
    qreal topBannerWidth() const { return (m_screenWidth - 25) / 2; }
    qreal topBannerHeight() const { return topBannerWidth() * 0.68; }
    QString cityName() const { return m_cityName; }
    qreal cityButtonWidth() const { return m_cityButtonWidth; }
    QStringList faceSources() const { return m_faceSources; }
    bool isScrollTopBtnShown() const { return m_scrollTopBtnShown; }
    int currentCityId() const { return m_currentCityId; }
    QString tabBarSelectedImage() const override { return QStringLiteral("menu_baosong_focus"); }
    // How far the no-data and failure overlays move down: half the grid while it shows.
    qreal overlayOffset() const;

signals:
    void bannerViewChanged();
    void screenWidthChanged();
    void cityNameChanged();
    void faceSourcesChanged();
    void scrollTopBtnShownChanged();
    void scrollToTopRequested();

protected:
    void layoutSubViews() override;
    void firstLoad() override;
    void viewWillAppear() override;

private:
    void showBanners(const QList<ZRBannerInfo> &banners);
    void setScrollTopBtnShown(bool shown);

    ListPaging *m_paging = nullptr;
    QPointer<BaoSongBannerView> m_bannerView;
    qreal m_screenWidth = 375;
    int m_currentCityId = 0;
    QString m_cityName;
    qreal m_cityButtonWidth = 0;
    QStringList m_faceSources;
    bool m_scrollTopBtnShown = false;
    qreal m_currentOffset = 0;
};

} // namespace kelo
