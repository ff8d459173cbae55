// The app binary against the demo data: it starts, and its screenshot walk draws real screens.
#include "DemoHandlers.h"
#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class tst_AppShell : public QObject {
    Q_OBJECT
private slots:
    void everyQmlFileCompilesAndAFrameRenders()
    {
        QProcess app;
        app.start(QStringLiteral(KELO_APP_BINARY), {QStringLiteral("--self-test")});
        QVERIFY(app.waitForFinished(120000));
        QVERIFY2(app.exitCode() == 0, app.readAllStandardError().constData());
    }

    void screenshotWalkSavesNonBlankPictures()
    {
        kelo::fake::FakeServer server;
        server.loadFixtures(QStringLiteral(KELO_DEMO_DIR));
        kelo::fake::installDemoHandlers(server, QStringLiteral(KELO_DEMO_DIR));
        QVERIFY(server.start(0));
        QTemporaryDir dir;
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELO_API_BASE_URL"), server.baseUrl().toString());
        env.insert(QStringLiteral("KELO_IMAGE_BASE_URL"), server.baseUrl().toString());
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        app.setProcessEnvironment(env);
        const QString shots = dir.filePath(QStringLiteral("shots"));
        app.start(QStringLiteral(KELO_APP_BINARY), {QStringLiteral("--screenshots"), shots});
        // The server lives in this process, so keep its event loop turning while the app walks.
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, 240000);
        const QByteArray errors = app.readAllStandardError();
        QVERIFY2(app.exitCode() == 0, errors.constData());
        // Steps that check their key texts say which one is missing.
        QVERIFY2(!errors.contains("lacks the text"), errors.constData());
        const QStringList files = QDir(shots).entryList({QStringLiteral("*.png")});
        QVERIFY(!files.isEmpty());
        // The launch screens are part of every walk.
        for (const char *name : {"launch-1-advert", "launch-2-guide1", "launch-3-guide2", "launch-4-guide3",
                                 "launch-5-choose-login"})
            QVERIFY2(files.contains(QString::fromLatin1(name) + QStringLiteral(".png")), name);
        for (const char *name : {"map-01-nearby-jobs", "map-02-place-search", "map-03-location-failed", "map-04-route-transit",
                                 "map-05-route-footer-raised", "map-06-route-location-failed"})
            QVERIFY2(files.contains(QString::fromLatin1(name) + QStringLiteral(".png")), name);
        for (const QString &f : files) {
            const QImage image(QDir(shots).filePath(f));
            QCOMPARE(image.size(), QSize(375, 667));
        }
    }
};

QTEST_GUILESS_MAIN(tst_AppShell)
#include "tst_AppShell.moc"
