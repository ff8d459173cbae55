#include "TestSupport.h"

#include "AppContext.h"
#include "base/NavigationController.h"
#include "records/ZRLoginResponse.h"
#include "store/ProjectUtilStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>
#include <chrono>
#include <csignal>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes in use (GCC ships no header that declares it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace kelo::test {

QString fixturesDir() { return QStringLiteral(KELO_FIXTURES_DIR); }
QString serverFixturesDir() { return QDir(fixturesDir()).filePath(QStringLiteral("server")); }

namespace {
// Takes every time-out the request core asks for and lets none pass.
class HeldRequestTimeOuts final : public ZRWebClient::RequestTimer {
public:
    void start(int, QObject *, std::function<void()>) override {}
};
HeldRequestTimeOuts g_heldTimeOuts;
int g_serversAlive = 0;  // servers of startFakeServer() not yet destroyed
int g_realTimeOuts = 0;  // RealRequestTimeOuts alive

void installTimeOuts()
{
    ZRWebClient::installRequestTimer(g_serversAlive > 0 && g_realTimeOuts == 0 ? &g_heldTimeOuts : nullptr);
}
} // namespace

std::unique_ptr<kelo::fake::FakeServer> startFakeServer()
{
    auto server = std::make_unique<kelo::fake::FakeServer>();
    server->loadFixtures(serverFixturesDir());
    if (!server->start(0))
        qFatal("fake server could not listen on loopback");
    const QByteArray base = server->baseUrl().toString().toUtf8();
    qputenv("KELO_API_BASE_URL", base);
    qputenv("KELO_IMAGE_BASE_URL", base);
    ++g_serversAlive;
    installTimeOuts();
    QObject::connect(server.get(), &QObject::destroyed, [] {
        --g_serversAlive;
        installTimeOuts();
    });
    return server;
}

RealRequestTimeOuts::RealRequestTimeOuts()
{
    ++g_realTimeOuts;
    installTimeOuts();
}

RealRequestTimeOuts::~RealRequestTimeOuts()
{
    --g_realTimeOuts;
    installTimeOuts();
}

ClientReplies::ClientReplies()
{
    // The manager reports a reply just before the request core handles it, in the same turn.
    connect(kelo::AppContext::networkManager(), &QNetworkAccessManager::finished, this,
            [this](QNetworkReply *reply) { ++m_counts[reply->url().path()]; });
}

int ClientReplies::count(const QString &path) const
{
    return m_counts.value(kelo::fake::FakeServer::normalizePath(path));
}

bool ClientReplies::waitFor(const QString &path, int wanted, int timeoutMs)
{
    if (!QTest::qWaitFor([&] { return count(path) >= wanted; }, timeoutMs))
        return false;
    QCoreApplication::processEvents(); // what the handling posted
    return true;
}

ZRLoginData loginRecord(int stuId, const QString &token, const QString &phone)
{
    ZRLoginData login;
    login.token = token;
    login.stu.id = stuId;
    login.stu.phone = phone;
    return login;
}

bool logIn(int stuId, int isResume)
{
    ZRLoginData login = loginRecord(stuId, QStringLiteral("token-%1").arg(stuId));
    login.stu.isResume = isResume;
    return ProjectUtil::saveLoginInfoWith(login);
}

void StubLoginScreen::finish(int stuId, int isResume)
{
    logIn(stuId, isResume);
    auto action = m_action;
    if (kelo::NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(false);
    if (action)
        action();
}

void StubResumeEditor::save()
{
    auto stu = ProjectUtil::getLoginStuInfo();
    stu->isResume = 1;
    ProjectUtil::saveStuInfoWith(*stu);
    auto callback = m_callback;
    if (kelo::NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(false);
    if (callback)
        callback();
}

namespace {
// The bytes the program has allocated and not freed, whichever thread's arena holds them.
qint64 bytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);
#endif
}
} // namespace

MemoryPeak::MemoryPeak()
{
    m_start = bytesInUse();
    m_peak = m_start;
    m_sampler = std::thread([this] {
        while (!m_stop.load()) {
            const qint64 now = bytesInUse();
            qint64 peak = m_peak.load();
            while (now > peak && !m_peak.compare_exchange_weak(peak, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

MemoryPeak::~MemoryPeak()
{
    m_stop = true;
    if (m_sampler.joinable())
        m_sampler.join();
}

qint64 MemoryPeak::growthBytes() const
{
    return qMax(m_peak.load(), bytesInUse()) - m_start;
}

RefusingPort::RefusingPort()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 MemoryPeak::transportBound(qint64 capBytes, int replies)
{
    const qint64 megabyte = 1024 * 1024;
    return replies * (capBytes + megabyte) + 24 * megabyte;
}

FifoWatch::FifoWatch(const QString &path) : m_path(QFile::encodeName(path))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_made = ::mkfifo(m_path.constData(), 0600) == 0;
    m_thread = std::thread([this] {
        // A reader gone between the open and the write: EPIPE here rather than the signal.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        while (!m_stop.load()) {
            // Without a reader waiting, a write end opened without blocking is refused (ENXIO). A
            // reader that opened it for reading and writing waits in its first read instead: a few
            // bytes let that one go. Something else put at the path is neither counted nor written.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                struct stat st;
                if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
                    ++m_letGo;
                    const char junk[] = "let go, not a database or a settings file\n";
                    [[maybe_unused]] const ssize_t written = ::write(fd, junk, sizeof junk - 1);
                }
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

FifoWatch::~FifoWatch()
{
    m_stop = true;
    m_thread.join();
}

bool FifoWatch::isStillThere() const
{
    struct stat st;
    return ::lstat(m_path.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

} // namespace kelo::test
