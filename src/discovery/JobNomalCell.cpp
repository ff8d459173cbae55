#include "JobNomalCell.h"

#include "db/LocalDicDataBaseManager.h"
#include "db/ZRCitySchoolDataManager.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyStringCategory.h"

#include <QColor>
#include <QVariantMap>
#include <cmath>

namespace kelo {

namespace {
const QColor kRed(255, 0, 0);

// Between the name and the pay text, and the logo column on the left.
constexpr qreal kPayRightInset = 15;
constexpr qreal kLogoColumn = 80;
} // namespace

qreal JobNomalCellData::nameWidthFor(qreal rowWidth) const
{
    return JobNomalCell::nameWidth(rowWidth, payWidth, JobSpecialType(jobType));
}

JobSpecialType JobNomalCell::specialTypeOf(int isElite, int isRecommend)
{
    // Only the exact flag values count: an isElite of 2 is neither set nor clear, so no badge.
    if (isElite == 1 && isRecommend == 0)
        return JobSpecialElite;
    if (isRecommend == 1 && isElite == 0)
        return JobSpecialRecommend;
    if (isElite == 1 && isRecommend == 1)
        return JobSpecialEliteRecommend;
    return JobSpecialNone;
}

JobRowInput JobRowInput::fromJob(const ZRJobInfo &job)
{
    JobRowInput input;
    input.kind = job.type;
    input.jobId = job.id;
    input.name = job.name;
    input.corpLogo = job.corpLogo;
    input.jobtypeId = job.jobtypeId;
    input.pay = job.pay;
    input.payUnit = job.payUnit;
    input.areaId = job.areaId;
    input.oddNum = job.oddNum;
    input.startTime = job.startTime;
    input.endTime = job.endTime;
    input.isElite = job.isElite;
    input.isRecommend = job.isRecommend;
    input.redPacket = job.redpaper;
    return input;
}

QString JobNomalCell::identifierOf(JobSpecialType special, JobAwardType award, const QString &prefix)
{
    QString identifier = prefix;
    switch (special) {
    case JobSpecialElite:
        identifier += QLatin1String("Elite");
        break;
    case JobSpecialRecommend:
        identifier += QLatin1String("Recommend");
        break;
    case JobSpecialEliteRecommend:
        identifier += QLatin1String("EliteRecommend");
        break;
    case JobSpecialNone:
        break;
    }
    if (award == JobAwardRedPacket)
        identifier += QLatin1String("Red");
    return identifier + QLatin1String("Cell");
}

JobRowForm JobNomalCell::partTimeForm()
{
    return JobRowForm{};
}

JobRowForm JobNomalCell::formForJob(const ZRJobInfo &job)
{
    return formFor(JobRowInput::fromJob(job));
}

JobRowForm JobNomalCell::formFor(const JobRowInput &input)
{
    JobRowForm form;
    if (!input.flagsWhateverKind && input.kind != JobKindExpress) {
        form.identifier = input.plainIdentifier;
        return form;
    }
    form.special = specialTypeOf(input.isElite, input.isRecommend);
    form.award = input.redPacket != 0 ? JobAwardRedPacket : JobAwardNone;
    form.identifier = identifierOf(form.special, form.award, input.identifierPrefix);
    return form;
}

QString JobNomalCell::timeText(const ZRJobInfo &job, qint64 nowTime, bool dateTextAlways)
{
    JobRowInput input = JobRowInput::fromJob(job);
    if (dateTextAlways)
        input.timeMode = JobRowInput::TimeDates;
    return timeText(input, nowTime);
}

QString JobNomalCell::timeText(const JobRowInput &input, qint64 nowTime)
{
    JobRowInput::TimeMode mode = input.timeMode;
    if (mode == JobRowInput::TimeByKind) {
        if (input.kind == JobKindPartTime)
            mode = JobRowInput::TimeDates;
        else if (input.kind == JobKindExpress)
            mode = JobRowInput::TimeLeft;
        else
            return QString();
    }
    if (mode == JobRowInput::TimeDates) {
        const QString format = QStringLiteral("MM.dd");
        return ProjectUtil::changeToDateWithSp(input.startTime, format) + QLatin1Char('~')
               + ProjectUtil::changeToDateWithSp(input.endTime, format);
    }
    // An ended job reads "还剩0小时".
    return QStringLiteral("还剩") + ProjectUtil::changeToTimeStrWithTime(input.endTime - nowTime);
}

QString JobNomalCell::areaText(int areaId)
{
    if (areaId == 0)
        return QStringLiteral("全城");
    return ZRCitySchoolDataManager::getCityNameWithType(ZRCitySchoolDataManager::LevelDistrict, areaId);
}

QString JobNomalCell::jobTypeLogoPath(int jobtypeId)
{
    return LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeJobTypeLogo, jobtypeId);
}

ProjectUtil::StyledText JobNomalCell::redPacketText(int amount, qreal amountFontSize)
{
    ProjectUtil::StyledText text;
    text.append(QStringLiteral("+%1").arg(amount), amountFontSize, kRed);
    text.append(QStringLiteral("元"), 10, kRed);
    return text;
}

qreal JobNomalCell::styledWidth(const ProjectUtil::StyledText &text, qreal defaultFontSize)
{
    qreal width = 0;
    for (const ProjectUtil::StyledRun &run : text.runs) {
        if (!run.image.isEmpty()) {
            width += run.imageWidth;
            continue;
        }
        const qreal size = run.fontSize > 0 ? run.fontSize : defaultFontSize;
        width += MyStringCategory::getSizeWithFont(run.text, appFont(size)).width();
    }
    return width;
}

qreal JobNomalCell::nameWidth(qreal rowWidth, qreal payWidth, JobSpecialType special)
{
    qreal width = rowWidth - payWidth - kPayRightInset - kLogoColumn;
    if (special == JobSpecialElite || special == JobSpecialRecommend)
        width -= kBadgeSize;
    else if (special == JobSpecialEliteRecommend)
        width -= 2 * kBadgeSize + kBadgeSpacing;
    return width;
}

QRectF JobNomalCell::redPacketFrame(qreal screenWidth, qreal redPacketWidth)
{
    return QRectF(screenWidth - kRedPacketRightInset, 30, redPacketWidth, 20);
}

JobNomalCellData JobNomalCell::fill(const ZRJobInfo &job, const JobRowForm &form, qint64 nowTime,
                                    qreal redPacketFontSize, bool dateTextAlways)
{
    JobRowInput input = JobRowInput::fromJob(job);
    if (dateTextAlways)
        input.timeMode = JobRowInput::TimeDates;
    return fill(input, form, nowTime, redPacketFontSize);
}

JobNomalCellData JobNomalCell::fill(const JobRowInput &input, const JobRowForm &form, qint64 nowTime,
                                    qreal redPacketFontSize)
{
    JobNomalCellData row;
    row.identifier = form.identifier;
    row.jobType = int(form.special);
    row.awardType = int(form.award);
    row.kind = input.kind;
    row.jobId = input.jobId;

    row.timeText = timeText(input, nowTime);

    if (form.award == JobAwardRedPacket) {
        const ProjectUtil::StyledText packet = redPacketText(input.redPacket, redPacketFontSize);
        row.redPacketText = packet.richText();
        row.redPacketWidth = styledWidth(packet) + 10;
    }

    const QString typeLogo = jobTypeLogoPath(input.jobtypeId);
    row.logoUrl = ProjectUtil::getWholeImageUrlWithResponseUrl(input.corpLogo.isEmpty() ? typeLogo : input.corpLogo);
    row.fallbackLogoUrl = ProjectUtil::getWholeImageUrlWithResponseUrl(typeLogo);

    row.name = input.name;
    row.stampSource = input.stampSource;

    const ProjectUtil::StyledText pay = ProjectUtil::getPayAttStrWithJobPay(input.pay, input.payUnit);
    row.payText = pay.richText();
    row.payWidth = std::ceil(styledWidth(pay));

    row.areaText = areaText(input.areaId);
    row.placesText = input.placesText ? *input.placesText : QStringLiteral("还剩余%1人").arg(input.oddNum);
    const auto item = [](const char *image, const QString &title) {
        return QVariantMap{{QStringLiteral("image"), QString::fromLatin1(image)}, {QStringLiteral("title"), title}};
    };
    row.infoText = ProjectUtil::getJobInfoAttStrWithItemArr(
                       {item("home_job_qy", row.areaText),
                        item("home_job_syrs", row.placesText),
                        item("home_job_yxsj", row.timeText)})
                       .richText();
    return row;
}

} // namespace kelo
