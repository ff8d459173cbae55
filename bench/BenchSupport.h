#pragma once
// Shared by the start-up benchmarks: how long a program takes to print its "first-frame" line, and
// how much memory it held by then.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace kelo::bench {

// A started program's first frame: milliseconds from starting it to its "first-frame" line, and its
// peak resident memory (VmHWM) read at that line; -1 where it did not get there.
struct FirstFrame {
    double ms = -1;
    double peakMb = -1;
};

// A memory figure of /proc/<process>/status ("VmHWM", "VmRSS") in MB; -1 where it cannot be read.
inline double statusMb(const QString &process, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = field + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').constFirst().toDouble() / 1024.0;
    return -1;
}

inline double peakResidentMb(qint64 pid)
{
    return statusMb(QString::number(pid), "VmHWM");
}

// This process's resident memory now, in MB.
inline double residentMb()
{
    return statusMb(QStringLiteral("self"), "VmRSS");
}

inline FirstFrame startToFirstFrame(const QString &program, const QStringList &arguments,
                                    const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QEventLoop loop;
    FirstFrame result;
    QElapsedTimer clock;
    QByteArray out;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        out += process.readAllStandardOutput();
        if (result.ms < 0 && out.contains("first-frame")) {
            result.ms = clock.nsecsElapsed() / 1e6;
            // The program quits after the line; its peak so far is read before it can go.
            result.peakMb = peakResidentMb(process.processId());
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
    return result;
}

// The reference the start-up benchmarks compare with: a program of its own that links only Qt Quick
// and shows a 375 x 667 window with one text (bench/bare), so it loads nothing of the app.
inline QString bareWindowProgram()
{
    return QStringLiteral(KELO_BARE_WINDOW);
}

inline double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// The load average over the last minute, to note beside figures from a shared machine.
inline double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().split(' ').constFirst().toDouble();
}

} // namespace kelo::bench
