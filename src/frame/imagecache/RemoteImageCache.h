#pragma once
// The remote-image loader: every http(s) image that QML shows (logos, banners, avatars) is fetched
// through a network manager with a disk cache, so a picture seen once loads from disk the next
// time; QML's own pixmap cache is the memory cache. RemoteImage.qml adds the fallback images.
// The API client does not go through this (its manager has no cache). Every download is cut past
// ImageDownloadCap's bytes or time, or refused when its header claims more pixels than ImageDecoder
// allows, before QML's image thread decodes anything; QML shows either as a failed image, so
// RemoteImage moves on to its fallback. The cache keeps each picture; one is used again without
// asking while its own headers (max-age, Expires) say it is fresh, and asked for again with its
// validators (ETag, Last-Modified) otherwise.
#include <QQmlNetworkAccessManagerFactory>
#include <QString>

class QQmlEngine;

namespace kelo {

class RemoteImageCache : public QQmlNetworkAccessManagerFactory {
public:
    static constexpr qint64 kDefaultMaxBytes = 64 * 1024 * 1024;

    // `cacheDir` empty: the folder imagecache under AppContext::dataDir().
    explicit RemoteImageCache(QString cacheDir = QString(), qint64 maxBytes = kDefaultMaxBytes);

    // Called by QML's loader threads; each manager gets its own view of the one cache folder.
    QNetworkAccessManager *create(QObject *parent) override;

    QString cacheDir() const { return m_cacheDir; }

    // Gives the engine the image loader unless it already has a factory. The factory lives as long
    // as the process (engines do not own theirs). Returns true when it was installed.
    static bool install(QQmlEngine *engine, const QString &cacheDir = QString());

private:
    QString m_cacheDir;
    qint64 m_maxBytes;
};

} // namespace kelo
