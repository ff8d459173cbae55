#include "TestSupport.h"
#include "WalkSupport.h"

#include <QtTest>

// The screenshot walk against a server that is not there. A test of its own, so that it waits out
// its failed steps beside the demo walk rather than after it.
class tst_OfflineWalk : public QObject {
    Q_OBJECT
private slots:
    // With the API on a closed port every reply is a failure: the walk's steps fail by their key
    // texts, and the walk goes on to its end.
    void screenshotWalkAgainstAClosedPortEndsWithoutACrash()
    {
        const kelo::test::RefusingPort closed;
        QVERIFY(closed.port() != 0);
        kelo::test::ScreenshotWalk walk;
        QVERIFY(walk.run(closed.url()));
        QVERIFY2(walk.exitedNormally(), walk.errors().right(3000).constData());
        QCOMPARE(walk.exitCode(), 1);
        // It went to the last step.
        QVERIFY(walk.shot(QStringLiteral("push-new-message.png")));
    }

};

QTEST_MAIN(tst_OfflineWalk)
#include "tst_OfflineWalk.moc"
