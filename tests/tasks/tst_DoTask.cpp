// The photo submission against the fake server: the load by status, the grid, adding photos from
// the camera and the album (limit, refusal, the lookups after the picker), the multipart upload
// and the way back.
#include "ExifJpeg.h"
#include "PhotoFixtures.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/PlatformServices.h"
#include "base/Window.h"
#include "dotask/DoTaskViewController.h"
#include "photos/CameraPopup.h"
#include "photos/DesktopImagePicker.h"
#include "photos/ImagePicker.h"
#include "photos/PhotoLibrary.h"
#include "quickearn/MyTaskViewController.h"
#include "quickearn/QuickEarnViewController.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"
#include "widgets/ViewFeedback.h"
#include "../discovery/JobListFixtures.h"

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using namespace kelo;
using namespace kelo::test;
using kelo::fake::Fault;

namespace {

// A library whose lookups wait until the test answers them, in any order.
class HeldLibrary : public PhotoLibrary {
public:
    struct Lookup {
        QUrl url;
        AssetHandler result;
    };
    QList<QUrl> assets;
    bool refuse = false;
    QList<Lookup> lookups;

    void enumerateAssets(QObject *, AssetsHandler done, std::function<void()> refused) override
    {
        if (refuse)
            refused();
        else
            done(assets);
    }
    void assetForUrl(const QUrl &url, QObject *, AssetHandler result, std::function<void()>) override
    {
        lookups.append({url, result});
    }
    void thumbnail(const QUrl &, QSize, QObject *, ImageHandler done) override { done(QImage()); }
    bool saveImage(const QImage &) override { return false; }

    static QImage imageFor(const QUrl &url)
    {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(qHash(url.toString()) % 360, 255, 255));
        return image;
    }
    // Answers the lookup of `url`: with its image, or as a photo that is gone.
    void answer(const QUrl &url, bool found = true)
    {
        for (int i = 0; i < lookups.size(); ++i) {
            if (lookups.at(i).url == url) {
                Lookup l = lookups.takeAt(i);
                l.result(found, found ? imageFor(url) : QImage());
                return;
            }
        }
        QFAIL("no such lookup");
    }
};

QUrl asset(int n)
{
    return PhotoLibrary::urlForRelativePath(QStringLiteral("p%1.jpg").arg(n));
}

// A shown button of the window whose text is `text` (Qt's own dialogs have no object names).
QQuickItem *buttonWithText(QQuickItem *item, const QString &text)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == text)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = buttonWithText(child, text))
            return found;
    return nullptr;
}

QImage solid(int w = 120, int h = 90)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

} // namespace

class tst_DoTask : public QObject {
    Q_OBJECT
    ListAppFixture f;
    HeldLibrary m_library;
    RecordingImagePicker m_picker;

    void setDetail(int status, const QString &screenshot = QString(), const QString &carePoint = QStringLiteral("截图上传"))
    {
        f.server->setReplyData("microjob/regi/detail",
                               QJsonObject{{"carePoint", carePoint}, {"samplePhoto", "/upload/task/step1.jpg|/upload/task/step2.jpg"},
                                           {"screenshot", screenshot}, {"status", status}});
    }
    // The screen pushed over `below` (class names of the screens under it), loaded.
    DoTaskViewController *open(const QList<ViewController *> &below = {}, bool wait = true)
    {
        auto *root = new ViewController();
        f.showStack(root);
        for (ViewController *screen : below)
            f.nav->pushViewController(screen, false);
        auto *screen = new DoTaskViewController();
        screen->setTask(301, QStringLiteral("关注公众号"), 2.5);
        QSignalSpy loaded(screen, &DoTaskViewController::loadedChanged);
        f.nav->pushViewController(screen, false);
        if (wait)
            [&] { QVERIFY(loaded.wait(kelo::test::kReplyWithinMs)); }();
        return screen;
    }
    PVPhotoBrowser *presentedBrowser() const
    {
        const QList<ViewController *> presented = f.app->window()->presentedViewControllers();
        if (presented.isEmpty())
            return nullptr;
        auto *nav = qobject_cast<NavigationController *>(presented.constLast());
        return nav ? qobject_cast<PVPhotoBrowser *>(nav->rootViewController()) : nullptr;
    }
    QStringList windowToasts() const { return ViewFeedback::window()->toastMessages(); }

    // A tap on the item of that name shown on top, once it has come to rest and is drawn.
    static bool tapItem(QQuickWindow *window, const QString &name)
    {
        QQuickItem *target = nullptr;
        if (!QTest::qWaitFor([&] { return (target = findTopmostItem(window->contentItem(), name)) != nullptr; }, 5000))
            return false;
        // A screen takes taps only once it has come to rest.
        if (!QTest::qWaitFor([&] { return target->isEnabled(); }, 5000))
            return false;
        // Where it is drawn: laid out by the next frame.
        QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
        window->update();
        if (!drawn.wait(5000))
            return false;
        // Pressed and lifted apart, as a finger does: the list takes an instant press for none.
        QTest::mousePress(window, Qt::LeftButton, {}, centreOf(target));
        QTest::mouseRelease(window, Qt::LeftButton, {}, centreOf(target), 30);
        return true;
    }

    // The camera's dialog opened as a student opens it, with the setting on, in the app's window
    // loaded in `engine`: the add tile, "拍照", the dialog shown and come to rest. Its cancel button
    // (titled in the app's language), or null.
    QQuickItem *openCameraDialog(QQmlApplicationEngine &engine, QQuickWindow *&window)
    {
        services::setImagePicker(nullptr);
        qputenv("KELO_CAMERA", "on");
        setDetail(0);
        window = loadInWindow(engine, "Kelo.Frame", "WindowView {}");
        if (!window || !DesktopImagePicker::findCameraModules(engine.importPathList()).isEmpty())
            return nullptr;
        open();
        // The screen laid out: its samples and its grid.
        if (!QTest::qWaitFor([&] { return findTopmostItem(window->contentItem(), QStringLiteral("sampleStrip")); }, 5000)
            || !tapItem(window, QStringLiteral("uploadAddTile")) || !tapItem(window, QStringLiteral("sheetButton0"))
            || !QTest::qWaitFor([&] { return qobject_cast<CameraPopup *>(f.app->window()->currentPopup()); }, 5000))
            return nullptr;
        QQuickItem *cancel = nullptr;
        if (!QTest::qWaitFor([&] { return (cancel = buttonWithText(window->contentItem(), QStringLiteral("取消"))); }, 10000))
            return nullptr;
        // Come to rest: the pop-up's slot faded in, and the dialog neither fading nor growing.
        QQuickItem *slot = nullptr;
        const auto resting = [&] {
            if (!(slot = findTopmostItem(window->contentItem(), QStringLiteral("popupSlot0"))) || slot->opacity() != 1.0)
                return false;
            for (QQuickItem *item = cancel; item; item = item->parentItem())
                if (item->opacity() != 1.0 || item->scale() != 1.0 || !item->isEnabled())
                    return false;
            return true;
        };
        return QTest::qWaitFor(resting, 10000) ? cancel : nullptr;
    }

private slots:
    void init()
    {
        f.init();
        m_library.assets.clear();
        m_library.lookups.clear();
        m_library.refuse = false;
        PhotoLibrary::install(&m_library);
        m_picker.requests.clear();
        m_picker.cameraAvailable = false;
        m_picker.cancel();
        services::setImagePicker(&m_picker);
        ViewFeedback::window()->clearRecord();
    }
    void cleanup()
    {
        f.cleanup();
        PhotoLibrary::install(nullptr);
        services::setImagePicker(nullptr);
        qunsetenv("KELO_CAMERA");
    }

    void gridHeights_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("height");
        QTest::newRow("editable empty") << 0 << 0 << 100.0;
        QTest::newRow("editable 2") << 0 << 2 << 100.0;
        QTest::newRow("editable 3") << 0 << 3 << 200.0;
        QTest::newRow("editable 9") << 0 << 9 << 400.0;
        QTest::newRow("read-only empty") << 1 << 0 << 0.0;
        QTest::newRow("read-only 4") << 1 << 4 << 200.0;
    }
    void gridHeights()
    {
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(double, height);
        DoTaskUploadImagesView view(375, DoTaskUploadViewType(type));
        int resized = 0;
        view.setReloadSuperView([&] { ++resized; });
        if (type == 0) {
            for (int i = 0; i < count; ++i)
                view.appendEntry(QUrl(), solid());
            view.reloadData();
        } else {
            QList<QUrl> shots;
            for (int i = 0; i < count; ++i)
                shots.append(QUrl(QStringLiteral("http://x/%1.jpg").arg(i)));
            view.setScreenshots(shots);
        }
        QCOMPARE(view.height(), height);
        QCOMPARE(resized, height == 100.0 ? 0 : 1);
        QCOMPARE(view.itemSpacing(), (375 - 240) / 4.0);
    }

    void deletingKeepsTagsEqualToIndexes()
    {
        DoTaskUploadImagesView view(375, DoTaskUploadViewTypeEditable);
        for (int i = 0; i < 3; ++i)
            view.appendEntry(asset(i), solid());
        view.reloadData();
        view.deleteCellAction(0);
        const QVariantList tiles = view.tiles();
        QCOMPARE(tiles.size(), 3); // two photos and the add tile
        QCOMPARE(tiles.at(0).toMap().value("tag").toInt(), 0);
        QCOMPARE(tiles.at(1).toMap().value("tag").toInt(), 1);
        QCOMPARE(tiles.at(2).toMap().value("kind").toString(), QStringLiteral("add"));
        QVERIFY(!view.isContainUrl(asset(0)));
        QVERIFY(view.isContainUrl(asset(2)));
        view.deleteCellAction(7); // no such tile
        QCOMPARE(view.count(), 2);
    }

    void loadShowsTheStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("screenshot");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<double>("height");
        QTest::newRow("in progress") << 0 << "" << "提交" << true << 1 << 100.0;
        QTest::newRow("rejected") << 2 << "" << "重新提交" << true << 1 << 100.0;
        QTest::newRow("waiting") << 1 << "/upload/a.jpg|/upload/b.jpg" << "待审核" << false << 2 << 100.0;
        QTest::newRow("ended") << 9 << "" << "已结束" << false << 0 << 0.0;
    }
    void loadShowsTheStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, screenshot);
        QFETCH(QString, button);
        QFETCH(bool, editable);
        QFETCH(int, tiles);
        QFETCH(double, height);
        setDetail(status, screenshot);
        DoTaskViewController *screen = open();
        QCOMPARE(f.server->requestsTo("microjob/regi/detail").constFirst().param("jobId"), QStringLiteral("301"));
        QCOMPARE(screen->submitTitle(), button);
        QCOMPARE(screen->submitEnabled(), editable);
        QCOMPARE(screen->uploadImagesView()->isEditable(), editable);
        QCOMPARE(screen->uploadImagesView()->tiles().size(), tiles);
        QCOMPARE(screen->uploadImagesView()->height(), height);
        QCOMPARE(screen->sampleUrls().size(), 2);
        QVERIFY(screen->sampleUrls().constFirst().endsWith("/upload/task/step1.jpg"));
        QCOMPARE(screen->sections().size(), 3);
        QVERIFY(screen->footVisible());
        QVERIFY(!screen->loadingView()->isShown());
    }

    void loadFailuresShowTheirOverlays()
    {
        f.server->setFault("microjob/regi/detail", Fault::status(500).once());
        DoTaskViewController *screen = open({}, false);
        QTRY_VERIFY_WITH_TIMEOUT(screen->loadingView()->reloadButtonVisible(), test::kReplyWithinMs);
        QVERIFY(!screen->footVisible());
        QVERIFY(screen->sections().isEmpty());
        setDetail(0);
        screen->loadingView()->reloadBtnAction();
        QTRY_VERIFY_WITH_TIMEOUT(screen->isLoaded(), test::kReplyWithinMs);

        ZRLoginData login;
        login.token = "t";
        ProjectUtil::saveLoginInfoWith(login);
        f.server->setFault("microjob/regi/detail", Fault::envelope(302, "x"));
        DoTaskViewController *lost = open({}, false);
        QTRY_VERIFY_WITH_TIMEOUT(lost->loadingView()->reloadButtonVisible(), test::kReplyWithinMs);
        QCOMPARE(lost->loadingView()->reloadTitle(), QStringLiteral("点击重新登录"));
        QVERIFY(ProjectUtil::getToken().isEmpty());
    }

    void limitOfTen()
    {
        setDetail(0);
        DoTaskViewController *screen = open();
        for (int i = 0; i < 10; ++i)
            screen->uploadImagesView()->appendEntry(QUrl(), solid());
        screen->actionSheetClickedButtonAtIndex(1);
        screen->actionSheetClickedButtonAtIndex(0);
        QCOMPARE(windowToasts(), (QStringList{"上传图片最多不超过10张", "上传图片最多不超过10张"}));
        QVERIFY(!presentedBrowser());

        screen->uploadImagesView()->deleteCellAction(9); // 9 left: one more from the album
        m_library.assets = {asset(1), asset(2), asset(3)};
        screen->actionSheetClickedButtonAtIndex(1);
        PVPhotoBrowser *browser = presentedBrowser();
        QVERIFY(browser);
        QCOMPARE(browser->currentSelectedCounts(), 9);
        QVERIFY(browser->grid());
        QCOMPARE(browser->title(), QStringLiteral("选择上传图片"));
        QCOMPARE(browser->numberOfPhotos(), 3);
        QCOMPARE(browser->photoAtIndex(0)->photoURL(), asset(3)); // last enumerated first
        QVERIFY(browser->toggleSelection(false, 0));
        QCOMPARE(screen->uploadImagesView()->count(), 10);
        QVERIFY(!browser->toggleSelection(false, 1));
        QCOMPARE(screen->uploadImagesView()->count(), 10);
        QCOMPARE(browser->feedback()->toastMessages(), QStringList{"上传图片最多不超过10张"});
    }

    void lookupsFillOnlyTheEntryAskedFor()
    {
        setDetail(0);
        DoTaskViewController *screen = open();
        DoTaskUploadImagesView *grid = screen->uploadImagesView();
        grid->appendEntry(QUrl(), solid()); // a camera shot keeps its image
        m_library.assets = {asset(1), asset(2), asset(3)};
        screen->actionSheetClickedButtonAtIndex(1);
        PVPhotoBrowser *browser = presentedBrowser();
        QVERIFY(browser);
        for (int i = 0; i < 3; ++i)
            QVERIFY(browser->toggleSelection(false, i)); // p3, p2, p1
        QCOMPARE(grid->count(), 4);
        QVERIFY(browser->photoIsSelectedAtIndex(1));
        QSignalSpy reloaded(grid, &DoTaskUploadImagesView::reloaded);
        m_library.lookups.clear(); // the browser's own page loads
        browser->doneButtonPressed(); // on the grid: finished
        QCOMPARE(m_library.lookups.size(), 3);
        QCOMPARE(screen->pendingLookups(), 3);
        // "提交" while they run sends nothing.
        screen->postTaskAction();
        QCOMPARE(screen->feedback()->toastMessages().constLast(), QStringLiteral("图片读取中，请稍候提交"));
        grid->deleteCellAction(1); // p3's tile goes before its answer
        m_library.answer(asset(1));
        m_library.answer(asset(2), false); // deleted from the library meanwhile
        QCOMPARE(reloaded.count(), 1);     // the deletion only
        m_library.answer(asset(3));
        QCOMPARE(reloaded.count(), 2);
        QCOMPARE(screen->pendingLookups(), 0);
        QCOMPARE(grid->count(), 3);
        QCOMPARE(grid->entries().at(0).image.size(), QSize(120, 90));
        QVERIFY(grid->entries().at(1).url == asset(2) && grid->entries().at(1).image.isNull());
        QCOMPARE(grid->entries().at(2).url, asset(1));
        QCOMPARE(grid->entries().at(2).image, HeldLibrary::imageFor(asset(1)));
        // An entry that never got its image is not silently left out.
        const int before = f.server->requestCount("microjob/regi/submit/photo");
        screen->postTaskAction();
        QCOMPARE(screen->feedback()->toastMessages().constLast(), QStringLiteral("有图片无法读取，请删除后重新选择"));
        QCOMPARE(f.server->requestCount("microjob/regi/submit/photo"), before);
    }

    void submissionSendsOnePartPerPhoto()
    {
        setDetail(0);
        DoTaskViewController *screen = open();
        screen->postTaskAction();
        QCOMPARE(screen->feedback()->toastMessages(), QStringList{"请上传至少一张图片"});
        screen->uploadImagesView()->appendEntry(QUrl(), solid(300, 200));
        screen->uploadImagesView()->appendEntry(asset(1), solid(200, 300));
        f.server->setFault("microjob/regi/submit/photo", Fault::envelope(500, "服务器繁忙").once());
        screen->postTaskAction();
        QCOMPARE(screen->feedback()->progressRequests().constFirst(), QStringLiteral("提交中..."));
        QTRY_COMPARE_WITH_TIMEOUT(screen->feedback()->toastMessages().constLast(),
                                  QStringLiteral("服务器繁忙"), test::kUploadWithinMs);
        QCOMPARE(screen->uploadImagesView()->count(), 2);
        QVERIFY(!screen->feedback()->progressVisible());

        screen->postTaskAction();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("microjob/regi/submit/photo"), 2,
                                  test::kUploadWithinMs);
        const fake::RecordedRequest sent = f.server->requestsTo("microjob/regi/submit/photo").constLast();
        QVERIFY(sent.contentType.startsWith("multipart/form-data"));
        QCOMPARE(sent.param("jobId"), QStringLiteral("301"));
        QList<QByteArray> files;
        for (const fake::RecordedPart &part : sent.parts) {
            if (part.fileName.isEmpty())
                continue;
            QCOMPARE(part.name, QByteArray("article[image]"));
            QCOMPARE(part.contentType, QByteArray("image/jpg"));
            QVERIFY(!QImage::fromData(part.body, "JPEG").isNull());
            files.append(part.fileName);
        }
        QCOMPARE(files, (QList<QByteArray>{"photo0.jpg", "photo1.jpg"}));
        QCOMPARE(QImage::fromData(sent.parts.constLast().body).size(), QSize(200, 300));
    }

    // JPEG keeps no transparency: what goes up is the photo as the grid shows it, on white.
    void photosGoUpAsTheGridShowsThem_data()
    {
        QTest::addColumn<QImage>("photo");
        QTest::addColumn<QColor>("sent"); // the colour the server gets, give or take the encoding

        QImage opaque(60, 40, QImage::Format_RGB32);
        opaque.fill(QColor(20, 90, 160));
        QImage clear(60, 40, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        QImage halfRed(60, 40, QImage::Format_ARGB32);
        halfRed.fill(QColor(255, 0, 0, 128));
        QImage clearPremultiplied(60, 40, QImage::Format_ARGB32_Premultiplied);
        clearPremultiplied.fill(Qt::transparent);
        QTest::newRow("opaque") << opaque << QColor(20, 90, 160);
        QTest::newRow("transparent") << clear << QColor(Qt::white);
        QTest::newRow("half-transparent red") << halfRed << QColor(255, 127, 127);
        QTest::newRow("transparent, premultiplied") << clearPremultiplied << QColor(Qt::white);
    }
    void photosGoUpAsTheGridShowsThem()
    {
        QFETCH(QImage, photo);
        QFETCH(QColor, sent);
        setDetail(0);
        DoTaskViewController *screen = open();
        screen->uploadImagesView()->appendEntry(QUrl(), photo);
        screen->postTaskAction();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("microjob/regi/submit/photo"), 1,
                                  test::kUploadWithinMs);
        QImage received;
        const fake::RecordedRequest submitted = f.server->requestsTo("microjob/regi/submit/photo").constFirst();
        for (const fake::RecordedPart &part : submitted.parts)
            if (!part.fileName.isEmpty())
                received = QImage::fromData(part.body, "JPEG");
        QCOMPARE(received.size(), photo.size());
        const QColor got = received.pixelColor(30, 20);
        QVERIFY2(qAbs(got.red() - sent.red()) <= 6 && qAbs(got.green() - sent.green()) <= 6
                     && qAbs(got.blue() - sent.blue()) <= 6,
                 qPrintable(QStringLiteral("sent %1").arg(got.name())));
    }

    // A photo that JPEG cannot hold (a side past 65,500 pixels) fails the submission before
    // anything is sent, instead of going up without it under "提交成功"; without it, it goes.
    void aPhotoThatWillNotEncodeSendsNothing()
    {
        setDetail(0);
        DoTaskViewController *screen = open();
        DoTaskUploadImagesView *grid = screen->uploadImagesView();
        grid->appendEntry(QUrl(), solid(300, 200));
        grid->appendEntry(QUrl(), solid(65536, 2));
        screen->postTaskAction();
        QTRY_VERIFY(!screen->feedback()->toastMessages().isEmpty());
        QCOMPARE(screen->feedback()->toastMessages().constLast(), QStringLiteral("有图片无法处理，请删除后重新选择"));
        QVERIFY(!screen->feedback()->progressVisible());
        QTest::qWait(100);
        QCOMPARE(f.server->requestCount("microjob/regi/submit/photo"), 0);
        QVERIFY(!windowToasts().contains(QStringLiteral("提交成功")));

        grid->deleteCellAction(1);
        screen->postTaskAction();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("microjob/regi/submit/photo"), 1,
                                  test::kUploadWithinMs);
    }

    void successReturnsByTheStack()
    {
        setDetail(0);
        QStringList posted;
        QObject observer;
        for (const char *name : {UpdateMyTaskListNotification, JumpToMyTaskListNotification})
            NotificationCenter::defaultCenter()->addObserver(&observer, name, [&posted, name](const QVariant &) {
                posted.append(QString::fromLatin1(name));
            });

        auto *quick = new QuickEarnViewController();
        auto *mine = new MyTaskViewController();
        DoTaskViewController *screen = open({quick, mine, new ViewController()});
        screen->uploadImagesView()->appendEntry(QUrl(), solid());
        screen->postTaskAction();
        QTRY_COMPARE(f.nav->topViewController(), mine);
        QCOMPARE(posted, QStringList{"UpdateMyTaskListNotification"});
        QCOMPARE(windowToasts(), QStringList{"提交成功"});

        posted.clear();
        ViewFeedback::window()->clearRecord();
        auto *list = new QuickEarnViewController();
        screen = open({list, new ViewController()});
        screen->uploadImagesView()->appendEntry(QUrl(), solid());
        screen->postTaskAction();
        QTRY_COMPARE(f.nav->topViewController(), list);
        QCOMPARE(posted, QStringList{"JumpToMyTaskListNotification"});

        posted.clear();
        screen = open({new ViewController()});
        screen->uploadImagesView()->appendEntry(QUrl(), solid());
        screen->postTaskAction();
        QTRY_COMPARE_WITH_TIMEOUT(windowToasts(), QStringList{"提交成功"}, test::kUploadWithinMs);
        QCOMPARE(f.nav->topViewController(), screen);
        QVERIFY(posted.isEmpty());
    }

    void refusalCameraAndViewer()
    {
        setDetail(0);
        DoTaskViewController *screen = open();
        m_library.refuse = true;
        screen->actionSheetClickedButtonAtIndex(1);
        QVERIFY(!presentedBrowser());
        QCOMPARE(f.app->window()->alerts().size(), 1);
        QCOMPARE(f.app->window()->alerts().constFirst()->message(),
                 QStringLiteral("访问相册失败，请在设置->隐私->相册中打开访问权限"));
        f.app->window()->alerts().constFirst()->clickButtonAtIndex(0);

        // Without a camera "拍照" opens the album picker.
        m_library.refuse = false;
        screen->actionSheetClickedButtonAtIndex(0);
        QVERIFY(presentedBrowser());
        QVERIFY(m_picker.requests.isEmpty());
        presentedBrowser()->doneButtonPressed();
        QTRY_VERIFY(!presentedBrowser());

        screen->uploadImagesView()->appendEntry(QUrl(), solid());
        // A tap on a photo opens the viewer on it, without selection or grid.
        screen->uploadImagesView()->appendEntry(QUrl(), solid());
        screen->uploadImagesView()->tileTapped(1);
        PVPhotoBrowser *viewer = presentedBrowser();
        QVERIFY(viewer);
        QCOMPARE(viewer->currentIndex(), 1);
        QVERIFY(!viewer->grid());
        QCOMPARE(viewer->title(), QStringLiteral("2 of 2"));
        QVERIFY(!viewer->photoIsSelectedAtIndex(0));
        viewer->doneButtonPressed();
        QTRY_VERIFY(!presentedBrowser());
        QCOMPARE(screen->uploadImagesView()->count(), 2);
        QVERIFY(m_library.lookups.isEmpty()); // the viewer looks nothing up
    }

    // "拍照" with a camera goes to the image picker, editing off: a cancel adds nothing; a shot joins
    // the grid as taken, without address, counts against the album's ten, is not looked up again
    // and goes up as its own part.
    void cameraShotsJoinTheSubmission()
    {
        setDetail(0);
        DoTaskViewController *screen = open();
        DoTaskUploadImagesView *grid = screen->uploadImagesView();
        m_picker.cameraAvailable = true;
        screen->actionSheetClickedButtonAtIndex(0);
        QCOMPARE(m_picker.requests.size(), 1);
        QCOMPARE(m_picker.requests.constFirst().source, ImagePicker::SourceType::Camera);
        QVERIFY(!m_picker.requests.constFirst().allowsEditing);
        QVERIFY(!presentedBrowser());
        QVERIFY(m_picker.cancel());
        QCOMPARE(grid->count(), 0);

        screen->actionSheetClickedButtonAtIndex(0);
        QVERIFY(m_picker.answer(solid(1500, 2000)));
        QCOMPARE(grid->count(), 1);
        QVERIFY(grid->entries().constFirst().url.isEmpty());
        QCOMPARE(grid->entries().constFirst().image.size(), QSize(1500, 2000));
        QCOMPARE(grid->tiles().size(), 2); // the shot and the add tile

        m_library.assets = {asset(1)};
        screen->actionSheetClickedButtonAtIndex(1);
        PVPhotoBrowser *browser = presentedBrowser();
        QVERIFY(browser);
        QCOMPARE(browser->currentSelectedCounts(), 1);
        QVERIFY(browser->toggleSelection(false, 0));
        m_library.lookups.clear(); // the browser's own page loads
        browser->doneButtonPressed();
        QCOMPARE(m_library.lookups.size(), 1);
        m_library.answer(asset(1));
        QTRY_VERIFY(!presentedBrowser());
        QCOMPARE(grid->count(), 2);
        QCOMPARE(grid->entries().constFirst().image.size(), QSize(1500, 2000));

        screen->postTaskAction();
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("microjob/regi/submit/photo"), 1,
                                  test::kUploadWithinMs);
        QList<QSize> sizes;
        // The request list is a temporary: keep the parts before walking them.
        const QList<fake::RecordedPart> parts = f.server->requestsTo("microjob/regi/submit/photo").constFirst().parts;
        for (const fake::RecordedPart &part : parts)
            if (!part.fileName.isEmpty())
                sizes.append(QImage::fromData(part.body, "JPEG").size());
        QCOMPARE(sizes, (QList<QSize>{QSize(1500, 2000), QSize(16, 16)}));
    }

    // This machine's camera is a setting: off, "拍照" opens the album; on, a picture-file dialog in
    // the window's pop-up slot, whose file is the photo as taken (turned by its EXIF tag, full size).
    void desktopCameraIsAFileDialog()
    {
        services::setImagePicker(nullptr);
        setDetail(0);
        DoTaskViewController *screen = open();
        DoTaskUploadImagesView *grid = screen->uploadImagesView();
        qputenv("KELO_CAMERA", "off");
        screen->actionSheetClickedButtonAtIndex(0);
        QVERIFY(presentedBrowser());
        QVERIFY(f.app->window()->popups().isEmpty());
        presentedBrowser()->doneButtonPressed();
        QTRY_VERIFY(!presentedBrowser());

        qputenv("KELO_CAMERA", "on");
        screen->actionSheetClickedButtonAtIndex(0);
        QVERIFY(!presentedBrowser());
        auto *camera = qobject_cast<CameraPopup *>(f.app->window()->currentPopup());
        QVERIFY(camera);
        camera->cancelAction();
        QTRY_VERIFY(f.app->window()->popups().isEmpty());
        QCOMPARE(grid->count(), 0);

        screen->actionSheetClickedButtonAtIndex(0);
        camera = qobject_cast<CameraPopup *>(f.app->window()->currentPopup());
        QVERIFY(camera);
        QTemporaryDir dir;
        const QString file = writeTurnedJpeg(dir.filePath("shot.jpg"), halvesPicture(1600, 1200), 6);
        camera->fileChosen(QUrl::fromLocalFile(file));
        QTRY_COMPARE(grid->count(), 1);
        QCOMPARE(grid->entries().constFirst().image.size(), QSize(1200, 1600));
        QVERIFY(grid->entries().constFirst().url.isEmpty());
        QVERIFY(f.app->window()->popups().isEmpty());

        // A 48 MP shot, past Qt's reader limit, comes in at a capped size rather than not at all.
        screen->actionSheetClickedButtonAtIndex(0);
        camera = qobject_cast<CameraPopup *>(f.app->window()->currentPopup());
        QVERIFY(camera);
        camera->fileChosen(QUrl::fromLocalFile(writeBytes(dir.filePath("large.jpg"), jpegClaiming(8000, 6000))));
        QTRY_COMPARE(grid->count(), 2);
        QCOMPARE(grid->entries().constLast().image.size(), QSize(4000, 3000));

        // A file that is no picture is a failure the student is told of, not a silent cancel.
        screen->actionSheetClickedButtonAtIndex(0);
        camera = qobject_cast<CameraPopup *>(f.app->window()->currentPopup());
        QVERIFY(camera);
        camera->fileChosen(QUrl::fromLocalFile(writeBytes(dir.filePath("notes.jpg"), "no picture")));
        QTRY_VERIFY(f.app->window()->popups().isEmpty());
        QCOMPARE(windowToasts(), QStringList{"无法读取这张图片"});
        QCOMPARE(grid->count(), 2);
    }

    // The camera in the app's window with the setting on, as a student reaches it: the add tile,
    // "拍照", and the picture-file dialog drawn over the black camera screen; closing it is a
    // cancelled camera and the app goes on. Qt's own dialog is made of QML modules: one missing made
    // no dialog and the app died as it opened, so the modules are looked for first and, missing,
    // there is no camera ("拍照" opens the album, as with the setting off).
    void cameraDialogDrawsInTheWindow()
    {
        QQmlApplicationEngine engine;
        QQuickWindow *window = nullptr;
        const auto restore = qScopeGuard([&] { DesktopImagePicker::findCameraModules(engine.importPathList()); });
        QQuickItem *cancel = openCameraDialog(engine, window);
        QVERIFY(cancel);
        auto *screen = f.top<DoTaskViewController>();
        QVERIFY(screen);
        // The dialog is drawn over the black of the camera screen (its title bar, folder and buttons
        // light).
        const auto lightPixels = [&] {
            const QImage shot = window->grabWindow();
            int light = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    light += shot.pixelColor(x, y).lightness() > 200;
            return light;
        };
        QTRY_VERIFY_WITH_TIMEOUT(lightPixels() > 5000, 10000);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(cancel));
        QTRY_VERIFY(f.app->window()->popups().isEmpty());
        QCOMPARE(screen->uploadImagesView()->count(), 0);
        QVERIFY(windowToasts().isEmpty());

        // The app goes on: the same tile opens the sheet and the album.
        QVERIFY(tapItem(window, QStringLiteral("uploadAddTile")));
        QVERIFY(tapItem(window, QStringLiteral("sheetButton1")));
        QTRY_VERIFY(presentedBrowser());
        presentedBrowser()->doneButtonPressed();
        QTRY_VERIFY(!presentedBrowser());

        // Without the dialog's modules there is no camera.
        QVERIFY(DesktopImagePicker::findCameraModules({QStringLiteral("qrc:/qt/qml")}).contains(QStringLiteral("Qt.labs.folderlistmodel")));
        QVERIFY(!services::imagePicker()->isSourceTypeAvailable(ImagePicker::SourceType::Camera));
        QVERIFY(tapItem(window, QStringLiteral("uploadAddTile")));
        QVERIFY(tapItem(window, QStringLiteral("sheetButton0")));
        QTRY_VERIFY(presentedBrowser());
        QVERIFY(f.app->window()->popups().isEmpty());
        presentedBrowser()->doneButtonPressed();
        QTRY_VERIFY(!presentedBrowser());
    }

    void pickerMarkTakesOneTapOfADoubleTap_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("selected"); // at the end
        QTest::newRow("double tap, 80 ms") << 80 << true;
        QTest::newRow("double tap, 160 ms") << 160 << true;
        QTest::newRow("double tap, 300 ms") << 300 << true;
        QTest::newRow("two taps, 450 ms") << 450 << false;
    }

    // The album picker's select mark turns on touch-down: a double tap on it selects the photo once
    // (the second press is dropped), and two taps past the double-click interval select it and
    // take it back. Through the app's window, with the taps' events stamped.
    void pickerMarkTakesOneTapOfADoubleTap()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, selected);
        setDetail(0);
        QQmlApplicationEngine engine;
        QQuickWindow *window = loadInWindow(engine, "Kelo.Frame", "WindowView {}");
        QVERIFY(window);
        DoTaskViewController *screen = open();
        // An album of two photos whose thumbnails come (the mark shows on a photo shown).
        QTemporaryDir pictures;
        for (int i = 0; i < 2; ++i)
            writePicture(pictures.filePath(QStringLiteral("p%1.jpg").arg(i)), 160, 120, i * 60);
        LocalPhotoLibrary album(pictures.path());
        PhotoLibrary::install(&album);
        const auto restore = qScopeGuard([&] { PhotoLibrary::install(&m_library); });
        QVERIFY(tapItem(window, QStringLiteral("uploadAddTile")));
        QVERIFY(tapItem(window, QStringLiteral("sheetButton1")));
        QTRY_VERIFY(presentedBrowser());
        PVPhotoBrowser *browser = presentedBrowser();
        // The first photo's mark, at rest where the picker's grid shows it.
        QQuickItem *mark = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                mark = nullptr;
                for (QQuickItem *m : findAllItems(window->contentItem(), QStringLiteral("gridSelectButton")))
                    if (m->isVisible() && m->parentItem()->property("index").toInt() == 0)
                        mark = m;
                return mark && windowAtRest(window);
            }(),
            10000);
        QVERIFY(!browser->photoIsSelectedAtIndex(0));
        tapsStamped(window, centreOf(mark), {0, gapMs}, [&](int) {
            QTRY_VERIFY(browser->photoIsSelectedAtIndex(0));
            QCOMPARE(screen->uploadImagesView()->count(), 1);
        });
        QTRY_VERIFY(windowAtRest(window));
        QCOMPARE(browser->photoIsSelectedAtIndex(0), selected);
        QCOMPARE(screen->uploadImagesView()->count(), selected ? 1 : 0);
    }

    // The camera's dialog speaks the app's language and keeps each file's texts apart on a
    // phone-wide window. Every text of the dialog's own (title, labels, buttons, the filter) is
    // Chinese, with nothing loaded by the test: the app loads Qt's catalogs as the camera is made.
    // What names the folder and its files is the student's. In each file's row, the name
    // (a long one too), the size and the date are drawn side by side, never over one another nor
    // past the row.
    void cameraDialogSpeaksChineseAndKeepsItsRowsApart()
    {
        // The dialog opens in the current folder: one with a long name, a short one and a folder.
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("旅行")));
        const QStringList files{QStringLiteral("a.jpg"),
                                QStringLiteral("IMG_20261214_153012_holiday_at_the_seaside_with_friends.jpg")};
        for (const QString &name : files)
            QVERIFY(solid(1200, 900).save(folder.filePath(name)));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });

        QQmlApplicationEngine engine;
        QQuickWindow *window = nullptr;
        const auto restore = qScopeGuard([&] { DesktopImagePicker::findCameraModules(engine.importPathList()); });
        QQuickItem *cancel = openCameraDialog(engine, window);
        QVERIFY(cancel);
        // The dialog: the pop-up Qt put over the window, holding the cancel button.
        QQuickItem *dialog = cancel;
        while (dialog->parentItem() && !dialog->parentItem()->inherits("QQuickOverlay"))
            dialog = dialog->parentItem();
        const auto within = [](QQuickItem *item, const char *className) {
            for (; item; item = item->parentItem())
                if (item->inherits(className))
                    return item;
            return static_cast<QQuickItem *>(nullptr);
        };
        const auto shownTexts = [](QQuickItem *root) {
            QList<QQuickItem *> texts;
            std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
                if (!item->isVisible() || item->opacity() == 0)
                    return;
                if ((item->inherits("QQuickText") || item->inherits("QQuickTextInput"))
                    && !item->property("text").toString().isEmpty())
                    texts << item;
                for (QQuickItem *child : item->childItems())
                    walk(child);
            };
            walk(root);
            return texts;
        };
        // Every file is listed.
        QList<QQuickItem *> rows;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                rows.clear();
                for (QQuickItem *text : shownTexts(dialog))
                    if (QQuickItem *row = within(text, "QQuickFileDialogDelegate"); row && !rows.contains(row))
                        rows << row;
                return rows.size() == files.size() + 1;
            }(),
            10000);

        const QRegularExpression han(QStringLiteral("\\p{Han}"));
        for (QQuickItem *text : shownTexts(dialog)) {
            if (within(text, "QQuickFileDialogDelegate") || within(text, "QQuickFolderBreadcrumbBar"))
                continue;
            const QString shown = text->property("text").toString();
            QVERIFY2(shown.contains(han), qPrintable(shown));
        }

        // Where a text is drawn in the window: its glyphs' box within the item, by its alignment.
        const auto drawnRect = [](QQuickItem *text) {
            const qreal width = qMin(text->property("contentWidth").toReal(), text->width());
            const qreal height = qMin(text->property("contentHeight").toReal(), text->height());
            qreal x = 0;
            const int align = text->property("effectiveHorizontalAlignment").toInt();
            if (align & Qt::AlignRight)
                x = text->width() - width;
            else if (align & Qt::AlignHCenter)
                x = (text->width() - width) / 2;
            return text->mapRectToScene(QRectF(x, 0, width, height));
        };
        for (QQuickItem *row : std::as_const(rows)) {
            const QRectF rowRect = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            QList<QQuickItem *> texts;
            for (QQuickItem *text : shownTexts(row))
                texts << text;
            QVERIFY(texts.size() >= 3); // the name, the size and the date
            for (int i = 0; i < texts.size(); ++i) {
                const QRectF a = drawnRect(texts.at(i));
                QVERIFY2(rowRect.contains(a), qPrintable(texts.at(i)->property("text").toString()));
                for (int j = i + 1; j < texts.size(); ++j)
                    QVERIFY2(!a.intersects(drawnRect(texts.at(j))),
                             qPrintable(texts.at(i)->property("text").toString() + " / "
                                        + texts.at(j)->property("text").toString()));
            }
        }
        // The rows still answer to the dialog: the file tapped and opened is the photo taken.
        QQuickItem *small = nullptr;
        for (QQuickItem *row : std::as_const(rows))
            if (row->property("fileName").toString() == files.constFirst())
                small = row;
        QVERIFY(small);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(small));
        QQuickItem *openButton = buttonWithText(dialog, QStringLiteral("打开"));
        QVERIFY(openButton);
        QTRY_VERIFY(openButton->isEnabled());
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(openButton));
        QTRY_VERIFY(f.app->window()->popups().isEmpty());
        QTRY_COMPARE(f.top<DoTaskViewController>()->uploadImagesView()->count(), 1);
    }
};

QTEST_MAIN(tst_DoTask)
#include "tst_DoTask.moc"
