#include "MyStringCategory.h"

#include <QCryptographicHash>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace kelo {

QString appFontFamily() { return QStringLiteral("WenQuanYi Micro Hei"); }

QFont appFont(qreal pixelSize, bool bold)
{
    QFont font(appFontFamily());
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    return font;
}

namespace MyStringCategory {

QSizeF getSizeWithFont(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    // A label sized to fit is as high as one line even for an empty text.
    return {std::ceil(metrics.horizontalAdvance(text)), std::ceil(metrics.height())};
}

QSizeF getSizeWithFont(const QString &text, const QFont &font, qreal width)
{
    if (width <= 0 || text.isEmpty())
        return {0, 0};
    // Same wrapping as a QML Text with wrapMode Text.Wrap: at word ends, inside a word only
    // when it is longer than the line; explicit line breaks start new lines.
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        if (height >= kMaxWrappedHeight)
            break;
    }
    layout.endLayout();
    return {std::ceil(std::min(widest, width)), std::ceil(std::min(height, kMaxWrappedHeight))};
}

QString changeToStringToMd5String(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString addUnderline(const QString &text)
{
    return QStringLiteral("<u>") + text.toHtmlEscaped() + QStringLiteral("</u>");
}

} // namespace MyStringCategory
} // namespace kelo
