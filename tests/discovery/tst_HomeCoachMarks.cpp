// The home's coach marks in the app's window after a real first start (the guide's last page, then
// "我是学生"), with and without a server, on a phone-sized and a narrow window: each mark's arrow
// ends at what it names, every mark lies inside the window, none covers another or a picture or
// title of the shortcuts, all above the tab bar; the marks show only while Home is the screen
// shown, under the window's alerts; Home opens at its top in windows of any height, and a slow
// scroll down shows no back-to-top.
#include "DiscoveryScreens.h"
#include "HomeViewController.h"
#include "JobListFixtures.h"
#include "QuickSupport.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "imagecache/RemoteImageCache.h"
#include "launch/GuideViewController.h"
#include "launch/LaunchScreens.h"
#include "launch/ScreenMetrics.h"
#include "launch/RootFrame.h"
#include "root/RootScreens.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"

#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace kelo;
using kelo::test::centreOf;
using kelo::test::findTopmostItem;

namespace {

const QStringList kMarks = {"homemb_cbl", "homemb_ss", "homemb_rmjz", "homemb_sbjz", "homemb_sys"};

QRectF sceneRect(QQuickItem *item)
{
    return QRectF(item->mapToScene(QPointF(0, 0)), item->size());
}

// The window's pixels a mark paints, drawn alone: its own picture placed where it lies.
struct Painted {
    QPoint origin;
    QImage picture;

    bool at(QPoint p) const
    {
        const QPoint in = p - origin;
        return picture.valid(in) && qAlpha(picture.pixel(in)) > 40;
    }
    QRect bounds() const { return QRect(origin, picture.size()); }
    // Whether it paints any pixel of `area`.
    bool paintsIn(const QRectF &area) const
    {
        const QRect both = area.toAlignedRect().intersected(bounds());
        for (int y = both.top(); y <= both.bottom(); ++y)
            for (int x = both.left(); x <= both.right(); ++x)
                if (at(QPoint(x, y)))
                    return true;
        return false;
    }
    bool paintsOver(const Painted &other) const
    {
        const QRect both = bounds().intersected(other.bounds());
        for (int y = both.top(); y <= both.bottom(); ++y)
            for (int x = both.left(); x <= both.right(); ++x)
                if (at(QPoint(x, y)) && other.at(QPoint(x, y)))
                    return true;
        return false;
    }
};

Painted paintedBy(QQuickItem *mark)
{
    Painted painted;
    QSharedPointer<QQuickItemGrabResult> grab = mark->grabToImage();
    if (!grab)
        return painted;
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    if (!ready.wait(5000))
        return painted;
    painted.origin = mark->mapToScene(QPointF(0, 0)).toPoint();
    painted.picture = grab->image().convertToFormat(QImage::Format_ARGB32);
    return painted;
}

} // namespace

class tst_HomeCoachMarks : public QObject {
    Q_OBJECT

    test::ListAppFixture f;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    HomeViewController *m_home = nullptr;

    QQuickItem *item(const QString &name) const { return findTopmostItem(m_window->contentItem(), name); }

    bool tap(const QString &name)
    {
        QQuickItem *target = nullptr;
        if (!QTest::qWaitFor([&] { return (target = item(name)) != nullptr; }, 5000))
            return false;
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(target));
        return true;
    }

    // The marks have come in from the top over the home tab, placed.
    bool marksShown() const
    {
        QQuickItem *tips = item(QStringLiteral("homeTipView"));
        return tips && tips->y() == 0 && item(kMarks.constLast());
    }

    // A first start in a window of that size: the guide's pages, the role choice, the root frame
    // with Home and, after Home's first reply, the marks. Without a server that reply is a failure
    // and brings no carousel.
    void startFirstTime(QSize size = QSize(375, 667), bool server = true)
    {
        if (!server)
            f.server.reset();
        // As the app does: the phone's screen is the window.
        ScreenMetrics::setScreenSize(size.width(), size.height());
        f.app->window()->setRootViewController(new GuideViewController);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(RemoteImageCache::install(m_engine.get(), f.sandbox->dir.filePath("images")));
        m_window = test::loadInWindow(*m_engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(m_window);
        m_window->resize(size);
        QTRY_COMPARE(m_window->contentItem()->size(), QSizeF(size));
        auto *guide = qobject_cast<GuideViewController *>(f.app->window()->rootViewController());
        QVERIFY(guide);
        QTRY_VERIFY(item(QStringLiteral("guidePages")));
        for (int page = 1; page < guide->pageCount(); ++page) {
            // A finger across the page from its right edge to its left, whatever the window's width.
            const int y = size.height() / 2;
            QTest::mousePress(m_window, Qt::LeftButton, {}, QPoint(size.width() - 20, y));
            for (int x = size.width() - 30; x >= size.width() / 3; x -= 15)
                QTest::mouseMove(m_window, QPoint(x, y), 10);
            QTest::mouseRelease(m_window, Qt::LeftButton, {}, QPoint(size.width() / 3, y), 10);
            QTRY_COMPARE(guide->currentPage(), page);
        }
        QTRY_VERIFY(!item(QStringLiteral("guidePages"))->property("moving").toBool());
        QVERIFY(tap(QStringLiteral("guidePages")));
        QTRY_VERIFY(f.app->window()->rootViewController() != guide);
        QVERIFY(tap(QStringLiteral("studentButton")));
        NavigationController *outer = rootFrameNavigation(f.app->window());
        QVERIFY(outer);
        auto *root = qobject_cast<RootViewController *>(outer->rootViewController());
        QVERIFY(root);
        m_home = qobject_cast<HomeViewController *>(
            root->contentViewController()->navigationControllerAt(MainTabHome)->rootViewController());
        QVERIFY(m_home);
        QTRY_VERIFY_WITH_TIMEOUT(marksShown(), 8000);
        if (server)
            QTRY_VERIFY(item(QStringLiteral("homeBannerView")));
    }

private slots:
    void initTestCase()
    {
        Storyboard &storyboard = Storyboard::main();
        registerLaunchScreens(storyboard);
        registerRootScreens(storyboard);
        registerDiscoveryScreens(storyboard);
    }

    void init() { f.init(); }

    void cleanup()
    {
        ScreenMetrics::reset();
        m_engine.reset();
        m_window = nullptr;
        m_home = nullptr;
        f.cleanup();
    }

    void marksPointAtWhatTheyNameAndKeepClear_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("server");
        QTest::newRow("carousel, 375 x 667") << QSize(375, 667) << true;
        QTest::newRow("no server, 375 x 667") << QSize(375, 667) << false;
        QTest::newRow("carousel, 320 x 568") << QSize(320, 568) << true;
        QTest::newRow("no server, 320 x 568") << QSize(320, 568) << false;
        QTest::newRow("no server, 414 x 736") << QSize(414, 736) << false;
        // A short wide window: the carousel alone is nearly as tall as the window.
        QTest::newRow("carousel, 1366 x 705") << QSize(1366, 705) << true;
    }
    void marksPointAtWhatTheyNameAndKeepClear()
    {
        QFETCH(QSize, size);
        QFETCH(bool, server);
        startFirstTime(size, server);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(bool(item(QStringLiteral("homeBannerView"))), server);

        // What each mark names, and what no mark may cover: the bar's buttons and box, and the
        // shortcuts' pictures and titles.
        const QRectF sideMenu = sceneRect(item(QStringLiteral("homeDianBtn"))).united(sceneRect(item(QStringLiteral("faceBtn"))));
        const QRectF searchBox = sceneRect(item(QStringLiteral("searchBtn")));
        QList<QRectF> named = {sideMenu, searchBox};
        QList<QRectF> covered = {sceneRect(item(QStringLiteral("homeDianBtn"))), sceneRect(item(QStringLiteral("faceBtn"))),
                                 searchBox};
        for (int i = 0; i < 3; ++i) {
            named << sceneRect(item(QStringLiteral("topCellTitle%1").arg(i)));
            covered << sceneRect(item(QStringLiteral("topCellTitle%1").arg(i)))
                    << sceneRect(item(QStringLiteral("topCellIcon%1").arg(i)));
        }

        const QRectF window(QPointF(0, 0), QSizeF(size));
        // What the marks name shows: above the tab bar.
        QQuickItem *tabBar = item(QStringLiteral("tabBar"));
        QVERIFY(tabBar);
        for (const QRectF &target : std::as_const(named))
            QVERIFY2(target.bottom() <= sceneRect(tabBar).top(), "a mark names something under the tab bar");
        QList<Painted> painted;
        for (int i = 0; i < kMarks.size(); ++i) {
            QQuickItem *mark = item(kMarks.at(i));
            QVERIFY2(mark, qPrintable(kMarks.at(i)));
            QVERIFY2(window.contains(sceneRect(mark)), qPrintable(kMarks.at(i) + " leaves the window"));
            painted << paintedBy(mark);
            QVERIFY2(!painted.constLast().picture.isNull(), qPrintable(kMarks.at(i)));
            // The arrow ends at what the mark names: within a few points of it.
            QVERIFY2(painted.constLast().paintsIn(named.at(i).adjusted(-4, -4, 4, 4)),
                     qPrintable(kMarks.at(i) + " does not reach what it names"));
            for (const QRectF &area : std::as_const(covered))
                QVERIFY2(!painted.constLast().paintsIn(area), qPrintable(kMarks.at(i) + " covers a control"));
        }
        for (int i = 0; i < kMarks.size(); ++i)
            for (int j = i + 1; j < kMarks.size(); ++j)
                QVERIFY2(!painted.at(i).paintsOver(painted.at(j)), qPrintable(kMarks.at(i) + " over " + kMarks.at(j)));
    }

    // Home opens at its top, the carousel whole under the bar, in a tall window as in a phone's:
    // a first page that fills the window leaves the list where it starts. The back-to-top button
    // stays away while the list is at its top: at the start, and once the marks are gone (in a
    // short wide window they move the list to keep the shortcuts clear, and it goes back); it
    // shows when the list moves up from further down.
    void homeOpensAtItsTop_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("marksMoveIt");
        QTest::newRow("375 x 667") << QSize(375, 667) << false;
        QTest::newRow("768 x 1024") << QSize(768, 1024) << false;
        QTest::newRow("1500 x 1100") << QSize(1500, 1100) << false;
        QTest::newRow("375 x 1100") << QSize(375, 1100) << false;
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << false;
        QTest::newRow("1366 x 705") << QSize(1366, 705) << true;
    }
    void homeOpensAtItsTop()
    {
        QFETCH(QSize, size);
        QFETCH(bool, marksMoveIt);
        startFirstTime(size);
        if (QTest::currentTestFailed())
            return;
        QQuickItem *table = item(QStringLiteral("homeTableView"));
        QVERIFY(table);
        QQuickItem *list = test::findItem(table, QStringLiteral("pagedList"));
        QVERIFY(list);
        QQuickItem *button = test::findAllItems(table->parentItem(), QStringLiteral("scrollTopBtn")).value(0);
        QVERIFY(button);
        const auto atTop = [&] {
            return !list->property("moving").toBool()
                   && list->property("contentY").toReal() == list->property("originY").toReal();
        };
        QTRY_VERIFY_WITH_TIMEOUT(m_home->paging()->count() > 0, test::kReplyWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(!list->property("moving").toBool()
                                     && list->property("contentHeight").toReal() > size.height() / 2,
                                 8000);
        QTest::qWait(300); // anything the first page set off has run
        if (!marksMoveIt) {
            QVERIFY(atTop());
            QQuickItem *banner = item(QStringLiteral("homeBannerView"));
            QVERIFY(banner);
            QCOMPARE(sceneRect(banner).top(), sceneRect(list).top());
            QVERIFY(!button->isVisible());
        }

        QVERIFY(tap(QStringLiteral("homeTipView")));
        QTRY_VERIFY(!m_home->isTipViewShown());
        QTRY_VERIFY(atTop());
        QVERIFY(!button->isVisible());

        // Away from the top and moving up, it shows; a tap takes the list back, and it goes.
        const qreal originY = list->property("originY").toReal();
        list->setProperty("contentY", originY + 300);
        list->setProperty("contentY", originY + 200);
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(button));
        QTRY_VERIFY(atTop());
        QVERIFY(!button->isVisible());
    }

    // A slow drag down the list, the finger resting before it lifts: the list rests a little further
    // down, and back-to-top stays hidden, whatever fraction of a pixel the list's top falls on.
    void aSlowScrollDownShowsNoBackToTop_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("375 x 667") << QSize(375, 667);
        QTest::newRow("414 x 736") << QSize(414, 736);
        QTest::newRow("1366 x 705") << QSize(1366, 705);
    }
    void aSlowScrollDownShowsNoBackToTop()
    {
        QFETCH(QSize, size);
        startFirstTime(size);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(tap(QStringLiteral("homeTipView")));
        QTRY_VERIFY(!m_home->isTipViewShown());
        QQuickItem *table = item(QStringLiteral("homeTableView"));
        QVERIFY(table);
        QQuickItem *list = test::findItem(table, QStringLiteral("pagedList"));
        QVERIFY(list);
        QQuickItem *button = test::findAllItems(table->parentItem(), QStringLiteral("scrollTopBtn")).value(0);
        QVERIFY(button);
        QTRY_VERIFY_WITH_TIMEOUT(m_home->paging()->count() > 0 && !list->property("moving").toBool()
                                     && list->property("contentHeight").toReal() > size.height(),
                                 8000);
        const qreal before = list->property("contentY").toReal();
        const QPoint from(size.width() / 2, size.height() - 150);
        test::dragAcross(m_window, from, from - QPoint(0, 120), 200);
        QTRY_VERIFY(!list->property("moving").toBool());
        QVERIFY(list->property("contentY").toReal() > before + 60);
        QVERIFY(!button->isVisible());
    }

    void marksOnlyWhileHomeIsShown()
    {
        startFirstTime();
        if (QTest::currentTestFailed())
            return;
        // A screen pushed over Home (a link's web page) covers the marks; they wait for Home.
        m_home->navigationController()->pushViewController(new ModelViewController, false);
        QTRY_VERIFY(!item(QStringLiteral("homeTipView")));
        m_home->navigationController()->popViewControllerAnimated(false);
        QTRY_VERIFY(marksShown());

        // An alert over Home lies over the marks and takes its own taps; the marks stay.
        m_home->showAlert(QStringLiteral("提示"), QStringLiteral("消息"), {QStringLiteral("知道了")});
        QVERIFY(tap(QStringLiteral("alertButton0")));
        QTRY_VERIFY(!f.app->window()->currentAlert());
        QVERIFY(m_home->isTipViewShown());
        QVERIFY(item(QStringLiteral("homeTipView")));

        // A tap on the marks removes them for good.
        QVERIFY(tap(QStringLiteral("homeTipView")));
        QTRY_VERIFY(!m_home->isTipViewShown());
        QVERIFY(ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsHomeTip));
    }
};

QTEST_MAIN(tst_HomeCoachMarks)
#include "tst_HomeCoachMarks.moc"
