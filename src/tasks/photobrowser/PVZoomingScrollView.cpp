/*
 * Keeps one browser page's state: the photo, its load, failure and progress display, and its zoom
 * scale and content offset. setPhoto either shows the image at once through displayImage or shows
 * the loading ring until the browser has the image. setMaxMinZoomScalesForCurrentBounds then
 * derives the fit, rest and maximum scales from the image size and the page frame. QML scroll
 * events and the two tap views' callbacks drive the zoom methods, which clamp the offset and emit
 * zoomChanged. Progress notices are queued onto the page's thread and applied only to the current
 * photo.
 */
#include "PVZoomingScrollView.h"

#include "PVCaptionView.h"
#include "PVPhotoBrowser.h"
#include "base/NotificationCenter.h"

#include <QVariantMap>
#include <cmath>

namespace kelo {

namespace {
// Chooses the maximum zoom for all pages (4 versus 3). It is false unless a test sets it.
bool g_tablet = false;
}

void PVZoomingScrollView::setTabletIdiomForTesting(bool tablet)
{
    g_tablet = tablet;
}

PVZoomingScrollView::PVZoomingScrollView(PVPhotoBrowser *browser, QObject *parent)
    : QObject(parent), m_browser(browser)
{
    // The page owns both tap views and is their delegate, so taps on the background and on the
    // photo come back here.
    m_tapView = new PVTapDetectingView(this);
    m_tapView->tapDelegate = this;
    m_imageView = new PVTapDetectingImageView(this);
    m_imageView->tapDelegate = this;
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(PVPHOTO_PROGRESS_NOTIFICATION),
                                                     [this](const QVariant &object) {
                                                         setProgressFromNotification(object);
                                                     });
}

PVZoomingScrollView::~PVZoomingScrollView() = default;

// The QPointer gives null once the caption object is destroyed.
QObject *PVZoomingScrollView::captionObject() const
{
    return m_captionView.data();
}

// Blanks the page for reuse. setPhoto({}) cancels the old photo's loading when that photo answers
// CancelAnyLoading.
void PVZoomingScrollView::prepareForReuse()
{
    hideImageFailure();
    setPhoto({});
    m_captionView = nullptr;
    m_hasSelectedButton = false;
    m_hasPlayButton = false;
    m_selectedButtonSelected = false;
    m_imageViewHidden = false;
    m_imageSource.clear();
    m_imageSize = QSizeF();
    m_index = kNoIndex;
    emit changed();
}

void PVZoomingScrollView::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    emit changed();
}

void PVZoomingScrollView::setFrame(const QRectF &frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    emit frameChanged();
    // New bounds change the scrollable range, so the offset is clamped again. The zoom scales are
    // not recomputed here.
    clampOffset();
}

void PVZoomingScrollView::setPhoto(PVPhotoPtr photo)
{
    // Loading is cancelled only when the page is cleared, not when one photo replaces another.
    if (!photo && m_photo && m_photo->respondsTo(PVPhoto::Operation::CancelAnyLoading))
        m_photo->cancelAnyLoading();
    m_photo = std::move(photo);
    // The source must be cleared first, because displayImage returns early while a source is set.
    m_imageSource.clear();
    m_imageSize = QSizeF();
    const QImage image = m_browser ? m_browser->imageForPhoto(m_photo) : QImage();
    // If the browser already has the image, it is shown now. Otherwise a photo shows the ring at
    // progress 0 with all scales at 0. A null photo emits nothing.
    if (!image.isNull()) {
        displayImage();
    } else if (m_photo) {
        m_zoomScale = m_minimumZoomScale = m_maximumZoomScale = 0;
        m_progress = 0;
        m_ringVisible = true;
        m_imageSource.clear();
        hideImageFailure();
        emit zoomChanged();
        emit changed();
    }
}

void PVZoomingScrollView::displayImage()
{
    // A page already showing a source returns here, so a repeat call leaves its zoom untouched.
    if (!m_photo || !m_imageSource.isEmpty())
        return;
    m_maximumZoomScale = m_minimumZoomScale = m_zoomScale = 1;
    m_contentOffset = QPointF();
    const QImage image = m_browser ? m_browser->imageForPhoto(m_photo) : QImage();
    if (!image.isNull()) {
        m_ringVisible = false;
        m_imageSource = m_photo->imageSource();
        m_imageSize = image.size();
        m_imageViewHidden = false;
        setMaxMinZoomScalesForCurrentBounds();
    } else {
        // The browser has no image for this photo; the scales stay 1 and the offset stays zero.
        displayImageFailure();
    }
    emit changed();
    emit zoomChanged();
}

void PVZoomingScrollView::displayImageFailure()
{
    m_ringVisible = false;
    m_imageSource.clear();
    m_imageSize = QSizeF();
    // A photo that answers EmptyImage with true shows neither the ring nor the failure image.
    if (!(m_photo && m_photo->respondsTo(PVPhoto::Operation::EmptyImage) && m_photo->emptyImage()))
        m_failureVisible = true;
    emit changed();
}

void PVZoomingScrollView::hideImageFailure()
{
    if (!m_failureVisible)
        return;
    m_failureVisible = false;
    emit changed();
}

bool PVZoomingScrollView::displayingVideo() const
{
    return m_photo && m_photo->respondsTo(PVPhoto::Operation::IsVideo) && m_photo->isVideo();
}

double PVZoomingScrollView::initialZoomScaleWithMinScale() const
{
    double zoom = m_minimumZoomScale;
    // Starts from the fit scale. When the browser zooms to fill and the aspect ratios differ by
    // less than 0.17, it uses the larger axis scale so the image covers the page. Example: a
    // 400×600 page (0.667) and a 600×800 image (0.75) differ by 0.083, giving max(0.667, 0.75) =
    // 0.75, clamped to [min, max].
    if (m_browser && m_browser->zoomPhotosToFill() && !m_imageSize.isEmpty() && !boundsSize().isEmpty()) {
        const QSizeF b = boundsSize();
        const double xScale = b.width() / m_imageSize.width();
        const double yScale = b.height() / m_imageSize.height();
        const double viewRatio = b.width() / b.height();
        const double imageRatio = m_imageSize.width() / m_imageSize.height();
        if (std::abs(viewRatio - imageRatio) < 0.17) {
            zoom = std::max(xScale, yScale);
            zoom = std::min(std::max(m_minimumZoomScale, zoom), m_maximumZoomScale);
        }
    }
    return zoom;
}

void PVZoomingScrollView::setMaxMinZoomScalesForCurrentBounds()
{
    m_maximumZoomScale = m_minimumZoomScale = m_zoomScale = 1;
    // Without a source, image size or bounds, all three scales are left at 1, but zoomChanged
    // still goes out.
    if (m_imageSource.isEmpty() || m_imageSize.isEmpty() || boundsSize().isEmpty()) {
        emit zoomChanged();
        return;
    }
    const QSizeF b = boundsSize();
    const double xScale = b.width() / m_imageSize.width();
    const double yScale = b.height() / m_imageSize.height();
    // The fit scale shows the whole image. Example: a 400×600 page and a 600×800 image give
    // min(0.667, 0.75) = 0.667. A smaller image stays at 1, so the minimum never exceeds 1 or the
    // maximum.
    double minScale = std::min(xScale, yScale);
    if (xScale >= 1 && yScale >= 1)
        minScale = 1.0; // a small image is never enlarged
    m_maximumZoomScale = g_tablet ? 4.0 : 3.0;
    m_minimumZoomScale = minScale;
    m_zoomScale = initialZoomScaleWithMinScale();
    m_contentOffset = QPointF();
    // A fill rest scale centres the overflow. Example: 600×800 at 0.75 is 450×600 on a 400×600
    // page, so the offset is ((450 - 400) / 2, 0) = (25, 0).
    if (m_zoomScale != m_minimumZoomScale)
        m_contentOffset = QPointF((m_imageSize.width() * m_zoomScale - b.width()) / 2,
                                  (m_imageSize.height() * m_zoomScale - b.height()) / 2);
    m_scrollEnabled = false;
    // Video is locked at its rest scale.
    if (displayingVideo())
        m_minimumZoomScale = m_maximumZoomScale = m_zoomScale;
    m_zoomAnimated = false;
    emit zoomChanged();
}

QRectF PVZoomingScrollView::imageFrame() const
{
    const QSizeF b = boundsSize();
    const QSizeF size(m_imageSize.width() * m_zoomScale, m_imageSize.height() * m_zoomScale);
    // Axes that are smaller than the page are centred with floor. Example: a 300×400 image on
    // 400×600 sits at (50, 100). Larger axes start at 0 and scroll by offset.
    const double x = size.width() < b.width() ? std::floor((b.width() - size.width()) / 2) : 0;
    const double y = size.height() < b.height() ? std::floor((b.height() - size.height()) / 2) : 0;
    return QRectF(QPointF(x, y), size);
}

void PVZoomingScrollView::clampOffset()
{
    const QSizeF b = boundsSize();
    // Each offset stays within [0, scaled overflow], which is zero when the image fits.
    const double maxX = std::max(0.0, m_imageSize.width() * m_zoomScale - b.width());
    const double maxY = std::max(0.0, m_imageSize.height() * m_zoomScale - b.height());
    m_contentOffset = QPointF(std::clamp(m_contentOffset.x(), 0.0, maxX), std::clamp(m_contentOffset.y(), 0.0, maxY));
}

void PVZoomingScrollView::setZoomScale(double scale, bool animated)
{
    const QSizeF b = boundsSize();
    // This is the image point at the page centre, in unscaled units. The 1e-9 avoids dividing by
    // the zero scale left while loading.
    const QPointF centre((m_contentOffset.x() + b.width() / 2) / std::max(m_zoomScale, 1e-9),
                         (m_contentOffset.y() + b.height() / 2) / std::max(m_zoomScale, 1e-9));
    m_zoomScale = std::clamp(scale, m_minimumZoomScale, m_maximumZoomScale);
    // Puts that same image point back at the centre at the new scale.
    m_contentOffset = QPointF(centre.x() * m_zoomScale - b.width() / 2, centre.y() * m_zoomScale - b.height() / 2);
    clampOffset();
    m_zoomAnimated = animated;
    emit zoomChanged();
}

void PVZoomingScrollView::zoomToRect(const QRectF &rect, bool animated)
{
    const QSizeF b = boundsSize();
    if (rect.isEmpty() || b.isEmpty())
        return;
    // Uses the scale at which the rectangle just fits, clamped. Example: a 200×300 rectangle on a
    // 400×600 page gives 2. The rectangle's centre is then placed at the page centre.
    const double scale = std::clamp(std::min(b.width() / rect.width(), b.height() / rect.height()),
                                    m_minimumZoomScale, m_maximumZoomScale);
    m_zoomScale = scale;
    m_contentOffset = QPointF(rect.center().x() * scale - b.width() / 2, rect.center().y() * scale - b.height() / 2);
    clampOffset();
    m_zoomAnimated = animated;
    emit zoomChanged();
}

void PVZoomingScrollView::zoomAbout(double scale, QPointF pointInPage)
{
    if (m_imageSource.isEmpty())
        return;
    // Requires a shown image, so the scale is positive. The image point under the pinch stays
    // under it after scaling.
    const QPointF imagePoint((pointInPage.x() + m_contentOffset.x()) / m_zoomScale,
                             (pointInPage.y() + m_contentOffset.y()) / m_zoomScale);
    m_zoomScale = std::clamp(scale, m_minimumZoomScale, m_maximumZoomScale);
    m_contentOffset = QPointF(imagePoint.x() * m_zoomScale - pointInPage.x(),
                              imagePoint.y() * m_zoomScale - pointInPage.y());
    clampOffset();
    m_zoomAnimated = false;
    emit zoomChanged();
}

void PVZoomingScrollView::setContentOffsetFromView(QPointF offset)
{
    // This is clamped but emits no signal.
    m_contentOffset = offset;
    clampOffset();
}

void PVZoomingScrollView::willBeginDragging()
{
    if (m_browser)
        m_browser->cancelControlHiding();
}

void PVZoomingScrollView::didEndDragging()
{
    if (m_browser)
        m_browser->hideControlsAfterDelay();
}

void PVZoomingScrollView::willBeginZooming()
{
    // Scrolling stays enabled until the scales are next recomputed.
    m_scrollEnabled = true;
    emit zoomChanged();
    if (m_browser)
        m_browser->cancelControlHiding();
}

void PVZoomingScrollView::viewSingleTapDetected(PVTapDetectingView *, QPointF point)
{
    handleSingleTap(QPointF(point.x() / m_zoomScale + m_contentOffset.x(), point.y() / m_zoomScale + m_contentOffset.y()));
}

void PVZoomingScrollView::viewDoubleTapDetected(PVTapDetectingView *, QPointF point)
{
    // A zero scale, which happens while loading, is treated as 1.
    const double zoom = m_zoomScale > 0 ? m_zoomScale : 1;
    handleDoubleTap(QPointF(point.x() * (1 / zoom) + m_contentOffset.x(), point.y() * (1 / zoom) + m_contentOffset.y()));
}

void PVZoomingScrollView::imageViewSingleTapDetected(PVTapDetectingImageView *, QPointF point)
{
    // Photo taps are passed on unchanged.
    handleSingleTap(point);
}

void PVZoomingScrollView::imageViewDoubleTapDetected(PVTapDetectingImageView *, QPointF point)
{
    handleDoubleTap(point);
}

void PVZoomingScrollView::handleSingleTap(QPointF)
{
    if (m_browser)
        m_browser->performToggleControlsAfterDelay();
}

void PVZoomingScrollView::handleDoubleTap(QPointF imagePoint)
{
    if (displayingVideo())
        return;
    if (m_browser)
        m_browser->cancelPreviousPerformRequests();
    // When zoomed away from both the minimum and the rest scale, it animates back to the minimum.
    // Otherwise it zooms on the tapped point at the midpoint scale. Example: min 0.667 and max 3
    // give 1.833, so a 400×600 page gives a 218×327 rectangle, and zoomToRect turns that back into
    // 1.833.
    if (m_zoomScale != m_minimumZoomScale && m_zoomScale != initialZoomScaleWithMinScale()) {
        setZoomScale(m_minimumZoomScale, true);
    } else {
        const double s = (m_maximumZoomScale + m_minimumZoomScale) / 2;
        const QSizeF b = boundsSize();
        const QSizeF size(b.width() / s, b.height() / s);
        zoomToRect(QRectF(imagePoint.x() - size.width() / 2, imagePoint.y() - size.height() / 2, size.width(),
                          size.height()),
                   true);
    }
    if (m_browser)
        m_browser->hideControlsAfterDelay();
}

void PVZoomingScrollView::setProgressFromNotification(const QVariant &object)
{
    // A missing "photo" gives null and a missing "progress" gives 0.
    const QVariantMap info = object.toMap();
    QObject *photo = info.value(QStringLiteral("photo")).value<QObject *>();
    const double progress = info.value(QStringLiteral("progress")).toDouble();
    // The check runs on the page's thread, against whatever photo the page holds by then. A
    // progress of 1.4 is stored as 1.
    QMetaObject::invokeMethod(this, [this, photo, progress] {
        if (!m_photo || photo != m_photo.data())
            return;
        m_progress = std::clamp(progress, 0.0, 1.0);
        emit changed();
    }, Qt::QueuedConnection);
}

} // namespace kelo
