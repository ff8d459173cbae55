#pragma once
// The phone's photo library as this app stands it in: a pictures folder on disk. Its root and each
// first-level subfolder are the albums; an asset is an image file Qt can read, addressed as
// "assets-library://asset/asset.<ext>?id=<percent-encoded path relative to the folder>&ext=<ext>".
// Every answer comes on the main thread; decoding runs on workers.
#include <QImage>
#include <QList>
#include <QObject>
#include <QMultiHash>
#include <atomic>
#include <memory>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>

class QThreadPool;

namespace kelo {

class PhotoLibrary : public QObject {
    Q_OBJECT
public:
    // Each album's assets, oldest first, the albums one after the other (root first, then the
    // subfolders by name). Each file is listed once.
    using AssetsHandler = std::function<void(const QList<QUrl> &assets)>;
    // found: the address names an asset; image: its full-screen image (null when it cannot be read).
    using AssetHandler = std::function<void(bool found, const QImage &image)>;
    using ImageHandler = std::function<void(const QImage &image)>;

    // The size every full-screen image fits into (pixels, never enlarged); uploads use it too.
    static constexpr int kFullScreenWidth = 750;
    static constexpr int kFullScreenHeight = 1334;

    using QObject::QObject;

    // The enumeration: `done` with every asset, or `refused` when the library cannot be read (no
    // folder, or access denied). Neither runs after `context` is gone.
    virtual void enumerateAssets(QObject *context, AssetsHandler done, std::function<void()> refused) = 0;
    // The lookup of one address: `result` with the asset's full-screen image, or with found false
    // for an address that names no asset; `failure` when the library cannot be read.
    virtual void assetForUrl(const QUrl &url, QObject *context, AssetHandler result,
                             std::function<void()> failure) = 0;
    // The asset decoded to fit `pixelSize` (a thumbnail), null when it cannot be read.
    virtual void thumbnail(const QUrl &url, QSize pixelSize, QObject *context, ImageHandler done) = 0;
    // Forgets the thumbnails `context` asked for that have not been answered: those still waiting
    // for a worker are not decoded, and none is answered. A grid scrolled fast through a large
    // album would otherwise keep the workers busy with cells long gone.
    virtual void cancelThumbnails(QObject *context) { Q_UNUSED(context); }
    // Adds an image to the library (the share sheet's "保存图片"); true when it was written.
    virtual bool saveImage(const QImage &image) = 0;

    // The library the screens use: the folder of picturesFolder() unless one was installed (not
    // owned; nullptr goes back to the default).
    static PhotoLibrary *current();
    static void install(PhotoLibrary *library);
    // KELO_PICTURES_DIR, else "pictures" under the app's data folder.
    static QString picturesFolder();

    // --- addresses
    static bool isAssetUrl(const QUrl &url); // scheme "assets-library", any case
    static QUrl urlForRelativePath(const QString &relativePath);
    // The id of an asset address (the relative path), empty when the address has none.
    static QString relativePathOfUrl(const QUrl &url);

    // --- decoding (any thread, through ImageDecoder): EXIF turn applied; null when unreadable or
    // when the header claims more pixels than may be decoded
    static QImage decodeFullScreen(const QString &path);
    // Decoded straight at the size that fits `pixelSize` (keeping the aspect ratio, never enlarged).
    static QImage decodeFitting(const QString &path, QSize pixelSize);
    // The workers that decode full-screen photos: two that stay, so a page's decode lands on a
    // thread whose memory is already in place instead of on a cold one of the shared pool. They
    // end with the application object.
    static QThreadPool *decodePool();
};

// The pictures folder. "denied" refuses every request as a phone does when the student has not
// allowed access (KELO_PHOTOS_ACCESS=denied sets it for the demo).
class LocalPhotoLibrary : public PhotoLibrary {
    Q_OBJECT
public:
    explicit LocalPhotoLibrary(QString folder = QString(), QObject *parent = nullptr);

    QString folder() const { return m_folder; }
    void setAccessDenied(bool denied) { m_denied = denied; }
    bool isAccessDenied() const { return m_denied; }

    void enumerateAssets(QObject *context, AssetsHandler done, std::function<void()> refused) override;
    void assetForUrl(const QUrl &url, QObject *context, AssetHandler result,
                     std::function<void()> failure) override;
    void thumbnail(const QUrl &url, QSize pixelSize, QObject *context, ImageHandler done) override;
    void cancelThumbnails(QObject *context) override;
    bool saveImage(const QImage &image) override;

    // The file an address names: an existing image file inside the folder (canonical paths, so
    // "../" and links out of it are refused), else empty.
    QString pathForUrl(const QUrl &url) const;
    // The listing itself (blocking; enumerateAssets runs it on a worker).
    static QList<QUrl> listAssets(const QString &folder);

private:
    QString m_folder;
    bool m_denied = false;
    // Requests not answered yet, by who asked: set, a request is skipped and not answered.
    QMultiHash<QObject *, std::shared_ptr<std::atomic_bool>> m_pendingThumbnails;
};

} // namespace kelo
