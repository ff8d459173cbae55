#pragma once
// The images of this module (src/signups/images/*.svg) by name.
#include <QString>

namespace kelo {

// "baosong_fail" -> "qrc:/qt/qml/Kelo/Signups/images/baosong_fail.svg"
inline QString signupsImageUrl(const QString &name)
{
    return QStringLiteral("qrc:/qt/qml/Kelo/Signups/images/") + name + QStringLiteral(".svg");
}

} // namespace kelo
