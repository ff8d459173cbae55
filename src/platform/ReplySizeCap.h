#pragma once
// The byte cap of a reply that is read only once it has finished (the API's answers, every image).
// A check on downloadProgress alone comes too late: Qt's transfer thread reads ahead without bound
// while that signal waits for the reply's thread (tens of megabytes past the cap on loopback,
// gigabytes when that thread is busy), and a fast chunked body is read whole before the reply hears
// of any of it. So the transfer may hand the reply only a little more than the cap (its read
// buffer), and the reply is aborted as soon as what it holds, or the length it announces, passes
// the cap: no reply ever holds much more than its cap, nor its transfer thread more than that
// again, waiting for the reply to take it. That holds for every transfer of the reply (a POST's,
// and the new one each redirect starts), and for a packed body, which is never unpacked: the body
// is asked for as it is, so the cap counts the bytes that come. An abort ends the transfer and
// closes its connection, so the requests behind it are not held up.
#include <QtGlobal>

class QNetworkReply;
class QNetworkRequest;

namespace kelo::ReplySizeCap {

// Keeps the request on HTTP/1.1 and asks for the body unpacked. Qt's HTTP/2 takes in every stream
// as fast as the server sends, whatever the reply's read buffer, so only HTTP/1.1 lets the cap
// bound what a reply holds; and Qt unpacks a body it asked to be packed in one go, past any cap.
void prepare(QNetworkRequest &request);

// Watches `reply` (on its thread) and aborts it once its length or what it holds passes
// `maxBytes`. Called right after the request is sent, before anyone reads from the reply; the
// reply must not be read before it finishes, since its read buffer is what bounds it.
void watch(QNetworkReply *reply, qint64 maxBytes);

// Whether watch() aborted `reply` for its size.
bool wasCut(const QNetworkReply *reply);

} // namespace kelo::ReplySizeCap
