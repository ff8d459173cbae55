/*
 * Keeps decoded images in one process-wide table under a mutex, each under a rising number key,
 * and serves them to QML through an image provider that reads the same table. A holder inserts an
 * image and gets an address; requestImage finds the image by key and shapes it to the requested
 * size; the holder removes it when done. Nothing else ever takes an image out.
 */
#include "PhotoImageStore.h"

#include <QQmlEngine>

namespace kelo {

namespace {
const QString kPrefix = QStringLiteral("image://pvphoto/");

struct Store {
    QMutex mutex;
    QHash<QString, QImage> images;
    quint64 next = 1;
};
Store &store()
{
    // One store for the whole process; a function-local static is built once, even when several
    // threads reach it first.
    static Store s;
    return s;
}
QString keyOf(const QString &keyOrAddress)
{
    // Both a full address and a bare key are accepted, so remove() and image() can be given either
    // one.
    return keyOrAddress.startsWith(kPrefix) ? keyOrAddress.mid(kPrefix.size()) : keyOrAddress;
}
} // namespace

QString PhotoImageStore::insert(const QImage &image)
{
    if (image.isNull())
        return {};
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    // Keys are never reused, so an address whose image has been removed finds nothing rather than
    // some later image.
    const QString key = QString::number(s.next++);
    s.images.insert(key, image);
    return kPrefix + key;
}

void PhotoImageStore::remove(const QString &address)
{
    if (address.isEmpty())
        return;
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    s.images.remove(keyOf(address));
}

QImage PhotoImageStore::image(const QString &keyOrAddress)
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    return s.images.value(keyOf(keyOrAddress));
}

int PhotoImageStore::count()
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    return int(s.images.size());
}

qint64 PhotoImageStore::bytes()
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    qint64 total = 0;
    // The total of every kept image's pixel bytes, read under the same lock as the inserts.
    for (const QImage &image : std::as_const(s.images))
        total += image.sizeInBytes();
    return total;
}

PhotoImageProvider::PhotoImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage PhotoImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // "<key>?fill": cropped to the requested shape around its centre, then scaled to it (the
    // grid's square cells); otherwise fitted in the requested size, never enlarged.
    QString key = id;
    // The suffix is five characters long, hence chop(5).
    const bool fill = key.endsWith(QLatin1String("?fill"));
    if (fill)
        key.chop(5);
    QImage image = PhotoImageStore::image(key);
    // A missing image, or a request with no usable size, returns what is stored (null when
    // missing), unshaped.
    if (image.isNull() || !requestedSize.isValid() || requestedSize.isEmpty()) {
        if (size)
            *size = image.size();
        return image;
    }
    if (fill) {
        // The largest rectangle of the requested shape that fits inside the image. A 200 x 200
        // request on a 4000 x 3000 image gives 3000 x 3000, cut at x 500, y 0, and then scaled
        // down to 200 x 200.
        const QSize cover = requestedSize.scaled(image.size(), Qt::KeepAspectRatio);
        const QRect crop(QPoint((image.width() - cover.width()) / 2, (image.height() - cover.height()) / 2), cover);
        image = image.copy(crop);
        // Ignoring the aspect here only stretches away rounding, since the crop already has the
        // requested shape.
        if (image.size() != requestedSize)
            image = image.scaled(requestedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else if (requestedSize.width() < image.width() && requestedSize.height() < image.height()) {
        // The holders decode at the size they show; only a smaller request is scaled here.
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (size)
        *size = image.size();
    return image;
}

void PhotoImageProvider::install(QQmlEngine *engine)
{
    // A second install keeps the first provider. The engine owns a provider it is given.
    if (engine && !engine->imageProvider(QStringLiteral("pvphoto")))
        engine->addImageProvider(QStringLiteral("pvphoto"), new PhotoImageProvider());
}

} // namespace kelo
