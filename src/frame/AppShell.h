#pragma once
// Owns the QML engine and the window, and the non-interactive modes of the app:
//   --self-test        compile every QML file, render one frame of a local screen, quit;
//   --screenshots DIR  start the app, then run the walk steps and save each as DIR/<name>.png;
//   --first-frame      start the app and quit at the first frame of its first screen, printing
//                      "first-frame <ms>" (the cold-start benchmark reads it).
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;

namespace kelo {

class AppShell : public QObject {
    Q_OBJECT
public:
    enum class Mode { Interactive, SelfTest, Screenshots, FirstFrame };

    // One step of the screenshot walk: bring the app into a state, then the window is saved as <name>.png.
    struct WalkStep {
        QString name;
        std::function<void(AppShell &)> prepare;
        int settleMs = 600;
    };

    AppShell();
    ~AppShell() override;

    // Environment that must be set before the application object exists (style, scaling).
    static void prepareProcess();

    static Mode modeFor(const QStringList &arguments);

    // What brings the app's first screen up (the launch sequence). It runs before the window is
    // made, so the first frame already shows that screen.
    void setStartup(std::function<void(Mode)> startup) { m_startup = std::move(startup); }

    int run(const QStringList &arguments);

    QQmlApplicationEngine *engine() const;
    QQuickWindow *window() const;

    // Steps are run in order; modules append theirs through addWalkStep before run().
    static void addWalkStep(const WalkStep &step);

    // Compiles every QML file of the app's modules; returns the error texts (empty when all load).
    QStringList compileAllQml();

private:
    bool load();
    int selfTest();
    int screenshots(const QString &dir);
    int firstFrame();

    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    std::function<void(Mode)> m_startup;
};

} // namespace kelo
