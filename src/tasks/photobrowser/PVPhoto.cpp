/*
 * Loads one photo's image from the source it was made with and reports progress and the end of
 * loading through the notification center. loadUnderlyingImageAndNotify marks a load as running
 * and bumps m_loadGeneration. performLoadUnderlyingImageAndNotify then picks one path: an image in
 * memory, a library address, a local file decoded on the decode pool, a web download or an asset
 * request. Each path's answer is dropped unless its captured generation is still current;
 * otherwise it goes through setUnderlyingImage, which also keeps the image in PhotoImageStore
 * under m_imageSource, and then imageLoadingComplete. unloadUnderlyingImage and cancelAnyLoading
 * bump the generation, so a late answer changes nothing.
 */
#include "PVPhoto.h"

#include "base/NotificationCenter.h"
#include "photos/PhotoImageStore.h"
#include "photos/PhotoLibrary.h"
#include "photos/RemoteImageLoader.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

namespace kelo {

namespace {
// The old image is released on a worker only above this size. A 1024×1024 ARGB32 image is exactly
// 4 MiB, is not larger, and is released on the main thread.
constexpr qsizetype kReleaseOffThreadBytes = 4 * 1024 * 1024;
} // namespace

// A photo with no source is flagged as an empty image from the start.
PVPhoto::PVPhoto() : m_emptyImage(true) {}

PVPhoto::PVPhoto(const QImage &image) : m_image(image) {}

PVPhoto::PVPhoto(const QUrl &url) : m_photoURL(url) {}

// An asset photo takes its video flag from the asset; the target size is what the image manager is
// asked for later.
PVPhoto::PVPhoto(const PhotoAsset &asset, QSizeF targetSize)
    : m_asset(asset), m_hasAsset(true), m_assetTargetSize(targetSize), m_isVideo(asset.isVideo)
{
}

// A download or asset request still running for this photo is cancelled, and its image's store
// entry is removed.
PVPhoto::~PVPhoto()
{
    if (m_webOperation)
        RemoteImageLoader::shared()->cancel(m_webOperation);
    if (m_assetRequestId)
        PhotoImageManager::defaultManager()->cancelImageRequest(m_assetRequestId);
    PhotoImageStore::remove(m_imageSource);
}

PVPhotoPtr PVPhoto::share(PVPhoto *photo)
{
    // Deletion goes through deleteLater, so a record whose last holder lets go inside one of its
    // own callbacks is destroyed only once control is back in the event loop.
    return PVPhotoPtr(photo, &QObject::deleteLater);
}

PVPhotoPtr PVPhoto::photoWithImage(const QImage &image)
{
    return share(new PVPhoto(image));
}

PVPhotoPtr PVPhoto::photoWithURL(const QUrl &url)
{
    return share(new PVPhoto(url));
}

PVPhotoPtr PVPhoto::photoWithAsset(const PhotoAsset &asset, QSizeF targetSize)
{
    return share(new PVPhoto(asset, targetSize));
}

PVPhotoPtr PVPhoto::videoWithURL(const QUrl &url)
{
    auto photo = share(new PVPhoto());
    // setVideoURL marks the record as a video with no image of its own.
    photo->setVideoURL(url);
    return photo;
}

PVPhotoPtr PVPhoto::emptyPhoto()
{
    return share(new PVPhoto());
}

bool PVPhoto::respondsTo(Operation) const
{
    // Answers yes for each operation; a subclass can override this to narrow the set.
    return true;
}

void PVPhoto::setVideoURL(const QUrl &url)
{
    m_videoURL = url;
    // A video address makes the record a video and marks it as having no still image.
    m_isVideo = true;
    m_emptyImage = true;
}

void PVPhoto::setUnderlyingImage(const QImage &image)
{
    // A null image over a null image changes nothing and emits nothing, so repeated unloads stay
    // silent.
    if (image.isNull() && m_underlyingImage.isNull())
        return;
    // previous keeps the old pixels alive past the swap. isDetached() is true only when no other
    // QImage, such as m_image, shares that data, so only then does letting go of previous actually
    // free memory.
    QImage previous = std::exchange(m_underlyingImage, image);
    // The store entry is replaced on each change, so imageSource gives a new address for each new
    // image.
    PhotoImageStore::remove(m_imageSource);
    m_imageSource = PhotoImageStore::insert(image);
    // Giving back a full-size photo's memory (tens of MB) takes milliseconds: a page let go while
    // the student swipes would cost a frame, so the last holder lets go of it on a photo worker
    // (one that stays: starting a thread would wait on the memory map as long).
    if (previous.isDetached() && previous.sizeInBytes() > kReleaseOffThreadBytes)
        PhotoLibrary::decodePool()->start([released = std::move(previous)]() mutable { released = QImage(); });
    // Emitted after m_imageSource holds the new address, so a handler that reads imageSource sees
    // the new value.
    emit underlyingImageChanged();
}

void PVPhoto::loadUnderlyingImageAndNotify()
{
    // A second call while a load runs is ignored; the running load's end notice answers both
    // calls.
    if (m_loading)
        return;
    m_loading = true;
    // The new generation makes any earlier load that was not cancelled post nothing.
    ++m_loadGeneration;
    // An image that is already loaded completes at once, but the notice still comes on a later
    // turn.
    if (!m_underlyingImage.isNull()) {
        imageLoadingComplete();
        return;
    }
    performLoadUnderlyingImageAndNotify();
}

void PVPhoto::performLoadUnderlyingImageAndNotify()
{
    // Sources are tried in a fixed order: the image in memory, then the address, then the asset.
    if (!m_image.isNull()) {
        setUnderlyingImage(m_image);
        imageLoadingComplete();
    } else if (!m_photoURL.isEmpty()) {
        // Library addresses are checked before isLocalFile, so a library address is never read as
        // a plain file.
        if (PhotoLibrary::isAssetUrl(m_photoURL))
            loadFromLibrary();
        else if (m_photoURL.isLocalFile())
            loadFromFile(m_photoURL.toLocalFile());
        else
            loadFromWeb();
    } else if (m_hasAsset) {
        loadFromAsset();
    } else {
        // With no source, loading ends with a null image, which the browser's page treats as a
        // failed load.
        imageLoadingComplete();
    }
}

void PVPhoto::loadFromWeb()
{
    const quint64 generation = m_loadGeneration;
    QPointer<PVPhoto> self(this);
    m_webOperation = RemoteImageLoader::shared()->download(
        m_photoURL, this,
        [self](qint64 received, qint64 expected) {
            // Progress is posted only when the total size is known. For example, 512 of 2048 bytes
            // posts 0.25.
            if (self && expected >= 1)
                self->postProgress(double(float(received) / float(expected)));
        },
        [self, generation](const QImage &image) {
            // The answer is dropped if its photo has gone or has started another load since.
            if (!self || self->m_loadGeneration != generation)
                return;
            self->m_webOperation = 0;
            QImage shown = image;
            // A web image is only ever scaled down to the thumbnail size, keeping its aspect
            // ratio. For example, a 4000×3000 image for a 200×200 thumbnail becomes 200×150.
            if (self->m_thumbnailPixelSize.isValid() && !shown.isNull()
                && (shown.width() > self->m_thumbnailPixelSize.width()
                    || shown.height() > self->m_thumbnailPixelSize.height()))
                shown = shown.scaled(self->m_thumbnailPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            self->setUnderlyingImage(shown);
            self->imageLoadingComplete();
        });
}

void PVPhoto::loadFromFile(const QString &path)
{
    const quint64 generation = m_loadGeneration;
    // Without a thumbnail size, a file is decoded to fit the full-screen size.
    const QSize size = m_thumbnailPixelSize.isValid()
        ? m_thumbnailPixelSize
        : QSize(PhotoLibrary::kFullScreenWidth, PhotoLibrary::kFullScreenHeight);
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        // An answer that arrives after a cancel, an unload or a newer load is dropped.
        if (m_loadGeneration != generation || !m_loading)
            return;
        setUnderlyingImage(watcher->result());
        imageLoadingComplete();
    });
    // Each decode gets its own flag, so cancelling this load does not touch a decode left over
    // from an earlier load.
    m_fileDecodeDropped = std::make_shared<std::atomic_bool>(false);
    watcher->setFuture(QtConcurrent::run(PhotoLibrary::decodePool(), [path, size, dropped = m_fileDecodeDropped] {
        // A decode still queued when the flag is set returns a null image without reading the
        // file. A decode already running finishes, and the generation check drops its result.
        return dropped->load() ? QImage() : PhotoLibrary::decodeFitting(path, size);
    }));
}

void PVPhoto::loadFromLibrary()
{
    const quint64 generation = m_loadGeneration;
    QPointer<PVPhoto> self(this);
    // The thumbnail path and the full-size path share this handler. A failure clears the image, a
    // found image replaces it, and a miss keeps the current image; each case ends the load.
    auto answer = [self, generation](bool ok, bool found, const QImage &image) {
        if (!self || self->m_loadGeneration != generation || !self->m_loading)
            return;
        if (!ok)
            self->setUnderlyingImage(QImage());
        else if (found && !image.isNull())
            self->setUnderlyingImage(image);
        self->imageLoadingComplete();
    };
    PhotoLibrary *library = PhotoLibrary::current();
    // Grid thumbnails ask the library to decode at the thumbnail size, and a null thumbnail counts
    // as not found.
    if (m_thumbnailPixelSize.isValid()) {
        library->thumbnail(m_photoURL, m_thumbnailPixelSize, this,
                           [answer](const QImage &image) { answer(true, !image.isNull(), image); });
        return;
    }
    // The second callback is the failure path: it clears the image.
    library->assetForUrl(
        m_photoURL, this, [answer](bool found, const QImage &image) { answer(true, found, image); },
        [answer] { answer(false, false, QImage()); });
}

void PVPhoto::loadFromAsset()
{
    const quint64 generation = m_loadGeneration;
    QPointer<PVPhoto> self(this);
    // The request id is kept so that the destructor or cancelAnyLoading can cancel the request.
    m_assetRequestId = PhotoImageManager::defaultManager()->requestImageForAsset(
        m_asset, m_assetTargetSize, this,
        [self](double progress) {
            if (self)
                self->postProgress(progress);
        },
        [self, generation](const QImage &image) {
            if (!self || self->m_loadGeneration != generation)
                return;
            // The id is cleared before anything else, so a later cancel does not target a request
            // that has already finished.
            self->m_assetRequestId = 0;
            self->setUnderlyingImage(image);
            self->imageLoadingComplete();
        });
}

void PVPhoto::unloadUnderlyingImage()
{
    // A load still running would set the image again behind the browser's back: stop it.
    if (m_loading)
        cancelAnyLoading();
    // The flag is cleared and the generation bumped even when nothing was running. This also drops
    // an end notice that imageLoadingComplete has already scheduled.
    m_loading = false;
    ++m_loadGeneration;
    setUnderlyingImage(QImage());
}

void PVPhoto::cancelAnyLoading()
{
    // At most one load path is running, so the web download is checked first, then the asset
    // request, then the in-process decodes.
    if (m_webOperation) {
        RemoteImageLoader::shared()->cancel(m_webOperation);
        m_webOperation = 0;
        m_loading = false;
        ++m_loadGeneration;
    } else if (m_assetRequestId) {
        PhotoImageManager::defaultManager()->cancelImageRequest(m_assetRequestId);
        m_assetRequestId = 0;
        m_loading = false;
        ++m_loadGeneration;
    } else if (m_loading && (m_photoURL.isLocalFile() || PhotoLibrary::isAssetUrl(m_photoURL))) {
        // A decode already running cannot be stopped; its answer is dropped instead. A thumbnail
        // still waiting for a worker is not decoded at all.
        if (m_thumbnailPixelSize.isValid() && PhotoLibrary::isAssetUrl(m_photoURL))
            PhotoLibrary::current()->cancelThumbnails(this);
        if (m_fileDecodeDropped)
            m_fileDecodeDropped->store(true);
        // Whatever a running decode still does, the bumped generation makes its answer post
        // nothing.
        m_loading = false;
        ++m_loadGeneration;
    }
}

void PVPhoto::getVideoURL(std::function<void(const QUrl &)> completion)
{
    // Without a completion there is nobody to answer, so nothing is done.
    if (!completion)
        return;
    // A set video address is answered at once, inside this call. An asset video is handed to the
    // image manager, which may answer later. Any other photo gets an empty address.
    if (!m_videoURL.isEmpty()) {
        completion(m_videoURL);
    } else if (m_hasAsset && m_asset.isVideo) {
        PhotoImageManager::defaultManager()->requestPlayerItemForVideo(m_asset, this, completion);
    } else {
        completion(QUrl());
    }
}

void PVPhoto::imageLoadingComplete()
{
    // m_loading is cleared now, so a new load can start before the notice is posted.
    m_loading = false;
    const quint64 generation = m_loadGeneration;
    // Never inside the call that started the loading: the next turn of the main loop.
    QTimer::singleShot(0, this, [this, generation] {
        // An unload or a new load in the meantime changes the generation, and the notice is then
        // skipped.
        if (generation != m_loadGeneration)
            return;
        NotificationCenter::defaultCenter()->postNotificationName(
            QString::fromLatin1(PVPHOTO_LOADING_DID_END_NOTIFICATION), QVariant::fromValue<QObject *>(this));
    });
}

void PVPhoto::postProgress(double progress)
{
    // Progress goes out as a map holding the value and the photo.
    QVariantMap info;
    info.insert(QStringLiteral("progress"), progress);
    info.insert(QStringLiteral("photo"), QVariant::fromValue<QObject *>(this));
    NotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(PVPHOTO_PROGRESS_NOTIFICATION),
                                                              info);
}

} // namespace kelo
