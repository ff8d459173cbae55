#pragma once
// Base of the database managers: where the writable local database lives and how its tables are made.
// Class-level operations only; every path comes from kelo::AppContext.
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

namespace SQLite {
class Database;
class Statement;
}

class DataBaseManager {
public:
    // The folder localdb/ under the data folder; created on every call (an existing one is fine).
    static QString getLocalDBPath();

    // Makes localDic.db with its three tables when they are missing. Safe to call at every start and
    // from a background thread: each table is made only if it does not exist yet. A localDic.db that
    // is not a database (or no regular file) is set aside and made anew, so the next sync fills it
    // again.
    static void creatLocalTables();

    // Deletes the whole localdb/ folder (dictionaries and search history), as after an app update,
    // and drops what the managers keep in memory about it. Returns false when the folder stays.
    static bool removeLocalDBFolder();

protected:
    // The folder and file paths without creating anything, for reads that must not leave files behind.
    static QString localDBFolder();
    static QString localDicFilePath();

    // Opens an existing database for reading; nullptr when the file is missing, unreadable or no
    // regular file. Never creates the file.
    static std::unique_ptr<SQLite::Database> openForRead(const QString &path);
    // Opens for writing; with create, a missing file (and its folder) is made and the tables ensured,
    // and a file that is not a database, or something that is no regular file, is set aside
    // ("<name>.unreadable") and made anew.
    static std::unique_ptr<SQLite::Database> openForWrite(const QString &path, bool create);

    static void ensureLocalTables(SQLite::Database &db);

    // How a failed read is logged: as a warning, or at debug level where it is a normal state (a
    // file that has no tables yet).
    enum class ReadFailure { Warn, Debug };
    // Runs one query on the existing database at `path`, read-only, with `values` bound to its ?s in
    // order, and hands each row to `row`. False when the file cannot be opened or the query fails;
    // a failed query is logged after `what`.
    static bool readRows(const QString &path, const char *sql, std::initializer_list<int> values,
                         const std::function<void(const SQLite::Statement &)> &row, const char *what,
                         ReadFailure failure = ReadFailure::Warn);

    // How long a statement waits for another connection's lock before it fails.
    static constexpr int kBusyTimeoutMs = 3000;
};
