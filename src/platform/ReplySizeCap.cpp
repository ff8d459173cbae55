#include "ReplySizeCap.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kelo::ReplySizeCap {

namespace {
const char *const kCutProperty = "kelo_replyTooLarge";

// What the transfer may hand the reply unread: the cap and a little more, so a body past the cap
// always shows as one before the transfer stops.
qint64 readAheadFor(qint64 maxBytes)
{
    return maxBytes + maxBytes / 64 + 1;
}

// Qt hands a reply's read buffer size only to a transfer that is already running, and a reply may
// start a transfer later than it is made, or start new ones: a form POST or an upload starts from
// a call Qt queues on the reply as it is made, and each redirect Qt follows starts a new transfer
// from a call queued as the redirect is announced. The size must reach a new transfer before its
// first bytes come: once the transfer thread has begun reading without it, it reads on for as
// long as bytes keep coming, and hears little of what the reply tells it meanwhile (its size, or
// an abort): a server on the same host then has most of a gigabyte read after a lag of 10 ms.
// So such a queued start is run at once and the size told right behind it, before the transfer
// thread can have sent its request, let alone read an answer. The size is told once more on the
// next turn, and as each transfer sends its request and as its answer's head comes in, in case a
// start came later than expected.
void tellReadBuffer(QNetworkReply *reply, qint64 bytes)
{
    if (!reply->isFinished())
        reply->setReadBufferSize(bytes);
}

void tellReadBufferLater(QNetworkReply *reply, qint64 bytes)
{
    QMetaObject::invokeMethod(reply, [reply, bytes] { tellReadBuffer(reply, bytes); }, Qt::QueuedConnection);
}

// Only where a start is known to be queued: running a reply's queued calls may also deliver what
// its transfer has already answered (a refused connection, say), and so its end, before whoever
// made the reply has connected to it.
void startAndTellReadBuffer(QNetworkReply *reply, qint64 bytes)
{
    QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
    tellReadBuffer(reply, bytes);
    tellReadBufferLater(reply, bytes);
}

// Whether Qt queued the reply's first start: a request with a body starts once the body is
// queued; one without starts as it is made.
bool startIsQueued(const QNetworkReply *reply)
{
    return reply->operation() == QNetworkAccessManager::PostOperation
           || reply->operation() == QNetworkAccessManager::PutOperation;
}
} // namespace

void prepare(QNetworkRequest &request)
{
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Asked for as it is: Qt inflates a packed body only when it asked for one itself, and it
    // inflates all the read buffer holds at once, so a body packed 36:1 would unpack hundreds of
    // megabytes past the cap before the reply could be cut. Our replies are small JSON and images
    // already packed; a body packed all the same stays the bytes it is, and the cap bounds them.
    request.setRawHeader("Accept-Encoding", "identity");
}

void watch(QNetworkReply *reply, qint64 maxBytes)
{
    if (!reply)
        return;
    const qint64 readAhead = readAheadFor(maxBytes);
    if (startIsQueued(reply)) {
        startAndTellReadBuffer(reply, readAhead);
    } else {
        tellReadBuffer(reply, readAhead); // the transfer is running already
        tellReadBufferLater(reply, readAhead);
    }
    // The redirect is announced long after the caller connected: its queued start is run at once.
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [reply, readAhead] { startAndTellReadBuffer(reply, readAhead); });
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [reply, readAhead] { tellReadBuffer(reply, readAhead); });
    const auto cutPast = [reply, maxBytes](qint64 size) {
        if (size <= maxBytes || wasCut(reply))
            return;
        reply->setProperty(kCutProperty, true);
        if (reply->isFinished())
            reply->skip(reply->bytesAvailable()); // too late to abort: leave nothing to read
        else
            reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cutPast, readAhead] {
        cutPast(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
        tellReadBuffer(reply, readAhead);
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
