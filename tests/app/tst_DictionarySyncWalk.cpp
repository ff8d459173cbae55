#include "DemoHandlers.h"
#include "FakeServer.h"
#include "TestSupport.h"
#include "WalkSupport.h"

#include <QtTest>

// The screenshot walk against the demo server whose first dictionary sync fails: answered with a
// server error, or never answered at all (the request runs into its time-out). A test of its own,
// so that it runs beside the other walks.
class tst_DictionarySyncWalk : public QObject {
    Q_OBJECT
private slots:
    void everyStepShowsTheDictionarysTexts_data()
    {
        QTest::addColumn<int>("httpStatus"); // 0: the reply never comes
        QTest::newRow("server error") << 500;
        QTest::newRow("stuck") << 0;
    }
    // The sync is tried again, without a word, until one is answered, and the screens shown before
    // it came show its texts once it has: every step of the walk shows what it names, the pay's
    // units, the job types and their pictures, the share texts and the résumé's pickers among them.
    void everyStepShowsTheDictionarysTexts()
    {
        QFETCH(int, httpStatus);
        kelo::fake::FakeServer server;
        server.loadFixtures(QStringLiteral(KELO_DEMO_DIR));
        kelo::fake::installDemoHandlers(server, QStringLiteral(KELO_DEMO_DIR));
        const QString sync = QStringLiteral("dict/sync");
        server.setFault(sync, (httpStatus ? kelo::fake::Fault::status(httpStatus) : kelo::fake::Fault::hold()).once());
        QVERIFY(server.start(0));
        kelo::test::ScreenshotWalk walk;
        QVERIFY(walk.run(server.baseUrl().toString()));
        QVERIFY(walk.exitedNormally());
        QVERIFY2(!walk.errors().contains("walk step "), walk.report().constData());
        QVERIFY2(walk.exitCode() == 0, walk.report().constData());
        // The failed one and at least one more; the walk's own forced-update step sends one of its own.
        QVERIFY(server.requestCount(sync) >= 2);
    }
};

QTEST_MAIN(tst_DictionarySyncWalk)
#include "tst_DictionarySyncWalk.moc"
