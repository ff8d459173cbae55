/*
 * Maps a favourite record onto the shared job-row input and fills a JobNomalCell row from it,
 * adding a stamp image chosen by the status text.
 */
#include "MyCollectionCell.h"

#include "SignupsImages.h"
#include "records/ZRStatuses.h"
#include "text/ProjectUtilText.h"

namespace kelo::MyCollectionCell {

QString stampFor(const QString &statusStr)
{
    // Only these two exact texts give a stamp; any other text, including an empty one, gives "".
    if (statusStr == QStringLiteral("已报满"))
        return signupsImageUrl(QStringLiteral("wdsc_ybm"));
    if (statusStr == QStringLiteral("已结束"))
        return signupsImageUrl(QStringLiteral("wdsc_yjs"));
    return QString();
}

JobRowInput inputFor(const ZRMyFavoriteJobInfo &f)
{
    JobRowInput input;
    input.kind = f.type;
    input.jobId = f.id;
    input.name = f.name;
    input.corpLogo = f.corpLogo;
    input.jobtypeId = f.jobtypeId;
    input.pay = f.pay;
    input.payUnit = f.payUnit;
    input.areaId = f.areaId;
    input.oddNum = f.oddNum;
    input.startTime = f.startTime;
    input.endTime = f.endTime;
    input.isElite = f.isElite;
    input.isRecommend = f.isRecommend;
    input.redPacket = f.redPaperMoney;
    input.timeMode = JobRowInput::TimeByKind;
    input.identifierPrefix = QStringLiteral("Job");
    input.plainIdentifier = QStringLiteral("MyCollectionCell");
    // Part-time rows show the remaining places. Express rows keep JobRowInput's own placesText,
    // and every other kind is set to empty.
    if (f.type == JobKindPartTime)
        input.placesText = QStringLiteral("还剩余%1人").arg(ProjectUtil::remainingPlaces(f.count, f.regiNum));
    else if (f.type != JobKindExpress)
        input.placesText = QString();
    input.stampSource = stampFor(f.statusStr);
    return input;
}

JobNomalCellData fill(const ZRMyFavoriteJobInfo &favourite)
{
    const JobRowInput input = inputFor(favourite);
    // The favourite's own `now` is the time reference, so each row uses the server time that came
    // with it.
    return JobNomalCell::fill(input, JobNomalCell::formFor(input), favourite.now, 15);
}

} // namespace kelo::MyCollectionCell
