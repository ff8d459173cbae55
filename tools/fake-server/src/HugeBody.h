#pragma once
// The huge-body fault: an image (or any reply) of `bytes` bytes streamed as the client reads it,
// so a test can offer a gigabyte without holding one. The body starts like a JPEG and is filler
// after that; a gzip body is JSON-like text packed about 36:1 instead (just under the 40:1 at
// which Qt itself gives up inflating), and `bytes` is then its unpacked size.
#include <QByteArray>
#include <QtGlobal>
#include <functional>

class QTcpSocket;

namespace kelo::fake {

// How the client learns where the body ends: its Content-Length, the connection closing, or the
// last of its chunks (Transfer-Encoding: chunked).
enum class HugeBodyFraming { Announced, UntilClose, Chunked };

// Writes the reply head and then the body in chunks while the client keeps reading; stops when
// the client goes. `written` is told each chunk's body bytes as they are handed to the socket
// (packed bytes for a gzip body).
void streamHugeBody(QTcpSocket *socket, qint64 bytes, HugeBodyFraming framing, const QByteArray &contentType,
                    bool gzip, std::function<void(qint64)> written);

// The packed bytes of a gzip body that unpacks to `bytes`, and how many bytes one block of it
// unpacks to (the ratio of the packing).
qint64 gzipBodySize(qint64 bytes);
qint64 gzipBlockBytes();

} // namespace kelo::fake
