#pragma once
// Put in front of every test file (the build force-includes it). The test files of one folder are
// linked into one executable, so QTEST_MAIN / QTEST_GUILESS_MAIN / QTEST_APPLESS_MAIN register their
// test class here instead of defining main(); the executable runs the one test its first argument
// names, in a process of its own with the application object the macro asks for, as before.
#include <QtTest>

#include <QStringList>

namespace kelo::test {
using TestRunner = int (*)(int argc, char **argv);
// `file` is the test's source file; its name without the extension names the test.
bool registerTestCase(const char *file, TestRunner run);

// QTest::qExec, with every critical message failing the test function that logged it (a screen
// handed a value it does not declare, and the like). Every test main runs its test through it.
int execTest(QObject *testObject, int argc, char **argv);

// While one lives, critical messages are collected here instead of failing the test: for the
// tests of a check that logs one.
class CriticalMessages {
public:
    CriticalMessages();
    ~CriticalMessages();
    CriticalMessages(const CriticalMessages &) = delete;
    CriticalMessages &operator=(const CriticalMessages &) = delete;
    QStringList messages() const { return m_messages; }
    void add(const QString &message) { m_messages.append(message); }

private:
    CriticalMessages *m_previous = nullptr;
    QStringList m_messages;
};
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
        return ::kelo::test::execTest(&tc, argc, argv);                                                 \
    }                                                                                                   \
    [[maybe_unused]] static const bool kelo_test_registered =                                           \
        ::kelo::test::registerTestCase(__FILE__, &kelo_test_main);
