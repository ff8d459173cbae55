#pragma once
// One photo of the photo browser: where its image comes from (an image in memory, a file or web
// address, a library address, a library asset at a size), loading it off the main thread and
// telling the browser, its pages and its grid how it goes through the two notifications
// PVPHOTO_PROGRESS_NOTIFICATION ({"progress", "photo"}) and PVPHOTO_LOADING_DID_END_NOTIFICATION
// (the photo), the latter always on a later turn of the main loop than the call that started it.
//
// Records are shared: the browser's caches, its pages and its grid cells each hold a PVPhotoPtr.
#include "photos/PhotoImageManager.h"

#include <QImage>
#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <atomic>
#include <functional>
#include <memory>

namespace kelo {

class PVPhoto;
using PVPhotoPtr = QSharedPointer<PVPhoto>;

class PVPhoto : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the browser's delegate")
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY underlyingImageChanged)
    Q_PROPERTY(QString caption READ caption CONSTANT)
    Q_PROPERTY(bool isVideo READ isVideo CONSTANT)
public:
    // The optional operations of the photo protocol; callers ask before using one.
    enum class Operation { GetVideoURL, Caption, CancelAnyLoading, EmptyImage, IsVideo };

    PVPhoto(); // no source: emptyImage
    explicit PVPhoto(const QImage &image);
    explicit PVPhoto(const QUrl &url);
    PVPhoto(const PhotoAsset &asset, QSizeF targetSize);
    ~PVPhoto() override;

    static PVPhotoPtr photoWithImage(const QImage &image);
    static PVPhotoPtr photoWithURL(const QUrl &url);
    static PVPhotoPtr photoWithAsset(const PhotoAsset &asset, QSizeF targetSize);
    static PVPhotoPtr videoWithURL(const QUrl &url);
    static PVPhotoPtr emptyPhoto();
    // Shares a record made here (deleted later on the main loop when the last holder lets go).
    static PVPhotoPtr share(PVPhoto *photo);

    virtual bool respondsTo(Operation operation) const;

    // --- loading (main thread)
    virtual void loadUnderlyingImageAndNotify();
    virtual void performLoadUnderlyingImageAndNotify();
    // Drops the image and stops a running load: nothing of it is posted any more.
    virtual void unloadUnderlyingImage();
    virtual void cancelAnyLoading();
    QImage underlyingImage() const { return m_underlyingImage; }
    void setUnderlyingImage(const QImage &image);
    bool isLoading() const { return m_loading; }
    // The image as an address for QML (image://pvphoto/…), empty without an image.
    QString imageSource() const { return m_imageSource; }

    // Grid thumbnails: library and file sources decode straight at this pixel size.
    void setThumbnailPixelSize(QSize size) { m_thumbnailPixelSize = size; }
    QSize thumbnailPixelSize() const { return m_thumbnailPixelSize; }

    virtual void getVideoURL(std::function<void(const QUrl &)> completion);

    // --- plain accessors
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    bool emptyImage() const { return m_emptyImage; }
    void setEmptyImage(bool empty) { m_emptyImage = empty; }
    bool isVideo() const { return m_isVideo; }
    void setIsVideo(bool video) { m_isVideo = video; }
    QImage image() const { return m_image; }
    QUrl photoURL() const { return m_photoURL; }
    PhotoAsset asset() const { return m_asset; }
    QSizeF assetTargetSize() const { return m_assetTargetSize; }
    QUrl videoURL() const { return m_videoURL; }
    void setVideoURL(const QUrl &url);

signals:
    void underlyingImageChanged();

protected:
    void imageLoadingComplete();
    void postProgress(double progress);

private:
    void loadFromWeb();
    void loadFromFile(const QString &path);
    void loadFromLibrary();
    void loadFromAsset();

    QImage m_image;
    QUrl m_photoURL;
    PhotoAsset m_asset;
    bool m_hasAsset = false;
    QSizeF m_assetTargetSize;
    QUrl m_videoURL;
    QString m_caption;
    bool m_emptyImage = false;
    bool m_isVideo = false;
    QImage m_underlyingImage;
    QString m_imageSource;
    QSize m_thumbnailPixelSize;

    bool m_loading = false;
    quint64 m_loadGeneration = 0; // a load whose generation is no longer current posts nothing
    int m_webOperation = 0;
    int m_assetRequestId = 0;
    std::shared_ptr<std::atomic_bool> m_fileDecodeDropped; // set: a file decode not started is skipped
};

} // namespace kelo
