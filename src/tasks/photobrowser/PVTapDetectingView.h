#pragma once
// The two tap reporters of a photo page: the black background (PVTapDetectingView) and the photo
// (PVTapDetectingImageView). QML hands them each ended touch with its tap count; they report a
// single, double or triple tap to their delegate, each only when the delegate answers it.
#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class PVTapDetectingView;
class PVTapDetectingImageView;

class PVTapDetectingViewDelegate {
public:
    virtual ~PVTapDetectingViewDelegate() = default;
    enum Answers { Single = 1, Double = 2, Triple = 4 };
    virtual int answeredTaps() const { return Single | Double; }
    virtual void viewSingleTapDetected(PVTapDetectingView *, QPointF) {}
    virtual void viewDoubleTapDetected(PVTapDetectingView *, QPointF) {}
    virtual void viewTripleTapDetected(PVTapDetectingView *, QPointF) {}
};

class PVTapDetectingImageViewDelegate {
public:
    virtual ~PVTapDetectingImageViewDelegate() = default;
    virtual int answeredTaps() const { return PVTapDetectingViewDelegate::Single | PVTapDetectingViewDelegate::Double; }
    virtual void imageViewSingleTapDetected(PVTapDetectingImageView *, QPointF) {}
    virtual void imageViewDoubleTapDetected(PVTapDetectingImageView *, QPointF) {}
    virtual void imageViewTripleTapDetected(PVTapDetectingImageView *, QPointF) {}
};

class PVTapDetectingView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of a photo page")
    Q_PROPERTY(bool userInteractionEnabled MEMBER userInteractionEnabled CONSTANT)
public:
    using QObject::QObject;
    PVTapDetectingViewDelegate *tapDelegate = nullptr;
    bool userInteractionEnabled = true;
    // One ended touch at `point` (in this view) with its tap count.
    Q_INVOKABLE void touchesEnded(int tapCount, QPointF point);
};

class PVTapDetectingImageView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of a photo page")
    Q_PROPERTY(bool userInteractionEnabled MEMBER userInteractionEnabled CONSTANT)
public:
    using QObject::QObject;
    PVTapDetectingImageViewDelegate *tapDelegate = nullptr;
    bool userInteractionEnabled = true;
    Q_INVOKABLE void touchesEnded(int tapCount, QPointF point);
};

} // namespace kelo
