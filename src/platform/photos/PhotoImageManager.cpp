/*
 * Serves sized image requests for library assets by asking the current PhotoLibrary for a
 * thumbnail. Each request is tracked by number in m_live, so a cancel only drops the number and
 * the later answer is then ignored. A video request is answered from a zero-delay timer with the
 * asset's playable address.
 */
#include "PhotoImageManager.h"

#include "PhotoLibrary.h"

#include <QPointer>
#include <QTimer>

namespace kelo {

PhotoImageManager *PhotoImageManager::defaultManager()
{
    // Made on the first call, with no parent, and never deleted.
    static PhotoImageManager *manager = new PhotoImageManager();
    return manager;
}

int PhotoImageManager::requestImageForAsset(const PhotoAsset &asset, QSizeF targetSize, QObject *context,
                                            Progress progress, Result result)
{
    // Numbers start at 1 and only increase, so each request has its own.
    const int id = m_next++;
    m_live.insert(id, true);
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    if (progress)
        progress(0.0);
    // An invalid or empty target asks for the library's full-screen size instead.
    const QSize pixels = targetSize.isValid() && !targetSize.isEmpty()
        ? targetSize.toSize()
        : QSize(PhotoLibrary::kFullScreenWidth, PhotoLibrary::kFullScreenHeight);
    PhotoLibrary::current()->thumbnail(asset.url, pixels, this,
                                       [this, id, guard, guarded, progress, result](const QImage &image) {
                                           // take() removes the entry, so each answer runs at most
                                           // once. A cancelled number or a destroyed context stops
                                           // it here, before even the final progress call.
                                           if (!m_live.take(id) || (guarded && !guard))
                                               return;
                                           if (progress)
                                               progress(1.0);
                                           if (result)
                                               result(image);
                                       });
    return id;
}

void PhotoImageManager::cancelImageRequest(int requestId)
{
    m_live.remove(requestId);
}

void PhotoImageManager::requestPlayerItemForVideo(const PhotoAsset &asset, QObject *context,
                                                  std::function<void(const QUrl &)> result)
{
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    const QUrl url = asset.isVideo ? asset.videoUrl : QUrl();
    // Answered on a later event-loop turn, so the result always comes after the call returns. An
    // asset that is not a video gives an empty address.
    QTimer::singleShot(0, this, [guard, guarded, result, url] {
        if ((guarded && !guard) || !result)
            return;
        result(url);
    });
}

} // namespace kelo
