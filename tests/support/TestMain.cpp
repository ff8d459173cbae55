// main() of a folder's test executable: `tests_<folder> <tst_Name> [QtTest options]` runs that test;
// `tests_<folder> --run <program> [arguments]` runs a program (the app's self-test) as a test does.
// Either way in user folders of the process's own (UserFolders), and with no thread left at exit
// (ThreadsAtExit).
#include "ThreadsAtExit.h"
#include "UserFolders.h"

#include <QMutex>
#include <QThread>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace kelo::test {
using TestRunner = int (*)(int argc, char **argv);

namespace {
std::map<std::string, TestRunner> &testCases()
{
    static std::map<std::string, TestRunner> cases;
    return cases;
}
} // namespace

bool registerTestCase(const char *file, TestRunner run)
{
    std::string name(file);
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    testCases()[name] = run;
    return true;
}
namespace {
QtMessageHandler g_testLogHandler = nullptr;
CriticalMessages *g_catcher = nullptr;
QMutex g_catcherMutex;

void failOnCritical(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg) {
        QMutexLocker lock(&g_catcherMutex);
        if (g_catcher) {
            g_catcher->add(message);
            return;
        }
    }
    if (g_testLogHandler)
        g_testLogHandler(type, context, message);
    // Only a test function running on the main thread can be failed; elsewhere the log shows it.
    if (type == QtCriticalMsg && QTest::currentTestFunction() && QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        const QByteArray text = "critical message: " + message.toLocal8Bit();
        QTest::qFail(text.constData(), context.file ? context.file : __FILE__, context.file ? context.line : __LINE__);
    }
}
} // namespace

CriticalMessages::CriticalMessages()
{
    QMutexLocker lock(&g_catcherMutex);
    m_previous = g_catcher;
    g_catcher = this;
}

CriticalMessages::~CriticalMessages()
{
    QMutexLocker lock(&g_catcherMutex);
    g_catcher = m_previous;
}

int execTest(QObject *testObject, int argc, char **argv)
{
    // qInit starts QtTest's log and its message handler; ours goes in front of it.
    QTest::qInit(testObject, argc, argv);
    g_testLogHandler = qInstallMessageHandler(failOnCritical);
    const int result = QTest::qRun();
    qInstallMessageHandler(g_testLogHandler);
    g_testLogHandler = nullptr;
    QTest::qCleanup();
    return result;
}
} // namespace kelo::test

namespace {
// The program's exit status, or 1 when it could not start or died of a signal.
int runProgram(char **argv)
{
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return 1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
} // namespace

int main(int argc, char **argv)
{
    kelo::test::checkThreadsAtExit();
    const kelo::test::UserFolders folders;
    if (argc > 2 && std::string(argv[1]) == "--run")
        return runProgram(argv + 2);
    const auto &cases = kelo::test::testCases();
    const auto found = argc > 1 ? cases.find(argv[1]) : cases.end();
    if (found == cases.end()) {
        std::fprintf(stderr, "usage: %s <test> [QtTest options]\ntests:\n", argv[0]);
        for (const auto &entry : cases)
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    // The test sees the program name and its own options, as if it were the whole executable.
    std::vector<char *> args{argv[0]};
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    return found->second(int(args.size()) - 1, args.data());
}
