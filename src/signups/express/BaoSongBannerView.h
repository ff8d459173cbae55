#pragma once
// The express tab's banner grid: four tiles in two rows (tags 100, 101 above, 102, 103 below),
// each showing one of the first four banners, or "baosong_fail" when the tile has no banner or its
// image does not load. A tap on a tile with a banner hands the tile's index to the selection
// action; a tile without a banner ignores taps. BaoSongBannerView.qml draws it.
#include "records/ZRBannerResponse.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kelo {

class BaoSongBannerView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(BaoSongBannerState)
    QML_UNCREATABLE("made by the express tab")
    // One entry per tile, in tag order: {tag, x, y, sources (image then "baosong_fail"), hasBanner}.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    Q_PROPERTY(qreal bannerWidth READ bannerWidth NOTIFY tilesChanged)
    Q_PROPERTY(qreal bannerHeight READ bannerHeight NOTIFY tilesChanged)
    Q_PROPERTY(qreal viewHeight READ viewHeight NOTIFY tilesChanged)
public:
    static constexpr int kFirstTag = 100;
    static constexpr int kTileCount = 4;

    // initWithBannerWidth:Height: — the tile size.
    BaoSongBannerView(qreal bannerWidth, qreal bannerHeight, QObject *parent = nullptr);

    // A window of another width: the same banners in tiles of the new size.
    void setBannerSize(qreal bannerWidth, qreal bannerHeight);

    void setBannerArr(const QList<ZRBannerInfo> &banners);
    QList<ZRBannerInfo> bannerArr() const { return m_bannerArr; }

    // The tile of that tag was tapped.
    Q_INVOKABLE void btnAction(int tag);
    // didSelectedBannerIndex: of the screen.
    void setDidSelectedBannerIndex(std::function<void(int index)> action) { m_didSelect = std::move(action); }

    QVariantList tiles() const;
    // The tile's image sources in the order they are tried (the banner, then "baosong_fail").
    QStringList tileSources(int tag) const;
    qreal bannerWidth() const { return m_bannerWidth; }
    qreal bannerHeight() const { return m_bannerHeight; }
    // 2h + 25: two rows with 10-point margins and a 5-point gap.
    qreal viewHeight() const { return 2 * m_bannerHeight + 25; }

    static QString failImageUrl();

signals:
    void bannerArrChanged();
    // The banners or the tile size changed.
    void tilesChanged();

private:
    qreal m_bannerWidth;
    qreal m_bannerHeight;
    QList<ZRBannerInfo> m_bannerArr;
    std::function<void(int)> m_didSelect;
};

} // namespace kelo
