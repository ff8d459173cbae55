#pragma once
// The favourite row: JobNomalCell's look filled from a favourite by the sign-up row's rules. Express
// favourites carry badges and the red packet under "Job…Cell", every other kind is the plain
// "MyCollectionCell"; places "还剩余%d人" (part-time: places less sign-ups, at least 0; express: oddNum),
// time by kind against the favourite's own `now`, and the stamp "已报满" / "已结束" by statusStr.
#include "JobNomalCell.h"
#include "records/ZRMyFavoriteJobListResponse.h"

namespace kelo::MyCollectionCell {

JobRowInput inputFor(const ZRMyFavoriteJobInfo &favourite);
JobNomalCellData fill(const ZRMyFavoriteJobInfo &favourite);
// The stamp's image address for a status text, "" for none.
QString stampFor(const QString &statusStr);

} // namespace kelo::MyCollectionCell
