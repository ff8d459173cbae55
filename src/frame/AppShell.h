#pragma once
// Owns the QML engine and the window, and the non-interactive modes of the app:
//   --self-test        compile every QML file, render one frame of a local screen, quit;
//   --screenshots DIR  start the app, then run the walk steps and save each as DIR/<name>.png;
//   --first-frame      start the app and quit at the first frame of its first screen, printing
//                      "first-frame <ms>" (the cold-start benchmark reads it).
#include "base/BuildPace.h"
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;

namespace kelo {

class NavigationController;
class ViewController;

class AppShell : public QObject {
    Q_OBJECT
public:
    enum class Mode { Interactive, SelfTest, Screenshots, FirstFrame };

    // One step of the screenshot walk: bring the app into a state, then the window is saved as <name>.png.
    // keyTexts are what the step must show: each must appear in the visible text of the window's
    // items, so a blank or wrong screen fails the walk. A step without key texts is reported, unchecked.
    struct WalkStep {
        QString name;
        std::function<void(AppShell &)> prepare;
        int settleMs = 600;
        QStringList keyTexts = {};
        // The picture is taken as soon as the step's taps (WalkScript) have ended and every key text
        // shows (settleMs is then the most it waits): for steps whose taps wait for a server.
        bool takeWhenShown = false;
        // Runs once the picture is taken, before the next step: what the step changed for its
        // picture alone is put back here, never on a timer the next step could outrun.
        std::function<void()> after = {};
    };

    AppShell();
    ~AppShell() override;

    // Environment that must be set before the application object exists (style, scaling).
    static void prepareProcess();

    static Mode modeFor(const QStringList &arguments);

    // What brings the app's first screen up (the launch sequence). It runs once the window is made
    // and before it is shown, so the screen sees the window's size and the first frame shows it.
    void setStartup(std::function<void(Mode)> startup) { m_startup = std::move(startup); }

    int run(const QStringList &arguments);

    QQmlApplicationEngine *engine() const;
    QQuickWindow *window() const;

    // The walk's limits (how long a step or a tap may wait for what it looks for) stretch by the
    // build's pace. A walk whose steps show what they must takes no longer for it: each waits for
    // its texts, not for the limit.
    static constexpr int walkPatience = kBuildPace;
    // Steps are run in order; modules append theirs through addWalkStep before run().
    static void addWalkStep(const WalkStep &step);
    static void clearWalkStepsForTesting();

    // What the modules' walk steps share.
    // The stack the window shows: its root when that is a stack, else a stack made around the root
    // (null when the window shows nothing).
    static NavigationController *shownStack();
    // Pushes `screen` without animation over the shown stack; with nothing shown, a stack holding
    // only `screen` becomes the window's root.
    static void pushOverShownStack(ViewController *screen);
    // The demo student of `phone` logs in against the demo server (any password does) unless that
    // student is logged in already; `then` runs after the reply, whatever it was.
    static void logInToDemo(std::function<void()> then, const QString &phone = demoPhone());
    static QString demoPhone() { return QStringLiteral("13856012345"); }

    // The texts the window's items show: visible, not transparent, and inside the window and every
    // clipping parent. Popups and alerts count (they sit in the window's overlay).
    static QStringList visibleTexts(QQuickWindow *window);
    // The key texts that none of the visible texts contains.
    static QStringList missingKeyTexts(QQuickWindow *window, const QStringList &keyTexts);
    static QStringList missingKeyTexts(const QStringList &shownTexts, const QStringList &keyTexts);

    // Compiles every QML file of the app's modules; returns the error texts (empty when all load).
    QStringList compileAllQml();

private:
    bool load();
    int selfTest();
    int screenshots(const QString &dir);
    int firstFrame();

    // After the first frame: starts loading, off the main thread, what later screens need.
    void warmUp();

    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    bool m_warmedUp = false;
    std::function<void(Mode)> m_startup;
};

} // namespace kelo
