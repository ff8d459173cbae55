#include "RemoteImageLoader.h"

#include "ImageDecoder.h"
#include "ImageDownloadCap.h"
#include "PhotoLibrary.h"

#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace kelo {

RemoteImageLoader::RemoteImageLoader(QObject *parent) : QObject(parent)
{
    setMemoryLimitBytes(kDefaultMemoryBytes);
}

RemoteImageLoader::~RemoteImageLoader()
{
    const QList<int> running = m_operations.keys();
    for (int op : running)
        cancel(op);
}

RemoteImageLoader *RemoteImageLoader::shared()
{
    static RemoteImageLoader *loader = new RemoteImageLoader();
    return loader;
}

QNetworkAccessManager *RemoteImageLoader::network()
{
    if (!m_network)
        m_network = ImageDownloadCap::newManager(this);
    return m_network;
}

void RemoteImageLoader::setMemoryLimitBytes(qint64 bytes)
{
    m_memory.setMaxCost(int(qMax<qint64>(1, bytes / 1024)));
}

void RemoteImageLoader::clearMemory()
{
    m_memory.clear();
}

int RemoteImageLoader::download(const QUrl &url, QObject *context, Progress progress, Done done)
{
    const int id = m_next++;
    Operation op;
    op.url = url;
    op.context = context;
    op.guarded = context != nullptr;
    op.progress = std::move(progress);
    op.done = std::move(done);
    const QString key = url.toString(QUrl::FullyEncoded);
    if (const QImage *hit = m_memory.object(key)) {
        const QImage image = *hit;
        m_operations.insert(id, op);
        QTimer::singleShot(0, this, [this, id, image] { finish(id, image); });
        return id;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        m_operations.insert(id, op);
        QTimer::singleShot(0, this, [this, id] { finish(id, QImage()); });
        return id;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network()->get(request);
    op.reply = reply;
    m_operations.insert(id, op);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, id, reply](qint64 received, qint64 total) {
        const auto it = m_operations.constFind(id);
        if (it == m_operations.constEnd() || total < 1 || !it->progress)
            return;
        // Qt reports the bytes received as the total at the end when the size was never told.
        if (!reply->header(QNetworkRequest::ContentLengthHeader).isValid())
            return;
        if (it->guarded && !it->context)
            return;
        it->progress(received, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, id, reply, key] {
        reply->deleteLater();
        if (!m_operations.contains(id))
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || (status && status >= 400)) {
            finish(id, QImage());
            return;
        }
        const QByteArray bytes = reply->readAll();
        const std::shared_ptr<std::atomic_bool> cancelled = m_operations.value(id).cancelled;
        auto *watcher = new QFutureWatcher<QImage>(this);
        connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, id, key, cancelled] {
            watcher->deleteLater();
            const QImage image = watcher->result();
            // A page left behind while its decode ran: dropped, not kept in place of a wanted one.
            if (!image.isNull() && !cancelled->load())
                m_memory.insert(key, new QImage(image), int(qMax<qsizetype>(1, image.sizeInBytes() / 1024)));
            finish(id, image);
        });
        // On the photo workers, so a page's decode never waits behind unrelated work.
        watcher->setFuture(QtConcurrent::run(PhotoLibrary::decodePool(), [bytes, cancelled] {
            return cancelled->load() ? QImage() : ImageDecoder::fromData(bytes);
        }));
    });
    return id;
}

void RemoteImageLoader::cancel(int operation)
{
    const auto it = m_operations.find(operation);
    if (it == m_operations.end())
        return;
    QPointer<QNetworkReply> reply = it->reply;
    it->cancelled->store(true);
    m_operations.erase(it);
    if (reply)
        reply->abort();
}

void RemoteImageLoader::finish(int operation, const QImage &image)
{
    const auto it = m_operations.find(operation);
    if (it == m_operations.end())
        return; // cancelled
    const Operation op = *it;
    m_operations.erase(it);
    if (op.guarded && !op.context)
        return;
    if (op.done)
        op.done(image);
}

} // namespace kelo
