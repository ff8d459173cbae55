/*
 * Reads a folder of pictures as a photo library. It lists the images as assets-library addresses
 * and turns such an address back into a file path, which must stay inside the folder. It decodes
 * full-screen images and cached thumbnails on two small worker pools. Each job runs through
 * QtConcurrent, and its result comes back through a QFutureWatcher on the thread that started it;
 * the result is dropped if the caller's context object is gone. current() returns the installed
 * library or a folder-backed fallback, and the pools are deleted with the application object.
 */
#include "PhotoLibrary.h"

#include "ImageDecoder.h"

#include <QCache>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrlQuery>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <utility>

namespace kelo {

namespace {
// Set by install(); while it is null, current() hands out the fallback.
PhotoLibrary *g_installed = nullptr;

// Runs `work` on a worker and hands its result to `done` on the main thread, unless `context` is
// gone by then.
template <class T>
void runThenDeliver(QObject *context, std::function<T()> work, std::function<void(const T &)> done)
{
    // The watcher deletes itself once finished, whether or not done runs.
    auto *watcher = new QFutureWatcher<T>();
    QPointer<QObject> guard(context);
    // guarded tells a missing context (always deliver) apart from a context destroyed since the
    // call (never deliver).
    const bool guarded = context != nullptr;
    QObject::connect(watcher, &QFutureWatcher<T>::finished, watcher, [watcher, guard, guarded, done] {
        watcher->deleteLater();
        if (guarded && !guard)
            return;
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(PhotoLibrary::decodePool(), std::move(work)));
}

bool isReadableImage(const QString &path)
{
    // Only the file's format is probed; no pixels are decoded.
    return !QImageReader::imageFormat(path).isEmpty();
}

// The photo workers: two of each kind, made on first use and deleted with the application object
// (each pool waits for the work it runs), so none runs on past the app; a later application object
// gets new ones.
struct PhotoPools {
    // Guards both pool pointers, which any thread may create or take.
    QMutex mutex;
    QThreadPool *decode = nullptr;
    QThreadPool *thumbnails = nullptr;
};

PhotoPools &photoPools()
{
    static PhotoPools pools;
    return pools;
}

void endPhotoPools()
{
    PhotoPools &pools = photoPools();
    std::unique_ptr<QThreadPool> decode, thumbnails;
    {
        QMutexLocker lock(&pools.mutex);
        // The pools are taken out under the lock but deleted as the unique_ptrs leave scope, after
        // the lock is released, so the wait for their running work does not hold the mutex.
        decode.reset(std::exchange(pools.decode, nullptr));
        thumbnails.reset(std::exchange(pools.thumbnails, nullptr));
    }
}

QThreadPool *photoPool(QThreadPool *PhotoPools::*kind, int expiryMs)
{
    PhotoPools &pools = photoPools();
    QMutexLocker lock(&pools.mutex);
    QThreadPool *&pool = pools.*kind;
    if (!pool) {
        // Registered only when neither pool exists, which is on first use and again after each
        // endPhotoPools, so each round adds it once.
        if (!pools.decode && !pools.thumbnails)
            qAddPostRoutine(endPhotoPools); // run once, by the application object's destructor
        pool = new QThreadPool;
        pool->setMaxThreadCount(2);
        // The decode pool passes -1, so its idle threads never expire; the thumbnail pool passes
        // 30000 ms.
        pool->setExpiryTimeout(expiryMs);
    }
    return pool;
}

// Thumbnails decoded at cell size, bounded by their pixel bytes (main thread only).
QCache<QString, QImage> &thumbnailCache()
{
    // The cost is in KiB, so the cache holds about 32 MiB of thumbnail pixels and evicts the least
    // recently used past that.
    static QCache<QString, QImage> cache(32 * 1024); // in KiB
    return cache;
}
} // namespace

PhotoLibrary *PhotoLibrary::current()
{
    if (g_installed)
        return g_installed;
    // Made on the first call with no library installed, and never deleted. Access is denied when
    // KELO_PHOTOS_ACCESS is "denied", in any letter case.
    static LocalPhotoLibrary *fallback = [] {
        auto *library = new LocalPhotoLibrary();
        library->setAccessDenied(qEnvironmentVariable("KELO_PHOTOS_ACCESS").compare(
                                     QLatin1String("denied"), Qt::CaseInsensitive) == 0);
        return library;
    }();
    return fallback;
}

void PhotoLibrary::install(PhotoLibrary *library)
{
    g_installed = library;
}

QString PhotoLibrary::picturesFolder()
{
    const QString configured = qEnvironmentVariable("KELO_PICTURES_DIR");
    if (!configured.isEmpty())
        return configured;
    // With no override, the "pictures" folder under the app's writable data location.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/pictures");
}

bool PhotoLibrary::isAssetUrl(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("assets-library"), Qt::CaseInsensitive) == 0;
}

QUrl PhotoLibrary::urlForRelativePath(const QString &relativePath)
{
    // The extension is upper-cased into both the path and the ext item, so "Trip/a.jpg" gives the
    // path /asset.JPG and ext JPG, with the relative path percent-encoded into id.
    const QString ext = QFileInfo(relativePath).suffix().toUpper();
    QUrl url;
    url.setScheme(QStringLiteral("assets-library"));
    url.setHost(QStringLiteral("asset"));
    url.setPath(QStringLiteral("/asset.") + ext);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"),
                       QString::fromLatin1(QUrl::toPercentEncoding(relativePath)));
    query.addQueryItem(QStringLiteral("ext"), ext);
    url.setQuery(query);
    return url;
}

QString PhotoLibrary::relativePathOfUrl(const QUrl &url)
{
    if (!isAssetUrl(url))
        return {};
    const QUrlQuery query(url);
    // The id is read in its encoded form and decoded once here, undoing the percent-encoding that
    // urlForRelativePath applied.
    return QUrl::fromPercentEncoding(query.queryItemValue(QStringLiteral("id"), QUrl::FullyEncoded).toLatin1());
}

QImage PhotoLibrary::decodeFullScreen(const QString &path)
{
    return decodeFitting(path, QSize(kFullScreenWidth, kFullScreenHeight));
}

QThreadPool *PhotoLibrary::decodePool()
{
    return photoPool(&PhotoPools::decode, -1);
}

QImage PhotoLibrary::decodeFitting(const QString &path, QSize pixelSize)
{
    return ImageDecoder::fromFile(path, pixelSize);
}

// ---- the folder

LocalPhotoLibrary::LocalPhotoLibrary(QString folder, QObject *parent)
    : PhotoLibrary(parent), m_folder(folder.isEmpty() ? picturesFolder() : std::move(folder))
{
}

QList<QUrl> LocalPhotoLibrary::listAssets(const QString &folder)
{
    QList<QUrl> out;
    const QDir root(folder);
    // An empty canonical path means the folder does not exist, so no assets are listed.
    const QString rootCanonical = root.canonicalPath();
    if (rootCanonical.isEmpty())
        return out;
    // The folder's own files come first (the empty album name), then each direct subfolder in name
    // order; deeper folders are not listed.
    QStringList albums{QString()};
    const QStringList subfolders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &sub : subfolders)
        albums.append(sub);
    // seen holds canonical paths across all albums, so a file reached again through a link in a
    // later album is left out.
    QSet<QString> seen;
    for (const QString &album : albums) {
        const QDir dir(album.isEmpty() ? folder : root.filePath(album));
        struct Item {
            QDateTime time;
            QString name;
            QString relative;
        };
        QList<Item> items;
        const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo &info : files) {
            // canonicalFilePath resolves links, so the inside-the-folder test is made on the real
            // location.
            const QString canonical = info.canonicalFilePath();
            // Inside the folder only, and each file once even when linked from several albums.
            if (canonical.isEmpty() || !canonical.startsWith(rootCanonical + QLatin1Char('/')) || seen.contains(canonical))
                continue;
            // Only regular files are opened: a link to a FIFO would hold the listing forever.
            if (!QFileInfo(canonical).isFile())
                continue;
            if (!isReadableImage(canonical))
                continue;
            seen.insert(canonical);
            items.append({info.lastModified(), info.fileName(),
                          album.isEmpty() ? info.fileName() : album + QLatin1Char('/') + info.fileName()});
        }
        // Within an album, oldest first, with ties broken by file name; the albums keep their own
        // order.
        std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
            return a.time != b.time ? a.time < b.time : a.name < b.name;
        });
        for (const Item &item : items)
            out.append(urlForRelativePath(item.relative));
    }
    return out;
}

QString LocalPhotoLibrary::pathForUrl(const QUrl &url) const
{
    const QString relative = relativePathOfUrl(url);
    // An absolute relative path is refused before the join, because QDir::filePath would return it
    // as it is and leave the folder.
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.startsWith(QLatin1Char('/')))
        return {};
    const QString rootCanonical = QDir(m_folder).canonicalPath();
    if (rootCanonical.isEmpty())
        return {};
    const QFileInfo info(QDir(rootCanonical).filePath(relative));
    const QString canonical = info.canonicalFilePath();
    // The resolved path must still lie under the root, so ".." segments or a link out of the
    // folder give an empty path, as does a missing file.
    if (canonical.isEmpty() || !canonical.startsWith(rootCanonical + QLatin1Char('/')) || !info.isFile())
        return {};
    return canonical;
}

void LocalPhotoLibrary::enumerateAssets(QObject *context, AssetsHandler done, std::function<void()> refused)
{
    const QString folder = m_folder;
    // A denied library or a missing folder answers refused on a later event-loop turn, never
    // during the call.
    if (m_denied || !QFileInfo(folder).isDir()) {
        QPointer<QObject> guard(context);
        QMetaObject::invokeMethod(this, [guard, refused] {
            if (guard && refused)
                refused();
        }, Qt::QueuedConnection);
        return;
    }
    // The folder is copied into the job so that the worker does not read the library object.
    runThenDeliver<QList<QUrl>>(context, [folder] { return listAssets(folder); },
                                [done](const QList<QUrl> &assets) {
                                    if (done)
                                        done(assets);
                                });
}

void LocalPhotoLibrary::assetForUrl(const QUrl &url, QObject *context, AssetHandler result,
                                    std::function<void()> failure)
{
    if (m_denied || !QFileInfo(m_folder).isDir()) {
        QPointer<QObject> guard(context);
        QMetaObject::invokeMethod(this, [guard, failure] {
            if (guard && failure)
                failure();
        }, Qt::QueuedConnection);
        return;
    }
    const QString path = pathForUrl(url);
    // A bad address or an unreadable file answers result(false) with a null image. A decode that
    // fails later still answers true with a null image.
    if (path.isEmpty() || !isReadableImage(path)) {
        QPointer<QObject> guard(context);
        QMetaObject::invokeMethod(this, [guard, result] {
            if (guard && result)
                result(false, QImage());
        }, Qt::QueuedConnection);
        return;
    }
    runThenDeliver<QImage>(context, [path] { return decodeFullScreen(path); },
                           [result](const QImage &image) {
                               if (result)
                                   result(true, image);
                           });
}

void LocalPhotoLibrary::thumbnail(const QUrl &url, QSize pixelSize, QObject *context, ImageHandler done)
{
    // A denied library gets an empty path, so it answers with a null image.
    const QString path = m_denied ? QString() : pathForUrl(url);
    // The key holds both the path and the size, for example "/p/a.jpg@200x200", so each cell size
    // is cached apart.
    const QString key = path + QLatin1Char('@') + QString::number(pixelSize.width()) + QLatin1Char('x')
        + QString::number(pixelSize.height());
    QImage cached;
    if (!path.isEmpty()) {
        if (const QImage *hit = thumbnailCache().object(key))
            cached = *hit;
    }
    // A cache hit or an empty path is answered on a later event-loop turn with the cached or null
    // image, so the answer always comes after the call returns.
    if (path.isEmpty() || !cached.isNull()) {
        QPointer<QObject> guard(context);
        QMetaObject::invokeMethod(this, [guard, done, cached] {
            if (guard && done)
                done(cached);
        }, Qt::QueuedConnection);
        return;
    }
    // Thumbnails have workers of their own, so that a screenful of them never holds up a
    // full-screen photo waiting on the shared ones.
    QThreadPool *pool = photoPool(&PhotoPools::thumbnails, 30000); // idle ones end, as in Qt's own pool
    // Shared by the worker and the finish handler. cancelThumbnails sets it, so a decode not yet
    // begun is skipped and a finished one is not delivered.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    // Several thumbnails may wait under one context, each with its own token.
    m_pendingThumbnails.insert(context, cancelled);
    auto *watcher = new QFutureWatcher<QImage>();
    QPointer<QObject> guard(context);
    QPointer<LocalPhotoLibrary> self(this);
    const bool guarded = context != nullptr;
    QObject::connect(watcher, &QFutureWatcher<QImage>::finished, watcher,
                     [watcher, guard, guarded, self, context, cancelled, done, key] {
                         watcher->deleteLater();
                         // self covers the library having been deleted before the watcher
                         // finishes; only this request's own token is removed.
                         if (self)
                             self->m_pendingThumbnails.remove(context, cancelled);
                         if (cancelled->load() || (guarded && !guard))
                             return;
                         const QImage image = watcher->result();
                         // Only non-null images are cached, each costing at least 1 KiB.
                         if (!image.isNull())
                             thumbnailCache().insert(key, new QImage(image),
                                                     qMax<qsizetype>(1, image.sizeInBytes() / 1024));
                         if (done)
                             done(image);
                     });
    watcher->setFuture(QtConcurrent::run(pool, [path, pixelSize, cancelled] {
        return cancelled->load() ? QImage() : decodeFitting(path, pixelSize);
    }));
}

void LocalPhotoLibrary::cancelThumbnails(QObject *context)
{
    // Every token waiting for the context is set. Decodes already running still finish, but their
    // results are dropped.
    const auto tokens = m_pendingThumbnails.values(context);
    for (const auto &token : tokens)
        token->store(true);
    m_pendingThumbnails.remove(context);
}

bool LocalPhotoLibrary::saveImage(const QImage &image)
{
    if (m_denied || image.isNull())
        return false;
    QDir dir(m_folder);
    // mkpath(".") creates the folder itself, with any missing parents.
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    // The name holds the local time to the second plus six characters of a fresh UUID, which tell
    // apart saves made within the same second.
    const QString name = QStringLiteral("IMG_%1_%2.jpg")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")),
                                  QUuid::createUuid().toString(QUuid::Id128).left(6));
    // Written as JPEG at quality 95; returns false when the write fails.
    return image.save(dir.filePath(name), "JPEG", 95);
}

} // namespace kelo
