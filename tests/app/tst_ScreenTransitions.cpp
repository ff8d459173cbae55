// Taps that land on screens still on the move, in the app's window with its real screens, logged in
// against the fake server: a double tap on what opens a list opens the list alone (its second tap
// lands on a row of the list sliding in), a double tap on back goes back one screen, and so does
// one back while a task's photos upload.
#include "../tasks/PhotoFixtures.h"
#include "../tasks/TaskFixtures.h"
#include "AppScreens.h"
#include "AppWindowFixture.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/PlatformServices.h"
#include "base/PressClock.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "detail/JobDetailViewController.h"
#include "dotask/DoTaskViewController.h"
#include "launch/AppStyle.h"
#include "launch/RootFrame.h"
#include "photos/ImagePicker.h"
#include "photos/PhotoLibrary.h"
#include "quickearn/MyTaskDetailViewController.h"
#include "quickearn/MyTaskViewController.h"
#include "quickearn/QuickEarnViewController.h"
#include "root/MainTab.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace kelo;
using kelo::test::centreOf;

namespace {

// The widest gap between the taps of a double tap that the tests make.
constexpr int kWidestGapMs = 250;
// The slide the tests give pushed and popped screens: longer than the app's, so that a slow machine
// (or the sanitizers' full allocation stacks) holding the second tap back still finds the screens
// moving. What the app's own slide must outlast is checked on its own.
constexpr int kTestTransitionMs = 1500;

// A busy machine can hold the second tap of a pair back (the event loop is drawing a frame): the
// pair tests what it should only when that tap reached the app before the slide it began could
// have ended (its length, less the frame the animation clock may count from before it began).
// When it came later, the double tap is made again.
bool secondTapInTime(int realGapMs)
{
    return realGapMs < AppStyle::instance()->screenTransitionMs() - 50;
}
constexpr int kAttempts = 5;
// Home and its lists take seconds to come up under the sanitizers' full allocation stacks.
constexpr int kShowsWithinMs = 30000;

// Where an opener lives: in the side bar (its screens go on the frame's own stack) or on a tab.
enum class Opener { SideBar, MineTab, HomeTab };

// Where the photo of a submission comes from.
enum class PhotoSource { Camera, Album };

constexpr auto kSubmitPath = "microjob/regi/submit/photo";

} // namespace

class tst_ScreenTransitions : public QObject {
    Q_OBJECT

    // Requests end with the server's reply alone: a machine slow enough to pass the app's time-out
    // would show Home as offline.
    test::AppWindowFixture f;
    QPointer<NavigationController> m_outer;
    QPointer<RootViewController> m_root;

    QQuickItem *item(const QString &name) const { return f.item(name); }

    NavigationController *tabStack(int tab) const { return m_root->contentViewController()->navigationControllerAt(tab); }

    // Nothing of the window is moving, and every stack's view shows what its controller holds: a pop
    // asked of a controller counts as moving until its slide has begun and ended.
    bool settled() const { return f.atRest(); }

    // Home's row of that index once it shows on a still window, or null.
    QQuickItem *homeRow(int index) { return f.restingRow(QStringLiteral("jobNomalCell"), index, kShowsWithinMs); }

    // The row under the point of the list on the stack's top screen: not of a list of a screen
    // that went (a popped page still in the scene until it is let go).
    QQuickItem *listOnTop(NavigationController *stack) const
    {
        for (QQuickItem *view : test::findAllItems(f.window->contentItem(), QStringLiteral("navStack"))) {
            if (view->parentItem()->property("controller").value<QObject *>() != stack)
                continue;
            auto *page = view->property("currentItem").value<QQuickItem *>();
            return page ? test::findItem(page, QStringLiteral("pagedList")) : nullptr;
        }
        return nullptr;
    }
    QQuickItem *rowOnTopAt(NavigationController *stack, QPoint at) const
    {
        return test::listRowAt(listOnTop(stack), at);
    }
    // What the list on the stack's top screen shows, where the finger is against it, and what the
    // server was asked: for a failure.
    QByteArray listState(NavigationController *stack, QPoint at) const
    {
        QQuickItem *list = listOnTop(stack);
        QStringList asked;
        for (const fake::RecordedRequest &r : f.server->requests())
            asked << r.path.section(QLatin1Char('/'), -2);
        QString rows;
        if (QQuickItem *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr) {
            for (QQuickItem *row : content->childItems())
                if (row->isVisible() && row->height() > 0) {
                    const QRectF r = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
                    rows += QStringLiteral(" %1-%2").arg(r.top()).arg(r.bottom());
                }
        }
        return QStringLiteral("list %1, %2 rows, contentY %3, originY %4, top %5; finger at %6,%7; drawn rows at y%8; "
                              "asked: %9")
            .arg(list ? QStringLiteral("shown") : QStringLiteral("missing"))
            .arg(list ? list->property("count").toInt() : 0)
            .arg(list ? list->property("contentY").toReal() : 0)
            .arg(list ? list->property("originY").toReal() : 0)
            .arg(list ? list->mapToScene(QPointF()).y() : 0)
            .arg(at.x())
            .arg(at.y())
            .arg(rows)
            .arg(asked.mid(qMax(0, asked.size() - 8)).join(QLatin1Char(' ')))
            .toUtf8();
    }

    // A tap on the item of that name once it shows on a still window.
    bool tapResting(const QString &name)
    {
        QQuickItem *target = nullptr;
        const bool reachable = QTest::qWaitFor(
            [&] {
                if (!settled() || !(target = item(name)))
                    return false;
                // What a press there goes to first: the item itself or a part of it.
                QQuickItem *taker = PressClock::pressTargetAt(f.window->contentItem(), QPointF(centreOf(target)));
                return taker && (taker == target || target->isAncestorOf(taker));
            },
            kShowsWithinMs);
        if (!reachable) {
            qWarning().noquote() << name << "never showed on a still window where a press would reach it";
            return false;
        }
        QTest::mouseClick(f.window, Qt::LeftButton, {}, centreOf(target));
        return true;
    }

    // The item of that name once it shows on a still window, or null.
    QQuickItem *restingItem(const QString &name)
    {
        QQuickItem *found = nullptr;
        return QTest::qWaitFor([&] { return settled() && (found = item(name)) != nullptr; }, kShowsWithinMs) ? found
                                                                                                              : nullptr;
    }

private slots:
    void initTestCase()
    {
        registerAppScreens(Storyboard::main());
        // The second tap of a double tap comes while the screens the first moved still slide.
        QVERIFY(AppStyle::instance()->screenTransitionMs() > kWidestGapMs + 50);
    }

    void init()
    {
        f.slideScreens(kTestTransitionMs);
        f.init();
        QVERIFY(test::logIn());
        ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsHomeTip, true);
        m_outer = openRootFrame(f.app->window());
        QVERIFY(m_outer);
        m_root = qobject_cast<RootViewController *>(m_outer->rootViewController());
        QVERIFY(m_root);
        f.openWindow();
    }

    void cleanup() { f.cleanup(); }

    // The list comes up under the finger while its push runs: the second tap finds a row there.
    void doubleTapOnAnOpenerOpensItsListAlone_data()
    {
        QTest::addColumn<Opener>("where");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QByteArray>("list");
        // Where the finger lands, from the opener's middle: over a row of the list that comes up.
        QTest::addColumn<QPoint>("finger");
        QTest::addColumn<int>("gapMs");
        for (int gap : {150, kWidestGapMs}) {
            const QByteArray ms = " " + QByteArray::number(gap) + " ms";
            QTest::newRow("side bar 我的兼职" + ms) << Opener::SideBar << "sideBarRow_1_1"
                                                 << QByteArray("kelo::MyJobViewController") << QPoint() << gap;
            QTest::newRow("side bar 我的收藏" + ms) << Opener::SideBar << "sideBarRow_1_2"
                                                 << QByteArray("kelo::MyCollectionViewController") << QPoint()
                                                 << gap;
            QTest::newRow("Mine tab 我的兼职" + ms) << Opener::MineTab << "mineRow_1_0"
                                                 << QByteArray("kelo::MyJobViewController") << QPoint(0, 12) << gap;
            QTest::newRow("Home 宅赚任务" + ms) << Opener::HomeTab << "topCellButton2"
                                             << QByteArray("kelo::QuickEarnViewController") << QPoint() << gap;
        }
    }

    void doubleTapOnAnOpenerOpensItsListAlone()
    {
        QFETCH(Opener, where);
        QFETCH(QString, opener);
        QFETCH(QByteArray, list);
        QFETCH(QPoint, finger);
        QFETCH(int, gapMs);

        NavigationController *stack = where == Opener::SideBar  ? m_outer.data()
                                      : where == Opener::MineTab ? tabStack(MainTabMine)
                                                                 : tabStack(MainTabHome);
        const int depth = stack->depth();
        QPoint at;
        for (int attempt = 1;; ++attempt) {
            if (where == Opener::SideBar) {
                m_root->presentLeftMenuViewController();
                QTRY_COMPARE(item(QStringLiteral("sideMenuContent"))->x(), std::round(f.window->width() * 0.7));
            } else if (where == Opener::MineTab) {
                QVERIFY(restingItem(QStringLiteral("tabItem3")));
                QTest::mouseClick(f.window, Qt::LeftButton, {}, centreOf(item(QStringLiteral("tabItem3"))));
            } else {
                // Home with its carousel and rows, as the student sees it once it has loaded.
                QVERIFY(restingItem(QStringLiteral("homeBannerView")));
                QVERIFY(homeRow(0));
            }
            QQuickItem *target = restingItem(opener);
            QVERIFY(target);
            at = centreOf(target) + finger;
            const bool inTime = secondTapInTime(test::tapTwice(f.window, at, gapMs));
            QTRY_VERIFY(settled());
            if (inTime)
                break;
            QVERIFY2(attempt < kAttempts, "the busy machine held back every second tap");
            stack->popToViewController(stack->viewControllers().at(depth - 1), true);
            QTRY_VERIFY(settled());
        }
        QCOMPARE(stack->depth(), depth + 1);
        QCOMPARE(stack->topViewController()->metaObject()->className(), list);
        QVERIFY(f.app->window()->presentedViewControllers().isEmpty());

        // A row lay under the finger: a tap there now, on the list at rest, opens it. The list's
        // first page may still be coming on a busy machine.
        QVERIFY2(QTest::qWaitFor([&] { return rowOnTopAt(stack, at); }, kShowsWithinMs),
                 listState(stack, at).constData());
        QTest::mouseClick(f.window, Qt::LeftButton, {}, at);
        QTRY_COMPARE(stack->depth(), depth + 2);
    }

    // Home, a job, a similar job from the job's strip; back twice in quick succession ends on the job.
    void doubleTapOnBackGoesBackOneScreen_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::newRow("80 ms") << 80;
        QTest::newRow("160 ms") << 160;
        QTest::newRow("250 ms") << kWidestGapMs;
    }

    void doubleTapOnBackGoesBackOneScreen()
    {
        QFETCH(int, gapMs);
        NavigationController *home = tabStack(MainTabHome);
        QPointer<JobDetailViewController> job;
        for (int attempt = 1;; ++attempt) {
            QQuickItem *row = homeRow(0);
            QVERIFY(row);
            QTest::mouseClick(f.window, Qt::LeftButton, {}, centreOf(row));
            QTRY_COMPARE(home->depth(), 2);
            job = qobject_cast<JobDetailViewController *>(home->topViewController());
            QVERIFY(job);

            // The strip of similar jobs lies at the foot of the detail: the student scrolls down to it.
            QQuickItem *tile = nullptr;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    if (!settled())
                        return false;
                    tile = item(QStringLiteral("jobListScrollViewCell"));
                    if (tile && tile->mapToScene(QPointF(0, tile->height())).y() < f.window->height() - 10)
                        return true;
                    test::dragUp(f.window, 500, 200);
                    return false;
                },
                15000));
            QTRY_VERIFY(!item(QStringLiteral("jobDetailTable"))->property("moving").toBool());
            QTest::mouseClick(f.window, Qt::LeftButton, {}, centreOf(tile));
            QTRY_COMPARE(home->depth(), 3);
            QVERIFY(qobject_cast<JobDetailViewController *>(home->topViewController()));

            QQuickItem *back = restingItem(QStringLiteral("navBackButton"));
            QVERIFY(back);
            const bool inTime = secondTapInTime(test::tapTwice(f.window, centreOf(back), gapMs));
            QTRY_VERIFY(settled());
            if (inTime)
                break;
            QVERIFY2(attempt < kAttempts, "the busy machine held back every second tap");
            home->popToRootViewControllerAnimated(true);
            QTRY_VERIFY(settled());
        }
        QCOMPARE(home->depth(), 2);
        QCOMPARE(home->topViewController(), job.data());
        // The bar takes taps again once the job rests: one more back is Home.
        QVERIFY(tapResting(QStringLiteral("navBackButton")));
        QTRY_COMPARE(home->depth(), 1);
    }

    // 宅赚任务 → 我的任务 → 任务说明 → 继续任务 → 上传图片, a photo from the camera or the album, 提交 held
    // by the server, then one back: the student is on 任务说明, and the upload's reply, when it
    // comes, moves no screen.
    void oneBackDuringAnUploadGoesBackOneScreen_data()
    {
        QTest::addColumn<PhotoSource>("source");
        QTest::newRow("camera") << PhotoSource::Camera;
        QTest::newRow("album") << PhotoSource::Album;
    }

    void oneBackDuringAnUploadGoesBackOneScreen()
    {
        QFETCH(PhotoSource, source);
        test::serveOneTaskInProgress(*f.server);
        f.server->setFault(QString::fromLatin1(kSubmitPath), fake::Fault::hold());

        QTemporaryDir pictures;
        test::writePicture(pictures.filePath(QStringLiteral("shot.jpg")), 2000, 1500);
        LocalPhotoLibrary album(pictures.path());
        PhotoLibrary::install(&album);
        RecordingImagePicker camera;
        camera.cameraAvailable = true;
        services::setImagePicker(&camera);
        const auto restore = qScopeGuard([] {
            PhotoLibrary::install(nullptr);
            services::setImagePicker(nullptr);
        });

        NavigationController *home = tabStack(MainTabHome);
        QVERIFY(restingItem(QStringLiteral("homeBannerView")));
        QVERIFY(tapResting(QStringLiteral("topCellButton2")));
        QTRY_COMPARE(home->depth(), 2);
        auto *tasks = qobject_cast<QuickEarnViewController *>(home->topViewController());
        QVERIFY(tasks);
        QTRY_VERIFY(settled());
        tasks->myTaskAction();
        auto *mine = qobject_cast<MyTaskViewController *>(home->topViewController());
        QVERIFY(mine);
        QTRY_VERIFY_WITH_TIMEOUT(settled() && mine->paging()->count() > 0, kShowsWithinMs);
        mine->didSelectRowAtIndex(0);
        auto *detail = qobject_cast<MyTaskDetailViewController *>(home->topViewController());
        QVERIFY(detail);
        QTRY_VERIFY_WITH_TIMEOUT(settled() && detail->isLoaded(), kShowsWithinMs);
        detail->actionBtnAction();
        QPointer<DoTaskViewController> upload = qobject_cast<DoTaskViewController *>(home->topViewController());
        QVERIFY(upload);
        QTRY_VERIFY_WITH_TIMEOUT(settled() && upload->isLoaded(), kShowsWithinMs);
        QCOMPARE(home->depth(), 5);

        // The add tile, the sheet, then the camera's shot or the album's photo, as a student takes it.
        QVERIFY(tapResting(QStringLiteral("uploadAddTile")));
        if (source == PhotoSource::Camera) {
            QVERIFY(tapResting(QStringLiteral("sheetButton0")));
            QTRY_VERIFY(camera.hasOpenRequest());
            QImage shot(1600, 1200, QImage::Format_RGB32);
            shot.fill(Qt::darkGreen);
            QVERIFY(camera.answer(shot));
        } else {
            QVERIFY(tapResting(QStringLiteral("sheetButton1")));
            QVERIFY(tapResting(QStringLiteral("gridSelectButton")));
            QVERIFY(tapResting(QStringLiteral("browserDone")));
        }
        // The photo read into its tile, not only put in the grid: an album pick is read once the
        // browser is done, and until then 提交 answers "图片读取中，请稍候提交" and sends nothing.
        const auto photoRead = [&] {
            const QList<UploadPhotoEntry> &entries = upload->uploadImagesView()->entries();
            return entries.size() == 1 && !entries.constFirst().image.isNull();
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled() && f.app->window()->presentedViewControllers().isEmpty() && photoRead(),
                                 kShowsWithinMs);

        QVERIFY(tapResting(QStringLiteral("submitButton")));
        QTRY_COMPARE_WITH_TIMEOUT(f.server->heldCount(QString::fromLatin1(kSubmitPath)), 1, kShowsWithinMs);
        QVERIFY(tapResting(QStringLiteral("navBackButton")));
        QTRY_VERIFY(settled());
        QCOMPARE(home->depth(), 4);
        QCOMPARE(home->topViewController(), detail);

        f.server->release(QString::fromLatin1(kSubmitPath));
        QTRY_VERIFY_WITH_TIMEOUT(upload.isNull(), test::kReplyWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(ViewFeedback::window()->toastMessages().contains(QStringLiteral("提交成功")),
                                 test::kReplyWithinMs);
        QTRY_VERIFY(settled());
        QCOMPARE(home->depth(), 4);
        QCOMPARE(home->topViewController(), detail);
    }
};

QTEST_MAIN(tst_ScreenTransitions)
#include "tst_ScreenTransitions.moc"
