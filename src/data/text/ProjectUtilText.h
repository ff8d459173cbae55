#pragma once
// Display-text half of ProjectUtil: dates, durations, job conditions, job-type and free-time texts,
// fixed status names, map search errors, the styled texts of job rows and details, and the extra
// row height that long texts need. No state; dates use the process's time zone.
//
// Styled texts are a list of runs (text with size and colour, or an inline image) plus paragraph
// settings. QML shows them through `richText` in a Text with textFormat: Text.RichText.
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>

namespace ProjectUtil {

// One piece of a styled text: a text in a size and colour, or (when `image` is set) an inline picture.
struct StyledRun {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(qreal fontSize MEMBER fontSize)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(qreal imageWidth MEMBER imageWidth)
    Q_PROPERTY(qreal imageHeight MEMBER imageHeight)
public:
    QString text;
    qreal fontSize = 0;  // pixels; 0 = the label's own size
    QColor color;        // invalid = the label's own colour
    QString image;       // image name (as the images folders hold it, without extension)
    qreal imageWidth = 0;  // 0 x 0 = the image's own size
    qreal imageHeight = 0;
    bool operator==(const StyledRun &) const = default;
};

// Paragraph settings for the paragraphs that start at or after character `from` (up to the next
// block's start). tailIndent keeps the lines that far from the label's right edge.
struct ParagraphBlock {
    Q_GADGET
    Q_PROPERTY(int from MEMBER from)
    Q_PROPERTY(qreal firstLineIndent MEMBER firstLineIndent)
    Q_PROPERTY(qreal headIndent MEMBER headIndent)
    Q_PROPERTY(qreal tailIndent MEMBER tailIndent)
    Q_PROPERTY(qreal paragraphSpacing MEMBER paragraphSpacing)
    Q_PROPERTY(qreal lineSpacing MEMBER lineSpacing)
public:
    int from = 0;
    qreal firstLineIndent = 0;
    qreal headIndent = 0;
    qreal tailIndent = 0;
    qreal paragraphSpacing = 0;
    qreal lineSpacing = 0;
    bool operator==(const ParagraphBlock &) const = default;
};

struct StyledText {
    Q_GADGET
    Q_PROPERTY(QList<ProjectUtil::StyledRun> runs MEMBER runs)
    Q_PROPERTY(qreal firstLineIndent MEMBER firstLineIndent)
    Q_PROPERTY(qreal headIndent MEMBER headIndent)
    Q_PROPERTY(qreal paragraphSpacing MEMBER paragraphSpacing)
    Q_PROPERTY(qreal lineSpacing MEMBER lineSpacing)
    Q_PROPERTY(int paragraphStyleFrom MEMBER paragraphStyleFrom)
    Q_PROPERTY(QList<ProjectUtil::ParagraphBlock> blocks MEMBER blocks)
    Q_PROPERTY(QString plainText READ plainText)
    Q_PROPERTY(QString richText READ richText)
public:
    QList<StyledRun> runs;
    // Paragraph settings, for the paragraphs that start at or after character paragraphStyleFrom
    // (-1: none). A paragraph ends at a line break; its first line starts at firstLineIndent, the
    // lines it wraps to at headIndent.
    qreal firstLineIndent = 0;
    qreal headIndent = 0;
    qreal paragraphSpacing = 0;
    qreal lineSpacing = 0;
    int paragraphStyleFrom = -1;
    // Per-block settings, in order of `from`; when given they replace the single settings above.
    QList<ParagraphBlock> blocks;

    // The number of characters so far (an inline image counts one): where the next block starts.
    int length() const { return int(plainText().size()); }
    void append(const QString &text, qreal fontSize = 0, const QColor &color = QColor());
    void appendImage(const QString &image, qreal width = 0, qreal height = 0);
    // The text alone; an inline image counts as one object-replacement character.
    QString plainText() const;
    // HTML for a Qt rich text label; images through imageUrl().
    QString richText() const;
    bool operator==(const StyledText &) const = default;
};

// Where an image name of a styled text is found: the first of the modules' image folders that has
// it (png, svg or jpg). Replaceable, e.g. by tests.
QString imageUrl(const QString &imageName);
void setImageUrlResolver(std::function<QString(const QString &)> resolver);

// The app's name as the phone shows it; used in messages that name the app.
QString getAppDisplayName();

// ---- Dates (process time zone) ----
qint64 getTimeSpWithDate(const QDateTime &date);         // whole seconds since 1970
QDateTime getDateWithTimeSp(qint64 sp);
// Formats with date patterns as screens write them: yyyy yy MM M dd d HH H hh h mm m ss s a EEEE E,
// 'quoted text'; every other character stands for itself.
QString changeToDateWithSp(qint64 sp, const QString &format);
QString changeToDefaultDateStrWithSp(qint64 sp);                             // yyyy-MM-dd
QString changeToDefaultDateStrWithSp(qint64 sp, const QString &segmentSign); // yyyy<sign>MM<sign>dd
QString changeStandardDateStrWithSp(qint64 sp);                              // yyyy-MM-dd HH:mm:ss
QString changeToChineseDateStrWithSp(qint64 sp);                             // yyyy年MM月dd日

// ---- Durations ----
QString changeToTimeStrWithTime(qint64 seconds);

// ---- Job conditions, id lists ----
QString getConditionsStrWithSex(int sex, int grade, int tall, int minAge, int maxAge);
// Job-type names of comma-joined ids; only the first RecordMapper::MaxIdCount ids are read.
QString getWorkTypeStringWithTypeIdStr(const QString &typeIds);
// Free-time text: up to seven "|"-separated groups, Monday first; a longer text uses its first seven.
QString getTimeInfoStrWithTimeStr(const QString &timeStr);

// ---- Places and work content of a job ----
// Places left ("还剩余%d人"): places offered less places taken, worked out in 64 bits and held
// to 0 .. INT_MAX, so the server's extremes never overflow.
int remainingPlaces(int count, int regiNum);
// The work content a detail shows: every "\n" among the last two characters removed; a text of
// fewer than two characters as it is.
QString trimWorkContent(const QString &workContent);

// ---- Fixed status names ("" for values not listed) ----
QString getSexNameWithSexId(int sexId);
QString getWithdrawStatusStrWithStatus(int status);
QString getBaoSongStatusStrWithStatus(int status, int oddNum);
QString getOrderStatusStrWithStatus(int status);
QString getWorkTimeUnitStrWithUnitId(int unitId);
QString getTaskRegiStatusStrWithStatus(int status);

// ---- Map search errors ----
QString getBaiduMapErrorInfoWithCode(int code);

// ---- Styled texts; items are maps, an absent text counts as "" ----
StyledText getPayAttStrWithJobPay(int pay, int payUnit);
StyledText getJobInfoAttStrWithItemArr(const QVariantList &items);   // [{image, title}]
StyledText getJobDateAttStrWithInfoArr(const QVariantList &items);   // [{title, info}]
StyledText getAddressAttStrWithAddress(const QString &address);
StyledText getJobDescriptionWithInfoArr(const QVariantList &items);  // [{title, info}]
StyledText getRedPacketAttStrWith(int amount);

// ---- Row height ----
// Extra height a row needs so each text fits its label: the sum of (text height - label height) over
// the texts taller than the label. Items are QString (measured with font) or StyledText; others add 0.
qreal getAddHeightWithStrArr(const QVariantList &texts, const QFont &font, qreal labelHeight, qreal labelWidth);

} // namespace ProjectUtil
