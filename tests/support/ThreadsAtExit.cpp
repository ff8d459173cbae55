#include "ThreadsAtExit.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kelo::test {

namespace {

// The ids of the process's threads but its main one. Plain system calls: Qt's own globals are
// gone by the time this runs.
std::vector<std::string> otherThreads()
{
    std::vector<std::string> ids;
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks)
        return ids;
    const std::string self = std::to_string(getpid());
    while (const dirent *entry = readdir(tasks)) {
        if (entry->d_name[0] != '.' && self != entry->d_name)
            ids.emplace_back(entry->d_name);
    }
    closedir(tasks);
    return ids;
}

std::string threadName(const std::string &id)
{
    char name[64] = {};
    if (FILE *comm = std::fopen(("/proc/self/task/" + id + "/comm").c_str(), "r")) {
        if (!std::fgets(name, sizeof name, comm))
            name[0] = '\0';
        std::fclose(comm);
    }
    name[std::strcspn(name, "\n")] = '\0';
    return name;
}

void noThreadLeft()
{
    if (void *chromium = dlopen("libQt6WebEngineCore.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
        dlclose(chromium);
        return;
    }
    // Qt starts its threads detached: one that was waited for may still be leaving the system's
    // list for a moment after its work ended. One that is still working stays.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<std::string> left = otherThreads();
    while (!left.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        left = otherThreads();
    }
    if (left.empty())
        return;
    for (const std::string &id : left)
        std::fprintf(stderr, "FAIL!  : thread %s \"%s\" still runs at exit\n", id.c_str(), threadName(id).c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void checkThreadsAtExit()
{
    std::atexit(noThreadLeft);
}

} // namespace kelo::test
