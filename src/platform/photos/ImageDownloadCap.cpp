#include "ImageDownloadCap.h"

#include "ImageDecoder.h"
#include "network/CurlNetworkAccessManager.h"

#include <QNetworkReply>
#include <memory>

namespace kelo::ImageDownloadCap {

namespace {
const char *const kCutProperty = "kelo_imageTooLarge";

// The header is judged once early, when this much has come in (every format puts its size near the
// start; a picture smaller than this cannot claim enough pixels to matter), and else at the end.
// Judging fewer bytes than a header needs only makes the readers complain in the log.
constexpr qint64 kEarlyJudgeBytes = 64 * 1024;

struct HeaderWatch {
    bool triedEarly = false;
    bool judged = false;
};

void markCut(QNetworkReply *reply) { reply->setProperty(kCutProperty, true); }

class ImageNetworkAccessManager : public CurlNetworkAccessManager {
public:
    explicit ImageNetworkAccessManager(QObject *parent) : CurlNetworkAccessManager(parent)
    {
        setMaxReplyBytes(kMaxImageBytes);
        setTimeLimitMs(kImageTimeLimitMs);
        setPool(Pool::Pictures); // never in the API's way
    }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        QNetworkReply *reply = CurlNetworkAccessManager::createRequest(op, request, outgoingData);
        watch(reply);
        return reply;
    }
};
} // namespace

QNetworkAccessManager *newManager(QObject *parent)
{
    return new ImageNetworkAccessManager(parent);
}

void watch(QNetworkReply *reply)
{
    if (!reply)
        return;
    // Nobody reads an image reply before it finishes, so what has come in is what is available.
    auto header = std::make_shared<HeaderWatch>();
    const auto judge = [reply, header](bool last) {
        const qint64 available = reply->bytesAvailable();
        if (header->judged || wasCut(reply) || reply->error() != QNetworkReply::NoError
            || (!last && (header->triedEarly || available < kEarlyJudgeBytes)))
            return;
        header->triedEarly = true;
        const ImageDecoder::HeaderVerdict verdict = ImageDecoder::judgeHeader(reply->peek(available));
        if (verdict == ImageDecoder::HeaderVerdict::Unknown)
            return;
        header->judged = true;
        if (verdict == ImageDecoder::HeaderVerdict::Refused) {
            markCut(reply);
            if (last)
                reply->skip(available); // finished: too late to abort, so nothing is left to decode
            else
                reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [judge] { judge(false); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [judge] { judge(true); });
}

bool wasCut(const QNetworkReply *reply)
{
    return reply && (reply->property(kCutProperty).toBool() || CurlNetworkAccessManager::wasCut(reply));
}

} // namespace kelo::ImageDownloadCap
