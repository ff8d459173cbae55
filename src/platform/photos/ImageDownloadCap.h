#pragma once
// The byte cap of every image download (the photo browser's loader and QML's images alike), as the
// API client caps its replies: a reply that announces or delivers more is aborted, never read whole.
#include <QtGlobal>

class QNetworkReply;

namespace kelo::ImageDownloadCap {

// A full-size camera photo is a few MB; nothing the screens show comes near this.
inline constexpr qint64 kMaxImageBytes = 10 * 1024 * 1024;

// Watches `reply` (on its thread) and aborts it once its length or its received bytes pass `maxBytes`.
void watch(QNetworkReply *reply, qint64 maxBytes = kMaxImageBytes);
// Whether `reply` was aborted for its size.
bool wasCut(const QNetworkReply *reply);

} // namespace kelo::ImageDownloadCap
