// The job detail's rows as its view draws them offscreen: each row is as high as the screen's table
// says, and its wrapped text fits inside it, for short and long texts and at two widths. In the app's
// window, a tap on the résumé alert or the share panel is theirs alone, with a row right under it.
#include "JobListFixtures.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/ResumeEditorScreen.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "db/LocalDicDataBaseManager.h"
#include "detail/JobDetailViewController.h"
#include "detail/JobListScrollView.h"

#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QtTest>

using namespace kelo;
using kelo::test::centreOf;
using kelo::test::findAllItems;
using kelo::test::findTopmostItem;

namespace {

QJsonObject detailJson(const QString &address, const QString &corpName, const QString &workContent)
{
    return QJsonObject{{"id", 1001},           {"name", QStringLiteral("肯德基餐厅服务员")},
                       {"address", address},    {"corpName", corpName},
                       {"workContent", workContent},
                       {"areaId", 0},           {"corpId", 501},
                       {"count", 10},           {"regiNum", 6},
                       {"startTime", 1719018000}, {"endTime", 1722430800},
                       {"pay", 15},             {"payUnit", 2},
                       {"lat", 31.846312},      {"lon", 117.247855}};
}

// The one shown item of that name.
QQuickItem *shownItem(QQuickItem *root, const QString &name)
{
    for (QQuickItem *item : findAllItems(root, name))
        if (item->isVisible())
            return item;
    return nullptr;
}

} // namespace

class tst_JobDetailView : public QObject {
    Q_OBJECT

    test::ListAppFixture f;

private slots:
    void init() { f.init(); }
    void cleanup() { f.cleanup(); }

    void rowsAreAsHighAsTheTableSays_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("corpName");
        QTest::addColumn<QString>("workContent");
        QTest::addColumn<bool>("similar");
        const QString longAddress = QStringLiteral("合肥市蜀山区长江西路189号之心城购物中心B座负一层美食广场东侧入口旁边的肯德基餐厅后门");
        const QString longCorp = QStringLiteral("肯德基（之心城店）合肥百胜餐饮有限公司蜀山区分公司长江西路第二经营部");
        const QString longContent = QStringLiteral("点餐收银，餐厅清洁，备餐出餐。\n高峰时段协助门店的外卖打包与配送交接工作，"
                                                   "服从店长安排，按时到岗。\n第三行说明文字");
        QTest::newRow("one-line texts") << 375 << QStringLiteral("长江西路189号") << QStringLiteral("肯德基")
                                        << QStringLiteral("点餐收银\n") << true;
        QTest::newRow("wrapped texts") << 375 << longAddress << longCorp << longContent << false;
        QTest::newRow("wrapped texts, narrow") << 320 << longAddress << longCorp << longContent << true;
        QTest::newRow("absent texts") << 375 << QString() << QString() << QString() << false;
    }

    void rowsAreAsHighAsTheTableSays()
    {
        QFETCH(int, width);
        QFETCH(QString, address);
        QFETCH(QString, corpName);
        QFETCH(QString, workContent);
        QFETCH(bool, similar);
        f.server->setReplyData("job/detail", detailJson(address, corpName, workContent));
        f.server->setReplyData("job/similar",
                               similar ? QJsonArray{QJsonObject{{"id", 1009}, {"name", QStringLiteral("奶茶店员")},
                                                                {"jobtypeId", 3}, {"pay", 14}, {"payUnit", 2},
                                                                {"type", 1}, {"corpLogo", ""}}}
                                       : QJsonArray());
        f.showStack(new ModelViewController);
        auto *detail = new JobDetailViewController;
        detail->setJobId(1001);
        f.nav->pushViewController(detail, false);
        QVERIFY(test::waitForLoad(detail->loadingView()));
        QVERIFY(detail->isLoaded());

        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.rootContext()->setContextProperty("detailController", detail);
        engine.loadData(QStringLiteral("import QtQuick\nimport Kelo.Discovery\n"
                                       "Window { width: %1; height: 667; visible: true\n"
                                       "  JobDetailViewController { anchors.fill: parent; controller: detailController } }\n")
                            .arg(width)
                            .toUtf8());
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(detail->screenWidth(), qreal(width));
        QQuickItem *root = window->contentItem();

        struct Row {
            const char *name;
            int section;
            int row;
            const char *label; // the wrapped text that must fit, or null
        };
        const QList<Row> rows{{"jobDetailInfoCell", 0, 0, nullptr},   {"workTimeRow", 1, 0, "declareLabel"},
                              {"jobDetailAddressCell", 1, 1, "addressLabel"}, {"descriptionRow", 1, 2, "declareLabel"},
                              {"phoneRow", 1, 3, "declareLabel"},      {"publisherRow", 1, 4, "declareLabel"}};
        for (const Row &r : rows) {
            QQuickItem *item = shownItem(root, QString::fromLatin1(r.name));
            QVERIFY2(item, r.name);
            QCOMPARE(item->height(), detail->heightForRow(r.section, r.row));
            if (!r.label)
                continue;
            QQuickItem *label = shownItem(item, QString::fromLatin1(r.label));
            QVERIFY2(label, r.label);
            QVERIFY2(label->y() >= 0 && label->y() + label->implicitHeight() <= item->height(),
                     qPrintable(QStringLiteral("%1: text %2+%3 in a row of %4")
                                    .arg(r.name)
                                    .arg(label->y())
                                    .arg(label->implicitHeight())
                                    .arg(item->height())));
        }
        QQuickItem *strip = shownItem(root, QStringLiteral("jobDetailSimilarJobCell"));
        QCOMPARE(strip != nullptr, similar);
        if (strip)
            QCOMPARE(strip->height(), detail->heightForRow(2, 0));
        // A long address, body or publisher makes its row taller than the base height.
        if (!address.isEmpty() && address.size() > 20) {
            QVERIFY(detail->heightForRow(1, 1) > 60);
            QVERIFY(detail->heightForRow(1, 4) > 57);
        }
    }

    void layerOverThePublisherRow_data()
    {
        QTest::addColumn<QString>("layer");  // what the bottom bar's button opens
        QTest::addColumn<int>("button");     // the alert's button tapped, or -1: the dim beside the panel
        QTest::addColumn<QString>("opened"); // the screen the tap opens, or none
        QTest::newRow("résumé alert, 取消") << "reportBtn" << 0 << QString();
        QTest::newRow("résumé alert, 去完善") << "reportBtn" << 1 << resumeEditorIdentifier();
        QTest::newRow("share panel's dim") << "shareBtn" << -1 << QString();
    }

    // A tap on an alert or on the share panel over the job detail, with the publisher row right
    // under it in the app's window, is theirs alone: the row opens no employer screen.
    void layerOverThePublisherRow()
    {
        QFETCH(QString, layer);
        QFETCH(int, button);
        QFETCH(QString, opened);
        Storyboard::main().registerScreen<test::OpenedScreen>(QStringLiteral("CorpDetailViewController"), QUrl());
        Storyboard::main().registerScreen<test::StubResumeEditor>(resumeEditorIdentifier(), QUrl());
        const auto unregister = qScopeGuard([] {
            Storyboard::main().unregisterScreen(QStringLiteral("CorpDetailViewController"));
            Storyboard::main().unregisterScreen(resumeEditorIdentifier());
        });
        QVERIFY(LocalDicDataBaseManager::insertLocalDicDataWith(
            {test::dictionary("v1sharetitle", {{1, QStringLiteral("https://m.kelo.cn")}})}));
        QVERIFY(test::logIn(10086, 0));
        f.showStack(new ModelViewController);
        auto *detail = new JobDetailViewController;
        detail->setJobId(1001);
        f.nav->pushViewController(detail, false);
        QVERIFY(test::waitForLoad(detail->loadingView()));

        QQmlApplicationEngine engine;
        QQuickWindow *window = test::loadInWindow(engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(window);
        QQuickItem *root = window->contentItem();
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = findTopmostItem(root, QStringLiteral("publisherRow"))));
        QTRY_VERIFY(!findTopmostItem(root, QStringLiteral("navStack"))->property("busy").toBool());

        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(findTopmostItem(root, layer)));
        QPoint at(187, 200); // on the share panel's dim, well above its sheet
        if (button >= 0) {
            QTRY_VERIFY(f.app->window()->currentAlert());
            QQuickItem *alertButton = nullptr;
            QTRY_VERIFY((alertButton = findTopmostItem(root, QStringLiteral("alertButton%1").arg(button))));
            at = centreOf(alertButton);
        } else {
            QQuickItem *slot = nullptr;
            QTRY_VERIFY((slot = findTopmostItem(root, QStringLiteral("presentedScreen0"))));
            QTRY_COMPARE(slot->y(), 0.0);
        }
        // The table scrolled so the publisher row lies under the tap.
        QQuickItem *table = findTopmostItem(root, QStringLiteral("jobDetailTable"));
        table->setProperty("contentY", table->property("contentY").toReal() + centreOf(row).y() - at.y());
        QVERIFY(row->contains(row->mapFromScene(at)));

        kelo::test::touchTap(window, at);
        QTRY_VERIFY(!f.app->window()->currentAlert());
        QTRY_VERIFY(f.app->window()->presentedViewControllers().isEmpty());
        QTRY_VERIFY(!findTopmostItem(root, QStringLiteral("presentedScreen0")));
        QTest::qWait(100);
        QCOMPARE(f.server->requestCount("job/regi/insert"), 0);
        if (opened.isEmpty()) {
            QCOMPARE(f.nav->topViewController(), detail);
            // The same tap with nothing over the row is the row's. (A click: QTest stamps it apart
            // from the finger's taps, so it is no second tap of the one that closed the layer.)
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
            QTRY_COMPARE(f.nav->depth(), 3);
            QCOMPARE(f.nav->topViewController()->storyboardIdentifier(), QStringLiteral("CorpDetailViewController"));
        } else {
            QCOMPARE(f.nav->depth(), 3);
            QCOMPARE(f.nav->topViewController()->storyboardIdentifier(), opened);
        }
    }
};

QTEST_MAIN(tst_JobDetailView)
#include "tst_JobDetailView.moc"
