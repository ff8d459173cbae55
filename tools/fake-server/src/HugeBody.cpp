#include "HugeBody.h"

#include <QPointer>
#include <QTcpSocket>
#include <memory>

namespace kelo::fake {

namespace {
constexpr qint64 kChunk = 256 * 1024;
} // namespace

void streamHugeBody(QTcpSocket *socket, qint64 bytes, HugeBodyFraming framing, const QByteArray &contentType,
                    std::function<void(qint64)> written)
{
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\n";
    if (framing == HugeBodyFraming::Announced)
        head += "Content-Length: " + QByteArray::number(bytes) + "\r\n";
    else if (framing == HugeBodyFraming::Chunked)
        head += "Transfer-Encoding: chunked\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    const bool chunked = framing == HugeBodyFraming::Chunked;
    auto left = std::make_shared<qint64>(bytes);
    auto first = std::make_shared<bool>(true);
    QPointer<QTcpSocket> guarded(socket);
    auto more = std::make_shared<std::function<void()>>();
    *more = [guarded, left, first, written, chunked] {
        // Only what the client drains is topped up: the memory stays one chunk or two.
        while (guarded && guarded->state() == QAbstractSocket::ConnectedState && *left > 0
               && guarded->bytesToWrite() < kChunk) {
            QByteArray chunk(qMin(kChunk, *left), '\0');
            if (std::exchange(*first, false))
                chunk.replace(0, 4, "\xFF\xD8\xFF\xE0");
            *left -= chunk.size();
            if (chunked)
                guarded->write(QByteArray::number(chunk.size(), 16) + "\r\n");
            guarded->write(chunk);
            if (chunked)
                guarded->write(*left > 0 ? QByteArray("\r\n") : QByteArray("\r\n0\r\n\r\n"));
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
