#pragma once
// The huge-body fault: an image (or any reply) of `bytes` bytes streamed as the client reads it,
// so a test can offer a gigabyte without holding one. The body starts like a JPEG and is filler
// after that.
#include <QtGlobal>
#include <functional>

class QTcpSocket;

namespace kelo::fake {

// Writes the reply head (with Content-Length when `announced`, else closing the connection ends
// the body) and then the body in chunks while the client keeps reading; stops when the client
// goes. `written` is told each chunk's size as it is handed to the socket.
void streamHugeBody(QTcpSocket *socket, qint64 bytes, bool announced, std::function<void(qint64)> written);

} // namespace kelo::fake
