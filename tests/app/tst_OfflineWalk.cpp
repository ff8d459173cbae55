#include "TestSupport.h"
#include "WalkSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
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
        QTemporaryDir dir;
        QProcess app;
        app.setProcessEnvironment(kelo::test::walkEnvironment(dir, closed.url()));
        app.start(QStringLiteral(KELO_APP_BINARY), {QStringLiteral("--screenshots"), dir.filePath(QStringLiteral("shots"))});
        QVERIFY(app.waitForFinished(kelo::test::walkProcessLimitMs()));
        const QByteArray errors = app.readAllStandardError();
        QVERIFY2(app.exitStatus() == QProcess::NormalExit, errors.right(3000).constData());
        QCOMPARE(app.exitCode(), 1);
        // It went to the last step.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("shots/push-new-message.png"))));
    }

};

QTEST_MAIN(tst_OfflineWalk)
#include "tst_OfflineWalk.moc"
