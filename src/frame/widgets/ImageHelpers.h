#pragma once
// Image helpers shared by the map and route screens.
#include <QImage>

namespace kelo {

// A copy of the image turned clockwise about its centre, on a canvas of the source's pixel size
// (corners that turn outside it are cut off; uncovered parts are transparent).
QImage imageRotatedByDegrees(const QImage &image, qreal degrees);

} // namespace kelo
