#pragma once
// The caption bar of a photo page: the photo's caption in white, centred, wrapping, over a black
// translucent bar; it needs its text's height + 20 points.
#include "PVPhoto.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class PVCaptionView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PVCaptionModel)
    QML_UNCREATABLE("made by the browser")
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(qreal alpha READ alpha NOTIFY frameChanged)
public:
    explicit PVCaptionView(PVPhotoPtr photo, QObject *parent = nullptr);

    PVPhotoPtr photo() const { return m_photo; }
    // The caption, or a single space without one.
    QString text() const { return m_text; }
    QSizeF sizeThatFits(QSizeF size) const;

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);
    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha);

    static constexpr int kFontPixelSize = 17;

signals:
    void frameChanged();

private:
    PVPhotoPtr m_photo;
    QString m_text;
    QRectF m_frame{0, 0, 320, 44};
    qreal m_alpha = 1.0;
};

} // namespace kelo
