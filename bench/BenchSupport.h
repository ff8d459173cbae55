#pragma once
// Shared by the start-up benchmarks: how long a program takes to print its "first-frame" line.
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace kelo::bench {

// Milliseconds from starting the program to its "first-frame" line; -1 on failure.
inline double timeToFirstFrame(const QString &program, const QStringList &arguments,
                               const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QEventLoop loop;
    double elapsed = -1;
    QElapsedTimer clock;
    QByteArray out;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        out += process.readAllStandardOutput();
        if (elapsed < 0 && out.contains("first-frame")) {
            elapsed = clock.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    clock.start();
    process.start(program, arguments);
    loop.exec();
    if (!process.waitForFinished(10000))
        process.kill();
    return elapsed;
}

} // namespace kelo::bench
