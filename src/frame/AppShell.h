#pragma once
// Owns the QML engine and the window, and the two non-interactive modes of the app:
// --self-test (compile every QML file, render one frame, quit) and --screenshots DIR.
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

    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

} // namespace kelo
