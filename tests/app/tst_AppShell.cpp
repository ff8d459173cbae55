// The app binary against the demo data: it starts, and its screenshot walk draws real screens.
#include "DemoHandlers.h"
#include "TestSupport.h"
#include "WalkSupport.h"

#include "AppContext.h"
#include "AppShell.h"
#include "app/AppDelegate.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QCryptographicHash>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QtTest>

namespace {

using kelo::test::walkReport;

// The paths of every operation of the client's endpoint table (its source is the table).
QStringList endpointPaths()
{
    // The path is fixed at build time through KELO_SOURCE_DIR, so the test reads the client's
    // source as it stands in the checkout, not anything installed beside the binary.
    QFile file(QStringLiteral(KELO_SOURCE_DIR "/src/data/client/ZRWebClientEndpoints.cpp"));
    // An unreadable file gives an empty list. The unsent-path loop below then finds nothing, and
    // it is the caller's check for at least 50 paths that fails.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString source = QString::fromUtf8(file.readAll());
    QStringList paths;
    // The pattern is static, so it is compiled once. It matches two call shapes: KELO_OPERATION or
    // KELO_BARE_OPERATION after three word arguments, and send<T>(ZRRequestMethod::X,
    // ZRRequestKind::Y, …). In both, group 1 is the quoted string that follows, made only of
    // lowercase letters, digits and slashes. For example, send<Foo>(ZRRequestMethod::Post,
    // ZRRequestKind::Form, "favor/insert" captures favor/insert.
    static const QRegularExpression operation(
        QStringLiteral(R"re((?:KELO_(?:BARE_)?OPERATION\(\w+,\s*\w+,\s*\w+,\s*|send<\w+>\(ZRRequestMethod::\w+,\s*ZRRequestKind::\w+,\s*)"([a-z0-9/]+)")re"));
    for (auto it = operation.globalMatch(source); it.hasNext();)
        paths << it.next().captured(1);
    // A path named by several operations, or by both call shapes, counts once, so the list's size
    // is the number of distinct paths.
    paths.removeDuplicates();
    return paths;
}

// Returns the recorded requests to `path` whose parameter `name` equals `value`, in the order
// requestsTo gives them. The result is empty when none match, so callers test isEmpty() or read
// last() for the latest.
QList<kelo::fake::RecordedRequest> requestsWith(const kelo::fake::FakeServer &server, const QString &path,
                                                const QString &name, const QString &value)
{
    QList<kelo::fake::RecordedRequest> found;
    for (const kelo::fake::RecordedRequest &r : server.requestsTo(path))
        if (r.param(name) == value)
            found << r;
    return found;
}

} // namespace

// Tests the app binary end to end and the AppShell helpers that judge what a window shows. The
// walk test leans on the demo fixtures and demo handlers for every reply.
class tst_AppShell : public QObject {
    Q_OBJECT
private slots:
    void visibleTextsAreWhatTheWindowShows()
    {
        // The window is never shown. It only gives the items a content item and a 200×200 area to
        // be judged against.
        QQuickWindow window;
        window.resize(200, 200);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // Every item but the first Text and the TextInput hides its text in a different way:
        // visible false, zero opacity, a position outside the 200×200 window, clipping by a 50×20
        // parent, or a transparent parent.
        component.setData(R"(import QtQuick
Item {
    width: 200; height: 200
    Text { text: "shown" }
    Text { y: 20; text: "hidden"; visible: false }
    Text { y: 40; text: "transparent"; opacity: 0 }
    Text { x: 300; text: "outside" }
    Item { y: 60; width: 50; height: 20; clip: true; Text { y: 40; text: "clipped" } }
    Item { y: 80; opacity: 0; Text { text: "in a transparent parent" } }
    TextInput { y: 100; width: 100; height: 20; text: "typed" }
})", QUrl());
        // `made` owns the root, because setParentItem only sets the visual parent. Locals are
        // destroyed in reverse order, so the root goes before the component, the engine and the
        // window.
        std::unique_ptr<QObject> made(component.create());
        auto *root = qobject_cast<QQuickItem *>(made.get());
        QVERIFY2(root, qPrintable(component.errorString()));
        root->setParentItem(window.contentItem());
        // The expected list is in item order. The TextInput's text counts as shown text, just like
        // a Text's.
        QCOMPARE(kelo::AppShell::visibleTexts(&window), (QStringList{"shown", "typed"}));
        // The result is the key texts in the order given, minus those found shown. "show" is not
        // reported, because it is part of the shown "shown". "hidden" and "clipped" exist only as
        // hidden items, so both are reported.
        QCOMPARE(kelo::AppShell::missingKeyTexts(&window, {"show", "typed", "hidden", "clipped"}),
                 (QStringList{"hidden", "clipped"}));
    }

    void aWalkStepWhoseKeyTextIsNotShownFailsTheWalk_data()
    {
        // Each row gives the key texts of the single walk step and the exit code that shell.run
        // must return.
        QTest::addColumn<QStringList>("keyTexts");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("shown") << QStringList{QStringLiteral("青禾")} << 0;
        // 青禾 is drawn by the step but 精选推荐 never is, so this row expects exit code 1.
        QTest::newRow("one missing") << QStringList{QStringLiteral("青禾"), QStringLiteral("精选推荐")} << 1;
    }
    void aWalkStepWhoseKeyTextIsNotShownFailsTheWalk()
    {
        QFETCH(QStringList, keyTexts);
        QFETCH(int, exitCode);
        // The delegate is made before the shell and is destroyed after it.
        kelo::AppDelegate app;
        kelo::AppShell shell;
        // Walk steps are registered on the class rather than the instance. Clearing them before
        // the run leaves "one" as the only step, and clearing them after keeps it out of later
        // tests.
        kelo::AppShell::clearWalkStepsForTesting();
        kelo::AppShell::addWalkStep({QStringLiteral("one"),
                                     [](kelo::AppShell &shell) {
                                         QQmlComponent text(shell.engine());
                                         text.setData("import QtQuick\nText { text: \"青禾\"; font.pixelSize: 40 }",
                                                      QUrl());
                                         auto *item = qobject_cast<QQuickItem *>(text.create());
                                         if (item) {
                                             item->setParentItem(shell.window()->contentItem());
                                             // setParentItem places the item in the window.
                                             // setParent also gives the content item QObject
                                             // ownership of it, so the item is deleted with the
                                             // window's content.
                                             item->setParent(shell.window()->contentItem());
                                         }
                                     },
                                     100, keyTexts});
        QTemporaryDir dir;
        // The list stands for argv. --screenshots with the folder runs the registered steps and
        // saves their pictures there.
        QCOMPARE(shell.run({QStringLiteral("kelo"), QStringLiteral("--screenshots"), dir.path()}), exitCode);
        kelo::AppShell::clearWalkStepsForTesting();
        // What the step showed is kept beside its picture.
        QFile shown(dir.filePath(QStringLiteral("one.txt")));
        QVERIFY(shown.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(shown.readAll()).contains(QStringLiteral("青禾")));
    }

    void everyQmlFileCompilesAndAFrameRenders()
    {
        QProcess app;
        // --self-test is given two minutes. A time-out fails on waitForFinished, and a nonzero
        // exit fails with the app's stderr as the message.
        app.start(QStringLiteral(KELO_APP_BINARY), {QStringLiteral("--self-test")});
        QVERIFY(app.waitForFinished(120000));
        QVERIFY2(app.exitCode() == 0, app.readAllStandardError().constData());
    }

    // The first screens (guide, advert) are plain Qt Quick: Qt Quick Controls and its style load with
    // the first screen that uses them, after the first frame, not before it; Qt WebEngine loads with
    // the first web page, so not one of its libraries is in the process at the first frame. Nor is
    // the transport's (libcurl and what it brings: the start's requests go after the first frame),
    // nor a catalog of Qt's texts (they load with Qt's first dialog).
    void theFirstFrameLoadsNeitherControlsNorWebEngine_data()
    {
        QTest::addColumn<bool>("laterStart");
        QTest::newRow("first start, guide") << false;
        QTest::newRow("later start, advert") << true;
    }

    void theFirstFrameLoadsNeitherControlsNorWebEngine()
    {
        QFETCH(bool, laterStart);
        // Port 0 lets the system pick a free port, which is why baseUrl() is read afterwards
        // rather than built by hand.
        kelo::fake::FakeServer server;
        server.loadFixtures(QStringLiteral(KELO_DEMO_DIR));
        QVERIFY(server.start(0));
        QTemporaryDir dir;
        if (laterStart) {
            // The file sits under config/, which becomes XDG_CONFIG_HOME below. QSettings writes
            // it out when it is destroyed at the end of this block, which is before the app
            // starts.
            QSettings settings(dir.filePath(QStringLiteral("config/kelo/settings.ini")), QSettings::IniFormat);
            settings.setValue(QStringLiteral("isNotFirstStart"), true);
            settings.setValue(QStringLiteral("localVersion"), kelo::AppContext::appVersion());
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELO_API_BASE_URL"), server.baseUrl().toString());
        env.insert(QStringLiteral("KELO_IMAGE_BASE_URL"), server.baseUrl().toString());
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        // These rules turn on QML import tracing and the kelo.startup category, whose lines the
        // checks below search for. With QT_MESSAGE_PATTERN removed, the messages keep Qt's default
        // format.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qml.import=true\nkelo.startup=true"));
        env.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(KELO_APP_BINARY), {QStringLiteral("--first-frame")});
        // QTRY turns the event loop while it waits, up to 60 seconds, and fails the test if the
        // app is still running then.
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, 60000);
        const QString log = QString::fromUtf8(app.readAllStandardError());
        QCOMPARE(app.exitCode(), 0);
        const qsizetype firstFrame = log.indexOf(QStringLiteral("first frame"));
        // The check needs a position above 0, so that there is some log before the marker in which
        // to look for the screen file. The failure message shows the log's last 2000 characters.
        QVERIFY2(firstFrame > 0, qPrintable(log.right(2000)));
        // The screen's own file was loaded before the frame, so the trace does see the screen.
        const QString screenFile = laterStart ? QStringLiteral("StartAdViewController.qml")
                                              : QStringLiteral("GuideViewController.qml");
        QVERIFY(log.left(firstFrame).contains(screenFile));
        const qsizetype controls = log.indexOf(QStringLiteral("QtQuick/Controls"));
        // Controls may load after the first frame or not at all. On failure, the message shows up
        // to 600 characters around the first mention.
        QVERIFY2(controls < 0 || controls > firstFrame, qPrintable(log.mid(qMax<qsizetype>(0, controls - 300), 600)));
        QStringList libraries;
        for (const QString &line : log.split(QLatin1Char('\n')))
            if (const qsizetype at = line.indexOf(QStringLiteral("loaded at the first frame: ")); at >= 0)
                libraries << line.mid(at + 27).trimmed();
        // Exactly one entry naming libQt6Quick.so proves that the list was gathered at all. An
        // empty list would otherwise pass every "no such library" check below.
        QVERIFY2(libraries.filter(QStringLiteral("libQt6Quick.so")).size() == 1, qPrintable(libraries.join(' ')));
        QCOMPARE(libraries.filter(QStringLiteral("libQt6WebEngine")), QStringList());
        // The pattern is anchored at the start, so a name such as libcurl.so.4 matches.
        QCOMPARE(libraries.filter(QRegularExpression(QStringLiteral("^lib(curl|ldap|lber|ssh2|rtmp|nghttp2|psl)\\."))), QStringList());
        // Names ending in .qm are compiled translation catalogs.
        QCOMPARE(libraries.filter(QRegularExpression(QStringLiteral("\\.qm$"))), QStringList());
    }

    void screenshotWalkSavesNonBlankPictures()
    {
        kelo::fake::FakeServer server;
        server.loadFixtures(QStringLiteral(KELO_DEMO_DIR));
        kelo::fake::installDemoHandlers(server, QStringLiteral(KELO_DEMO_DIR));
        QVERIFY(server.start(0));
        kelo::test::ScreenshotWalk walk;
        // run() returns false only when the walk ran out of time and was killed.
        QVERIFY(walk.run(server.baseUrl().toString()));
        const QString shots = walk.shots();
        const QByteArray &errors = walk.errors();
        QVERIFY(walk.exitedNormally());
        // A failed QVERIFY inside the helper returns from the helper only. This function goes on
        // and the test is still marked failed, so the server-side misses are reported even when
        // the walk's exit code is wrong.
        checkActionsReachedTheServer(server, errors);
        QVERIFY2(walk.exitCode() == 0, walk.report().constData());
        const QStringList files = QDir(shots).entryList({QStringLiteral("*.png")});
        QVERIFY(!files.isEmpty());
        // The launch screens are part of every walk.
        for (const char *name : {"launch-1-advert", "launch-2-guide1", "launch-3-guide2", "launch-4-guide3",
                                 "launch-5-choose-login"})
            QVERIFY2(files.contains(QString::fromLatin1(name) + QStringLiteral(".png")), name);
        for (const char *name : {"account-1-register-step1", "account-2-register-step2", "account-3-reset-step3",
                                 "account-4-account-info", "account-5-account-info-sheet", "wallet-1-feedback",
                                 "wallet-2-about", "wallet-3-invite", "wallet-4-income", "wallet-5-withdrawals",
                                 "wallet-6-set-account", "wallet-7-withdraw", "wallet-8-empty-withdrawals"})
            QVERIFY2(files.contains(QString::fromLatin1(name) + QStringLiteral(".png")), name);
        for (const char *name : {"map-01-nearby-jobs", "map-02-place-search", "map-03-location-failed", "map-04-route-transit",
                                 "map-05-route-footer-raised", "map-05b-route-driving",
                                 "map-05c-route-driving-steps", "map-06-route-location-failed"})
            QVERIFY2(files.contains(QString::fromLatin1(name) + QStringLiteral(".png")), name);
        // The photo submission and the photo browser, with their key texts on screen.
        for (const char *name : {"tasks-1-submit-editable", "tasks-2-picker-grid", "tasks-3-browser-page",
                                 "tasks-4-loading-ring", "tasks-5-failure-image", "tasks-6-submit-readonly"})
            QVERIFY2(files.contains(QString::fromLatin1(name) + QStringLiteral(".png")), name);
        // A step that missed a key text writes "kelo: walk step <name> does not show: …", so any
        // such line for a tasks- step fails here with the full stderr.
        QVERIFY2(!errors.contains("walk step tasks-"), errors.constData());
        for (const char *name : {"resume-1-editor", "resume-2-free-times", "resume-3-sex", "resume-4-grade",
                                 "resume-5-job-types", "resume-6-birthday"})
            QVERIFY2(files.contains(QString::fromLatin1(name) + QStringLiteral(".png")), name);
        QVERIFY2(!errors.contains("walk step resume-"), errors.constData());
        // A later session: links, a progress overlay and a toast, the located city, the place search
        // and the forced update; each through the demo server's replies (or its variants).
        for (const char *name : {"link-1-push-job", "toast-1-progress", "toast-2-message", "link-2-web-page",
                                 "city-3-located", "map-07-place-search-done", "map-08-picked-place",
                                 "update-1-forced-update"})
            QVERIFY2(files.contains(QString::fromLatin1(name) + QStringLiteral(".png")), name);
        // Requests under the /slow/ and /force-update/ prefixes reach the demo server's variant
        // replies, which the later session uses.
        QVERIFY(!server.requestsTo("/slow/v1/api/stu/favor/insert").isEmpty());
        QVERIFY(server.favoriteJobIds().contains(1001));
        // requestsWith matches the parameter as a string, so the latitude must be sent with
        // exactly these digits.
        QVERIFY(!requestsWith(server, "city/coordinate", "lat", "31.340619").isEmpty());
        QVERIFY(!server.requestsTo("/force-update/v1/api/stu/dict/sync").isEmpty());
        QVERIFY(!server.requestsTo("/force-update/v1/api/stu/city/coordinate").isEmpty());
        // The demo web page, drawn by the web engine, with its words checked.
        QVERIFY(files.contains(QStringLiteral("web-1-demo-page.png")));
        QVERIFY2(!errors.contains("walk step act-"), walk.report().constData());
        // Every saved picture must be 375×667. A file that fails to load gives a null image, and
        // its size fails the comparison too.
        for (const QString &f : files) {
            const QImage image(QDir(shots).filePath(f));
            QCOMPARE(image.size(), QSize(375, 667));
        }
    }

private:
    // Each write action of the walk reached the demo server, and every operation of the endpoint
    // table was sent (but the two no screen sends: the start advert's record and the favourites' count).
    void checkActionsReachedTheServer(const kelo::fake::FakeServer &server, const QByteArray &errors)
    {
        // A path counts as unsent when the server recorded no request to it at all.
        QStringList unsent;
        for (const QString &path : endpointPaths())
            if (server.requestCount(path) == 0 && path != QLatin1String("apk/start") && path != QLatin1String("favor/sum"))
                unsent << path;
        // This guard sits after the loop but still matters. If the file cannot be read or the
        // pattern stops matching, the list shrinks and `unsent` would be empty for no reason.
        QVERIFY(endpointPaths().size() >= 50);
        // The message lists the unsent paths and then the walk's step report. No shots folder is
        // passed, so the report has no "it showed" lines.
        QVERIFY2(unsent.isEmpty(), qPrintable(unsent.join(QLatin1Char(' ')) + QLatin1Char('\n')
                                              + QString::fromUtf8(walkReport(errors))));

        // Registration, password reset and change, login with the new password.
        QVERIFY(!requestsWith(server, "captcha", "phone", "13900002222").isEmpty());
        QVERIFY(!requestsWith(server, "check/captcha", "phone", "13900002222").isEmpty());
        QVERIFY(!requestsWith(server, "regist", "phone", "13900002222").isEmpty());
        QVERIFY(!requestsWith(server, "update/loginpassword2", "phone", "13856012345").isEmpty());
        QVERIFY(!requestsWith(server, "update/loginpassword1", "phone", "13856012345").isEmpty());
        // The login request carries the password as the lowercase hex MD5 of 654321, so that is
        // the exact value the request is matched against.
        const QString newPassword = QString::fromLatin1(
            QCryptographicHash::hash("654321", QCryptographicHash::Md5).toHex());
        QVERIFY(!requestsWith(server, "login", "loginPassword", newPassword).isEmpty());
        // The sign-ups: a part-time job, an express job with its F code; cancelled, refused, signed.
        QVERIFY(server.signedUpJobIds().contains(1010));
        QVERIFY(!requestsWith(server, "express/job/regi/insert", "fCode", "HF2026").isEmpty());
        QVERIFY(server.signedUpJobIds().contains(2005));
        QCOMPARE(server.signUpStatus(5001), 1);
        QCOMPARE(server.signUpStatus(5002), 5);
        QCOMPARE(server.signUpStatus(5011), 4);
        // Favourite added and removed again.
        QVERIFY(!requestsWith(server, "favor/insert", "jobId", "1020").isEmpty());
        QVERIFY(!server.favoriteJobIds().contains(1020));
        // Complaint, roll call.
        const auto complaints = requestsWith(server, "job/regi/insert/complaint", "id", "5004");
        QVERIFY(!complaints.isEmpty());
        // The latest complaint is the one checked, and its content starts with the reason text
        // followed by a colon.
        QVERIFY(complaints.last().param("content").startsWith(QStringLiteral("商家拖欠工资:")));
        const auto rollCalls = server.requestsTo("express/job/regi/rollcall");
        QVERIFY(!rollCalls.isEmpty());
        // The roll call's data parameter is a JSON object. Its jobId must be 2005, the express job
        // signed up for above.
        QCOMPARE(QJsonDocument::fromJson(rollCalls.last().param("data").toUtf8()).object().value("jobId").toInt(), 2005);
        // Résumé, nickname, avatar, feedback, withdrawal account and withdrawal.
        QVERIFY(!requestsWith(server, "save/resume", "major", QStringLiteral("汉语言文学（师范）")).isEmpty());
        QVERIFY(!requestsWith(server, "update/nickName", "loginName", QStringLiteral("禾苗")).isEmpty());
        const auto avatars = server.requestsTo("upload/photo1");
        // The avatar upload must arrive as a multipart request with at least one part.
        QVERIFY(!avatars.isEmpty() && !avatars.last().parts.isEmpty());
        QVERIFY(!requestsWith(server, "feedback/insert", "txt", QStringLiteral("希望能按学校筛选附近的兼职。")).isEmpty());
        QVERIFY(!requestsWith(server, "bank/save", "banknumber", "6217002310004567890").isEmpty());
        QVERIFY(!requestsWith(server, "account/withdraw", "amount", "50").isEmpty());
        // The task: applied, its photos submitted for it, then deleted (so it is open again).
        QVERIFY(!requestsWith(server, "microjob/regi/exec", "id", "5").isEmpty());
        // This check and the next show the walk's step report on failure, so a task screen that
        // missed its text explains the missing request.
        QVERIFY2(!requestsWith(server, "microjob/regi/detail", "jobId", "5").isEmpty(), walkReport(errors).constData());
        const auto submissions = requestsWith(server, "microjob/regi/submit/photo", "jobId", "5");
        QVERIFY2(!submissions.isEmpty(), walkReport(errors).constData());
        QVERIFY(!submissions.last().parts.isEmpty());
        QVERIFY(!server.requestsTo("microjob/regi/delete").isEmpty());
        // After the delete, the server's record for task 5 must hold -1.
        QCOMPARE(server.taskApplicationStatus(5), -1);
    }
};

// QTEST_MAIN supplies main() and the application object. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_AppShell)
#include "tst_AppShell.moc"
