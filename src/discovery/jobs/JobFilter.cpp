/*
 * Describes the three job-list filters (job type, area, smart screening) by tag and turns a
 * selection into a request value. Tags map to indexes into one table of titles, request keys and
 * button images. valueFor yields an empty string when nothing narrows the list, else the chosen
 * ids joined with '|'.
 */
#include "JobFilter.h"

#include "db/LocalDicDataBaseManager.h"
#include "db/ZRCitySchoolDataManager.h"

#include <QStringList>
#include <QVariantMap>

namespace kelo::JobFilter {

namespace {
// One filter's texts: its "all" entry, request key, button title and button image.
struct KindInfo {
    const char *allTitle;
    const char *key;
    const char *buttonTitle;
    const char *buttonImage;
};
// Texts are UTF-8.
const KindInfo kKinds[] = {
    {"全部", "jobtypes", "职位类型", "jz_zwlx"},
    {"全城", "areas", "区域", "jz_qy"},
    {"不限", "pattern", "智能筛选", "jz_sx"},
};

const KindInfo *infoOf(int tag)
{
    const int index = indexOfTag(tag);
    return index < 0 ? nullptr : &kKinds[index];
}
} // namespace

int indexOfTag(int tag)
{
    // Any tag outside JobFilterKindJobType..JobFilterKindScreenCondition gives -1. infoOf turns
    // that into null, and the text getters into empty strings.
    return tag >= JobFilterKindJobType && tag <= JobFilterKindScreenCondition ? tag - JobFilterKindJobType : -1;
}

int tagOfIndex(int index)
{
    // Indexes outside 0–2 give 0.
    return index >= 0 && index <= 2 ? JobFilterKindJobType + index : 0;
}

QString allEntryTitle(int tag)
{
    const KindInfo *info = infoOf(tag);
    return info ? QString::fromUtf8(info->allTitle) : QString();
}

QString requestKey(int tag)
{
    const KindInfo *info = infoOf(tag);
    // Request keys and image names are ASCII, so Latin-1 decoding suffices.
    return info ? QString::fromLatin1(info->key) : QString();
}

QString buttonTitle(int tag)
{
    const KindInfo *info = infoOf(tag);
    return info ? QString::fromUtf8(info->buttonTitle) : QString();
}

QString buttonImage(int tag)
{
    const KindInfo *info = infoOf(tag);
    return info ? QString::fromLatin1(info->buttonImage) : QString();
}

QVariantList sourceFor(int tag, int cityId)
{
    switch (tag) {
    case JobFilterKindJobType:
        return LocalDicDataBaseManager::getJobType();
    case JobFilterKindArea:
        // The area list depends on the city passed in, so the same selection can belong to another
        // city's districts.
        return ZRCitySchoolDataManager::getCountyWithParentId(cityId);
    case JobFilterKindScreenCondition:
        return LocalDicDataBaseManager::getScreenCondition();
    default:
        return {};
    }
}

bool sameEntry(const QVariant &a, const QVariant &b)
{
    const QVariantMap x = a.toMap();
    const QVariantMap y = b.toMap();
    const QString id = QStringLiteral("id");
    const QString name = QStringLiteral("name");
    // Two entries match only when both id (read as a 64-bit number) and name agree; a missing id
    // reads as 0.
    return x.value(id).toLongLong() == y.value(id).toLongLong() && x.value(name).toString() == y.value(name).toString();
}

bool containsEntry(const QVariantList &list, const QVariant &entry)
{
    for (const QVariant &item : list) {
        if (sameEntry(item, entry))
            return true;
    }
    return false;
}

bool coversAll(const QVariantList &selected, const QVariantList &source)
{
    for (const QVariant &entry : source) {
        if (!containsEntry(selected, entry))
            return false;
    }
    return true;
}

QString valueFor(const QVariantList &selected, const QVariantList &source)
{
    // Decided by content: a selection of the same size that belongs to another list (an old
    // city's districts) still narrows by its ids.
    if (selected.isEmpty() || coversAll(selected, source))
        return QString();
    QStringList ids;
    ids.reserve(selected.size());
    for (const QVariant &entry : selected)
        ids.append(QString::number(entry.toMap().value(QStringLiteral("id")).toLongLong()));
    return ids.join(QLatin1Char('|'));
}

} // namespace kelo::JobFilter
