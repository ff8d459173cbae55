#include "DottedlineBorder.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace kelo {

DottedlineBorder::DottedlineBorder(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setFillColor(Qt::transparent);
}

void DottedlineBorder::paint(QPainter *painter)
{
    const qreal radius = std::min({5.0, width() / 2, height() / 2});
    QPen pen(QColor(0xFF, 0x00, 0x00), 1);
    pen.setDashPattern({5, 3});
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The stroke's middle half a pixel inside, so the whole line lies in the item.
    painter->drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), radius, radius);
}

} // namespace kelo
