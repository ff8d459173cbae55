/*
 * Turns image bytes into pixels through one QImageReader. The header's size is read first and
 * judged by allowsPixels, then the reader is given a scaled size so that the decode itself shrinks
 * the picture. read() is the shared path: fromFile and fromData only wrap a file or a byte buffer
 * in a reader for it. judgeHeader wraps bytes the same way to give a verdict without decoding
 * anything.
 */
#include "ImageDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace kelo::ImageDecoder {

namespace {
// Only ever shrinks: a size already inside the bounds comes back unchanged. Otherwise it is fitted
// with its aspect kept, so 4000 x 3000 into 1000 x 1000 gives 1000 x 750. It is never less than 1
// x 1, even for a very thin picture.
QSize fitted(QSize size, QSize bounds)
{
    if (size.width() <= bounds.width() && size.height() <= bounds.height())
        return size;
    return size.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}
} // namespace

QSize cappedSize(QSize claimed)
{
    // Halving keeps JPEG on its own reduced decode, with nothing left to scale afterwards.
    QSize size = claimed;
    int shift = 0;
    // Each pass halves the original claimed size once more, so 12000 x 9000 (108 MP) goes to 6000
    // x 4500 (27 MP), then to 3000 x 2250 (6.75 MP), which passes. The product is taken in qint64
    // so that large sides cannot overflow an int.
    while (qint64(size.width()) * size.height() > kMaxDecodedPixels
           || qMax(size.width(), size.height()) > kMaxDecodedSide) {
        ++shift;
        size = QSize(qMax(1, claimed.width() >> shift), qMax(1, claimed.height() >> shift));
    }
    return size;
}

bool allowsPixels(const QByteArray &format, QSize size)
{
    // Only the format name "jpeg" gets the larger limit; every other name, an empty one included,
    // gets kMaxWholePixels.
    return qint64(size.width()) * size.height() <= (format == "jpeg" ? kMaxJpegPixels : kMaxWholePixels);
}

HeaderVerdict judgeHeader(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // An invalid size means these bytes are too few for the reader to find a size, so there is no
    // verdict yet.
    if (!size.isValid())
        return HeaderVerdict::Unknown;
    return allowsPixels(reader.format(), size) ? HeaderVerdict::Allowed : HeaderVerdict::Refused;
}

QImage read(QImageReader &reader, QSize bounds)
{
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (!size.isValid())
        return reader.read(); // no header size to judge by: the reader's own limit holds
    if (!allowsPixels(reader.format(), size))
        return QImage();
    // The stored size is before the EXIF turn; a quarter turn swaps the sides.
    const bool swapped = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    if (swapped)
        size.transpose();
    // Bounds that are invalid or empty fall back to the cap. For example, a stored 4000 x 3000
    // photo with a quarter turn is judged as 3000 x 4000, fitted into 1080 x 1920 as 1080 x 1440,
    // and asked of the reader as 1440 x 1080.
    QSize target = bounds.isValid() && !bounds.isEmpty() ? fitted(size, bounds) : cappedSize(size);
    // When the target equals the size, no scaled size is set and the reader decodes at full size.
    if (target != size) {
        if (swapped)
            target.transpose();
        reader.setScaledSize(target);
    }
    return reader.read();
}

QImage fromFile(const QString &path, QSize bounds)
{
    QImageReader reader(path);
    return read(reader, bounds);
}

QImage fromData(const QByteArray &bytes, QSize bounds)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return read(reader, bounds);
}

} // namespace kelo::ImageDecoder
