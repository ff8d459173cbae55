#include "FakeServer.h"

#include <QHostAddress>
#include <QHttpServer>

namespace kelo::fake {

struct FakeServer::Private {
    QHttpServer http;
    quint16 port = 0;
    QList<RecordedRequest> log;
};

QString RecordedRequest::param(const QString &name) const
{
    for (const auto &p : query)
        if (p.first == name)
            return p.second;
    for (const auto &p : form)
        if (p.first == name)
            return p.second;
    return QString();
}

FakeServer::FakeServer(QObject *parent) : QObject(parent), d(std::make_unique<Private>()) {}
FakeServer::~FakeServer() = default;
void FakeServer::loadFixtures(const QString &) {}
bool FakeServer::start(quint16 port)
{
    const int bound = d->http.listen(QHostAddress::LocalHost, port);
    d->port = quint16(bound);
    return bound > 0;
}
quint16 FakeServer::port() const { return d->port; }
QUrl FakeServer::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(d->port)); }
void FakeServer::setReply(const QString &, const QJsonObject &) {}
void FakeServer::setReplyData(const QString &, const QJsonValue &, int, const QString &) {}
void FakeServer::setFault(const QString &, const Fault &) {}
void FakeServer::clearFault(const QString &) {}
void FakeServer::clearFaults() {}
QList<RecordedRequest> FakeServer::requests() const { return d->log; }
QList<RecordedRequest> FakeServer::requestsTo(const QString &) const { return {}; }
int FakeServer::requestCount(const QString &) const { return 0; }
void FakeServer::clearRequests() { d->log.clear(); }
QString FakeServer::issuedToken() const { return QString(); }

} // namespace kelo::fake
