// The photo stand-ins (pictures folder, downloads), the photo record against the fake server,
// the zooming page, the browser's paging, controls and grid, and the selection rule.
#include "BlankPng.h"
#include "FakeServer.h"
#include "ExifJpeg.h"
#include "PhotoFixtures.h"
#include "QuickSupport.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Window.h"
#include "base/ScreenClock.h"
#include "widgets/ProgressHUD.h"
#include "photobrowser/PVCaptionView.h"
#include "photobrowser/PVGridCell.h"
#include "photobrowser/PVGridViewController.h"
#include "photobrowser/PVZoomingScrollView.h"
#include "imagecache/RemoteImageCache.h"
#include "photos/CameraPopup.h"
#include "photos/ImageDownloadCap.h"
#include "photos/PhotoImageStore.h"
#include "photos/PhotoLibrary.h"
#include "photos/RemoteImageLoader.h"
#include "base/PlatformServices.h"
#include "services/RecordingServices.h"
#include "widgets/ViewFeedback.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <sys/stat.h>

using namespace kelo;
using namespace kelo::test;
using kelo::fake::Fault;

namespace {

// Counts the photo notices while it lives.
struct NoticeLog : QObject {
    QList<QObject *> ended;
    QList<double> progress;
    NoticeLog()
    {
        NotificationCenter::defaultCenter()->addObserver(this, PVPHOTO_LOADING_DID_END_NOTIFICATION,
                                                         [this](const QVariant &o) { ended.append(o.value<QObject *>()); });
        NotificationCenter::defaultCenter()->addObserver(this, PVPHOTO_PROGRESS_NOTIFICATION, [this](const QVariant &o) {
            progress.append(o.toMap().value(QStringLiteral("progress")).toDouble());
        });
    }
};

// An HTTP/1.0 server that sends one image without Content-Length and closes.
struct NoLengthServer : QTcpServer {
    QByteArray body = jpegBytes(64, 48);
    NoLengthServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\nConnection: close\r\n\r\n");
                socket->write(body);
                socket->disconnectFromHost();
            });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/p.jpg").arg(serverPort())); }
};

} // namespace

class tst_PhotoBrowser : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<AppDelegate> m_app;
    std::unique_ptr<LocalPhotoLibrary> m_library;
    ManualScreenClock m_clock;

    // The browser as the root of a stack shown in the window (as presented).
    PVPhotoBrowser *show(PVPhotoBrowser *browser)
    {
        m_app->window()->setRootViewController(new NavigationController(browser));
        return browser;
    }
    static double pageWidth(PVPhotoBrowser *b) { return b->frameForPagingScrollView().width(); }
    // The browser's own view in a 375 × 667 window, taking that window's real mouse events.
    static QQuickWindow *drawBrowser(QQmlApplicationEngine &engine, PVPhotoBrowser *browser)
    {
        PhotoImageProvider::install(&engine);
        engine.rootContext()->setContextProperty(QStringLiteral("testBrowser"), browser);
        return loadInWindow(engine, "Kelo.Tasks", "PVPhotoBrowser { anchors.fill: parent; controller: testBrowser }");
    }

    // Three photos (pages 395 points apart) drawn in the window and at rest on page `from`: the
    // viewer, or the picker's pages opened from a thumbnail of its grid. Null paging if they never
    // come to rest there.
    struct Pages {
        std::unique_ptr<ImagesDelegate> delegate;
        PVPhotoBrowser *browser = nullptr;
        QQuickItem *paging = nullptr;
        QQuickWindow *window = nullptr;
    };
    Pages openPages(QQmlApplicationEngine &engine, bool picker, int from)
    {
        using D = PVPhotoBrowserDelegate;
        Pages p;
        p.delegate = std::make_unique<ImagesDelegate>(
            3, picker ? D::ThumbPhotoAtIndex | D::IsPhotoSelectedAtIndex | D::PhotoAtIndexSelectedChanged : 0);
        p.browser = new PVPhotoBrowser(p.delegate.get(), p.delegate.get());
        p.browser->displaySelectionButtons = picker;
        p.browser->setStartOnGrid(picker);
        show(p.browser);
        p.window = drawBrowser(engine, p.browser);
        if (!p.window)
            return p;
        if (picker) {
            if (!p.browser->grid())
                return p;
            p.browser->grid()->didSelectItem(from); // a thumbnail's tap opens its page
            m_clock.advance(300);                   // the grid's slide out ends
        } else {
            p.browser->setCurrentPhotoIndex(from);
        }
        QQuickItem *paging = findItem(p.window->contentItem(), QStringLiteral("pagingScrollView"));
        // The grid has slid away and the page is in place.
        if (paging && QTest::qWaitFor([&] { return paging->y() == 0 && paging->property("contentX").toDouble() == from * 395.0; }, 5000)
            && p.browser->currentIndex() == from)
            p.paging = paging;
        return p;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = startFakeServer();
        m_app = std::make_unique<AppDelegate>();
        m_library = std::make_unique<LocalPhotoLibrary>(m_dir->filePath(QStringLiteral("pictures")));
        PhotoLibrary::install(m_library.get());
        ScreenClock::install(&m_clock);
    }
    void cleanup()
    {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenClock::install(nullptr);
        PhotoLibrary::install(nullptr);
        m_library.reset();
        m_server.reset();
        m_dir.reset();
        RemoteImageLoader::shared()->clearMemory();
    }

    // ------------------------------------------------------------ the pictures folder

    void libraryListsOldestFirstEachFileOnceAndRefuses()
    {
        const QString root = m_library->folder();
        writePicture(root + "/a.jpg", 40, 30, 30);
        writePicture(root + "/b.png", 40, 30, 60, "PNG");
        QFile::copy(root + "/a.jpg", root + "/notes.txt"); // not an image by name, but Qt can read it
        QFile text(root + "/readme.md");
        text.open(QIODevice::WriteOnly);
        text.write("no picture");
        text.close();
        writePicture(root + "/相册/c.jpg", 40, 30, 10);
        QFile::link(root + "/a.jpg", root + "/相册/link.jpg"); // the same file from a second album
        QDir().mkpath(root + "/空");
        // A FIFO, and a link to one from an album: never opened (opening one waits for a writer).
        QVERIFY(::mkfifo(QFile::encodeName(root + "/pipe.jpg").constData(), 0600) == 0);
        QFile::link(root + "/pipe.jpg", root + "/相册/pipe-link.jpg");

        QList<QUrl> listed;
        bool refused = false;
        m_library->enumerateAssets(this, [&](const QList<QUrl> &a) { listed = a; }, [&] { refused = true; });
        QTRY_VERIFY(!listed.isEmpty());
        QVERIFY(!refused);
        QStringList ids;
        for (const QUrl &url : listed)
            ids << PhotoLibrary::relativePathOfUrl(url);
        QCOMPARE(ids, (QStringList{"b.png", "a.jpg", "notes.txt", "相册/c.jpg"}));

        m_library->setAccessDenied(true);
        m_library->enumerateAssets(this, [&](const QList<QUrl> &) { QFAIL("listed while denied"); }, [&] { refused = true; });
        QTRY_VERIFY(refused);
        refused = false;
        LocalPhotoLibrary missing(m_dir->filePath("none"));
        missing.enumerateAssets(this, [&](const QList<QUrl> &) { QFAIL("listed without folder"); }, [&] { refused = true; });
        QTRY_VERIFY(refused);
    }

    void libraryResolvesOnlyImagesInsideTheFolder_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("resolves");
        QTest::newRow("inside") << "album/p.jpg" << true;
        QTest::newRow("parent") << "../outside.jpg" << false;
        QTest::newRow("parent via album") << "album/../../outside.jpg" << false;
        QTest::newRow("absolute") << "ABSOLUTE" << false;
        QTest::newRow("link out") << "album/out.jpg" << false;
        QTest::newRow("missing") << "album/none.jpg" << false;
        QTest::newRow("folder") << "album" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("FIFO") << "album/pipe.jpg" << false;
        QTest::newRow("link to a FIFO") << "album/pipe-link.jpg" << false;
    }
    void libraryResolvesOnlyImagesInsideTheFolder()
    {
        QFETCH(QString, id);
        QFETCH(bool, resolves);
        const QString outside = writePicture(m_dir->filePath("outside.jpg"), 20, 20);
        writePicture(m_library->folder() + "/album/p.jpg", 20, 20);
        QFile::link(outside, m_library->folder() + "/album/out.jpg");
        QVERIFY(::mkfifo(QFile::encodeName(m_dir->filePath("pipe.jpg")).constData(), 0600) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(m_library->folder() + "/album/pipe.jpg").constData(), 0600) == 0);
        QFile::link(m_dir->filePath("pipe.jpg"), m_library->folder() + "/album/pipe-link.jpg");
        if (id == "ABSOLUTE")
            id = outside;
        const QUrl url = PhotoLibrary::urlForRelativePath(id);
        QCOMPARE(!m_library->pathForUrl(url).isEmpty(), resolves);
        int answers = 0;
        bool found = false;
        m_library->assetForUrl(url, this, [&](bool f, const QImage &) { found = f; ++answers; }, [&] { ++answers; });
        QTRY_COMPARE(answers, 1);
        QCOMPARE(found, resolves);
    }

    void decodesFitTheScreenAndThumbnailsTheirCell()
    {
        const QString big = writePicture(m_library->folder() + "/big.jpg", 4000, 3000);
        const QString small = writePicture(m_library->folder() + "/small.jpg", 200, 100);
        QCOMPARE(PhotoLibrary::decodeFullScreen(big).size(), QSize(750, 562));
        QCOMPARE(PhotoLibrary::decodeFullScreen(small).size(), QSize(200, 100)); // never enlarged
        QImage thumb;
        m_library->thumbnail(PhotoLibrary::urlForRelativePath("big.jpg"), QSize(248, 248), this,
                             [&](const QImage &image) { thumb = image; });
        QTRY_VERIFY(!thumb.isNull());
        QCOMPARE(thumb.size(), QSize(248, 186));
    }

    // Every decode is sized by the header before a pixel is read: a camera shot past Qt's reader
    // limit comes as taken at a capped size (halved, so JPEG reads it reduced), a full-screen decode
    // fits, and a picture read whole that has too many pixels (a PNG, which Qt reads row by row
    // even to scale it: a bomb of 30000 x 30000 holds a worker most of a minute) is refused unread.
    // A long phone screenshot is no bomb: it is read, fitted, whole. The full-screen road is the
    // library lookup the pickers use.
    void decodesAreCappedByTheirHeader_data()
    {
        QTest::addColumn<QString>("format"); // "blank png": a PNG made without its pixels
        QTest::addColumn<QSize>("claimed");
        QTest::addColumn<bool>("asTaken"); // the camera's road; else the full-screen one
        QTest::addColumn<QSize>("decoded"); // empty: refused
        QTest::newRow("48 MP shot as taken: halved") << "jpeg" << QSize(8000, 6000) << true << QSize(4000, 3000);
        QTest::newRow("108 MP shot as taken: quartered") << "jpeg" << QSize(12000, 9000) << true << QSize(3000, 2250);
        QTest::newRow("12 MP shot as taken: whole") << "jpeg" << QSize(4000, 3000) << true << QSize(4000, 3000);
        QTest::newRow("48 MP shot full screen") << "jpeg" << QSize(8000, 6000) << false << QSize(750, 562);
        QTest::newRow("long screenshot full screen") << "png" << QSize(1080, 19000) << false << QSize(75, 1334);
        QTest::newRow("long screenshot as taken: quartered") << "png" << QSize(1080, 19000) << true << QSize(270, 4750);
        QTest::newRow("PNG under the cap full screen") << "png" << QSize(3000, 2000) << false << QSize(750, 500);
        QTest::newRow("PNG past the cap as taken") << "blank png" << QSize(12000, 9000) << true << QSize();
        QTest::newRow("PNG past the cap full screen") << "blank png" << QSize(12000, 9000) << false << QSize();
        QTest::newRow("PNG bomb full screen") << "blank png" << QSize(30000, 30000) << false << QSize();
    }
    void decodesAreCappedByTheirHeader()
    {
        QFETCH(QString, format);
        QFETCH(QSize, claimed);
        QFETCH(bool, asTaken);
        QFETCH(QSize, decoded);
        const QString folder = m_library->folder();
        const QString path = format == "png"   ? writeLargePng(folder + "/p.png", claimed.width(), claimed.height())
                             : format == "jpeg" ? writeBytes(folder + "/p.jpg", jpegClaiming(claimed.width(), claimed.height()))
                                                : writeBytes(folder + "/p.png", fake::blankPng(claimed.width(), claimed.height()));
        QImage image;
        if (asTaken) {
            image = CameraPopup::imageAsTaken(path);
        } else {
            bool answered = false;
            m_library->assetForUrl(PhotoLibrary::urlForRelativePath(QFileInfo(path).fileName()), this,
                                   [&](bool found, const QImage &i) {
                                       QVERIFY(found);
                                       image = i;
                                       answered = true;
                                   },
                                   [] { QFAIL("refused"); });
            QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
        }
        QCOMPARE(image.isNull(), decoded.isEmpty());
        if (!decoded.isEmpty())
            QCOMPARE(image.size(), decoded);
    }

    // A camera photo stored on its side comes back from the lookup turned upright by its EXIF
    // tag, fitted after the turn (so the long side is the height), never enlarged.
    void lookupTurnsByExifAndFits_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QString>("redAt"); // where the stored left half ends up
        QTest::newRow("upright") << QSize(1600, 800) << 1 << QSize(750, 375) << "left";
        QTest::newRow("upside down") << QSize(1600, 800) << 3 << QSize(750, 375) << "right";
        QTest::newRow("quarter clockwise") << QSize(1600, 800) << 6 << QSize(667, 1334) << "top";
        QTest::newRow("quarter anticlockwise") << QSize(1600, 800) << 8 << QSize(667, 1334) << "bottom";
        QTest::newRow("small, turned, not enlarged") << QSize(300, 200) << 6 << QSize(200, 300) << "top";
    }
    void lookupTurnsByExifAndFits()
    {
        QFETCH(QSize, stored);
        QFETCH(int, orientation);
        QFETCH(QSize, shown);
        QFETCH(QString, redAt);
        QDir().mkpath(m_library->folder());
        QVERIFY(!writeTurnedJpeg(m_library->folder() + "/camera.jpg", halvesPicture(stored.width(), stored.height()),
                                 quint16(orientation)).isEmpty());
        QImage image;
        bool found = false;
        m_library->assetForUrl(PhotoLibrary::urlForRelativePath("camera.jpg"), this,
                               [&](bool f, const QImage &i) { found = f; image = i; }, [] { QFAIL("refused"); });
        QTRY_VERIFY(found);
        QCOMPARE(image.size(), shown);
        const int w = image.width(), h = image.height();
        const QMap<QString, QPoint> sides{{"left", {4, h / 2}}, {"right", {w - 5, h / 2}},
                                          {"top", {w / 2, 4}},  {"bottom", {w / 2, h - 5}}};
        const QMap<QString, QString> opposite{{"left", "right"}, {"right", "left"}, {"top", "bottom"}, {"bottom", "top"}};
        const auto isRed = [&](const QString &side) {
            const QColor c = image.pixelColor(sides.value(side));
            return c.red() > 200 && c.blue() < 60;
        };
        const auto isBlue = [&](const QString &side) {
            const QColor c = image.pixelColor(sides.value(side));
            return c.blue() > 200 && c.red() < 60;
        };
        QVERIFY2(isRed(redAt), qPrintable(redAt));
        QVERIFY(isBlue(opposite.value(redAt)));
    }

    void cancelledThumbnailsAreNeitherDecodedNorAnswered()
    {
        writePicture(m_library->folder() + "/a.jpg", 800, 600);
        const QUrl url = PhotoLibrary::urlForRelativePath("a.jpg");
        QObject scrolledAway;
        QObject shown;
        int answered = 0;
        for (int i = 0; i < 20; ++i)
            m_library->thumbnail(url, QSize(100 + i, 100), &scrolledAway, [&](const QImage &) { ++answered; });
        m_library->cancelThumbnails(&scrolledAway);
        QImage image;
        m_library->thumbnail(url, QSize(64, 64), &shown, [&](const QImage &i) { image = i; });
        QTRY_VERIFY(!image.isNull());
        QCoreApplication::processEvents();
        QCOMPARE(answered, 0);
    }

    // ------------------------------------------------------------ the photo record

    void recordLoadsAndNotifiesOnALaterTurn()
    {
        QDir(m_dir->path()).mkpath("srv/images/upload");
        QFile file(m_dir->filePath("srv/images/upload/p.jpg"));
        file.open(QIODevice::WriteOnly);
        file.write(jpegBytes(320, 240));
        file.close();
        m_server->loadFixtures(m_dir->filePath("srv"));
        NoticeLog log;

        auto memory = PVPhoto::photoWithImage(QImage(10, 10, QImage::Format_RGB32));
        memory->loadUnderlyingImageAndNotify();
        QCOMPARE(log.ended.size(), 0); // never inside the call
        QTRY_COMPARE(log.ended.size(), 1);
        QVERIFY(!memory->underlyingImage().isNull());

        auto web = PVPhoto::photoWithURL(QUrl(m_server->baseUrl().toString() + "/upload/p.jpg"));
        web->loadUnderlyingImageAndNotify();
        web->loadUnderlyingImageAndNotify(); // while the first runs: nothing more
        QTRY_COMPARE_WITH_TIMEOUT(log.ended.size(), 2, kelo::test::kImageWithinMs);
        QTest::qWait(100);
        QCOMPARE(log.ended.size(), 2);
        QCOMPARE(web->underlyingImage().size(), QSize(320, 240));
        QVERIFY(!log.progress.isEmpty());
        QCOMPARE(log.progress.constLast(), 1.0);

        auto missing = PVPhoto::photoWithURL(QUrl(m_server->baseUrl().toString() + "/upload/none.jpg"));
        missing->loadUnderlyingImageAndNotify();
        QTRY_COMPARE_WITH_TIMEOUT(log.ended.size(), 3, kelo::test::kImageWithinMs);
        QVERIFY(missing->underlyingImage().isNull());
        QTest::qWait(100);
        QCOMPARE(log.ended.size(), 3);

        auto empty = PVPhoto::emptyPhoto();
        QVERIFY(empty->emptyImage());
        empty->loadUnderlyingImageAndNotify();
        QTRY_COMPARE(log.ended.size(), 4);
    }

    // Downloaded photos go through the same decode: turned by their EXIF tag, and a shot past the
    // reader limit read at a capped size instead of failing.
    void downloadsTurnByExifAndAreCappedByHeader()
    {
        const QString images = m_dir->filePath("srv/images/upload");
        QDir().mkpath(images);
        QVERIFY(!writeTurnedJpeg(images + "/turned.jpg", halvesPicture(160, 80), 6).isEmpty());
        writeBytes(images + "/big.jpg", jpegClaiming(8000, 6000));
        m_server->loadFixtures(m_dir->filePath("srv"));
        NoticeLog log;
        auto turned = PVPhoto::photoWithURL(QUrl(m_server->baseUrl().toString() + "/upload/turned.jpg"));
        auto big = PVPhoto::photoWithURL(QUrl(m_server->baseUrl().toString() + "/upload/big.jpg"));
        turned->loadUnderlyingImageAndNotify();
        big->loadUnderlyingImageAndNotify();
        QTRY_COMPARE_WITH_TIMEOUT(log.ended.size(), 2, kelo::test::kImageWithinMs);
        const QImage upright = turned->underlyingImage();
        QCOMPARE(upright.size(), QSize(80, 160));
        QVERIFY(upright.pixelColor(40, 4).red() > 200); // the stored left half is on top
        QVERIFY(upright.pixelColor(40, 155).blue() > 200);
        QCOMPARE(big->underlyingImage().size(), QSize(4000, 3000));
    }

    // A hostile image server (on a thread of its own, so it sends as fast as the app reads) cannot
    // fill the memory: an image reply whose length or received bytes pass the cap is cut, on the
    // browser's road and on QML's alike, and shows as a failure. The transfer never reads far ahead
    // of the cap, however the body is framed or packed, after a redirect too, and however many come
    // at once (Qt opens at most six connections to a host), so the process grows by at most about
    // twice the cap per connection. Each cut ends its transfer and frees its connection: the server
    // sees every one closed long before the body's end, and a plain picture asked for after them
    // comes.
    // An image whose header claims more pixels than may be decoded (a PNG of 2.6 MB that claims
    // 30000 x 30000, most of a minute on QML's one image thread) is refused before anything decodes
    // it, on the browser's road and on QML's alike; QML's image then moves on to its fallback.
    void imagesThatClaimTooManyPixelsAreRefusedUnread_data()
    {
        QTest::addColumn<bool>("qml");
        QTest::newRow("browser") << false;
        QTest::newRow("QML image with a fallback") << true;
    }
    void imagesThatClaimTooManyPixelsAreRefusedUnread()
    {
        QFETCH(bool, qml);
        m_server->setImage("/upload/logo/bomb.png", fake::blankPng(30000, 30000));
        m_server->setImage("/upload/logo/plain.png", fake::blankPng(40, 40));
        const QString base = m_server->baseUrl().toString();
        const QUrl bomb(base + "/upload/logo/bomb.png");
        const QUrl plain(base + "/upload/logo/plain.png");
        if (qml) {
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            QVERIFY(RemoteImageCache::install(&engine, m_dir->filePath("imagecache")));
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nimport Kelo.Frame\nRemoteImage { sourceSize: Qt.size(120, 120) }", QUrl());
            std::unique_ptr<QObject> image(component.create());
            QVERIFY2(image, qPrintable(component.errorString()));
            image->setProperty("sources", QVariantList{bomb.toString(), plain.toString()});
            QTRY_COMPARE_WITH_TIMEOUT(image->property("currentSource").toString(), plain.toString(), kelo::test::kImageWithinMs);
            QTRY_COMPARE_WITH_TIMEOUT(image->property("status").toInt(), 1, kelo::test::kImageWithinMs); // Image.Ready
            QCOMPARE(image->property("sourceSize").toSize(), QSize(120, 120));
        } else {
            NoticeLog log;
            auto photo = PVPhoto::photoWithURL(bomb);
            photo->loadUnderlyingImageAndNotify();
            QTRY_COMPARE_WITH_TIMEOUT(log.ended.size(), 1, kelo::test::kImageWithinMs);
            QVERIFY(photo->underlyingImage().isNull());
            auto small = PVPhoto::photoWithURL(plain);
            small->loadUnderlyingImageAndNotify();
            QTRY_COMPARE_WITH_TIMEOUT(log.ended.size(), 2, kelo::test::kImageWithinMs);
            QCOMPARE(small->underlyingImage().size(), QSize(40, 40));
        }
    }

    void downloadWithoutLengthPostsNoProgress()
    {
        NoLengthServer server;
        NoticeLog log;
        auto photo = PVPhoto::photoWithURL(server.url());
        photo->loadUnderlyingImageAndNotify();
        QTRY_COMPARE_WITH_TIMEOUT(log.ended.size(), 1, kelo::test::kImageWithinMs);
        QVERIFY(!photo->underlyingImage().isNull());
        QVERIFY(log.progress.isEmpty());
    }

    void libraryAddressInCapitalsAndFiles()
    {
        writePicture(m_library->folder() + "/x.jpg", 1500, 2000);
        NoticeLog log;
        QUrl url = PhotoLibrary::urlForRelativePath("x.jpg");
        url.setScheme("ASSETS-LIBRARY");
        auto photo = PVPhoto::photoWithURL(QUrl(url.toString().replace("assets-library", "ASSETS-LIBRARY")));
        QVERIFY(PhotoLibrary::isAssetUrl(photo->photoURL()));
        photo->loadUnderlyingImageAndNotify();
        QTRY_COMPARE(log.ended.size(), 1);
        QCOMPARE(photo->underlyingImage().size(), QSize(750, 1000));

        auto file = PVPhoto::photoWithURL(QUrl::fromLocalFile(m_library->folder() + "/x.jpg"));
        file->loadUnderlyingImageAndNotify();
        QTRY_COMPARE(log.ended.size(), 2);
        QCOMPARE(file->underlyingImage().size(), QSize(750, 1000));
    }

    void cancelAndUnloadStopTheDownload()
    {
        QDir(m_dir->path()).mkpath("srv/images/upload");
        QFile f(m_dir->filePath("srv/images/upload/slow.jpg"));
        f.open(QIODevice::WriteOnly);
        f.write(jpegBytes(100, 100));
        f.close();
        m_server->loadFixtures(m_dir->filePath("srv"));
        m_server->setFault("/upload/slow.jpg", Fault::delay(300));
        NoticeLog log;
        const QUrl url(m_server->baseUrl().toString() + "/upload/slow.jpg");

        auto photo = PVPhoto::photoWithURL(url);
        photo->loadUnderlyingImageAndNotify();
        QVERIFY(photo->isLoading());
        photo->cancelAnyLoading();
        QVERIFY(!photo->isLoading());
        photo->loadUnderlyingImageAndNotify(); // a new download
        QTRY_COMPARE_WITH_TIMEOUT(log.ended.size(), 1, kelo::test::kImageWithinMs);
        QTest::qWait(400);
        QCOMPARE(log.ended.size(), 1); // the cancelled one posts nothing
        QVERIFY(!photo->underlyingImage().isNull());

        RemoteImageLoader::shared()->clearMemory();
        auto other = PVPhoto::photoWithURL(url);
        other->loadUnderlyingImageAndNotify();
        other->unloadUnderlyingImage();
        QTest::qWait(600);
        QCOMPARE(log.ended.size(), 1);
        QVERIFY(other->underlyingImage().isNull());
    }

    void loaderCacheIsBoundedAndClears()
    {
        RemoteImageLoader loader;
        loader.setMemoryLimitBytes(100 * 1024);
        NoLengthServer server;
        QImage got;
        loader.download(server.url(), this, {}, [&](const QImage &i) { got = i; });
        QTRY_VERIFY_WITH_TIMEOUT(!got.isNull(), kelo::test::kImageWithinMs);
        QCOMPARE(loader.memoryCount(), 1);
        QVERIFY(loader.memoryBytes() <= 100 * 1024);
        loader.clearMemory();
        QCOMPARE(loader.memoryCount(), 0);
        // A cancelled load answers nothing.
        bool answered = false;
        const int op = loader.download(server.url(), this, {}, [&](const QImage &) { answered = true; });
        loader.cancel(op);
        QTest::qWait(200);
        QVERIFY(!answered);
    }

    // A page left behind while its download waits for a decode worker: the decode is dropped,
    // neither answered nor kept in the cache in place of an image still wanted.
    void aDecodeOfAPageLeftBehindIsDropped()
    {
        RemoteImageLoader loader;
        NoLengthServer server;
        // Every worker a decode could run on is busy until the page has been left.
        QSemaphore busy;
        int held = 0;
        for (QThreadPool *pool : {PhotoLibrary::decodePool(), QThreadPool::globalInstance()}) {
            for (int i = 0; i < pool->maxThreadCount(); ++i, ++held)
                pool->start([&busy] { busy.acquire(); });
        }
        bool answered = false;
        const int op = loader.download(server.url(), this, {}, [&](const QImage &) { answered = true; });
        QTest::qWait(300); // downloaded, its decode queued behind the busy workers
        loader.cancel(op);
        busy.release(held);
        PhotoLibrary::decodePool()->waitForDone(5000);
        QThreadPool::globalInstance()->waitForDone(5000);
        QTest::qWait(100);
        QVERIFY(!answered);
        QCOMPARE(loader.memoryCount(), 0);
    }

    // ------------------------------------------------------------ the zooming page

    void zoomScales_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("initial");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<double>("doubleTapZoom");
        QTest::newRow("small stays") << QSize(200, 100) << QSizeF(320, 480) << 1.0 << 1.0 << QPointF(0, 0) << 2.0;
        QTest::newRow("same ratio") << QSize(640, 960) << QSizeF(320, 480) << 0.5 << 0.5 << QPointF(0, 0) << 1.75;
        QTest::newRow("fills") << QSize(1000, 1500) << QSizeF(320, 500) << 0.32 << 1.0 / 1.5 / 2 * 1.0 << QPointF(6.67, 0) << 1.66;
    }
    void zoomScales()
    {
        QFETCH(QSize, image);
        QFETCH(QSizeF, page);
        QFETCH(double, minimum);
        QFETCH(double, initial);
        QFETCH(QPointF, offset);
        QFETCH(double, doubleTapZoom);
        if (QByteArray(QTest::currentDataTag()) == "fills")
            initial = 500.0 / 1500.0;
        PVPhotoBrowser browser;
        browser.setZoomPhotosToFill(true);
        PVZoomingScrollView p(&browser);
        p.setFrame(QRectF(QPointF(), page));
        auto photo = PVPhoto::photoWithImage(QImage(image, QImage::Format_RGB32));
        photo->loadUnderlyingImageAndNotify();
        p.setPhoto(photo);
        QCOMPARE(p.minimumZoomScale(), minimum);
        QVERIFY(qAbs(p.zoomScale() - initial) < 1e-6);
        QCOMPARE(p.maximumZoomScale(), 3.0);
        QVERIFY(qAbs(p.contentOffset().x() - offset.x()) < 0.01);
        QVERIFY(qAbs(p.contentOffset().y() - offset.y()) < 0.01);
        // Double tap in, then out to the minimum.
        p.imageViewDoubleTapDetected(p.photoImageView(), QPointF(image.width() / 2.0, image.height() / 2.0));
        QVERIFY2(qAbs(p.zoomScale() - doubleTapZoom) < 1e-6, qPrintable(QString::number(p.zoomScale())));
        p.imageViewDoubleTapDetected(p.photoImageView(), QPointF(10, 10));
        QCOMPARE(p.zoomScale(), minimum);
    }

    void pageFailureRingAndVideo()
    {
        PVPhotoBrowser browser;
        PVZoomingScrollView p(&browser);
        p.setFrame(QRectF(0, 0, 320, 480));
        auto failing = PVPhoto::photoWithURL(QUrl("http://127.0.0.1:9/x.jpg"));
        p.setPhoto(failing);
        QVERIFY(p.ringVisible());
        // Progress of another photo does not move the ring; more than 1 shows a full ring.
        auto other = PVPhoto::photoWithImage(QImage(4, 4, QImage::Format_RGB32));
        NotificationCenter::defaultCenter()->postNotificationName(
            PVPHOTO_PROGRESS_NOTIFICATION, QVariantMap{{"progress", 0.5}, {"photo", QVariant::fromValue<QObject *>(other.data())}});
        QCoreApplication::processEvents();
        QCOMPARE(p.progress(), 0.0);
        NotificationCenter::defaultCenter()->postNotificationName(
            PVPHOTO_PROGRESS_NOTIFICATION, QVariantMap{{"progress", 1.2}, {"photo", QVariant::fromValue<QObject *>(failing.data())}});
        QCoreApplication::processEvents();
        QCOMPARE(p.progress(), 1.0);
        p.displayImageFailure();
        QVERIFY(p.failureVisible());
        QVERIFY(!p.ringVisible());

        PVZoomingScrollView blank(&browser);
        blank.setPhoto(PVPhoto::emptyPhoto());
        blank.displayImageFailure();
        QVERIFY(!blank.failureVisible()); // an empty image is not a failure

        PVZoomingScrollView video(&browser);
        video.setFrame(QRectF(0, 0, 320, 480));
        auto clip = PVPhoto::photoWithImage(QImage(640, 480, QImage::Format_RGB32));
        clip->setIsVideo(true);
        clip->loadUnderlyingImageAndNotify();
        video.setPhoto(clip);
        QCOMPARE(video.minimumZoomScale(), video.maximumZoomScale());
        const double zoom = video.zoomScale();
        video.imageViewDoubleTapDetected(video.photoImageView(), QPointF(5, 5));
        QCOMPARE(video.zoomScale(), zoom);
    }

    void singleTapTogglesAfterADelayUnlessADoubleTapFollows()
    {
        ImagesDelegate delegate(3);
        auto *browser = show(new PVPhotoBrowser(&delegate, &delegate));
        QVERIFY(!browser->areControlsHidden());
        PVZoomingScrollView *page = browser->visiblePages().constFirst();
        page->imageViewSingleTapDetected(page->photoImageView(), QPointF(1, 1));
        m_clock.advance(199);
        QVERIFY(!browser->areControlsHidden());
        m_clock.advance(1);
        QVERIFY(browser->areControlsHidden());
        page->imageViewSingleTapDetected(page->photoImageView(), QPointF(1, 1));
        page->imageViewDoubleTapDetected(page->photoImageView(), QPointF(1, 1));
        m_clock.advance(300);
        QVERIFY(browser->areControlsHidden()); // the toggle was cancelled
    }

    // ------------------------------------------------------------ the browser

    void currentPhotoIndexIsClamped_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("shown");
        QTest::newRow("fourth") << 7 << 3 << 3;
        QTest::newRow("beyond") << 7 << 9 << 6;
        QTest::newRow("at count") << 7 << 7 << 6;
        QTest::newRow("none") << 0 << 3 << 0;
        QTest::newRow("negative") << 7 << -2 << 0;
    }
    void currentPhotoIndexIsClamped()
    {
        QFETCH(int, count);
        QFETCH(int, asked);
        QFETCH(int, shown);
        ImagesDelegate delegate(count);
        auto *browser = new PVPhotoBrowser(&delegate, &delegate);
        browser->setCurrentPhotoIndex(asked);
        show(browser);
        QCOMPARE(browser->currentIndex(), shown);
        if (count == 0) {
            QVERIFY(browser->visiblePages().isEmpty()); // no photos tile no page
            QCOMPARE(browser->title(), QString());
        } else {
            QCOMPARE(browser->visiblePages().size(), 1);
            QCOMPARE(browser->visiblePages().constFirst()->index(), shown);
            QCOMPARE(browser->pagingOffsetX(), shown * pageWidth(browser));
        }
    }

    void neighbourAppearsOnlyOnceItsPhotoAreaShows()
    {
        ImagesDelegate delegate(3);
        auto *browser = show(new PVPhotoBrowser(&delegate, &delegate));
        browser->pagingScrollViewDidScroll(20);
        QCOMPARE(browser->visiblePages().size(), 1);
        browser->pagingScrollViewDidScroll(21);
        QCOMPARE(browser->visiblePages().size(), 2);
        browser->pagingScrollViewDidScroll(pageWidth(browser));
        QCOMPARE(browser->visiblePages().size(), 1);
        QCOMPARE(browser->currentIndex(), 1);
        QVERIFY(browser->recycledPageCount() <= 2);
        // Zero width: no page, no division.
        browser->setViewSize(0, 0);
        browser->pagingScrollViewDidScroll(50);
    }

    void pagingKeepsOnlyTheNeighboursLoaded()
    {
        ImagesDelegate delegate(10, PVPhotoBrowserDelegate::DidDisplayPhotoAtIndex);
        auto *browser = show(new PVPhotoBrowser(&delegate, &delegate));
        QTRY_COMPARE(browser->loadedIndexes(), (QList<int>{0, 1}));
        for (int i = 1; i <= 5; ++i) {
            browser->pagingScrollViewDidScroll(i * pageWidth(browser));
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(browser->loadedIndexes(), (QList<int>{4, 5, 6}));
        QCOMPARE(browser->cachedIndexes(), (QList<int>{4, 5, 6}));
        QCOMPARE(delegate.displayed, (QList<int>{0, 1, 2, 3, 4, 5}));
        browser->didReceiveMemoryWarning();
        QCOMPARE(browser->loadedIndexes(), (QList<int>{5}));
    }

    void doneFollowsTheGrid()
    {
        using D = PVPhotoBrowserDelegate;
        ImagesDelegate delegate(4, D::ThumbPhotoAtIndex | D::DidFinishModalPresentation);
        auto *browser = new PVPhotoBrowser(&delegate, &delegate);
        browser->setStartOnGrid(true);
        show(browser);
        QVERIFY(browser->grid());
        QCOMPARE(browser->title(), QStringLiteral("4 photos"));
        browser->grid()->didSelectItem(2);
        QVERIFY(!browser->grid());
        QCOMPARE(browser->currentIndex(), 2);
        browser->doneButtonPressed(); // from a page back to the grid
        QVERIFY(browser->grid());
        QCOMPARE(delegate.finished, 0);
        browser->doneButtonPressed(); // from the grid: finished
        QCOMPARE(delegate.finished, 1);

        ImagesDelegate pagesFirst(4, D::ThumbPhotoAtIndex);
        auto *second = show(new PVPhotoBrowser(&pagesFirst, &pagesFirst));
        second->showGrid(false);
        second->doneButtonPressed();
        QVERIFY(!second->grid());

        // Without a thumbnail answer there is no grid; without a finish answer it dismisses itself.
        ImagesDelegate plain(2);
        auto *holder = new ViewController();
        m_app->window()->setRootViewController(holder);
        auto *third = new PVPhotoBrowser(&plain, &plain);
        third->setStartOnGrid(true);
        third->presentFrom(holder, false);
        QVERIFY(!third->grid());
        QCOMPARE(m_app->window()->presentedViewControllers().size(), 1);
        third->doneButtonPressed();
        QCOMPARE(m_app->window()->presentedViewControllers().size(), 0);
        QVERIFY_THROWS_EXCEPTION(PVPhotoBrowserReuseException, third->presentFrom(holder, false));
    }

    void toolbarAndTitles()
    {
        ImagesDelegate one(1);
        auto *single = new PVPhotoBrowser(&one, &one);
        single->displayActionButton = false;
        show(single);
        QVERIFY(!single->toolbarInView());
        QCOMPARE(single->title(), QString());

        ImagesDelegate oneWithAction(1);
        auto *withAction = show(new PVPhotoBrowser(&oneWithAction, &oneWithAction));
        QVERIFY(withAction->toolbarItems().contains("action")); // the bar already has Done
        QVERIFY(!withAction->actionButtonInNavigationBar());

        ImagesDelegate seven(7);
        auto *browser = new PVPhotoBrowser(&seven, &seven);
        browser->displayNavArrows = true;
        browser->setCurrentPhotoIndex(2);
        show(browser);
        QCOMPARE(browser->title(), QStringLiteral("3 of 7"));
        QCOMPARE(browser->toolbarItems(), (QStringList{"fixed", "flex", "previous", "flex", "next", "flex", "action"}));
        QVERIFY(browser->previousEnabled() && browser->nextEnabled());
        QCOMPARE(browser->doneTitle(), QStringLiteral("完成"));
        browser->showNextPhotoAnimated(false);
        QCOMPARE(browser->title(), QStringLiteral("4 of 7"));

        // The action button waits for the image.
        ImagesDelegate slow(2);
        slow.slowIndexes = {0};
        auto *waiting = show(new PVPhotoBrowser(&slow, &slow));
        QVERIFY(!waiting->actionButtonEnabled());
    }

    void controlsHideAfterTheirDelayButNotOverTheGrid()
    {
        ImagesDelegate delegate(3, PVPhotoBrowserDelegate::ThumbPhotoAtIndex);
        auto *browser = show(new PVPhotoBrowser(&delegate, &delegate));
        QVERIFY(browser->isControlHidingScheduled());
        m_clock.advance(4999);
        QVERIFY(!browser->areControlsHidden());
        m_clock.advance(1);
        QVERIFY(browser->areControlsHidden());
        browser->toggleControls();
        QVERIFY(!browser->areControlsHidden());
        browser->pagingScrollViewWillBeginDragging();
        QVERIFY(browser->areControlsHidden()); // a drag hides at once
        browser->showGrid(false);
        QVERIFY(!browser->areControlsHidden());
        browser->hideControls();
        m_clock.advance(10000);
        QVERIFY(!browser->areControlsHidden());
    }

    void presentedOverTheScreenBelowUnderTheTranslucentBar()
    {
        ImagesDelegate delegate(3);
        auto *holder = new ViewController();
        m_app->window()->setRootViewController(holder);
        auto *browser = new PVPhotoBrowser(&delegate, &delegate);
        browser->presentFrom(holder, false);
        auto *nav = browser->navigationController();
        QCOMPARE(nav->modalPresentationStyle(), ViewController::OverCurrentContext);
        QCOMPARE(browser->presentingViewController(), holder);
        QVERIFY(holder->isInWindow()); // still drawn below the photos
        QCOMPARE(browser->navigationBarStyle(), ViewController::BarBlackTranslucent);
        QVERIFY(!browser->isNavigationBarHidden());
        QCOMPARE(browser->navigationBarAlpha(), 1.0);
        QCOMPARE(browser->frameForSelectedButtonAtIndex(0).y(), browser->navigationBarBottom() + 20);
        // The bar and the status bar go with the controls.
        browser->hideControls();
        QCOMPARE(browser->navigationBarAlpha(), 0.0);
        QVERIFY(browser->prefersStatusBarHidden());
        browser->showControls();
        QCOMPARE(browser->navigationBarAlpha(), 1.0);
        QVERIFY(!browser->prefersStatusBarHidden());

        // Below a screen that hides the status bar, the browser leaves it alone.
        auto *fullScreen = new ViewController();
        fullScreen->setPrefersStatusBarHidden(true);
        m_app->window()->setRootViewController(fullScreen);
        ImagesDelegate other(2);
        auto *second = new PVPhotoBrowser(&other, &other);
        second->presentFrom(fullScreen, false);
        QVERIFY(second->leavesStatusBarAlone());
        second->hideControls();
        QVERIFY(!second->prefersStatusBarHidden());
        QCOMPARE(second->navigationBarAlpha(), 0.0);
    }

    void turningTheWindowKeepsThePageAndRelaysIt()
    {
        ImagesDelegate delegate(5, PVPhotoBrowserDelegate::ThumbPhotoAtIndex);
        auto *browser = new PVPhotoBrowser(&delegate, &delegate);
        browser->setCurrentPhotoIndex(3);
        show(browser);
        browser->setViewSize(375, 667);
        QCOMPARE(browser->currentIndex(), 3);
        browser->hideControls();

        browser->setViewSize(667, 375);
        QVERIFY(!browser->isRotating());
        QVERIFY(browser->isLandscape());
        QCOMPARE(browser->currentIndex(), 3);
        QCOMPARE(browser->pagingOffsetX(), 3 * 687.0);
        PVZoomingScrollView *page = browser->pageDisplayedAtIndex(3);
        QVERIFY(page);
        QCOMPARE(page->frame(), QRectF(3 * 687 + 10, 0, 667, 375));
        QCOMPARE(browser->visiblePages().size(), 1);
        QCOMPARE(browser->toolbarFrame(), QRectF(0, 343, 667, 32));
        // Hidden controls stay hidden: the bar is back in place but invisible.
        QVERIFY(browser->areControlsHidden());
        QVERIFY(!browser->isNavigationBarHidden());
        QCOMPARE(browser->navigationBarAlpha(), 0.0);

        // The grid, turned with the browser, keeps its cells under the bar.
        browser->showGrid(false);
        browser->setViewSize(375, 667);
        QCOMPARE(browser->currentIndex(), 3);
        QCOMPARE(browser->toolbarFrame().height(), 44.0);
        QVERIFY(browser->grid());
        // A size change that does not turn keeps the page as well.
        browser->hideGrid();
        browser->setViewSize(375, 600);
        QCOMPARE(browser->currentIndex(), 3);
    }

    void swipeToDismiss_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<bool>("finishes");
        QTest::newRow("short drag springs back") << true << 59.0 << 100.0 << false;
        QTest::newRow("far enough down") << true << 60.0 << 0.0 << true;
        QTest::newRow("far enough up") << true << -120.0 << 0.0 << true;
        QTest::newRow("short fast flick") << true << 12.0 << -900.0 << true;
        QTest::newRow("option off") << false << 200.0 << 900.0 << false;
    }
    void swipeToDismiss()
    {
        QFETCH(bool, enabled);
        QFETCH(double, dy);
        QFETCH(double, velocity);
        QFETCH(bool, finishes);
        ImagesDelegate delegate(3, PVPhotoBrowserDelegate::DidFinishModalPresentation);
        auto *browser = new PVPhotoBrowser(&delegate, &delegate);
        browser->enableSwipeToDismiss = enabled;
        show(browser);
        browser->setViewSize(375, 600);
        browser->dismissDragMoved(dy);
        if (enabled) {
            QCOMPARE(browser->dismissDragOffset(), dy);
            QCOMPARE(browser->dismissFade(), std::max(0.0, 1 - std::abs(dy) / 300));
        } else {
            QCOMPARE(browser->dismissDragOffset(), 0.0);
        }
        browser->dismissDragEnded(dy, velocity);
        QCOMPARE(delegate.finished, finishes ? 1 : 0);
        // Finishing, the photos stay where they were let go; otherwise they come back.
        QCOMPARE(browser->dismissDragOffset(), finishes ? dy : 0.0);
        browser->dismissDragEnded(dy, velocity);
        QCOMPARE(delegate.finished, finishes ? 1 : 0); // a finishing browser takes no second swipe
    }

    // A letter-boxed photo (750 × 500 on a 375 × 667 page: bands of 208 points above and below it)
    // double-clicked through the window: each double tap is one zoom step, in, out, in, out, on the
    // photo and on the band alike (zoomed in, the band's point lies on the photo).
    void doubleTapInTheWindowZoomsOneStep_data()
    {
        QTest::addColumn<bool>("onBand");
        QTest::newRow("photo") << false;
        QTest::newRow("band") << true;
    }
    void doubleTapInTheWindowZoomsOneStep()
    {
        QFETCH(bool, onBand);
        ImagesDelegate delegate(1, 0, QSize(750, 500));
        auto *browser = show(new PVPhotoBrowser(&delegate, &delegate));
        QQmlApplicationEngine engine;
        QQuickWindow *window = drawBrowser(engine, browser);
        QVERIFY(window);
        const auto zoom = [browser] {
            PVZoomingScrollView *page = browser->pageDisplayedAtIndex(0);
            return page ? page->zoomScale() : -1.0;
        };
        QTRY_COMPARE(zoom(), 0.5);
        QQuickItem *image = findItem(window->contentItem(), QStringLiteral("pageImage"));
        QVERIFY(image);
        QTRY_COMPARE(image->height(), 250.0);
        const QPoint at = onBand ? QPoint(187, 120) : centreOf(image);
        for (const double step : {1.75, 0.5, 1.75, 0.5}) {
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
            QCOMPARE(zoom(), step);
            // The zoom has played out before the next tap (its eased end is not exactly 750 × step).
            QTRY_VERIFY(qAbs(image->width() - 750 * step) < 0.01);
        }
    }

    // Real drags through the window, in the viewer and in the picker's pages (3 photos, pages 395
    // points apart): past a quarter of a page, lifted moving or held, a drag lands on the neighbour
    // it heads for, also when it went past half a page (where the current index has already
    // moved); a short slow one returns.
    void dragsInTheWindowLandOnTheNeighbourTheyHeadFor_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("distance"); // how far the finger moves left; negative: right
        QTest::addColumn<int>("holdMs");   // its rest before lifting; 0: lifted while moving
        QTest::addColumn<int>("landsOn");
        for (const bool picker : {false, true}) {
            const char *mode = picker ? "picker" : "viewer";
            QTest::addRow("%s: 60 slow returns", mode) << picker << 0 << 60 << 300 << 0;
            QTest::addRow("%s: 180", mode) << picker << 0 << 180 << 0 << 1;
            QTest::addRow("%s: 300", mode) << picker << 0 << 300 << 0 << 1;
            QTest::addRow("%s: 330", mode) << picker << 0 << 330 << 0 << 1;
            QTest::addRow("%s: 330 held", mode) << picker << 0 << 330 << 300 << 1;
            QTest::addRow("%s: 300 from the middle", mode) << picker << 1 << 300 << 0 << 2;
            QTest::addRow("%s: back 60 slow returns", mode) << picker << 1 << -60 << 300 << 1;
            QTest::addRow("%s: back 180", mode) << picker << 1 << -180 << 0 << 0;
            QTest::addRow("%s: back 300", mode) << picker << 1 << -300 << 0 << 0;
            QTest::addRow("%s: back 330", mode) << picker << 1 << -330 << 0 << 0;
            QTest::addRow("%s: back 330 held", mode) << picker << 1 << -330 << 300 << 0;
        }
    }
    void dragsInTheWindowLandOnTheNeighbourTheyHeadFor()
    {
        QFETCH(bool, picker);
        QFETCH(int, from);
        QFETCH(int, distance);
        QFETCH(int, holdMs);
        QFETCH(int, landsOn);
        QQmlApplicationEngine engine;
        const Pages pages = openPages(engine, picker, from);
        QVERIFY(pages.paging);

        const int startX = distance > 0 ? 360 : 15;
        dragAcross(pages.window, QPoint(startX, 400), QPoint(startX - distance, 400), holdMs);
        QTRY_COMPARE(pages.paging->property("contentX").toDouble(), landsOn * 395.0);
        QCOMPARE(pages.browser->currentIndex(), landsOn);
    }

    // Quick flicks as Xvfb delivered xdotool's: a press, moves of 15 points 11 ms apart, the release
    // at the last move's place, at its time or a millisecond on. The photos move 30 points or none
    // before the let-go, far short of a quarter page, yet the flick pages one step its way, in the
    // viewer and in the picker's pages; on the last page it stays.
    void quickFlicksInTheWindowPageOneStepTheirWay_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("direction"); // 1: the finger goes left, to later pages; -1: right
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("releaseAfterMs");
        QTest::addColumn<int>("landsOn");
        for (const bool picker : {false, true}) {
            const char *mode = picker ? "picker" : "viewer";
            QTest::addRow("%s: on", mode) << picker << 0 << 1 << 4 << 0 << 1;
            QTest::addRow("%s: on from the middle, released later", mode) << picker << 1 << 1 << 4 << 1 << 2;
            QTest::addRow("%s: on, 30 points", mode) << picker << 1 << 1 << 2 << 0 << 2;
            QTest::addRow("%s: back", mode) << picker << 1 << -1 << 4 << 0 << 0;
            QTest::addRow("%s: back from the last, released later", mode) << picker << 2 << -1 << 4 << 1 << 1;
            QTest::addRow("%s: back, 30 points", mode) << picker << 1 << -1 << 2 << 1 << 0;
            QTest::addRow("%s: on at the last stays", mode) << picker << 2 << 1 << 4 << 0 << 2;
        }
    }
    void quickFlicksInTheWindowPageOneStepTheirWay()
    {
        QFETCH(bool, picker);
        QFETCH(int, from);
        QFETCH(int, direction);
        QFETCH(int, moves);
        QFETCH(int, releaseAfterMs);
        QFETCH(int, landsOn);
        QQmlApplicationEngine engine;
        const Pages pages = openPages(engine, picker, from);
        QVERIFY(pages.paging);

        const int x = direction > 0 ? 300 : 75;
        const auto at = [&](int step) { return QPoint(x - direction * 15 * step, 400); };
        QList<MouseStep> flick{{QEvent::MouseButtonPress, at(0), 0}};
        for (int i = 1; i <= moves; ++i)
            flick.append({QEvent::MouseMove, at(i), 11 * i});
        flick.append({QEvent::MouseButtonRelease, at(moves), 11 * moves + releaseAfterMs});
        playMouse(pages.window, flick);
        QTRY_COMPARE(pages.paging->property("contentX").toDouble(), landsOn * 395.0);
        QCOMPARE(pages.browser->currentIndex(), landsOn);
        // It comes to rest there.
        QTRY_VERIFY(!pages.paging->property("settling").toBool());
        QCOMPARE(pages.paging->property("contentX").toDouble(), landsOn * 395.0);
    }

    void videoPageShowsTheSpinnerThenThePlayer()
    {
        RecordingLinkOpener opener;
        services::setLinkOpener(&opener);
        auto cleanup = qScopeGuard([] { services::setLinkOpener(nullptr); });
        const QUrl movie(QStringLiteral("http://127.0.0.1:9/clip.mp4"));
        auto *holder = new ViewController();
        m_app->window()->setRootViewController(holder);
        auto *browser = new PVPhotoBrowser(QList<PVPhotoPtr>{PVPhoto::videoWithURL(movie), PVPhoto::videoWithURL(movie),
                                                             PVPhoto::photoWithImage(QImage(40, 30, QImage::Format_RGB32))});
        browser->presentFrom(holder, false);
        QVERIFY(browser->visiblePages().value(0)->hasPlayButton());

        browser->playVideoAtIndex(0);
        QCOMPARE(browser->videoSpinnerIndex(), 0);
        QVERIFY(!browser->currentVideoPlayer()); // started on a later turn
        QTRY_VERIFY(browser->currentVideoPlayer());
        PVMoviePlayerViewController *player = browser->currentVideoPlayer();
        QCOMPARE(m_app->window()->presentedViewControllers().constLast(), player);
        QVERIFY(player->crossDissolveTransition());
        QTRY_COMPARE(opener.opened, QList<QUrl>{movie});
        QVERIFY(player->isPlaying());
        browser->playVideoAtIndex(1); // one at a time
        QCOMPARE(browser->currentVideoIndex(), 0);

        // The student closes it: cleared, and the player goes at once.
        player->done();
        QCOMPARE(browser->videoSpinnerIndex(), -1);
        QCOMPARE(browser->currentVideoIndex(), -1);
        QVERIFY(!browser->currentVideoPlayer());
        QCOMPARE(m_app->window()->presentedViewControllers().size(), 1);

        // A video that cannot play: the player says so for a second before it goes.
        opener.accepts = [](const QUrl &) { return false; };
        browser->playVideoAtIndex(1);
        QTRY_COMPARE(m_app->window()->presentedViewControllers().size(), 2);
        QPointer<PVMoviePlayerViewController> failing =
            qobject_cast<PVMoviePlayerViewController *>(m_app->window()->presentedViewControllers().constLast());
        QVERIFY(failing);
        QTRY_VERIFY(failing->isFinished());
        QVERIFY(!browser->currentVideoPlayer());
        QCOMPARE(failing->statusText(), QStringLiteral("视频无法播放"));
        m_clock.advance(999);
        QCOMPARE(m_app->window()->presentedViewControllers().size(), 2);
        m_clock.advance(1);
        QCOMPARE(m_app->window()->presentedViewControllers().size(), 1);

        // A photo without a video address takes its spinner away again.
        browser->playVideoAtIndex(2);
        QCOMPARE(browser->videoSpinnerIndex(), -1);
    }

    void gridSlidesOutBeforeTheControlsReturn()
    {
        ImagesDelegate delegate(4, PVPhotoBrowserDelegate::ThumbPhotoAtIndex);
        auto *browser = show(new PVPhotoBrowser(&delegate, &delegate));
        browser->showGrid(true);
        QVERIFY(browser->gridAnimated());
        QPointer<PVGridViewController> grid = browser->grid();
        browser->hideGrid();
        QVERIFY(!browser->grid()); // forgotten at once
        QCOMPARE(browser->leavingGrid(), grid.data());
        browser->hideControls();
        m_clock.advance(PVPhotoBrowser::kGridAnimationMs - 1);
        QVERIFY(browser->leavingGrid());
        m_clock.advance(1);
        QVERIFY(!browser->leavingGrid());
        QVERIFY(!browser->areControlsHidden());
        QVERIFY(browser->isControlHidingScheduled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!grid);
        // Shown again mid-slide, the leaving one goes at once.
        browser->showGrid(false);
        QPointer<PVGridViewController> second = browser->grid();
        browser->hideGrid();
        browser->showGrid(false);
        QVERIFY(!browser->leavingGrid());
        QVERIFY(browser->grid() && browser->grid() != second.data());
    }

    void shareSheetShowsTheHudAfterTwoSeconds()
    {
        ImagesDelegate delegate(2);
        auto *browser = show(new PVPhotoBrowser(&delegate, &delegate));
        QTRY_VERIFY(browser->actionButtonEnabled());
        browser->actionButtonPressed();
        QVERIFY(browser->isShareSheetShown());
        QCOMPARE(m_app->window()->alerts().size(), 1);
        QVERIFY(!browser->progressHUD()->isShown());
        m_clock.advance(2000);
        QVERIFY(browser->progressHUD()->isShown());
        QVERIFY(!browser->isNavigationBarInteractive());
        m_app->window()->alerts().constFirst()->clickButtonAtIndex(2); // 取消
        QVERIFY(!browser->isShareSheetShown());
        QVERIFY(browser->isNavigationBarInteractive());
        m_clock.advance(1000); // up for its minimum time
        QVERIFY(!browser->progressHUD()->isShown());
        QVERIFY(browser->isControlHidingScheduled());
    }

    // ------------------------------------------------------------ grid and selection

    void gridLayout_data()
    {
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("gutter");
        QTest::newRow("375 portrait") << QSizeF(375, 667) << 3 << 124.0 << 1.0;
        QTest::newRow("320 portrait") << QSizeF(320, 568) << 3 << 106.0 << 1.0;
        QTest::newRow("667 landscape") << QSizeF(667, 375) << 5 << 131.0 << 2.0;
    }
    void gridLayout()
    {
        QFETCH(QSizeF, view);
        QFETCH(int, columns);
        QFETCH(double, side);
        QFETCH(double, gutter);
        PVPhotoBrowser browser;
        PVGridViewController grid(&browser);
        QCOMPARE(grid.columns(view.width(), view.height()), columns);
        QCOMPARE(grid.itemSize(view.width(), view.height()), side);
        QCOMPARE(grid.gutter(view.width(), view.height()), gutter);
        QCOMPARE(PVGridViewController::layoutValuesForScreenHeight(480).columnsLandscape, 4.0);
    }

    void tenSelectedAtMostOnPagesAndGrid()
    {
        using D = PVPhotoBrowserDelegate;
        ImagesDelegate delegate(20, D::ThumbPhotoAtIndex | D::IsPhotoSelectedAtIndex | D::PhotoAtIndexSelectedChanged
                                        | D::OverMaxSelectedCount);
        auto *browser = new PVPhotoBrowser(&delegate, &delegate);
        browser->displaySelectionButtons = true;
        browser->setCurrentSelectedCounts(9);
        show(browser);
        browser->selectedButtonTapped(0); // the tenth
        QCOMPARE(browser->currentSelectedCounts(), 10);
        QVERIFY(delegate.selected.contains(0));
        QVERIFY(browser->visiblePages().constFirst()->selectedButtonSelected());
        browser->pagingScrollViewDidScroll(pageWidth(browser));
        browser->selectedButtonTapped(1); // the eleventh: refused
        QCOMPARE(browser->currentSelectedCounts(), 10);
        QVERIFY(!browser->pageDisplayedAtIndex(1)->selectedButtonSelected());
        QCOMPARE(delegate.overMaxFrom, (QList<PVPhotoBrowser *>{browser}));
        browser->selectedButtonTapped(7); // a button without its page changes nothing
        QCOMPARE(browser->currentSelectedCounts(), 10);

        // On the grid the same, and the pages follow the grid when it hides.
        browser->showGrid(false);
        PVGridViewController *grid = browser->grid();
        PVGridCell *first = grid->dequeueReusableCell();
        grid->configureCell(first, 0);
        QVERIFY(first->isSelected());
        first->selectionButtonPressed(); // deselect: 9
        QCOMPARE(browser->currentSelectedCounts(), 9);
        PVGridCell *second = grid->dequeueReusableCell();
        grid->configureCell(second, 1);
        second->selectionButtonPressed(); // select: 10
        QVERIFY(second->isSelected());
        PVGridCell *third = grid->dequeueReusableCell();
        grid->configureCell(third, 2);
        third->selectionButtonPressed(); // refused
        QVERIFY(!third->isSelected());
        QCOMPARE(delegate.overMaxFrom.size(), 2);
        grid->didSelectItem(1);
        QVERIFY(browser->pageDisplayedAtIndex(1)->selectedButtonSelected());
    }

    void gridCellShowsItsButtonWithTheThumbnail()
    {
        ImagesDelegate delegate(3, PVPhotoBrowserDelegate::ThumbPhotoAtIndex);
        delegate.slowIndexes = {1};
        auto *browser = new PVPhotoBrowser(&delegate, &delegate);
        browser->displaySelectionButtons = true;
        browser->setStartOnGrid(true);
        show(browser);
        QCOMPARE(browser->title(), QStringLiteral("选择上传图片"));
        PVGridCell *cell = browser->grid()->dequeueReusableCell();
        browser->grid()->configureCell(cell, 0);
        QVERIFY(!cell->selectionButtonVisible());
        QTRY_VERIFY(cell->selectionButtonVisible());
        QVERIFY(!cell->imageSource().isEmpty());
        PVGridCell *loading = browser->grid()->dequeueReusableCell();
        browser->grid()->configureCell(loading, 1);
        QVERIFY(loading->ringVisible());
        QVERIFY(!loading->selectionButtonVisible());
        QTRY_VERIFY(loading->failureVisible());
        QVERIFY(!loading->selectionButtonVisible());
        // The bundle's button unless the browser names its own image, read when a cell joins the grid.
        QVERIFY(cell->selectedIconSource().isEmpty());
        browser->customImageSelectedSmallIconName = QStringLiteral("task_pick");
        PVGridCell *custom = browser->grid()->dequeueReusableCell();
        browser->grid()->configureCell(custom, 2);
        QCOMPARE(custom->selectedIconSource(), QStringLiteral("qrc:/qt/qml/Kelo/Tasks/images/task_pick.png"));
    }
};

QTEST_MAIN(tst_PhotoBrowser)
#include "tst_PhotoBrowser.moc"
