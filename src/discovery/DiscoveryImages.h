#pragma once
// The images of this module (src/discovery/images/*.svg) by name.
#include <QString>

namespace kelo {

// "home_face" -> "qrc:/qt/qml/Kelo/Discovery/images/home_face.svg"
inline QString discoveryImageUrl(const QString &name)
{
    return QStringLiteral("qrc:/qt/qml/Kelo/Discovery/images/") + name + QStringLiteral(".svg");
}

} // namespace kelo
