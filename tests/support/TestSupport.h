#pragma once
// Shared helpers for the tests: fixture paths and a fresh fake server per test.
#include "FakeServer.h"

#include "WebEngineSetup.h"

#include <QGuiApplication>
#include <QString>
#include <QTest>
#include <memory>

namespace kelo::test {

QString fixturesDir();                 // tests/fixtures
QString serverFixturesDir();           // tests/fixtures/server

// A fake server on a free loopback port, loaded with the test fixtures, whose address is
// put into KELO_API_BASE_URL and KELO_IMAGE_BASE_URL for the code under test.
std::unique_ptr<kelo::fake::FakeServer> startFakeServer();

} // namespace kelo::test

// QTEST_MAIN for tests that show a web page: Qt WebEngine is set up before the application object.
#define KELO_WEBENGINE_TEST_MAIN(TestObject)                                                       \
    static int kelo_test_main(int argc, char *argv[])                                              \
    {                                                                                              \
        kelo::initWebEngine();                                                                     \
        QGuiApplication app(argc, argv);                                                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    KELO_TEST_REGISTER_MAIN(kelo_test_main)
