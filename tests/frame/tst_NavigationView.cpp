// The QML mirror of the screen model, rendered offscreen: the navigation stack with its bar and
// back button, the window's alerts (with a text field), its pop-up slot, a presented screen, the
// bar's per-screen look, and a web page (Qt WebEngine set up before the application).
#include "AppContext.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "widgets/MyDatePicker.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;
using kelo::test::centreOf;
using kelo::test::findTopmostItem;

namespace {
class PageViewController : public ModelViewController {
    Q_OBJECT
  public:
    explicit PageViewController(const QString &title, const QUrl &qml)
    {
        setTitle(title);
        setQmlSource(qml);
    }
};

// A tab root like the Mine tab: no bar of its own, which slides away when the student comes back.
class BarlessViewController : public PageViewController {
    Q_OBJECT
  public:
    using PageViewController::PageViewController;

  protected:
    // Hides the bar on every appearance, passing comingBack as the second argument: false the
    // first time, so the bar vanishes at once, then true afterwards, so a return to this screen
    // slides the bar away instead.
    void viewWillAppear() override { setNavigationBarHidden(true, comingBack); comingBack = true; }

  private:
    // Starts false and is set after the first viewWillAppear, so only the first appearance hides
    // the bar without a slide.
    bool comingBack = false;
};
} // namespace

// Each test gets a fresh AppDelegate whose root is a NavigationController over one page titled 首页,
// and a fresh QML engine and window over it, built in init and torn down in cleanup.
class tst_NavigationView : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set once in initTestCase and valid for the whole run, since the files live in m_dir, which
    // is destroyed only with the test object.
    QUrl m_pageQml;
    QUrl m_searchQml;
    QUrl m_barSearchQml;
    // Reset in cleanup after the engine, so the QML views go while the controllers they show still
    // exist.
    std::unique_ptr<AppDelegate> m_app;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Replaced in each init with the window returned by loadInWindow; every lookup and simulated
    // tap or key goes through it.
    QQuickWindow *m_window = nullptr;

    // Returns an empty string when no item named navTitle is found yet, so a QTRY_COMPARE keeps
    // polling instead of dereferencing null.
    QString titleShown() const
    {
        QQuickItem *title = findTopmostItem(m_window->contentItem(), QStringLiteral("navTitle"));
        return title ? title->property("text").toString() : QString();
    }

  private slots:
    // Writes the three QML pages the tests load as screen content into the temporary directory,
    // failing the whole case if a file cannot be opened.
    void initTestCase()
    {
        QFile page(m_dir.filePath(QStringLiteral("Page.qml")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // A tap on the page marks its title, so a test sees which screen took it.
        page.write("import QtQuick\n"
                   "Item { required property var controller\n"
                   "  TapHandler { onTapped: controller.title += '+' }\n"
                   "  Text { objectName: 'pageText'; anchors.centerIn: parent; text: controller.title + ' "
                   "的内容' } }\n");
        page.close();
        m_pageQml = QUrl::fromLocalFile(page.fileName());
        // A search screen whose field takes the focus as the screen opens.
        QFile search(m_dir.filePath(QStringLiteral("Search.qml")));
        QVERIFY(search.open(QIODevice::WriteOnly));
        search.write("import QtQuick\n"
                     "Item { required property var controller\n"
                     "  TextInput { objectName: 'searchField'; width: 200; height: 30\n"
                     "    Component.onCompleted: forceActiveFocus() } }\n");
        search.close();
        m_searchQml = QUrl::fromLocalFile(search.fileName());
        // The same with its field in the navigation bar, as the place search has it.
        QFile barSearch(m_dir.filePath(QStringLiteral("BarSearch.qml")));
        QVERIFY(barSearch.open(QIODevice::WriteOnly));
        barSearch.write("import QtQuick\n"
                        "Item { required property var controller\n"
                        "  property Component navigationBarTitleItem: Component {\n"
                        "    TextInput { objectName: 'searchField'; width: 200; height: 30\n"
                        "      Component.onCompleted: forceActiveFocus() } } }\n");
        barSearch.close();
        m_barSearchQml = QUrl::fromLocalFile(barSearch.fileName());
    }

    // AppContext is reset and pointed at a settings file in the temporary directory before the
    // AppDelegate is made, so settings written by one test are not read by the next from
    // elsewhere.
    void init()
    {
        AppContext::reset();
        AppContext::setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
        m_app = std::make_unique<AppDelegate>();
        m_app->window()->setRootViewController(
            new NavigationController(new PageViewController(QStringLiteral("首页"), m_pageQml)));
        m_engine = std::make_unique<QQmlApplicationEngine>();
        // The QML window is loaded only after the model has its root controller, so it renders the
        // stack from the start.
        m_window = test::loadInWindow(*m_engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(m_window);
    }

    // The engine goes first, then the app; flushing DeferredDelete events afterwards destroys
    // objects queued with deleteLater now rather than during the next test.
    void cleanup()
    {
        m_engine.reset();
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The root screen shows its title but no back button; a pushed screen gets both, and the back
    // button returns to the root.
    void stackBarAndBackButton()
    {
        auto *nav = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        QTRY_COMPARE(titleShown(), QStringLiteral("首页"));
        QVERIFY(!findTopmostItem(m_window->contentItem(), QStringLiteral("navBackButton")));

        auto *detail = new PageViewController(QStringLiteral("职位详情"), m_pageQml);
        nav->pushViewController(detail, true);
        QTRY_COMPARE(titleShown(), QStringLiteral("职位详情"));
        QQuickItem *back = nullptr;
        QTRY_VERIFY((back = findTopmostItem(m_window->contentItem(), QStringLiteral("navBackButton"))));
        QTRY_VERIFY(findTopmostItem(m_window->contentItem(), QStringLiteral("pageText")));
        // The back button takes taps once the screen has come in.
        QQuickItem *stack = findTopmostItem(m_window->contentItem(), QStringLiteral("navStack"));
        QVERIFY(stack);
        QTRY_VERIFY(!stack->property("busy").toBool());

        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(back));
        // Checked without waiting: the model's stack is already one deep after the click, even if
        // the view still animates.
        QCOMPARE(nav->depth(), 1);
        QTRY_COMPARE(titleShown(), QStringLiteral("首页"));
        // Several screens at once and back to the root without animation.
        nav->pushViewController(new PageViewController(QStringLiteral("A"), m_pageQml), false);
        nav->pushViewController(new PageViewController(QStringLiteral("B"), m_pageQml), false);
        QTRY_COMPARE(titleShown(), QStringLiteral("B"));
        nav->popToRootViewControllerAnimated(false);
        QTRY_COMPARE(titleShown(), QStringLiteral("首页"));
    }

    // answered stays -1 until the callback runs, so the comparison with 1 tells a tap on the
    // second button from no answer at all.
    void alertsRenderAndAnswer()
    {
        auto *nav = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        int answered = -1;
        nav->topViewController()->showAlert(QStringLiteral("提示"),
                                            QStringLiteral("修改密码成功赶快重新登录吧！"),
                                            {QStringLiteral("取消"), QStringLiteral("重新登录")}, 0,
                                            [&answered](int index) { answered = index; });
        QQuickItem *button = nullptr;
        // Buttons are named by index, so alertButton1 is the second title in the list.
        QTRY_VERIFY((button = findTopmostItem(m_window->contentItem(), QStringLiteral("alertButton1"))));
        QCOMPARE(
            findTopmostItem(m_window->contentItem(), QStringLiteral("alertMessage"))->property("text").toString(),
            QStringLiteral("修改密码成功赶快重新登录吧！"));
        // The buttons are placed side by side once the row is laid out.
        QTRY_VERIFY(button->x() > 0);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(button));
        QCOMPARE(answered, 1);
        // Answering closes the alert: its box leaves the item tree.
        QTRY_VERIFY(!findTopmostItem(m_window->contentItem(), QStringLiteral("alertBox")));
    }

    // The bar's visibility, position, translucency and opacity are read from the navigationBar
    // item as different screens come to the top.
    void barLookFollowsTheTopScreen()
    {
        auto *nav = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        auto *mine = new BarlessViewController(QStringLiteral("我的"), m_pageQml);
        nav->pushViewController(mine, false);
        QQuickItem *bar = nullptr;
        QTRY_VERIFY((bar = m_window->findChild<QQuickItem *>(QStringLiteral("navigationBar"))));
        // The first push of the barless screen calls setNavigationBarHidden with comingBack false.
        QTRY_VERIFY(!bar->isVisible()); // hidden at once on the first appearance

        // A pushed screen brings the bar back; popping to the barless screen slides it away.
        auto *detail = new PageViewController(QStringLiteral("职位详情"), m_pageQml);
        nav->pushViewController(detail, false);
        QTRY_COMPARE(bar->y(), 0.0);
        QVERIFY(bar->isVisible());
        // With an opaque bar shown, the stack starts right below it: its y equals the bar's
        // height.
        QCOMPARE(m_window->findChild<QQuickItem *>(QStringLiteral("navStack"))->y(), bar->height());
        nav->popViewControllerAnimated(false);
        // The pop is unanimated, yet the bar still slides, since the barless screen is now coming
        // back; mid-slide its y lies strictly between minus its height and 0.
        QTRY_VERIFY(bar->y() < 0 && bar->y() > -bar->height()); // on its way
        QTRY_VERIFY(!bar->isVisible());

        // A full-screen screen: the translucent black bar over its content, fading with its alpha.
        auto *browser = new PageViewController(QStringLiteral("1 / 3"), m_pageQml);
        browser->setNavigationBarStyle(ViewController::BarBlackTranslucent);
        browser->setPrefersStatusBarHidden(true);
        nav->pushViewController(browser, false);
        QTRY_COMPARE(bar->y(), 0.0);
        QCOMPARE(bar->property("translucent").toBool(), true);
        auto *stack = m_window->findChild<QQuickItem *>(QStringLiteral("navStack"));
        QVERIFY(stack);
        // Under the translucent bar the stack starts at y 0, so content runs beneath the bar.
        QTRY_COMPARE(stack->y(), 0.0);
        browser->setNavigationBarAlpha(0);
        // Alpha 0 is reached through a fade: the opacity is seen strictly between 0 and 1 before
        // it settles at 0.
        QTRY_VERIFY(bar->opacity() > 0 && bar->opacity() < 1);
        QTRY_COMPARE(bar->opacity(), 0.0);
        QVERIFY(browser->prefersStatusBarHidden());
    }

    // Keys from QTest reach the field only if the window is active, so activation is awaited
    // first.
    void textAlertFieldTypesIntoTheAnswer()
    {
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        auto *nav = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        QString typed = QStringLiteral("none");
        nav->topViewController()->showTextAlert(
            QStringLiteral("请输入F码"), QString(), QStringLiteral("请输入F码"),
            {QStringLiteral("取消"), QStringLiteral("确认")}, 101,
            [&typed](int, const QString &text) { typed = text; });
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = findTopmostItem(m_window->contentItem(), QStringLiteral("alertTextField"))));
        QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("请输入F码"));
        // The hints are read as an int and masked, so other hints set alongside ImhLatinOnly do
        // not fail the check.
        QVERIFY(field->property("inputMethodHints").toInt() & Qt::ImhLatinOnly);
        QTRY_VERIFY(field->hasActiveFocus());
        // The keys go to the window and reach the field through its active focus; the space is
        // typed too, giving "F 12".
        for (const char c : {'F', ' ', '1', '2'})
            QTest::keyClick(m_window, c);
        QQuickItem *confirm = findTopmostItem(m_window->contentItem(), QStringLiteral("alertButton1"));
        // Waits until the button row is laid out so the tap hits the confirm button and not the
        // row's origin.
        QTRY_VERIFY(confirm->x() > 0);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(confirm));
        QCOMPARE(typed, QStringLiteral("F 12"));
        // A plain alert has no field.
        nav->topViewController()->showAlert(QStringLiteral("提示"), QStringLiteral("x"), {QStringLiteral("确定")});
        QTRY_VERIFY(findTopmostItem(m_window->contentItem(), QStringLiteral("alertBox")));
        QVERIFY(!findTopmostItem(m_window->contentItem(), QStringLiteral("alertTextField")));
    }

    // A date picker shown from the root screen sits in the window's pop-up list, under any alert,
    // until a tap outside or its confirm button closes it.
    void popupDrawsUnderTheAlertsAndClosesOnATapOutside()
    {
        auto *nav = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        ViewController *screen = nav->topViewController();
        auto *picker = new MyDatePicker(screen);
        picker->setTitle(QStringLiteral("出生年月"));
        picker->setSelectedDate(QDate(1990, 1, 1));
        QList<QDate> results;
        picker->getDatePickerResult([&results](const QDate &date) { results.append(date); });
        QSignalSpy dismissed(picker, &PopupView::dismissed);
        picker->show();
        // A second show on a shown picker adds no second entry to the window's pop-ups.
        picker->show(); // shown once only
        QCOMPARE(m_app->window()->popups().size(), 1);
        QQuickItem *box = nullptr;
        QTRY_VERIFY((box = findTopmostItem(m_window->contentItem(), QStringLiteral("datePickerBox"))));
        QCOMPARE(findTopmostItem(box, QStringLiteral("titleLabel"))->property("text").toString(),
                 QStringLiteral("出生年月"));

        // An alert comes over the pop-up and takes the taps; the pop-up stays.
        int answered = -1;
        screen->showAlert(QStringLiteral("提示"), QStringLiteral("在上面"), {QStringLiteral("确定")}, 0,
                          [&answered](int index) { answered = index; });
        QQuickItem *ok = nullptr;
        // The alert's only button is alertButton0; tapping it answers the alert but leaves the
        // picker shown.
        QTRY_VERIFY((ok = findTopmostItem(m_window->contentItem(), QStringLiteral("alertButton0"))));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(ok));
        QCOMPARE(answered, 0);
        QVERIFY(picker->isShown());
        QTRY_VERIFY(!findTopmostItem(m_window->contentItem(), QStringLiteral("alertBox")));

        // A tap beside the box closes it without a result; a tap inside does not.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(findTopmostItem(box, QStringLiteral("titleLabel"))));
        QVERIFY(picker->isShown());
        // A point ten pixels from the window's top-left corner, taken as outside the box.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(dismissed.size(), 1);
        // Dismissal by a tap outside runs no result callback and empties the window's pop-up list.
        QVERIFY(results.isEmpty());
        QVERIFY(m_app->window()->popups().isEmpty());
        QTRY_VERIFY(!findTopmostItem(m_window->contentItem(), QStringLiteral("datePickerBox")));

        // "确认" hands over the date and closes.
        picker->show();
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY((confirm = findTopmostItem(m_window->contentItem(), QStringLiteral("confirmBtn"))));
        // Waits for the pop-up slot to fade in fully before the tap, so the tap reaches the
        // confirm button.
        QTRY_COMPARE(findTopmostItem(m_window->contentItem(), QStringLiteral("popupSlot0"))->opacity(), 1.0);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(confirm));
        // No wheel was moved, so the date set before the first show comes back unchanged, exactly
        // once.
        QCOMPARE(results, QList<QDate>{QDate(1990, 1, 1)});
        QTRY_VERIFY(!findTopmostItem(m_window->contentItem(), QStringLiteral("datePickerBox")));
    }

    // Uses its own engine and window, independent of the frame's, and only checks that a page
    // loads and reports its title.
    void webPageRendersOffscreen()
    {
        if (!webEngineAvailable())
            QSKIP("built without Qt WebEngine Quick");
        QQmlApplicationEngine engine;
        engine.loadData("import QtQuick\nimport QtWebEngine\n"
                        "Window { width: 320; height: 480; visible: true\n"
                        "  property alias view: page\n"
                        "  WebEngineView { id: page; anchors.fill: parent } }");
        QObject *window = engine.rootObjects().value(0);
        QVERIFY(window);
        auto *page = window->property("view").value<QObject *>();
        QVERIFY(page);
        // loadHtml is called through the meta-object with an empty base URL, since the view is
        // reached only as a QObject.
        QMetaObject::invokeMethod(page, "loadHtml", Q_ARG(QString, QStringLiteral("<title>青禾</title><p>hi</p>")),
                                  Q_ARG(QUrl, QUrl()));
        // Waits up to 20 seconds, longer than the QTRY default, for the web engine to load the
        // page and report its title.
        QTRY_COMPARE_WITH_TIMEOUT(page->property("title").toString(), QStringLiteral("青禾"), 20000);
    }

    void presentedScreenShowsOverTheRoot()
    {
        auto *nav = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        auto *modal = new PageViewController(QStringLiteral("选择图片"), m_pageQml);
        // The presented screen is wrapped in its own NavigationController, so its title shows in
        // its own bar over the root's.
        nav->topViewController()->presentViewController(new NavigationController(modal));
        QTRY_COMPARE(titleShown(), QStringLiteral("选择图片"));
        // Dismissed from the presented screen itself; once the slide ends the root's title is
        // shown again.
        modal->dismissViewControllerAnimated(true);
        QTRY_COMPARE(titleShown(), QStringLiteral("首页"));
    }

    // Keys typed on a hardware keyboard while a pushed screen slides in reach the field that screen
    // focuses as it opens, on the page or in the navigation bar.
    void pushedFieldTakesTheKeysTypedDuringTheSlide_data()
    {
        // presented picks presentViewController over a push; inBar picks the page whose field
        // lives in the navigation bar.
        QTest::addColumn<bool>("presented");
        QTest::addColumn<bool>("inBar");
        QTest::newRow("pushed") << false << false;
        QTest::newRow("presented") << true << false;
        QTest::newRow("pushed, field in the bar") << false << true;
    }

    void pushedFieldTakesTheKeysTypedDuringTheSlide()
    {
        QFETCH(bool, presented);
        QFETCH(bool, inBar);
        auto *nav = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        QQuickItem *stack = nullptr;
        QTRY_VERIFY((stack = findTopmostItem(m_window->contentItem(), QStringLiteral("navStack"))));
        QTRY_VERIFY(!stack->property("busy").toBool());
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        // For a push the slide lasts while the stack is busy; for a presented screen, while its
        // slot is missing or not yet at y 0.
        const auto sliding = [&] {
            if (!presented)
                return stack->property("busy").toBool();
            QQuickItem *slot = findTopmostItem(m_window->contentItem(), QStringLiteral("presentedScreen0"));
            return !slot || slot->y() != 0.0;
        };
        // Typed again when the busy machine let the slide end before the last key.
        QQuickItem *field = nullptr;
        bool typedWhileSliding = false;
        // Up to five attempts; the loop ends early once all five keys were typed while the screen
        // was still sliding.
        for (int attempt = 0; attempt < 5 && !typedWhileSliding; ++attempt) {
            auto *search = new PageViewController(QStringLiteral("搜索"), inBar ? m_barSearchQml : m_searchQml);
            if (presented)
                nav->topViewController()->presentViewController(new NavigationController(search), true);
            else
                nav->pushViewController(search, true);
            // The transition must already be under way right after the call, or the keys would not
            // fall within it.
            QVERIFY(sliding());
            for (const char key : {'h', 'e', 'f', 'e', 'i'})
                QTest::keyClick(m_window, key);
            // Whether the slide outlasted the last key decides if this attempt proves anything.
            typedWhileSliding = sliding();
            QTRY_VERIFY(!sliding());
            field = findTopmostItem(m_window->contentItem(), QStringLiteral("searchField"));
            QVERIFY(field);
            // Whatever the timing, all five keys must end up in the new screen's field, which
            // keeps the focus.
            QCOMPARE(field->property("text").toString(), QStringLiteral("hefei"));
            QVERIFY(field->hasActiveFocus());
            // A presented screen is always dismissed; a pushed one is popped only when another
            // attempt follows, so the passing case leaves it on the stack.
            if (presented)
                search->dismissViewControllerAnimated(false);
            else if (!typedWhileSliding)
                nav->popViewControllerAnimated(false);
            // Before the next attempt the presented slot must be gone, so the next presentation is
            // named presentedScreen0 again.
            QTRY_VERIFY(!presented || !findTopmostItem(m_window->contentItem(), QStringLiteral("presentedScreen0")));
        }
        QVERIFY(typedWhileSliding);
    }

    // A presented screen takes no tap while it slides up or away (300 ms), nor the screen under it
    // until it has gone: a double tap in the middle of the window reaches neither.
    void presentedScreenTakesTapsOnlyAtRest()
    {
        auto *nav = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        ViewController *home = nav->topViewController();
        QTRY_VERIFY(findTopmostItem(m_window->contentItem(), QStringLiteral("pageText")));
        // Three fifths down the window, at its centre line: in a window 480 high, 288 pixels from
        // the top.
        const QPoint middle(m_window->width() / 2, m_window->height() * 3 / 5);
        const auto slot = [this] { return findTopmostItem(m_window->contentItem(), QStringLiteral("presentedScreen0")); };
        // The double tap, made again when the busy machine held its second tap back until the
        // slide may have ended.
        const auto doubleTapWhileSliding = [&](const std::function<void()> &slide, const std::function<void()> &undo) {
            for (int attempt = 0; attempt < 5; ++attempt) {
                slide();
                // tapTwice is given 100 and its result is compared with 250; a result under 250
                // counts as both taps having fallen within the slide, otherwise the slide is
                // undone and tried again.
                if (test::tapTwice(m_window, middle, 100) < 250)
                    return true;
                undo();
            }
            return false;
        };

        // A QPointer, so reset sees null rather than a dangling pointer if the presented
        // controller has been destroyed.
        QPointer<PageViewController> modal;
        const auto present = [&](bool animated) {
            modal = new PageViewController(QStringLiteral("选择图片"), m_pageQml);
            home->presentViewController(new NavigationController(modal), animated);
        };
        const auto reset = [&] {
            if (modal)
                modal->dismissViewControllerAnimated(false);
            // A tap that reached the home page would have added a plus sign to its title, so the
            // title is restored before each attempt.
            home->setTitle(QStringLiteral("首页"));
        };
        QVERIFY(doubleTapWhileSliding([&] { present(true); }, reset));
        // Neither title gained a plus sign: the double tap during the slide reached neither
        // screen.
        QCOMPARE(modal->title(), QStringLiteral("选择图片"));
        QCOMPARE(home->title(), QStringLiteral("首页"));
        QTRY_COMPARE(slot()->y(), 0.0);
        QTRY_VERIFY(slot()->isEnabled());
        // At rest and enabled, the presented screen takes a single tap, marking its own title.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, middle);
        QCOMPARE(modal->title(), QStringLiteral("选择图片+"));

        // The undo waits for the slot to go, resets, then presents without animation, so the next
        // attempt starts from a presented screen at rest.
        QVERIFY(doubleTapWhileSliding([&] { modal->dismissViewControllerAnimated(true); },
                                      [&] {
                                          QTRY_VERIFY(!slot());
                                          reset();
                                          present(false);
                                      }));
        QCOMPARE(home->title(), QStringLiteral("首页"));
        QTRY_VERIFY(!slot());
        // Once the slot is gone, the home page takes taps again.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, middle);
        QCOMPARE(home->title(), QStringLiteral("首页+"));
    }
};

KELO_WEBENGINE_TEST_MAIN(tst_NavigationView)
#include "tst_NavigationView.moc"
