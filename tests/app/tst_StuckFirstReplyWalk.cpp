#include "DemoHandlers.h"
#include "FakeServer.h"
#include "TestSupport.h"
#include "WalkSupport.h"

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
        kelo::test::ScreenshotWalk walk;
        QVERIFY(walk.run(server.baseUrl().toString()));
        QVERIFY(walk.exitedNormally());
        QVERIFY(!server.hasNextFault()); // the first API request got the endless head
        QCOMPARE(server.openHugeBodies(), 0);
        // Home filled, and the walk reached its last step.
        QVERIFY2(!walk.errors().contains("walk step "), walk.report().constData());
        QVERIFY(server.requestCount(QStringLiteral("dict/sync")) >= 2);
        QVERIFY(walk.shot(QStringLiteral("home-01-banners-and-jobs.png")));
        QVERIFY(walk.shot(QStringLiteral("push-new-message.png")));
        // Requests of every part of the walk reached the server after it.
        for (const char *path : {"job/home", "login", "favor/insert", "feedback/insert", "upload/photo1", "job/regi/insert"})
            QVERIFY2(server.requestCount(QString::fromLatin1(path)) + server.requestCount(QStringLiteral("/slow/v1/api/stu/") + QLatin1String(path)) > 0, path);
    }
};

QTEST_MAIN(tst_StuckFirstReplyWalk)
#include "tst_StuckFirstReplyWalk.moc"
