#include "PushClient.h"

namespace kelo {

QString PushClient::deviceTokenDescription(const QByteArray &deviceToken)
{
    QString text(QLatin1Char('<'));
    const QByteArray hex = deviceToken.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 8) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += QString::fromLatin1(hex.mid(i, 8));
    }
    text += QLatin1Char('>');
    return text;
}

} // namespace kelo
