// The home's coach marks in the app's window after a real first start (the guide's last page, then
// "我是学生"): each shortcut's mark points at its shortcut under the carousel, no two marks cover
// each other, and the marks show only while Home is the screen shown, under the window's alerts.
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
#include "launch/RootFrame.h"
#include "root/RootScreens.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"

#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace kelo;
using kelo::test::centreOf;
using kelo::test::findTopmostItem;

namespace {

const QStringList kShortcutMarks = {"homemb_rmjz", "homemb_sbjz", "homemb_sys"};
const QStringList kMarks = QStringList{"homemb_cbl", "homemb_ss"} + kShortcutMarks;

QRectF sceneRect(QQuickItem *item)
{
    return QRectF(item->mapToScene(QPointF(0, 0)), item->size());
}

// Whether the two pictures paint a common pixel of the window (their clear parts do not count).
bool paintOverEachOther(QQuickItem *a, QQuickItem *b)
{
    const auto picture = [](QQuickItem *item) {
        const QUrl source = qmlContext(item)->resolvedUrl(item->property("source").toUrl());
        return QImage(QQmlFile::urlToLocalFileOrQrc(source))
            .convertToFormat(QImage::Format_ARGB32)
            .scaled(item->size().toSize());
    };
    const QImage pa = picture(a);
    const QImage pb = picture(b);
    if (pa.isNull() || pb.isNull())
        return true; // a picture that does not load cannot be checked
    const QRectF ra = sceneRect(a);
    const QRectF rb = sceneRect(b);
    const QRect both = ra.intersected(rb).toAlignedRect();
    for (int y = both.top(); y <= both.bottom(); ++y)
        for (int x = both.left(); x <= both.right(); ++x) {
            const QPoint inA = QPoint(x, y) - ra.topLeft().toPoint();
            const QPoint inB = QPoint(x, y) - rb.topLeft().toPoint();
            if (pa.valid(inA) && pb.valid(inB) && qAlpha(pa.pixel(inA)) > 0 && qAlpha(pb.pixel(inB)) > 0)
                return true;
        }
    return false;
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

    // The marks have come in from the top over the home tab with its carousel.
    bool marksShown() const
    {
        QQuickItem *tips = item(QStringLiteral("homeTipView"));
        return tips && tips->y() == 0 && item(QStringLiteral("homeBannerView"));
    }

private slots:
    void initTestCase()
    {
        Storyboard &storyboard = Storyboard::main();
        registerLaunchScreens(storyboard);
        registerRootScreens(storyboard);
        registerDiscoveryScreens(storyboard);
    }

    // A first start: the guide's last page, the role choice, the root frame with Home.
    void init()
    {
        f.init();
        f.app->window()->setRootViewController(new GuideViewController);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(RemoteImageCache::install(m_engine.get(), f.sandbox->dir.filePath("images")));
        m_window = test::loadInWindow(*m_engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(m_window);
        auto *guide = qobject_cast<GuideViewController *>(f.app->window()->rootViewController());
        QVERIFY(guide);
        QTRY_VERIFY(item(QStringLiteral("guidePages")));
        for (int page = 1; page < guide->pageCount(); ++page) {
            test::swipeLeft(m_window, item(QStringLiteral("guidePages")));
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
    }

    void cleanup()
    {
        m_engine.reset();
        m_home = nullptr;
        f.cleanup();
    }

    void marksPointAtTheShortcutsUnderTheCarousel()
    {
        const auto tipOnShortcut = [&](int i) {
            QQuickItem *mark = item(kShortcutMarks.at(i));
            QQuickItem *shortcut = item(QStringLiteral("topCellButton%1").arg(i));
            return mark && shortcut && sceneRect(shortcut).contains(mark->mapToScene(QPointF(60, 2)));
        };
        for (int i = 0; i < kShortcutMarks.size(); ++i)
            QTRY_VERIFY2(tipOnShortcut(i), qPrintable(kShortcutMarks.at(i)));
        QVERIFY(sceneRect(item(QStringLiteral("topCellButton0"))).top()
                >= sceneRect(item(QStringLiteral("homeBannerView"))).bottom());

        for (int i = 0; i < kMarks.size(); ++i)
            for (int j = i + 1; j < kMarks.size(); ++j)
                QVERIFY2(!paintOverEachOther(item(kMarks.at(i)), item(kMarks.at(j))),
                         qPrintable(kMarks.at(i) + " over " + kMarks.at(j)));
    }

    void marksOnlyWhileHomeIsShown()
    {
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
