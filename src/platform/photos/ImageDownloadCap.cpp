#include "ImageDownloadCap.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace kelo::ImageDownloadCap {

namespace {
const char *const kCutProperty = "kelo_imageTooLarge";
} // namespace

void watch(QNetworkReply *reply, qint64 maxBytes)
{
    if (!reply)
        return;
    const auto cutPast = [reply, maxBytes](qint64 size) {
        if (size > maxBytes && !reply->property(kCutProperty).toBool()) {
            reply->setProperty(kCutProperty, true);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cutPast] {
        cutPast(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [cutPast](qint64 received, qint64 total) { cutPast(qMax(received, total)); });
}

bool wasCut(const QNetworkReply *reply)
{
    return reply && reply->property(kCutProperty).toBool();
}

} // namespace kelo::ImageDownloadCap
