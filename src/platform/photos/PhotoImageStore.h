#pragma once
// Decoded images that QML shows without decoding them again: a holder puts its image in, gets an
// "image://pvphoto/<key>" address for an Image element and takes it out when it lets go. The
// provider reads the store (any thread).
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QString>

class QQmlEngine;

namespace kelo {

class PhotoImageStore {
public:
    // Keeps the image under a new key; returns the address (empty for a null image).
    static QString insert(const QImage &image);
    static void remove(const QString &address);
    static QImage image(const QString &keyOrAddress);
    static int count();
    static qint64 bytes();
};

class PhotoImageProvider : public QQuickImageProvider {
public:
    PhotoImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
    // Adds the provider "pvphoto" to the engine unless it has one.
    static void install(QQmlEngine *engine);
};

} // namespace kelo
