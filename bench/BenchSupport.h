#pragma once
// Shared by the start-up benchmarks: how long a program takes to print its "first-frame" line.
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>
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

// The reference the start-up benchmarks compare with: a bare Qt Quick window that prints
// "first-frame" when its first frame is on screen and quits.
inline int bareWindow(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 375; height: 667; visible: true; color: "white"
            Text { anchors.centerIn: parent; text: "青禾兼职"; font.pixelSize: 28 }
        })");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        std::printf("first-frame\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec();
}

} // namespace kelo::bench
