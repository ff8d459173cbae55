#include "TransportStart.h"

#include "CurlWorker.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QTimer>
#include <thread>

namespace kelo::transport {

namespace {
QMutex g_mutex;
// Under g_mutex:
bool g_held = false;     // the start holds transfers until its first frame
bool g_opened = false;   // the worker exists
bool g_opening = false;  // the opener thread is making it
bool g_draining = false; // one thread hands the waiting transfers over, in order
bool g_direct = false;   // opened, not held, nothing waits: a start goes at once
QList<std::function<void()>> g_waiting;
std::thread *g_opener = nullptr;

void joinOpener()
{
    std::thread *opener = nullptr;
    {
        QMutexLocker lock(&g_mutex);
        std::swap(opener, g_opener);
    }
    if (opener && opener->joinable())
        opener->join();
    delete opener;
}

void drain();

// Under g_mutex: moves on as far as the state allows. True when the caller is to drain (after
// letting the lock go).
bool kick()
{
    if (g_held)
        return false;
    if (!g_opened) {
        if (!g_opening) {
            g_opening = true;
            g_opener = new std::thread([] {
                CurlWorker::instance(); // libcurl loaded and set up, the worker thread running
                bool mine = false;
                {
                    QMutexLocker lock(&g_mutex);
                    g_opened = true;
                    g_opening = false;
                    mine = kick();
                }
                if (mine)
                    drain();
            });
            // Joined as the application object goes (it is done long before).
            qAddPostRoutine(joinOpener);
        }
        return false;
    }
    if (g_draining)
        return false;
    g_draining = true;
    return true;
}

// Hands over what waits, in the order it was asked for, until nothing does.
void drain()
{
    for (;;) {
        QList<std::function<void()>> waiting;
        {
            QMutexLocker lock(&g_mutex);
            if (g_held || g_waiting.isEmpty()) {
                g_draining = false;
                g_direct = !g_held && g_waiting.isEmpty();
                return;
            }
            waiting.swap(g_waiting);
        }
        for (const auto &start : std::as_const(waiting))
            start();
    }
}
} // namespace

void holdStartsUntilFirstFrame(int limitMs)
{
    {
        QMutexLocker lock(&g_mutex);
        g_held = true;
        g_direct = false;
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        QTimer::singleShot(limitMs, app, [] { openStarts(); });
}

void openStarts()
{
    bool mine = false;
    {
        QMutexLocker lock(&g_mutex);
        if (!g_held)
            return;
        g_held = false;
        if (g_waiting.isEmpty())
            g_direct = g_opened && !g_draining;
        else
            mine = kick();
    }
    if (mine)
        drain();
}

void whenStartsOpen(std::function<void()> start)
{
    bool direct = false;
    bool mine = false;
    {
        QMutexLocker lock(&g_mutex);
        direct = g_direct;
        if (!direct) {
            g_waiting.append(std::move(start));
            mine = kick();
        }
    }
    if (direct)
        start();
    else if (mine)
        drain();
}

} // namespace kelo::transport
