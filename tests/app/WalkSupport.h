#pragma once
// What the app's walk tests share: the walk process's environment and what it reported of its steps.
#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QString>
#include <QTemporaryDir>

namespace kelo::test {

// A walk takes minutes: more than QtTest's default five minutes a test function may run. (Under
// ctest the variable is already set from the test's own time-out.)
inline const bool walkTimeout = qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")
                         || qputenv("QTEST_FUNCTION_TIMEOUT", "1200000");

// How long the walk's process may run: the time the test function has, less a margin in which
// the test still reports what the walk did.
inline int walkProcessLimitMs()
{
    return qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT") - 30000;
}

// The app's environment for a walk: its own home, the given server, China time (the demo's zone).
inline QProcessEnvironment walkEnvironment(const QTemporaryDir &dir, const QString &server)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELO_API_BASE_URL"), server);
    env.insert(QStringLiteral("KELO_IMAGE_BASE_URL"), server);
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Shanghai"));
    env.insert(QStringLiteral("KELO_PICTURES_DIR"), QStringLiteral(KELO_SOURCE_DIR "/tools/demo-pictures"));
    // The app's request log (paths and codes, never values): a step whose list failed says why.
    env.insert(QStringLiteral("KELO_LOG"), QStringLiteral("1"));
    return env;
}

// What the walk reported of its steps (the rest of its stderr is Qt's and Chromium's), with Qt
// Quick's image warnings. Given the walk's folder, a step that missed a key text is followed by
// what it did show, which the folder takes with it when the test ends.
inline QByteArray walkReport(const QByteArray &errors, const QString &shots = {})
{
    static const QByteArray missedStep("kelo: walk step ");
    QByteArrayList lines;
    for (const QByteArray &line : errors.split('\n')) {
        if (line.startsWith("walk:") || line.startsWith("kelo:") || line.contains("QML Image")
            || line.contains(" failed: "))
            lines << line.left(300);
        const qsizetype named = line.indexOf(" does not show: ");
        if (shots.isEmpty() || !line.startsWith(missedStep) || named < 0)
            continue;
        QFile shown(QDir(shots).filePath(QString::fromUtf8(line.mid(missedStep.size(), named - missedStep.size()))
                                         + QStringLiteral(".txt")));
        if (shown.open(QIODevice::ReadOnly))
            lines << "  it showed: " + shown.readAll().trimmed().replace('\n', " | ").left(2000);
    }
    return lines.join('\n');
}

// The app's screenshot walk against a server, in a folder of its own that goes when the test ends.
// The event loop turns while the app walks, so a server living in the test's process answers.
class ScreenshotWalk {
  public:
    // Runs the walk to its end; false if it ran out of time (it is then killed).
    bool run(const QString &server)
    {
        m_app.setProcessEnvironment(walkEnvironment(m_dir, server));
        m_app.start(QStringLiteral(KELO_APP_BINARY), {QStringLiteral("--screenshots"), shots()});
        const bool ended = QTest::qWaitFor([this] { return m_app.state() == QProcess::NotRunning; },
                                           walkProcessLimitMs());
        if (!ended) {
            m_app.kill();
            m_app.waitForFinished();
        }
        m_errors = m_app.readAllStandardError();
        return ended;
    }

    QString shots() const { return m_dir.filePath(QStringLiteral("shots")); }
    bool shot(const QString &name) const { return QFile::exists(QDir(shots()).filePath(name)); }
    bool exitedNormally() const { return m_app.exitStatus() == QProcess::NormalExit; }
    int exitCode() const { return m_app.exitCode(); }
    // The app's stderr, and what of it speaks of the walk's steps.
    const QByteArray &errors() const { return m_errors; }
    QByteArray report() const { return walkReport(m_errors, shots()); }

  private:
    QTemporaryDir m_dir;
    QProcess m_app;
    QByteArray m_errors;
};

} // namespace kelo::test
