#pragma once
// The server-synced dictionaries (id -> name lists) and the search history, in localDic.db.
// Class-level operations only. Dictionary reads are answered from an in-memory copy of the
// dictionary table that a sync replaces as soon as it is committed, so a name lookup per row costs
// no database connection; the copy notices when the file was replaced or deleted behind its back.
#include "DataBaseManager.h"

#include <QJsonArray>
#include <QString>
#include <QVariantList>

class LocalDicDataBaseManager : public DataBaseManager {
public:
    enum LocalDicType {
        LocalDicTypeCorpIndustry = 0,
        LocalDicTypeCorpProperty = 1,
        LocalDicTypeCorpSize = 2,
        LocalDicTypeCorpType = 3,
        LocalDicTypeJobPayUnit = 4,
        LocalDicTypeJobSettleType = 5,
        LocalDicTypeJobType = 6,
        LocalDicTypeJobTypeLogo = 7,
        LocalDicTypeStudentGrade = 8,
        LocalDicTypeJobRegiStatus = 9,
        LocalDicTypeExpressJobRegiStatus = 10,
        LocalDicTypeJobScreenCondition = 11,
        LocalDicTypeExpressBgPhoto = 12,
        LocalDicTypeShareTitle = 13,
    };

    static QString localDicDBPath();

    // The local version list: one {tableName, tableVer} per synced dictionary, as the sync sends it.
    static QJsonArray getLocalVerArr();
    // That list as the sync's "versions" parameter: pretty-printed JSON, or "" when it is empty.
    static QString getLocalVerJsonText();

    // Applies the data of a sync reply: each entry {tableName, tableVer, versions: [{id, name}]}
    // replaces that dictionary and its version. A table name other than the fourteen below, a table
    // with an entry name wider than its column (100 characters), and a table the reply caps would
    // cut (more than RecordMapper::MaxListLength entries) are refused: that dictionary keeps its
    // entries and version, so the next sync asks for it again. All entries go in one transaction, so a failure anywhere leaves
    // every dictionary and version as it was.
    // Returns true when committed.
    static bool insertLocalDicDataWith(const QJsonArray &tables);

    // Every entry of a dictionary as {id: int, name: text}, in the order of the last sync.
    static QVariantList getVersionArrWithDicType(int type);
    static QVariantList getCorpIndustry() { return getVersionArrWithDicType(LocalDicTypeCorpIndustry); }
    static QVariantList getCorpProperty() { return getVersionArrWithDicType(LocalDicTypeCorpProperty); }
    static QVariantList getCorpSize() { return getVersionArrWithDicType(LocalDicTypeCorpSize); }
    static QVariantList getCorpType() { return getVersionArrWithDicType(LocalDicTypeCorpType); }
    static QVariantList getJobPayUnit() { return getVersionArrWithDicType(LocalDicTypeJobPayUnit); }
    static QVariantList getJobSettleType() { return getVersionArrWithDicType(LocalDicTypeJobSettleType); }
    static QVariantList getJobType() { return getVersionArrWithDicType(LocalDicTypeJobType); }
    static QVariantList getJobTypeLogo() { return getVersionArrWithDicType(LocalDicTypeJobTypeLogo); }
    static QVariantList getJobStudentGrade() { return getVersionArrWithDicType(LocalDicTypeStudentGrade); }
    static QVariantList getJobStatus() { return getVersionArrWithDicType(LocalDicTypeJobRegiStatus); }
    static QVariantList getExpressJobStatus() { return getVersionArrWithDicType(LocalDicTypeExpressJobRegiStatus); }
    static QVariantList getScreenCondition() { return getVersionArrWithDicType(LocalDicTypeJobScreenCondition); }

    // The table name of a type ("v1jobtype", ...); "" outside 0 to 13.
    static QString getLocalDicNameWithType(int type);

    // The name of one entry; "" when the type, the dictionary, the entry or the file is missing.
    static QString getNameWithType(int type, int versionId);

    // Search history: at most ten words, newest first.
    static void insertSearchRecordDataWith(const QString &word);
    static QVariantList getSearchRecordArr(); // [{name}]
    static void deleteAllSearchRecord();

    // Forgets the in-memory dictionaries; the next read loads them from the file again.
    static void dropCachedDictionaries();
};
