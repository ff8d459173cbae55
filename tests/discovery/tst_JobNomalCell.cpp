// The job row's logic: which form and identifier a job gets, its time, area, pay, red-packet and
// logo texts, and the width rules after the pay text is fitted. Names come from a real local
// dictionary file and the shipped city database. And the row as the software renderer draws it in
// a clipped list.
#include "JobListFixtures.h"
#include "JobListPaging.h"
#include "JobNomalCell.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "store/ProjectUtilStore.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace kelo;
using kelo::test::dictionary;

namespace {

// Every row starts from this record; only the kind and the three flags vary. Pay unit 1 and job
// type 6 match the dictionary entries that init inserts, so the pay-unit name and the job-type
// logo both resolve. The 8 in oddNum matches the places text 还剩余8人 that later checks expect.
ZRJobInfo job(int type, int isElite = 0, int isRecommend = 0, int redpaper = 0)
{
    ZRJobInfo j;
    j.id = 42;
    j.type = type;
    j.isElite = isElite;
    j.isRecommend = isRecommend;
    j.redpaper = redpaper;
    j.name = QStringLiteral("会展中心礼仪模特");
    j.pay = 200;
    j.payUnit = 1;
    j.jobtypeId = 6;
    j.oddNum = 8;
    return j;
}

// Builds the time from a date and hour in the process's local time zone, because a QDateTime made
// from a QDate and a QTime is local. The result is in seconds since the epoch, the unit the job's
// start and end fields and fill's now argument use.
qint64 shanghai(int month, int day, int hour = 9)
{
    // The hour defaults to 9. So shanghai(3, 1) is 1 March at 09:00, and shanghai(3, 20, 18) is
    // the evening of the 20th, which still formats as the single date 03.20.
    return QDateTime(QDate(2024, month, day), QTime(hour, 0)).toSecsSinceEpoch();
}

} // namespace

class tst_JobNomalCell : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with a fresh sandbox, an image base and a dictionary that holds two
    // pay-unit names and one job-type logo path. The logo checks expect every address to be this
    // base followed by a dictionary or employer path.
    void init()
    {
        m_sandbox = std::make_unique<test::Sandbox>();
        qputenv("KELO_IMAGE_BASE_URL", "http://img.test");
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {dictionary("v1jobpayunit", {{1, QStringLiteral("元/天")}, {2, QStringLiteral("元/小时")}}),
             dictionary("v1jobtypelogo", {{6, QStringLiteral("/upload/jobtype/liyi.png")}})}));
    }
    void cleanup()
    {
        m_sandbox.reset();
        qunsetenv("KELO_IMAGE_BASE_URL");
    }

    // The first eight rows cover every flag combination for an express job (type 2). special comes
    // out as isElite + 2 × isRecommend (1, 2 or 3). award is 1 whenever redpaper is non-zero. The
    // identifier joins Job, then Elite, Recommend and Red as they apply, then Cell; for example
    // elite with a red packet gives JobEliteRedCell.
    void identifierOfEachForm_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("isElite");
        QTest::addColumn<int>("isRecommend");
        QTest::addColumn<int>("redpaper");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("special");
        QTest::addColumn<int>("award");
        QTest::newRow("express plain") << 2 << 0 << 0 << 0 << "JobCell" << 0 << 0;
        QTest::newRow("express elite") << 2 << 1 << 0 << 0 << "JobEliteCell" << 1 << 0;
        QTest::newRow("express recommend") << 2 << 0 << 1 << 0 << "JobRecommendCell" << 2 << 0;
        QTest::newRow("express both") << 2 << 1 << 1 << 0 << "JobEliteRecommendCell" << 3 << 0;
        QTest::newRow("express red") << 2 << 0 << 0 << 5 << "JobRedCell" << 0 << 1;
        QTest::newRow("express elite red") << 2 << 1 << 0 << 5 << "JobEliteRedCell" << 1 << 1;
        QTest::newRow("express recommend red") << 2 << 0 << 1 << 5 << "JobRecommendRedCell" << 2 << 1;
        QTest::newRow("express both red") << 2 << 1 << 1 << 5 << "JobEliteRecommendRedCell" << 3 << 1;
        // Only the exact flag values count.
        QTest::newRow("express isElite 2") << 2 << 2 << 0 << 0 << "JobCell" << 0 << 0;
        // An isElite of 2 also drops the recommend badge: the whole form falls back to JobCell
        // with special 0. The flags are judged together, not one at a time.
        QTest::newRow("express isElite 2 recommended") << 2 << 2 << 1 << 0 << "JobCell" << 0 << 0;
        // Part-time and unknown kinds never show badges or a red packet.
        QTest::newRow("part-time both red") << 1 << 1 << 1 << 5 << "JobNomalCell" << 0 << 0;
        QTest::newRow("kind 0 both red") << 0 << 1 << 1 << 5 << "JobNomalCell" << 0 << 0;
        QTest::newRow("kind 3 elite") << 3 << 1 << 0 << 0 << "JobNomalCell" << 0 << 0;
    }
    // Checks the form on its own, then that fill copies the same identifier into the row data and
    // makes a red-packet text exactly when award is non-zero. The time is fixed because these rows
    // do not test the time text.
    void identifierOfEachForm()
    {
        QFETCH(int, type);
        QFETCH(int, isElite);
        QFETCH(int, isRecommend);
        QFETCH(int, redpaper);
        QFETCH(QString, identifier);
        QFETCH(int, special);
        QFETCH(int, award);
        const ZRJobInfo j = job(type, isElite, isRecommend, redpaper);
        const JobRowForm form = JobNomalCell::formForJob(j);
        QCOMPARE(form.identifier, identifier);
        QCOMPARE(int(form.special), special);
        QCOMPARE(int(form.award), award);

        const JobNomalCellData row = JobNomalCell::fill(j, form, shanghai(3, 1));
        QCOMPARE(row.identifier, identifier);
        QCOMPARE(row.redPacketText.isEmpty(), award == 0);
        // The jobs tab shows every job in the plain part-time form.
        QCOMPARE(JobListPaging::rowFor(j, JobListPaging::JobsTab, 0).identifier, QStringLiteral("JobNomalCell"));
    }

    // Every time is set against now, which is 1 March at 09:00. A part-time job shows its start
    // and end dates as MM.DD~MM.DD, an express job shows the time left, and kind 7 shows nothing.
    void timeTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<QString>("text");
        const qint64 now = shanghai(3, 1);
        QTest::newRow("part-time dates") << 1 << shanghai(3, 5) << shanghai(3, 20, 18) << now << "03.05~03.20";
        // 90000 s is 25 hours, and it reads 还剩1天. Once a full day is left, the hour beyond the day
        // is not shown.
        QTest::newRow("express 90000 s left") << 2 << now << now + 90000 << now << "还剩1天";
        QTest::newRow("express 5 h left") << 2 << now << now + 5 * 3600 << now << "还剩5小时";
        // The job ended 100 s before now, yet the text reads 还剩0小时 rather than a negative count.
        QTest::newRow("express ended") << 2 << now - 86400 << now - 100 << now << "还剩0小时";
        QTest::newRow("other kind") << 7 << shanghai(3, 5) << shanghai(3, 20) << now << "";
    }
    void timeTexts()
    {
        QFETCH(int, type);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(qint64, now);
        QFETCH(QString, text);
        ZRJobInfo j = job(type);
        // The record holds times as int. 2024 timestamps, around 1.7 billion, fit below 2^31, so
        // the narrowing keeps the value.
        j.startTime = int(start);
        j.endTime = int(end);
        const JobNomalCellData row = JobNomalCell::fill(j, JobNomalCell::formForJob(j), now);
        QCOMPARE(row.timeText, text);
        // The info line carries it after the other two items and their icons.
        QVERIFY(row.infoText.contains(QStringLiteral("还剩余8人")));
        // For kind 7 the expected text is empty, and contains with an empty string is always true.
        // So the row must only carry the places text and the icon name.
        QVERIFY(row.infoText.contains(text));
        QVERIFY(row.infoText.contains(QStringLiteral("home_job_yxsj")));
    }

    // Area 0 reads 全城 and 340104 is looked up in the shipped city database. An unknown code yields
    // an empty string, not a placeholder. The last check shows that fill uses the same rule for a
    // job's areaId.
    void areaTexts()
    {
        QCOMPARE(JobNomalCell::areaText(0), QStringLiteral("全城"));
        QCOMPARE(JobNomalCell::areaText(340104), QStringLiteral("蜀山区"));
        QCOMPARE(JobNomalCell::areaText(999999), QString(""));
        ZRJobInfo j = job(1);
        j.areaId = 0;
        QVERIFY(JobNomalCell::fill(j, JobNomalCell::formForJob(j), 0).infoText.contains(QStringLiteral("全城")));
    }

    void payAndRedPacket()
    {
        const ZRJobInfo j = job(2, 1, 1, 5);
        // The final 13 is the size of the red packet's amount font, as the run check below
        // confirms. now is 0 because neither pay nor the packet depends on time.
        const JobNomalCellData row = JobNomalCell::fill(j, JobNomalCell::formForJob(j), 0, 13);
        QVERIFY(row.payText.contains(QStringLiteral("200")));
        QVERIFY(row.payText.contains(QStringLiteral("元/天")));
        QVERIFY(row.payWidth > 20);
        QVERIFY(row.redPacketText.contains(QStringLiteral("+5")));
        QVERIFY(row.redPacketText.contains(QStringLiteral("元")));
        // The frame is the amount's width plus 10, wider in search's 15-point form.
        const ProjectUtil::StyledText packet = JobNomalCell::redPacketText(5, 13);
        // The packet text has two runs: the amount in red at the given size, then 元 at a fixed 10
        // points.
        QCOMPARE(packet.runs.size(), 2);
        QCOMPARE(packet.runs.at(0).fontSize, 13.0);
        QCOMPARE(packet.runs.at(1).text, QStringLiteral("元"));
        QCOMPARE(packet.runs.at(1).fontSize, 10.0);
        QCOMPARE(packet.runs.at(0).color, QColor(255, 0, 0));
        QCOMPARE(row.redPacketWidth, JobNomalCell::styledWidth(packet) + 10);
        const JobNomalCellData search = JobListPaging::rowFor(j, JobListPaging::Search, 0);
        // Search fills its rows at a larger amount size (15 by the comment above), so the same
        // packet measures wider there.
        QVERIFY(search.redPacketWidth > row.redPacketWidth);
        // On a 375-wide row the frame's left edge is 325, 50 in from the right. It sits at y 30
        // and is 20 high, and its width is the row's packet width.
        QCOMPARE(JobNomalCell::redPacketFrame(375, row.redPacketWidth), QRectF(325, 30, row.redPacketWidth, 20));
    }

    void logoAndItsFallback()
    {
        // A part-time job with an employer logo. The employer logo goes first and the job-type
        // logo from the dictionary is kept as the fallback, both behind the image base.
        ZRJobInfo j = job(1);
        j.corpLogo = QStringLiteral("/upload/corp/expo.png");
        JobNomalCellData row = JobNomalCell::fill(j, JobNomalCell::formForJob(j), 0);
        QCOMPARE(row.logoUrl, QStringLiteral("http://img.test/upload/corp/expo.png"));
        QCOMPARE(row.fallbackLogoUrl, QStringLiteral("http://img.test/upload/jobtype/liyi.png"));
        // Without an employer logo the job-type logo is the first choice.
        j.corpLogo.clear();
        row = JobNomalCell::fill(j, JobNomalCell::formForJob(j), 0);
        QCOMPARE(row.logoUrl, QStringLiteral("http://img.test/upload/jobtype/liyi.png"));
        // A job type without a logo in the dictionary has no address at all.
        j.jobtypeId = 99;
        row = JobNomalCell::fill(j, JobNomalCell::formForJob(j), 0);
        QVERIFY(row.logoUrl.isEmpty());
        QVERIFY(row.fallbackLogoUrl.isEmpty());
        // A pay unit the dictionary lacks gives an empty name, the amount stays.
        j.payUnit = 9;
        row = JobNomalCell::fill(j, JobNomalCell::formForJob(j), 0);
        QVERIFY(row.payText.contains(QStringLiteral("200")));
    }

    // narrower is the width the badges take off the name: 18 for one badge and 39 for both, 3 more
    // than twice a single one.
    void nameWidthRules_data()
    {
        QTest::addColumn<int>("isElite");
        QTest::addColumn<int>("isRecommend");
        QTest::addColumn<int>("narrower");
        QTest::newRow("no badge") << 0 << 0 << 0;
        QTest::newRow("精") << 1 << 0 << 18;
        QTest::newRow("荐") << 0 << 1 << 18;
        QTest::newRow("荐 and 精") << 1 << 1 << 39;
    }
    void nameWidthRules()
    {
        QFETCH(int, isElite);
        QFETCH(int, isRecommend);
        QFETCH(int, narrower);
        const ZRJobInfo j = job(2, isElite, isRecommend, 5);
        const JobNomalCellData row = JobNomalCell::fill(j, JobNomalCell::formForJob(j), 0);
        // Row width - fitted pay width - 15 - 80, less the badges.
        QCOMPARE(row.nameWidthFor(375), 375 - row.payWidth - 95 - narrower);
        // The badge count is read back from narrower: 0 means none, 18 means one, and anything
        // else means two.
        QCOMPARE(row.badgeCount(), narrower == 0 ? 0 : narrower == 18 ? 1 : 2);
    }

    // The same row filled from other lists' records: the express tab's (prefix "BaoSongJob",
    // badges by flags whatever the type, always the time left), the favourites' (plain identifier
    // of their own, places and stamp of their own), the jobs tab's dates for an express job.
    void neutralRowInput_data()
    {
        // list selects which list's settings the test applies to the input built from the job:
        // express, favourite or dates.
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("special");
        QTest::addColumn<int>("award");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("express tab, express") << "express" << 2 << "BaoSongJobEliteRedCell" << 1 << 1 << "还剩1天"
                                              << "还剩余8人" << "";
        // A part-time record on the express tab still shows the elite badge and red packet,
        // because flagsWhateverKind is set. It also shows the time left, because the tab forces
        // TimeLeft.
        QTest::newRow("express tab, type 1 too") << "express" << 1 << "BaoSongJobEliteRedCell" << 1 << 1 << "还剩1天"
                                                 << "还剩余8人" << "";
        QTest::newRow("favourite express, full") << "favourite" << 2 << "JobEliteRedCell" << 1 << 1 << "还剩1天"
                                                 << "还剩余8人" << "qrc:/stamps/wdsc_ybm.svg";
        // The favourites' own places text, 10 − 7 = 3, replaces the job's 8. A part-time row gets
        // no badges and shows its dates.
        QTest::newRow("favourite part-time") << "favourite" << 1 << "MyCollectionCell" << 0 << 0 << "03.05~03.20"
                                             << "还剩余3人" << "";
        QTest::newRow("favourite other kind") << "favourite" << 7 << "MyCollectionCell" << 0 << 0 << "" << "" << "";
        // TimeDates on an express job shows its dates but keeps its badges and red packet. The
        // form does not depend on the time mode.
        QTest::newRow("dates for an express job") << "dates" << 2 << "JobEliteRedCell" << 1 << 1 << "03.05~03.20"
                                                  << "还剩余8人" << "";
    }
    void neutralRowInput()
    {
        QFETCH(QString, list);
        QFETCH(int, type);
        QFETCH(QString, identifier);
        QFETCH(int, special);
        QFETCH(int, award);
        QFETCH(QString, time);
        QFETCH(QString, places);
        QFETCH(QString, stamp);
        const qint64 now = shanghai(3, 5);
        // Every record is elite with a 5-unit red packet. Whether they show depends on the kind
        // and on the input's settings.
        ZRJobInfo j = job(type, 1, 0, 5);
        j.startTime = int(now);
        // Dates read 03.05~03.20; a time left reads a day.
        j.endTime = int(list == "dates" || (list == "favourite" && type == 1) ? shanghai(3, 20) : now + 90000);
        JobRowInput input = JobRowInput::fromJob(j);
        if (list == "express") {
            input.identifierPrefix = QStringLiteral("BaoSongJob");
            input.flagsWhateverKind = true;
            input.timeMode = JobRowInput::TimeLeft;
        } else if (list == "favourite") {
            input.plainIdentifier = QStringLiteral("MyCollectionCell");
            // For part-time favourites, places come from the two counts and are clamped at 0.
            // Other non-express kinds get no places at all, and express keeps the 还剩余8人 that
            // fromJob gave it.
            if (type == 1)
                input.placesText = QStringLiteral("还剩余%1人").arg(qMax(0, 10 - 7));
            else if (type != 2)
                input.placesText = QString();
            // Only express favourites carry the stamp. Every other row expects an empty stamp
            // source.
            if (type == 2)
                input.stampSource = QStringLiteral("qrc:/stamps/wdsc_ybm.svg");
        } else {
            input.timeMode = JobRowInput::TimeDates;
        }
        const JobRowForm form = JobNomalCell::formFor(input);
        QCOMPARE(form.identifier, identifier);
        QCOMPARE(int(form.special), special);
        QCOMPARE(int(form.award), award);
        // Size 15 is the amount size from the comment in payAndRedPacket. The checks below only
        // compare identifiers and texts, so the size does not affect them.
        const JobNomalCellData row = JobNomalCell::fill(input, form, now, 15);
        QCOMPARE(row.identifier, identifier);
        QCOMPARE(row.timeText, time);
        QCOMPARE(row.placesText, places);
        QCOMPARE(row.stampSource, stamp);
        QCOMPARE(row.redPacketText.isEmpty(), award == 0);
        // special 1 is elite alone. Every record here has isElite 1 and isRecommend 0, so the
        // elite badge shows exactly where the form allows badges.
        QCOMPARE(row.hasEliteBadge(), special == 1);
        // job() never sets an area, and every row's area reads 全城.
        QVERIFY(row.infoText.contains(QStringLiteral("全城")));
        if (!places.isEmpty())
            QVERIFY(row.infoText.contains(places));
        if (!time.isEmpty())
            QVERIFY(row.infoText.contains(time));
    }

    // A job record fills the same row through its input as directly.
    void jobRecordAndItsInputFillAlike()
    {
        // Three records: a plain part-time job, an express job with every flag and a red packet,
        // and kind 7 with no time text.
        for (const ZRJobInfo &j : {job(1), job(2, 1, 1, 5), job(7)}) {
            const JobNomalCellData direct = JobNomalCell::fill(j, JobNomalCell::formForJob(j), 1000, 13);
            const JobRowInput input = JobRowInput::fromJob(j);
            // The comparison needs JobNomalCellData's equality to cover every field. Any field the
            // two fill paths set differently fails here.
            QCOMPARE(JobNomalCell::fill(input, JobNomalCell::formFor(input), 1000, 13), direct);
        }
    }

    // Rows scrolled frame by frame in a clipped list between two dark bars: the logos' rounded
    // corners, painted in the row's white, never show on the bars (drawn as a path they painted
    // past the list's clip, white corners over whatever lay above or below the list).
    void logoCornersStayInsideTheList()
    {
        // The window is dark blue, and the clipped list runs from y 64 to 618. The window's own
        // colour forms the bars above and below the list. The rows have no logo addresses.
        QQmlApplicationEngine engine;
        QQuickWindow *window = test::loadInWindow(
            engine, "Kelo.Discovery",
            "color: \"#203080\"\n"
            "ListView { objectName: \"list\"; clip: true; y: 64; width: 375; height: 554; model: 30\n"
            "  delegate: JobNomalCell { required property int index; rowIndex: index\n"
            "    row: ({ logoUrl: \"\", fallbackLogoUrl: \"\", hasRecommendBadge: false, hasEliteBadge: false,\n"
            "            badgeCount: 0, nameWidthFor: function(w) { return 200 }, name: \"兼职\", payWidth: 60,\n"
            "            payText: \"100\", infoText: \"\", awardType: 0, redPacketWidth: 0, redPacketText: \"\",\n"
            "            stampSource: \"\" }) } }");
        QVERIFY(window);
        QQuickItem *list = test::findItem(window->contentItem(), QStringLiteral("list"));
        QVERIFY(list);
        // Counts pixels whose HSL lightness is over 160. The dark blue background stays below
        // that, and the white rows and corners are above it.
        const auto lightIn = [](const QImage &shot, const QRect &area) {
            int light = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    light += shot.pixelColor(x, y).lightness() > 160;
            return light;
        };
        const QRect above(0, 0, 375, 64);
        // The lower bar runs from the list's bottom at 618 for 49 rows, to the window's bottom
        // edge.
        const QRect below(0, 618, 375, 49);
        // The loop only means something once rows are drawn. Until then, empty bars would pass
        // trivially.
        QTRY_VERIFY(lightIn(window->grabWindow(), QRect(0, 64, 375, 554)) > 0);
        // Steps of 7 px up to 320, with a 16 ms wait for a frame each time, so rows cross both
        // clip edges at many offsets.
        for (int y = 0; y <= 320; y += 7) {
            list->setProperty("contentY", y);
            QTest::qWait(16);
            const QImage shot = window->grabWindow();
            QVERIFY2(lightIn(shot, above) == 0, qPrintable(QStringLiteral("light above the list at %1").arg(y)));
            QVERIFY2(lightIn(shot, below) == 0, qPrintable(QStringLiteral("light below the list at %1").arg(y)));
        }
    }

private:
    std::unique_ptr<test::Sandbox> m_sandbox;
};

QTEST_MAIN(tst_JobNomalCell)
#include "tst_JobNomalCell.moc"
