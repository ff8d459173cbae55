#pragma once
// Downloads of single images by address, for the photo browser: progress while the size is known,
// one final image (null on failure), cancel by number, and a memory cache bounded by pixel bytes.
// A download past ImageDownloadCap's bytes or time is cut; decoding runs on a worker through ImageDecoder
// (EXIF turn, header size cap), and a cancelled download still waiting for its decode is not
// decoded. Every answer comes on the main thread. The QML image loader (RemoteImageCache) stays
// the road for plain image views.
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace kelo {

class RemoteImageLoader : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(qint64 received, qint64 expected)>;
    using Done = std::function<void(const QImage &image)>;

    static constexpr qint64 kDefaultMemoryBytes = 64 * 1024 * 1024;

    explicit RemoteImageLoader(QObject *parent = nullptr);
    ~RemoteImageLoader() override;

    // The loader the photo records use (main thread).
    static RemoteImageLoader *shared();

    // Starts a download; returns its number (never 0). A cached image answers on the next turn
    // without progress. Nothing is called after cancel() or after `context` is gone.
    int download(const QUrl &url, QObject *context, Progress progress, Done done);
    void cancel(int operation);
    bool isRunning(int operation) const { return m_operations.contains(operation); }

    void clearMemory();
    void setMemoryLimitBytes(qint64 bytes);
    int memoryCount() const { return m_memory.count(); }
    qint64 memoryBytes() const { return qint64(m_memory.totalCost()) * 1024; }

private:
    struct Operation {
        QUrl url;
        QPointer<QObject> context;
        bool guarded = false;
        Progress progress;
        Done done;
        QPointer<QNetworkReply> reply;
        std::shared_ptr<std::atomic_bool> cancelled = std::make_shared<std::atomic_bool>(false);
    };
    void finish(int operation, const QImage &image);
    QNetworkAccessManager *network();

    QNetworkAccessManager *m_network = nullptr;
    QHash<int, Operation> m_operations;
    QCache<QString, QImage> m_memory; // cost in KiB
    int m_next = 1;
};

} // namespace kelo
