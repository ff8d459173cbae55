#pragma once
// The one road from image bytes to pixels, for camera shots, library photos and downloads: turned
// by the EXIF orientation and sized by the header before any pixel is read, so neither a 50 MP
// camera shot (past Qt's 128 MB reader limit) nor a small file that claims 25000 x 25000 pixels
// is ever read whole. Any thread.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QImageReader;

namespace kelo::ImageDecoder {

// The most pixels a header may claim for a format read whole (PNG, GIF, BMP, ...; a PNG is read
// row by row even to scale it, about 20 ms a megapixel): beyond it the file is refused unread. A long
// phone screenshot fits (1080 x 19000 is 20.5 MP, 1440 x 60000 is 86 MP); a bomb of a few
// megabytes that claims 30000 x 30000 (900 MP, most of a minute on one thread) does not.
inline constexpr qint64 kMaxWholePixels = 100'000'000;
// JPEG is read at 1/2, 1/4 or 1/8 of its size, so it may claim more (a 200 MP phone sensor).
inline constexpr qint64 kMaxJpegPixels = 256'000'000;
// With no size to fit, a picture is halved until it has at most this many pixels and no side
// longer than kMaxDecodedSide (which JPEG can still encode for an upload).
inline constexpr qint64 kMaxDecodedPixels = 16'000'000;
inline constexpr int kMaxDecodedSide = 8192;

// The one pixel rule for every picture the app decodes, its own and the server's: whether a picture
// of `format` (as QImageReader names it) whose header claims `size` may be decoded.
bool allowsPixels(const QByteArray &format, QSize size);

// What the header at the start of `bytes` claims, judged by that rule: Unknown until enough bytes are
// in to read a size (or when the format has none to read).
enum class HeaderVerdict { Unknown, Allowed, Refused };
HeaderVerdict judgeHeader(const QByteArray &bytes);

// The picture of `reader`, auto-transformed: fitted into `bounds` when they are valid (aspect kept,
// never enlarged), else within the decoded cap above. Null when unreadable or refused.
QImage read(QImageReader &reader, QSize bounds = QSize());
QImage fromFile(const QString &path, QSize bounds = QSize());
QImage fromData(const QByteArray &bytes, QSize bounds = QSize());

// The size `claimed` (upright) is read at when no bounds are given.
QSize cappedSize(QSize claimed);

} // namespace kelo::ImageDecoder
