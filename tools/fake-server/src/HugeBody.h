#pragma once
// The huge and hostile replies: an image (or any reply) of `bytes` bytes streamed as the client
// reads it, so a test can offer a gigabyte without holding one, and heads that no client should
// take in whole. A body starts like a JPEG and is filler after that; a gzip body is JSON-like text
// packed about 36:1 instead (just under the 40:1 at which Qt itself gives up inflating), and
// `bytes` is then its unpacked size.
#include <QByteArray>
#include <QtGlobal>
#include <functional>

class QTcpSocket;

namespace kelo::fake {

// The shape of the reply: a body whose end the client learns from its Content-Length, from the
// connection closing or from the last of its chunks; or a hostile head: header lines without end,
// a megabyte of header lines before a small body, or a chunked body whose first chunk-size line
// never ends (an extension without end).
enum class HugeBodyFraming { Announced, UntilClose, Chunked, EndlessHead, HeadBlock, EndlessChunkLine };

// Writes the reply head and then the rest while the client keeps reading (or, with `trickleMs`,
// one byte every trickleMs); stops when the client goes. `written` is told the bytes past the
// status line and first headers as they are handed to the socket (packed bytes for a gzip body).
void streamHugeBody(QTcpSocket *socket, qint64 bytes, HugeBodyFraming framing, const QByteArray &contentType,
                    bool gzip, int trickleMs, std::function<void(qint64)> written);

// The packed bytes of a gzip body that unpacks to `bytes`, and how many bytes one block of it
// unpacks to (the ratio of the packing).
qint64 gzipBodySize(qint64 bytes);
qint64 gzipBlockBytes();

} // namespace kelo::fake
