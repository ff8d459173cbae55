#pragma once
// The three filters of the jobs tab: job type, district of the current city and screen condition.
// A filter is sent as "" when nothing is chosen or when every entry of its list is chosen, else as
// the chosen ids joined by "|" in the order they were picked. Entries are {id, name} maps and two
// entries are the same entry when both fields are equal, so a kept selection matches a fresh read.
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace kelo {

// The host's button tags.
enum JobFilterKind {
    JobFilterKindJobType = 100,
    JobFilterKindArea = 101,
    JobFilterKindScreenCondition = 102,
};

namespace JobFilter {

// 0, 1, 2 for the tags 100, 101, 102; -1 for any other.
int indexOfTag(int tag);
int tagOfIndex(int index);
// "全部", "全城", "不限".
QString allEntryTitle(int tag);
// "jobtypes", "areas", "pattern".
QString requestKey(int tag);
// The button titles "职位类型", "区域", "智能筛选" and their icons "jz_zwlx", "jz_qy", "jz_sx".
QString buttonTitle(int tag);
QString buttonImage(int tag);

// The full list of a kind: job types and screen conditions from the local dictionaries, the
// districts of `cityId` from the shipped city database. Safe on a worker thread.
QVariantList sourceFor(int tag, int cityId);

bool sameEntry(const QVariant &a, const QVariant &b);
bool containsEntry(const QVariantList &list, const QVariant &entry);
// True when every entry of `source` is in `selected` (an empty source counts as all chosen).
bool coversAll(const QVariantList &selected, const QVariantList &source);

// The value sent for a selection against a fresh read of its list.
QString valueFor(const QVariantList &selected, const QVariantList &source);

} // namespace JobFilter
} // namespace kelo
