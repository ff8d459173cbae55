#pragma once
// The banner carousel at the top of the home tab: one banner per page with page dots. With two
// or more banners it moves on by itself every 5 seconds, forwards to the last banner and back to
// the first (1, 2, ..., n, n-1, ..., 1, 2, ...), and pauses while the student drags it. A tap
// reports the banner's index to the host. HomeBannerView.qml lays it out and mirrors the strip's
// offset back here; the steps run on the screen clock so tests can move time by hand.
#include "base/ScreenClock.h"
#include "records/ZRBannerResponse.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kelo {

class HomeBannerView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(HomeBannerState)
    QML_UNCREATABLE("made by its host")
    Q_PROPERTY(QList<ZRBannerInfo> itemArr READ itemArr NOTIFY itemArrChanged)
    Q_PROPERTY(QStringList imageUrls READ imageUrls NOTIFY itemArrChanged)
    Q_PROPERTY(int count READ count NOTIFY itemArrChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(qreal contentOffset READ contentOffset NOTIFY contentOffsetChanged)
    Q_PROPERTY(bool autoScrolling READ isAutoScroll NOTIFY autoScrollChanged)
public:
    static constexpr int kAutoScrollMs = 5000;
    enum ScrollDirection { Forwards = 0, Backwards = 1 };

    explicit HomeBannerView(QObject *parent = nullptr);

    QList<ZRBannerInfo> itemArr() const { return m_itemArr; }
    // Shows the banners from the first, and restarts the movement with two or more.
    void setItemArr(const QList<ZRBannerInfo> &items);
    // The host's tap handler, called with the tapped banner's index.
    void getSelectedResult(std::function<void(int index)> result);

    // One automatic step; schedules the next.
    Q_INVOKABLE void autoScroll();

    // From the view: a tap, the strip's offset as it scrolls, and the drag.
    Q_INVOKABLE void didSelectItemAtIndex(int index);
    Q_INVOKABLE void scrollViewDidScroll(qreal offset);
    Q_INVOKABLE void scrollViewWillBeginDragging();
    Q_INVOKABLE void scrollViewDidEndDragging();

    QStringList imageUrls() const;
    int count() const { return int(m_itemArr.size()); }
    int currentPage() const { return m_currentPage; }
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    qreal contentOffset() const { return m_offset; }
    // The banner in view (0-based), by the offset.
    int shownIndex() const;
    bool isAutoScroll() const { return m_isAutoScroll; }
    int scrollDirection() const { return m_scrollDirection; }
    // The pending step; it ends with the carousel.
    ClockTimer *stepTimer() const { return m_stepTimer; }

signals:
    void itemArrChanged();
    void currentPageChanged();
    void widthChanged();
    void contentOffsetChanged();
    void autoScrollChanged();
    // The view scrolls the strip there.
    void scrollRequested(qreal offset, bool animated);

private:
    void scrollTo(qreal offset, bool animated);
    void scheduleStep();
    void cancelStep();

    QList<ZRBannerInfo> m_itemArr;
    std::function<void(int)> m_result;
    ClockTimer *m_stepTimer;
    qreal m_width = 375;
    qreal m_offset = 0;
    int m_currentPage = 0;
    int m_scrollDirection = Forwards;
    bool m_isAutoScroll = false;
};

} // namespace kelo
