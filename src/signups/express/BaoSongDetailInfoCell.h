#pragma once
// The header cell of both express detail screens and the texts their rows show. A screen fills a
// BaoSongDetailFields from its record (the express job's detail, or the student's express
// sign-up) and takes from here the header (background, name, pay, info line with the F-code note)
// and the texts of the date and description rows; BaoSongDetailInfoCell.qml draws the header.
#include "text/ProjectUtilText.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kelo {

// What the express rows read, whatever record they come from.
struct BaoSongDetailFields {
    QString jobName;
    int jobtypeId = 0;
    int postMoney = 0;
    int payunit = 0;
    int areaId = 0;
    int oddNum = 0;
    int isFCode = 0;
    qint64 jobDate = 0;
    qint64 jobStartHM = 0;
    qint64 jobEndHM = 0;
    qint64 regiEndTime = 0;
    QString address;
    int sex = 0;
    int grade = 0;
    int height = 0;
    int minAge = 0;
    int maxAge = 0;
    QString workContent;
    QString salaryDesc;
    QString workRequire;
    QString recommendReason;
    QString needKnow;
};

// The fields of either express record; the two records spell the pay unit differently, so it is
// handed in.
template <class Record> BaoSongDetailFields baoSongDetailFields(const Record &d, int payunit)
{
    BaoSongDetailFields f;
    f.jobName = d.jobName;
    f.jobtypeId = d.jobtypeId;
    f.postMoney = d.postMoney;
    f.payunit = payunit;
    f.areaId = d.areaId;
    f.oddNum = d.oddNum;
    f.isFCode = d.isFCode;
    f.jobDate = d.jobDate;
    f.jobStartHM = d.jobStartHM;
    f.jobEndHM = d.jobEndHM;
    f.regiEndTime = d.regiEndTime;
    f.address = d.address;
    f.sex = d.sex;
    f.grade = d.grade;
    f.height = d.height;
    f.minAge = d.minAge;
    f.maxAge = d.maxAge;
    f.workContent = d.workContent;
    f.salaryDesc = d.salaryDesc;
    f.workRequire = d.workRequire;
    f.recommendReason = d.recommendReason;
    f.needKnow = d.needKnow;
    return f;
}

namespace BaoSongDetailInfoCell {

// The cell's kind: 0 with the F-code note, 1 without.
int cellType(int isFCode);
// The background's sources in the order they are tried: the job type's picture (dictionary 12),
// then "bsxq_bg".
QStringList bgImageSources(int jobtypeId);
// The pay: amount and the pay unit's name.
ProjectUtil::StyledText salaryText(const BaoSongDetailFields &d);
// How the F-code note joins the info line: run on after the places (the job's detail) or as a
// third item with its own icon spacing (the student's sign-up).
enum FCodeNote { FCodeInline, FCodeItem };
// The area ("全城" for 0) and "还需%d人"; with isFCode 1 the F-code image and "本职位需要F码".
ProjectUtil::StyledText bottomInfoText(const BaoSongDetailFields &d, FCodeNote note = FCodeInline);
// {name, salary, bottomInfo (rich), bgSources, type} for BaoSongDetailInfoCell.qml.
QVariantMap headerData(const BaoSongDetailFields &d, FCodeNote note = FCodeInline);

} // namespace BaoSongDetailInfoCell

namespace BaoSongDetailTexts {

// "工作日期  " yyyy.MM.dd, "工作时间  " HH:mm~HH:mm, "截止日期  " yyyy.MM.dd HH:mm, one per line.
ProjectUtil::StyledText getWorkTimeStr(const BaoSongDetailFields &d);
// "岗位要求  " with 招聘条件, 工作内容, 薪资说明, 职位要求, then "推荐理由  " and "求职须知  ", each as
// one paragraph whose wrapped lines start 60 points in.
ProjectUtil::StyledText getWorkDescription(const BaoSongDetailFields &d);
// The text without any line feed.
QString withoutLineFeeds(const QString &text);
// The extra heights of the rows for a table that wide (W − 20 for date and description, W − 60
// for the address), over the base heights 57, 60 and 57.
qreal workTimeRowHeight(const BaoSongDetailFields &d, qreal screenWidth);
qreal addressRowHeight(const BaoSongDetailFields &d, qreal screenWidth);
qreal descriptionRowHeight(const BaoSongDetailFields &d, qreal screenWidth);
// What the rows of either express detail show: {header, workTime, address, description}.
QVariantMap rowTexts(const BaoSongDetailFields &d, BaoSongDetailInfoCell::FCodeNote note);

} // namespace BaoSongDetailTexts
} // namespace kelo
