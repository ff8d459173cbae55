#pragma once
// The logic of the job row that the home, jobs-tab, search and express lists, the favourites and
// the sign-ups share; its layout is JobNomalCell.qml. A row is built for a form (badges, red
// packet) that its recycling identifier carries, and filled from a JobRowInput (made from any of
// those records; JobRowInput::fromJob for a ZRJobInfo) into a JobNomalCellData that the delegate
// shows as is:
//
//     JobRowInput input = JobRowInput::fromJob(job);   // or filled from a favourite / sign-up
//     input.identifierPrefix = QStringLiteral("BaoSongJob");
//     input.flagsWhateverKind = true;
//     input.timeMode = JobRowInput::TimeLeft;
//     JobNomalCellData row = JobNomalCell::fill(input, JobNomalCell::formFor(input), nowTime, 15);
#include "records/ZRJobListResponse.h"
#include "records/ZRStatuses.h"
#include "text/ProjectUtilText.h"

#include <QRectF>
#include <QString>
#include <QVariantList>
#include <optional>

namespace kelo {

// Badges of a row: "精" (elite), "荐" (recommended) or both ("荐" first).
enum JobSpecialType : unsigned {
    JobSpecialNone = 0,
    JobSpecialElite = 1,
    JobSpecialRecommend = 2,
    JobSpecialEliteRecommend = 3,
};

enum JobAwardType : unsigned { JobAwardNone = 0, JobAwardRedPacket = 1 };

// The construction values of a row.
struct JobRowForm {
    JobSpecialType special = JobSpecialNone;
    JobAwardType award = JobAwardNone;
    QString identifier = QStringLiteral("JobNomalCell");
};

// What a job row is filled from, whatever record it comes from.
struct JobRowInput {
    enum TimeMode {
        TimeByKind, // part-time "MM.dd~MM.dd", express the time left, any other kind ""
        TimeDates,  // "MM.dd~MM.dd" whatever the kind (jobs tab)
        TimeLeft,   // "还剩…" against the server time whatever the kind (express tab)
    };

    int kind = 0; // JobKind
    int jobId = 0;
    QString name;
    QString corpLogo; // relative path; empty: the job-type logo
    int jobtypeId = 0;
    int pay = 0;
    int payUnit = 0;
    int areaId = 0;
    int oddNum = 0; // places left, for the default places text
    qint64 startTime = 0;
    qint64 endTime = 0;
    int isElite = 0;
    int isRecommend = 0;
    int redPacket = 0; // yuan; 0: none

    TimeMode timeMode = TimeByKind;
    // Badges and red packet by the flags for every row; otherwise express rows only.
    bool flagsWhateverKind = false;
    // The identifiers: prefix + "Elite"/"Recommend"/"EliteRecommend" + "Red" + "Cell" for the
    // flagged form ("Job…", "BaoSongJob…"), plainIdentifier for the others ("MyCollectionCell").
    QString identifierPrefix = QStringLiteral("Job");
    QString plainIdentifier = QStringLiteral("JobNomalCell");
    // The places text of the info line in place of "还剩余<oddNum>人" (may be empty).
    std::optional<QString> placesText;
    // An image laid over the row's middle ("已报满", "已结束" stamps of the favourites); empty: none.
    QString stampSource;

    static JobRowInput fromJob(const ZRJobInfo &job);
};

// Everything one row shows, worked out once when it is filled (the time left does not count down).
struct JobNomalCellData {
    Q_GADGET
    Q_PROPERTY(QString identifier MEMBER identifier)
    Q_PROPERTY(int jobType MEMBER jobType)
    Q_PROPERTY(int awardType MEMBER awardType)
    Q_PROPERTY(int kind MEMBER kind)
    Q_PROPERTY(int jobId MEMBER jobId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString payText MEMBER payText)
    Q_PROPERTY(qreal payWidth MEMBER payWidth)
    Q_PROPERTY(QString infoText MEMBER infoText)
    Q_PROPERTY(QString timeText MEMBER timeText)
    Q_PROPERTY(QString areaText MEMBER areaText)
    Q_PROPERTY(QString redPacketText MEMBER redPacketText)
    Q_PROPERTY(qreal redPacketWidth MEMBER redPacketWidth)
    Q_PROPERTY(QString logoUrl MEMBER logoUrl)
    Q_PROPERTY(QString fallbackLogoUrl MEMBER fallbackLogoUrl)
    Q_PROPERTY(QString placesText MEMBER placesText)
    Q_PROPERTY(QString stampSource MEMBER stampSource)
    Q_PROPERTY(bool hasEliteBadge READ hasEliteBadge)
    Q_PROPERTY(bool hasRecommendBadge READ hasRecommendBadge)
    Q_PROPERTY(int badgeCount READ badgeCount)
public:
    QString identifier;
    int jobType = JobSpecialNone;   // JobSpecialType
    int awardType = JobAwardNone;   // JobAwardType
    int kind = 0;                   // the job's type
    int jobId = 0;
    QString name;                   // plain text
    QString payText;                // rich text: amount 18 in (249,109,95), unit 10 in grey
    qreal payWidth = 0;             // the pay text's fitted width
    QString infoText;               // rich text: area, places left, time, each after its icon
    QString timeText;
    QString areaText;
    QString redPacketText;          // rich text "+5" 13 or 15, "元" 10, red; "" without a red packet
    qreal redPacketWidth = 0;       // the amount text's width + 10
    QString logoUrl;                // the employer's logo, else the job-type logo ("" when neither)
    QString fallbackLogoUrl;        // the job-type logo, tried when the first load fails
    QString placesText;             // "还剩余8人", or the input's own text
    QString stampSource;            // the stamp image over the row, "" for none

    bool hasEliteBadge() const { return jobType == JobSpecialElite || jobType == JobSpecialEliteRecommend; }
    bool hasRecommendBadge() const { return jobType == JobSpecialRecommend || jobType == JobSpecialEliteRecommend; }
    int badgeCount() const { return int(hasEliteBadge()) + int(hasRecommendBadge()); }

    // The name's width in a row of that width (needUpdateConstraints).
    Q_INVOKABLE qreal nameWidthFor(qreal rowWidth) const;

    bool operator==(const JobNomalCellData &) const = default;
};

class JobNomalCell {
public:
    // Geometry of the row, in points.
    static constexpr qreal kRowHeight = 80;
    static constexpr qreal kBadgeSize = 18;
    static constexpr qreal kBadgeSpacing = 3;
    // The red packet sits this far left of the screen's right edge, turned by -30 degrees.
    static constexpr qreal kRedPacketRightInset = 50;
    static constexpr qreal kRedPacketRotation = -30;

    // The form of a job's row where the list chooses it by kind (home, search): express jobs get
    // their badges and red packet under one of the eight identifiers "Job[Elite|Recommend|
    // EliteRecommend][Red]Cell"; every other job the plain "JobNomalCell".
    static JobRowForm formForJob(const ZRJobInfo &job);
    // The form of any row input: the flagged form for express rows (or every row with
    // flagsWhateverKind) under the input's prefix, else the plain form under its plain identifier.
    static JobRowForm formFor(const JobRowInput &input);
    // The plain part-time form (the jobs tab uses it for every job).
    static JobRowForm partTimeForm();
    static JobSpecialType specialTypeOf(int isElite, int isRecommend);
    static QString identifierOf(JobSpecialType special, JobAwardType award,
                                const QString &prefix = QStringLiteral("Job"));

    // "MM.dd~MM.dd" for part-time jobs (and for every job when `dateTextAlways`), "还剩<time>"
    // for express jobs with the time left at `nowTime`, "" for other types.
    static QString timeText(const ZRJobInfo &job, qint64 nowTime, bool dateTextAlways = false);
    static QString timeText(const JobRowInput &input, qint64 nowTime);
    // The district name, "全城" for 0, "" for an unknown district.
    static QString areaText(int areaId);
    // The image path of the job-type logo ("" when the dictionary lacks it).
    static QString jobTypeLogoPath(int jobtypeId);

    static ProjectUtil::StyledText redPacketText(int amount, qreal amountFontSize);
    // Width of a styled text on one line, each run in its own size of the app font.
    static qreal styledWidth(const ProjectUtil::StyledText &text, qreal defaultFontSize = 14);

    // needUpdateConstraints: the name's width after the pay text was fitted.
    static qreal nameWidth(qreal rowWidth, qreal payWidth, JobSpecialType special);
    // Where the red packet goes in a row of a screen that wide, before its turn.
    static QRectF redPacketFrame(qreal screenWidth, qreal redPacketWidth);

    // Fills a row of the form from the job. `redPacketFontSize`: 13 on the home tab, 15 in search.
    static JobNomalCellData fill(const ZRJobInfo &job, const JobRowForm &form, qint64 nowTime,
                                 qreal redPacketFontSize = 13, bool dateTextAlways = false);
    static JobNomalCellData fill(const JobRowInput &input, const JobRowForm &form, qint64 nowTime,
                                 qreal redPacketFontSize = 13);
};

} // namespace kelo
