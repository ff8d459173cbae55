#pragma once
// A reply fed by the transport's worker (CurlWorker): it lives on the thread that asked for it,
// and every signal (metaDataChanged, readyRead, downloadProgress, uploadProgress, redirected,
// finished) comes on that thread. abort(), close() or deleting it ends the transfer at once and
// closes its connection. A reply answered from the manager's disk cache is one of these too.
#include "CurlTransfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <memory>

class QAbstractNetworkCache;

namespace kelo::transport {

class CurlReply : public QNetworkReply {
    Q_OBJECT
public:
    // Starts `transfer` (made from `request`). `cache` (may be null) keeps a GET's answer, and
    // answers it again when the server says the kept one is still good (304).
    CurlReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, std::shared_ptr<Transfer> transfer,
              QAbstractNetworkCache *cache, QObject *parent = nullptr);
    // A reply answered from `cachedData` (the cache's device, taken over) without the network.
    CurlReply(const QNetworkRequest &request, QIODevice *cachedData, const RawHeaders &headers, QObject *parent = nullptr);
    ~CurlReply() override;

    void abort() override;
    void close() override;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

    // Whether the transfer was ended because its body passed the cap.
    bool wasCut() const { return m_cut; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    void take();             // what the worker handed over, on this thread
    void setHead(int status, const QByteArray &reason, const RawHeaders &headers);
    void end(NetworkError error, const QString &text);
    void keepInCache();
    void detach();

    std::shared_ptr<Transfer> m_transfer;
    QAbstractNetworkCache *m_cache = nullptr;
    QList<QByteArray> m_chunks; // what has come and is not read yet
    qint64 m_available = 0;
    qint64 m_received = 0;
    qint64 m_expected = -1;
    bool m_cut = false;
};

} // namespace kelo::transport
