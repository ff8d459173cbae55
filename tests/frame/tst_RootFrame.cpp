// The root frame: the side-menu container around the four tabs inside the outer navigation stack,
// the tab bar's look and stacks, the menu's presentation, pan switch and will-show notice.
#include "RootFrameFixture.h"
#include "root/TabPlaceholderViewController.h"

using namespace kelo;

namespace {
class RecordingMenuDelegate : public QObject, public SideMenuDelegate {
public:
    int willShow = 0;
    void sideMenuWillShowMenuViewController(RootViewController *, ViewController *) override { ++willShow; }
};

class StubHome : public ModelViewController {
    Q_OBJECT
    Q_PROPERTY(QString tabBarSelectedImage READ tabBarSelectedImage CONSTANT)
public:
    QString tabBarSelectedImage() const { return QStringLiteral("menu_shouye_focus"); }
};
} // namespace

class tst_RootFrame : public QObject {
    Q_OBJECT
    test::RootFrameFixture f;

private slots:
    void initTestCase() { test::RootFrameFixture::registerScreens(); }
    void init() { f.init(); }
    void cleanup()
    {
        Storyboard::main().unregisterScreen(QStringLiteral("HomeViewController"));
        f.cleanup();
    }

    void frameHoldsFourTabsInsideTheOuterStack()
    {
        f.openFrame();
        QCOMPARE(f.outer->depth(), 1);
        // The frame shows without a bar; what is pushed above it shows one.
        QVERIFY(f.root->isNavigationBarHidden());
        QCOMPARE(f.root->storyboardIdentifier(), QStringLiteral("RootViewController"));

        TabBarController *tabBar = f.tabBar();
        QCOMPARE(tabBar->storyboardIdentifier(), QStringLiteral("TabBarVC"));
        QCOMPARE(tabBar->selectedIndex(), int(MainTabHome));
        QCOMPARE(tabBar->viewControllers().size(), 4);
        const QStringList titles{QStringLiteral("首页"), QStringLiteral("保送"), QStringLiteral("兼职"), QStringLiteral("我的")};
        const QVariantList items = tabBar->items();
        for (int tab = 0; tab < 4; ++tab) {
            NavigationController *nav = tabBar->navigationControllerAt(tab);
            QVERIFY(nav);
            // Each tab has its own stack, distinct from the outer one.
            QVERIFY(nav != f.outer);
            QCOMPARE(items.at(tab).toMap().value(QStringLiteral("title")).toString(), titles.at(tab));
        }
        // Screens not built yet: an empty page with the tab's title; the Mine tab is ours.
        for (int tab : {MainTabHome, MainTabExpress, MainTabJobs}) {
            auto *placeholder = qobject_cast<TabPlaceholderViewController *>(tabBar->rootViewControllerAt(tab));
            QVERIFY2(placeholder, qPrintable(titles.at(tab)));
            QCOMPARE(placeholder->title(), titles.at(tab));
        }
        QVERIFY(f.mine());
        QCOMPARE(f.mine()->storyboardIdentifier(), QStringLiteral("MyViewController"));
        // Only the selected tab is in the window; the Mine tab is built when first shown.
        QVERIFY(tabBar->rootViewControllerAt(MainTabHome)->isInWindow());
        QVERIFY(!f.mine()->isViewLoaded());
        QVERIFY(f.sideBar()->isInWindow());
    }

    void registeredTabRootsAndTheirSelectedImages()
    {
        Storyboard::main().registerScreen(QStringLiteral("HomeViewController"), QUrl(),
                                          [] { return static_cast<ViewController *>(new StubHome); });
        f.openFrame();
        QVERIFY(qobject_cast<StubHome *>(f.tabBar()->rootViewControllerAt(MainTabHome)));
        const QStringList selected{QStringLiteral("menu_shouye_focus"), QStringLiteral("menu_baosong_focus"),
                                   QStringLiteral("menu_jianzhi_focus"), QStringLiteral("menu_wode_focus")};
        const QVariantList items = f.tabBar()->items();
        for (int tab = 0; tab < 4; ++tab) {
            QCOMPARE(f.tabBar()->selectedImageName(tab), selected.at(tab));
            const QString url = items.at(tab).toMap().value(QStringLiteral("selectedImage")).toString();
            QVERIFY(url.endsWith(selected.at(tab) + QStringLiteral(".svg")));
            // Every image the bar names is in the resources.
            QVERIFY2(QFile::exists(QUrl(url).toString().mid(3)), qPrintable(url));
            const QString normal = items.at(tab).toMap().value(QStringLiteral("image")).toString();
            QVERIFY2(QFile::exists(normal.mid(3)), qPrintable(normal));
        }
    }

    void tabsSwitchTheMenuPanAndShowTheirOwnStack()
    {
        f.openFrame();
        TabBarController *tabBar = f.tabBar();
        QVERIFY(f.root->isPanGestureEnabled());
        QSignalSpy selected(tabBar, &TabBarController::didSelectViewController);

        tabBar->selectTab(MainTabMine);
        QCOMPARE(selected.size(), 1);
        QVERIFY(f.mine()->isInWindow());
        QVERIFY(!tabBar->rootViewControllerAt(MainTabHome)->isInWindow());
        QVERIFY(!f.root->isPanGestureEnabled());

        for (int tab : {MainTabExpress, MainTabJobs, MainTabHome}) {
            tabBar->selectTab(MainTabMine);
            QVERIFY(!f.root->isPanGestureEnabled());
            tabBar->selectTab(tab);
            QVERIFY2(f.root->isPanGestureEnabled(), qPrintable(QString::number(tab)));
        }
        // A program choice does not count as the student's tap.
        const int taps = int(selected.size());
        tabBar->setSelectedIndex(MainTabMine);
        QCOMPARE(selected.size(), taps);
    }

    void screensPushedInATabHideTheTabBar()
    {
        f.openFrame();
        TabBarController *tabBar = f.tabBar();
        tabBar->selectTab(MainTabMine);
        QSignalSpy hidden(tabBar, &TabBarController::tabBarHiddenChanged);
        f.mine()->didSelectRowAtIndexPath(3, 0); // feedback, open to guests
        QCOMPARE(f.mineNav()->depth(), 2);
        QCOMPARE(f.outer->depth(), 1);
        QVERIFY(tabBar->isTabBarHidden());
        // Another tab's stack has no pushed screen: its bar shows.
        tabBar->selectTab(MainTabHome);
        QVERIFY(!tabBar->isTabBarHidden());
        tabBar->selectTab(MainTabMine);
        QVERIFY(tabBar->isTabBarHidden());
        f.mineNav()->popViewControllerAnimated(false);
        QVERIFY(!tabBar->isTabBarHidden());
        QVERIFY(hidden.size() >= 2);
    }

    void menuPresentationAndTheWillShowNotice()
    {
        f.openFrame();
        RecordingMenuDelegate delegate;
        f.root->setDelegate(&delegate, &delegate);
        QSignalSpy visible(f.root, &RootViewController::menuVisibleChanged);

        // From a tab page's bar button.
        QVERIFY(QMetaObject::invokeMethod(f.tabBar()->rootViewControllerAt(MainTabExpress), "extendKQSideMenu"));
        QVERIFY(f.root->isMenuVisible());
        QCOMPARE(f.root->statusBarStyle(), 1);
        QCOMPARE(delegate.willShow, 1);
        // Presenting again while it shows tells nothing new.
        f.root->presentLeftMenuViewController();
        QCOMPARE(delegate.willShow, 1);
        f.root->hideMenuViewController();
        QVERIFY(!f.root->isMenuVisible());
        QCOMPARE(f.root->statusBarStyle(), 0);

        // A drag tells the notice as it starts; completing it does not tell it twice.
        f.root->menuWillShow();
        QCOMPARE(delegate.willShow, 2);
        f.root->presentLeftMenuViewController();
        QCOMPARE(delegate.willShow, 2);
        // A drag given up: the next showing is told again.
        f.root->hideMenuViewController();
        f.root->menuWillShow();
        f.root->hideMenuViewController();
        f.root->presentLeftMenuViewController();
        QCOMPARE(delegate.willShow, 4);
        QCOMPARE(visible.size(), 5);

        // The container is found from any screen inside it.
        QCOMPARE(RootViewController::sideMenuOf(f.mine()), f.root.data());
        QCOMPARE(RootViewController::sideMenuOf(f.sideBar()), f.root.data());
        QCOMPARE(RootViewController::sideMenuOf(f.root), nullptr);
    }
};

QTEST_MAIN(tst_RootFrame)
#include "tst_RootFrame.moc"
