#include "DemoHandlers.h"
#include "FakeServer.h"
#include "TestSupport.h"
#include "WalkSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The screenshot walk against the demo server whose first API reply is a header section without
// end, sent as fast as the app reads. A test of its own, so that it runs beside the other walks.
class tst_StuckFirstReplyWalk : public QObject {
    Q_OBJECT
private slots:
    // That one reply fails as a bad reply and its connection is closed; every later request
    // reaches the server and is answered, and the walk goes to its end with Home's list shown.
    // That first request is the dictionary sync, which is tried again: every step shows its texts.
    void everyLaterStepIsAnswered()
    {
        kelo::fake::FakeServer server;
        server.loadFixtures(QStringLiteral(KELO_DEMO_DIR));
        kelo::fake::installDemoHandlers(server, QStringLiteral(KELO_DEMO_DIR));
        server.setNextFault(QStringLiteral("/v1/api/stu/"),
                            kelo::fake::Fault::hugeBody(0, kelo::fake::Fault::Framing::EndlessHead, "application/json"));
        QVERIFY(server.start(0));
        QTemporaryDir dir;
        QProcess app;
        app.setProcessEnvironment(kelo::test::walkEnvironment(dir, server.baseUrl().toString()));
        app.start(QStringLiteral(KELO_APP_BINARY), {QStringLiteral("--screenshots"), dir.filePath(QStringLiteral("shots"))});
        // The server lives in this process, so keep its event loop turning while the app walks.
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, kelo::test::walkProcessLimitMs());
        const QByteArray errors = app.readAllStandardError();
        const QByteArray report = kelo::test::walkReport(errors, dir.filePath(QStringLiteral("shots")));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY(!server.hasNextFault()); // the first API request got the endless head
        QCOMPARE(server.openHugeBodies(), 0);
        // Home filled, and the walk reached its last step.
        QVERIFY2(!errors.contains("walk step "), report.constData());
        QVERIFY(server.requestCount(QStringLiteral("dict/sync")) >= 2);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("shots/home-01-banners-and-jobs.png"))));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("shots/push-new-message.png"))));
        // Requests of every part of the walk reached the server after it.
        for (const char *path : {"job/home", "login", "favor/insert", "feedback/insert", "upload/photo1", "job/regi/insert"})
            QVERIFY2(server.requestCount(QString::fromLatin1(path)) + server.requestCount(QStringLiteral("/slow/v1/api/stu/") + QLatin1String(path)) > 0, path);
    }
};

QTEST_MAIN(tst_StuckFirstReplyWalk)
#include "tst_StuckFirstReplyWalk.moc"
