#pragma once
// Shared helpers for the tests: fixture paths and a fresh fake server per test.
#include "FakeServer.h"
#include "HostileReplies.h"

#include "WebEngineSetup.h"
#include "base/LoginScreen.h"
#include "base/ModelViewController.h"
#include "base/ResumeEditorScreen.h"
#include "client/ZRWebClientCore.h"
#include "map/MapPlace.h"
#include "photos/ImageDownloadCap.h"
#include "records/ZRLoginResponse.h"

#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTest>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace kelo::test {

QString fixturesDir();                 // tests/fixtures
QString serverFixturesDir();           // tests/fixtures/server

// A fake server on a free loopback port, loaded with the test fixtures, whose address is
// put into KELO_API_BASE_URL and KELO_IMAGE_BASE_URL for the code under test.
// While it lives, the request core's time-outs are held (asked for, and never passing): the server
// answers on the test's own main thread, only when that thread's event loop turns, so a test that
// keeps the thread busy past a request's time-out (loading a window, decoding, a loaded machine)
// would see a request fail that the server was about to answer. A request then ends with the
// server's reply alone. A test about the time-outs themselves takes them back with
// RealRequestTimeOuts, or installs a timer of its own (ManualRequestTimer).
std::unique_ptr<kelo::fake::FakeServer> startFakeServer();

// While one lives, the request core runs its real time-outs, even beside a server of
// startFakeServer(): for the tests of a time-out passing on the clock.
class RealRequestTimeOuts {
public:
    RealRequestTimeOuts();
    ~RealRequestTimeOuts();
    RealRequestTimeOuts(const RealRequestTimeOuts &) = delete;
    RealRequestTimeOuts &operator=(const RealRequestTimeOuts &) = delete;
};

// How long a test waits for what the app itself would wait for: a request's reply (its time-out),
// an upload's, a picture's download (the image time limit). On a loaded machine the app may take
// all of that and still be right; a wait shorter than the app's own limit would judge the machine.
inline constexpr int kReplyWithinMs = ::ZRWebClient::RequestTimeoutMs;
inline constexpr int kUploadWithinMs = ::ZRWebClient::UploadTimeoutMs;
inline constexpr int kImageWithinMs = ::kelo::ImageDownloadCap::kImageTimeLimitMs;

// Counts the replies the app's request core takes in, by path, from its making on. Late replies a
// screen must drop are held by the fake server (Fault::hold()), released, and waited for here:
// once waitFor() returns, the core has handed the reply on (or dropped it for a gone screen).
class ClientReplies : public QObject {
public:
    ClientReplies();
    int count(const QString &path) const;
    // Waits until `count` replies to `path` (as the fake server names paths) came in.
    bool waitFor(const QString &path, int count = 1, int timeoutMs = kReplyWithinMs);

private:
    QHash<QString, int> m_counts;
};

// Sets an environment variable for as long as it lives, then puts back what was there.
struct EnvGuard {
    QByteArray name, old;
    EnvGuard(const char *n, const QByteArray &value) : name(n), old(qgetenv(n)) { qputenv(n, value); }
    ~EnvGuard() { qputenv(name.constData(), old); }
};

// Keeps the time-outs the app's request core asks for (installRequestTimer); they pass only when
// the test says so.
class ManualRequestTimer : public ::ZRWebClient::RequestTimer {
public:
    struct Started {
        int ms;
        QPointer<QObject> owner;
        std::function<void()> expire;
    };
    QList<Started> started;
    void start(int ms, QObject *owner, std::function<void()> expire) override
    {
        started.append({ms, owner, std::move(expire)});
    }
    QList<int> delays() const
    {
        QList<int> list;
        for (const Started &s : started)
            list << s.ms;
        return list;
    }
    void expire(int index)
    {
        if (started.at(index).owner)
            started.at(index).expire();
    }
};

// A login record as a finished login brings it: the token, and the student's id and phone.
ZRLoginData loginRecord(int stuId, const QString &token, const QString &phone = QString());

// Stores a login record of student `stuId` (token "token-<stuId>"), as a finished login does.
bool logIn(int stuId = 10086, int isResume = 1);

// A FIFO made at `path` (its folder too) and a thread that lets go any reader blocked opening it or
// reading from it, by opening its write end and writing a line of junk, and counts how often one
// was: a test shows that nothing waited on it, and fails instead of hanging when something did. The
// FIFO stays when it ends (unless the code under test moves it).
class FifoWatch {
public:
    explicit FifoWatch(const QString &path);
    ~FifoWatch();
    FifoWatch(const FifoWatch &) = delete;
    FifoWatch &operator=(const FifoWatch &) = delete;

    bool isMade() const { return m_made; }
    int readersLetGo() const { return m_letGo.load(); }
    // Whether a FIFO (not a file put in its place) is still at the path.
    bool isStillThere() const;

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic_bool m_stop{false};
    std::atomic_int m_letGo{0};
    std::thread m_thread;
};

// A loopback port that refuses every connection for as long as this lives: a socket is bound to it
// and never listens. A port merely found free and let go may be taken meanwhile by a server of a
// test running beside this one, and would answer.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort &) = delete;
    RefusingPort &operator=(const RefusingPort &) = delete;

    quint16 port() const { return m_port; } // 0 when no socket could be bound
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

// How far the bytes the process has allocated and not freed rose above what it held when the peak
// was made, at their highest so far: sampled every millisecond on a thread, from the allocator's
// own count (the sanitizer's under AddressSanitizer). The kernel's count of resident memory would
// also take in pages a thread's arena keeps after a free, and miss an allocation's untouched tail.
class MemoryPeak {
public:
    MemoryPeak();
    ~MemoryPeak();
    MemoryPeak(const MemoryPeak &) = delete;
    MemoryPeak &operator=(const MemoryPeak &) = delete;

    qint64 growthBytes() const;

    // The most the process may grow by while `replies` replies, each ended at `capBytes` or
    // before, come in at once. A reply holds its body, at most the cap (the transport refuses the
    // bytes past it as they come); its transfer holds curl's read buffer (64 KB), the header
    // section (at most 64 KB, and curl's line buffer of 100 KB) and its connection's state: a
    // megabyte covers those and the allocator's rounding. Beside the replies: the transport's
    // worker and QML's image thread as they start, and the test server's buffers.
    static qint64 transportBound(qint64 capBytes, int replies);

private:
    qint64 m_start = -1;
    std::atomic<qint64> m_peak{0};
    std::atomic_bool m_stop{false};
    std::thread m_sampler;
};

// Stand-in for any screen opened by identifier: keeps what the opener handed it (-1: nothing).
class OpenedScreen : public kelo::ModelViewController {
    Q_OBJECT
    Q_PROPERTY(int jobId MEMBER jobId)
    Q_PROPERTY(int corpId MEMBER corpId)
    Q_PROPERTY(int regiId MEMBER regiId)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(kelo::MapPlace endLocation MEMBER endLocation)
    Q_PROPERTY(int planType MEMBER planType)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(int taskId MEMBER taskId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double postMoney MEMBER postMoney)
    Q_PROPERTY(int searchType MEMBER searchType)
public:
    int jobId = -1;
    int corpId = -1;
    int regiId = -1;
    int status = -1;
    kelo::MapPlace endLocation;
    int planType = -1;
    QString url;
    int taskId = -1;
    QString name;
    double postMoney = -1;
    int searchType = -1;
};

// Stand-in for the login screen: keeps the step to run after the login; finish() logs in, pops
// the screen and runs that step.
class StubLoginScreen : public kelo::ModelViewController, public kelo::LoginScreen {
    Q_OBJECT
public:
    void loginSuccessHandle(std::function<void()> action) override { m_action = std::move(action); }
    bool hasAction() const { return bool(m_action); }
    // Runs the step after the login alone (the caller has stored the login and left the screen).
    void runAction() const
    {
        if (m_action)
            m_action();
    }
    void finish(int stuId = 10086, int isResume = 1);

private:
    std::function<void()> m_action;
};

// Stand-in for the résumé editor: save() marks the stored résumé complete, pops the screen and
// runs the step it was handed.
class StubResumeEditor : public kelo::ModelViewController {
    Q_OBJECT
    Q_PROPERTY(kelo::ResumeSavedAction updateResumeSuccessBack WRITE handleUpdateResumeSuccessBack)
public:
    void handleUpdateResumeSuccessBack(kelo::ResumeSavedAction callback) { m_callback = std::move(callback); }
    bool hasCallback() const { return bool(m_callback); }
    void save();

private:
    std::function<void()> m_callback;
};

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
        return ::kelo::test::execTest(&tc, argc, argv);                                            \
    }                                                                                              \
    KELO_TEST_REGISTER_MAIN(kelo_test_main)
