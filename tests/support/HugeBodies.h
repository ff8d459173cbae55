#pragma once
// The bodies a hostile server's gigabyte replies come in, for the byte-cap tests and benchmark,
// and a fake server on a thread of its own to send them: one on the test's own thread sends only
// as fast as that thread lets it, and would spare the client the flood a real server sends.
#include "FakeServer.h"

#include <QThread>
#include <functional>

namespace kelo::test {

// The bodies a hostile server's gigabyte replies come in, for the byte-cap tests: each is a
// gigabyte on the wire; a gzip one (chunked) unpacks to 36 times that.
enum class HugeBody { Told, Untold, Chunked, Gzip };
inline const char *hugeBodyName(HugeBody body)
{
    switch (body) {
    case HugeBody::Told:
        return "length told";
    case HugeBody::Untold:
        return "length untold";
    case HugeBody::Chunked:
        return "chunked";
    case HugeBody::Gzip:
        return "gzip 36:1";
    }
    return "?";
}
// The server answers after the round trip of a quick network, then sends as fast as the client
// reads. Qt starts the transfer of a POST or of a followed redirect before the app can hand it its
// read buffer, and the app does so a few microseconds later; a server on this host answering
// within a tenth of a millisecond wins against an app whose thread the machine has just put aside,
// however briefly, and its body is then read whole. No real server answers that soon.
inline constexpr int kHugeBodyAnswerMs = 50;
inline kelo::fake::Fault hugeBodyFault(HugeBody body, const QByteArray &contentType)
{
    using kelo::fake::Fault;
    constexpr qint64 gigabyte = qint64(1) << 30;
    switch (body) {
    case HugeBody::Told:
        return Fault::hugeBody(gigabyte, Fault::Framing::Announced, contentType).after(kHugeBodyAnswerMs);
    case HugeBody::Untold:
        return Fault::hugeBody(gigabyte, Fault::Framing::UntilClose, contentType).after(kHugeBodyAnswerMs);
    case HugeBody::Chunked:
        return Fault::hugeBody(gigabyte, Fault::Framing::Chunked, contentType).after(kHugeBodyAnswerMs);
    case HugeBody::Gzip:
        return Fault::hugeBody(36 * gigabyte, Fault::Framing::Chunked, contentType).gzipped().after(kHugeBodyAnswerMs);
    }
    return Fault();
}
inline constexpr HugeBody kHugeBodies[] = {HugeBody::Told, HugeBody::Untold, HugeBody::Chunked, HugeBody::Gzip};

// A FakeServer made, run and ended on its own thread. Calls into it wait for that thread.
class ServerOnItsOwnThread {
public:
    explicit ServerOnItsOwnThread(std::function<void(kelo::fake::FakeServer &)> setUp = {})
    {
        m_thread.start();
        QMetaObject::invokeMethod(
            m_context,
            [this, &setUp] {
                m_server = new kelo::fake::FakeServer();
                if (setUp)
                    setUp(*m_server);
                m_server->start(0);
                m_base = m_server->baseUrl().toString();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServerOnItsOwnThread()
    {
        QMetaObject::invokeMethod(m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        delete m_context;
    }
    ServerOnItsOwnThread(const ServerOnItsOwnThread &) = delete;
    ServerOnItsOwnThread &operator=(const ServerOnItsOwnThread &) = delete;

    QString base() const { return m_base; }
    // Runs `call` with the server on its thread and returns when it is done.
    void run(const std::function<void(kelo::fake::FakeServer &)> &call)
    {
        QMetaObject::invokeMethod(
            m_context, [this, &call] { if (m_server) call(*m_server); }, Qt::BlockingQueuedConnection);
    }
    // Every request to `path` gets a huge `body` of `type`; the address to ask is `path` itself or,
    // when `redirected`, one that answers with a 302 to it on the same server.
    QString offer(const QString &path, HugeBody body, const QByteArray &type, bool redirected)
    {
        const QString moved = QStringLiteral("/moved") + path;
        const kelo::fake::Fault redirect = kelo::fake::Fault::redirect(302, QUrl(m_base + path));
        run([&](kelo::fake::FakeServer &server) {
            server.setFault(path, hugeBodyFault(body, type));
            server.setFault(moved, redirect);
        });
        return redirected ? moved : path;
    }
    qint64 streamed()
    {
        qint64 bytes = 0;
        run([&bytes](kelo::fake::FakeServer &server) { bytes = server.streamedBytes(); });
        return bytes;
    }
    int openHugeBodies()
    {
        int open = 0;
        run([&open](kelo::fake::FakeServer &server) { open = server.openHugeBodies(); });
        return open;
    }

private:
    QThread m_thread;
    QObject *m_context = [this] {
        auto *context = new QObject;
        context->moveToThread(&m_thread);
        return context;
    }();
    kelo::fake::FakeServer *m_server = nullptr;
    QString m_base;
};

} // namespace kelo::test
