#pragma once
// Put in front of every test file (the build force-includes it). The test files of one folder are
// linked into one executable, so QTEST_MAIN / QTEST_GUILESS_MAIN / QTEST_APPLESS_MAIN register their
// test class here instead of defining main(); the executable runs the one test its first argument
// names, in a process of its own with the application object the macro asks for, as before.
#include <QtTest>

namespace kelo::test {
using TestRunner = int (*)(int argc, char **argv);
// `file` is the test's source file; its name without the extension names the test.
bool registerTestCase(const char *file, TestRunner run);
} // namespace kelo::test

// A test that needs its own main() writes it as a static function `int name(int argc, char **argv)`
// and registers it with KELO_TEST_REGISTER_MAIN(name).
#define KELO_TEST_REGISTER_MAIN(function)                                                                \
    [[maybe_unused]] static const bool kelo_test_registered = ::kelo::test::registerTestCase(__FILE__, &function);

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                              \
    static int kelo_test_main(int argc, char *argv[])                                                   \
    {                                                                                                   \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                              \
        __VA_ARGS__                                                                                     \
        TestObject tc;                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                      \
        return QTest::qExec(&tc, argc, argv);                                                           \
    }                                                                                                   \
    [[maybe_unused]] static const bool kelo_test_registered =                                           \
        ::kelo::test::registerTestCase(__FILE__, &kelo_test_main);
