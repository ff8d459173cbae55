#include "DemoHandlers.h"
#include "FakeServer.h"
#include "TestSupport.h"
#include "WalkSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The screenshot walk against the demo server whose first API reply is a header section without
// end, sent as fast as the app reads. A test of its own, so that it runs beside the other walks.
class tst_StuckFirstReplyWalk : public QObject {
    Q_OBJECT
private slots:
    // That one reply fails as a bad reply and its connection is closed; every later step of the
    // walk is answered and shows its key texts, Home's list among them.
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
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, 600000);
        const QByteArray errors = app.readAllStandardError();
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY(!server.hasNextFault()); // the first reply was the hostile one
        QCOMPARE(server.openHugeBodies(), 0);
        QVERIFY2(app.exitCode() == 0, kelo::test::walkReport(errors).constData());
        QVERIFY(!server.requestsTo(QStringLiteral("job/home")).isEmpty());
    }
};

QTEST_MAIN(tst_StuckFirstReplyWalk)
#include "tst_StuckFirstReplyWalk.moc"
