#pragma once
// The JPEG an upload sends for a picture, at full quality; empty when JPEG cannot hold it (a side
// past 65,500 pixels). JPEG keeps no transparency: a picture with some is laid on white first, as
// the screens show it, where the encoder alone would turn its clear parts black. Any thread.
#include <QByteArray>
#include <QImage>

namespace ZRWebClient {

QByteArray uploadJpeg(const QImage &image);

} // namespace ZRWebClient
