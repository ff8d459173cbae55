#pragma once
// Text helpers that screens of every part share: measuring text as a label would lay it out,
// the MD5 form passwords are sent in, and an underlined copy for rich labels.
#include <QFont>
#include <QSizeF>
#include <QString>

namespace kelo {

// The app's font ("WenQuanYi Micro Hei") at a pixel size; measuring and drawing use the same one
// so sizes computed in C++ match what QML shows.
QFont appFont(qreal pixelSize, bool bold = false);
QString appFontFamily();

namespace MyStringCategory {

// Size of the text on one line in the font (what a one-line label sized to fit takes).
QSizeF getSizeWithFont(const QString &text, const QFont &font);
// Bounding size of the text wrapped within width, as multi-line text; at most 2000 high.
QSizeF getSizeWithFont(const QString &text, const QFont &font, qreal width);
// MD5 (RFC 1321) of the UTF-8 bytes as 32 lowercase hex digits.
QString changeToStringToMd5String(const QString &text);
// The text as rich text with one underline over its whole length.
QString addUnderline(const QString &text);

inline constexpr qreal kMaxWrappedHeight = 2000;

} // namespace MyStringCategory
} // namespace kelo
