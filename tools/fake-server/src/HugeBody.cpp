#include "HugeBody.h"

#include <QPointer>
#include <QTcpSocket>
#include <memory>

namespace kelo::fake {

namespace {
constexpr qint64 kChunk = 256 * 1024;
} // namespace

void streamHugeBody(QTcpSocket *socket, qint64 bytes, bool announced, std::function<void(qint64)> written)
{
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n";
    if (announced)
        head += "Content-Length: " + QByteArray::number(bytes) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    auto left = std::make_shared<qint64>(bytes);
    auto first = std::make_shared<bool>(true);
    QPointer<QTcpSocket> guarded(socket);
    auto more = std::make_shared<std::function<void()>>();
    *more = [guarded, left, first, written] {
        // Only what the client drains is topped up: the memory stays one chunk or two.
        while (guarded && guarded->state() == QAbstractSocket::ConnectedState && *left > 0
               && guarded->bytesToWrite() < kChunk) {
            QByteArray chunk(qMin(kChunk, *left), '\0');
            if (std::exchange(*first, false))
                chunk.replace(0, 4, "\xFF\xD8\xFF\xE0");
            *left -= chunk.size();
            guarded->write(chunk);
            if (written)
                written(chunk.size());
        }
        if (guarded && *left == 0)
            guarded->disconnectFromHost();
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [more] { (*more)(); });
    (*more)();
}

} // namespace kelo::fake
