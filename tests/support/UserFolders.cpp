#include "UserFolders.h"

#include <QDir>
#include <QFile>

namespace kelo::test {

namespace {
// Each variable and its folder under the process's own home.
const struct {
    const char *name;
    const char *folder;
} kFolders[] = {
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "home/.config"},
    {"XDG_DATA_HOME", "home/.local/share"},
    {"XDG_CACHE_HOME", "home/.cache"},
    {"XDG_STATE_HOME", "home/.local/state"},
    {"XDG_RUNTIME_DIR", "runtime"},
};
} // namespace

UserFolders::UserFolders() : m_dir(QDir::temp().filePath(QStringLiteral("kelo-test-home-XXXXXX")))
{
    if (!m_dir.isValid())
        qFatal("no temporary folder for the test's home: %s", qPrintable(m_dir.errorString()));
    for (const auto &entry : kFolders) {
        const QString folder = m_dir.filePath(QString::fromLatin1(entry.folder));
        QDir().mkpath(folder);
        qputenv(entry.name, QFile::encodeName(folder));
    }
    // Qt refuses a runtime folder that others may enter.
    QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace kelo::test
