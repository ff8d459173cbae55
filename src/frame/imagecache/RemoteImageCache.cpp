#include "RemoteImageCache.h"

#include "AppContext.h"
#include "photos/ImageDownloadCap.h"

#include <QDir>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <list>
#include <memory>

namespace kelo {

RemoteImageCache::RemoteImageCache(QString cacheDir, qint64 maxBytes)
    : m_cacheDir(cacheDir.isEmpty() ? QDir(AppContext::dataDir()).filePath(QStringLiteral("imagecache"))
                                    : std::move(cacheDir)),
      m_maxBytes(maxBytes)
{
}

QNetworkAccessManager *RemoteImageCache::create(QObject *parent)
{
    // Every reply it makes is capped in bytes, in time and in the pixels its header claims, so a
    // hostile image server can neither fill the memory nor hold QML's one image thread.
    QNetworkAccessManager *manager = ImageDownloadCap::newManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_cacheDir);
    cache->setMaximumCacheSize(m_maxBytes);
    manager->setCache(cache);
    return manager;
}

bool RemoteImageCache::install(QQmlEngine *engine, const QString &cacheDir)
{
    if (!engine || engine->networkAccessManagerFactory())
        return false;
    // Engines never delete their factory, so the factories stay for the process's life.
    static QMutex mutex;
    static std::list<std::unique_ptr<RemoteImageCache>> factories;
    QMutexLocker lock(&mutex);
    factories.push_back(std::make_unique<RemoteImageCache>(cacheDir));
    engine->setNetworkAccessManagerFactory(factories.back().get());
    return true;
}

} // namespace kelo
