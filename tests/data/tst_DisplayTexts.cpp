// Display texts: dates in a pinned time zone, durations, conditions, id lists, status names, map
// errors, styled texts and row heights. Dictionary names come from a real local database.
#include "AppContext.h"
#include "ProjectUtil.h"
#include "db/LocalDicDataBaseManager.h"

#include <QFontMetricsF>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <ctime>
#include <limits>

using namespace ProjectUtil;

namespace {

// Builds one dictionary table from id/name pairs, kept in the order given, at table version 1. The
// insert in initTestCase takes a list of these.
QJsonObject table(const QString &name, const QList<QPair<int, QString>> &entries)
{
    QJsonArray versions;
    for (const auto &[id, text] : entries)
        versions.append(QJsonObject{{"id", id}, {"name", text}});
    return QJsonObject{{"tableName", name}, {"tableVer", 1}, {"versions", versions}};
}

QVariantMap item(const QString &k1, const QString &v1, const QString &k2, const QString &v2)
{
    return {{k1, v1}, {k2, v2}};
}

} // namespace

// Each check pairs a _data slot that lists rows with a slot that fetches one row. initTestCase
// must run first: the date rows assume the Shanghai zone, and the condition and id-list rows read
// the dictionary names it inserts.
class TestDisplayTexts : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Sets up the time zone, the data directory and the image hook. The rows below read names from
    // these dictionary tables.
    void initTestCase()
    {
        // Setting TZ and then calling tzset() makes local-time conversions use UTC+8 for the whole
        // run. For example, second 0 then reads 1970-01-01 08:00:00.
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        // The dictionary database is written under the temporary directory. The directory is a
        // member, so it lives until the test object is destroyed.
        kelo::AppContext::setDataDir(m_dir.path());
        // Grade ids 1 and 2, job type ids 6 and 7, and pay unit id 1 are the only ids known. Rows
        // that use grade 9, type 99 or unit 42 rely on those ids being missing.
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {table("v1stugrade", {{1, "大专"}, {2, "本科"}}),
             table("v1jobtype", {{6, "服务员"}, {7, "家教"}}),
             table("v1jobpayunit", {{1, "元/天"}})}));
        // The image hook turns an image name into a predictable qrc URL. The rich-text checks
        // match "qrc:/test/<name>.png".
        setImageUrlResolver([](const QString &name) { return "qrc:/test/" + name + ".png"; });
    }

    void cleanupTestCase()
    {
        // Clears the global hook and the application context set in initTestCase.
        setImageUrlResolver(nullptr);
        kelo::AppContext::reset();
    }

    // The expected texts show how the unit is picked. Up to and including 3600 seconds the text is
    // in minutes (90 → 1分钟, 3600 → 60分钟). Up to 86400 it is in hours (3601 → 1小时). Beyond that it
    // is in whole days, rounded down (3*86400+5 → 3天). Zero and negative inputs give 0小时, while 30
    // gives 0分钟.
    void durations_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0小时";
        QTest::newRow("negative") << qint64(-5) << "0小时";
        QTest::newRow("30") << qint64(30) << "0分钟";
        QTest::newRow("90") << qint64(90) << "1分钟";
        QTest::newRow("3600") << qint64(3600) << "60分钟";
        QTest::newRow("3601") << qint64(3601) << "1小时";
        QTest::newRow("86400") << qint64(86400) << "24小时";
        QTest::newRow("86401") << qint64(86401) << "1天";
        QTest::newRow("3 days") << qint64(3 * 86400 + 5) << "3天";
    }

    void durations()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(changeToTimeStrWithTime(seconds), text);
    }

    // The arguments are packed into one list and unpacked by position in conditions(). Sex 0 reads
    // 不限, 2 reads 女, and 1 and 5 both read 男. A zero height or age bound reads 不限. A lone minimum
    // adds 以上, a lone maximum adds 以下, and both bounds give "18 - 25". Grade 9 is not in the
    // dictionary, so nothing follows 学历.
    void conditions_data()
    {
        QTest::addColumn<QList<int>>("args"); // sex, grade, height, minAge, maxAge
        QTest::addColumn<QString>("text");
        QTest::newRow("all open") << QList<int>{0, 0, 0, 0, 0} << "性别不限/学历不限/年龄不限/身高不限";
        QTest::newRow("woman, grade, both ages") << QList<int>{2, 2, 165, 18, 25} << "性别女/学历本科/年龄18 - 25/身高165CM";
        QTest::newRow("man, minimum only") << QList<int>{1, 1, 0, 18, 0} << "性别男/学历大专/年龄18以上/身高不限";
        QTest::newRow("other sex, maximum only") << QList<int>{5, 0, 0, 0, 25} << "性别男/学历不限/年龄25以下/身高不限";
        QTest::newRow("unknown grade") << QList<int>{0, 9, 0, 0, 0} << "性别不限/学历/年龄不限/身高不限";
    }

    void conditions()
    {
        QFETCH(QList<int>, args);
        QFETCH(QString, text);
        // The indexes must follow the column order noted in conditions_data.
        QCOMPARE(getConditionsStrWithSex(args[0], args[1], args[2], args[3], args[4]), text);
    }

    // Work types are comma-separated dictionary ids, and unknown id 99 keeps its place as an empty
    // name between commas. Free times are '|'-separated groups, one per weekday starting with
    // Monday. A group counts as a free day when any of its comma-separated flags is 1: "1,0" marks
    // Monday and "0,0,1" in the seventh group marks Sunday. Groups past the seventh are ignored,
    // so "nine groups" gives only 周一,周日.
    void idLists_data()
    {
        QTest::addColumn<bool>("freeTime");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::newRow("types empty") << false << "" << "";
        QTest::newRow("one type") << false << "6" << "服务员";
        QTest::newRow("types with unknown id") << false << "6,99,7" << "服务员,,家教";
        QTest::newRow("monday and wednesday") << true << "1,0|0,0|0,1|0|0|0|0" << "周一,周三";
        QTest::newRow("no day") << true << "0|0|0|0|0|0|0" << "";
        QTest::newRow("empty free time") << true << "" << "";
        QTest::newRow("sunday only") << true << "0|0|0|0|0|0|0,0,1" << "周日";
        QTest::newRow("nine groups") << true << "1|0|0|0|0|0|1|1|1" << "周一,周日";
        // A reply's megabyte of ids: the first 300 are read.
        QStringList many(100000, QStringLiteral("6"));
        // The expected text is exactly 300 names joined by commas, so the row checks both the cap
        // and the separator.
        QStringList named(300, QStringLiteral("服务员"));
        QTest::newRow("100,000 types") << false << many.join(',') << named.join(',');
    }

    void idLists()
    {
        QFETCH(bool, freeTime);
        QFETCH(QString, input);
        QFETCH(QString, text);
        // The same input column goes to one of two parsers, depending on the freeTime flag.
        QCOMPARE(freeTime ? getTimeInfoStrWithTimeStr(input) : getWorkTypeStringWithTypeIdStr(input), text);
    }

    // Expected: count minus regiNum, floored at zero, with no int overflow. max − (−1) and max −
    // min would exceed int and must give max. min − max would wrap around and must give 0. min − 0
    // is negative and must also give 0.
    void remainingPlaces_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("regiNum");
        QTest::addColumn<int>("left");
        constexpr int max = std::numeric_limits<int>::max();
        constexpr int min = std::numeric_limits<int>::min();
        QTest::newRow("places left") << 10 << 4 << 6;
        QTest::newRow("over-subscribed") << 3 << 5 << 0;
        QTest::newRow("most places, a negative count taken") << max << -1 << max;
        QTest::newRow("most places, fewest taken") << max << min << max;
        QTest::newRow("fewest places, most taken") << min << max << 0;
        QTest::newRow("fewest places, none taken") << min << 0 << 0;
    }
    void remainingPlaces()
    {
        QFETCH(int, count);
        QFETCH(int, regiNum);
        QFETCH(int, left);
        QCOMPARE(ProjectUtil::remainingPlaces(count, regiNum), left);
    }

    // The rows show that only the last two characters are inspected. Each '\n' among them is
    // dropped: "x\n\n" gives "x", "a\n\n\n" gives "a\n", and a second-to-last '\n' goes too
    // ("x\ny" gives "xy"). Text shorter than two characters comes back unchanged, and '\r' is not
    // treated as a line feed.
    void workContent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line feed before the last character") << "x\ny" << "xy";
        QTest::newRow("a lone line feed is under two characters") << "\n" << "\n";
        QTest::newRow("a carriage return stays") << "x\r" << "x\r";
        QTest::newRow("two trailing line feeds") << "x\n\n" << "x";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("absent") << QString() << "";
        QTest::newRow("only the last two are looked at") << "a\n\n\n" << "a\n";
        QTest::newRow("inner line feeds stay") << "a\nb\nc\n" << "a\nb\nc";
    }
    void workContent()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ProjectUtil::trimWorkContent(text), shown);
        // A null input must come back as an empty QString that is not null, so the slot checks the
        // nullness as well as the value.
        QVERIFY(!ProjectUtil::trimWorkContent(text).isNull());
    }

    // One table drives six lookup functions. For each kind it lists the known values, plus values
    // outside them that must map to an empty string. Task status 9 is known while 5 is not, and
    // map code 7 falls in a gap between the known codes 6 and 8.
    void statusNames_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        const QList<std::tuple<QString, int, QString>> rows{
            {"sex", 1, "男"}, {"sex", 2, "女"}, {"sex", 0, ""},
            {"withdraw", 0, "待审核"}, {"withdraw", 1, "结算中"}, {"withdraw", 2, "成功"}, {"withdraw", 3, "失败"},
            {"withdraw", 4, ""},
            {"order", 0, "未确认"}, {"order", 1, "待上岗"}, {"order", 2, "未上岗"}, {"order", 3, "已支付"},
            {"order", 4, "已取消"}, {"order", -1, ""},
            {"unit", 1, "小时"}, {"unit", 2, "天"}, {"unit", 3, "月"}, {"unit", 0, ""},
            {"task", 0, "进行中"}, {"task", 1, "待审核"}, {"task", 2, "不通过"}, {"task", 3, "待支付"},
            {"task", 4, "已支付"}, {"task", 9, "已结束"}, {"task", 5, ""}, {"task", -1, ""},
            {"map", 0, "检索结果正常返回"}, {"map", 1, "检索词有岐义"}, {"map", 2, "检索地址有岐义"},
            {"map", 3, "该城市不支持公交搜索"}, {"map", 4, "不支持跨城市公交"}, {"map", 5, "没有找到检索结果"},
            {"map", 6, "起终点太近"}, {"map", 7, ""}, {"map", 8, "网络连接错误"}, {"map", 9, "网络连接超时"},
            {"map", 10, ""}};
        // Row names join the kind and the value, for example "task 9", so every row gets a
        // distinct tag.
        for (const auto &[kind, value, text] : rows)
            QTest::addRow("%s %d", qPrintable(kind), value) << kind << value << text;
    }

    void statusNames()
    {
        QFETCH(QString, kind);
        QFETCH(int, value);
        QFETCH(QString, text);
        // Every kind used in the data table has an entry here; the row's kind selects the function
        // under test.
        const QHash<QString, std::function<QString(int)>> ops{
            {"sex", getSexNameWithSexId}, {"withdraw", getWithdrawStatusStrWithStatus},
            {"order", getOrderStatusStrWithStatus}, {"unit", getWorkTimeUnitStrWithUnitId},
            {"task", getTaskRegiStatusStrWithStatus}, {"map", getBaiduMapErrorInfoWithCode}};
        QCOMPARE(ops.value(kind)(value), text);
    }

    // The first argument picks the state. For state 2, the second argument decides the text: zero
    // or below reads 已报满 (-3 included), and a positive count reads 马上抢. State 0 is expected to
    // give no text.
    void expressStatus()
    {
        QCOMPARE(getBaoSongStatusStrWithStatus(1, 0), QString("未开始"));
        QCOMPARE(getBaoSongStatusStrWithStatus(2, 0), QString("已报满"));
        QCOMPARE(getBaoSongStatusStrWithStatus(2, -3), QString("已报满"));
        QCOMPARE(getBaoSongStatusStrWithStatus(2, 1), QString("马上抢"));
        QCOMPARE(getBaoSongStatusStrWithStatus(3, 5), QString("已结束"));
        QCOMPARE(getBaoSongStatusStrWithStatus(0, 5), QString());
    }

    // The rows show the pattern rules. E gives the short weekday and EEEE the long one, "a" gives
    // the Chinese AM/PM marker, and single letters drop zero padding. Single quotes mark literal
    // text, and two quotes in a row give one quote.
    void dates_data()
    {
        QTest::addColumn<qint64>("sp");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // 1700000000 is 2023-11-14 22:13:20 UTC, a Wednesday morning in Shanghai.
        QTest::newRow("epoch") << qint64(0) << "yyyy-MM-dd HH:mm:ss" << "1970-01-01 08:00:00";
        // 22:13:20 UTC plus eight hours crosses midnight, so the local date is the 15th, not the
        // 14th.
        QTest::newRow("next day in Shanghai") << qint64(1700000000) << "yyyy-MM-dd" << "2023-11-15";
        QTest::newRow("month day time") << qint64(1700000000) << "MM月dd日 HH:mm" << "11月15日 06:13";
        QTest::newRow("dotted") << qint64(1700000000) << "yyyy.MM.dd HH:mm" << "2023.11.15 06:13";
        // With single-letter fields the hour prints as 6 rather than 06, while two-digit values
        // stay as they are.
        QTest::newRow("short fields") << qint64(1700000000) << "M/d H:m:s" << "11/15 6:13:20";
        QTest::newRow("12-hour") << qint64(1700000000) << "a hh:mm" << "上午 06:13";
        QTest::newRow("weekday") << qint64(1700000000) << "E EEEE" << "周三 星期三";
        QTest::newRow("quoted") << qint64(1700000000) << "'at' HH 'o''clock'" << "at 06 o'clock";
    }

    void dates()
    {
        QFETCH(qint64, sp);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(changeToDateWithSp(sp, format), text);
    }

    // The separator argument is inserted as given between year, month and day. Even "yy" is copied
    // rather than read as a pattern. Converting to a date and back returns the same seconds, and
    // an extra 999 milliseconds is cut off, not rounded up.
    void fixedDateFormats()
    {
        const qint64 sp = 1700000000;
        QCOMPARE(changeToDefaultDateStrWithSp(sp), QString("2023-11-15"));
        QCOMPARE(changeToDefaultDateStrWithSp(sp, "/"), QString("2023/11/15"));
        QCOMPARE(changeToDefaultDateStrWithSp(sp, "yy"), QString("2023yy11yy15"));
        QCOMPARE(changeStandardDateStrWithSp(sp), QString("2023-11-15 06:13:20"));
        QCOMPARE(changeToChineseDateStrWithSp(sp), QString("2023年11月15日"));
        QCOMPARE(getTimeSpWithDate(getDateWithTimeSp(sp)), sp);
        QCOMPARE(getTimeSpWithDate(QDateTime::fromMSecsSinceEpoch(sp * 1000 + 999)), sp);
        // Second 0 landing at 08:00 confirms the conversion uses the local zone set in
        // initTestCase.
        QCOMPARE(getDateWithTimeSp(0).time(), QTime(8, 0));
    }

    // Pay text is two runs: the amount at 18 px in 249,109,95, then the unit name from the
    // pay-unit dictionary at 10 px in grey. Unit 42 is not in the dictionary, so only "80"
    // remains. Rich text writes each run's style as a font size plus a lower-case hex colour;
    // 249,109,95 becomes #f96d5f.
    void payAndRedPacket()
    {
        const StyledText pay = getPayAttStrWithJobPay(120, 1);
        QCOMPARE(pay.plainText(), QString("120元/天"));
        QCOMPARE(pay.runs.size(), 2);
        QCOMPARE(pay.runs[0].fontSize, 18.0);
        QCOMPARE(pay.runs[0].color, QColor(249, 109, 95));
        QCOMPARE(pay.runs[1].fontSize, 10.0);
        QCOMPARE(pay.runs[1].color, QColor(133, 133, 133));
        QVERIFY(pay.richText().contains("font-size:18px;color:#f96d5f;\">120<"));
        QCOMPARE(getPayAttStrWithJobPay(80, 42).plainText(), QString("80"));

        // The red packet text opens with an image run of fixed size 11×14. In plain text an image
        // stands as U+FFFC, and " 5元" follows it.
        StyledText packet = getRedPacketAttStrWith(5);
        QCOMPARE(packet.runs[0].image, QString("home_hb"));
        QCOMPARE(packet.runs[0].imageWidth, 11.0);
        QCOMPARE(packet.runs[0].imageHeight, 14.0);
        QCOMPARE(packet.plainText(), QString(QChar(0xFFFC)) + " 5元");
        QVERIFY(packet.richText().contains("<img src=\"qrc:/test/home_hb.png\" width=\"11\" height=\"14\""));
        // The returned StyledText is a plain value, and appending to it after construction must
        // still work.
        packet.append("!", 10, Qt::red); // still open to changes
        QVERIFY(packet.plainText().endsWith("元!"));
    }

    // The screens show these styled texts as rich text: a server's value in them reads as the
    // value, its markup shown as typed and never fetched.
    void serverMarkupStaysText()
    {
        // The value holds an image tag, bold tags and an entity. Each of the three texts below
        // must show it literally.
        const QString hostile = QStringLiteral("<img src=\"http://127.0.0.1:9/pixel.png\"><b>蜀山</b>&amp;");
        StyledText appended;
        appended.append(hostile, 14, Qt::black);
        // Server text comes in three ways here: appended directly, as a job-info title, and as an
        // address.
        const QList<StyledText> texts{
            appended,
            getJobInfoAttStrWithItemArr({QVariantMap{{"image", "job_area"}, {"title", hostile}}}),
            getAddressAttStrWithAddress(hostile),
        };
        for (const StyledText &text : texts) {
            const QString html = text.richText();
            // Neither a live image tag with an http source nor a bold tag may appear, so richText
            // must escape the markup.
            QVERIFY2(!html.contains(u"<img src=\"http"_qs) && !html.contains(u"<b>"_qs), qPrintable(html));
            QTextDocument document;
            document.setHtml(html);
            // Parsing the HTML back must give the original characters, "&amp;" included. That
            // means the text is escaped exactly once, neither left raw nor escaped twice.
            QVERIFY2(document.toPlainText().contains(hostile), qPrintable(document.toPlainText()));
        }
    }

    // Each item becomes an image run followed by its title, with spaces after it. An item with no
    // title still keeps its spacing. An imageWidth of 0 means the image shows at its own size.
    void jobInfoLine()
    {
        const StyledText line = getJobInfoAttStrWithItemArr(
            {QVariantMap{{"image", "job_area"}, {"title", "蜀山区"}}, QVariantMap{{"image", "job_date"}}});
        QCOMPARE(line.plainText(), QString(QChar(0xFFFC)) + " 蜀山区   " + QChar(0xFFFC) + "    ");
        QCOMPARE(line.runs[0].imageWidth, 0.0); // the image's own size
        QVERIFY(line.richText().contains("<img src=\"qrc:/test/job_area.png\" style"));
        // pre-wrap keeps the runs of spaces between items from collapsing when the HTML is laid
        // out.
        QVERIFY(line.richText().contains("white-space:pre-wrap"));
    }

    // Each item becomes a grey title run followed by a black info run. Items are joined by '\n'
    // with no trailing newline. An item without info keeps only its title, and an empty list gives
    // empty text.
    void dateLines()
    {
        const StyledText dates = getJobDateAttStrWithInfoArr(
            {item("title", "工作日期：", "info", "11.15-11.20"), QVariantMap{{"title", "工作时间："}}});
        QCOMPARE(dates.plainText(), QString("工作日期：11.15-11.20\n工作时间："));
        QCOMPARE(dates.runs[0].color, QColor(133, 133, 133));
        QCOMPARE(dates.runs[1].color, QColor(0, 0, 0));
        QCOMPARE(getJobDateAttStrWithInfoArr({}).plainText(), QString());
    }

    // Both kinds of line break are removed from the address, not replaced with spaces, and the
    // label "详细地址  " goes in front. The rich text is one paragraph with a 60-point left margin and
    // a -60 first-line indent, so the label hangs left and wrapped lines line up under the
    // address.
    void addressAndDescriptionParagraphs()
    {
        const StyledText address = getAddressAttStrWithAddress("合肥市蜀山区\n黄山路\r\n1号");
        QCOMPARE(address.plainText(), QString("详细地址  合肥市蜀山区黄山路1号"));
        QTextDocument doc;
        doc.setHtml(address.richText());
        QCOMPARE(doc.blockCount(), 1);
        QCOMPARE(doc.firstBlock().blockFormat().leftMargin(), 60.0);
        QCOMPARE(doc.firstBlock().blockFormat().textIndent(), -60.0);

        // The heading "岗位要求  " is six characters (four CJK plus two spaces), so paragraphStyleFrom
        // 6 is where the column style begins. The heading's paragraph stays at the margin. Each
        // title and info after it is its own paragraph, with a 60-point margin and no indent.
        const StyledText description = getJobDescriptionWithInfoArr(
            {item("title", "工作内容", "info", "发传单"), item("title", "薪资说明", "info", "日结")});
        QCOMPARE(description.plainText(), QString("岗位要求  工作内容\n发传单\n薪资说明\n日结"));
        QCOMPARE(description.runs[1].color, QColor(254, 121, 30));
        QCOMPARE(description.paragraphStyleFrom, 6);
        doc.setHtml(description.richText());
        QCOMPARE(doc.blockCount(), 4);
        // The heading's paragraph starts at the margin; the ones after it sit in the 60-point column.
        QCOMPARE(doc.firstBlock().blockFormat().leftMargin(), 0.0);
        for (QTextBlock b = doc.firstBlock().next(); b.isValid(); b = b.next()) {
            QCOMPARE(b.blockFormat().leftMargin(), 60.0);
            QCOMPARE(b.blockFormat().textIndent(), 0.0);
        }
        // The round trip through QTextDocument must keep the text, so each paragraph break in the
        // rich text matches one newline in the plain text.
        QCOMPARE(doc.toPlainText(), description.plainText());
    }

    // The expectations are these. Short texts that fit add no height, and a StyledText entry is
    // accepted. Non-text entries such as 42 may appear in the list. A 200-character text at width
    // 100 adds more than ten lines. A 20,000-character text adds at most 2000 minus the third
    // argument.
    void addedHeight()
    {
        QFont font;
        font.setPixelSize(13);
        // Bounds are stated in lines of this 13-pixel font, so they follow whatever font metrics
        // the platform gives.
        const qreal line = QFontMetricsF(font).height();
        const QString shortText = "日结";
        const QString longText = QString(200, QChar(u'工'));
        QCOMPARE(getAddHeightWithStrArr({shortText, QVariant::fromValue(getPayAttStrWithJobPay(1, 1))}, font,
                                        40, 300),
                 0.0);
        const qreal added = getAddHeightWithStrArr({longText, shortText, 42}, font, 20, 100);
        QVERIFY2(added > 10 * line, qPrintable(QString::number(added)));
        const qreal styled = getAddHeightWithStrArr(
            {QVariant::fromValue(getAddressAttStrWithAddress(longText))}, font, 20, 200);
        QVERIFY(styled > 5 * line);
        QVERIFY(getAddHeightWithStrArr({QString(20000, QChar(u'工'))}, font, 20, 100) <= 2000 - 20);
    }
};

QTEST_MAIN(TestDisplayTexts)
#include "tst_DisplayTexts.moc"
