#pragma once
// A JPEG as a phone camera writes it: the pixels as the sensor saw them plus an EXIF orientation
// tag saying how to turn them for display. The APP1 segment is written by hand (big-endian TIFF
// header, one IFD with the single Orientation entry) right after the JFIF segment.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

namespace kelo::test {

// The stored picture: its left half red, its right half blue, so any turn shows in the corners.
inline QImage halvesPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h, Qt::red);
    return image;
}

inline QByteArray exifOrientationSegment(quint16 orientation)
{
    QByteArray tiff;
    tiff.append("MM\x00\x2A", 4);                // big-endian, 42
    tiff.append("\x00\x00\x00\x08", 4);          // the first IFD right after the header
    tiff.append("\x00\x01", 2);                  // one entry
    tiff.append("\x01\x12\x00\x03", 4);          // Orientation, SHORT
    tiff.append("\x00\x00\x00\x01", 4);          // count 1
    tiff.append(char(orientation >> 8)).append(char(orientation & 0xff)).append("\x00\x00", 2);
    tiff.append("\x00\x00\x00\x00", 4);          // no next IFD
    QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    const int length = payload.size() + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xff));
    return segment + payload;
}

// Writes `image` as a JPEG carrying `orientation` (1-8); returns the path.
inline QString writeTurnedJpeg(const QString &path, const QImage &image, quint16 orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    // After SOI (2 bytes) comes the JFIF APP0 segment; the EXIF segment follows it.
    int at = 2;
    if (jpeg.size() > 6 && uchar(jpeg.at(2)) == 0xFF && uchar(jpeg.at(3)) == 0xE0)
        at = 4 + ((uchar(jpeg.at(4)) << 8) | uchar(jpeg.at(5)));
    jpeg.insert(at, exifOrientationSegment(orientation));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(jpeg);
    return path;
}

} // namespace kelo::test
