/*
 * Keeps the tile size, the banner list and the selection callback, and rebuilds the tile
 * descriptions each time tiles() is read. A change of size or banners emits tilesChanged so QML
 * reads them again. Taps come back through btnAction as tags and leave as zero-based banner
 * indexes.
 */
#include "BaoSongBannerView.h"

#include "SignupsImages.h"
#include "store/ProjectUtilStore.h"

#include <QVariantMap>

namespace kelo {

BaoSongBannerView::BaoSongBannerView(qreal bannerWidth, qreal bannerHeight, QObject *parent)
    : QObject(parent), m_bannerWidth(bannerWidth), m_bannerHeight(bannerHeight)
{
}

QString BaoSongBannerView::failImageUrl()
{
    return signupsImageUrl(QStringLiteral("baosong_fail"));
}

void BaoSongBannerView::setBannerSize(qreal bannerWidth, qreal bannerHeight)
{
    // Exact comparison: setting the same size emits nothing.
    if (bannerWidth == m_bannerWidth && bannerHeight == m_bannerHeight)
        return;
    m_bannerWidth = bannerWidth;
    m_bannerHeight = bannerHeight;
    emit tilesChanged();
}

void BaoSongBannerView::setBannerArr(const QList<ZRBannerInfo> &banners)
{
    // All banners are kept, but only the first kTileCount ever get a tile.
    m_bannerArr = banners;
    emit bannerArrChanged();
    emit tilesChanged();
}

QStringList BaoSongBannerView::tileSources(int tag) const
{
    // Tags map to indexes by offset, e.g. tag 102 gives index 2.
    const int index = tag - kFirstTag;
    QStringList sources;
    // A tag with no banner still gets the fail image, so every tile has at least one source.
    if (index >= 0 && index < m_bannerArr.size())
        sources.append(ProjectUtil::getWholeImageUrlWithResponseUrl(m_bannerArr.at(index).photoUrl));
    sources.append(failImageUrl());
    return sources;
}

QVariantList BaoSongBannerView::tiles() const
{
    QVariantList list;
    for (int i = 0; i < kTileCount; ++i) {
        // Tiles fill row by row, two per row; i = 3 gives row 1, column 1, so x = 10 + (w + 5) and
        // y = 10 + (h + 5).
        const int row = i / 2;
        const int column = i % 2;
        const int tag = kFirstTag + i;
        // hasBanner compares the tile index with the banner count, so with two banners only tags
        // 100 and 101 take taps.
        list.append(QVariantMap{{QStringLiteral("tag"), tag},
                                {QStringLiteral("x"), 10 + column * (m_bannerWidth + 5)},
                                {QStringLiteral("y"), 10 + row * (m_bannerHeight + 5)},
                                {QStringLiteral("sources"), tileSources(tag)},
                                {QStringLiteral("hasBanner"), i < m_bannerArr.size()}});
    }
    return list;
}

void BaoSongBannerView::btnAction(int tag)
{
    const int index = tag - kFirstTag;
    // A tile without a banner has nothing to open.
    if (index < 0 || index >= kTileCount || index >= m_bannerArr.size())
        return;
    // Without a callback a valid tap does nothing.
    if (m_didSelect)
        m_didSelect(index);
}

} // namespace kelo
