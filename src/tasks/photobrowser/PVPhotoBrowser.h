#pragma once
// The full-screen photo viewer and, with its selection buttons and grid, the album multi-picker.
// One page per photo in a horizontally paged view; only the pages covering the visible bounds live
// (at most two more are kept for reuse); only the current photo and its neighbours keep their
// images. Photos come from the delegate one index at a time. The controls (bars, toolbar, title,
// hiding timer, action button with the share sheet, progress overlay, video pages) are here too.
// PVPhotoBrowser.qml draws it; all state and every rule is here, so tests need no window.
//
// Indexes are signed: -1 is "none", counts are clamped, so no arithmetic wraps around.
#include "PVCaptionView.h"
#include "PVMoviePlayerViewController.h"
#include "PVGridViewController.h"
#include "PVPhoto.h"
#include "PVPhotoBrowserDelegate.h"
#include "PVZoomingScrollView.h"
#include "base/ViewController.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QStringList>
#include <exception>


namespace kelo {

class AlertView;
class ProgressHUD;

// Thrown when a browser that has left its parent is put into a parent again.
class PVPhotoBrowserReuseException : public std::exception {
public:
    const char *what() const noexcept override { return "PVPhotoBrowser instances cannot be reused."; }
    static const char *name() { return "PVPhotoBrowser Instance Reuse"; }
};

class PVPhotoBrowser : public ViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(PVPhotoBrowserController)
    QML_UNCREATABLE("made by the screen that opens it")
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int photoCount READ numberOfPhotos NOTIFY reloaded)
    Q_PROPERTY(QList<QObject *> visiblePages READ visiblePageObjects NOTIFY pagesChanged)
    // Every page object alive, visible or waiting for reuse: the view keeps one item per page and
    // only hides the recycled ones, so paging reconfigures items instead of making new ones.
    Q_PROPERTY(QList<QObject *> pagePool READ pagePoolObjects NOTIFY pagePoolChanged)
    Q_PROPERTY(double pagingOffsetX READ pagingOffsetX NOTIFY pagingOffsetChanged)
    Q_PROPERTY(bool pagingAnimated READ pagingAnimated NOTIFY pagingOffsetChanged)
    Q_PROPERTY(double pagingContentWidth READ pagingContentWidth NOTIFY pagesChanged)
    Q_PROPERTY(bool controlsHidden READ areControlsHidden NOTIFY controlsChanged)
    Q_PROPERTY(bool controlsAnimated READ controlsAnimated NOTIFY controlsChanged)
    Q_PROPERTY(bool toolbarInView READ toolbarInView NOTIFY navigationChanged)
    Q_PROPERTY(QStringList toolbarItems READ toolbarItems NOTIFY navigationChanged)
    Q_PROPERTY(QRectF toolbarFrame READ toolbarFrame NOTIFY controlsChanged)
    Q_PROPERTY(bool hasDoneButton READ hasDoneButton NOTIFY navigationChanged)
    Q_PROPERTY(bool navigationBarInteractive READ isNavigationBarInteractive NOTIFY navigationChanged)
    Q_PROPERTY(QString doneTitle READ doneTitle CONSTANT)
    Q_PROPERTY(bool actionButtonInNavigationBar READ actionButtonInNavigationBar NOTIFY navigationChanged)
    Q_PROPERTY(bool actionButtonEnabled READ actionButtonEnabled NOTIFY navigationChanged)
    Q_PROPERTY(bool previousEnabled READ previousEnabled NOTIFY navigationChanged)
    Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY navigationChanged)
    Q_PROPERTY(kelo::PVGridViewController *grid READ grid NOTIFY gridChanged)
    Q_PROPERTY(bool startOnGrid READ startOnGrid CONSTANT)
    Q_PROPERTY(double navigationBarBottom READ navigationBarBottom CONSTANT)
    Q_PROPERTY(QString selectedIconSource READ selectedIconSource CONSTANT)
    Q_PROPERTY(bool landscape READ isLandscape NOTIFY controlsChanged)
    Q_PROPERTY(kelo::PVGridViewController *leavingGrid READ leavingGrid NOTIFY gridChanged)
    Q_PROPERTY(bool gridShownOrShowing READ gridShownOrShowing NOTIFY gridChanged)
    Q_PROPERTY(bool gridAnimated READ gridAnimated NOTIFY gridChanged)
    Q_PROPERTY(bool swipeToDismissEnabled READ swipeToDismissEnabled CONSTANT)
    Q_PROPERTY(double dismissDragOffset READ dismissDragOffset NOTIFY dismissDragChanged)
    Q_PROPERTY(double dismissFade READ dismissFade NOTIFY dismissDragChanged)
    Q_PROPERTY(int videoSpinnerIndex READ videoSpinnerIndex NOTIFY videoChanged)
public:
    static constexpr int kMaxSelectedCount = 10;

    explicit PVPhotoBrowser(PVPhotoBrowserDelegate *delegate = nullptr, QObject *delegateObject = nullptr,
                            QObject *parent = nullptr);
    explicit PVPhotoBrowser(const QList<PVPhotoPtr> &photos, QObject *parent = nullptr);
    ~PVPhotoBrowser() override;

    // --- options (set before the browser is shown)
    PVPhotoBrowserDelegate *delegate() const;
    // For a browser made by identifier: the delegate and the QObject whose life it shares.
    void setDelegate(PVPhotoBrowserDelegate *delegate, QObject *delegateObject);
    bool displayActionButton = true;
    bool displayNavArrows = false;
    bool displaySelectionButtons = false;
    bool alwaysShowControls = false;
    bool enableGrid = true;
    bool enableSwipeToDismiss = true;
    bool autoPlayOnAppear = false;
    int delayToHideElements = 5; // seconds
    QString customImageSelectedIconName;
    QString customImageSelectedSmallIconName;
    bool zoomPhotosToFill() const { return m_zoomPhotosToFill; }
    void setZoomPhotosToFill(bool fill) { m_zoomPhotosToFill = fill; }
    bool startOnGrid() const { return m_startOnGrid; }
    void setStartOnGrid(bool start) { m_startOnGrid = start; }
    int currentSelectedCounts() const { return m_currentSelectedCounts; }
    void setCurrentSelectedCounts(int count) { m_currentSelectedCounts = count; }

    // --- caller operations
    // Makes the browser the root of a new navigation stack presented by `presenter`. A browser
    // that was shown before throws PVPhotoBrowserReuseException: make a new one each time.
    void presentFrom(ViewController *presenter, bool animated = true);
    int currentIndex() const { return m_currentPageIndex; }
    void setCurrentPhotoIndex(int index);
    Q_INVOKABLE void reloadData();
    Q_INVOKABLE void showNextPhotoAnimated(bool animated = false);
    Q_INVOKABLE void showPreviousPhotoAnimated(bool animated = false);
    void jumpToPageAtIndex(int index, bool animated);

    // --- data (pages, grid)
    int numberOfPhotos();
    PVPhotoPtr photoAtIndex(int index);
    PVPhotoPtr thumbPhotoAtIndex(int index);
    PVCaptionView *captionViewForPhotoAtIndex(int index);
    bool photoIsSelectedAtIndex(int index);
    void setPhotoSelected(bool selected, int index);
    QImage imageForPhoto(const PVPhotoPtr &photo);
    // Which photo slots hold a record, and which records have an image (tests, memory).
    QList<int> cachedIndexes() const;
    QList<int> loadedIndexes() const;

    // --- grid
    PVGridViewController *grid() const { return m_grid; }
    // The grid that is sliding out after hideGrid (kept until its slide has ended).
    PVGridViewController *leavingGrid() const { return m_leavingGrid; }
    bool gridShownOrShowing() const { return m_grid != nullptr; }
    bool gridAnimated() const { return m_gridAnimated; }
    Q_INVOKABLE void showGrid(bool animated);
    Q_INVOKABLE void hideGrid();
    bool enableGridValidated() const { return enableGrid; }

    // --- Done and the selection rule
    Q_INVOKABLE void doneButtonPressed();
    // The page selection button of the page showing `index` was tapped.
    Q_INVOKABLE void selectedButtonTapped(int index);
    // The shared rule of the page and grid buttons: returns the button's new state.
    bool toggleSelection(bool wasSelected, int index);

    // --- controls
    void setControlsHidden(bool hidden, bool animated, bool permanent);
    Q_INVOKABLE void hideControls() { setControlsHidden(true, true, false); }
    Q_INVOKABLE void showControls() { setControlsHidden(false, true, false); }
    Q_INVOKABLE void toggleControls() { setControlsHidden(!areControlsHidden(), true, false); }
    bool areControlsHidden() const { return m_controlsHidden; }
    bool controlsAnimated() const { return m_controlsAnimated; }
    void hideControlsAfterDelay();
    void cancelControlHiding();
    bool isControlHidingScheduled() const { return m_hideScheduled; }
    // A page's single tap: toggles after 0.2 s unless a double tap cancels it first.
    void performToggleControlsAfterDelay();
    void cancelPreviousPerformRequests();
    void updateNavigation();
    Q_INVOKABLE void actionButtonPressed();
    void showProgressHUDWithMessage(const QString &message);
    void hideProgressHUD(bool animated);
    void showProgressHUDCompleteMessage(const QString &message);
    bool isShareSheetShown() const { return m_shareSheet; }
    // The progress overlay on the browser's view (120 x 120 at least, up for 1 s at least).
    ProgressHUD *progressHUD();
    bool isNavigationBarInteractive() const { return m_navigationBarInteractive; }
    Q_INVOKABLE void playVideoAtIndex(int index);
    void clearCurrentVideo();
    int currentVideoIndex() const { return m_currentVideoIndex; }
    // The page whose video is being fetched or plays shows the spinner; -1: none.
    int videoSpinnerIndex() const { return m_videoSpinnerShown ? m_currentVideoIndex : -1; }
    PVMoviePlayerViewController *currentVideoPlayer() const { return m_currentVideoPlayer; }
    // The player's end: the player closes at once, or after a second when playback failed.
    void moviePlayerPlaybackDidFinish(PVMoviePlayerViewController *player,
                                      PVMoviePlayerViewController::FinishReason reason);

    // --- the view, from QML (or a test)
    Q_INVOKABLE void setViewSize(double width, double height);
    QSizeF viewSize() const { return m_viewSize; }
    Q_INVOKABLE void pagingScrollViewDidScroll(double offsetX);
    Q_INVOKABLE void pagingScrollViewWillBeginDragging();
    Q_INVOKABLE void pagingScrollViewDidEndDecelerating();
    Q_INVOKABLE void pagingScrollViewDidEndDragging();
    Q_INVOKABLE void swipedVertically() { if (enableSwipeToDismiss) doneButtonPressed(); }
    // The vertical drag of swipe-to-dismiss: the photos follow the finger and fade; a release
    // past kSwipeDistance (or a fast flick) is the swipe, anything less springs back.
    Q_INVOKABLE void dismissDragMoved(double dy);
    Q_INVOKABLE void dismissDragEnded(double dy, double velocityY);
    bool swipeToDismissEnabled() const { return enableSwipeToDismiss; }
    double dismissDragOffset() const { return m_dismissDragOffset; }
    double dismissFade() const;
    void didReceiveMemoryWarning();

    // --- geometry
    QRectF frameForPagingScrollView() const;
    QRectF frameForPageAtIndex(int index) const;
    double contentOffsetForPageAtIndex(int index) const;
    QRectF frameForCaptionView(PVCaptionView *caption, int index) const;
    QRectF frameForSelectedButtonAtIndex(int index) const; // button 44 x 44
    QRectF toolbarFrame() const;
    double pagingOffsetX() const { return m_pagingOffsetX; }
    bool pagingAnimated() const { return m_pagingAnimated; }
    double pagingContentWidth() const;
    // The frame's navigation bar, laid over the photos.
    double navigationBarBottom() const;
    // Portrait or landscape follows the view's shape, as the window turns with the device.
    bool isLandscape() const { return m_viewSize.width() > m_viewSize.height(); }
    bool isRotating() const { return m_rotating; }
    // Whether the browser leaves the status bar to the screen below (decided at first appearance).
    bool leavesStatusBarAlone() const { return m_leaveStatusBarAlone; }

    // --- what QML reads
    QList<PVZoomingScrollView *> visiblePages() const { return m_visiblePages; }
    int recycledPageCount() const { return int(m_recycledPages.size()); }
    PVZoomingScrollView *pageDisplayingPhoto(const PVPhoto *photo) const;
    PVZoomingScrollView *pageDisplayedAtIndex(int index) const;
    bool toolbarInView() const { return m_toolbarInView; }
    QStringList toolbarItems() const { return m_toolbarItems; }
    bool hasDoneButton() const { return m_hasDoneButton; }
    QString doneTitle() const { return QStringLiteral("完成"); }
    bool actionButtonInNavigationBar() const { return m_actionInNavBar && !m_grid; }
    bool actionButtonEnabled() const { return m_actionEnabled; }
    bool previousEnabled() const { return m_previousEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }
    QString selectedIconSource() const;
    bool isViewActive() const { return m_viewIsActive; }

    // The scheduled delays go through the screen clock, so tests step them.
    static constexpr int kToggleDelayMs = 200;
    static constexpr int kShareHudDelayMs = 2000;
    static constexpr int kGridAnimationMs = 300;
    static constexpr int kVideoErrorDismissDelayMs = 1000;
    static constexpr double kSwipeDistance = 60;
    static constexpr double kSwipeVelocity = 500;

signals:
    void currentIndexChanged();
    void reloaded();
    void pagesChanged();
    void pagePoolChanged();
    void pagingOffsetChanged();
    void controlsChanged();
    void navigationChanged();
    void gridChanged();
    void dismissDragChanged();
    void videoChanged();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    QList<QObject *> visiblePageObjects() const;
    QList<QObject *> pagePoolObjects() const;
    void syncPagePool();
    void performLayout();
    void layoutVisiblePages();
    void viewWillLayoutSubviews();
    void tilePages();
    bool isDisplayingPageForIndex(int index) const;
    void configurePage(PVZoomingScrollView *page, int index);
    void didStartViewingPageAtIndex(int index);
    void loadAdjacentPhotosIfNecessary(const PVPhotoPtr &photo);
    void releaseAllUnderlyingPhotos(bool preserveCurrent);
    void handlePhotoLoadingDidEnd(QObject *photo);
    void setPagingOffset(double x, bool animated);
    void rebuildBars();
    void setControlsHiddenState(bool hidden);
    void willRotate();
    void didRotate();
    void startVideoPlayer(const QUrl &url, int index);

    QPointer<QObject> m_delegateObject;
    PVPhotoBrowserDelegate *m_delegate = nullptr;
    bool m_delegateGuarded = false;
    QList<PVPhotoPtr> m_fixedPhotos;
    int m_photoCount = -1; // -1: not read
    QList<PVPhotoPtr> m_photos;      // null: placeholder
    QList<PVPhotoPtr> m_thumbPhotos; // null: placeholder

    bool m_zoomPhotosToFill = true;
    bool m_startOnGrid = false;
    int m_currentSelectedCounts = 0;

    int m_currentPageIndex = 0;
    int m_previousPageIndex = -1;
    int m_pageIndexBeforeRotation = 0;
    QList<PVZoomingScrollView *> m_visiblePages;
    QList<PVZoomingScrollView *> m_recycledPages;
    QList<PVZoomingScrollView *> m_pagePool;
    QSizeF m_viewSize{375, 667};
    QSizeF m_previousLayoutSize;
    double m_pagingOffsetX = 0;
    bool m_pagingAnimated = false;
    bool m_performingLayout = false;
    bool m_rotating = false;
    bool m_viewIsActive = false;
    bool m_viewHasAppearedInitially = false;
    bool m_skipNextPagingScrollViewPositioning = false;

    QPointer<PVGridViewController> m_grid;
    QPointer<PVGridViewController> m_leavingGrid;
    bool m_gridAnimated = false;
    quint64 m_gridGeneration = 0;
    double m_dismissDragOffset = 0;
    bool m_finishing = false;
    bool m_leaveStatusBarAlone = false;
    bool m_navigationBarHiddenForRotation = false;
    double m_currentGridContentOffsetY = -1e9; // none (PVGridViewController::kNoOffset)

    bool m_controlsHidden = false;
    bool m_controlsAnimated = false;
    bool m_hideScheduled = false;
    quint64 m_hideGeneration = 0;
    quint64 m_toggleGeneration = 0;
    quint64 m_hudGeneration = 0;
    bool m_toolbarInView = false;
    QStringList m_toolbarItems;
    bool m_hasDoneButton = false;
    bool m_actionInNavBar = false;
    bool m_actionEnabled = false;
    bool m_previousEnabled = false;
    bool m_nextEnabled = false;
    QPointer<AlertView> m_shareSheet;
    int m_currentVideoIndex = -1;
    bool m_videoSpinnerShown = false;
    QPointer<PVMoviePlayerViewController> m_currentVideoPlayer;
    bool m_hadParent = false;
    bool m_navigationBarInteractive = true;
    bool m_leftParent = false;
};

} // namespace kelo
