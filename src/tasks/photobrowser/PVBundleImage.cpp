/*
 * Finds a named image among the module's resources and returns it as a qrc address, or an empty
 * one when the file is absent; it can also load that image.
 */
#include "PVBundleImage.h"

#include <QFile>

namespace kelo {

QUrl imageUrlForResourcePath(const QString &resourcePath, const QString &type)
{
    const QString file = QStringLiteral(":/qt/qml/Kelo/Tasks/images/") + resourcePath + QLatin1Char('.') + type;
    if (!QFile::exists(file))
        return {};
    return QUrl(QStringLiteral("qrc") + file);
}

QImage imageForResourcePath(const QString &resourcePath, const QString &type)
{
    const QUrl url = imageUrlForResourcePath(resourcePath, type);
    // The url's path gets its ':' prefix back so QImage reads the resource file.
    return url.isEmpty() ? QImage() : QImage(QLatin1Char(':') + url.path());
}

} // namespace kelo
