#pragma once
// The photo browser's images ("PVPhotoBrowser.bundle/ImageError" and the like), read from the
// Kelo.Tasks module's resources: the address of the file, or an empty one when there is none.
#include <QImage>
#include <QString>
#include <QUrl>

namespace kelo {

QUrl imageUrlForResourcePath(const QString &resourcePath, const QString &type = QStringLiteral("png"));
QImage imageForResourcePath(const QString &resourcePath, const QString &type = QStringLiteral("png"));

} // namespace kelo
