#include "ReplySizeCap.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace kelo::ReplySizeCap {

namespace {
const char *const kCutProperty = "kelo_replyTooLarge";

// What the transfer may hand the reply unread: the cap and a little more. A body past the cap then
// always shows as one before the transfer stops: a compressed body counts its unpacked bytes, and
// packing never grows data by more than a few bytes in a block, far less than this margin.
qint64 readAheadFor(qint64 maxBytes)
{
    return maxBytes + maxBytes / 64 + 1;
}
} // namespace

void prepare(QNetworkRequest &request)
{
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
}

void watch(QNetworkReply *reply, qint64 maxBytes)
{
    if (!reply)
        return;
    reply->setReadBufferSize(readAheadFor(maxBytes));
    const auto cutPast = [reply, maxBytes](qint64 size) {
        if (size <= maxBytes || wasCut(reply))
            return;
        reply->setProperty(kCutProperty, true);
        if (reply->isFinished())
            reply->skip(reply->bytesAvailable()); // too late to abort: leave nothing to read
        else
            reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cutPast] {
        cutPast(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    // Every batch the transfer hands over comes with readyRead; downloadProgress is held back to a
    // few a second and would leave a full buffer waiting.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, cutPast] { cutPast(reply->bytesAvailable()); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [cutPast](qint64 received, qint64 total) { cutPast(qMax(received, total)); });
}

bool wasCut(const QNetworkReply *reply)
{
    return reply && reply->property(kCutProperty).toBool();
}

} // namespace kelo::ReplySizeCap
