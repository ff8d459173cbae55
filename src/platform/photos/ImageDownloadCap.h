#pragma once
// The caps of every image download (the photo browser's loader and QML's images alike), as the API
// client caps its replies: a reply that announces or delivers more bytes than the cap is aborted,
// never read whole, and one whose header claims more pixels than ImageDecoder allows is refused
// before anything decodes it (a PNG of a few megabytes can claim 30000 x 30000).
#include <QtGlobal>

class QNetworkReply;
class QNetworkRequest;

namespace kelo::ImageDownloadCap {

// A full-size camera photo is a few MB; nothing the screens show comes near this.
inline constexpr qint64 kMaxImageBytes = 10 * 1024 * 1024;

// Readies an image request for watch() (see ReplySizeCap::prepare).
void prepare(QNetworkRequest &request);
// Watches `reply` (on its thread) and aborts it once its length or the bytes it holds pass
// `maxBytes` (the transfer never reads far ahead of it: ReplySizeCap), or once its header claims
// too many pixels. Called right after the request is sent and before anyone else connects to the
// reply: a header first judged when the reply finishes has its bytes dropped before the other
// receivers of `finished` read them, so they find no picture.
void watch(QNetworkReply *reply, qint64 maxBytes = kMaxImageBytes);
// Whether `reply` was aborted (or emptied) for its size in bytes or pixels.
bool wasCut(const QNetworkReply *reply);

} // namespace kelo::ImageDownloadCap
