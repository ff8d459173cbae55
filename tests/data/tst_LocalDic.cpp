// The local dictionary database and the search history, on real SQLite files in a temporary folder.
#include "AppContext.h"
#include "core/RecordMapper.h"
#include "db/LocalDicDataBaseManager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>
#include <atomic>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using DB = LocalDicDataBaseManager;

namespace {

// Builds one table of a sync reply in the shape insertLocalDicDataWith reads: tableName, tableVer
// and a versions array of {id, name} objects. For example, table("v1jobtype", 3, {{1, "传单派发"}})
// gives one table at version 3 with a single entry, and an empty list gives a table with a version
// but no entries.
QJsonObject table(const QString &name, int version, const QList<QPair<int, QString>> &entries)
{
    QJsonArray versions;
    for (const auto &[id, text] : entries)
        versions.append(QJsonObject{{"id", id}, {"name", text}});
    return QJsonObject{{"tableName", name}, {"tableVer", version}, {"versions", versions}};
}

// Collects the "name" of each row map in list order. A row without a name gives an empty string,
// so the count and order of rows can still be compared.
QStringList names(const QVariantList &list)
{
    QStringList out;
    for (const QVariant &item : list)
        out << item.toMap().value("name").toString();
    return out;
}

// Collects the "id" of each row map in list order. A row without an id gives 0.
QList<int> ids(const QVariantList &list)
{
    QList<int> out;
    for (const QVariant &item : list)
        out << item.toMap().value("id").toInt();
    return out;
}

// Maps each tableName to its tableVer so the version list can be compared without regard to order.
// If a name appears twice, the later version wins.
QMap<QString, int> versionsOf(const QJsonArray &list)
{
    QMap<QString, int> out;
    for (const QJsonValue &v : list)
        out.insert(v["tableName"].toString(), v["tableVer"].toInt());
    return out;
}

} // namespace

// Each test function, and each data row, runs against its own temporary data folder. Qt Test calls
// init before it and cleanup after it, so no test sees a database file or a data directory left by
// another.
class TestLocalDic : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Where the manager is expected to keep its file under the current data folder. Tests use it
    // to check that the file exists and to open side connections to it.
    QString dbFile() const { return m_dir->filePath("localdb/localDic.db"); }

    // Writes history rows directly with chosen timestamps, bypassing insertSearchRecordDataWith so
    // that order and pruning can be tested with exact times. creatLocalTables runs first so that
    // SearchRecord exists.
    void seedHistory(const QList<QPair<QString, qint64>> &rows)
    {
        DB::creatLocalTables();
        SQLite::Database db(dbFile().toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement put(db, "INSERT INTO SearchRecord (name, updatetime) VALUES (?, ?)");
        for (const auto &[word, time] : rows) {
            put.bind(1, word.toStdString());
            put.bind(2, static_cast<int64_t>(time));
            put.exec();
            // reset lets the same prepared statement run again with the next row's bindings.
            put.reset();
        }
    }

private slots:
    void init()
    {
        // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder,
        // before a fresh one is made.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        kelo::AppContext::setDataDir(m_dir->path());
    }

    void cleanup() { kelo::AppContext::reset(); }

    // On a fresh folder every read returns empty and neither reads nor the delete create
    // localDic.db. Only getLocalDBPath makes the folder, and creatLocalTables makes the file.
    void firstStartHasNothingAndReadsCreateNoFile()
    {
        QVERIFY(DB::getLocalVerArr().isEmpty());
        QCOMPARE(DB::getLocalVerJsonText(), QString());
        QVERIFY(DB::getJobType().isEmpty());
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 1), QString());
        QVERIFY(DB::getSearchRecordArr().isEmpty());
        DB::deleteAllSearchRecord();
        QVERIFY(!QFile::exists(dbFile()));

        QCOMPARE(DB::getLocalDBPath(), m_dir->filePath("localdb"));
        QVERIFY(QDir(m_dir->filePath("localdb")).exists());
        DB::creatLocalTables();
        // A second call must succeed on tables that already exist.
        DB::creatLocalTables();
        QVERIFY(QFile::exists(dbFile()));
        QVERIFY(DB::getLocalVerArr().isEmpty());
    }

    // A file that already holds an unrelated table gets the dictionary tables added rather than
    // being treated as fresh.
    void tablesAreAddedToAFileThatLacksThem()
    {
        QDir().mkpath(m_dir->filePath("localdb"));
        {
            SQLite::Database empty(dbFile().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            empty.exec("CREATE TABLE Other (x INTEGER)");
        }
        DB::creatLocalTables();
        QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 3, {{1, "传单派发"}})}));
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 1), QString("传单派发"));
    }

    // A localDic.db that is not a database (a broken copy, a file written over it) would lose the
    // dictionaries and the history for good: the start sets it aside and makes a fresh one.
    void aFileThatIsNoDatabaseIsSetAsideAndMadeAnew()
    {
        QDir().mkpath(m_dir->filePath("localdb"));
        // 16 bytes repeated 256 times, 4096 bytes that SQLite cannot open as a database.
        const QByteArray junk = QByteArray("not a database, ").repeated(256);
        {
            QFile file(dbFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(junk);
        }
        // The first read on the broken file returns empty instead of failing.
        QVERIFY(DB::getLocalVerArr().isEmpty());
        DB::creatLocalTables();
        QVERIFY(DB::insertLocalDicDataWith({table("v1stugrade", 3, {{1, "大一"}})}));
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeStudentGrade, 1), QString("大一"));
        QCOMPARE(versionsOf(DB::getLocalVerArr()), (QMap<QString, int>{{"v1stugrade", 3}}));
        DB::insertSearchRecordDataWith("奶茶");
        QCOMPARE(names(DB::getSearchRecordArr()), QStringList{"奶茶"});
        // The old bytes are kept unchanged beside the new file under the .unreadable suffix.
        QFile aside(dbFile() + ".unreadable");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), junk);
    }

    void syncReplacesDictionariesInReplyOrder()
    {
        // The first sync fills two tables. Entries come back in the order the reply listed them.
        QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 1, {{1, "传单派发"}, {2, "促销"}, {3, "家教"}}),
                                            table("v1jobpayunit", 4, {{1, "元/天"}, {2, "元/小时"}})}));
        QCOMPARE(names(DB::getJobType()), QStringList({"传单派发", "促销", "家教"}));

        // A later sync names only job types: they are replaced whole, pay units stay.
        const QString quoted = "it's";
        // A name holding a quote and SQL syntax must come back verbatim, which holds only if
        // values are bound rather than pasted into the SQL text.
        const QString injection = "'); DROP TABLE DicVersions; --";
        // v9unknown is ignored. v1stugrade arrives with an empty list, so it records version 5
        // with no entries.
        QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 2, {{9, quoted}, {2, injection}}),
                                            table("v9unknown", 7, {{1, "x"}}),
                                            table("v1stugrade", 5, {})}));
        // The ids come back as 9, 2: reply order, not sorted.
        QCOMPARE(ids(DB::getJobType()), QList<int>({9, 2}));
        QCOMPARE(names(DB::getJobType()), QStringList({quoted, injection}));
        QCOMPARE(names(DB::getJobPayUnit()), QStringList({"元/天", "元/小时"}));
        QVERIFY(DB::getJobStudentGrade().isEmpty());
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 9), quoted);
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobPayUnit, 2), QString("元/小时"));

        // A table the app does not read is refused: it would be sent back with every sync.
        const QMap<QString, int> expected{{"v1jobtype", 2}, {"v1jobpayunit", 4}, {"v1stugrade", 5}};
        // Job types move to version 2, pay units stay at 4 and student grades appear at 5.
        // v9unknown is absent.
        QCOMPARE(versionsOf(DB::getLocalVerArr()), expected);
        // The sync sends the list as JSON text.
        const QJsonDocument sent = QJsonDocument::fromJson(DB::getLocalVerJsonText().toUtf8());
        QCOMPARE(versionsOf(sent.array()), expected);
        // The JSON text is expected to be spread over several lines, not compact.
        QVERIFY(DB::getLocalVerJsonText().contains('\n'));
    }

    // A name wider than its column refuses its whole table: the old entries and version stay, so the
    // next sync asks for that table again. The other tables of the reply are applied.
    void namesWiderThanTheirColumnRefuseTheirTable()
    {
        QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 1, {{1, "传单派发"}, {2, "促销"}}),
                                            table("v1stugrade", 1, {{1, "大一"}})}));
        const QString widest(100, QChar(u'名'));
        const QString wider = widest + QStringLiteral("x");
        // Job types hold one name that is too wide, grades hold only names that fit, and the third
        // table has a 300-character name, so it is refused too.
        QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 2, {{1, "传单派发"}, {2, wider}, {3, widest}}),
                                            table("v1stugrade", 2, {{1, "大一"}, {2, widest}}),
                                            table(QString(300, QLatin1Char('v')), 1, {{1, "x"}})}));
        // Job types keep both old entries and version 1. Entry 3, which fit, is not applied on its
        // own.
        QCOMPARE(names(DB::getJobType()), QStringList({"传单派发", "促销"}));
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 3), QString());
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeStudentGrade, 2), widest);
        QCOMPARE(versionsOf(DB::getLocalVerArr()), (QMap<QString, int>{{"v1jobtype", 1}, {"v1stugrade", 2}}));
    }

    // A table longer than a reply's list may be is refused whole: cut to its first entries it would
    // carry the new version, and the next sync would never ask for the rest.
    void aTablePastTheListCapIsRefusedWhole()
    {
        QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 1, {{1, "传单派发"}}), table("v1stugrade", 1, {{1, "大一"}})}));
        // Makes count entries with ids 1 to count, each named after its id.
        const auto entries = [](int count) {
            QList<QPair<int, QString>> list;
            for (int id = 1; id <= count; ++id)
                list.append({id, QStringLiteral("类型%1").arg(id)});
            return list;
        };
        const int cap = int(kelo::RecordMapper::MaxListLength);
        // One table is one entry past the cap and the other sits exactly on it. Only the second is
        // applied, at version 2.
        QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 2, entries(cap + 1)), table("v1stugrade", 2, entries(cap))}));
        QCOMPARE(names(DB::getJobType()), QStringList{"传单派发"});
        QCOMPARE(DB::getJobStudentGrade().size(), cap);
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeStudentGrade, cap), QStringLiteral("类型%1").arg(cap));
        QCOMPARE(versionsOf(DB::getLocalVerArr()), (QMap<QString, int>{{"v1jobtype", 1}, {"v1stugrade", 2}}));
    }

    void failedSyncKeepsOldEntriesAndVersions()
    {
        QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 1, {{1, "传单派发"}, {2, "促销"}}),
                                            table("v1jobpayunit", 1, {{1, "元/天"}})}));
        {
            // A statement that fails half-way through the reply, as a full disk or a broken file would.
            SQLite::Database db(dbFile().toStdString(), SQLite::OPEN_READWRITE);
            // The trigger aborts any insert into DicVersions whose name is 'boom'. The second
            // table of the next reply will hit it after the first table has been written.
            db.exec("CREATE TRIGGER failing BEFORE INSERT ON DicVersions WHEN NEW.name = 'boom' "
                    "BEGIN SELECT RAISE(ABORT, 'boom'); END");
        }
        // The call reports failure and the test expects nothing of the reply to remain. This
        // includes job types, which came before the failing table, so the whole reply is undone
        // together.
        QVERIFY(!DB::insertLocalDicDataWith({table("v1jobtype", 2, {{5, "新类型"}}),
                                             table("v1jobpayunit", 2, {{3, "元/月"}, {4, "boom"}})}));
        QCOMPARE(names(DB::getJobType()), QStringList({"传单派发", "促销"}));
        QCOMPARE(names(DB::getJobPayUnit()), QStringList({"元/天"}));
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 5), QString());
        QCOMPARE(versionsOf(DB::getLocalVerArr()), (QMap<QString, int>{{"v1jobtype", 1}, {"v1jobpayunit", 1}}));
    }

    // Lists work out their filter values on a worker thread while a sync may be committing: every
    // read sees one whole dictionary, the old one or the new one, never a mix or a failure.
    void workerReadsDuringASyncSeeWholeDictionaries()
    {
        const QList<QPair<int, QString>> before{{1, "传单派发"}, {2, "促销"}, {3, "家教"}};
        const QList<QPair<int, QString>> after{{7, "服务员"}, {8, "模特"}};
        QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 1, before)}));

        std::atomic<bool> stop = false;
        // Reads in a loop until told to stop. It records any list that is neither the whole old
        // nor the whole new dictionary, and any non-empty name for id 7 other than the new one.
        QFuture<QStringList> reader = QtConcurrent::run([&stop] {
            QStringList odd;
            while (!stop) {
                const QStringList seen = names(DB::getJobType());
                const QString typeName = DB::getNameWithType(DB::LocalDicTypeJobType, 7);
                if (seen != QStringList{"传单派发", "促销", "家教"} && seen != QStringList{"服务员", "模特"})
                    odd << seen.join(',');
                if (!typeName.isEmpty() && typeName != QStringLiteral("服务员"))
                    odd << typeName;
            }
            return odd;
        });
        // Twenty syncs alternate the two dictionaries at versions 2 to 21. Round 0 writes after,
        // round 1 writes before, and so on.
        for (int round = 0; round < 20; ++round)
            QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 2 + round, round % 2 ? before : after)}));
        stop = true;
        // result() waits for the worker to finish the loop it is in. An empty list means no mixed
        // or wrong read was seen.
        QCOMPARE(reader.result(), QStringList());
    }

    // Covers a present id, an absent id, a type that was never synced, and types 14 and -1, which
    // lie outside the 0 to 13 range of known types.
    void nameLookup_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("present") << int(DB::LocalDicTypeJobType) << 6 << "服务员";
        QTest::newRow("absent id") << int(DB::LocalDicTypeJobType) << 7 << "";
        QTest::newRow("never synced") << int(DB::LocalDicTypeCorpSize) << 6 << "";
        QTest::newRow("share entry") << int(DB::LocalDicTypeShareTitle) << 1 << "https://m.example.cn";
        QTest::newRow("type 14") << 14 << 6 << "";
        QTest::newRow("type -1") << -1 << 6 << "";
    }

    void nameLookup()
    {
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(QString, name);
        QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 1, {{6, "服务员"}}),
                                            table("v1sharetitle", 1, {{1, "https://m.example.cn"}})}));
        QCOMPARE(DB::getNameWithType(type, id), name);
        // The table name for a type is empty exactly when the type is outside 0 to 13.
        QCOMPARE(DB::getLocalDicNameWithType(type).isEmpty(), type < 0 || type > 13);
    }

    void namesFollowTheFileWhenItGoesOrChanges()
    {
        QVERIFY(DB::insertLocalDicDataWith({table("v1jobtype", 1, {{1, "传单派发"}})}));
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 1), QString("传单派发"));

        // After an app update the folder goes; nothing of the old dictionaries may still show.
        QVERIFY(DB::removeLocalDBFolder());
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 1), QString());
        QVERIFY(DB::getJobType().isEmpty());

        // A file written by another connection is read again.
        DB::creatLocalTables();
        {
            SQLite::Database db(dbFile().toStdString(), SQLite::OPEN_READWRITE);
            // Inserted through a separate connection. The fourth value is the id followed by the
            // table name, as the manager's rows are laid out here.
            db.exec("INSERT INTO DicVersions VALUES (4, '家教', 'v1jobtype', '4v1jobtype')");
        }
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 4), QString("家教"));

        // Another data folder, other dictionaries.
        QTemporaryDir other;
        // Switching the data folder must point reads at that folder's file, which holds no
        // dictionaries.
        kelo::AppContext::setDataDir(other.path());
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 4), QString());
    }

    void everyDictionaryHasItsTableName()
    {
        // The names the server's sync replies and version lists use, one per type.
        const QStringList expected{"v1corpindustry",   "v1corpproperty",        "v1corpsize",
                                   "v1corptype",       "v1jobpayunit",          "v1jobsettletype",
                                   "v1jobtype",        "v1jobtypelogo",         "v1stugrade",
                                   "v1jobregistatus",  "v2expressjobregistatus", "v1jobscreencondition",
                                   "v2expressbgphoto", "v1sharetitle"};
        // Type n maps to the nth name in this list, from 0 to 13.
        for (int type = 0; type < expected.size(); ++type)
            QCOMPARE(DB::getLocalDicNameWithType(type), expected.at(type));
        // The type one past the last known type has no table name.
        QCOMPARE(DB::getLocalDicNameWithType(int(expected.size())), QString());
        // And a sync under each name is read back by its type.
        QJsonArray tables;
        for (int type = 0; type < expected.size(); ++type)
            tables.append(table(expected.at(type), 1, {{type + 1, QString("entry %1").arg(type)}}));
        QVERIFY(DB::insertLocalDicDataWith(tables));
        for (int type = 0; type < expected.size(); ++type)
            QCOMPARE(DB::getNameWithType(type, type + 1), QString("entry %1").arg(type));
    }

    void syncIdsAreReadByTheirLeadingNumber()
    {
        // As the reply mapper reads numeric texts: "13x" is 13, not 0.
        QJsonObject types = table("v1jobtype", 1, {});
        // Ids sent as text are parsed by their leading number: "13x" becomes 13, " 7" becomes 7
        // with the leading blank skipped, and "x" becomes 0.
        types["versions"] = QJsonArray{QJsonObject{{"id", "13x"}, {"name", "十三"}},
                                       QJsonObject{{"id", " 7"}, {"name", "七"}},
                                       QJsonObject{{"id", "x"}, {"name", "无"}}};
        QVERIFY(DB::insertLocalDicDataWith({types}));
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 13), QString("十三"));
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 7), QString("七"));
        QCOMPARE(DB::getNameWithType(DB::LocalDicTypeJobType, 0), QString("无"));
    }

    void blankSearchWordsAreNotKept_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("empty") << QString("");
        QTest::newRow("null") << QString();
        QTest::newRow("blanks") << QString("  \t");
    }
    void blankSearchWordsAreNotKept()
    {
        QFETCH(QString, word);
        DB::insertSearchRecordDataWith("家教");
        // An empty, null or blank-only word is dropped, so only the earlier word remains.
        DB::insertSearchRecordDataWith(word);
        QCOMPARE(names(DB::getSearchRecordArr()), QStringList{"家教"});
    }

    void onlyTheOwnerCanReadTheDatabase()
    {
        // The data folder may have been made by someone else with the usual 0755; it is closed up too.
        const QString data = m_dir->filePath("data");
        QVERIFY(QDir().mkpath(data));
        // In Qt's permission flags this is read, write and execute for owner and user, and read
        // and execute for group and others, the 0755 the comment above describes.
        QFile::setPermissions(data, QFileDevice::Permissions(0x7755));
        kelo::AppContext::setDataDir(data);
        DB::creatLocalTables();
        DB::insertSearchRecordDataWith("家教");
        const auto folder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        const QString db = QDir(data).filePath("localdb/localDic.db");
        QVERIFY(QFile::exists(db));
        // After creation the data folder keeps owner read, write and execute, and every group and
        // other bit is cleared.
        QCOMPARE(QFile::permissions(data) & (folder | others), folder);
        QCOMPARE(QFile::permissions(QDir(data).filePath("localdb")) & (folder | others), folder);
        // The database file is read and write for the owner only.
        QCOMPARE(QFile::permissions(db) & (folder | others), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The journal SQLite makes while it writes takes the database's mode.
        {
            SQLite::Database open(db.toStdString(), SQLite::OPEN_READWRITE);
            // The open write transaction makes SQLite create its rollback journal. The rollback
            // below leaves the history unchanged.
            open.exec("BEGIN IMMEDIATE; INSERT INTO SearchRecord VALUES ('x', 1)");
            const QString journal = db + "-journal";
            QVERIFY(QFile::exists(journal));
            QCOMPARE(QFile::permissions(journal) & (folder | others), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            open.exec("ROLLBACK");
        }
    }

    void fullHistory_data()
    {
        QTest::addColumn<QStringList>("seedWords");
        QTest::addColumn<QList<qint64>>("seedTimes");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("expected");

        // Ten words, w0 to w9, stamped 1000 to 1009 seconds, so w0 is the oldest.
        QStringList ten;
        QList<qint64> distinct;
        for (int i = 0; i < 10; ++i) {
            ten << QString("w%1").arg(i);
            distinct << 1000 + i;
        }
        // Lists w9 down to w<from>, newest first.
        auto newestFirst = [&](int from) {
            QStringList out;
            for (int i = 9; i >= from; --i)
                out << QString("w%1").arg(i);
            return out;
        };
        // An eleventh word goes first and the oldest, w0, is dropped, keeping ten words.
        QTest::newRow("eleventh word") << ten << distinct << "new" << (QStringList{"new"} + newestFirst(1));
        QStringList repeated = newestFirst(1);
        repeated.removeAll("w5");
        // A repeated word moves to the front without a duplicate. The expected list still loses
        // w0, leaving nine.
        QTest::newRow("repeated word") << ten << distinct << "w5" << (QStringList{"w5"} + repeated);
        QList<qint64> tied = distinct;
        // w0, w1 and w2 all fall at second 1000. All three are dropped together, so the expected
        // list is new followed by w9 down to w3.
        tied[1] = tied[2] = 1000;
        QTest::newRow("three in the oldest second") << ten << tied << "new" << (QStringList{"new"} + newestFirst(3));
    }

    void fullHistory()
    {
        QFETCH(QStringList, seedWords);
        QFETCH(QList<qint64>, seedTimes);
        QFETCH(QString, word);
        QFETCH(QStringList, expected);
        QList<QPair<QString, qint64>> rows;
        for (int i = 0; i < seedWords.size(); ++i)
            rows.append({seedWords[i], seedTimes[i]});
        seedHistory(rows);

        // Stamped with the current time, so it is newer than every seeded row.
        DB::insertSearchRecordDataWith(word);
        QCOMPARE(names(DB::getSearchRecordArr()), expected);
    }

    void historyKeepsWordsVerbatim()
    {
        const QStringList words{"服务员", "it's", "'); DROP TABLE SearchRecord; --", "a\"b"};
        for (const QString &w : words)
            DB::insertSearchRecordDataWith(w);
        QStringList stored = names(DB::getSearchRecordArr());
        QCOMPARE(stored.size(), words.size());
        // Written within the same second: the last one written comes first.
        QCOMPARE(stored.first(), words.last());
        stored.sort();
        QStringList sortedWords = words;
        sortedWords.sort();
        // After sorting, the stored words must equal the input exactly, so quotes and SQL text
        // survive unchanged.
        QCOMPARE(stored, sortedWords);

        DB::deleteAllSearchRecord();
        QVERIFY(DB::getSearchRecordArr().isEmpty());
        // After clearing, the history accepts new words again.
        DB::insertSearchRecordDataWith("家教");
        QCOMPARE(names(DB::getSearchRecordArr()), QStringList{"家教"});
    }
};

// Runs the tests with a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TestLocalDic)
#include "tst_LocalDic.moc"
