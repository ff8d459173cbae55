// The shared widgets' logic without a window: text helpers, toast and progress requests, the
// loading overlay, the refresh controls and the date picker.
#include "QuickSupport.h"
#include "TestSupport.h"
#include "widgets/ImageHelpers.h"
#include "widgets/LiftSpeed.h"
#include "widgets/MyDatePicker.h"
#include "widgets/MyLoadingView.h"
#include "widgets/MyStringCategory.h"
#include "widgets/RefreshControlState.h"
#include "widgets/ProgressHUD.h"
#include "widgets/ViewFeedback.h"
#include "base/ScreenClock.h"

#include "FakeServer.h"

#include <QAnimationDriver>
#include <QFontInfo>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;

class tst_Widgets : public QObject {
    Q_OBJECT
private slots:
    void md5_data();
    void md5();
    void speedAtLift_data();
    void speedAtLift();
    void measuresWithTheAppFont();
    void wrappedSizeIsCappedAt2000();
    void toastLayoutOfMessageAndTitle();
    void toastPositions_data();
    void toastPositions();
    void toastsAreRecordedAndNeverQueued();
    void aToastFadesInStaysAndGoes();
    void aToastCastsASoftDarkShadow();
    void progressNeverStacks();
    void progressHUDKeepsItsMinimumTimeAndHidesAfterADelay();
    void progressHUDDrawsItsMinimumSize();
    void loadingOverlayLooks_data();
    void loadingOverlayLooks();
    void loadingOverlayReloadAndRetitle();
    void loadingOverlayHideAndInsert();
    void headerStates();
    void footerStates();
    void detachingResetsAControl();
    void datePickerClampsToItsRange_data();
    void datePickerClampsToItsRange();
    void datePickerWheels();
    void datePickerConfirmAndDismiss();
    void rotatedImage();
    void circleImageDrawsAPictureFromTheNetwork();
    void aRibbonScrolledUnderTheBarStaysInItsCard();
};

void tst_Widgets::md5_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << QString() << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("abc") << "abc" << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("message digest") << "message digest" << "f96b697d7cb7938d525a2f31aaf161d0";
    QTest::newRow("alphabet+digits")
        << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        << "d174ab98d277d9f5a5611c2c9f419d9f";
    QTest::newRow("chinese utf-8") << QStringLiteral("青禾兼职") << "8fe37937a6e03f27071821d24c102cef";
}

void tst_Widgets::md5()
{
    QFETCH(QString, text);
    QFETCH(QString, digest);
    QCOMPARE(MyStringCategory::changeToStringToMd5String(text), digest);
}

// The finger's events as (time in ms, y), the last being the lift; its speed then, points a second.
void tst_Widgets::speedAtLift_data()
{
    QTest::addColumn<QList<QPointF>>("events");
    QTest::addColumn<qreal>("speed");
    // Up 12 points every 16 ms from 200, pressed at 0; the last move at 96, at 128.
    QList<QPointF> up;
    for (int i = 0; i <= 6; ++i)
        up.append(QPointF(16 * i, 200 - 12 * i));
    // Over the last 50 ms: from 165.5 (at 46, between the moves at 32 and 48) to 128.
    QTest::newRow("lifted with the last move's time") << (up + QList<QPointF>{{96, 128}}) << -750.0;
    // From 153.5 (at 62) to 128.
    QTest::newRow("lifted a frame after the last move") << (up + QList<QPointF>{{112, 128}}) << -510.0;
    QTest::newRow("held still before the lift") << (up + QList<QPointF>{{196, 128}}) << 0.0;
    QTest::newRow("held still, then a last small move") << (up + QList<QPointF>{{300, 128}, {310, 126}, {320, 126}}) << -40.0;
    QList<QPointF> down;
    for (const QPointF &event : std::as_const(up))
        down.append(QPointF(event.x(), 400 - event.y()));
    QTest::newRow("moving down") << (down + QList<QPointF>{{96, 272}}) << 750.0;
    // Pressed within the window: from the press.
    QTest::newRow("a quick flick") << QList<QPointF>{{0, 200}, {20, 190}, {30, 190}} << -1000.0 / 3;
    QTest::newRow("a tap") << QList<QPointF>{{0, 200}, {80, 200}} << 0.0;
    QTest::newRow("all at one time") << QList<QPointF>{{5, 200}, {5, 150}, {5, 150}} << 0.0;
}

void tst_Widgets::speedAtLift()
{
    QFETCH(QList<QPointF>, events);
    QFETCH(qreal, speed);
    QList<LiftSpeed::Sample> samples;
    for (const QPointF &event : std::as_const(events))
        samples.append({quint64(event.x()), QPointF(50, event.y())});
    const QPointF velocity = LiftSpeed::speedAtLift(samples);
    QCOMPARE(velocity.x(), 0.0);
    QVERIFY2(qAbs(velocity.y() - speed) < 1e-6, qPrintable(QString::number(velocity.y())));
}

void tst_Widgets::measuresWithTheAppFont()
{
    const QFont font = appFont(13);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("WenQuanYi Micro Hei"));
    QCOMPARE(QFontInfo(font).pixelSize(), 13);

    // CJK glyphs of this font are square: each character is about one em wide.
    const QString text = QStringLiteral("vez已没有更多数据");
    const QSizeF one = MyStringCategory::getSizeWithFont(QStringLiteral("数据数据"), font);
    QVERIFY2(qAbs(one.width() - 4 * 13) <= 4, qPrintable(QString::number(one.width())));
    QVERIFY(one.height() >= 13 && one.height() <= 20);
    const QSizeF line = MyStringCategory::getSizeWithFont(text, font);
    const QSizeF twice = MyStringCategory::getSizeWithFont(text + text, font);
    QVERIFY(qAbs(twice.width() - 2 * line.width()) <= 2);
    QCOMPARE(twice.height(), line.height());
    QVERIFY(MyStringCategory::getSizeWithFont(text, appFont(13, true)).width() >= line.width());

    // Wrapped: fits on one line when wide enough, else grows by lines and keeps within the width.
    const QSizeF wide = MyStringCategory::getSizeWithFont(text, font, 1000);
    QCOMPARE(wide.width(), line.width());
    const QSizeF narrow = MyStringCategory::getSizeWithFont(text, font, line.width() / 2 + 5);
    QVERIFY(narrow.width() <= line.width() / 2 + 5);
    QVERIFY2(narrow.height() >= 2 * QFontMetricsF(font).height() - 1, qPrintable(QString::number(narrow.height())));
    QCOMPARE(MyStringCategory::getSizeWithFont(QString(), font, 100), QSizeF(0, 0));
}

void tst_Widgets::wrappedSizeIsCappedAt2000()
{
    const QString tall = QStringLiteral("很长的一段文字。").repeated(600);
    const QSizeF size = MyStringCategory::getSizeWithFont(tall, appFont(13), 100);
    QCOMPARE(size.height(), 2000.0);
    QVERIFY(size.width() <= 100);
}

void tst_Widgets::toastLayoutOfMessageAndTitle()
{
    const QString message = QStringLiteral("提交成功");
    const QSizeF messageSize = MyStringCategory::getSizeWithFont(message, appFont(13), 375 * 0.8);

    const ToastLayout plain = ViewFeedback::viewForMessage(message, {}, {}, 375);
    QVERIFY(plain.valid);
    QCOMPARE(plain.messageRect, QRectF(QPointF(10, 10), messageSize));
    QCOMPARE(plain.box, QRectF(0, 0, messageSize.width() + 20, messageSize.height() + 20));
    QVERIFY(plain.titleRect.isNull() && plain.imageRect.isNull());

    const ToastLayout titled = ViewFeedback::viewForMessage(message, QStringLiteral("提示"), {}, 375);
    QCOMPARE(titled.titleRect.topLeft(), QPointF(10, 10));
    QCOMPARE(titled.messageRect.top(), titled.titleRect.bottom() + 10);
    QCOMPARE(titled.box.height(), titled.messageRect.bottom() + 10);

    const ToastLayout withImage = ViewFeedback::viewForMessage(message, {}, QSizeF(80, 80), 375);
    QCOMPARE(withImage.imageRect, QRectF(10, 10, 50, 50));
    QCOMPARE(withImage.messageRect.left(), 70.0);
    QCOMPARE(withImage.box.height(), 70.0);

    // A long message wraps at 0.8 x the host's width.
    const ToastLayout wrapped = ViewFeedback::viewForMessage(QStringLiteral("网络").repeated(40), {}, {}, 200);
    QVERIFY(wrapped.messageRect.width() <= 160);
    QVERIFY(wrapped.messageRect.height() > messageSize.height());

    QVERIFY(!ViewFeedback::viewForMessage({}, {}, {}, 375).valid);
}

void tst_Widgets::toastPositions_data()
{
    QTest::addColumn<QVariant>("position");
    QTest::addColumn<QPointF>("centre");
    // host 300 x 600, toast 40 high
    QTest::newRow("top") << QVariant(QStringLiteral("top")) << QPointF(150, 30);
    QTest::newRow("Center any case") << QVariant(QStringLiteral("Center")) << QPointF(150, 300);
    QTest::newRow("bottom") << QVariant(QStringLiteral("bottom")) << QPointF(150, 570);
    QTest::newRow("unknown text is bottom") << QVariant(QStringLiteral("middle")) << QPointF(150, 570);
    QTest::newRow("other value is bottom") << QVariant(42) << QPointF(150, 570);
    QTest::newRow("a point") << QVariant(QPointF(20, 40)) << QPointF(20, 40);
}

void tst_Widgets::toastPositions()
{
    QFETCH(QVariant, position);
    QFETCH(QPointF, centre);
    QCOMPARE(ViewFeedback::centerPointForPosition(position, QSizeF(300, 600), 40), centre);
}

void tst_Widgets::toastsAreRecordedAndNeverQueued()
{
    ViewFeedback feedback;
    QSignalSpy shown(&feedback, &ViewFeedback::toastShown);
    feedback.makeToast(QStringLiteral("收藏成功"));
    feedback.makeToast(QStringLiteral("收藏成功"));
    feedback.makeToast(QString()); // nothing to show adds nothing
    QCOMPARE(shown.count(), 2);
    QCOMPARE(feedback.toastMessages(), QStringList({QStringLiteral("收藏成功"), QStringLiteral("收藏成功")}));
    // Each toast gets its own serial, at once: the second does not wait for the first.
    QCOMPARE(shown.at(0).at(1).toInt() + 1, shown.at(1).at(1).toInt());
    QCOMPARE(feedback.toastSerial(), shown.at(1).at(1).toInt());
    const QVariantMap info = feedback.toastInfo(feedback.toastSerial());
    QCOMPARE(info.value("durationMs").toInt(), 500);
    QCOMPARE(info.value("position").toString(), QStringLiteral("center"));

    // The window's feedback is one for the process.
    QCOMPARE(ViewFeedback::window(), ViewFeedback::window());
}

namespace {
// Animation time that moves only when the test steps it.
class SteppedAnimationDriver : public QAnimationDriver {
public:
    qint64 elapsed() const override { return m_ms; }
    void step(int ms)
    {
        for (int i = 0; i < ms / 10; ++i) {
            QCoreApplication::processEvents(); // animations start on the next turn of the loop
            m_ms += 10;
            advance();
        }
    }

private:
    qint64 m_ms = 0;
};

QQuickItem *findItemNamed(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItemNamed(child, name))
            return found;
    return nullptr;
}

// A window with a feedback layer over a ViewFeedback of its own, as a screen's host has.
QQuickWindow *feedbackWindow(QQmlApplicationEngine &engine)
{
    return test::loadInWindow(engine, "Kelo.Frame",
                              "id: w\n  property ViewFeedback feedback: ViewFeedback {}\n"
                              "  FeedbackLayer { feedback: w.feedback }");
}
} // namespace

// A toast on screen: it fades in for 0.2 s, stays fully drawn for its 0.5 s (times the build's
// pace: longer in the slower sanitizer build), fades out for 0.2 s and is gone.
void tst_Widgets::aToastFadesInStaysAndGoes()
{
    QQmlApplicationEngine engine;
    QQuickWindow *window = feedbackWindow(engine);
    QVERIFY(window);
    // Installed once the window's render loop exists, so it drives the toast's animations.
    SteppedAnimationDriver driver;
    driver.install();
    auto *feedback = window->property("feedback").value<ViewFeedback *>();
    feedback->makeToast(QStringLiteral("收藏成功"));
    QPointer<QQuickItem> toast = findItemNamed(window->contentItem(), QStringLiteral("toast"));
    QVERIFY(toast);
    QCOMPARE(toast->opacity(), 0.0);

    driver.step(100);
    QVERIFY2(toast->opacity() > 0.0 && toast->opacity() < 1.0, "fading in");
    driver.step(200);
    QCOMPARE(toast->opacity(), 1.0);
    const int holdMs = 500 * ViewFeedback::toastHoldScale();
    driver.step(holdMs - 150);
    QCOMPARE(toast->opacity(), 1.0);
    QVERIFY(toast->isVisible());
    driver.step(150);
    QVERIFY2(toast && toast->opacity() > 0.0 && toast->opacity() < 1.0, "fading out");
    driver.step(150);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(toast.isNull());
    driver.uninstall();
}

// Beside the toast's box, on the white window: a dark shadow (black at 0.8) just past the box's right
// edge, and past the shadow's own edge (2 points out) the blur still shades the window a little.
void tst_Widgets::aToastCastsASoftDarkShadow()
{
    QQmlApplicationEngine engine;
    QQuickWindow *window = feedbackWindow(engine);
    QVERIFY(window);
    SteppedAnimationDriver driver;
    driver.install();
    auto *feedback = window->property("feedback").value<ViewFeedback *>();
    feedback->makeToast(QStringLiteral("收藏成功"));
    QPointer<QQuickItem> toast = findItemNamed(window->contentItem(), QStringLiteral("toast"));
    QVERIFY(toast);
    driver.step(600); // slid in and fully shown
    QCOMPARE(toast->opacity(), 1.0);
    const QImage shot = window->grabWindow();
    driver.uninstall();
    const QRectF box = toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
    const int middle = int(box.center().y());
    const int right = int(std::ceil(box.right()));
    const auto grey = [&](int x) { return qGray(shot.pixel(x, middle)); };
    QVERIFY2(grey(right) < 160, qPrintable(QStringLiteral("next to the box %1").arg(grey(right))));
    QVERIFY2(grey(right + 3) < 250, qPrintable(QStringLiteral("past the shadow's edge %1").arg(grey(right + 3))));
    QCOMPARE(grey(right + 12), 255);
}

void tst_Widgets::progressNeverStacks()
{
    ViewFeedback feedback;
    QSignalSpy changed(&feedback, &ViewFeedback::progressChanged);
    feedback.hiddenProgress(); // none shown: nothing happens
    QCOMPARE(changed.count(), 0);
    QCOMPARE(feedback.progressHides(), 0);

    feedback.makeProgress(QStringLiteral("提交中..."));
    QVERIFY(feedback.progressVisible());
    feedback.makeProgress(QStringLiteral("上传中..."));
    QCOMPARE(feedback.progressText(), QStringLiteral("上传中..."));
    QCOMPARE(feedback.progressRequests(), QStringList({QStringLiteral("提交中..."), QStringLiteral("上传中...")}));

    // One hide removes what the user sees, even after two shows.
    feedback.hiddenProgress();
    QVERIFY(!feedback.progressVisible());
    feedback.hiddenProgress();
    QCOMPARE(feedback.progressHides(), 1);
    QCOMPARE(changed.count(), 3);
}

void tst_Widgets::loadingOverlayLooks_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("text");
    QTest::newRow("loading") << 0 << 0 << QString() << QString();
    QTest::newRow("no data") << 1 << 1 << "load_nodata" << QStringLiteral("vez，没有你想要的数据哦！");
    QTest::newRow("failed") << 2 << 2 << "load_fail" << QStringLiteral("vez，你的网络不给力哦！");
    QTest::newRow("unknown is failed") << 5 << 2 << "load_fail" << QStringLiteral("vez，你的网络不给力哦！");
    QTest::newRow("negative is failed") << -1 << 2 << "load_fail" << QStringLiteral("vez，你的网络不给力哦！");
}

void tst_Widgets::loadingOverlayLooks()
{
    QFETCH(int, status);
    QFETCH(int, look);
    QFETCH(QString, image);
    QFETCH(QString, text);
    MyLoadingView overlay;
    QSignalSpy reload(&overlay, &MyLoadingView::reloadRequested);
    overlay.showWithLoadingStatus(status);
    QVERIFY(overlay.isShown());
    QCOMPARE(overlay.status(), status);
    QCOMPARE(overlay.look(), look);
    QCOMPARE(overlay.imageName(), image);
    QCOMPARE(overlay.loadedText(), text);
    QCOMPARE(overlay.reloadTitle(), QStringLiteral("点击重新加载"));
    // Shown without a reload callback, a failure has no button, and its action does nothing.
    QVERIFY(!overlay.reloadButtonVisible());
    overlay.reloadBtnAction();
    QCOMPARE(reload.count(), 0);
}

void tst_Widgets::loadingOverlayReloadAndRetitle()
{
    MyLoadingView overlay;
    int reloads = 0;
    overlay.showHandleReloadAction([&] { ++reloads; });
    QCOMPARE(overlay.look(), int(MyLoadingView::LoadingStatusFailed));
    QVERIFY(overlay.reloadButtonVisible());
    overlay.reloadBtnAction();
    overlay.reloadBtnAction();
    QCOMPARE(reloads, 2); // once per tap
    QVERIFY(overlay.isShown()); // the callback decides when it goes

    // The session-lost overlay of the account screens.
    overlay.setLoadedText(QStringLiteral("vez，该帐号已在另一设备上登录！"));
    overlay.setReloadTitle(QStringLiteral("点击重新登录"));
    QCOMPARE(overlay.loadedText(), QStringLiteral("vez，该帐号已在另一设备上登录！"));
    QCOMPARE(overlay.reloadTitle(), QStringLiteral("点击重新登录"));

    // A callback that replaces the overlay runs safely; the new overlay starts from the standard texts.
    overlay.showHandleReloadAction([&] { overlay.showWithLoadingStatus(MyLoadingView::LoadingStatusLoading); });
    const int serial = overlay.showSerial();
    overlay.reloadBtnAction();
    QCOMPARE(overlay.showSerial(), serial + 1);
    QCOMPARE(overlay.look(), int(MyLoadingView::LoadingStatusLoading));
    QVERIFY(!overlay.reloadButtonVisible());
    overlay.showWithLoadingStatus(MyLoadingView::LoadingStatusFailed);
    QCOMPARE(overlay.reloadTitle(), QStringLiteral("点击重新加载"));
    QCOMPARE(overlay.loadedText(), QStringLiteral("vez，你的网络不给力哦！"));

    // An empty callback counts as none.
    overlay.showHandleReloadAction({});
    QVERIFY(!overlay.reloadButtonVisible());
}

void tst_Widgets::loadingOverlayHideAndInsert()
{
    MyLoadingView overlay;
    QSignalSpy changed(&overlay, &MyLoadingView::changed);
    overlay.hidden(); // nothing shown: nothing changes
    QCOMPARE(changed.count(), 0);

    overlay.showWithLoadingStatus(MyLoadingView::LoadingStatusNoData);
    overlay.setTopInsert(44);
    overlay.setTopInsert(44);
    QCOMPARE(overlay.topInsert(), 88.0);
    overlay.showWithLoadingStatus(MyLoadingView::LoadingStatusNoData); // a new overlay starts in place
    QCOMPARE(overlay.topInsert(), 0.0);
    overlay.hidden();
    QVERIFY(!overlay.isShown());
    QVERIFY(!overlay.reloadButtonVisible());
}

void tst_Widgets::headerStates()
{
    int loads = 0;
    RefreshHeaderState header(nullptr, [&] { ++loads; });
    QSignalSpy requested(&header, &RefreshHeaderState::refreshRequested);
    QSignalSpy stateChanged(&header, &RefreshControlState::stateChanged);
    QCOMPARE(header.state(), int(RefreshControlState::Idle));
    QVERIFY(!header.isAnimating());

    header.setState(RefreshControlState::Pulling);
    QVERIFY(header.isAnimating());
    header.setState(RefreshControlState::Refreshing);
    header.setState(RefreshControlState::Refreshing); // the same state twice starts nothing twice
    QCOMPARE(loads, 1);
    QCOMPARE(requested.count(), 1);
    QCOMPARE(stateChanged.count(), 2);
    QVERIFY(header.isRefreshing());
    QVERIFY(header.isAnimating()); // dots keep running while refreshing

    header.endRefreshing();
    QCOMPARE(header.state(), int(RefreshControlState::Idle));
    QVERIFY(!header.isAnimating());
    QVERIFY(!header.isRefreshing());

    // Refreshing begun by the controller, ended by its action at once: no dots left running.
    RefreshHeaderState quick(nullptr, {});
    quick.setRefreshingAction([&] { quick.endRefreshing(); });
    quick.beginRefreshing();
    QCOMPARE(quick.state(), int(RefreshControlState::Idle));
    QVERIFY(!quick.isAnimating());
    QCOMPARE(quick.refreshingCount(), 1);
}

void tst_Widgets::footerStates()
{
    int loads = 0;
    RefreshFooterState footer(nullptr, [&] { ++loads; });
    QSignalSpy loadMore(&footer, &RefreshFooterState::loadMoreRequested);
    QCOMPARE(footer.noMoreDataText(), QStringLiteral("vez已没有更多数据"));
    QVERIFY(!footer.noMoreDataShown());

    footer.beginRefreshing();
    footer.beginRefreshing();
    QCOMPARE(loads, 1);
    QCOMPARE(loadMore.count(), 1);
    QVERIFY(footer.isAnimating());
    QVERIFY(!footer.noMoreDataShown()); // neither text nor line while refreshing

    footer.endRefreshing();
    QCOMPARE(footer.state(), int(RefreshControlState::Idle));
    QVERIFY(!footer.isAnimating());

    footer.beginRefreshing();
    footer.endRefreshingWithNoMoreData();
    QCOMPARE(footer.state(), int(RefreshControlState::NoMoreData));
    QVERIFY(footer.noMoreDataShown());
    QVERIFY(!footer.isAnimating());

    // Page 1 reloaded: back to idle, and the next end of the list loads again.
    footer.resetNoMoreData();
    QCOMPARE(footer.state(), int(RefreshControlState::Idle));
    QVERIFY(!footer.noMoreDataShown());
    footer.resetNoMoreData(); // only leaves no-more-data
    footer.beginRefreshing();
    QCOMPARE(loads, 3);
}

void tst_Widgets::detachingResetsAControl()
{
    int loads = 0;
    RefreshFooterState footer(nullptr, [&] { ++loads; });
    footer.beginRefreshing();
    footer.setAttached(false);
    QCOMPARE(footer.state(), int(RefreshControlState::Idle));
    QVERIFY(!footer.isAnimating());
    footer.beginRefreshing(); // not on the list: does nothing
    QCOMPARE(loads, 1);
    footer.setAttached(true);
    footer.beginRefreshing();
    QCOMPARE(loads, 2);
}

void tst_Widgets::datePickerClampsToItsRange_data()
{
    QTest::addColumn<QDate>("preselected");
    QTest::addColumn<QDate>("selected");
    // range 1970-01-01 .. 2016-06-15
    QTest::newRow("inside") << QDate(1990, 1, 1) << QDate(1990, 1, 1);
    QTest::newRow("after the last date") << QDate(2016, 12, 31) << QDate(2016, 6, 15);
    QTest::newRow("far after") << QDate(2030, 3, 3) << QDate(2016, 6, 15);
    QTest::newRow("before the first date") << QDate(1969, 12, 31) << QDate(1970, 1, 1);
    QTest::newRow("the bounds themselves") << QDate(2016, 6, 15) << QDate(2016, 6, 15);
}

void tst_Widgets::datePickerClampsToItsRange()
{
    QFETCH(QDate, preselected);
    QFETCH(QDate, selected);
    MyDatePicker picker;
    picker.setStartDate(QDate(1970, 1, 1));
    picker.setEndDate(QDate(2016, 6, 15));
    picker.setSelectedDate(preselected);
    QCOMPARE(picker.selectedDate(), selected);
}

void tst_Widgets::datePickerWheels()
{
    MyDatePicker picker;
    picker.setStartDate(QDateTime::fromSecsSinceEpoch(0).date()); // 1970-01-01 here, east of UTC
    picker.setEndDate(QDate(2016, 6, 15));
    picker.setSelectedDate(QDate(1990, 1, 1));
    QCOMPARE(picker.yearRows().size(), 47);
    QCOMPARE(picker.yearRows().first(), QStringLiteral("1970年"));
    QCOMPARE(picker.yearRows().last(), QStringLiteral("2016年"));
    QCOMPARE(picker.monthRows().first(), QStringLiteral("01月"));
    QCOMPARE(picker.dayRows().size(), 31);
    QCOMPARE(picker.dayRows().at(8), QStringLiteral("09日"));
    QCOMPARE(picker.yearRow(), 20);
    QCOMPARE(picker.monthRow(), 0);
    QCOMPARE(picker.dayRow(), 0);

    // 31 January turned to February of a leap year: the 29th, and February has 29 rows.
    picker.setSelectedDate(QDate(2012, 1, 31));
    picker.selectRow(MyDatePicker::MonthWheel, 1);
    QCOMPARE(picker.selectedDate(), QDate(2012, 2, 29));
    QCOMPARE(picker.dayRows().size(), 29);
    picker.selectRow(MyDatePicker::YearWheel, 2011 - 1970);
    QCOMPARE(picker.selectedDate(), QDate(2011, 2, 28));

    // Within the last year the month and day stay inside the range.
    picker.selectRow(MyDatePicker::YearWheel, 2016 - 1970);
    picker.selectRow(MyDatePicker::MonthWheel, 11);
    QCOMPARE(picker.selectedDate(), QDate(2016, 6, 15));
    picker.selectRow(MyDatePicker::DayWheel, 0);
    QCOMPARE(picker.selectedDate(), QDate(2016, 6, 1));
}

void tst_Widgets::datePickerConfirmAndDismiss()
{
    MyDatePicker picker;
    picker.setTitle(QStringLiteral("出生年月"));
    picker.setStartDate(QDate(1970, 1, 1));
    picker.setEndDate(QDate(2016, 6, 15));
    picker.setSelectedDate(QDate(1990, 1, 1));
    QList<QDate> results;
    picker.getDatePickerResult([&](const QDate &date) { results.append(date); });

    picker.show();
    QVERIFY(picker.isShown());
    picker.dismissView();
    QVERIFY(!picker.isShown());
    QVERIFY(results.isEmpty());

    picker.show();
    picker.selectRow(MyDatePicker::DayWheel, 14);
    QSignalSpy confirmed(&picker, &MyDatePicker::confirmed);
    picker.confirmBtnAction();
    QCOMPARE(results, QList<QDate>{QDate(1990, 1, 15)});
    QCOMPARE(confirmed.at(0).at(0).toString(), QStringLiteral("1990-01-15"));
    QVERIFY(!picker.isShown());
}

void tst_Widgets::progressHUDKeepsItsMinimumTimeAndHidesAfterADelay()
{
    ManualScreenClock clock;
    ScreenClock::install(&clock);
    ViewFeedback feedback;
    QVERIFY(!feedback.existingProgressHUD());
    ProgressHUD *hud = feedback.progressHUD();
    QCOMPARE(feedback.progressHUD(), hud); // one per host, made on first use
    hud->setMinSize(QSizeF(120, 120));
    hud->setMinShowTimeMs(1000);
    QSignalSpy hidden(hud, &ProgressHUD::hidden);

    // Hidden 300 ms after it showed: it stays until 1 s has passed.
    hud->setLabelText(QString());
    hud->show(true);
    QVERIFY(hud->isShown());
    QCOMPARE(hud->mode(), ProgressHUD::Indeterminate);
    clock.advance(300);
    hud->hide(true);
    QVERIFY(hud->isShown());
    clock.advance(699);
    QVERIFY(hud->isShown());
    clock.advance(1);
    QVERIFY(!hud->isShown());
    QCOMPARE(hidden.size(), 1);
    // After the minimum time a hide is immediate, and not animated when asked so.
    hud->show(true);
    clock.advance(1500);
    hud->hide(false);
    QVERIFY(!hud->isShown());
    QVERIFY(!hud->isAnimated());

    // A completion message: custom view, hidden 1.5 s later; showing again drops that hide.
    hud->show(true);
    hud->setMode(ProgressHUD::CustomView);
    hud->setCustomView(QUrl(QStringLiteral("qrc:/done.svg")));
    hud->setLabelText(QStringLiteral("完成"));
    QVERIFY(!hud->customViewIsQml());
    hud->hideAfterDelay(true, 1500);
    clock.advance(1499);
    QVERIFY(hud->isShown());
    clock.advance(1);
    QVERIFY(!hud->isShown());
    hud->show(true);
    hud->hideAfterDelay(true, 1500);
    hud->show(true);
    clock.advance(5000);
    QVERIFY(hud->isShown());
    // The everyday form is untouched by it.
    QVERIFY(!feedback.progressVisible());
    ScreenClock::install(nullptr);
}

void tst_Widgets::progressHUDDrawsItsMinimumSize()
{
    QQmlApplicationEngine engine;
    QQuickWindow *window = feedbackWindow(engine);
    QVERIFY(window);
    auto *feedback = window->property("feedback").value<ViewFeedback *>();
    QVERIFY(feedback);
    ProgressHUD *hud = feedback->progressHUD();
    hud->setMinSize(QSizeF(120, 120));
    hud->setMode(ProgressHUD::Text);
    hud->setLabelText(QStringLiteral("完成"));
    hud->show(false);
    QQuickItem *box = nullptr;
    QTRY_VERIFY((box = window->findChild<QQuickItem *>(QStringLiteral("progressHUDBox"))));
    QTRY_VERIFY(box->isVisible() && box->opacity() > 0);
    QCOMPARE(box->width(), 120.0);
    QCOMPARE(box->height(), 120.0);
    hud->setLabelText(QStringLiteral("一段比最小宽度更长的提示文字"));
    QTRY_VERIFY(box->width() > 120.0);
}

void tst_Widgets::rotatedImage()
{
    QImage source(4, 2, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::white);
    source.setPixelColor(0, 0, Qt::red);
    source.setDevicePixelRatio(2);

    const QImage same = imageRotatedByDegrees(source, 0);
    QCOMPARE(same.size(), source.size());
    QCOMPARE(same.devicePixelRatio(), 1.0);
    QImage atScale1 = source.convertToFormat(QImage::Format_ARGB32);
    atScale1.setDevicePixelRatio(1);
    QCOMPARE(same.convertToFormat(QImage::Format_ARGB32), atScale1);

    const QImage flipped = imageRotatedByDegrees(source, 180);
    QCOMPARE(flipped.size(), source.size());
    QCOMPARE(flipped.pixelColor(3, 1), QColor(Qt::red));
    QCOMPARE(flipped.pixelColor(0, 0), QColor(Qt::white));

    QVERIFY(imageRotatedByDegrees(QImage(), 90).isNull());
}

// An avatar from the image server, drawn into its circle the first time it is shown (the Mine
// tab's header stayed empty: the circle was painted before its picture had arrived, and never again).
// While the photo is on its way the placeholder (the last source) fills the circle, and the circle
// tells which picture it shows, as an Image does.
void tst_Widgets::circleImageDrawsAPictureFromTheNetwork()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("images/upload/stu/photo"))));
    QImage photo(160, 160, QImage::Format_RGB32);
    photo.fill(QColor(200, 0, 0));
    QVERIFY(photo.save(dir.filePath(QStringLiteral("images/upload/stu/photo/7_s.png"))));
    QImage placeholder(64, 64, QImage::Format_RGB32);
    placeholder.fill(QColor(0, 0, 200));
    QVERIFY(placeholder.save(dir.filePath(QStringLiteral("placeholder.png"))));
    fake::FakeServer server;
    server.loadFixtures(dir.path());
    QVERIFY(server.start(0));
    server.setFault(QStringLiteral("/upload/stu/photo/7_s.png"), fake::Fault::hold());
    const QByteArray url = server.baseUrl().toString().toUtf8() + "/upload/stu/photo/7_s.png";
    const QByteArray placeholderUrl = QUrl::fromLocalFile(dir.filePath(QStringLiteral("placeholder.png"))).toEncoded();

    QQmlApplicationEngine engine;
    QQuickWindow *window = test::loadInWindow(
        engine, "Kelo.Frame",
        "color: \"white\"\n  CircleImage { objectName: \"avatar\"; x: 20; y: 20; width: 60; height: 60; sources: [\"" + url
            + "\", \"" + placeholderUrl + "\"] }");
    QVERIFY(window);
    QQuickItem *avatar = test::findItem(window->contentItem(), QStringLiteral("avatar"));
    QVERIFY(avatar);
    QTRY_COMPARE_WITH_TIMEOUT(window->grabWindow().pixelColor(50, 50), QColor(0, 0, 200), 5000);
    QCOMPARE(avatar->property("source").toUrl().fileName(), QStringLiteral("placeholder.png"));
    QCOMPARE(avatar->property("status").toInt(), 1); // Image.Ready
    QTRY_COMPARE_WITH_TIMEOUT(server.heldCount(), 1, kelo::test::kImageWithinMs);

    server.clearFault(QStringLiteral("/upload/stu/photo/7_s.png"));
    server.release();
    // The middle of the circle shows the picture; the corner of its square stays clear.
    QTRY_COMPARE_WITH_TIMEOUT(window->grabWindow().pixelColor(50, 50), QColor(200, 0, 0), kelo::test::kImageWithinMs);
    QCOMPARE(window->grabWindow().pixelColor(21, 21), QColor(Qt::white));
    QCOMPARE(avatar->property("source").toUrl().fileName(), QStringLiteral("7_s.png"));
}

// The red-packet ribbon of a sign-up card, its dashed outline drawn by the shared widget, scrolled
// in a clipped list under an opaque bar frame by frame: nothing of it shows on the bar (the software
// renderer let an outline drawn as a path paint past the list's and the card's clips, leaving red
// dashes on the title bar), and it still shows on the cards below.
void tst_Widgets::aRibbonScrolledUnderTheBarStaysInItsCard()
{
    QQmlApplicationEngine engine;
    QQuickWindow *window = test::loadInWindow(
        engine, "Kelo.Signups",
        "color: \"#F0F0F0\"\n"
        "ListView { objectName: \"list\"; clip: true; x: 10; y: 64; width: 355; height: 603; model: 12\n"
        "  delegate: MyJobCell { required property int index; rowIndex: index\n"
        "    row: ({ reportTimeText: \"报名时间\", statusText: \"已录用\", statusColor: \"#FE791E\",\n"
        "            logoUrl: \"\", fallbackLogoUrl: \"\", hasRecommendBadge: false, hasEliteBadge: false,\n"
        "            name: \"兼职\", infoText: \"\", awardType: 1, redPacketWidth: 70,\n"
        "            redPacketText: \"<font color=\\\"#FF0000\\\">红包</font>\" }) } }\n"
        "Rectangle { width: 375; height: 64; color: \"white\" }");
    QVERIFY(window);
    QQuickItem *list = test::findItem(window->contentItem(), QStringLiteral("list"));
    QVERIFY(list);
    const auto redIn = [](const QImage &shot, const QRect &area) {
        int red = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 120 && c.blue() < 120;
            }
        return red;
    };
    const QRect bar(0, 0, 375, 64);
    const QRect cards(0, 64, 375, 603);
    QTRY_VERIFY(redIn(window->grabWindow(), cards) > 0);
    for (int y = 0; y <= 240; y += 6) {
        list->setProperty("contentY", y);
        QTest::qWait(16);
        const QImage shot = window->grabWindow();
        QVERIFY2(redIn(shot, bar) == 0, qPrintable(QStringLiteral("red on the bar at %1").arg(y)));
    }
    QVERIFY(redIn(window->grabWindow(), cards) > 0);
}

QTEST_MAIN(tst_Widgets)
#include "tst_Widgets.moc"
