#include "DataBaseManager.h"

#include "AppContext.h"
#include "LocalDicDataBaseManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcDataBase, "kelo.db")

namespace {

// IF NOT EXISTS: a file that some reader or an interrupted start left without tables gets them the
// next time the tables are made, instead of staying unusable until the folder is deleted.
const char *const kCreateStatements[] = {
    "CREATE TABLE IF NOT EXISTS LocalDic(dicName VARCHAR(20) PRIMARY KEY,dicVer INTEGER)",
    // One statement over two lines (the parentheses say so to the compiler).
    ("CREATE TABLE IF NOT EXISTS DicVersions (versionsId INTEGER,name VARCHAR(100) , dicName VARCHAR(20) "
     ",versionsSign VARCHAR(30) PRIMARY KEY)"),
    "CREATE TABLE IF NOT EXISTS SearchRecord (name varchar (100) PRIMARY KEY, updatetime integer)",
};

// Other users of the machine must not read the search words: folders 0700, files 0600, as the
// settings file. SQLite gives its journal the database file's mode.
constexpr QFileDevice::Permissions OwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions OwnerOnlyFolder = OwnerOnlyFile | QFileDevice::ExeOwner;

void makeOwnerOnlyFolder(const QString &folder)
{
    QDir().mkpath(folder);
    if (QFile::permissions(folder) != OwnerOnlyFolder)
        QFile::setPermissions(folder, OwnerOnlyFolder);
}

void makeOwnerOnlyFile(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString dataDir = kelo::AppContext::dataDir();
    if (!dataDir.isEmpty() && folder.startsWith(QDir(dataDir).absolutePath()))
        makeOwnerOnlyFolder(dataDir);
    makeOwnerOnlyFolder(folder);
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    if (QFile::exists(path) && QFile::permissions(path) != OwnerOnlyFile)
        QFile::setPermissions(path, OwnerOnlyFile);
}

// A file SQLite cannot use as a database at all: it would stay so for good, and every dictionary and
// the search history with it.
bool isUnusableFile(const SQLite::Exception &e)
{
    return e.getErrorCode() == SQLITE_NOTADB || e.getErrorCode() == SQLITE_CORRUPT;
}

// Moves the file (and any journal beside it) to "<name>.unreadable", replacing an older one, so a
// fresh database can take its place and the old bytes are still there to look at. A plain rename:
// QFile's would fall back to copying, which opens the thing (a FIFO blocks in that).
bool setAside(const QString &path)
{
    const QString aside = path + QStringLiteral(".unreadable");
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString from = path + QLatin1String(suffix);
        const QString to = aside + QLatin1String(suffix);
        QFile::remove(to);
        if (QFileInfo::exists(from) && !QDir().rename(from, to) && !*suffix)
            return false;
    }
    return true;
}

// Something at the path that is no regular file (a FIFO, a folder, a device): SQLite would block
// in opening or reading a FIFO, and can never use a folder. Links are followed, as SQLite does.
bool isNoRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

// SQLite opens the rollback journal beside the database to check it before every read, and
// blocks in that open when the journal is a FIFO.
QString journalOf(const QString &path)
{
    return path + QStringLiteral("-journal");
}

// A journal that is no regular file can hold no transaction to roll back: it is moved to
// "<name>-journal.unreadable" and the database kept. False when it stays in the way.
bool setJournalAsideIfUnusable(const QString &path)
{
    const QString journal = journalOf(path);
    if (!isNoRegularFile(journal))
        return true;
    const QString aside = journal + QStringLiteral(".unreadable");
    QFile::remove(aside);
    if (QFileInfo(aside).isDir())
        QDir(aside).removeRecursively();
    if (!QDir().rename(journal, aside)) {
        qCWarning(lcDataBase) << "journal not a regular file, not opened:" << path;
        return false;
    }
    qCWarning(lcDataBase) << "journal not a regular file, set aside:" << journal;
    return true;
}

} // namespace

QString DataBaseManager::localDBFolder()
{
    return QDir(kelo::AppContext::dataDir()).filePath(QStringLiteral("localdb"));
}

QString DataBaseManager::localDicFilePath()
{
    return QDir(localDBFolder()).filePath(QStringLiteral("localDic.db"));
}

QString DataBaseManager::getLocalDBPath()
{
    const QString folder = localDBFolder();
    makeOwnerOnlyFolder(kelo::AppContext::dataDir());
    makeOwnerOnlyFolder(folder);
    return folder;
}

void DataBaseManager::creatLocalTables()
{
    auto db = openForWrite(localDicFilePath(), true);
    Q_UNUSED(db);
}

bool DataBaseManager::removeLocalDBFolder()
{
    QDir folder(localDBFolder());
    const bool removed = !folder.exists() || folder.removeRecursively();
    LocalDicDataBaseManager::dropCachedDictionaries();
    return removed;
}

std::unique_ptr<SQLite::Database> DataBaseManager::openForRead(const QString &path)
{
    if (!QFile::exists(path) || isNoRegularFile(path) || isNoRegularFile(journalOf(path)))
        return nullptr;
    try {
        return std::make_unique<SQLite::Database>(QFile::encodeName(path).toStdString(), SQLite::OPEN_READONLY,
                                                  kBusyTimeoutMs);
    } catch (const SQLite::Exception &e) {
        qCWarning(lcDataBase) << "cannot open" << path << e.what();
        return nullptr;
    }
}

std::unique_ptr<SQLite::Database> DataBaseManager::openForWrite(const QString &path, bool create)
{
    if (isNoRegularFile(path)) {
        // Never opened, nor given the file's mode; made anew in a fresh file when we may create.
        if (!create || !setAside(path)) {
            qCWarning(lcDataBase) << "not a regular file, not opened:" << path;
            return nullptr;
        }
        qCWarning(lcDataBase) << "not a regular file, set aside and made anew:" << path;
    }
    if (!setJournalAsideIfUnusable(path))
        return nullptr;
    if (create)
        makeOwnerOnlyFile(path);
    else if (!QFile::exists(path))
        return nullptr;
    for (bool firstTry = true;; firstTry = false) {
        try {
            const int flags = SQLite::OPEN_READWRITE | (create ? SQLite::OPEN_CREATE : 0);
            auto db = std::make_unique<SQLite::Database>(QFile::encodeName(path).toStdString(), flags,
                                                         kBusyTimeoutMs);
            ensureLocalTables(*db);
            return db;
        } catch (const SQLite::Exception &e) {
            // A file that is no database is set aside once and made anew; the sync fills it again.
            if (create && firstTry && isUnusableFile(e) && setAside(path)) {
                qCWarning(lcDataBase) << "not a usable database, set aside and made anew:" << path << e.what();
                makeOwnerOnlyFile(path);
                continue;
            }
            qCWarning(lcDataBase) << "cannot open for writing" << path << e.what();
            return nullptr;
        }
    }
}

bool DataBaseManager::readRows(const QString &path, const char *sql, std::initializer_list<int> values,
                               const std::function<void(const SQLite::Statement &)> &row, const char *what,
                               ReadFailure failure)
{
    auto db = openForRead(path);
    if (!db)
        return false;
    try {
        SQLite::Statement query(*db, sql);
        int index = 0;
        for (const int value : values)
            query.bind(++index, value);
        while (query.executeStep())
            row(query);
        return true;
    } catch (const SQLite::Exception &e) {
        if (failure == ReadFailure::Debug)
            qCDebug(lcDataBase) << what << e.what();
        else
            qCWarning(lcDataBase) << what << e.what();
        return false;
    }
}

void DataBaseManager::ensureLocalTables(SQLite::Database &db)
{
    // One transaction: a new file costs one commit (its syncs) instead of one per table.
    SQLite::Transaction transaction(db);
    for (const char *sql : kCreateStatements)
        db.exec(sql);
    transaction.commit();
}
