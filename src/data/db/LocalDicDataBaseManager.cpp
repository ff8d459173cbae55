#include "LocalDicDataBaseManager.h"

#include "core/RecordMapper.h"
#include "FileStamp.h"
#include "LocalDicChanges.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QVariantMap>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcDataBase)

namespace {

const QString kTableNames[] = {
    QStringLiteral("v1corpindustry"),   QStringLiteral("v1corpproperty"),
    QStringLiteral("v1corpsize"),       QStringLiteral("v1corptype"),
    QStringLiteral("v1jobpayunit"),     QStringLiteral("v1jobsettletype"),
    QStringLiteral("v1jobtype"),        QStringLiteral("v1jobtypelogo"),
    QStringLiteral("v1stugrade"),       QStringLiteral("v1jobregistatus"),
    QStringLiteral("v2expressjobregistatus"), QStringLiteral("v1jobscreencondition"),
    QStringLiteral("v2expressbgphoto"), QStringLiteral("v1sharetitle"),
};
constexpr int kTypeCount = int(sizeof(kTableNames) / sizeof(kTableNames[0]));
// The width of DicVersions.name: a longer name is no name of ours (SQLite would store it whole,
// and it would be read into memory with every dictionary).
constexpr qsizetype kMaxEntryNameLength = 100;

bool isKnownTable(const QString &name)
{
    return std::find(std::begin(kTableNames), std::end(kTableNames), name) != std::end(kTableNames);
}
constexpr int kSearchHistoryLimit = 10;

QString toStdQString(const char *text) { return QString::fromUtf8(text); }

// Reply numbers may arrive as numbers or as numeric texts; anything else counts as 0.
int intValue(const QJsonValue &value)
{
    double d = 0;
    if (value.isDouble())
        d = value.toDouble();
    else if (value.isString())
        d = kelo::RecordMapper::leadingNumber(value.toString()); // "13x" is 13, as the reply mapper reads it
    else if (value.isBool())
        d = value.toBool() ? 1 : 0;
    if (!std::isfinite(d) || d > 2147483647.0 || d < -2147483648.0)
        return 0;
    return int(std::trunc(d));
}

QString textValue(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        return d == std::trunc(d) && std::fabs(d) < 1e15 ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    return QString();
}

struct Dictionary {
    QList<QPair<int, QString>> entries;  // in table order
    QHash<int, QString> names;           // id -> name
    mutable QVariantList asList;         // {id, name} maps, made on first request (under the cache lock)
    mutable bool listMade = false;

    const QVariantList &list() const
    {
        if (!listMade) {
            asList.reserve(entries.size());
            for (const auto &[id, name] : entries)
                asList.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
            listMade = true;
        }
        return asList;
    }
};

struct Snapshot {
    QHash<QString, Dictionary> dictionaries;
};

struct DictionaryCache {
    QMutex mutex;
    FileCopyState file;
    std::shared_ptr<const Snapshot> snapshot = std::make_shared<Snapshot>();
};

DictionaryCache &dictionaryCache()
{
    static DictionaryCache cache;
    return cache;
}

void readDictionaries(SQLite::Database &db, Snapshot &snapshot)
{
    // rowid order is insertion order, which is the order of the last sync's list.
    SQLite::Statement query(db, "SELECT dicName, versionsId, name FROM DicVersions ORDER BY rowid");
    while (query.executeStep()) {
        Dictionary &dictionary = snapshot.dictionaries[toStdQString(query.getColumn(0).getText())];
        const int id = query.getColumn(1).getInt();
        const QString name = toStdQString(query.getColumn(2).getText());
        dictionary.entries.append({id, name});
        dictionary.names.insert(id, name);
    }
}

std::shared_ptr<const Snapshot> loadSnapshot(const QString &path, const FileStamp &stamp)
{
    auto snapshot = std::make_shared<Snapshot>();
    // A FIFO would hold this read (on the main thread too) until something writes into it; so would
    // one in place of the journal, which SQLite opens to check before it reads. The next sync's
    // write sets such a journal aside.
    const FileStamp journal = FileStamp::of(QFile::encodeName(path + QStringLiteral("-journal")));
    if (!stamp.exists || !stamp.regular || (journal.exists && !journal.regular))
        return snapshot;
    try {
        SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READONLY, 3000);
        readDictionaries(db, *snapshot);
    } catch (const SQLite::Exception &e) {
        // A file without tables, or one that is not a database: no dictionaries.
        qCDebug(lcDataBase) << "dictionaries not readable:" << e.what();
        snapshot = std::make_shared<Snapshot>();
    }
    return snapshot;
}

// Under the cache's lock: make the copy match the file at path.
void refreshLocked(DictionaryCache &cache, const QString &path)
{
    if (cache.file.needsReading(path))
        cache.snapshot = loadSnapshot(path, cache.file.stamp);
}

} // namespace

QString LocalDicDataBaseManager::localDicDBPath()
{
    return localDicFilePath();
}

QString LocalDicDataBaseManager::getLocalDicNameWithType(int type)
{
    return type >= 0 && type < kTypeCount ? kTableNames[type] : QString();
}

QJsonArray LocalDicDataBaseManager::getLocalVerArr()
{
    QJsonArray list;
    readRows(
        localDicFilePath(), "SELECT dicName, dicVer FROM LocalDic", {},
        [&](const SQLite::Statement &query) {
            list.append(QJsonObject{{QStringLiteral("tableName"), toStdQString(query.getColumn(0).getText())},
                                    {QStringLiteral("tableVer"), query.getColumn(1).getInt()}});
        },
        "version list not readable:", ReadFailure::Debug);
    return list;
}

QString LocalDicDataBaseManager::getLocalVerJsonText()
{
    const QJsonArray list = getLocalVerArr();
    if (list.isEmpty())
        return QString();
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented));
}

bool LocalDicDataBaseManager::insertLocalDicDataWith(const QJsonArray &tables)
{
    const QString path = localDicFilePath();
    auto db = openForWrite(path, true);
    if (!db)
        return false;
    try {
        SQLite::Transaction transaction(*db);
        SQLite::Statement putVersion(*db, "REPLACE INTO LocalDic (dicName,dicVer) VALUES (?,?)");
        SQLite::Statement clear(*db, "DELETE FROM DicVersions WHERE dicName = ?");
        SQLite::Statement putEntry(
            *db, "REPLACE INTO DicVersions (dicName,name,versionsId,versionsSign) VALUES (?,?,?,?)");
        // Held to the reply caps whoever hands the list in; a table we do not read is refused
        // (its name would be stored and sent back with every later sync).
        const qsizetype tableCount = std::min(tables.size(), kelo::RecordMapper::MaxListLength);
        for (qsizetype i = 0; i < tableCount; ++i) {
            const QJsonValue tableValue = tables.at(i);
            const QJsonObject table = tableValue.toObject();
            const QString name = textValue(table.value(QStringLiteral("tableName")));
            if (!isKnownTable(name)) {
                qCWarning(lcDataBase) << "dictionary sync: unknown table refused";
                continue;
            }
            // A table the caps would cut (more entries than a list may hold) is refused whole, for
            // the reason below.
            if (kelo::RecordMapper::capped(tableValue) != tableValue) {
                qCWarning(lcDataBase) << "dictionary sync: table past the reply caps refused";
                continue;
            }
            // One entry we cannot keep refuses its whole table: written without it, the table would
            // carry the new version, and the next sync would never ask for the missing entry again.
            const QJsonArray entries = table.value(QStringLiteral("versions")).toArray();
            const bool entryRefused = std::any_of(entries.begin(), entries.end(), [](const QJsonValue &entry) {
                return textValue(entry.toObject().value(QStringLiteral("name"))).size() > kMaxEntryNameLength;
            });
            if (entryRefused) {
                qCWarning(lcDataBase) << "dictionary sync: table with an over-long name refused";
                continue;
            }
            const std::string tableName = name.toStdString();

            putVersion.bind(1, tableName);
            putVersion.bind(2, intValue(table.value(QStringLiteral("tableVer"))));
            putVersion.exec();
            putVersion.reset();

            clear.bind(1, tableName);
            clear.exec();
            clear.reset();

            for (const QJsonValue &entryValue : entries) {
                const QJsonObject entry = entryValue.toObject();
                const int id = intValue(entry.value(QStringLiteral("id")));
                const QString entryName = textValue(entry.value(QStringLiteral("name")));
                putEntry.bind(1, tableName);
                putEntry.bind(2, entryName.toStdString());
                putEntry.bind(3, id);
                putEntry.bind(4, std::to_string(id) + tableName);
                putEntry.exec();
                putEntry.reset();
            }
        }
        transaction.commit();
    } catch (const SQLite::Exception &e) {
        // The transaction rolled back: every dictionary and version stays as it was.
        qCWarning(lcDataBase) << "dictionary sync not applied:" << e.what();
        return false;
    }

    {
        // Replace the in-memory copy at once, read through the connection that just wrote.
        DictionaryCache &cache = dictionaryCache();
        QMutexLocker lock(&cache.mutex);
        cache.file.setPath(path);
        cache.file.stamp = FileStamp::of(cache.file.encodedPath);
        auto snapshot = std::make_shared<Snapshot>();
        try {
            readDictionaries(*db, *snapshot);
            cache.snapshot = snapshot;
            cache.file.loaded = true;
        } catch (const SQLite::Exception &e) {
            qCWarning(lcDataBase) << "dictionaries not re-read:" << e.what();
            cache.file.loaded = false;
        }
    }
    // What was drawn before this sync is drawn again with its texts (outside the lock: the
    // screens read the dictionaries as they draw).
    LocalDicChanges::instance()->notifyChanged();
    return true;
}

QVariantList LocalDicDataBaseManager::getVersionArrWithDicType(int type)
{
    const QString tableName = getLocalDicNameWithType(type);
    if (tableName.isEmpty())
        return {};
    DictionaryCache &cache = dictionaryCache();
    QMutexLocker lock(&cache.mutex);
    refreshLocked(cache, localDicFilePath());
    const auto dictionary = cache.snapshot->dictionaries.constFind(tableName);
    return dictionary == cache.snapshot->dictionaries.constEnd() ? QVariantList() : dictionary->list();
}

QString LocalDicDataBaseManager::getNameWithType(int type, int versionId)
{
    if (type < 0 || type >= kTypeCount)
        return QString();
    DictionaryCache &cache = dictionaryCache();
    QMutexLocker lock(&cache.mutex);
    refreshLocked(cache, localDicFilePath());
    const auto dictionary = cache.snapshot->dictionaries.constFind(kTableNames[type]);
    if (dictionary == cache.snapshot->dictionaries.constEnd())
        return QString();
    return dictionary->names.value(versionId);
}

void LocalDicDataBaseManager::dropCachedDictionaries()
{
    DictionaryCache &cache = dictionaryCache();
    QMutexLocker lock(&cache.mutex);
    cache.file.loaded = false;
    cache.snapshot = std::make_shared<Snapshot>();
}

void LocalDicDataBaseManager::insertSearchRecordDataWith(const QString &word)
{
    // A blank search is no word to offer again.
    if (word.trimmed().isEmpty())
        return;
    auto db = openForWrite(localDicFilePath(), true);
    if (!db)
        return;
    try {
        SQLite::Transaction transaction(*db);
        const int count = db->execAndGet("SELECT count(*) FROM SearchRecord").getInt();
        // Full history: every word of the oldest second goes, before the word is written, also when
        // the word is already in the list.
        if (count >= kSearchHistoryLimit)
            db->exec("DELETE FROM SearchRecord WHERE updatetime = (SELECT min(updatetime) FROM SearchRecord)");
        SQLite::Statement put(*db, "REPLACE INTO SearchRecord (name,updatetime) "
                                   "VALUES (?,CAST(strftime('%s','now') AS INTEGER))");
        put.bind(1, word.toStdString());
        put.exec();
        transaction.commit();
    } catch (const SQLite::Exception &e) {
        qCWarning(lcDataBase) << "search word not recorded:" << e.what();
    }
}

QVariantList LocalDicDataBaseManager::getSearchRecordArr()
{
    QVariantList list;
    // Words of one second: the one written last comes first.
    readRows(
        localDicFilePath(), "SELECT name FROM SearchRecord ORDER BY updatetime DESC, rowid DESC", {},
        [&](const SQLite::Statement &query) {
            list.append(QVariantMap{{QStringLiteral("name"), toStdQString(query.getColumn(0).getText())}});
        },
        "search history not readable:", ReadFailure::Debug);
    return list;
}

void LocalDicDataBaseManager::deleteAllSearchRecord()
{
    auto db = openForWrite(localDicFilePath(), false);
    if (!db)
        return;
    try {
        db->exec("DELETE FROM SearchRecord");
    } catch (const SQLite::Exception &e) {
        qCWarning(lcDataBase) << "search history not cleared:" << e.what();
    }
}
