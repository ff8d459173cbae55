// The reference the start-up benchmarks compare with: a program that links only Qt Quick and shows a
// 375 x 667 window with one line of text. It prints "first-frame" when its first frame is on screen
// and quits, as `kelo --first-frame` does.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char **argv)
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
