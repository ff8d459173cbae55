/*
 * Holds a photo's caption text and measures the height the wrapped caption needs at a given width;
 * frame and alpha are set from outside and share one change signal.
 */
#include "PVCaptionView.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

namespace kelo {

PVCaptionView::PVCaptionView(PVPhotoPtr photo, QObject *parent) : QObject(parent), m_photo(std::move(photo))
{
    const QString caption = m_photo && m_photo->respondsTo(PVPhoto::Operation::Caption) ? m_photo->caption() : QString();
    // A single space keeps the measured text one line tall when there is no caption.
    m_text = caption.isEmpty() ? QStringLiteral(" ") : caption;
}

QSizeF PVCaptionView::sizeThatFits(QSizeF size) const
{
    QFont font;
    font.setPixelSize(kFontPixelSize);
    const QFontMetricsF metrics(font);
    // The height limit is effectively unbounded, so long captions are never cut short; the text
    // width loses 10 points on each side (at least 1 remains), and the result adds 20 back.
    const qreal maxHeight = metrics.lineSpacing() * 9999;
    const QRectF bound = metrics.boundingRect(QRectF(0, 0, qMax<qreal>(1, size.width() - 20), maxHeight),
                                              Qt::TextWordWrap | Qt::AlignHCenter, m_text);
    return QSizeF(size.width(), std::ceil(bound.height()) + 20);
}

void PVCaptionView::setFrame(const QRectF &frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    emit frameChanged();
}

void PVCaptionView::setAlpha(qreal alpha)
{
    if (qFuzzyCompare(alpha, m_alpha))
        return;
    m_alpha = alpha;
    emit frameChanged();
}

} // namespace kelo
