#include "ProjectUtilText.h"

#include "core/RecordMapper.h"
#include "db/LocalDicDataBaseManager.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ProjectUtil {

namespace {

const QColor kGrey(133, 133, 133);
const QColor kBlack(0, 0, 0);
const QColor kPriceRed(249, 109, 95);
const QColor kAccent(254, 121, 30);
const QColor kRed(255, 0, 0);
constexpr qreal kMaxMeasuredHeight = 2000;

// Leading integer of a text as the server's id lists are read: blanks skipped, an optional sign,
// then digits; anything else ends it, and no digits give 0.
int leadingInt(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > 2147483648LL)
            break;
    }
    value = negative ? -value : value;
    return int(std::clamp<qint64>(value, -2147483647LL - 1, 2147483647LL));
}

// An unknown code has no name: an empty text, not a null one.
QString nameOfCode(const QHash<int, QString> &names, int code) { return names.value(code, u""_qs); }

// 0 is Monday, as QDate::dayOfWeek() counts from 1.
const QString &shortWeekdayName(qsizetype index)
{
    static const QString names[] = {u"周一"_qs, u"周二"_qs, u"周三"_qs, u"周四"_qs, u"周五"_qs, u"周六"_qs, u"周日"_qs};
    return names[index];
}

QString pad(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

QString formatDate(const QDateTime &dt, const QString &pattern)
{
    static const QString weekdaysLong[] = {u"星期一"_qs, u"星期二"_qs, u"星期三"_qs, u"星期四"_qs,
                                           u"星期五"_qs, u"星期六"_qs, u"星期日"_qs};
    const QDate date = dt.date();
    const QTime time = dt.time();
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // 'quoted text'; '' is one quote.
            qsizetype j = i + 1;
            if (j < pattern.size() && pattern[j] == u'\'') {
                out += u'\'';
                i = j + 1;
                continue;
            }
            while (j < pattern.size()) {
                if (pattern[j] == u'\'') {
                    if (j + 1 < pattern.size() && pattern[j + 1] == u'\'') {
                        out += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += pattern[j++];
            }
            i = j + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c)
            ++n;
        switch (c.unicode()) {
        case 'y':
            out += n == 2 ? pad(date.year() % 100, 2) : pad(date.year(), int(n));
            break;
        case 'M':
            out += n >= 3 ? QString::number(date.month()) + u"月"_qs : pad(date.month(), int(n));
            break;
        case 'd':
            out += pad(date.day(), int(std::min<qsizetype>(n, 2)));
            break;
        case 'H':
            out += pad(time.hour(), int(std::min<qsizetype>(n, 2)));
            break;
        case 'h': {
            const int h = time.hour() % 12;
            out += pad(h == 0 ? 12 : h, int(std::min<qsizetype>(n, 2)));
            break;
        }
        case 'm':
            out += pad(time.minute(), int(std::min<qsizetype>(n, 2)));
            break;
        case 's':
            out += pad(time.second(), int(std::min<qsizetype>(n, 2)));
            break;
        case 'a':
            out += time.hour() < 12 ? u"上午"_qs : u"下午"_qs;
            break;
        case 'E':
            out += n >= 4 ? weekdaysLong[date.dayOfWeek() - 1] : shortWeekdayName(date.dayOfWeek() - 1);
            break;
        default:
            out += QString(n, c);
        }
        i += n;
    }
    return out;
}

QString mapText(const QVariantMap &item, const QString &key)
{
    const QVariant v = item.value(key);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

struct ImageResolver {
    QMutex mutex;
    std::function<QString(const QString &)> custom;
    QHash<QString, QString> found;
};

ImageResolver &imageResolver()
{
    static ImageResolver resolver;
    return resolver;
}

QString paragraphOpen(const StyledText &t, bool styled, const ParagraphBlock *block = nullptr)
{
    QString style = u"margin-top:0px; margin-bottom:0px; white-space:pre-wrap;"_qs;
    if (block) {
        style += QStringLiteral(" margin-left:%1px; text-indent:%2px;")
                     .arg(block->headIndent)
                     .arg(block->firstLineIndent - block->headIndent);
        if (block->tailIndent > 0)
            style += QStringLiteral(" margin-right:%1px;").arg(block->tailIndent);
        if (block->paragraphSpacing > 0)
            style += QStringLiteral(" margin-bottom:%1px;").arg(block->paragraphSpacing);
        if (block->lineSpacing > 0)
            style += QStringLiteral(" -qt-line-height-type:line-distance; line-height:%1px;").arg(block->lineSpacing);
    } else if (styled) {
        style += QStringLiteral(" margin-left:%1px; text-indent:%2px;")
                     .arg(t.headIndent)
                     .arg(t.firstLineIndent - t.headIndent);
        if (t.paragraphSpacing > 0)
            style += QStringLiteral(" margin-bottom:%1px;").arg(t.paragraphSpacing);
        if (t.lineSpacing > 0)
            style += QStringLiteral(" -qt-line-height-type:line-distance; line-height:%1px;").arg(t.lineSpacing);
    }
    return u"<p style=\""_qs + style + u"\">"_qs;
}

QString spanOf(const StyledRun &run, const QString &text)
{
    QString style;
    if (run.fontSize > 0)
        style += QStringLiteral("font-size:%1px;").arg(run.fontSize);
    if (run.color.isValid())
        style += QStringLiteral("color:%1;").arg(run.color.name());
    const QString escaped = text.toHtmlEscaped();
    return style.isEmpty() ? escaped : u"<span style=\""_qs + style + u"\">"_qs + escaped + u"</span>"_qs;
}

qreal plainTextHeight(const QString &text, const QFont &font, qreal width)
{
    if (width <= 0 || text.isEmpty())
        return 0;
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (height >= kMaxMeasuredHeight)
            break;
    }
    layout.endLayout();
    return std::ceil(std::min(height, kMaxMeasuredHeight));
}

qreal styledTextHeight(const StyledText &text, const QFont &font, qreal width)
{
    if (width <= 0 || text.runs.isEmpty())
        return 0;
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    document.setHtml(text.richText());
    document.setTextWidth(width);
    return std::ceil(std::min(document.size().height(), kMaxMeasuredHeight));
}

} // namespace

// ---------------------------------------------------------------- styled text

void StyledText::append(const QString &text, qreal fontSize, const QColor &color)
{
    StyledRun run;
    run.text = text;
    run.fontSize = fontSize;
    run.color = color;
    runs.append(run);
}

void StyledText::appendImage(const QString &image, qreal width, qreal height)
{
    StyledRun run;
    run.image = image;
    run.imageWidth = width;
    run.imageHeight = height;
    runs.append(run);
}

QString StyledText::plainText() const
{
    QString out;
    for (const StyledRun &run : runs)
        out += run.image.isEmpty() ? run.text : QString(QChar(QChar::ObjectReplacementCharacter));
    return out;
}

QString StyledText::richText() const
{
    QString html;
    int position = 0;
    auto open = [&](int start) {
        const ParagraphBlock *block = nullptr;
        for (const ParagraphBlock &b : blocks)
            if (b.from <= start)
                block = &b;
        if (!blocks.isEmpty() && !block) {
            html += paragraphOpen(*this, false);
            return;
        }
        html += paragraphOpen(*this, paragraphStyleFrom >= 0 && start >= paragraphStyleFrom, block);
    };
    open(0);
    for (const StyledRun &run : runs) {
        if (!run.image.isEmpty()) {
            const QString url = imageUrl(run.image);
            if (!url.isEmpty()) {
                html += u"<img src=\""_qs + url.toHtmlEscaped() + u"\""_qs;
                if (run.imageWidth > 0 && run.imageHeight > 0)
                    html += QStringLiteral(" width=\"%1\" height=\"%2\"").arg(run.imageWidth).arg(run.imageHeight);
                html += u" style=\"vertical-align:middle\"/>"_qs;
            }
            position += 1;
            continue;
        }
        // A line break ends the paragraph; the next one takes its style from its first character.
        const QStringList lines = run.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                position += 1;
                html += u"</p>"_qs;
                open(position);
            }
            if (!lines[i].isEmpty())
                html += spanOf(run, lines[i]);
            position += int(lines[i].size());
        }
    }
    html += u"</p>"_qs;
    return html;
}

QString imageUrl(const QString &imageName)
{
    ImageResolver &resolver = imageResolver();
    QMutexLocker lock(&resolver.mutex);
    if (resolver.custom)
        return resolver.custom(imageName);
    const auto cached = resolver.found.constFind(imageName);
    if (cached != resolver.found.constEnd())
        return *cached;
    static const char *const modules[] = {"Resources", "Frame", "Discovery", "Account", "Signups", "Tasks", "Data"};
    static const char *const extensions[] = {"png", "svg", "jpg"};
    QString url;
    for (const char *module : modules) {
        for (const char *ext : extensions) {
            const QString path = QStringLiteral(":/qt/qml/Kelo/%1/images/%2.%3")
                                     .arg(QLatin1String(module), imageName, QLatin1String(ext));
            if (QFile::exists(path)) {
                url = u"qrc"_qs + path;
                break;
            }
        }
        if (!url.isEmpty())
            break;
    }
    resolver.found.insert(imageName, url);
    return url;
}

void setImageUrlResolver(std::function<QString(const QString &)> resolver)
{
    ImageResolver &r = imageResolver();
    QMutexLocker lock(&r.mutex);
    r.custom = std::move(resolver);
    r.found.clear();
}

QString getAppDisplayName() { return u"青禾兼职"_qs; }

// ---------------------------------------------------------------- dates

qint64 getTimeSpWithDate(const QDateTime &date)
{
    return date.isValid() ? qint64(std::floor(date.toMSecsSinceEpoch() / 1000.0)) : 0;
}

QDateTime getDateWithTimeSp(qint64 sp) { return QDateTime::fromSecsSinceEpoch(sp); }

QString changeToDateWithSp(qint64 sp, const QString &format)
{
    return formatDate(QDateTime::fromSecsSinceEpoch(sp), format);
}

QString changeToDefaultDateStrWithSp(qint64 sp) { return changeToDateWithSp(sp, u"yyyy-MM-dd"_qs); }

QString changeToDefaultDateStrWithSp(qint64 sp, const QString &segmentSign)
{
    // The sign is put in as text, so no letter of it is read as a pattern letter.
    const QDate d = QDateTime::fromSecsSinceEpoch(sp).date();
    return pad(d.year(), 4) + segmentSign + pad(d.month(), 2) + segmentSign + pad(d.day(), 2);
}

QString changeStandardDateStrWithSp(qint64 sp) { return changeToDateWithSp(sp, u"yyyy-MM-dd HH:mm:ss"_qs); }

QString changeToChineseDateStrWithSp(qint64 sp) { return changeToDateWithSp(sp, u"yyyy年MM月dd日"_qs); }

// ---------------------------------------------------------------- durations

QString changeToTimeStrWithTime(qint64 seconds)
{
    if (seconds > 86400)
        return QStringLiteral("%1天").arg(seconds / 86400);
    if (seconds > 3600)
        return QStringLiteral("%1小时").arg(seconds / 3600);
    if (seconds >= 1)
        return QStringLiteral("%1分钟").arg(seconds / 60);
    return u"0小时"_qs;
}

// ---------------------------------------------------------------- conditions and id lists

QString getConditionsStrWithSex(int sex, int grade, int tall, int minAge, int maxAge)
{
    const QString sexText = sex == 0 ? u"不限"_qs : sex == 2 ? u"女"_qs : u"男"_qs;
    const QString gradeText = grade == 0 ? u"不限"_qs
                                         : LocalDicDataBaseManager::getNameWithType(
                                               LocalDicDataBaseManager::LocalDicTypeStudentGrade, grade);
    QString ageText;
    if (minAge == 0 && maxAge == 0)
        ageText = u"不限"_qs;
    else if (minAge != 0 && maxAge != 0)
        ageText = QStringLiteral("%1 - %2").arg(minAge).arg(maxAge);
    else if (minAge != 0)
        ageText = QStringLiteral("%1以上").arg(minAge);
    else
        ageText = QStringLiteral("%1以下").arg(maxAge);
    const QString heightText = tall == 0 ? u"不限"_qs : QStringLiteral("%1CM").arg(tall);
    return QStringLiteral("性别%1/学历%2/年龄%3/身高%4").arg(sexText, gradeText, ageText, heightText);
}

QString getWorkTypeStringWithTypeIdStr(const QString &typeIds)
{
    if (typeIds.isEmpty())
        return QString(u""_qs);
    // A reply's megabyte of ids would cost a dictionary look-up each.
    const QStringList parts = kelo::RecordMapper::idList(typeIds);
    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        out += LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeJobType,
                                                        leadingInt(parts[i]));
        if (i < parts.size() - 1)
            out += QLatin1Char(',');
    }
    return out;
}

QString getTimeInfoStrWithTimeStr(const QString &timeStr)
{
    const QStringList groups = timeStr.split(QLatin1Char('|'));
    QStringList marked;
    // Seven days at most: further groups have no day name and are ignored.
    for (qsizetype i = 0; i < groups.size() && i < 7; ++i) {
        const QStringList flags = groups[i].split(QLatin1Char(','));
        if (std::any_of(flags.begin(), flags.end(), [](const QString &f) { return leadingInt(f) == 1; }))
            marked << shortWeekdayName(i);
    }
    return marked.join(QLatin1Char(','));
}

// ---------------------------------------------------------------- places and work content

int remainingPlaces(int count, int regiNum)
{
    const qint64 left = qint64(count) - qint64(regiNum);
    return int(std::clamp<qint64>(left, 0, std::numeric_limits<int>::max()));
}

QString trimWorkContent(const QString &workContent)
{
    if (workContent.size() < 2)
        return workContent.isNull() ? QString(u""_qs) : workContent;
    QString trimmed = workContent;
    // The later one first, so removing it does not move the other.
    for (qsizetype i = trimmed.size() - 1; i >= workContent.size() - 2; --i) {
        if (trimmed.at(i) == QLatin1Char('\n'))
            trimmed.remove(i, 1);
    }
    return trimmed;
}

// ---------------------------------------------------------------- fixed status names

QString getSexNameWithSexId(int sexId)
{
    static const QHash<int, QString> names{{1, u"男"_qs}, {2, u"女"_qs}};
    return nameOfCode(names, sexId);
}

QString getWithdrawStatusStrWithStatus(int status)
{
    static const QHash<int, QString> names{{0, u"待审核"_qs}, {1, u"结算中"_qs}, {2, u"成功"_qs}, {3, u"失败"_qs}};
    return nameOfCode(names, status);
}

QString getBaoSongStatusStrWithStatus(int status, int oddNum)
{
    // An open recommendation reads by whether places are left.
    if (status == 2)
        return oddNum < 1 ? u"已报满"_qs : u"马上抢"_qs;
    static const QHash<int, QString> names{{1, u"未开始"_qs}, {3, u"已结束"_qs}};
    return nameOfCode(names, status);
}

QString getOrderStatusStrWithStatus(int status)
{
    static const QHash<int, QString> names{
        {0, u"未确认"_qs}, {1, u"待上岗"_qs}, {2, u"未上岗"_qs}, {3, u"已支付"_qs}, {4, u"已取消"_qs}};
    return nameOfCode(names, status);
}

QString getWorkTimeUnitStrWithUnitId(int unitId)
{
    static const QHash<int, QString> names{{1, u"小时"_qs}, {2, u"天"_qs}, {3, u"月"_qs}};
    return nameOfCode(names, unitId);
}

QString getTaskRegiStatusStrWithStatus(int status)
{
    static const QHash<int, QString> names{{0, u"进行中"_qs}, {1, u"待审核"_qs}, {2, u"不通过"_qs},
                                           {3, u"待支付"_qs}, {4, u"已支付"_qs}, {9, u"已结束"_qs}};
    return nameOfCode(names, status);
}

QString getBaiduMapErrorInfoWithCode(int code)
{
    static const QHash<int, QString> names{
        {0, u"检索结果正常返回"_qs}, {1, u"检索词有岐义"_qs},     {2, u"检索地址有岐义"_qs},
        {3, u"该城市不支持公交搜索"_qs}, {4, u"不支持跨城市公交"_qs}, {5, u"没有找到检索结果"_qs},
        {6, u"起终点太近"_qs},       {8, u"网络连接错误"_qs},     {9, u"网络连接超时"_qs}};
    return nameOfCode(names, code);
}

// ---------------------------------------------------------------- styled texts

StyledText getPayAttStrWithJobPay(int pay, int payUnit)
{
    StyledText t;
    t.append(QString::number(pay), 18, kPriceRed);
    t.append(LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeJobPayUnit, payUnit), 10,
             kGrey);
    return t;
}

StyledText getJobInfoAttStrWithItemArr(const QVariantList &items)
{
    StyledText t;
    for (const QVariant &value : items) {
        const QVariantMap item = value.toMap();
        const QString image = mapText(item, u"image"_qs);
        if (!image.isEmpty())
            t.appendImage(image);
        t.append(QStringLiteral(" %1   ").arg(mapText(item, u"title"_qs)));
    }
    return t;
}

StyledText getJobDateAttStrWithInfoArr(const QVariantList &items)
{
    StyledText t;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QVariantMap item = items[i].toMap();
        t.append(mapText(item, u"title"_qs), 13, kGrey);
        t.append(mapText(item, u"info"_qs) + (i < items.size() - 1 ? u"\n"_qs : QString()), 13, kBlack);
    }
    return t;
}

StyledText getAddressAttStrWithAddress(const QString &address)
{
    QString oneLine = address;
    oneLine.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    StyledText t;
    t.append(u"详细地址  "_qs, 13, kGrey);
    t.append(oneLine, 13, kBlack);
    t.headIndent = 60;
    t.paragraphStyleFrom = 0;
    return t;
}

StyledText getJobDescriptionWithInfoArr(const QVariantList &items)
{
    StyledText t;
    t.append(u"岗位要求  "_qs, 13, kGrey);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QVariantMap item = items[i].toMap();
        t.append(mapText(item, u"title"_qs) + u"\n"_qs, 13, kAccent);
        t.append(mapText(item, u"info"_qs) + (i < items.size() - 1 ? u"\n"_qs : QString()), 13, kBlack);
    }
    // From right after the six-character heading to the end.
    t.firstLineIndent = 60;
    t.headIndent = 60;
    t.paragraphSpacing = 3;
    t.lineSpacing = 1;
    t.paragraphStyleFrom = 6;
    return t;
}

StyledText getRedPacketAttStrWith(int amount)
{
    StyledText t;
    t.appendImage(u"home_hb"_qs, 11, 14);
    t.append(QStringLiteral(" %1").arg(amount), 13, kRed);
    t.append(u"元"_qs, 10, kRed);
    return t;
}

// ---------------------------------------------------------------- row height

qreal getAddHeightWithStrArr(const QVariantList &texts, const QFont &font, qreal labelHeight, qreal labelWidth)
{
    qreal extra = 0;
    for (const QVariant &item : texts) {
        qreal height = 0;
        if (item.metaType() == QMetaType::fromType<StyledText>())
            height = styledTextHeight(item.value<StyledText>(), font, labelWidth);
        else if (item.metaType() == QMetaType::fromType<QString>())
            height = plainTextHeight(item.toString(), font, labelWidth);
        if (height > labelHeight)
            extra += height - labelHeight;
    }
    return extra;
}

} // namespace ProjectUtil
