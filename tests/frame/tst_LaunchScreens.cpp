// The start advert, the first-run guide and the login choice: which image each shows, where each
// leads, and that only the guide's last page takes a tap (in a real offscreen window).
#include "TestSupport.h"

#include "AppContext.h"
#include "AppShell.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "launch/ChooseLoginViewController.h"
#include "launch/EmptyRootFrameViewController.h"
#include "launch/GuideViewController.h"
#include "base/ScreenClock.h"
#include "launch/LaunchScreens.h"
#include "launch/RootFrame.h"
#include "launch/ScreenMetrics.h"
#include "launch/StartAdViewController.h"
#include "services/RecordingServices.h"
#include "store/ProjectUtilStore.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <QtQuickTest/quicktest.h>

#include <functional>

using namespace kelo;

namespace {
// Stands in for the real root frame in the storyboard.
class FakeRootFrame : public ViewController {
    Q_OBJECT
};
} // namespace

// Each test starts from init() with a fresh temporary folder, settings file, manual clock and
// AppDelegate, and cleanup() takes them down again. Screens are shown by making them the root of
// the delegate's window. Time moves only when a test calls m_clock->advance(), so every wait in
// the screens is stepped by hand.
class tst_LaunchScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Rebuilt in init() after the settings path, the data folder, the clock and the screen metrics
    // are set, so the delegate and its window start from them. It is reset first in cleanup(),
    // before the clock its screens scheduled on is uninstalled and deleted.
    std::unique_ptr<AppDelegate> m_app;
    // Owned by the test and installed as the ScreenClock. advance() fires the delays that are due,
    // and requestedDelays() and pendingCount() show what the screens asked for.
    ManualScreenClock *m_clock = nullptr;
    // Records the URLs that the login choice hands to the link opener. It is a member that lives
    // across tests, so init() empties it.
    RecordingLinkOpener m_links;

    // The window belongs to the delegate, so this is valid only between init() and cleanup().
    Window *window() const { return m_app->window(); }

    // Makes a new advert the window's root. The window then holds it and releases it with the root
    // (see the end of afterFourSecondsTheAdvertOpens), so a test that outlives that root keeps the
    // pointer in a QPointer.
    StartAdViewController *showAdvert()
    {
        auto *ad = new StartAdViewController;
        window()->setRootViewController(ad);
        return ad;
    }

private slots:
    // Runs once for the whole test case. cleanup() removes only the root-frame identifier, which
    // some tests register themselves.
    void initTestCase() { registerLaunchScreens(Storyboard::main()); }

    // The order matters: the settings path, the data folder, the image base, the link opener, the
    // clock and the metrics are all in place before the AppDelegate is made.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        AppContext::setSettingsFilePath(m_dir->filePath(QStringLiteral("settings.ini")));
        AppContext::setDataDir(m_dir->path());
        // Every advert URL is built on this base, so the expected URLs in
        // advertImageByScreenHeight_data begin with it.
        qputenv("KELO_IMAGE_BASE_URL", "http://127.0.0.1:9");
        services::setLinkOpener(&m_links);
        m_links.opened.clear();
        m_clock = new ManualScreenClock;
        ScreenClock::install(m_clock);
        // A screen size set by an earlier test would otherwise decide which images this test sees.
        ScreenMetrics::reset();
        m_app = std::make_unique<AppDelegate>();
    }

    void cleanup()
    {
        // The delegate and the screens it holds go first, while the clock they may still reference
        // is installed.
        m_app.reset();
        ScreenClock::install(nullptr);
        delete m_clock;
        // afterFourSecondsTheAdvertOpens and theStudentEntersAsAGuest register FakeRootFrame under
        // this identifier. If it were left behind, the "root frame not built yet" row would find a
        // built frame.
        Storyboard::main().unregisterScreen(rootViewControllerIdentifier());
        AppContext::reset();
    }

    // Only the four known heights name an image. Any other height, such as 700, gives an empty
    // URL.
    void advertImageByScreenHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("url");
        QTest::newRow("480") << 480 << "http://127.0.0.1:9/upload/startscreen/start3.5inch.jpg";
        QTest::newRow("568") << 568 << "http://127.0.0.1:9/upload/startscreen/start4inch.jpg";
        QTest::newRow("667") << 667 << "http://127.0.0.1:9/upload/startscreen/start4.7inch.jpg";
        QTest::newRow("736") << 736 << "http://127.0.0.1:9/upload/startscreen/start5.5inch.jpg";
        QTest::newRow("other") << 700 << "";
    }
    // Nobody is logged in under the fresh settings, so once kAdDurationMs has passed the advert
    // leads to the login choice in every row, including the row without an image.
    void advertImageByScreenHeight()
    {
        QFETCH(int, height);
        QFETCH(QString, url);
        // The width stays at 375; only the height picks the image.
        ScreenMetrics::setScreenSize(375, height);
        StartAdViewController *ad = showAdvert();
        QCOMPARE(ad->adImageUrl().toString(), url);
        QCOMPARE(ad->backgroundColor(), QColor(255, 255, 255));
        // With or without an image the advert moves on after its wait.
        m_clock->advance(StartAdViewController::kAdDurationMs);
        QVERIFY(qobject_cast<ChooseLoginViewController *>(window()->rootViewController()));
    }

    // AppShell::run with --first-frame calls the startup callback once its window exists. The
    // callback records the metrics seen at that moment, and they must equal the window's size
    // rather than the 320x480 set beforehand.
    void theFirstScreenChoosesItsImageByTheWindowsSize()
    {
        // A size left from elsewhere (another screen, an earlier window) must not decide: the start-up
        // runs with the app's window made, and its screen reads that window's size.
        ScreenMetrics::setScreenSize(320, 480);
        AppShell shell;
        QPointer<StartAdViewController> ad;
        QSize seen;
        shell.setStartup([&](AppShell::Mode) {
            seen = QSize(ScreenMetrics::screenWidth(), ScreenMetrics::screenHeight());
            ad = showAdvert();
        });
        // run() must return 0 for the first-frame start.
        QCOMPARE(shell.run({QStringLiteral("kelo"), QStringLiteral("--first-frame")}), 0);
        QVERIFY(shell.window());
        QCOMPARE(seen, shell.window()->size());
        QVERIFY(ad);
        QCOMPARE(ad->adImageUrl().toString(),
                 QStringLiteral("http://127.0.0.1:9") +
                     StartAdViewController::adImagePathForScreenHeight(shell.window()->height()));
        // The expected URL above is built the same way the advert builds it, so this check is what
        // shows that the window's height is one the path table knows.
        QVERIFY(!ad->adImageUrl().isEmpty());
    }

    void afterFourSecondsTheAdvertOpens_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("rootFrameBuilt");
        QTest::newRow("guest") << false << true;
        QTest::newRow("logged in") << true << true;
        QTest::newRow("logged in, root frame not built yet") << true << false;
    }
    // The advert asks the clock for a single 4000 ms delay. At 3999 ms it is still the root, and
    // one more millisecond moves on. A guest gets the login choice. A logged-in user gets a
    // navigation controller of depth 1 whose root is the registered frame, or an
    // EmptyRootFrameViewController when no frame is registered under the identifier.
    void afterFourSecondsTheAdvertOpens()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, rootFrameBuilt);
        if (rootFrameBuilt)
            Storyboard::main().registerScreen<FakeRootFrame>(rootViewControllerIdentifier(), QUrl());
        if (loggedIn) {
            // Only the token is set; a non-empty token is all this test gives the logged-in case.
            ZRLoginData login;
            login.token = QStringLiteral("t");
            ProjectUtil::saveLoginInfoWith(login);
        }
        QPointer<StartAdViewController> ad = showAdvert();
        // Exactly one delay is requested, as soon as the advert is shown.
        QCOMPARE(m_clock->requestedDelays(), QList<int>{4000});
        m_clock->advance(3999);
        QCOMPARE(window()->rootViewController(), ad.data());

        m_clock->advance(1);
        ViewController *root = window()->rootViewController();
        if (!loggedIn) {
            QVERIFY(qobject_cast<ChooseLoginViewController *>(root));
        } else {
            auto *navigation = qobject_cast<NavigationController *>(root);
            QVERIFY(navigation);
            QCOMPARE(navigation->depth(), 1);
            if (rootFrameBuilt)
                QVERIFY(qobject_cast<FakeRootFrame *>(navigation->rootViewController()));
            else
                QVERIFY(qobject_cast<EmptyRootFrameViewController *>(navigation->rootViewController()));
        }
        // The release of the old root may be deferred, so the check polls until the QPointer
        // clears.
        QTRY_VERIFY(ad.isNull()); // the advert is released with the root
    }

    // Another path has already replaced the root when the advert's delay runs out. The advert must
    // leave that root in place, and no delay may remain pending afterwards.
    void theAdvertLeavesAScreenThatTookTheWindowAlone()
    {
        showAdvert();
        // A push link opened the root frame meanwhile.
        NavigationController *frame = openRootFrame(window());
        m_clock->advance(StartAdViewController::kAdDurationMs);
        QCOMPARE(window()->rootViewController(), frame);
        QCOMPARE(m_clock->pendingCount(), 0);
    }

    // Each known height has its own set of three names. 812 is not in the table, so each of the
    // three page names is empty.
    void guidePageImages_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("480") << 480 << QStringList{"guide1.jpg", "guide2.jpg", "guide3.jpg"};
        QTest::newRow("568") << 568
                             << QStringList{"guide1_4inch.jpg", "guide2_4inch.jpg", "guide3_4inch.jpg"};
        QTest::newRow("667") << 667
                             << QStringList{"guide1_4.7inch.jpg", "guide2_4.7inch.jpg", "guide3_4.7inch.jpg"};
        QTest::newRow("736") << 736
                             << QStringList{"guide1_5.5inch.jpg", "guide2_5.5inch.jpg", "guide3_5.5inch.jpg"};
        QTest::newRow("other") << 812 << QStringList{"", "", ""};
    }
    // Three pages of the 320-wide screen give a content width of 3 × 320 = 960. Each non-empty
    // URL's path, prefixed with ":", must name a file in the app's resources.
    void guidePageImages()
    {
        QFETCH(int, height);
        QFETCH(QStringList, names);
        ScreenMetrics::setScreenSize(320, height);
        auto *guide = new GuideViewController;
        window()->setRootViewController(guide);
        QCOMPARE(guide->pageCount(), 3);
        QCOMPARE(guide->contentWidth(), 3 * 320);
        for (int page = 0; page < 3; ++page) {
            const QUrl url = guide->pageImages().value(page);
            QCOMPARE(url.fileName(), names[page]);
            // Every image the table names ships with the app.
            if (!names[page].isEmpty())
                QVERIFY2(QFile::exists(QStringLiteral(":") + url.path()), qPrintable(url.toString()));
        }
    }

    // enterAppAction() sets IsNotFirstStart and writes it through at once. A separate QSettings
    // reading the file proves that the value reached the disk and is not only held in memory.
    void theGuidesLastPageSetsTheFlagAndOpensTheLoginChoice()
    {
        auto *guide = new GuideViewController;
        window()->setRootViewController(guide);
        guide->enterAppAction();
        QVERIFY(ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsNotFirstStart));
        QSettings stored(AppContext::settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("isNotFirstStart")).toBool(), true); // on disk at once
        QVERIFY(qobject_cast<ChooseLoginViewController *>(window()->rootViewController()));
    }

    // The guide's QML is loaded into a 375x667 window, with the controller passed as an initial
    // property. Each click lands near the middle of the window at (187, 400). On pages 0 and 1 it
    // must neither set the flag nor replace the root; on page 2 it must do both.
    void onlyTheGuidesLastPageTakesATap()
    {
        // The guide's own layout in an offscreen window: taps on pages 1 and 2 do nothing.
        auto *guide = new GuideViewController;
        window()->setRootViewController(guide);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQuickWindow view;
        view.resize(375, 667);
        QQmlComponent component(&engine, guide->qmlSource());
        QScopedPointer<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue(guide)}}));
        // On failure, the component's error text is printed with the test failure.
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *item = qobject_cast<QQuickItem *>(object.data());
        item->setParentItem(view.contentItem());
        item->setSize(QSizeF(375, 667));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        for (int page = 0; page < 2; ++page) {
            guide->setCurrentPage(page);
            // Gives the view time to follow setCurrentPage before the click, so the click hits the
            // page just set.
            QTest::qWait(300);
            QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(187, 400));
            QVERIFY(!ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsNotFirstStart));
            QCOMPARE(window()->rootViewController(), guide);
        }
        guide->setCurrentPage(2);
        QTest::qWait(300);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(187, 400));
        QVERIFY(ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsNotFirstStart));
        QVERIFY(qobject_cast<ChooseLoginViewController *>(window()->rootViewController()));
    }

    // The login choice's layout in offscreen windows from the smallest phone up: every text shows
    // whole inside the window and none lies over another.
    void theLoginChoiceFitsTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("320x480") << QSize(320, 480);
        QTest::newRow("320x568") << QSize(320, 568);
        QTest::newRow("375x667") << QSize(375, 667);
    }
    // Waits until no polish is scheduled, so every size and position is final. The check then
    // gathers each visible text with non-empty content, maps the rectangle where its glyphs are
    // drawn to scene coordinates, and requires each one to lie inside the window and to overlap no
    // other.
    void theLoginChoiceFitsTheWindow()
    {
        QFETCH(QSize, size);
        auto *choice = new ChooseLoginViewController;
        window()->setRootViewController(choice);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQuickWindow view;
        view.resize(size);
        QQmlComponent component(&engine, choice->qmlSource());
        QScopedPointer<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue(choice)}}));
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *item = qobject_cast<QQuickItem *>(object.data());
        item->setParentItem(view.contentItem());
        item->setSize(QSizeF(size));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(!QQuickTest::qIsPolishScheduled(&view));

        QList<QPair<QString, QRectF>> texts;
        // A std::function is used because the lambda calls itself. A hidden item cuts off its
        // whole subtree.
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *at) {
            if (!at->isVisible())
                return;
            if (at->inherits("QQuickText") && !at->property("text").toString().isEmpty()) {
                // Where the glyphs are: the texts here are centred in their boxes or as big as them.
                const qreal w = std::min(at->width(), at->property("contentWidth").toReal());
                const qreal h = std::min(at->height(), at->property("contentHeight").toReal());
                // For example, a box 200 wide with a contentWidth of 120 gives w = 120 and a left
                // edge at (200 - 120) / 2 = 40. A text wider than its box is clipped to the box.
                const QRectF drawn((at->width() - w) / 2, (at->height() - h) / 2, w, h);
                texts.append({at->property("text").toString(), at->mapRectToScene(drawn)});
            }
            for (QQuickItem *child : at->childItems())
                collect(child);
        };
        collect(item);
        // A lower count would mean texts were lost from the layout, which would let the fit and
        // overlap checks pass on too little.
        QVERIFY(texts.size() >= 7);
        const QRectF shown(0, 0, size.width(), size.height());
        // Each pair is compared once (j > i), so n texts give n(n-1)/2 overlap checks.
        for (int i = 0; i < texts.size(); ++i) {
            QVERIFY2(shown.contains(texts.at(i).second), qPrintable(texts.at(i).first));
            for (int j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!texts.at(i).second.intersects(texts.at(j).second),
                         qPrintable(texts.at(i).first + QStringLiteral(" over ") + texts.at(j).first));
        }
    }

    // The guest path opens the registered root frame inside a navigation controller and logs
    // nobody in.
    void theStudentEntersAsAGuest()
    {
        Storyboard::main().registerScreen<FakeRootFrame>(rootViewControllerIdentifier(), QUrl());
        auto *choice = new ChooseLoginViewController;
        window()->setRootViewController(choice);
        choice->jumpToStuLogin();
        auto *navigation = qobject_cast<NavigationController *>(window()->rootViewController());
        QVERIFY(navigation);
        QVERIFY(qobject_cast<FakeRootFrame *>(navigation->rootViewController()));
        QVERIFY(!ProjectUtil::isLoggedIn());
    }

    void theEmployerGoesToTheMerchantAppsStorePage()
    {
        auto *choice = new ChooseLoginViewController;
        window()->setRootViewController(choice);
        // The two bubbles sit side by side, each 100x50, at x = 100 and x = 200.
        QCOMPARE(choice->leftBubbleFrame(), QRectF(100, 230, 100, 50));
        QCOMPARE(choice->rightBubbleFrame(), QRectF(200, 230, 100, 50));
        // This opens exactly one link through the recording opener and leaves the choice as the
        // window's root.
        choice->jumpToCorpLogin();
        QCOMPARE(m_links.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.kelo.cn/download/merchant"))});
        QCOMPARE(window()->rootViewController(), choice); // the choice stays
    }
};

// Creates the application object and runs every private slot. The .moc include is needed because
// the Q_OBJECT classes are declared in this .cpp.
QTEST_MAIN(tst_LaunchScreens)
#include "tst_LaunchScreens.moc"
