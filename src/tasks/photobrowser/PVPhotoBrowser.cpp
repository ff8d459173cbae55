/*
 * Runs the full-screen photo browser: horizontally paged zooming pages over photos taken from a
 * delegate or a fixed list, with an optional grid, self-hiding controls, selection, sharing and
 * video playback. Photos are fetched lazily into m_photos by index. tilePages keeps page views
 * only for the indexes in view, recycles the rest, and syncPagePool mirrors the pages into a
 * stable list for QML. Scrolling sets the current index, which unloads photos more than one page
 * away and preloads neighbours once the current image is in. Finished loads come back through the
 * photo loading notice, and timers carry generation counters so an outdated timer does nothing.
 */
#include "PVPhotoBrowser.h"

#include "PVGridViewController.h"
#include "base/AlertView.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "base/ScreenClock.h"
#include "launch/AppStyle.h"
#include "photos/PhotoLibrary.h"
#include "photos/RemoteImageLoader.h"
#include "widgets/ProgressHUD.h"
#include "widgets/ViewFeedback.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <cmath>

namespace kelo {

PVPhotoBrowser::PVPhotoBrowser(PVPhotoBrowserDelegate *delegate, QObject *delegateObject, QObject *parent)
    : ViewController(parent), m_delegateObject(delegateObject), m_delegate(delegate), m_delegateGuarded(delegateObject != nullptr)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Tasks"), QStringLiteral("PVPhotoBrowser")));
    setBackgroundColor(QColor(0, 0, 0));
    setHidesBottomBarWhenPushed(true);
    // The frame's translucent black bar, laid over the photos; it fades with the controls.
    setNavigationBarStyle(BarBlackTranslucent);
    // Every photo's loading-end notice reaches this browser; handlePhotoLoadingDidEnd ignores
    // photos that no visible page shows.
    NotificationCenter::defaultCenter()->addObserver(
        this, QString::fromLatin1(PVPHOTO_LOADING_DID_END_NOTIFICATION),
        [this](const QVariant &object) { handlePhotoLoadingDidEnd(object.value<QObject *>()); });
    // Tracks being placed in a parent and taken out again. Getting a parent again after leaving
    // one logs the reuse error, and presentFrom refuses such a browser.
    connect(this, &ViewController::parentViewControllerChanged, this, [this] {
        if (parentViewController()) {
            if (m_leftParent)
                qCritical("%s: %s", PVPhotoBrowserReuseException::name(), PVPhotoBrowserReuseException().what());
            m_hadParent = true;
        } else if (m_hadParent) {
            m_leftParent = true;
        }
    });
}

PVPhotoBrowser::PVPhotoBrowser(const QList<PVPhotoPtr> &photos, QObject *parent) : PVPhotoBrowser(nullptr, nullptr, parent)
{
    // With no delegate, the count and the photos come from this fixed list.
    m_fixedPhotos = photos;
}

PVPhotoBrowser::~PVPhotoBrowser()
{
    clearCurrentVideo();
    releaseAllUnderlyingPhotos(false);
    // The pool is emptied first so it holds no pointer to the pages deleted just after.
    m_pagePool.clear();
    qDeleteAll(m_visiblePages);
    qDeleteAll(m_recycledPages);
    RemoteImageLoader::shared()->clearMemory();
}

PVPhotoBrowserDelegate *PVPhotoBrowser::delegate() const
{
    // The delegate is weak: a screen that went away answers nothing.
    if (m_delegateGuarded && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void PVPhotoBrowser::setDelegate(PVPhotoBrowserDelegate *delegate, QObject *delegateObject)
{
    m_delegate = delegate;
    m_delegateObject = delegateObject;
    m_delegateGuarded = delegateObject != nullptr;
    // A new delegate may report a different count, so the cached count is reset; photos already
    // fetched stay until reloadData.
    m_photoCount = -1;
}

void PVPhotoBrowser::presentFrom(ViewController *presenter, bool animated)
{
    // A browser that has a parent, or has had one, cannot be presented again and throws instead.
    if (m_leftParent || parentViewController())
        throw PVPhotoBrowserReuseException();
    // The browser becomes the root of a new navigation controller, which is the condition
    // rebuildBars uses to give it a Done button.
    auto *nav = new NavigationController(this);
    // The screen below stays drawn: the photos fade over it while they are swiped away.
    nav->setModalPresentationStyle(OverCurrentContext);
    presenter->presentViewController(nav, animated);
}

namespace {
bool answers(PVPhotoBrowserDelegate *delegate, PVPhotoBrowserDelegate::Operation op)
{
    // An optional operation counts as answered only if its bit is set in answeredOperations; with
    // no delegate, nothing is answered.
    return delegate && (delegate->answeredOperations() & op);
}
} // namespace

// ---------------------------------------------------------------- view

void PVPhotoBrowser::viewDidLoad()
{
    ViewController::viewDidLoad();
    // Starting on the grid turns the grid on. The grid stays on only if the delegate can give
    // thumbnails; otherwise both the grid and starting on it are dropped.
    if (m_startOnGrid)
        enableGrid = true;
    if (enableGrid)
        enableGrid = answers(delegate(), PVPhotoBrowserDelegate::ThumbPhotoAtIndex);
    if (!enableGrid)
        m_startOnGrid = false;
    reloadData();
}

void PVPhotoBrowser::viewWillAppear()
{
    // Only before the first appearance. The screen below is the presenter (or its top screen, if
    // it is a navigation controller), or else the previous screen on this browser's own stack.
    if (!m_viewHasAppearedInitially) {
        // The screen below keeps a hidden status bar hidden: the browser then leaves it alone.
        ViewController *below = presentingViewController();
        if (auto *nav = qobject_cast<NavigationController *>(below))
            below = nav->topViewController();
        if (!below && navigationController()) {
            const auto stack = navigationController()->viewControllers();
            const qsizetype at = stack.indexOf(this);
            below = at > 0 ? stack.at(at - 1) : nullptr;
        }
        m_leaveStatusBarAlone = below && below->prefersStatusBarHidden();
    }
    setNavigationBarStyle(BarBlackTranslucent);
    setNavigationBarHidden(false);
    // The bar's alpha follows the controls, so returning to this screen keeps hidden controls
    // hidden.
    setNavigationBarAlpha(m_controlsHidden ? 0 : 1);
    rebuildBars();
    updateNavigation();
    hideControlsAfterDelay();
    if (!m_viewHasAppearedInitially && m_startOnGrid)
        showGrid(false);
    // On later appearances, the page shown when the browser disappeared (saved by
    // viewWillDisappear) is restored if the index has moved since.
    if (m_viewHasAppearedInitially && m_pageIndexBeforeRotation != m_currentPageIndex)
        jumpToPageAtIndex(m_pageIndexBeforeRotation, false);
}

void PVPhotoBrowser::viewDidAppear()
{
    // From here on, scrolling is handled; before this, pagingScrollViewDidScroll only records the
    // offset.
    m_viewIsActive = true;
    if (!m_viewHasAppearedInitially) {
        // The first appearance lays pages out at the real size and may start the current page's
        // video straight away.
        viewWillLayoutSubviews();
        if (autoPlayOnAppear) {
            PVPhotoPtr photo = photoAtIndex(m_currentPageIndex);
            if (photo && photo->isVideo())
                playVideoAtIndex(m_currentPageIndex);
        }
    }
    m_viewHasAppearedInitially = true;
}

void PVPhotoBrowser::viewWillDisappear()
{
    // Saved so that viewWillAppear can return to this page.
    m_pageIndexBeforeRotation = m_currentPageIndex;
    NavigationController *nav = navigationController();
    // The browser stays active only while it is still on a navigation stack, as when another
    // screen is pushed over it.
    if (!nav || (nav->rootViewController() != this && !nav->containsViewController(this)))
        m_viewIsActive = false;
    // A pending tap toggle is dropped, and the controls are shown with no hide timer.
    cancelPreviousPerformRequests();
    setControlsHidden(false, false, true);
}

void PVPhotoBrowser::setViewSize(double width, double height)
{
    // Negative sizes are clamped to zero. An unchanged size is skipped only once pages exist, so
    // an early call with no pages still lays out.
    const QSizeF size(std::max(0.0, width), std::max(0.0, height));
    if (size == m_viewSize && !m_visiblePages.isEmpty())
        return;
    // A turn is a change in which side is longer, compared with the last laid-out size. For
    // example, 390×844 to 844×390 is a turn; a square counts as portrait.
    const QSizeF before = m_previousLayoutSize.isEmpty() ? m_viewSize : m_previousLayoutSize;
    const bool turns = isViewLoaded() && !before.isEmpty() && !size.isEmpty()
        && (before.width() > before.height()) != (size.width() > size.height());
    if (turns)
        willRotate();
    m_viewSize = size;
    // Before the view loads, only the size is kept.
    if (!isViewLoaded())
        return;
    if (turns) {
        // During the turn: the page seen before it is current again, the pages are relaid.
        m_currentPageIndex = m_pageIndexBeforeRotation;
        hideControlsAfterDelay();
    }
    // The layout runs between willRotate and didRotate, so scroll handling and clearing the video
    // both ignore the offset change.
    viewWillLayoutSubviews();
    if (turns)
        didRotate();
}

void PVPhotoBrowser::willRotate()
{
    m_pageIndexBeforeRotation = m_currentPageIndex;
    // While m_rotating is set, scroll events change neither the tiling nor the index, and the
    // current video survives relayout of its own page.
    m_rotating = true;
    // Hidden controls stay hidden: the bar is taken away outright so that it cannot come back.
    if (m_controlsHidden) {
        m_navigationBarHiddenForRotation = true;
        setNavigationBarHidden(true);
    }
}

void PVPhotoBrowser::didRotate()
{
    m_rotating = false;
    if (m_grid)
        m_grid->adjustOffsetsAsRequired();
    // A bar taken away for the turn comes back with the alpha the controls have now.
    if (m_navigationBarHiddenForRotation) {
        m_navigationBarHiddenForRotation = false;
        setNavigationBarHidden(false);
        setNavigationBarAlpha(m_controlsHidden ? 0 : 1);
    }
    emit currentIndexChanged();
    emit controlsChanged();
}

// ---------------------------------------------------------------- data

int PVPhotoBrowser::numberOfPhotos()
{
    // The count is cached until reloadData or setDelegate resets it to -1; a negative answer from
    // the delegate counts as zero.
    if (m_photoCount < 0) {
        PVPhotoBrowserDelegate *d = delegate();
        if (d)
            m_photoCount = std::max(0, d->numberOfPhotosInPhotoBrowser(this));
        else
            m_photoCount = int(m_fixedPhotos.size());
    }
    return std::max(0, m_photoCount);
}

PVPhotoPtr PVPhotoBrowser::photoAtIndex(int index)
{
    // An index out of range gives null, including any index before reloadData has sized the list.
    if (index < 0 || index >= m_photos.size())
        return {};
    // Each slot is fetched once and cached. A null answer is stored as null and asked for again on
    // the next call.
    if (!m_photos.at(index)) {
        PVPhotoPtr photo;
        if (PVPhotoBrowserDelegate *d = delegate())
            photo = d->photoBrowserPhotoAtIndex(this, index);
        else if (index < m_fixedPhotos.size())
            photo = m_fixedPhotos.at(index);
        m_photos[index] = photo;
    }
    return m_photos.at(index);
}

PVPhotoPtr PVPhotoBrowser::thumbPhotoAtIndex(int index)
{
    if (index < 0 || index >= m_thumbPhotos.size())
        return {};
    // Thumbnails come only from a delegate that answers for them; a fixed list has none.
    if (!m_thumbPhotos.at(index) && answers(delegate(), PVPhotoBrowserDelegate::ThumbPhotoAtIndex))
        m_thumbPhotos[index] = delegate()->photoBrowserThumbPhotoAtIndex(this, index);
    return m_thumbPhotos.at(index);
}

PVCaptionView *PVPhotoBrowser::captionViewForPhotoAtIndex(int index)
{
    PVCaptionView *caption = nullptr;
    // The delegate's caption view is used if it gives one; otherwise a view is made only for a
    // photo with a non-empty caption.
    if (answers(delegate(), PVPhotoBrowserDelegate::CaptionViewForPhotoAtIndex)) {
        caption = delegate()->photoBrowserCaptionViewForPhotoAtIndex(this, index);
    } else {
        PVPhotoPtr photo = photoAtIndex(index);
        if (photo && photo->respondsTo(PVPhoto::Operation::Caption) && !photo->caption().isEmpty())
            caption = new PVCaptionView(photo);
    }
    if (caption) {
        // The browser takes ownership of the caption, which starts visible or hidden to match the
        // controls.
        caption->setParent(this);
        caption->setAlpha(areControlsHidden() ? 0 : 1);
    }
    return caption;
}

bool PVPhotoBrowser::photoIsSelectedAtIndex(int index)
{
    // Selection is consulted only while selection buttons are shown; otherwise no photo is
    // selected.
    if (displaySelectionButtons && answers(delegate(), PVPhotoBrowserDelegate::IsPhotoSelectedAtIndex))
        return delegate()->photoBrowserIsPhotoSelectedAtIndex(this, index);
    return false;
}

void PVPhotoBrowser::setPhotoSelected(bool selected, int index)
{
    if (displaySelectionButtons && answers(delegate(), PVPhotoBrowserDelegate::PhotoAtIndexSelectedChanged))
        delegate()->photoBrowserPhotoAtIndexSelectedChanged(this, index, selected);
}

QImage PVPhotoBrowser::imageForPhoto(const PVPhotoPtr &photo)
{
    if (!photo)
        return {};
    // Returns the image if it is loaded. Otherwise a load starts and null is returned; the page
    // fills in when the loading notice arrives.
    if (!photo->underlyingImage().isNull())
        return photo->underlyingImage();
    photo->loadUnderlyingImageAndNotify();
    return {};
}

QList<int> PVPhotoBrowser::cachedIndexes() const
{
    QList<int> out;
    for (int i = 0; i < m_photos.size(); ++i)
        if (m_photos.at(i))
            out.append(i);
    return out;
}

QList<int> PVPhotoBrowser::loadedIndexes() const
{
    QList<int> out;
    for (int i = 0; i < m_photos.size(); ++i)
        if (m_photos.at(i) && !m_photos.at(i)->underlyingImage().isNull())
            out.append(i);
    return out;
}

void PVPhotoBrowser::reloadData()
{
    // The count is asked for again. Loaded images are released except the current one, then both
    // caches become n empty slots, so every photo is fetched anew.
    m_photoCount = -1;
    const int n = numberOfPhotos();
    releaseAllUnderlyingPhotos(true);
    m_photos = QList<PVPhotoPtr>(n);
    m_thumbPhotos = QList<PVPhotoPtr>(n);
    // The index is clamped to the new count: 5 with 3 photos becomes 2, and no photos gives 0.
    m_currentPageIndex = n > 0 ? std::clamp(m_currentPageIndex, 0, n - 1) : 0;
    if (isViewLoaded()) {
        performLayout();
    }
    emit reloaded();
    emit currentIndexChanged();
}

void PVPhotoBrowser::releaseAllUnderlyingPhotos(bool preserveCurrent)
{
    for (int i = 0; i < m_photos.size(); ++i) {
        const PVPhotoPtr &photo = m_photos.at(i);
        // With preserveCurrent, only the current page's photo keeps its image; thumbnails are
        // always released.
        if (photo && !(preserveCurrent && i == m_currentPageIndex))
            photo->unloadUnderlyingImage();
    }
    for (const PVPhotoPtr &thumb : std::as_const(m_thumbPhotos))
        if (thumb)
            thumb->unloadUnderlyingImage();
}

void PVPhotoBrowser::didReceiveMemoryWarning()
{
    releaseAllUnderlyingPhotos(true);
    // Under memory pressure, recycled pages are freed while visible pages stay.
    qDeleteAll(m_recycledPages);
    m_recycledPages.clear();
    syncPagePool();
}

// ---------------------------------------------------------------- layout and paging

QRectF PVPhotoBrowser::frameForPagingScrollView() const
{
    // The paging strip is 10 points wider on each side, leaving a 20-point gap between pages. At a
    // view width of 375 the strip is 395 wide and starts at x = -10.
    return QRectF(-10, 0, m_viewSize.width() + 20, m_viewSize.height());
}

QRectF PVPhotoBrowser::frameForPageAtIndex(int index) const
{
    const QRectF bounds = frameForPagingScrollView();
    // A page sits at its index times the strip width, inset by 10. With a 395 strip, page 2 is at
    // x = 800 and is 375 wide.
    return QRectF(std::round(index * bounds.width() + 10), 0, std::round(bounds.width() - 20), std::round(bounds.height()));
}

double PVPhotoBrowser::contentOffsetForPageAtIndex(int index) const
{
    // Page 2 with a 395 strip gives an offset of 790.
    return index * frameForPagingScrollView().width();
}

double PVPhotoBrowser::pagingContentWidth() const
{
    // A count not yet asked for (-1) gives zero width.
    return frameForPagingScrollView().width() * std::max(0, m_photoCount);
}

QRectF PVPhotoBrowser::toolbarFrame() const
{
    // Lower on a phone held sideways.
    const double height = isLandscape() ? 32 : 44;
    // The toolbar sits along the bottom edge of the view, 32 or 44 high.
    return QRectF(0, std::round(m_viewSize.height() - height), std::round(m_viewSize.width()), height);
}

double PVPhotoBrowser::navigationBarBottom() const
{
    return AppStyle::instance()->navigationBarHeight();
}

QRectF PVPhotoBrowser::frameForCaptionView(PVCaptionView *caption, int index) const
{
    const QRectF page = frameForPageAtIndex(index);
    const QSizeF size = caption->sizeThatFits(page.size());
    // Captions sit above the toolbar when it shows buttons, otherwise at the bottom of the page.
    const double bottom = m_toolbarInView ? toolbarFrame().top() : page.bottom();
    return QRectF(page.x(), std::round(bottom - size.height()), page.width(), std::round(size.height()));
}

QRectF PVPhotoBrowser::frameForSelectedButtonAtIndex(int index) const
{
    const QRectF page = frameForPageAtIndex(index);
    // The selection button is 44 square, 20 in from the page's right edge, and 20 below the bar,
    // or 20 below the top while the controls are hidden.
    const double y = m_controlsHidden ? 20 : navigationBarBottom() + 20;
    return QRectF(page.right() - 20 - 44, y, 44, 44);
}

void PVPhotoBrowser::setPagingOffset(double x, bool animated)
{
    // The offset is stored and announced to the view, then handled as a scroll, so setting it
    // tiles pages and updates the index just as a drag does.
    m_pagingOffsetX = x;
    m_pagingAnimated = animated;
    emit pagingOffsetChanged();
    pagingScrollViewDidScroll(x);
}

void PVPhotoBrowser::performLayout()
{
    // Every page is thrown away and rebuilt. m_performingLayout stops the offset change from
    // moving the current index, so tilePages runs explicitly at the end.
    m_performingLayout = true;
    for (PVZoomingScrollView *page : std::as_const(m_visiblePages))
        page->deleteLater();
    for (PVZoomingScrollView *page : std::as_const(m_recycledPages))
        page->deleteLater();
    m_visiblePages.clear();
    m_recycledPages.clear();
    syncPagePool();
    emit pagesChanged();
    rebuildBars();
    updateNavigation();
    setPagingOffset(contentOffsetForPageAtIndex(m_currentPageIndex), false);
    tilePages();
    m_performingLayout = false;
}

void PVPhotoBrowser::layoutVisiblePages()
{
    for (PVZoomingScrollView *page : std::as_const(m_visiblePages)) {
        const int index = page->index();
        // Frames are recomputed from the current size, and each caption is placed for its page.
        page->setFrame(frameForPageAtIndex(index));
        if (PVCaptionView *caption = page->captionView())
            caption->setFrame(frameForCaptionView(caption, index));
    }
}

void PVPhotoBrowser::viewWillLayoutSubviews()
{
    m_performingLayout = true;
    // The index is taken before layout and restored afterwards, so relayout never changes which
    // page is current.
    const int indexPriorToLayout = m_currentPageIndex;
    m_skipNextPagingScrollViewPositioning = false;
    layoutVisiblePages();
    // Zoom limits are recomputed only when the size has changed since the last layout.
    if (m_previousLayoutSize != m_viewSize) {
        for (PVZoomingScrollView *page : std::as_const(m_visiblePages))
            page->setMaxMinZoomScalesForCurrentBounds();
        m_previousLayoutSize = m_viewSize;
    }
    setPagingOffset(contentOffsetForPageAtIndex(indexPriorToLayout), false);
    tilePages();
    // The page-change work runs even though the index is unchanged, so far photos are unloaded and
    // neighbours preloaded.
    didStartViewingPageAtIndex(indexPriorToLayout);
    m_currentPageIndex = indexPriorToLayout;
    m_performingLayout = false;
    emit pagesChanged();
    emit controlsChanged();
}

bool PVPhotoBrowser::isDisplayingPageForIndex(int index) const
{
    return pageDisplayedAtIndex(index) != nullptr;
}

PVZoomingScrollView *PVPhotoBrowser::pageDisplayedAtIndex(int index) const
{
    for (PVZoomingScrollView *page : m_visiblePages)
        if (page->index() == index)
            return page;
    return nullptr;
}

PVZoomingScrollView *PVPhotoBrowser::pageDisplayingPhoto(const PVPhoto *photo) const
{
    if (!photo)
        return nullptr;
    for (PVZoomingScrollView *page : m_visiblePages)
        if (page->photo().data() == photo)
            return page;
    return nullptr;
}

QList<QObject *> PVPhotoBrowser::visiblePageObjects() const
{
    QList<QObject *> out;
    for (PVZoomingScrollView *page : m_visiblePages)
        out.append(page);
    return out;
}

void PVPhotoBrowser::tilePages()
{
    const double w = frameForPagingScrollView().width();
    const int n = numberOfPhotos();
    bool changed = false;
    int first = 0;
    int last = -1; // no photos: no page
    if (w > 0 && n > 0) {
        // The visible span is shrunk 20 points on each side, so a page only peeking in by the gap
        // is not tiled. At width 395 and offset 395, first is floor(415/395) = 1 and last is
        // floor(769/395) = 1.
        first = std::clamp(int(std::floor((m_pagingOffsetX + 20) / w)), 0, n - 1);
        last = std::clamp(int(std::floor((m_pagingOffsetX + w - 20 - 1) / w)), 0, n - 1);
    }
    // The walk goes backwards so that removing by index skips no page.
    for (int i = int(m_visiblePages.size()) - 1; i >= 0; --i) {
        PVZoomingScrollView *page = m_visiblePages.at(i);
        if (page->index() < first || page->index() > last) {
            if (PVCaptionView *caption = page->captionView())
                caption->deleteLater();
            // A page leaving view loses its caption; the page itself is reset and kept for reuse.
            page->prepareForReuse();
            m_visiblePages.removeAt(i);
            m_recycledPages.append(page);
            changed = true;
        }
    }
    // At most two recycled pages are kept, and the oldest are deleted at once.
    while (m_recycledPages.size() > 2)
        delete m_recycledPages.takeFirst();
    for (int index = first; index <= last; ++index) {
        if (isDisplayingPageForIndex(index))
            continue;
        // The most recently recycled page is reused first; a new page is made only when none are
        // left.
        PVZoomingScrollView *page = m_recycledPages.isEmpty() ? new PVZoomingScrollView(this, this) : m_recycledPages.takeLast();
        m_visiblePages.append(page);
        configurePage(page, index);
        changed = true;
    }
    // The pool and QML are updated only when a page came or went.
    if (changed) {
        syncPagePool();
        emit pagesChanged();
    }
}

QList<QObject *> PVPhotoBrowser::pagePoolObjects() const
{
    QList<QObject *> out;
    for (PVZoomingScrollView *page : m_pagePool)
        out.append(page);
    return out;
}

void PVPhotoBrowser::syncPagePool()
{
    // Keeps the order of the pages that stay, so the view's items stay with their pages.
    QList<PVZoomingScrollView *> pool;
    for (PVZoomingScrollView *page : std::as_const(m_pagePool))
        if (m_visiblePages.contains(page) || m_recycledPages.contains(page))
            pool.append(page);
    for (PVZoomingScrollView *page : std::as_const(m_visiblePages))
        if (!pool.contains(page))
            pool.append(page);
    for (PVZoomingScrollView *page : std::as_const(m_recycledPages))
        if (!pool.contains(page))
            pool.append(page);
    // If neither membership nor order changed, nothing is emitted.
    if (pool == m_pagePool)
        return;
    m_pagePool = pool;
    emit pagePoolChanged();
}

void PVPhotoBrowser::configurePage(PVZoomingScrollView *page, int index)
{
    // The index and photo are set before the caption, so the caption matches the photo. Video
    // pages get a play button, and the selection state is read from the delegate.
    page->setFrame(frameForPageAtIndex(index));
    page->setIndex(index);
    page->setPhoto(photoAtIndex(index));
    if (PVCaptionView *caption = captionViewForPhotoAtIndex(index)) {
        caption->setFrame(frameForCaptionView(caption, index));
        page->setCaptionView(caption);
    }
    if (page->displayingVideo())
        page->setHasPlayButton(true);
    if (displaySelectionButtons) {
        page->setHasSelectedButton(true);
        page->setSelectedButtonSelected(photoIsSelectedAtIndex(index));
    }
}

void PVPhotoBrowser::pagingScrollViewDidScroll(double offsetX)
{
    m_pagingOffsetX = offsetX;
    // The offset is always recorded, but tiling and index changes wait until the view is active
    // and no layout or turn is running.
    if (!m_viewIsActive || m_performingLayout || m_rotating)
        return;
    tilePages();
    const double w = frameForPagingScrollView().width();
    const int n = numberOfPhotos();
    if (w <= 0 || n == 0)
        return;
    // The current page is the one under the middle of the strip. For example, offset 600 at width
    // 395 gives floor(797.5/395) = 2.
    const int index = std::clamp(int(std::floor((offsetX + w / 2) / w)), 0, n - 1);
    const int previous = m_currentPageIndex;
    m_currentPageIndex = index;
    if (index != previous) {
        didStartViewingPageAtIndex(index);
        emit currentIndexChanged();
    }
}

void PVPhotoBrowser::pagingScrollViewWillBeginDragging()
{
    // Starting a drag hides the controls, animated.
    setControlsHidden(true, true, false);
}

void PVPhotoBrowser::pagingScrollViewDidEndDecelerating()
{
    updateNavigation();
}

void PVPhotoBrowser::pagingScrollViewDidEndDragging()
{
    hideControlsAfterDelay();
}

void PVPhotoBrowser::didStartViewingPageAtIndex(int index)
{
    const int n = numberOfPhotos();
    // With no photos, the controls are shown and kept shown.
    if (n == 0) {
        setControlsHidden(false, false, true);
        return;
    }
    // Leaving a video's page ends the video, unless the same page is being relaid during a turn.
    if (m_currentVideoIndex >= 0 && !(m_rotating && m_currentVideoIndex == index))
        clearCurrentVideo();
    for (int i = 0; i < m_photos.size(); ++i) {
        // Only the current page and its two neighbours keep their records. Others are unloaded and
        // their slots emptied, so they are fetched again when reached.
        if ((i < index - 1 || i > index + 1) && m_photos.at(i)) {
            m_photos.at(i)->unloadUnderlyingImage();
            m_photos[i].reset();
        }
    }
    PVPhotoPtr current = photoAtIndex(index);
    // Neighbours preload only once the current image is in; otherwise the loading notice starts
    // them later.
    if (current && !current->underlyingImage().isNull())
        loadAdjacentPhotosIfNecessary(current);
    // The delegate hears once per page change, not on each relayout of the same page.
    if (index != m_previousPageIndex) {
        if (answers(delegate(), PVPhotoBrowserDelegate::DidDisplayPhotoAtIndex))
            delegate()->photoBrowserDidDisplayPhotoAtIndex(this, index);
        m_previousPageIndex = index;
    }
    updateNavigation();
}

void PVPhotoBrowser::loadAdjacentPhotosIfNecessary(const PVPhotoPtr &photo)
{
    PVZoomingScrollView *page = pageDisplayingPhoto(photo.data());
    // Only the current page's photo triggers preloading, so a neighbour finishing its load does
    // not spread loading further out.
    if (!page || page->index() != m_currentPageIndex)
        return;
    const int index = page->index();
    const int n = numberOfPhotos();
    for (int neighbour : {index - 1, index + 1}) {
        if (neighbour < 0 || neighbour >= n)
            continue;
        PVPhotoPtr p = photoAtIndex(neighbour);
        if (p && p->underlyingImage().isNull())
            p->loadUnderlyingImageAndNotify();
    }
}

void PVPhotoBrowser::handlePhotoLoadingDidEnd(QObject *object)
{
    // The notice may name any photo, and only a photo on a visible page is handled. A null image
    // after loading shows as a failure.
    auto *photo = qobject_cast<PVPhoto *>(object);
    PVZoomingScrollView *page = pageDisplayingPhoto(photo);
    if (!page)
        return;
    if (!photo->underlyingImage().isNull()) {
        page->displayImage();
        loadAdjacentPhotosIfNecessary(page->photo());
    } else {
        page->displayImageFailure();
    }
    updateNavigation();
}

void PVPhotoBrowser::setCurrentPhotoIndex(int index)
{
    const int n = numberOfPhotos();
    // The index is clamped to the photos there are. Before the view loads only the index is kept,
    // and reloadData in viewDidLoad clamps it again.
    index = n > 0 ? std::clamp(index, 0, n - 1) : 0;
    m_currentPageIndex = index;
    if (isViewLoaded()) {
        jumpToPageAtIndex(index, false);
        // While the browser is not yet active, scrolling does not tile, so pages are tiled here.
        if (!m_viewIsActive)
            tilePages();
    }
    emit currentIndexChanged();
}

void PVPhotoBrowser::jumpToPageAtIndex(int index, bool animated)
{
    if (index >= 0 && index < numberOfPhotos()) {
        // The page's x less its 10-point inset is the paging offset that shows that page.
        setPagingOffset(frameForPageAtIndex(index).x() - 10, animated);
        updateNavigation();
    }
    // An index past either end moves nothing but still restarts the hide timer.
    hideControlsAfterDelay();
}

void PVPhotoBrowser::showNextPhotoAnimated(bool animated)
{
    jumpToPageAtIndex(m_currentPageIndex + 1, animated);
}

void PVPhotoBrowser::showPreviousPhotoAnimated(bool animated)
{
    jumpToPageAtIndex(m_currentPageIndex - 1, animated);
}

// ---------------------------------------------------------------- grid, Done, selection

void PVPhotoBrowser::showGrid(bool animated)
{
    if (m_grid)
        return;
    // A grid still sliding out goes at once.
    ++m_gridGeneration;
    if (m_leavingGrid)
        m_leavingGrid->deleteLater();
    // The leaving grid's pending cleanup is made stale by the bumped generation, so it cannot
    // delete this new state.
    m_leavingGrid = nullptr;
    m_gridAnimated = animated;
    auto *grid = new PVGridViewController(this, this);
    grid->setInitialContentOffsetY(m_currentGridContentOffsetY);
    grid->setSelectionMode(displaySelectionButtons);
    m_grid = grid;
    m_skipNextPagingScrollViewPositioning = true;
    emit gridChanged();
    // The grid is laid out at once, so it opens at the saved scroll position.
    grid->adjustOffsetsAsRequired();
    emit navigationChanged();
    updateNavigation();
    // Controls stay shown while the grid is up; setControlsHidden forces this as well whenever a
    // grid exists.
    setControlsHidden(false, false, true);
}

void PVPhotoBrowser::hideGrid()
{
    if (!m_grid)
        return;
    PVGridViewController *grid = m_grid;
    // The grid's scroll position is kept for the next showGrid.
    m_currentGridContentOffsetY = grid->contentOffsetY();
    m_grid = nullptr;
    // Forgotten at once, drawn while it slides out; the controls come back once it is gone.
    m_leavingGrid = grid;
    m_gridAnimated = true;
    emit gridChanged();
    // Told it is disappearing now, before it has slid away.
    grid->viewWillDisappear();
    updateNavigation();
    // Selections may have changed in the grid, so the visible buttons are refreshed.
    for (PVZoomingScrollView *page : std::as_const(m_visiblePages))
        if (page->hasSelectedButton())
            page->setSelectedButtonSelected(photoIsSelectedAtIndex(page->index()));
    // A newer showGrid or hideGrid bumps the generation, and this delayed cleanup then does
    // nothing.
    const quint64 generation = ++m_gridGeneration;
    ScreenClock::current()->singleShot(kGridAnimationMs, this, [this, generation] {
        if (generation != m_gridGeneration)
            return;
        if (m_leavingGrid)
            m_leavingGrid->deleteLater();
        m_leavingGrid = nullptr;
        emit gridChanged();
        // Controls come back once the grid is gone, then hide after the usual delay.
        setControlsHidden(false, true, false);
    });
}

void PVPhotoBrowser::doneButtonPressed()
{
    // Without a Done button, which only a navigation root has, the press is ignored.
    if (!m_hasDoneButton)
        return;
    // Done first returns to the starting view: a browser that started on the grid goes back to it,
    // and one that started on a photo leaves the grid. Only from the starting view does it finish.
    if (enableGrid) {
        if (m_startOnGrid && !m_grid) {
            showGrid(true);
            return;
        }
        if (!m_startOnGrid && m_grid) {
            hideGrid();
            return;
        }
    }
    // Once finishing, the swipe-to-dismiss handlers stop reacting.
    m_finishing = true;
    if (answers(delegate(), PVPhotoBrowserDelegate::DidFinishModalPresentation))
        delegate()->photoBrowserDidFinishModalPresentation(this);
    else
        dismissViewControllerAnimated(true);
}

double PVPhotoBrowser::dismissFade() const
{
    // The photos fade linearly to zero at half the view's height. For example, a 200-point drag in
    // an 800-high view gives 0.5.
    const double half = m_viewSize.height() / 2;
    if (half <= 0)
        return 1;
    return std::max(0.0, 1 - std::abs(m_dismissDragOffset) / half);
}

void PVPhotoBrowser::dismissDragMoved(double dy)
{
    if (!enableSwipeToDismiss || m_finishing)
        return;
    m_dismissDragOffset = dy;
    emit dismissDragChanged();
}

void PVPhotoBrowser::dismissDragEnded(double dy, double velocityY)
{
    if (!enableSwipeToDismiss || m_finishing)
        return;
    // Either the distance or the speed alone is enough to dismiss.
    const bool swiped = std::abs(dy) >= kSwipeDistance || std::abs(velocityY) >= kSwipeVelocity;
    if (swiped)
        swipedVertically();
    // Finishing, the photos leave from where the finger let go; otherwise they spring back.
    if (!m_finishing) {
        m_dismissDragOffset = 0;
        emit dismissDragChanged();
    }
}

bool PVPhotoBrowser::toggleSelection(bool wasSelected, int index)
{
    // The change is counted first. A selection that would reach kMaxSelectedCount + 1 is refused
    // and the delegate is told. The return value is the button's new state.
    const int count = m_currentSelectedCounts + (wasSelected ? -1 : 1);
    if (count < kMaxSelectedCount + 1) {
        m_currentSelectedCounts = count;
        setPhotoSelected(!wasSelected, index);
        return !wasSelected;
    }
    if (answers(delegate(), PVPhotoBrowserDelegate::OverMaxSelectedCount))
        delegate()->photoBrowserOverMaxSelectedCount(this);
    return wasSelected;
}

void PVPhotoBrowser::selectedButtonTapped(int index)
{
    PVZoomingScrollView *page = pageDisplayedAtIndex(index);
    if (!page || !page->hasSelectedButton())
        return; // a button without its page changes nothing
    // The button shows whatever toggleSelection decided, so a refused selection leaves it
    // unselected.
    page->setSelectedButtonSelected(toggleSelection(page->selectedButtonSelected(), index));
}

// ---------------------------------------------------------------- controls

void PVPhotoBrowser::rebuildBars()
{
    NavigationController *nav = navigationController();
    // Only the root of its navigation controller gets a Done button.
    m_hasDoneButton = nav && nav->rootViewController() == this;
    const int n = numberOfPhotos();
    QStringList items;
    bool gridOrArrows = false;
    // QML receives the toolbar as a list of item names; "fixed" and "flex" carry no button, as the
    // loop below counts.
    items << (enableGrid ? QStringLiteral("grid") : QStringLiteral("fixed"));
    if (enableGrid)
        gridOrArrows = true;
    if (displayNavArrows && n > 1) {
        items << QStringLiteral("flex") << QStringLiteral("previous") << QStringLiteral("flex") << QStringLiteral("next")
              << QStringLiteral("flex");
        gridOrArrows = true;
    } else {
        items << QStringLiteral("flex");
    }
    m_actionInNavBar = false;
    // The action button goes in the toolbar when it shares it with the grid, the arrows or a Done
    // button; otherwise it is flagged for the navigation bar.
    if (displayActionButton && (gridOrArrows || m_hasDoneButton)) {
        items << QStringLiteral("action");
    } else {
        if (displayActionButton)
            m_actionInNavBar = true;
        items << QStringLiteral("fixed");
    }
    m_toolbarItems = items;
    // The toolbar counts as shown only if at least one item is a button, and captions then sit
    // above it.
    m_toolbarInView = false;
    for (const QString &item : std::as_const(items))
        if (item != QLatin1String("fixed") && item != QLatin1String("flex"))
            m_toolbarInView = true;
    emit navigationChanged();
}

void PVPhotoBrowser::updateNavigation()
{
    const int n = numberOfPhotos();
    QString title;
    if (m_grid) {
        // The grid shows a selection title or the photo count, such as "3 photos". A page shows
        // the delegate's title or "2 of 5", and a single photo shows no title.
        title = m_grid->selectionMode() ? QStringLiteral("选择上传图片")
                                        : QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("photo") : QStringLiteral("photos"));
    } else if (n > 1) {
        if (answers(delegate(), PVPhotoBrowserDelegate::TitleForPhotoAtIndex))
            title = delegate()->photoBrowserTitleForPhotoAtIndex(this, m_currentPageIndex);
        else
            title = QStringLiteral("%1 %2 %3").arg(m_currentPageIndex + 1).arg(QStringLiteral("of")).arg(n);
    }
    setTitle(title);
    m_previousEnabled = m_currentPageIndex > 0;
    m_nextEnabled = m_currentPageIndex < n - 1;
    // The cache is read directly rather than through photoAtIndex, so updating the bar never
    // fetches a photo.
    PVPhotoPtr photo = n > 0 && m_currentPageIndex < m_photos.size() ? m_photos.at(m_currentPageIndex) : PVPhotoPtr();
    // The action button is enabled only for a loaded still image.
    m_actionEnabled = photo && !photo->underlyingImage().isNull() && !photo->isVideo();
    emit navigationChanged();
}

void PVPhotoBrowser::setControlsHidden(bool hidden, bool animated, bool permanent)
{
    // No photos, an open grid or alwaysShowControls keep the controls shown whatever was asked.
    if (numberOfPhotos() == 0 || m_grid || alwaysShowControls)
        hidden = false;
    // Any pending hide is cancelled; a non-permanent change starts a new one below.
    cancelControlHiding();
    m_controlsAnimated = animated;
    // The status bar is left alone when the screen below keeps it hidden.
    if (!m_leaveStatusBarAlone)
        setPrefersStatusBarHidden(hidden);
    if (m_controlsHidden != hidden) {
        m_controlsHidden = hidden;
        for (PVZoomingScrollView *page : std::as_const(m_visiblePages))
            if (PVCaptionView *caption = page->captionView())
                caption->setAlpha(hidden ? 0 : 1);
    }
    // During a turn the bar has been taken away, so its alpha is not changed.
    if (!m_navigationBarHiddenForRotation)
        setNavigationBarAlpha(hidden ? 0 : 1);
    emit controlsChanged();
    if (!permanent)
        hideControlsAfterDelay();
}

void PVPhotoBrowser::hideControlsAfterDelay()
{
    // Controls that are already hidden need no timer.
    if (areControlsHidden())
        return;
    cancelControlHiding();
    m_hideScheduled = true;
    // The timer acts only if no cancel or newer schedule has bumped m_hideGeneration;
    // delayToHideElements is given in seconds.
    const quint64 generation = m_hideGeneration;
    ScreenClock::current()->singleShot(delayToHideElements * 1000, this, [this, generation] {
        if (generation != m_hideGeneration)
            return;
        m_hideScheduled = false;
        setControlsHidden(true, true, false);
    });
}

void PVPhotoBrowser::cancelControlHiding()
{
    ++m_hideGeneration;
    m_hideScheduled = false;
}

void PVPhotoBrowser::performToggleControlsAfterDelay()
{
    // A toggle waits kToggleDelayMs, and a newer request or cancelPreviousPerformRequests drops
    // it.
    const quint64 generation = ++m_toggleGeneration;
    ScreenClock::current()->singleShot(kToggleDelayMs, this, [this, generation] {
        if (generation == m_toggleGeneration)
            toggleControls();
    });
}

void PVPhotoBrowser::cancelPreviousPerformRequests()
{
    ++m_toggleGeneration;
}

void PVPhotoBrowser::actionButtonPressed()
{
    const int n = numberOfPhotos();
    PVPhotoPtr photo = n > 0 ? photoAtIndex(m_currentPageIndex) : PVPhotoPtr();
    // Nothing is shared until the current photo's image has loaded.
    if (!photo || photo->underlyingImage().isNull())
        return;
    if (answers(delegate(), PVPhotoBrowserDelegate::ActionButtonPressedForPhotoAtIndex)) {
        delegate()->photoBrowserActionButtonPressedForPhotoAtIndex(this, m_currentPageIndex);
    } else {
        const QImage image = photo->underlyingImage();
        const QString caption = photo->caption();
        QPointer<PVPhotoBrowser> self(this);
        // The sheet's first button saves to the library and shows a toast with the outcome. The
        // second copies the image, plus the caption as text, to the clipboard. Any answer forgets
        // the sheet, restarts the hide timer and hides the HUD.
        m_shareSheet = showActionSheet(QString(), {QStringLiteral("保存图片"), QStringLiteral("拷贝")},
                                       QStringLiteral("取消"), 0, [self, image, caption](int button) {
                                           if (!self)
                                               return;
                                           if (button == 0) {
                                               self->makeToast(PhotoLibrary::current()->saveImage(image)
                                                                   ? QStringLiteral("已保存到相册")
                                                                   : QStringLiteral("保存失败"));
                                           } else if (button == 1) {
                                               if (QClipboard *clipboard = QGuiApplication::clipboard()) {
                                                   auto *data = new QMimeData();
                                                   data->setImageData(image);
                                                   if (!caption.isEmpty())
                                                       data->setText(caption);
                                                   clipboard->setMimeData(data);
                                               }
                                           }
                                           self->m_shareSheet = nullptr;
                                           self->hideControlsAfterDelay();
                                           self->hideProgressHUD(true);
                                       });
        // The HUD appears only if the sheet is still open after kShareHudDelayMs.
        const quint64 generation = ++m_hudGeneration;
        ScreenClock::current()->singleShot(kShareHudDelayMs, this, [this, generation] {
            if (generation == m_hudGeneration && m_shareSheet)
                showProgressHUDWithMessage(QString());
        });
    }
    // The controls stay shown, with no hide timer, while the sheet is up.
    setControlsHidden(false, false, true);
}

ProgressHUD *PVPhotoBrowser::progressHUD()
{
    ProgressHUD *hud = feedback()->progressHUD();
    // The shared HUD is set up on each use: at least 120 square and shown for at least 1000 ms.
    hud->setMinSize(QSizeF(120, 120));
    hud->setMinShowTimeMs(1000);
    return hud;
}

void PVPhotoBrowser::showProgressHUDWithMessage(const QString &message)
{
    ProgressHUD *hud = progressHUD();
    hud->setLabelText(message);
    hud->setMode(ProgressHUD::Indeterminate);
    hud->show(true);
    // While the HUD spins, the navigation bar takes no touches.
    m_navigationBarInteractive = false;
    emit navigationChanged();
}

void PVPhotoBrowser::hideProgressHUD(bool animated)
{
    progressHUD()->hide(animated);
    m_navigationBarInteractive = true;
    emit navigationChanged();
}

void PVPhotoBrowser::showProgressHUDCompleteMessage(const QString &message)
{
    ProgressHUD *hud = progressHUD();
    // A message replaces the spinner and hides after 1500 ms; an empty message hides the HUD at
    // once.
    if (!message.isEmpty()) {
        if (!hud->isShown())
            hud->show(true);
        hud->setLabelText(message);
        hud->setMode(ProgressHUD::CustomView);
        hud->hideAfterDelay(true, 1500);
    } else {
        hud->hide(true);
    }
    m_navigationBarInteractive = true;
    emit navigationChanged();
}

void PVPhotoBrowser::playVideoAtIndex(int index)
{
    if (m_currentVideoPlayer)
        return; // one video at a time
    PVPhotoPtr photo = photoAtIndex(index);
    if (!photo)
        return;
    // A spinner for another page is cleared before this page is marked.
    clearCurrentVideo();
    m_currentVideoIndex = index;
    m_videoSpinnerShown = true;
    emit videoChanged();
    QPointer<PVPhotoBrowser> self(this);
    photo->getVideoURL([self, index](const QUrl &url) {
        // An answer for a page that is no longer the video's page is dropped.
        if (!self || self->m_currentVideoIndex != index)
            return;
        // With no address, the spinner goes away and nothing plays.
        if (url.isEmpty()) {
            self->m_videoSpinnerShown = false;
            emit self->videoChanged();
            return;
        }
        // Started on a later turn, whichever thread answered.
        QTimer::singleShot(0, self, [self, url, index] {
            // Checked again on the later turn, since the page may have changed or a player may
            // have started.
            if (self && self->m_currentVideoIndex == index && !self->m_currentVideoPlayer)
                self->startVideoPlayer(url, index);
        });
    });
}

void PVPhotoBrowser::startVideoPlayer(const QUrl &url, int index)
{
    Q_UNUSED(index);
    auto *player = new PVMoviePlayerViewController(url);
    // The player is tracked only through m_currentVideoPlayer and its finish signal.
    m_currentVideoPlayer = player;
    connect(player, &PVMoviePlayerViewController::playbackDidFinish, this,
            [this, player](PVMoviePlayerViewController::FinishReason reason) {
                moviePlayerPlaybackDidFinish(player, reason);
            });
    emit videoChanged();
    presentViewController(player, true);
}

void PVPhotoBrowser::moviePlayerPlaybackDidFinish(PVMoviePlayerViewController *player,
                                                  PVMoviePlayerViewController::FinishReason reason)
{
    if (!player)
        return;
    // Disconnected at once, so a finish reported more than once is handled once.
    disconnect(player, nullptr, this, nullptr);
    if (player == m_currentVideoPlayer)
        clearCurrentVideo();
    // Held weakly, so a player destroyed during the error delay is not dismissed.
    QPointer<PVMoviePlayerViewController> closing(player);
    if (reason == PVMoviePlayerViewController::PlaybackError) {
        // Long enough to read why.
        ScreenClock::current()->singleShot(kVideoErrorDismissDelayMs, this, [closing] {
            if (closing)
                closing->dismissViewControllerAnimated(true);
        });
    } else {
        player->dismissViewControllerAnimated(true);
    }
}

void PVPhotoBrowser::clearCurrentVideo()
{
    // Also a spinner still waiting for its address goes with the page it was on.
    if (!m_currentVideoPlayer && !m_videoSpinnerShown && m_currentVideoIndex < 0)
        return;
    m_videoSpinnerShown = false;
    m_currentVideoPlayer = nullptr;
    m_currentVideoIndex = -1;
    // QML drops the spinner and the player state together.
    emit videoChanged();
}

QString PVPhotoBrowser::selectedIconSource() const
{
    if (customImageSelectedIconName.isEmpty())
        return {};
    // The selection icon is looked up by name in the module's images folder; an empty name gives
    // no address.
    return QStringLiteral("qrc:/qt/qml/Kelo/Tasks/images/") + customImageSelectedIconName + QStringLiteral(".png");
}

} // namespace kelo
