// The window's layers over a screen in the app's window: while an alert, an action sheet, a pop-up
// or a progress overlay is up, a tap on it reaches nothing under it, even a tap handler right under
// one of its own tap handlers; once it goes, the screen takes taps and its keyboard focus again, its
// typed text untouched.
#include "AppContext.h"
#include "QuickSupport.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "widgets/MyDatePicker.h"
#include "widgets/ProgressHUD.h"
#include "widgets/SharePanelViewController.h"
#include "widgets/ViewFeedback.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;
using kelo::test::centreOf;
using kelo::test::findTopmostItem;

namespace {
// A bare controller whose screen is the QML written in initTestCase; init makes a new one as the
// navigation root, so every layer in these tests opens over it.
class PageViewController : public ModelViewController {
    Q_OBJECT
  public:
    explicit PageViewController(const QUrl &qml)
    {
        setTitle(QStringLiteral("页面"));
        setQmlSource(qml);
    }
};

// The overlays the data-driven tests switch on; in each test every case both raises its layer and
// later takes it down in its own way.
enum class Layer { DatePicker, Alert, TextAlert, SharePanel, ActionSheet, WindowProgress, ScreenProgress };
} // namespace

// Registered so the QTest data columns can hold a Layer and QFETCH can read it back.
Q_DECLARE_METATYPE(Layer)

class tst_WindowLayers : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // File URL of Page.qml. It is written once in initTestCase and reused by every init.
    QUrl m_pageQml;
    // Rebuilt in init and destroyed in cleanup, so each test function starts with a fresh window
    // and no alert, popup or presented controller left over.
    std::unique_ptr<AppDelegate> m_app;
    // Reset first in cleanup, so the window's QML is torn down while the app's controllers still
    // exist.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Taken from loadInWindow in every init; it is a plain pointer and is replaced each time.
    QQuickWindow *m_window = nullptr;
    // Kept to call the screen's alert, progress and editing methods directly; init replaces it for
    // every test function.
    PageViewController *m_page = nullptr;

    // Finds an item by objectName from the window's content root. A null result means the layer or
    // row is not in the scene yet, which is why callers wrap the lookup in QTRY_VERIFY.
    QQuickItem *item(const QString &name) const { return findTopmostItem(m_window->contentItem(), name); }
    // The row fills the whole page, so any tap that leaks through a layer raises this count.
    int pageTaps() const { return item(QStringLiteral("pageRow"))->property("taps").toInt(); }

    // Press and release apart: a wheel's flickable takes a press and release of one instant for no tap.
    void tap(QPoint at)
    {
        // Every tap in these tests goes through here, so wheel rows and plain buttons are pressed
        // the same way.
        QTest::mousePress(m_window, Qt::LeftButton, {}, at);
        QTest::qWait(30);
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, at);
    }

    // Sends one key click per character to the window, so the text goes to whatever has active
    // focus. A layer that holds focus takes it instead of the page's field.
    void type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(m_window, *c);
    }

  private slots:
    // Runs once for the whole run. Every test function's page is built from the file written here.
    void initTestCase()
    {
        // A screen that is one big tappable row, with a text field on it.
        QFile page(m_dir.filePath(QStringLiteral("Page.qml")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // The Connections clears the field's focus when the controller emits editingEnded.
        // focusDroppedBeforeTheLayerStaysDropped checks this through endEditing.
        page.write("import QtQuick\nimport QtQuick.Controls\n"
                   "Item { required property var controller\n"
                   "  Rectangle { objectName: 'pageRow'; property int taps: 0; anchors.fill: parent\n"
                   "    TapHandler { onTapped: parent.taps++ } }\n"
                   "  TextField { id: field; objectName: 'pageField'; x: 20; y: 20; width: 200; height: 40 }\n"
                   "  Connections { target: controller; function onEditingEnded() { field.focus = false } } }\n");
        page.close();
        m_pageQml = QUrl::fromLocalFile(page.fileName());
    }

    // The context is reset and given its settings path before the AppDelegate is created, and the
    // root controller is set before WindowView is loaded.
    void init()
    {
        AppContext::reset();
        AppContext::setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
        m_app = std::make_unique<AppDelegate>();
        m_page = new PageViewController(m_pageQml);
        m_app->window()->setRootViewController(new NavigationController(m_page));
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_window = test::loadInWindow(*m_engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(m_window);
        // The page's QML loads after the window exists, so the test waits for its row before
        // anything taps it.
        QTRY_VERIFY(item(QStringLiteral("pageRow")));
    }

    // The engine goes first, then the app. Sending the posted DeferredDelete events runs the
    // deleteLater calls either one queued, so nothing from this test is destroyed during the next
    // one.
    void cleanup()
    {
        m_engine.reset();
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void tapsOnALayerStayOnIt_data()
    {
        QTest::addColumn<Layer>("layer");
        QTest::newRow("date picker's wheel row") << Layer::DatePicker;
        QTest::newRow("alert's button") << Layer::Alert;
        QTest::newRow("action sheet's button") << Layer::ActionSheet;
        QTest::newRow("window's progress") << Layer::WindowProgress;
        QTest::newRow("screen's progress") << Layer::ScreenProgress;
        QTest::newRow("presented share panel's dim") << Layer::SharePanel;
    }

    // Shows the chosen layer and waits until it is fully shown and laid out, then taps it. It
    // checks that the page row counted nothing and that the layer reacted as its own handler
    // would. Once the layer is dismissed, the same point must reach the page.
    void tapsOnALayerStayOnIt()
    {
        QFETCH(Layer, layer);
        MyDatePicker *picker = nullptr;
        // Stays -1 unless an alert or sheet callback runs; the callback stores the pressed
        // button's index.
        int answered = -1;
        const auto answer = [&answered](int index) { answered = index; };
        QString target; // the layer's item tapped
        switch (layer) {
        case Layer::DatePicker:
            picker = new MyDatePicker(m_page);
            picker->setSelectedDate(QDate(1990, 1, 1));
            picker->show();
            // The month row to tap; once the picker takes the tap, monthRow() becomes 1.
            target = QStringLiteral("row_02月");
            break;
        case Layer::Alert:
        case Layer::TextAlert:
            m_page->showAlert(QStringLiteral("提示"), QStringLiteral("在上面"),
                              {QStringLiteral("取消"), QStringLiteral("确定")}, 0, answer);
            target = QStringLiteral("alertButton1");
            break;
        case Layer::ActionSheet:
            m_page->showActionSheet(QString(), {QStringLiteral("拍照")}, QStringLiteral("取消"), 0, answer);
            target = QStringLiteral("sheetButton0");
            break;
        case Layer::WindowProgress:
            m_app->window()->feedback()->progressHUD()->show(false);
            target = QStringLiteral("progressHUDBox");
            break;
        case Layer::ScreenProgress:
            m_page->makeProgress(QStringLiteral("加载中..."));
            target = QStringLiteral("progressOverlay");
            break;
        case Layer::SharePanel:
            SharePanelViewController::present(m_page, ShareRequest{}, nullptr);
            target = QStringLiteral("shareDimLayer");
            break;
        }
        QQuickItem *on = nullptr;
        // The assignment inside QTRY_VERIFY retries the lookup until the layer's item exists and
        // leaves it in on.
        QTRY_VERIFY((on = item(target)));
        // The share panel slides in rather than fading, so it is ready once its first presented
        // screen reaches y 0. Every other layer is ready at full opacity.
        if (layer == Layer::SharePanel)
            QTRY_COMPARE(item(QStringLiteral("presentedScreen0"))->y(), 0.0); // slid in
        else
            QTRY_COMPARE(on->opacity(), 1.0);
        // The picker sits in a popup slot whose fade is checked apart from the wheel row's
        // opacity, so both must finish.
        if (picker)
            QTRY_COMPARE(item(QStringLiteral("popupSlot0"))->opacity(), 1.0);
        // Laid out (a column places its rows at the next polish) inside the window.
        QTRY_VERIFY(on->mapToScene(QPointF(0, on->height())).y() <= m_window->height());
        // On the share panel a tap on its sheet keeps it up (see tapOnTheShareSheetKeepsThePanel),
        // so a fixed point on the dim is tapped. Every other layer is tapped at its item's centre.
        const QPoint at = layer == Layer::SharePanel ? QPoint(180, 200) : centreOf(on);

        tap(at);
        // A short wait gives a leaked tap time to reach the row before the count is read.
        QTest::qWait(50);
        QCOMPARE(pageTaps(), 0);
        switch (layer) {
        case Layer::DatePicker:
            QTRY_COMPARE(picker->monthRow(), 1); // the layer's own tap handler still takes it
            picker->dismissView();
            break;
        case Layer::Alert:
        case Layer::TextAlert:
            // alertButton1 is the second of the two buttons, so the callback gets index 1.
            QCOMPARE(answered, 1);
            break;
        case Layer::ActionSheet:
            // sheetButton0 is the sheet's first and only option, so the index is 0.
            QCOMPARE(answered, 0);
            break;
        case Layer::WindowProgress:
            m_app->window()->feedback()->progressHUD()->hide(false);
            break;
        case Layer::ScreenProgress:
            m_page->hiddenProgress();
            break;
        case Layer::SharePanel: // the tap on the dim closed it
            QTRY_VERIFY(m_app->window()->presentedViewControllers().isEmpty());
            QTRY_VERIFY(!item(QStringLiteral("shareDimLayer")));
            break;
        }
        // These checks hold in every case, so the second tap meets no leftover alert or popup.
        QVERIFY(!m_app->window()->currentAlert());
        QTRY_VERIFY(m_app->window()->popups().isEmpty());

        // With the layer gone the same tap is the screen's.
        tap(at);
        // QTRY, because the page may take the tap only after the layer's exit has finished.
        QTRY_COMPARE(pageTaps(), 1);
    }

    // The share sheet lies over its dim layer: a tap on the sheet beside its platforms leaves the
    // panel up; the dim layer or "取消" closes it.
    void tapOnTheShareSheetKeepsThePanel()
    {
        // The returned controller gives access to panel(), whose isOpen state the test reads.
        SharePanelViewController *panel = SharePanelViewController::present(m_page, ShareRequest{}, nullptr);
        QQuickItem *sheet = nullptr;
        QTRY_VERIFY((sheet = item(QStringLiteral("shareSheet"))));
        QTRY_COMPARE(item(QStringLiteral("presentedScreen0"))->y(), 0.0);
        // Taps at 20, 20 inside the sheet, near its corner and away from the platform buttons, so
        // the tap lands on the sheet itself.
        tap(sheet->mapToScene(QPointF(20, 20)).toPoint());
        // Checked without waiting: a tap on the sheet must not start closing the panel at all.
        QVERIFY(panel->panel()->isOpen());
        tap(centreOf(item(QStringLiteral("shareCancelBtn"))));
        // isOpen turns false at once on cancel. The controller leaves the window's presented list
        // only later, hence the QTRY below.
        QVERIFY(!panel->panel()->isOpen());
        QTRY_VERIFY(m_app->window()->presentedViewControllers().isEmpty());
        // Neither tap went through to the page.
        QCOMPARE(pageTaps(), 0);
    }

    void focusAndTextComeBackWhenTheLayerGoes_data()
    {
        QTest::addColumn<Layer>("layer");
        QTest::newRow("alert") << Layer::Alert;
        QTest::newRow("alert with its own field") << Layer::TextAlert;
        QTest::newRow("date picker") << Layer::DatePicker;
        QTest::newRow("screen's progress") << Layer::ScreenProgress;
    }

    // Focuses the page's field and types into it, then raises a layer and checks that keys no
    // longer reach the field. After the layer is dismissed, focus must come back, with the earlier
    // text kept and the new key appended.
    void focusAndTextComeBackWhenTheLayerGoes()
    {
        QFETCH(Layer, layer);
        QQuickItem *field = item(QStringLiteral("pageField"));
        tap(centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());
        type("abc");
        QCOMPARE(field->property("text").toString(), QStringLiteral("abc"));

        MyDatePicker *picker = nullptr;
        switch (layer) {
        case Layer::Alert:
            m_page->showAlert(QStringLiteral("提示"), QStringLiteral("在上面"), {QStringLiteral("确定")});
            QTRY_VERIFY(item(QStringLiteral("alertButton0")));
            break;
        case Layer::TextAlert:
            m_page->showTextAlert(QStringLiteral("提示"), QString(), QStringLiteral("邀请码"), {QStringLiteral("确定")});
            QTRY_VERIFY(item(QStringLiteral("alertTextField")));
            // A text alert pulls focus into its own field, which takes it off the page.
            QTRY_VERIFY(item(QStringLiteral("alertTextField"))->hasActiveFocus());
            break;
        case Layer::DatePicker:
            picker = new MyDatePicker(m_page);
            picker->show();
            QTRY_VERIFY(item(QStringLiteral("datePickerBox")));
            break;
        // Reached only by the ScreenProgress row.
        default:
            m_page->makeProgress(QStringLiteral("加载中..."));
            QTRY_VERIFY(item(QStringLiteral("progressOverlay")));
            break;
        }
        // Keys under the layer reach nothing.
        type("x");
        // The field still holds "abc", so the "x" went to the layer or to nothing.
        QCOMPARE(field->property("text").toString(), QStringLiteral("abc"));

        switch (layer) {
        case Layer::Alert:
        case Layer::TextAlert:
            // Alerts in this test have the single button alertButton0, and tapping it closes them.
            tap(centreOf(item(QStringLiteral("alertButton0"))));
            break;
        case Layer::DatePicker:
            picker->dismissView();
            break;
        default:
            m_page->hiddenProgress();
            break;
        }
        // QTRY, because focus returns after the layer's exit and not at the dismiss call.
        QTRY_VERIFY(field->hasActiveFocus());
        type("d");
        // "abcd" shows both that focus came back and that the text under the layer was not
        // cleared.
        QCOMPARE(field->property("text").toString(), QStringLiteral("abcd"));
    }

    // However long the message of an alert, the box keeps within the window and its buttons stay
    // on screen: the message scrolls, and a tap on a button closes the alert.
    void longMessagesKeepTheButtonsOnScreen_data()
    {
        // Message length in characters. Rows of 600 or more are expected to overflow the text area
        // (see overflows).
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("pushStyle"); // two buttons, as a push's alert; else an error reply's
        QTest::newRow("error reply, 300") << 300 << false;
        QTest::newRow("error reply, 600") << 600 << false;
        QTest::newRow("error reply, 20,000") << 20000 << false;
        QTest::newRow("push alert, 20,000") << 20000 << true;
    }

    void longMessagesKeepTheButtonsOnScreen()
    {
        QFETCH(int, length);
        QFETCH(bool, pushStyle);
        // The sentence is repeated until the message reaches length and is then cut to exactly
        // length characters, e.g. 300.
        const QString sentence = QStringLiteral("服务器暂时无法处理您的请求，请稍后再试。");
        QString message;
        while (message.size() < length)
            message += sentence;
        message.truncate(length);

        int answered = -1;
        QString button = QStringLiteral("alertButton0");
        if (pushStyle) {
            m_page->showAlert(QStringLiteral("新消息"), message, {QStringLiteral("取消"), QStringLiteral("去查看")}, 0,
                              [&answered](int index) { answered = index; });
            button = QStringLiteral("alertButton1");
        } else {
            // A refusal with code 500 and the message as its codeInfo is expected to show an alert
            // with one button, alertButton0. No callback is set, so answered stays -1.
            ZRResponse refusal;
            refusal.code = 500;
            refusal.codeInfo = message;
            m_page->handleErrorWithErrorResponse(refusal);
        }
        QQuickItem *box = nullptr;
        QQuickItem *ok = nullptr;
        QQuickItem *text = nullptr;
        QTRY_VERIFY((box = item(QStringLiteral("alertBox"))) && (ok = item(button))
                    && (text = item(QStringLiteral("alertMessage"))));
        // Laid out: the box has grown around the message (a column places its rows at the next polish).
        QTRY_VERIFY(text->height() > 0 && box->height() >= qMin(text->height(), m_window->height() / 2.0));
        const QRectF window(0, 0, m_window->width(), m_window->height());
        // The box and the button, in scene coordinates, must both lie inside the window rectangle.
        QVERIFY(window.contains(box->mapRectToScene(QRectF(0, 0, box->width(), box->height()))));
        QVERIFY(window.contains(ok->mapRectToScene(QRectF(0, 0, ok->width(), ok->height()))));

        // A message taller than the box scrolls under a finger.
        QQuickItem *area = item(QStringLiteral("alertTextArea"));
        // Of the rows, 300 stays below this threshold, while 600 and 20,000 reach it. The check
        // below expects the content to be taller than the area exactly for those rows.
        const bool overflows = length >= 600;
        QTRY_COMPARE(area && area->property("contentHeight").toReal() > area->height(), overflows);
        if (overflows) {
            // Press, ten upward moves of 20 pixels 16 ms apart, then release: a 200-pixel drag
            // that must scroll the text and raise contentY.
            QPoint at = centreOf(area);
            QTest::mousePress(m_window, Qt::LeftButton, {}, at);
            for (int step = 0; step < 10; ++step) {
                at.ry() -= 20;
                QTest::mouseMove(m_window, at, 16);
            }
            QTest::mouseRelease(m_window, Qt::LeftButton, {}, at, 16);
            QTRY_VERIFY(area->property("contentY").toReal() > 0);
            QVERIFY(m_app->window()->currentAlert()); // a drag is no answer
        }

        tap(centreOf(ok));
        QTRY_VERIFY(!m_app->window()->currentAlert());
        QTRY_VERIFY(!item(QStringLiteral("alertBox")));
        // Only the push alert has a callback, and its second button gives index 1.
        QCOMPARE(answered, pushStyle ? 1 : -1);
        QCOMPARE(pageTaps(), 0);
    }

    // endEditing drops the field's focus before a text alert opens. After the alert closes, focus
    // must not return to the field.
    void focusDroppedBeforeTheLayerStaysDropped()
    {
        QQuickItem *field = item(QStringLiteral("pageField"));
        tap(centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());
        m_page->endEditing();
        QVERIFY(!field->hasActiveFocus());
        m_page->showTextAlert(QStringLiteral("提示"), QString(), QStringLiteral("邀请码"), {QStringLiteral("确定")});
        QQuickItem *ok = nullptr;
        QTRY_VERIFY((ok = item(QStringLiteral("alertButton0"))));
        tap(centreOf(ok));
        QTRY_VERIFY(!item(QStringLiteral("alertBox")));
        // Waits so that a delayed focus restore would have happened before the check.
        QTest::qWait(50);
        QVERIFY(!field->hasActiveFocus());
    }
};

// QTEST_MAIN, since these tests create a window and send it mouse and key input.
QTEST_MAIN(tst_WindowLayers)
#include "tst_WindowLayers.moc"
