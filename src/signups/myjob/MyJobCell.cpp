/*
 * Turns a ZRMyJobInfo sign-up into card data. The common job-row fields come from JobNomalCell,
 * filled through the same input mapping. The sign-up adds its registration time, a status text
 * from the local dictionary and a colour chosen by kind and status. It also builds a rich info
 * line of pay with unit, area and time.
 */
#include "MyJobCell.h"

#include "db/LocalDicDataBaseManager.h"
#include "records/ZRStatuses.h"

#include <QVariantMap>

namespace kelo {

QColor MyJobCell::statusColor(int kind, int status)
{
    const QColor orange(254, 121, 30), green(102, 197, 103), red(255, 0, 0);
    if (kind == JobKindPartTime) {
        // Part-time: status 0 or 3 is orange, 4 is green and every other status is red, so status
        // 1 shows red.
        if (status == 0 || status == 3)
            return orange;
        return status == 4 ? green : red;
    }
    if (kind == JobKindExpress) {
        // Express: 1 is orange, 2 and 5 are green, 3 is red, and any other status, such as 0 or 4,
        // stays grey.
        switch (status) {
        case 1: return orange;
        case 2:
        case 5: return green;
        case 3: return red;
        default: return baseGrey();
        }
    }
    // Rows are recycled: another kind must not keep the colour of the row shown before.
    return baseGrey();
}

QString MyJobCell::statusText(int kind, int status)
{
    // The dictionary is chosen by kind and looked up with the status; any other kind gets no text.
    if (kind == JobKindPartTime)
        return LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeJobRegiStatus, status);
    if (kind == JobKindExpress)
        return LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeExpressJobRegiStatus,
                                                        status);
    return QString();
}

// The mapping uses jobId, not regiId, as the row's job id, and it sets no places text or stamp.
JobRowInput MyJobCell::inputFor(const ZRMyJobInfo &info)
{
    JobRowInput input;
    input.kind = info.type;
    input.jobId = info.jobId;
    input.name = info.jobName;
    input.corpLogo = info.corpLogo;
    input.jobtypeId = info.jobtypeId;
    input.pay = info.pay;
    input.payUnit = info.payUnit;
    input.areaId = info.areaId;
    input.oddNum = info.oddNum;
    input.startTime = info.startTime;
    input.endTime = info.endTime;
    input.isElite = info.isElite;
    input.isRecommend = info.isRecommend;
    input.redPacket = info.redPaperMoney;
    input.timeMode = JobRowInput::TimeByKind;
    input.identifierPrefix = QStringLiteral("Job");
    input.plainIdentifier = QStringLiteral("MyCollectionCell");
    return input;
}

JobRowForm MyJobCell::formFor(const ZRMyJobInfo &info)
{
    return JobNomalCell::formFor(inputFor(info));
}

MyJobCellData MyJobCell::fill(const ZRMyJobInfo &info, qint64 nowTime)
{
    const JobRowInput input = inputFor(info);
    // The caller's nowTime is the time reference for the row's time text.
    const JobNomalCellData base = JobNomalCell::fill(input, JobNomalCell::formFor(input), nowTime, 15);
    MyJobCellData row;
    row.identifier = base.identifier;
    row.jobType = base.jobType;
    row.awardType = base.awardType;
    row.kind = info.type;
    row.name = base.name;
    row.logoUrl = base.logoUrl;
    row.fallbackLogoUrl = base.fallbackLogoUrl;
    row.redPacketText = base.redPacketText;
    row.redPacketWidth = base.redPacketWidth;
    // The badge flags are evaluated once from base's methods and stored as plain booleans for QML.
    row.hasEliteBadge = base.hasEliteBadge();
    row.hasRecommendBadge = base.hasRecommendBadge();
    row.timeText = base.timeText;
    row.areaText = base.areaText;
    // regiTime is formatted with the given pattern.
    row.reportTimeText = ProjectUtil::changeToDateWithSp(info.regiTime, QStringLiteral("MM月dd日 HH:mm"));
    row.statusText = statusText(info.type, info.status);
    row.statusColor = statusColor(info.type, info.status);

    // The unit is the dictionary's name for payUnit; pay 100 is followed directly by that name,
    // with no space.
    const QString unit = LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeJobPayUnit,
                                                                  info.payUnit);
    const auto item = [](const char *image, const QString &title) {
        return QVariantMap{{QStringLiteral("image"), QString::fromLatin1(image)}, {QStringLiteral("title"), title}};
    };
    // There are three items in a fixed order: pay, area, time. Area and time reuse the base row's
    // texts, so they match the rest of the card.
    row.infoText = ProjectUtil::getJobInfoAttStrWithItemArr({item("wodejz_xz", QStringLiteral("%1%2").arg(info.pay).arg(unit)),
                                                             item("home_job_qy", row.areaText),
                                                             item("home_job_yxsj", row.timeText)})
                       .richText();
    return row;
}

} // namespace kelo
