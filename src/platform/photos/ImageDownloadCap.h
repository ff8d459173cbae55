#pragma once
// The caps of every image download (the photo browser's loader and QML's images alike): both fetch
// through a manager made here, on the transport that bounds every transfer (CurlNetworkAccessManager):
// a body past kMaxImageBytes is cut as it comes, and a transfer gets kImageTimeLimitMs in all. An
// image whose header claims more pixels than ImageDecoder allows is refused before anything decodes
// it (a PNG of a few megabytes can claim 30000 x 30000).
#include <QtGlobal>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

namespace kelo::ImageDownloadCap {

// A full-size camera photo is a few MB; nothing the screens show comes near this.
inline constexpr qint64 kMaxImageBytes = 10 * 1024 * 1024;
// However an image comes (slowly, a byte at a time, or not at all), its transfer ends by then.
inline constexpr int kImageTimeLimitMs = 30000;

// A manager (on the calling thread) whose every reply is capped as above.
QNetworkAccessManager *newManager(QObject *parent);

// Watches `reply` (on its thread) and refuses it once its header claims too many pixels. Called as
// the reply is made, before anyone else connects to it: a header first judged when the reply
// finishes has its bytes dropped before the other receivers of `finished` read them, so they find
// no picture.
void watch(QNetworkReply *reply);
// Whether `reply` was cut (or emptied) for its size in bytes or pixels.
bool wasCut(const QNetworkReply *reply);

} // namespace kelo::ImageDownloadCap
