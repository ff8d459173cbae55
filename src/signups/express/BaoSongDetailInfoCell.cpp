/*
 * Turns a BaoSongDetailFields into what the express detail rows show. salaryText, bottomInfoText
 * and bgImageSources feed headerData. rowTexts puts that header together with the date, address
 * and description texts, each as rich text. The row-height functions measure the same StyledText
 * values at a 13-point font for a given width, so the height of a row follows the text it shows.
 */
#include "BaoSongDetailInfoCell.h"

#include "SignupsImages.h"
#include "db/LocalDicDataBaseManager.h"
#include "db/ZRCitySchoolDataManager.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewHelpers.h"

namespace kelo {

using ProjectUtil::StyledText;

namespace BaoSongDetailInfoCell {

int cellType(int isFCode)
{
    // Only isFCode 1 picks kind 0; 0 or any other value gives kind 1.
    return isFCode == 1 ? 0 : 1;
}

QStringList bgImageSources(int jobtypeId)
{
    QStringList sources;
    // The job type's background name comes from the local dictionary; an empty name leaves only
    // the bundled "bsxq_bg".
    const QString path =
        LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeExpressBgPhoto, jobtypeId);
    if (!path.isEmpty())
        sources.append(ProjectUtil::getWholeImageUrlWithResponseUrl(path));
    sources.append(signupsImageUrl(QStringLiteral("bsxq_bg")));
    return sources;
}

StyledText salaryText(const BaoSongDetailFields &d)
{
    return ProjectUtil::getPayAttStrWithJobPay(d.postMoney, d.payunit);
}

StyledText bottomInfoText(const BaoSongDetailFields &d, FCodeNote note)
{
    // areaId 0 means the whole city; any other id is looked up as a name of type 3.
    const QString area =
        d.areaId != 0 ? ZRCitySchoolDataManager::getCityNameWithType(3, d.areaId) : QStringLiteral("全城");
    QVariantList items{
        QVariantMap{{QStringLiteral("image"), QStringLiteral("home_job_qy")}, {QStringLiteral("title"), area}},
        QVariantMap{{QStringLiteral("image"), QStringLiteral("home_job_syrs")},
                    {QStringLiteral("title"), QStringLiteral("还需%1人").arg(d.oddNum)}}};
    // With FCodeItem the note becomes a third formatted item, e.g. oddNum 3 gives items for the
    // area, "还需3人" and the F-code note.
    if (d.isFCode == 1 && note == FCodeItem)
        items.append(QVariantMap{{QStringLiteral("image"), QStringLiteral("bsxq_fcode")},
                                 {QStringLiteral("title"), QStringLiteral("本职位需要F码")}});
    StyledText text = ProjectUtil::getJobInfoAttStrWithItemArr(items);
    // With FCodeInline the note is appended after the formatted items as a 14×14 image and text,
    // so it never gets the items' own spacing.
    if (d.isFCode == 1 && note == FCodeInline) {
        text.appendImage(QStringLiteral("bsxq_fcode"), 14, 14);
        text.append(QStringLiteral(" 本职位需要F码"));
    }
    return text;
}

QVariantMap headerData(const BaoSongDetailFields &d, FCodeNote note)
{
    return QVariantMap{{QStringLiteral("name"), d.jobName},
                       {QStringLiteral("salary"), salaryText(d).richText()},
                       {QStringLiteral("bottomInfo"), bottomInfoText(d, note).richText()},
                       {QStringLiteral("bgSources"), bgImageSources(d.jobtypeId)},
                       {QStringLiteral("type"), cellType(d.isFCode)}};
}

} // namespace BaoSongDetailInfoCell

namespace BaoSongDetailTexts {

namespace {
// Grey for section labels, accent for item titles, black for body text in the description.
const QColor kGrey(133, 133, 133);
const QColor kAccent(254, 121, 30);
const QColor kBlack(0, 0, 0);

QVariantMap item(const QString &title, const QString &info)
{
    return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("info"), info}};
}

qreal extra(const StyledText &text, qreal width)
{
    // Measures one text at font 13 with 17 as the helper's third value, within the given width.
    return ProjectUtil::getAddHeightWithStrArr({QVariant::fromValue(text)}, ViewHelpers::appFont(13), 17, width);
}
} // namespace

StyledText getWorkTimeStr(const BaoSongDetailFields &d)
{
    using ProjectUtil::changeToDateWithSp;
    const QString hm = QStringLiteral("HH:mm");
    return ProjectUtil::getJobDateAttStrWithInfoArr(
        {item(QStringLiteral("工作日期  "), changeToDateWithSp(d.jobDate, QStringLiteral("yyyy.MM.dd"))),
         item(QStringLiteral("工作时间  "), QStringLiteral("%1~%2").arg(changeToDateWithSp(d.jobStartHM, hm),
                                                                    changeToDateWithSp(d.jobEndHM, hm))),
         item(QStringLiteral("截止日期  "), changeToDateWithSp(d.regiEndTime, QStringLiteral("yyyy.MM.dd HH:mm")))});
}

QString withoutLineFeeds(const QString &text)
{
    QString plain = text;
    // Only '\n' is removed; a '\r' stays in the text.
    plain.remove(QLatin1Char('\n'));
    return plain;
}

StyledText getWorkDescription(const BaoSongDetailFields &d)
{
    StyledText t;
    t.append(QStringLiteral("岗位要求  "), 13, kGrey);
    const QList<QPair<QString, QString>> items{
        {QStringLiteral("招聘条件"),
         ProjectUtil::getConditionsStrWithSex(d.sex, d.grade, d.height, d.minAge, d.maxAge)},
        {QStringLiteral("工作内容"), ProjectUtil::trimWorkContent(d.workContent)},
        {QStringLiteral("薪资说明"), d.salaryDesc},
        {QStringLiteral("职位要求"), d.workRequire}};
    // Each item becomes an accent title on its own line, then its info in black, then a line feed.
    for (const auto &[title, info] : items) {
        t.append(title + QLatin1Char('\n'), 13, kAccent);
        t.append(info, 13, kBlack);
        t.append(QStringLiteral("\n"), 13, kBlack);
    }
    ProjectUtil::ParagraphBlock items60;
    // 6 is the length of "岗位要求  " (four characters and two spaces), so the block starts right
    // after that label.
    items60.from = 6;
    items60.firstLineIndent = 60;
    items60.headIndent = 60;
    items60.paragraphSpacing = 3;
    items60.lineSpacing = 1;
    // The notes block copies the spacing but starts at the current end of the text, before "推荐理由"
    // is appended, and drops the first-line indent so that label sits at the left edge while its
    // wrapped lines start 60 in.
    ProjectUtil::ParagraphBlock notes = items60;
    notes.from = t.length();
    notes.firstLineIndent = 0;
    t.append(QStringLiteral("推荐理由  "), 13, kGrey);
    t.append(withoutLineFeeds(d.recommendReason), 13, kBlack);
    t.append(QStringLiteral("\n"), 13, kBlack);
    t.append(QStringLiteral("求职须知  "), 13, kGrey);
    t.append(withoutLineFeeds(d.needKnow), 13, kBlack);
    // The order matters: items60 starts at 6 and notes at the later offset.
    t.blocks = {items60, notes};
    return t;
}

qreal workTimeRowHeight(const BaoSongDetailFields &d, qreal screenWidth)
{
    // Base 57 plus the measured extra at width W − 20, e.g. a 375-point table measures at 355.
    return 57 + extra(getWorkTimeStr(d), screenWidth - 20);
}

qreal addressRowHeight(const BaoSongDetailFields &d, qreal screenWidth)
{
    // The address measures at W − 60, so it wraps sooner than the other two rows.
    return 60 + extra(ProjectUtil::getAddressAttStrWithAddress(d.address), screenWidth - 60);
}

qreal descriptionRowHeight(const BaoSongDetailFields &d, qreal screenWidth)
{
    return 57 + extra(getWorkDescription(d), screenWidth - 20);
}

QVariantMap rowTexts(const BaoSongDetailFields &d, BaoSongDetailInfoCell::FCodeNote note)
{
    // The note affects only the header; the other three texts are the same for both notes.
    return QVariantMap{
        {QStringLiteral("header"), BaoSongDetailInfoCell::headerData(d, note)},
        {QStringLiteral("workTime"), getWorkTimeStr(d).richText()},
        {QStringLiteral("address"), ProjectUtil::getAddressAttStrWithAddress(d.address).richText()},
        {QStringLiteral("description"), getWorkDescription(d).richText()},
    };
}

} // namespace BaoSongDetailTexts
} // namespace kelo
