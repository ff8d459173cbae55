#pragma once
// A process's own user folders. Settings, databases, Qt's QML disk cache, Chromium's profile and
// anything else written "in the user's home" go into a temporary folder made for this process and
// removed when it ends: a test run leaves nothing in HOME or the XDG folders, and tests running side
// by side (or two clones) never share such a file. Every test main makes one before anything else;
// the programs a test starts inherit it.
#include <QTemporaryDir>

namespace kelo::test {

class UserFolders {
public:
    // Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME and
    // XDG_RUNTIME_DIR into the temporary folder, for the rest of the process.
    UserFolders();
    UserFolders(const UserFolders &) = delete;
    UserFolders &operator=(const UserFolders &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace kelo::test
