// The express tab in the app's window, made at phone and tablet widths: the banner grid spans the
// window with rounded tiles, a first page without banners leaves the rows at the list's top, and a
// pull-down whose reply brings the grid back ends with the grid in view.
#include "AppScreens.h"
#include "AppWindowFixture.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "base/Storyboard.h"
#include "imagecache/RemoteImageCache.h"
#include "launch/RootFrame.h"
#include "root/MainTab.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"
#include "store/ProjectUtilStore.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <atomic>

using namespace kelo;
using namespace kelo::test;

namespace {

constexpr int kShowsWithinMs = 20000;
constexpr int kCityWithBanners = 340100;
constexpr int kCityWithout = 310100;
const QColor kBannerColour(0x20, 0x60, 0xa0);

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

class tst_ExpressTab : public QObject {
    Q_OBJECT

    AppWindowFixture f;
    // Whether the city without banners has them now (read on the fake server's thread).
    std::atomic<bool> m_secondCityBanners = false;

    QQuickItem *item(const QString &name) const { return f.item(name); }
    // The express tab's list and its first row (Home's list lies in the window too).
    QQuickItem *list() const { return findItem(item(QStringLiteral("baoSongTableView")), QStringLiteral("pagedList")); }
    QQuickItem *firstRow() const
    {
        for (QQuickItem *row : findAllItems(item(QStringLiteral("baoSongTableView")), QStringLiteral("jobNomalCell")))
            if (row->isVisible() && row->property("rowIndex").toInt() == 0)
                return row;
        return nullptr;
    }

    void selectTab(int tab) { f.rootFrame()->contentViewController()->setSelectedIndex(tab); }

    // The express tab of a new app in a window of that size, its first page (with the grid) shown.
    void openTab(QSize size, int city)
    {
        saveCity(city, QStringLiteral("合肥市"));
        // The app's window made at that size first, as the app starts: the screens are made in it.
        f.engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(RemoteImageCache::install(f.engine.get(), f.sandbox->dir.filePath(QStringLiteral("images"))));
        f.engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        f.engine->loadData(QStringLiteral("import QtQuick\nimport Kelo.Frame\nWindow { width: %1; height: %2; visible: true\n"
                                          "WindowView {} }\n")
                               .arg(size.width())
                               .arg(size.height())
                               .toUtf8());
        QCOMPARE(f.engine->rootObjects().size(), 1);
        f.window = qobject_cast<QQuickWindow *>(f.engine->rootObjects().constFirst());
        QVERIFY(f.window && QTest::qWaitForWindowExposed(f.window));
        openRootFrame(f.app->window());
        selectTab(MainTabExpress);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return f.atRest() && item(QStringLiteral("baoSongTableView")) && firstRow()
                       && (city == kCityWithout || item("bannerTile103"));
            },
            kShowsWithinMs));
        // Measured from the list's very top, whatever row it opened at.
        QMetaObject::invokeMethod(list(), "positionViewAtBeginning");
        QVERIFY(QTest::qWaitFor([&] { return f.atRest() && firstRowBelowTop() > 0; }, kShowsWithinMs));
    }

    // How far below the list's top the first row starts.
    qreal firstRowBelowTop() const
    {
        QQuickItem *row = firstRow();
        return row ? sceneRect(row).top() - sceneRect(list()).top() : -1;
    }

private slots:
    void initTestCase() { registerAppScreens(Storyboard::main()); }

    void init()
    {
        f.slideScreens();
        f.init();
        ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsHomeTip, true); // no coach marks on Home
        servePages(*f.server, "job/home", 30);
        servePages(*f.server, "express/job/home/list", 30);
        // Dark banners: the tile's corner must show the grid's white over the picture itself.
        QImage banner(200, 136, QImage::Format_RGB32);
        banner.fill(kBannerColour);
        QByteArray jpeg;
        QBuffer out(&jpeg);
        out.open(QIODevice::WriteOnly);
        banner.save(&out, "JPG", 95);
        for (int i = 0; i < 4; ++i)
            f.server->setImage(QStringLiteral("/upload/banner/b%1.jpg").arg(i), jpeg);
        f.server->setHandler("banner/list", [this](const fake::RecordedRequest &request) {
            QJsonArray list;
            const int city = request.param(QStringLiteral("cityId")).toInt();
            if (city == kCityWithBanners || (city == kCityWithout && m_secondCityBanners))
                for (int i = 0; i < 4; ++i)
                    list.append(QJsonObject{{"id", 50 + i},
                                            {"photoUrl", QStringLiteral("/upload/banner/b%1.jpg").arg(i)},
                                            {"photoInfoUrl", QStringLiteral("kelo://expressjobdetail=%1").arg(2000 + i)}});
            return QJsonObject{{"code", 200}, {"codeInfo", ""}, {"data", list}};
        });
    }

    void cleanup()
    {
        f.cleanup();
        m_secondCityBanners = false;
    }

    // The grid is as wide as the window, its tiles (screen width − 25) / 2 wide with 10-point
    // margins, their corners white; a city without banners then shows its rows from the top.
    void gridFollowsTheWindowAndGoesWithItsBanners_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("320") << QSize(320, 568);
        QTest::newRow("375") << QSize(375, 667);
        QTest::newRow("414") << QSize(414, 736);
        QTest::newRow("768") << QSize(768, 1024);
        QTest::newRow("1280") << QSize(1280, 800);
    }

    void gridFollowsTheWindowAndGoesWithItsBanners()
    {
        QFETCH(QSize, size);
        openTab(size, kCityWithBanners);
        const qreal width = size.width();
        const qreal tileWidth = (width - 25) / 2;
        const QRectF grid = sceneRect(item("baoSongBannerView"));
        QCOMPARE(grid.left(), 0.0);
        QCOMPARE(grid.width(), width);
        const QRectF first = sceneRect(item("bannerTile100"));
        const QRectF last = sceneRect(item("bannerTile103"));
        QCOMPARE(first.left(), 10.0);
        QCOMPARE(first.width(), tileWidth);
        QCOMPARE(first.height(), tileWidth * 0.68);
        QCOMPARE(last.right(), width - 10);
        QCOMPARE(grid.bottom(), last.bottom() + 10);
        QCOMPARE(firstRowBelowTop(), grid.height() + 10);

        // Once the banner shows, the tile's corner shows the grid's white, its middle the banner.
        QImage shot;
        const QPoint middle = first.center().toPoint();
        QVERIFY(QTest::qWaitFor(
            [&] {
                shot = f.window->grabWindow();
                return near(shot.pixelColor(middle), kBannerColour);
            },
            kShowsWithinMs));
        const QPoint corner = first.topLeft().toPoint();
        QVERIFY2(shot.pixelColor(corner).lightness() > 250,
                 qPrintable(QStringLiteral("corner %1").arg(shot.pixelColor(corner).name())));

        // Another city without banners: back on the tab its rows start at the list's top.
        saveCity(kCityWithout, QStringLiteral("上海市"));
        selectTab(MainTabHome);
        QVERIFY(QTest::qWaitFor([&] { return f.atRest(); }, kShowsWithinMs));
        selectTab(MainTabExpress);
        // Until the rows stand 10 (the section's head) below the top; a band would keep them lower.
        QTest::qWaitFor([&] { return f.atRest() && !item("bannerTile100") && firstRowBelowTop() == 10; },
                        kShowsWithinMs);
        QVERIFY(!item("bannerTile100"));
        QCOMPARE(firstRowBelowTop(), 10.0);
        const QRectF rows = sceneRect(firstRow());
        QCOMPARE(rows.width(), width);
    }

    // A pull-down whose reply brings the grid: the list ends at its very top, the grid in view.
    void pullDownThatBringsTheGridEndsAtTheTop()
    {
        openTab(QSize(375, 667), kCityWithout);
        QCOMPARE(firstRowBelowTop(), 10.0);
        m_secondCityBanners = true;
        const QRectF shown = sceneRect(list());
        const QPoint from(int(shown.center().x()), int(shown.top()) + 60);
        dragAcross(f.window, from, from + QPoint(0, 150), 100);
        // The header has slid away once the list's top margin is back to 0.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return f.atRest() && item("bannerTile100") && list()->property("topMargin").toReal() == 0
                       && !item("refreshHeader");
            },
            kShowsWithinMs));
        const qreal offset = list()->property("contentY").toReal() - list()->property("originY").toReal();
        QCOMPARE(offset, 0.0);
        QCOMPARE(sceneRect(item("bannerTile100")).top(), shown.top() + 10);
    }
};

QTEST_MAIN(tst_ExpressTab)
#include "tst_ExpressTab.moc"
