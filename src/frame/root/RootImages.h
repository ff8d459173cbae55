#pragma once
// The root frame's images (tab items, menu icons, header art) by the names the screens use.
#include <QString>

namespace kelo {

inline QString rootImageUrl(const QString &name)
{
    if (name.isEmpty())
        return QString();
    return QStringLiteral("qrc:/qt/qml/Kelo/Frame/images/%1.svg").arg(name);
}

} // namespace kelo
