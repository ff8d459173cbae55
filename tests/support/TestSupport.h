#pragma once
// Shared helpers for the tests: fixture paths and a fresh fake server per test.
#include "FakeServer.h"

#include <QString>
#include <memory>

namespace kelo::test {

QString fixturesDir();                 // tests/fixtures
QString serverFixturesDir();           // tests/fixtures/server

// A fake server on a free loopback port, loaded with the test fixtures, whose address is
// put into KELO_API_BASE_URL and KELO_IMAGE_BASE_URL for the code under test.
std::unique_ptr<kelo::fake::FakeServer> startFakeServer();

} // namespace kelo::test
