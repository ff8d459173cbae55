// The express-job detail, the express sign-up detail and the part-time sign-up detail as their
// views draw them offscreen: every row is as high as the screen's table says and its wrapped text
// fits inside it, with long texts that wrap; the header's picture shows whole at any width.
#include "../discovery/JobListFixtures.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "express/BaoSongDetailViewController.h"
#include "mysignup/MyBaoSongDetailViewController.h"
#include "ptdetail/MyJobPTDetailViewController.h"

#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace kelo;

namespace {

// Long enough that the address label has to wrap at both tested widths;
// rowsAreAsHighAsTheTableSays fails unless at least one label comes out taller than 20.
const QString kLongAddress = QStringLiteral("合肥市包河区锦绣大道99号滨湖国际会展中心三号馆北门进入后左转到底的礼仪接待处");
// The two embedded newlines give three lines at any width, so the content row is several lines
// high even where nothing wraps.
const QString kLongContent = QStringLiteral("展台礼仪，引导来宾参观，发放资料并登记来访信息。\n"
                                            "高峰时段协助主办方维持秩序，服从现场主管安排。\n第三行");

// Reply for the express detail, and for the sign-up detail of the express screens; its jobId of
// 2001 matches the id that pushLoaded hands those screens.
QJsonObject expressJson()
{
    return QJsonObject{{"address", kLongAddress},        {"areaId", 0},
                       {"corpName", QStringLiteral("湖畔会展")}, {"jobDate", 1735603200},
                       {"jobStartHM", 1735633800},       {"jobEndHM", 1735666200},
                       {"jobId", 2001},                  {"jobName", QStringLiteral("车展礼仪保送")},
                       {"oddNum", 6},                    {"postMoney", 350},
                       {"payunit", 1},                   {"payUnit", 1},
                       {"status", 2},                    {"workContent", kLongContent},
                       {"needKnow", QStringLiteral("提前30分钟到达\n迟到视为缺岗")},
                       {"workRequire", QStringLiteral("在校大学生")}};
}

// Part-time sign-up detail with three shifts and the same long address and content as the express
// reply, so the part-time rows wrap as well.
QJsonObject partTimeJson()
{
    QJsonArray shifts;
    // Each shift starts one day after the previous one: kServerTime, then plus 86400, then plus
    // 172800.
    for (int k = 0; k < 3; ++k)
        shifts.append(QJsonObject{{"workStartTime", int(test::kServerTime + k * 86400)}, {"workTimes", 4},
                                  {"status", 1}});
    return QJsonObject{{"jobName", QStringLiteral("商场促销")}, {"pay", 120}, {"payUnit", 1}, {"count", 3},
                       {"regiNum", 1}, {"address", kLongAddress}, {"tel", "0551-1234567"}, {"qq", "12345"},
                       {"corpName", QStringLiteral("禾苗公司")}, {"corpId", 9}, {"workContent", kLongContent},
                       {"orderTimeList", shifts}};
}

// The rows of the table, in the order the view stacks them: every shown child of the table's
// column except the 10-high gaps between sections and what follows the last section.
QList<QQuickItem *> shownRows(QQuickItem *column, int rowCount)
{
    // Children are taken in childItems order, which the test treats as the order in which the
    // table rows are drawn.
    QList<QQuickItem *> rows;
    for (QQuickItem *child : column->childItems()) {
        // Stops after rowCount rows, so visible, named items after the last table row are never
        // paired with a cell.
        if (rows.size() == rowCount)
            break;
        // Hidden children and unnamed ones, such as spacing items, are not rows.
        if (child->isVisible() && !child->objectName().isEmpty())
            rows.append(child);
    }
    return rows;
}

} // namespace

// Each test pushes a detail screen onto the fixture's stack and lets it load from the fake server.
// It then draws the screen's QML view in a separate window and compares the drawn items with what
// the controller reports.
class tst_DetailRowsView : public QObject {
    Q_OBJECT

    test::ListAppFixture f;
    // Engine for the current data row's window. It is kept as a member so that the window stays
    // alive until cleanup.
    std::unique_ptr<QQmlApplicationEngine> m_engine;

    // The screen pushed and loaded from the server; null if it did not load.
    JobDetailScreen *pushLoaded(const QString &screen)
    {
        // All three detail paths are answered whichever screen is pushed. Only the sign-up detail
        // reply depends on the screen: the part-time reply goes to MyJobPTDetailViewController and
        // the express reply to the other two.
        f.server->setReplyData("express/job/detail", expressJson());
        f.server->setReplyData("job/regi/detail/type",
                               screen == "MyJobPTDetailViewController" ? partTimeJson() : expressJson());
        f.server->setReplyData("job/similar", QJsonArray{QJsonObject{{"id", 300}, {"type", 1}, {"name", "相似"}}});
        // A plain root comes first, so the detail is pushed over it instead of becoming the root
        // itself.
        f.showStack(new ModelViewController);
        JobDetailScreen *detail = nullptr;
        if (screen == "BaoSongDetailViewController") {
            auto *d = new BaoSongDetailViewController;
            d->setJobId(2001);
            detail = d;
        } else if (screen == "MyBaoSongDetailViewController") {
            auto *d = new MyBaoSongDetailViewController;
            d->setRegiId(5003);
            d->setJobId(2001);
            detail = d;
        } else {
            auto *d = new MyJobPTDetailViewController;
            d->setRegiId(5001);
            d->setJobId(1001);
            detail = d;
        }
        f.nav->pushViewController(detail, false);
        // Null when the loading view never finishes or the screen reports that it did not load.
        // The calling test then stops at its QVERIFY.
        return test::waitForLoad(detail->loadingView()) && detail->isLoaded() ? detail : nullptr;
    }

    // The screen's view in a shown window `width` wide, laid out for that width; null if it never shows.
    QQuickWindow *showView(const QString &screen, JobDetailScreen *detail, int width)
    {
        // Assigning a new engine destroys the previous one, together with its window, before the
        // new view is built.
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_engine->rootContext()->setContextProperty("detailController", detail);
        // The screen's QML type has the same name as its C++ class. For example, with width 320
        // the source reads "Window { width: 320 ... MyJobPTDetailViewController { ...; controller:
        // detailController } }".
        m_engine->loadData(QStringLiteral("import QtQuick\nimport Kelo.Signups\n"
                                          "Window { width: %1; height: 667; visible: true\n"
                                          "  %2 { anchors.fill: parent; controller: detailController } }\n")
                               .arg(width)
                               .arg(screen)
                               .toUtf8());
        // A QML error leaves no root object. Anything other than exactly one root counts as a
        // failure.
        if (m_engine->rootObjects().size() != 1)
            return nullptr;
        auto *window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        // Exposure alone is not enough. Waiting until screenWidth equals the window width ensures
        // heightForRow is computed for this width and not for an earlier one.
        if (!window || !QTest::qWaitForWindowExposed(window)
            || !QTest::qWaitFor([&] { return detail->screenWidth() == width; }))
            return nullptr;
        return window;
    }

private slots:
    void init() { f.init(); }
    void cleanup()
    {
        // The engine goes first, so the window and its bindings to detailController are gone
        // before the fixture tears the screens down.
        m_engine.reset();
        f.cleanup();
    }

    void rowsAreAsHighAsTheTableSays_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("width");
        QTest::newRow("express detail") << "BaoSongDetailViewController" << 375;
        QTest::newRow("express sign-up detail") << "MyBaoSongDetailViewController" << 375;
        QTest::newRow("part-time sign-up detail") << "MyJobPTDetailViewController" << 375;
        // The narrower width makes the long texts wrap into more lines than at 375.
        QTest::newRow("part-time sign-up detail, narrow") << "MyJobPTDetailViewController" << 320;
    }

    void rowsAreAsHighAsTheTableSays()
    {
        QFETCH(QString, screen);
        QFETCH(int, width);
        JobDetailScreen *detail = pushLoaded(screen);
        QVERIFY(detail);
        // All three screens build three sections from these replies.
        QCOMPARE(detail->numberOfSections(), 3);
        QQuickWindow *window = showView(screen, detail, width);
        QVERIFY(window);

        QQuickItem *column = nullptr;
        // The names are tried in turn, and a later match overrides an earlier one. The column is
        // the first child of the table's contentItem, which holds the rows.
        for (const char *name : {"baoSongDetailTable", "myBaoSongDetailTable", "myJobDetailTable"})
            if (QQuickItem *table = test::findTopmostItem(window->contentItem(), QString::fromLatin1(name)))
                column = table->property("contentItem").value<QQuickItem *>()->childItems().value(0);
        QVERIFY(column);
        // Cells in table order. For example, sections with 2, 3 and 1 rows give (0,0), (0,1),
        // (1,0), (1,1), (1,2), (2,0), which pair by index with the drawn rows.
        QList<QPair<int, int>> cells;
        for (int section = 0; section < detail->numberOfSections(); ++section)
            for (int row = 0; row < detail->numberOfRowsInSection(section); ++row)
                cells.append({section, row});
        const QList<QQuickItem *> rows = shownRows(column, int(cells.size()));
        // Pairing drawn rows with cells by index is only meaningful when the counts agree.
        QCOMPARE(rows.size(), cells.size());
        bool wrapped = false;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const auto [section, row] = cells[i];
            QQuickItem *item = rows[i];
            const QString where = QStringLiteral("%1 (%2, %3)").arg(item->objectName()).arg(section).arg(row);
            QVERIFY2(qFuzzyCompare(item->height(), detail->heightForRow(section, row)),
                     qPrintable(QStringLiteral("%1: drawn %2, table %3")
                                    .arg(where)
                                    .arg(item->height())
                                    .arg(detail->heightForRow(section, row))));
            // Only rows that hold one of these labels are checked for text fit; the other rows are
            // checked for height alone.
            for (const char *name : {"declareLabel", "addressLabel"}) {
                auto *label = item->findChild<QQuickItem *>(QString::fromLatin1(name));
                if (!label)
                    continue;
                // Taller than 20 is taken as more than one line of text. Once set, the flag stays
                // true for the rest of the rows.
                wrapped = wrapped || label->implicitHeight() > 20;
                // The label's full text, from y to y plus implicitHeight, must lie within the row.
                // Otherwise wrapped text would be clipped or run into the next row.
                QVERIFY2(label->y() >= 0 && label->y() + label->implicitHeight() <= item->height(),
                         qPrintable(QStringLiteral("%1: text %2+%3 in a row of %4")
                                        .arg(where)
                                        .arg(label->y())
                                        .arg(label->implicitHeight())
                                        .arg(item->height())));
            }
        }
        // Without at least one wrapped label, the fit checks above would never have been exercised
        // on multi-line text.
        QVERIFY(wrapped);
    }

    // The header's picture carries its own text ("促销导购"): it shows whole at any window width,
    // not cropped to fill a wide one.
    void headerPictureShowsWhole_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("width");
        // Six data rows in all, named like "express sign-up detail, 768".
        for (int width : {375, 768, 1280}) {
            QTest::addRow("express detail, %d", width) << "BaoSongDetailViewController" << width;
            QTest::addRow("express sign-up detail, %d", width) << "MyBaoSongDetailViewController" << width;
        }
    }
    void headerPictureShowsWhole()
    {
        QFETCH(QString, screen);
        QFETCH(int, width);
        JobDetailScreen *detail = pushLoaded(screen);
        QVERIFY(detail);
        QQuickWindow *window = showView(screen, detail, width);
        QVERIFY(window);
        QQuickItem *picture = nullptr;
        // The picture may appear only after layout, so the search is retried until it returns an
        // item; the assignment keeps the item that was found.
        QTRY_VERIFY((picture = test::findTopmostItem(window->contentItem(), QStringLiteral("bgImageView"))) != nullptr);
        // Images load asynchronously, so the wait is bounded by kImageWithinMs and not by the
        // default timeout.
        QTRY_COMPARE_WITH_TIMEOUT(picture->property("status").toInt(), 1, kelo::test::kImageWithinMs); // Image.Ready
        QCOMPARE(picture->width(), qreal(width));
        // pictureCut returns an empty string when none of the image is cut off. Otherwise its text
        // is used as the failure message.
        QVERIFY2(test::pictureCut(picture).isEmpty(), qPrintable(test::pictureCut(picture)));
    }
};

// Builds the application and runs each private slot, running the ones with _data functions once
// per data row.
QTEST_MAIN(tst_DetailRowsView)
#include "tst_DetailRowsView.moc"
