#include "ImageHelpers.h"

#include <QPainter>
#include <cmath>

namespace kelo {

QImage imageRotatedByDegrees(const QImage &image, qreal degrees)
{
    if (image.isNull())
        return {};
    QImage canvas(image.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(1);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, std::fmod(degrees, 90.0) != 0);
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    painter.translate(centre);
    painter.rotate(degrees); // positive turns clockwise in Qt's y-down coordinates
    painter.translate(-centre);
    QImage source = image;
    source.setDevicePixelRatio(1);
    painter.drawImage(QPointF(0, 0), source);
    painter.end();
    return canvas;
}

} // namespace kelo
