#include "TestSupport.h"

#include <QDir>
#include <QtTest>

namespace kelo::test {

QString fixturesDir() { return QStringLiteral(KELO_FIXTURES_DIR); }
QString serverFixturesDir() { return QDir(fixturesDir()).filePath(QStringLiteral("server")); }

std::unique_ptr<kelo::fake::FakeServer> startFakeServer()
{
    auto server = std::make_unique<kelo::fake::FakeServer>();
    server->loadFixtures(serverFixturesDir());
    if (!server->start(0))
        qFatal("fake server could not listen on loopback");
    const QByteArray base = server->baseUrl().toString().toUtf8();
    qputenv("KELO_API_BASE_URL", base);
    qputenv("KELO_IMAGE_BASE_URL", base);
    return server;
}

} // namespace kelo::test
