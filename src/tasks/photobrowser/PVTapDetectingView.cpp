/*
 * Turns an ended touch into one tap callback on the view's delegate, chosen by tap count and by
 * the bits the delegate answers.
 */
#include "PVTapDetectingView.h"

namespace kelo {

void PVTapDetectingView::touchesEnded(int tapCount, QPointF point)
{
    // With no delegate set, the touch is dropped.
    if (!tapDelegate)
        return;
    const int answers = tapDelegate->answeredTaps();
    // A count outside 1–3, or one whose bit is missing, reaches no callback. A delegate answering
    // Single | Double (3) ignores a triple tap.
    if (tapCount == 1 && (answers & PVTapDetectingViewDelegate::Single))
        tapDelegate->viewSingleTapDetected(this, point);
    else if (tapCount == 2 && (answers & PVTapDetectingViewDelegate::Double))
        tapDelegate->viewDoubleTapDetected(this, point);
    else if (tapCount == 3 && (answers & PVTapDetectingViewDelegate::Triple))
        tapDelegate->viewTripleTapDetected(this, point);
}

// Same dispatch as above, but it calls the imageView… callbacks and passes this image view.
void PVTapDetectingImageView::touchesEnded(int tapCount, QPointF point)
{
    if (!tapDelegate)
        return;
    const int answers = tapDelegate->answeredTaps();
    if (tapCount == 1 && (answers & PVTapDetectingViewDelegate::Single))
        tapDelegate->imageViewSingleTapDetected(this, point);
    else if (tapCount == 2 && (answers & PVTapDetectingViewDelegate::Double))
        tapDelegate->imageViewDoubleTapDetected(this, point);
    else if (tapCount == 3 && (answers & PVTapDetectingViewDelegate::Triple))
        tapDelegate->imageViewTripleTapDetected(this, point);
}

} // namespace kelo
