#pragma once
// The Photos image manager as this app stands it in: sized requests for library assets with
// progress, cancelled by number, and the playable address of a video asset. Answers come on the
// main thread. It is only reached by photo records made from an asset.
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QUrl>
#include <functional>

namespace kelo {

// A library asset as the manager hands it out.
struct PhotoAsset {
    QUrl url;              // its library address
    bool isVideo = false;  // the media type
    QUrl videoUrl;         // a video's playable file
    bool operator==(const PhotoAsset &) const = default;
};

class PhotoImageManager : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(double progress)>;
    using Result = std::function<void(const QImage &image)>;

    using QObject::QObject;
    static PhotoImageManager *defaultManager();

    // Aspect-fit decode of the asset into targetSize (pixels); returns the request number (> 0).
    int requestImageForAsset(const PhotoAsset &asset, QSizeF targetSize, QObject *context, Progress progress,
                             Result result);
    void cancelImageRequest(int requestId);
    // The playable address of a video asset, or an empty one.
    void requestPlayerItemForVideo(const PhotoAsset &asset, QObject *context, std::function<void(const QUrl &)> result);

private:
    QHash<int, bool> m_live;
    int m_next = 1;
};

} // namespace kelo
