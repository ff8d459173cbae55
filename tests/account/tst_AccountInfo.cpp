// Account info against the fake server, without a window: the nickname and the avatar, and the
// image picker stand-in it uses.
#include "AccountScreens.h"
#include "AppContext.h"
#include "AppFixture.h"
#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "info/UserAccountInfoViewController.h"
#include "photos/ImagePicker.h"
#include "photos/PhotoLibrary.h"
#include "photos/PhotoLibraryViewController.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

using namespace kelo;

namespace {
// The endpoint paths under which the server records requests, and for which tests set replies and
// faults.
const QString kName = QStringLiteral("/v1/api/stu/update/nickName");
const QString kPhoto = QStringLiteral("/v1/api/stu/upload/photo1");

// A record with a known name and an existing photo path, so tests can see whether a failure leaves
// the record unchanged.
ZRLoginData student()
{
    ZRLoginData login = test::accountStudent();
    login.stu.loginName = QStringLiteral("小禾同学");
    login.stu.photoscale = QStringLiteral("/upload/stu/photo/old.jpg");
    return login;
}

// A solid RGB32 picture; its size is what the tests measure after the upload.
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(254, 121, 30));
    return image;
}

// A JPEG whose file carries an EXIF block with a location text.
QByteArray jpegWithExif()
{
    // The picture is encoded to JPEG in memory, and then an APP1 segment is inserted into the
    // bytes.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture(64, 48).save(&buffer, "JPEG");
    // The explicit size is needed because the literal holds NUL bytes; without it the QByteArray
    // would end at "Exif".
    const QByteArray payload = QByteArray("Exif\0\0", 6) + QByteArray("GPS 31.8206N 117.2272E secret-place");
    QByteArray app1("\xFF\xE1", 2);
    // A JPEG segment length is big-endian and counts its own two bytes; for example, a 40-byte
    // payload gives 42, written as 0x00 0x2A.
    const int length = int(payload.size()) + 2;
    app1.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
    // The first two bytes are the start-of-image marker, so the segment goes right after them.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}
} // namespace

class tst_AccountInfo : public QObject {
    Q_OBJECT

    test::AppFixture f;
    // Created inside each init and installed as the image picker service; reset only after the
    // fixture's cleanup.
    std::unique_ptr<RecordingImagePicker> m_picker;

    UserAccountInfoViewController *openInfo()
    {
        return f.open<UserAccountInfoViewController>(QStringLiteral("UserAccountInfoViewController"),
                                                     QStringLiteral("个人信息"));
    }

    void waitForReply(ViewController *screen)
    {
        // A hidden progress overlay is taken to mean that the reply was handled; the check fails
        // after test::kReplyWithinMs.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feedback()->progressVisible(), test::kReplyWithinMs);
    }

    // Opens the sheet and picks "从相册中选取"; the picker is then open.
    void openPicker(UserAccountInfoViewController *info, int button = UserAccountInfoViewController::SheetLibrary)
    {
        // Row 0 opens the avatar sheet. The sheet's style, empty title and three buttons are
        // checked before a button is clicked.
        info->didSelectRowAtIndex(0);
        AlertView *sheet = f.currentAlert();
        QVERIFY(sheet);
        QCOMPARE(sheet->style(), AlertView::ActionSheet);
        QCOMPARE(sheet->title(), QString());
        QCOMPARE(sheet->buttonTitles(),
                 (QStringList{QStringLiteral("拍照"), QStringLiteral("从相册中选取"), QStringLiteral("取消")}));
        sheet->clickButtonAtIndex(button);
    }

  private slots:
    // Runs once before all tests, so every storyboard name the tests open resolves.
    void initTestCase() { registerAccountScreens(Storyboard::main()); }

    void init()
    {
        // Each test gets a new picker with no recorded requests, installed as part of the
        // fixture's setup.
        f.init([this] {
            m_picker = std::make_unique<RecordingImagePicker>();
            services::setImagePicker(m_picker.get());
        });
        // Saved after the fixture's setup, so each test starts as the logged-in student from
        // student().
        ProjectUtil::saveLoginInfoWith(student());
    }

    void cleanup()
    {
        f.cleanup();
        m_picker.reset();
    }

    void showsTheStoredStudent()
    {
        UserAccountInfoViewController *info = openInfo();
        QVERIFY(info);
        QCOMPARE(info->title(), QStringLiteral("个人信息"));
        QCOMPARE(info->nameText(), QStringLiteral("小禾同学"));
        // The avatar address is the server base followed by the stored relative path.
        QCOMPARE(info->avatarUrl(), QUrl(f.server->baseUrl().toString() + QStringLiteral("/upload/stu/photo/old.jpg")));
        QCOMPARE(info->numberOfRowsInSection(0), 3);

        // Without an avatar the placeholder shows (no address at all).
        ZRLoginData bare = student();
        bare.stu.photoscale.clear();
        ProjectUtil::saveLoginInfoWith(bare);
        // A new screen is opened so that it reads the changed record.
        QVERIFY(openInfo()->avatarUrl().isEmpty());

        // Row 2 opens the password change; row 1 opens nothing.
        info = openInfo();
        info->didSelectRowAtIndex(1);
        QCOMPARE(f.nav->topViewController(), info);
        QVERIFY(!f.currentAlert());
        info->didSelectRowAtIndex(2);
        QCOMPARE(f.nav->topViewController()->className(), QStringLiteral("ChangeLoginPassViewController"));
        QCOMPARE(f.nav->topViewController()->title(), QStringLiteral("修改密码"));
    }

    void nicknameUpdate_data()
    {
        QTest::addColumn<QString>("reply"); // "echo" (the server's state), "other", "not text", "refused"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("toast");
        const QString typed = QStringLiteral("小禾 &+=#");
        // Each row gives what the field shows, what the saved record holds afterwards, and the one
        // toast.
        QTest::newRow("server echoes") << "echo" << typed << typed << "更新成功";
        QTest::newRow("server's own text is kept") << "other" << QStringLiteral("小禾") << QStringLiteral("小禾") << "更新成功";
        QTest::newRow("200 without a text keeps the typed one") << "not text" << typed << typed << "更新成功";
        QTest::newRow("refused keeps the typed text and the old record")
            << "refused" << typed << QStringLiteral("小禾同学") << "昵称含有敏感词";
    }

    void nicknameUpdate()
    {
        QFETCH(QString, reply);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QFETCH(QString, toast);
        // The "echo" row sets nothing, so the server's default reply is used.
        if (reply == QLatin1String("other"))
            f.server->setReplyData(kName, QStringLiteral("小禾"));
        else if (reply == QLatin1String("not text"))
            f.server->setReplyData(kName, QJsonValue(12));
        else if (reply == QLatin1String("refused"))
            f.server->setFault(kName, fake::Fault::envelope(1006, QStringLiteral("昵称含有敏感词")));
        UserAccountInfoViewController *info = openInfo();
        info->nameEdited(QStringLiteral("小禾 &+=#"));
        info->nameFieldReturn();
        QCOMPARE(info->feedback()->progressRequests(), QStringList{QStringLiteral("更新中...")});
        waitForReply(info);

        const fake::RecordedRequest sent = f.server->requestsTo(kName).constFirst();
        QCOMPARE(sent.method, QByteArray("GET"));
        // The id comes from the saved login record.
        QCOMPARE(sent.param(QStringLiteral("id")), QStringLiteral("20001"));
        QCOMPARE(sent.param(QStringLiteral("loginName")), QStringLiteral("小禾 &+=#"));
        QCOMPARE(info->nameText(), shown);
        QCOMPARE(ProjectUtil::getLoginStuInfo()->loginName, stored);
        // A name update must not replace the saved token.
        QCOMPARE(ProjectUtil::getToken(), QStringLiteral("kept-token"));
        // Refusals are toasted on the window, and successes on the screen's own feedback.
        const QStringList toasts = reply == QLatin1String("refused") ? f.windowToasts()
                                                                     : info->feedback()->toastMessages();
        QCOMPARE(toasts, QStringList{toast});
    }

    void emptyNicknameSendsNothing()
    {
        UserAccountInfoViewController *info = openInfo();
        info->nameEdited(QString());
        info->nameFieldReturn();
        QCOMPARE(info->feedback()->toastMessages(), QStringList{QStringLiteral("请输入昵称")});
        // The wait gives any request time to arrive, so a count of zero means nothing was sent.
        QTest::qWait(50);
        QCOMPARE(f.server->requestCount(kName), 0);
    }

    void nicknameLengthRule_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<bool>("accepted");
        // Accepted when current plus inserted is at most 12: 4+8=12 passes and 4+9=13 does not. An
        // insert of 0 passes even at 12.
        QTest::newRow("12th character") << 11 << 1 << true;
        QTest::newRow("13th character") << 12 << 1 << false;
        QTest::newRow("paste to 12") << 4 << 8 << true;
        QTest::newRow("paste past 12") << 4 << 9 << false;
        // The rule sees only the two counts, so replacing a selection in a full field counts as
        // 12+1 and is refused.
        QTest::newRow("replacing a selection in a full field") << 12 << 1 << false;
        QTest::newRow("deleting in a full field") << 12 << 0 << true;
    }

    void nicknameLengthRule()
    {
        QFETCH(int, current);
        QFETCH(int, inserted);
        QFETCH(bool, accepted);
        QCOMPARE(UserAccountInfoViewController::shouldChangeCharacters(current, inserted), accepted);
    }

    void avatarUpload()
    {
        UserAccountInfoViewController *info = openInfo();
        // "拍照" on a machine without camera opens the library, with editing allowed.
        openPicker(info, UserAccountInfoViewController::SheetCamera);
        QCOMPARE(m_picker->requests.size(), 1);
        QCOMPARE(m_picker->requests.constFirst().source, ImagePicker::SourceType::PhotoLibrary);
        QVERIFY(m_picker->requests.constFirst().allowsEditing);
        QVERIFY(m_picker->answer(picture(80, 60)));
        QCOMPARE(info->feedback()->progressRequests(), QStringList{QStringLiteral("上传中...")});
        waitForReply(info);

        const fake::RecordedRequest sent = f.server->requestsTo(kPhoto).constFirst();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.param(QStringLiteral("id")), QStringLiteral("20001"));
        QList<fake::RecordedPart> files;
        // Parts without a file name are form fields and are skipped.
        for (const fake::RecordedPart &p : sent.parts)
            if (!p.fileName.isEmpty())
                files << p;
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.constFirst().name, QByteArray("article[image]"));
        QCOMPARE(files.constFirst().fileName, QByteArray("photo0.jpg"));
        QCOMPARE(files.constFirst().contentType, QByteArray("image/jpg"));
        // The edited picture: the centred square.
        QCOMPARE(QImage::fromData(files.constFirst().body).size(), QSize(60, 60));

        // The server keeps the picture and its path now serves it.
        const QString path = ProjectUtil::getLoginStuInfo()->photoscale;
        QVERIFY(path.startsWith(QLatin1String("/upload/stu/photo/")));
        QVERIFY(path != QLatin1String("/upload/stu/photo/old.jpg"));
        // The server serves what was uploaded at that path.
        QNetworkAccessManager net;
        // A separate manager fetches the new path from the server; the reply has no parent and is
        // deleted by hand below.
        QNetworkReply *image = net.get(QNetworkRequest(QUrl(f.server->baseUrl().toString() + path)));
        QTRY_VERIFY_WITH_TIMEOUT(image->isFinished(), test::kReplyWithinMs);
        QCOMPARE(QImage::fromData(image->readAll()).size(), QSize(60, 60));
        delete image;
        QCOMPARE(info->avatarUrl(), QUrl(f.server->baseUrl().toString() + path));
        QCOMPARE(ProjectUtil::getToken(), QStringLiteral("kept-token"));
        QCOMPARE(info->feedback()->toastMessages(), QStringList{QStringLiteral("上传成功")});
    }

    void avatarWithoutEditedPictureUploadsTheOriginalWithoutExif()
    {
        UserAccountInfoViewController *info = openInfo();
        openPicker(info);
        const QByteArray file = jpegWithExif();
        // The marker is checked before the upload, so its absence afterwards shows that it was
        // removed.
        QVERIFY(file.contains("secret-place"));
        ImagePicker::Result result;
        result.cancelled = false;
        // Only the original is set and edited stays empty, so the 64x48 original is what goes up.
        result.original = QImage::fromData(file);
        QVERIFY(!result.original.isNull());
        QVERIFY(m_picker->answer(result));
        waitForReply(info);
        const fake::RecordedRequest sent = f.server->requestsTo(kPhoto).constFirst();
        QByteArray body;
        for (const fake::RecordedPart &p : sent.parts)
            if (!p.fileName.isEmpty())
                body = p.body;
        QCOMPARE(QImage::fromData(body).size(), QSize(64, 48));
        QVERIFY(!body.contains("Exif"));
        QVERIFY(!body.contains("secret-place"));
    }

    // JPEG keeps no transparency: a clear avatar goes up as the screens show it, on white, not black.
    void aClearAvatarGoesUpOnWhite()
    {
        UserAccountInfoViewController *info = openInfo();
        openPicker(info);
        ImagePicker::Result result;
        result.cancelled = false;
        // A 40x40 picture that is fully transparent.
        result.original = QImage(40, 40, QImage::Format_ARGB32);
        result.original.fill(Qt::transparent);
        QVERIFY(m_picker->answer(result));
        waitForReply(info);
        QByteArray body;
        const fake::RecordedRequest upload = f.server->requestsTo(kPhoto).constFirst();
        for (const fake::RecordedPart &p : upload.parts)
            if (!p.fileName.isEmpty())
                body = p.body;
        const QImage sent = QImage::fromData(body, "JPEG");
        QCOMPARE(sent.size(), QSize(40, 40));
        // qGray runs from 0 to 255; above 250 at the centre means near white. On failure the
        // colour name is printed.
        QVERIFY2(qGray(sent.pixel(20, 20)) > 250, qPrintable(sent.pixelColor(20, 20).name()));
    }

    // The picture is encoded off the main thread: the pick only starts the work, and a screen left
    // before the encoding is done sends nothing.
    void avatarOfALeftScreenIsNotSent()
    {
        UserAccountInfoViewController *info = openInfo();
        openPicker(info);
        // A large picture, so the encoding is still running when the screen is popped.
        QVERIFY(m_picker->answer(picture(3000, 3000)));
        QCOMPARE(info->feedback()->progressRequests(), QStringList{QStringLiteral("上传中...")});
        QPointer<UserAccountInfoViewController> screen(info);
        f.nav->popViewControllerAnimated(false);
        // The guarded pointer turns null once the popped screen is deleted.
        QTRY_VERIFY(!screen);
        // All pool work, the encoding included, is finished first; the 200 ms then leave room for
        // any request to arrive.
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(200);
        QCOMPARE(f.server->requestCount(kPhoto), 0);
    }

    void avatarCancelAndFailure()
    {
        UserAccountInfoViewController *info = openInfo();
        // "取消" in the sheet opens nothing; a cancelled picker sends nothing.
        openPicker(info, UserAccountInfoViewController::SheetCancel);
        // "取消" opens no picker, so no request is recorded.
        QCOMPARE(m_picker->requests.size(), 0);
        openPicker(info);
        QVERIFY(m_picker->cancel());
        QTest::qWait(50);
        QCOMPARE(f.server->requestCount(kPhoto), 0);
        QVERIFY(info->feedback()->progressRequests().isEmpty());

        // A refusal keeps the old avatar and record.
        f.server->setFault(kPhoto, fake::Fault::envelope(1007, QStringLiteral("图片太大")));
        openPicker(info);
        QVERIFY(m_picker->answer(picture(10, 10)));
        waitForReply(info);
        QCOMPARE(ProjectUtil::getLoginStuInfo()->photoscale, QStringLiteral("/upload/stu/photo/old.jpg"));
        QVERIFY(info->avatarUrl().toString().endsWith(QLatin1String("/upload/stu/photo/old.jpg")));
        QCOMPARE(f.windowToasts(), QStringList{QStringLiteral("图片太大")});

        // A 200 without a path keeps the old one too.
        f.server->clearFault(kPhoto);
        // A success reply with null data gives no new path.
        f.server->setReplyData(kPhoto, QJsonValue());
        openPicker(info);
        QVERIFY(m_picker->answer(picture(10, 10)));
        waitForReply(info);
        QCOMPARE(ProjectUtil::getLoginStuInfo()->photoscale, QStringLiteral("/upload/stu/photo/old.jpg"));
    }

    void pickerEditsToACentredSquare()
    {
        // A white pixel at the centre (45, 15) of 90x30. The square takes x from (90-30)/2 = 30,
        // so the pixel lands at (15, 15).
        QImage wide(90, 30, QImage::Format_RGB32);
        wide.fill(Qt::black);
        wide.setPixelColor(45, 15, Qt::white);
        const ImagePicker::Result r = ImagePicker::picked(wide, true);
        QVERIFY(!r.cancelled);
        QCOMPARE(r.original.size(), QSize(90, 30));
        QCOMPARE(r.edited.size(), QSize(30, 30));
        QCOMPARE(r.edited.pixelColor(15, 15), QColor(Qt::white));
        // Without editing there is no edited picture.
        QVERIFY(ImagePicker::picked(wide, false).edited.isNull());
        // A tall 20x50 picture gives a square of side 20.
        QCOMPARE(ImagePicker::centredSquare(QImage(20, 50, QImage::Format_RGB32)).size(), QSize(20, 20));
    }

    void desktopLibraryShowsThePhotoLibraryAndAnswers()
    {
        // The library should list b.jpg and sub/a.png and skip notes.txt, which is why the grid
        // expects two photos.
        QTemporaryDir folder;
        QDir(folder.path()).mkpath(QStringLiteral("sub"));
        picture(40, 20).save(folder.filePath(QStringLiteral("b.jpg")));
        picture(20, 20).save(folder.filePath(QStringLiteral("sub/a.png")));
        QFile text(folder.filePath(QStringLiteral("notes.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        LocalPhotoLibrary library(folder.path());
        PhotoLibrary::install(&library);

        auto *grid = new PhotoLibraryViewController;
        QImage answered(1, 1, QImage::Format_RGB32);
        int answers = 0;
        grid->setAnswer([&](const QImage &image) {
            answered = image;
            ++answers;
        });
        // A root screen is set first, so the grid has a screen to be presented over.
        f.app->window()->setRootViewController(new test::OpenedScreen);
        f.app->window()->presentViewController(grid, false);
        QTRY_COMPARE(grid->photos().size(), 2);
        QVERIFY(!grid->isLoading());
        // The first photo is b.jpg, given as a file URL of its canonical path.
        QCOMPARE(grid->photos().constFirst(), QUrl::fromLocalFile(QFileInfo(folder.filePath(QStringLiteral("b.jpg"))).canonicalFilePath()));
        grid->selectPhotoAtIndex(0);
        // Selecting a photo answers once with the 40x20 picture and dismisses the grid.
        QTRY_COMPARE(answers, 1);
        QCOMPARE(answered.size(), QSize(40, 20));
        QVERIFY(f.app->window()->presentedViewControllers().isEmpty());
        PhotoLibrary::install(nullptr);
    }
};

// Builds the application and runs each private slot, with init and cleanup around each test.
QTEST_MAIN(tst_AccountInfo)
#include "tst_AccountInfo.moc"
