#pragma once
// The huge-body fault: an image (or any reply) of `bytes` bytes streamed as the client reads it,
// so a test can offer a gigabyte without holding one. The body starts like a JPEG and is filler
// after that.
#include <QByteArray>
#include <QtGlobal>
#include <functional>

class QTcpSocket;

namespace kelo::fake {

// How the client learns where the body ends: its Content-Length, the connection closing, or the
// last of its chunks (Transfer-Encoding: chunked).
enum class HugeBodyFraming { Announced, UntilClose, Chunked };

// Writes the reply head and then the body in chunks while the client keeps reading; stops when
// the client goes. `written` is told each chunk's body bytes as they are handed to the socket.
void streamHugeBody(QTcpSocket *socket, qint64 bytes, HugeBodyFraming framing, const QByteArray &contentType,
                    std::function<void(qint64)> written);

} // namespace kelo::fake
