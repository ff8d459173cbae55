#pragma once
// What a student does with a finger and a keyboard, for the screenshot walk: taps, swipes and typing
// sent to the window as input events, so a walk step goes through the real screens and their real
// handlers. A script's actions run in order; each waits (polling) until its target shows and takes
// taps (a screen sliding in takes none yet), for at most a few seconds. A target that never does
// ends the script with a line on stderr: the step then fails by its key texts, and the walk goes
// on. Nothing here keeps a pointer to an item across the wait.
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>

class QQuickItem;
class QQuickWindow;

namespace kelo {

class WalkScript {
public:
    // Every item the window shows, in paint order (children by z, stably): the last match is the
    // topmost. A web view counts, not the items inside it (Chromium draws its words).
    static QList<QQuickItem *> shownItems(QQuickWindow *window);
    // The item's text property `name` as the student reads it (rich text by its words), trimmed.
    static QString shownText(QQuickItem *item, const char *name);

    struct Action {
        enum Kind { Tap, TapItem, Type, Key, SwipeLeft, Back, Wait, WaitFor, WaitUntil, Call };
        Kind kind = Wait;
        QString target;   // a shown text (Tap, SwipeLeft, WaitFor), an objectName (TapItem), a field (Type)
        QString text;     // Type: what is typed
        int ms = 0;       // Wait; Key: the key
        bool scroll = false;       // Tap: the list under the finger is dragged up until the text shows
        bool optional = false;     // TapItem: skipped when it does not show soon
        QPointF at = {-1, -1};     // TapItem: where in the item (its middle when negative)
        std::function<void()> call;
        std::function<bool(QQuickWindow *)> state; // WaitUntil
    };

    // The topmost shown item whose text is `text` (else one whose text contains it) is tapped at its middle.
    static Action tap(const QString &text) { return make(Action::Tap, text); }
    // As tap, dragging the screen up (as a finger scrolls a list) while the text is not shown.
    static Action tapScrolled(const QString &text)
    {
        Action a = make(Action::Tap, text);
        a.scroll = true;
        return a;
    }
    // The topmost shown item of that objectName, at its middle or at `at` inside it.
    static Action tapItem(const QString &objectName, QPointF at = {-1, -1})
    {
        Action a = make(Action::TapItem, objectName);
        a.at = at;
        return a;
    }
    // As tapItem, for what shows only sometimes (a first-use tip): skipped when it does not show soon.
    static Action tapItemIfShown(const QString &objectName)
    {
        Action a = make(Action::TapItem, objectName);
        a.optional = true;
        return a;
    }
    // The shown text field of that objectName or placeholder text is tapped, emptied, and `text` typed.
    static Action type(const QString &field, const QString &text) { return make(Action::Type, field, text); }
    // A key pressed on the focused item (Return ends a field's editing).
    static Action key(int key)
    {
        Action a = make(Action::Key);
        a.ms = key;
        return a;
    }
    // The item of that objectName, else the row showing that text, is dragged from right to left.
    static Action swipeLeft(const QString &target) { return make(Action::SwipeLeft, target); }
    // Back to the first screen of the shown stack, as the student gets there: an alert or action
    // sheet left open is answered with its first button or cancel, a presented picker is cancelled,
    // and the back button of the navigation bar is tapped while it shows.
    static Action back() { return make(Action::Back); }
    static Action wait(int ms)
    {
        Action a = make(Action::Wait);
        a.ms = ms;
        return a;
    }
    // Waits until `text` shows (a reply came in) without touching anything.
    static Action waitFor(const QString &text) { return make(Action::WaitFor, text); }
    // Waits until the window is in `state` (what no shown text says, such as a picture read) without
    // touching anything; `what` names it when it never comes.
    static Action waitUntil(const QString &what, std::function<bool(QQuickWindow *)> state)
    {
        Action a = make(Action::WaitUntil, what);
        a.state = std::move(state);
        return a;
    }
    // What no tap reaches (the app started again).
    static Action call(std::function<void()> f)
    {
        Action a = make(Action::Call);
        a.call = std::move(f);
        return a;
    }

    // A tab of the root frame by its item: 0 home, 1 express, 2 jobs, 3 mine.
    static Action tapTab(int index) { return tapItem(QStringLiteral("tabItem%1").arg(index)); }
    // A walk step that takes these actions, then shows `keyTexts` within `mostMs`.
    static void addStep(const QString &name, const QList<Action> &actions, const QStringList &keyTexts, int mostMs);

    // Runs the actions on `window`, asynchronously; `step` names the script in what it reports.
    static void run(QQuickWindow *window, const QString &step, QList<Action> actions);

    // Whether a script is still taking its actions; whether the latest one stopped before its end.
    static bool isRunning();
    static bool stoppedShort();

    // The topmost shown item whose text, placeholder or title is `text` (exact first, then containing
    // it), or, for "image:<file name>", a loaded picture of that file; null when none shows.
    static QQuickItem *findShownText(QQuickWindow *window, const QString &text);
    static QQuickItem *findShownItem(QQuickWindow *window, const QString &objectName);

    // Input events at a point of the window, as a finger would send them.
    static void click(QQuickWindow *window, const QPointF &scenePos);
    static void typeText(QQuickWindow *window, const QString &text);

private:
    static Action make(Action::Kind kind, const QString &target = {}, const QString &text = {})
    {
        Action a;
        a.kind = kind;
        a.target = target;
        a.text = text;
        return a;
    }
};

} // namespace kelo
