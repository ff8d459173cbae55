#pragma once
// One page of the photo browser: the photo zoomable and centred on black, the loading ring while
// it loads, the failure image when it failed, and the taps (single: the browser's controls after
// 0.2 s; double: zoom in or out). The zoom state lives here; PVZoomingScrollView.qml draws it.
// The browser makes, recycles and positions pages and owns their controls (caption, selection
// and play buttons), which the page only points to.
#include "PVPhoto.h"
#include "PVCaptionView.h"
#include "PVTapDetectingView.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class PVPhotoBrowser;


class PVZoomingScrollView : public QObject, public PVTapDetectingViewDelegate, public PVTapDetectingImageViewDelegate {
    Q_OBJECT
    QML_NAMED_ELEMENT(PVZoomingPage)
    QML_UNCREATABLE("made by the browser")
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY changed)
    Q_PROPERTY(QSizeF imageSize READ imageSize NOTIFY changed)
    Q_PROPERTY(bool imageViewHidden READ imageViewHidden NOTIFY changed)
    Q_PROPERTY(bool ringVisible READ ringVisible NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(bool failureVisible READ failureVisible NOTIFY changed)
    Q_PROPERTY(double zoomScale READ zoomScale NOTIFY zoomChanged)
    Q_PROPERTY(double minimumZoomScale READ minimumZoomScale NOTIFY zoomChanged)
    Q_PROPERTY(double maximumZoomScale READ maximumZoomScale NOTIFY zoomChanged)
    // The scale a page rests at once its image is shown (fill or fit).
    Q_PROPERTY(double restZoomScale READ initialZoomScaleWithMinScale NOTIFY zoomChanged)
    Q_PROPERTY(QPointF contentOffset READ contentOffset NOTIFY zoomChanged)
    Q_PROPERTY(bool scrollEnabled READ scrollEnabled NOTIFY zoomChanged)
    Q_PROPERTY(bool zoomAnimated READ zoomAnimated NOTIFY zoomChanged)
    Q_PROPERTY(QRectF imageFrame READ imageFrame NOTIFY zoomChanged)
    Q_PROPERTY(bool hasSelectedButton READ hasSelectedButton NOTIFY changed)
    Q_PROPERTY(bool selectedButtonSelected READ selectedButtonSelected NOTIFY changed)
    Q_PROPERTY(bool hasPlayButton READ hasPlayButton NOTIFY changed)
    Q_PROPERTY(QObject *captionView READ captionObject NOTIFY changed)
    Q_PROPERTY(kelo::PVTapDetectingView *tapView READ tapView CONSTANT)
    Q_PROPERTY(kelo::PVTapDetectingImageView *photoImageView READ photoImageView CONSTANT)
public:
    static constexpr int kNoIndex = -1;

    explicit PVZoomingScrollView(PVPhotoBrowser *browser, QObject *parent = nullptr);
    ~PVZoomingScrollView() override;

    void prepareForReuse();
    void setPhoto(PVPhotoPtr photo);
    PVPhotoPtr photo() const { return m_photo; }
    void displayImage();
    void displayImageFailure();
    void hideImageFailure();
    void setMaxMinZoomScalesForCurrentBounds();
    double initialZoomScaleWithMinScale() const;
    bool displayingVideo() const;

    int index() const { return m_index; }
    void setIndex(int index);
    QRectF frame() const { return m_frame; }
    // The page's frame in the paging view; its size is the page's bounds.
    void setFrame(const QRectF &frame);
    QSizeF boundsSize() const { return m_frame.size(); }

    PVCaptionView *captionView() const { return m_captionView; }
    void setCaptionView(PVCaptionView *view) { m_captionView = view; emit changed(); }
    // The page's selection and play buttons are the browser's; here only whether they exist.
    bool hasSelectedButton() const { return m_hasSelectedButton; }
    void setHasSelectedButton(bool has) { m_hasSelectedButton = has; emit changed(); }
    bool selectedButtonSelected() const { return m_selectedButtonSelected; }
    void setSelectedButtonSelected(bool selected) { m_selectedButtonSelected = selected; emit changed(); }
    bool hasPlayButton() const { return m_hasPlayButton; }
    void setHasPlayButton(bool has) { m_hasPlayButton = has; emit changed(); }
    QObject *captionObject() const;

    QString imageSource() const { return m_imageSource; }
    QSizeF imageSize() const { return m_imageSize; }
    bool imageViewHidden() const { return m_imageViewHidden; }
    bool ringVisible() const { return m_ringVisible; }
    double progress() const { return m_progress; }
    bool failureVisible() const { return m_failureVisible; }
    double zoomScale() const { return m_zoomScale; }
    double minimumZoomScale() const { return m_minimumZoomScale; }
    double maximumZoomScale() const { return m_maximumZoomScale; }
    QPointF contentOffset() const { return m_contentOffset; }
    bool scrollEnabled() const { return m_scrollEnabled; }
    bool zoomAnimated() const { return m_zoomAnimated; }
    // The image view's frame in the page's content: the zoomed image, centred where it is smaller.
    QRectF imageFrame() const;

    PVTapDetectingView *tapView() const { return m_tapView; }
    PVTapDetectingImageView *photoImageView() const { return m_imageView; }

    // --- the scroll view's own events, from QML
    Q_INVOKABLE void setContentOffsetFromView(QPointF offset);
    Q_INVOKABLE void willBeginDragging();
    Q_INVOKABLE void didEndDragging();
    Q_INVOKABLE void willBeginZooming();
    // A pinch step: the new scale about a point in the page.
    Q_INVOKABLE void zoomAbout(double scale, QPointF pointInPage);
    // Zooms so that the rectangle (in image coordinates) fills the page.
    void zoomToRect(const QRectF &rect, bool animated);
    void setZoomScale(double scale, bool animated = false);

    // --- taps (PVTapDetecting… delegates)
    void viewSingleTapDetected(PVTapDetectingView *view, QPointF point) override;
    void viewDoubleTapDetected(PVTapDetectingView *view, QPointF point) override;
    void imageViewSingleTapDetected(PVTapDetectingImageView *view, QPointF point) override;
    void imageViewDoubleTapDetected(PVTapDetectingImageView *view, QPointF point) override;
    int answeredTaps() const override { return Single | Double; }

    // A progress notice, from any thread.
    void setProgressFromNotification(const QVariant &object);

    // 4 on a tablet, 3 on a phone; a test may pretend to be a tablet.
    static void setTabletIdiomForTesting(bool tablet);

signals:
    void changed();
    void frameChanged();
    void zoomChanged();

private:
    void handleSingleTap(QPointF imagePoint);
    void handleDoubleTap(QPointF imagePoint);
    void clampOffset();

    QPointer<PVPhotoBrowser> m_browser;
    int m_index = kNoIndex;
    PVPhotoPtr m_photo;
    QRectF m_frame;
    PVTapDetectingView *m_tapView = nullptr;
    PVTapDetectingImageView *m_imageView = nullptr;
    QPointer<PVCaptionView> m_captionView;
    bool m_hasSelectedButton = false;
    bool m_hasPlayButton = false;
    bool m_selectedButtonSelected = false;

    QString m_imageSource;
    QSizeF m_imageSize;
    bool m_imageViewHidden = false;
    bool m_ringVisible = false;
    double m_progress = 0;
    bool m_failureVisible = false;
    double m_zoomScale = 1;
    double m_minimumZoomScale = 1;
    double m_maximumZoomScale = 1;
    QPointF m_contentOffset;
    bool m_scrollEnabled = true;
    bool m_zoomAnimated = false;
};

} // namespace kelo
