#pragma once
// The express tab (tab 1, "保送"): the express jobs of the current city, ten per page, under a grid
// of up to four banners; in its bar the side-menu buttons with the avatar and the city. It loads
// page 1 with banners when it first shows, on a pull-down, from the failure overlay, on
// UpdateBaoSongJobListNotification and when it finds the city changed as it appears. The list is a
// ListPaging with the express settings of JobListPaging; BaoSongViewController.qml lays it out.
#include "BaoSongBannerView.h"
#include "base/CityTabScreen.h"
#include "paging/ListPaging.h"

#include <QPointer>
#include <QStringList>

namespace kelo {

class BaoSongViewController : public CityTabScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(BaoSongController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::ListPaging *paging READ paging CONSTANT)
    // The banner grid while banners are shown, else null.
    Q_PROPERTY(kelo::BaoSongBannerView *bannerView READ bannerView NOTIFY bannerViewChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY screenWidthChanged)
    Q_PROPERTY(QString tabBarSelectedImage READ tabBarSelectedImage CONSTANT)
public:
    static constexpr qreal kRowHeight = 80;
    static constexpr qreal kSectionHeaderHeight = 10;
    // The back-to-top button shows while the list moves up from further down than this.
    static constexpr qreal kScrollTopThreshold = 5;

    Q_INVOKABLE explicit BaoSongViewController(QObject *parent = nullptr);

    // --- loading
    Q_INVOKABLE void getBaoSongData();
    void updateBaoSongListNoti();

    // --- list
    Q_INVOKABLE void didSelectRowAtIndex(int index);
    void didSelectedBannerIndex(int index);

    ListPaging *paging() const { return m_paging; }
    BaoSongBannerView *bannerView() const { return m_bannerView; }
    qreal screenWidth() const { return m_screenWidth; }
    void setScreenWidth(qreal width);
    // One tile: (screen width − 25) / 2 wide, 0.68 of that high.
    qreal topBannerWidth() const { return (m_screenWidth - 25) / 2; }
    qreal topBannerHeight() const { return topBannerWidth() * 0.68; }
    QString tabBarSelectedImage() const override { return QStringLiteral("menu_baosong_focus"); }
    // How far the no-data and failure overlays move down: half the grid while it shows.
    qreal overlayOffset() const;

signals:
    void bannerViewChanged();
    void screenWidthChanged();

protected:
    void firstLoad() override;
    void cityDidChange() override;

private:
    void showBanners(const QList<ZRBannerInfo> &banners);

    ListPaging *m_paging = nullptr;
    QPointer<BaoSongBannerView> m_bannerView;
    qreal m_screenWidth = 375;
};

} // namespace kelo
