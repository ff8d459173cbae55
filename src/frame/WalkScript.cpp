#include "WalkScript.h"

#include "AppShell.h"
#include "base/ItemTree.h"
#include "base/PressClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace kelo {

namespace {

constexpr int kPollMs = 100;
constexpr int kFindLimitMs = 4000 * AppShell::walkPatience;
// After a tap the screen it opens slides in: the next target is looked for once it is in place.
constexpr int kAfterActionMs = 550;
// How long a tap on what may or may not show (a first-use tip) looks for it.
constexpr int kOptionalLookMs = 800 * AppShell::walkPatience;

QElapsedTimer &inputClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}

void collectShownItems(QQuickItem *item, qreal opacity, QRectF clip, QList<QQuickItem *> &out)
{
    if (!item->isVisible())
        return;
    opacity *= item->opacity();
    if (opacity < 0.01)
        return;
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (item->clip())
        clip = clip.intersected(area);
    if (clip.isEmpty())
        return;
    if (area.isEmpty() ? clip.contains(area.topLeft()) : clip.intersects(area))
        out << item;
    QList<QQuickItem *> children = itemtree::childItemsToWalk(item);
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (QQuickItem *child : children)
        collectShownItems(child, opacity, clip, out);
}

bool isTextField(QQuickItem *item)
{
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

QPointF middleOf(QQuickItem *item)
{
    // The part of the item inside the window: a long row's middle may be below the screen.
    QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (QQuickWindow *window = item->window())
        area = area.intersected(QRectF(0, 0, window->width(), window->height()));
    return area.center();
}

// The item, when a tap at its middle would reach it now: not while a list it lies in still moves
// (the press would only stop the list), nor while the screen it is on still slides in (its guard
// or its bar's takes the press).
QQuickItem *takingTaps(QQuickItem *item)
{
    if (!item || !item->isEnabled() || !item->window())
        return nullptr;
    for (QQuickItem *above = item; above; above = above->parentItem())
        if (above->inherits("QQuickFlickable") && above->property("moving").toBool())
            return nullptr;
    const QQuickItem *taker = PressClock::pressTargetAt(item->window()->contentItem(), middleOf(item));
    if (taker
        && (taker->objectName() == QLatin1String("screenPointerGuard")
            || taker->objectName() == QLatin1String("barPointerGuard")))
        return nullptr;
    return item;
}

// When the walk last pressed, on the input clock.
qint64 g_lastPressMs = -1000000;

void sendMouse(QQuickWindow *window, QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, pos, window->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    event.setTimestamp(quint64(inputClock().elapsed()));
    if (type == QEvent::MouseButtonPress)
        g_lastPressMs = qint64(event.timestamp());
    QCoreApplication::sendEvent(window, &event);
}

int g_running = 0;
bool g_stoppedShort = false;

struct Runner : QObject {
    Runner() { ++g_running; }
    ~Runner() override { --g_running; }

    QPointer<QQuickWindow> window;
    QString step;
    QList<WalkScript::Action> actions;
    int index = 0;
    int waitedMs = 0;

    void next(int afterMs)
    {
        QTimer::singleShot(afterMs, this, [this] { attempt(); });
    }

    void fail(const QString &why)
    {
        g_stoppedShort = true;
        QStringList shown;
        for (QQuickItem *item : WalkScript::shownItems(window))
            if (const QString text = WalkScript::shownText(item, "text"); !text.isEmpty())
                shown << text;
        std::fprintf(stderr, "walk: %s stopped: %s (shown: %s)\n", qPrintable(step), qPrintable(why),
                     qPrintable(shown.join(QLatin1Char('|')).left(400)));
        deleteLater();
    }

    void attempt()
    {
        if (!window) {
            deleteLater();
            return;
        }
        if (index >= actions.size()) {
            deleteLater();
            return;
        }
        const WalkScript::Action &action = actions.at(index);
        // The walk taps like a student, not as a double tap: a press within the double-click
        // interval of the one before is the second tap of a double tap, and the app drops it.
        const bool presses = action.kind == WalkScript::Action::Tap || action.kind == WalkScript::Action::TapItem
                             || action.kind == WalkScript::Action::Back || action.kind == WalkScript::Action::Type
                             || action.kind == WalkScript::Action::SwipeLeft;
        const qint64 sinceLastPress = inputClock().elapsed() - g_lastPressMs;
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        if (presses && sinceLastPress <= interval) {
            next(int(interval - sinceLastPress) + 1);
            return;
        }
        bool done = false;
        switch (action.kind) {
        case WalkScript::Action::Wait:
            ++index;
            next(action.ms);
            return;
        case WalkScript::Action::Call:
            ++index;
            if (action.call)
                action.call();
            next(kAfterActionMs);
            return;
        case WalkScript::Action::Back: {
            QQuickItem *open = nullptr;
            for (const char *name : {"alertButton0", "sheetCancelButton", "cancelButton", "browserDone", "navBackButton"}) {
                open = WalkScript::findShownItem(window, QString::fromLatin1(name));
                if (open)
                    break;
            }
            if (!open || waitedMs >= kFindLimitMs) {
                ++index;
                waitedMs = 0;
                next(0);
                return;
            }
            if (!takingTaps(open)) {
                waitedMs += kPollMs;
                next(kPollMs);
                return;
            }
            WalkScript::click(window, middleOf(open));
            waitedMs += kAfterActionMs;
            next(kAfterActionMs);
            return;
        }
        case WalkScript::Action::WaitFor:
            done = WalkScript::findShownText(window, action.target) != nullptr;
            break;
        case WalkScript::Action::WaitUntil:
            done = action.state && action.state(window);
            break;
        case WalkScript::Action::Tap:
            if (QQuickItem *item = takingTaps(WalkScript::findShownText(window, action.target))) {
                WalkScript::click(window, middleOf(item));
                done = true;
            } else if (action.scroll && waitedMs % 1000 == 500 && waitedMs < kFindLimitMs - 1000) {
                // Half a second after each look the list is dragged up by a few rows.
                dragUp();
                waitedMs += kPollMs;
                return;
            }
            break;
        case WalkScript::Action::TapItem:
            if (QQuickItem *item = takingTaps(WalkScript::findShownItem(window, action.target))) {
                WalkScript::click(window, action.at.x() < 0 ? middleOf(item) : item->mapToScene(action.at));
                done = true;
            } else if (action.optional && waitedMs >= kOptionalLookMs) {
                ++index;
                waitedMs = 0;
                next(0);
                return;
            }
            break;
        case WalkScript::Action::Key: {
            QKeyEvent press(QEvent::KeyPress, action.ms, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &press);
            QKeyEvent release(QEvent::KeyRelease, action.ms, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &release);
            done = true;
            break;
        }
        case WalkScript::Action::Type:
            done = typeInto(action.target, action.text);
            break;
        case WalkScript::Action::SwipeLeft:
            if (QQuickItem *item = takingTaps(WalkScript::findShownItem(window, action.target)
                                                  ? WalkScript::findShownItem(window, action.target)
                                                  : WalkScript::findShownText(window, action.target))) {
                swipe(middleOf(item).y());
                ++index;
                return;   // the swipe moves on when its last move is sent
            }
            break;
        }
        if (done) {
            ++index;
            waitedMs = 0;
            // After the last action the step looks at once: a toast shows only for a moment.
            if (index >= actions.size()) {
                deleteLater();
                return;
            }
            // What showed may still be sliding in: the next tap waits until it is in place.
            next(kAfterActionMs);
            return;
        }
        waitedMs += kPollMs;
        if (waitedMs >= kFindLimitMs) {
            fail(QStringLiteral("\"%1\" does not show or takes no taps").arg(action.target));
            return;
        }
        next(kPollMs);
    }

    bool typeInto(const QString &field, const QString &text)
    {
        QQuickItem *found = nullptr;
        for (QQuickItem *item : WalkScript::shownItems(window))
            if (isTextField(item) && (item->objectName() == field || WalkScript::shownText(item, "placeholderText") == field))
                found = item;
        if (!found) {
            // A Qt Quick Controls field shows its placeholder in an item of its own.
            for (QQuickItem *item : WalkScript::shownItems(window))
                if (isTextField(item) && item->parentItem() && item->parentItem()->objectName() == field)
                    found = item;
        }
        if (!takingTaps(found))
            return false;
        WalkScript::click(window, middleOf(found));
        if (!found->hasActiveFocus())
            found->forceActiveFocus(Qt::MouseFocusReason);
        QMetaObject::invokeMethod(found, "selectAll");
        if (!found->property("selectedText").toString().isEmpty() || !found->property("text").toString().isEmpty()) {
            QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &del);
        }
        WalkScript::typeText(window, text);
        return true;
    }

    // A slow drag from the lower middle of the window upwards, so the list moves without flinging.
    void dragUp()
    {
        const qreal x = window->width() / 2;
        const qreal from = window->height() * 0.75;
        sendMouse(window, QEvent::MouseButtonPress, QPointF(x, from), Qt::LeftButton, Qt::LeftButton);
        auto y = std::make_shared<qreal>(from);
        auto *timer = new QTimer(this);
        timer->setInterval(16);
        connect(timer, &QTimer::timeout, this, [this, timer, x, y, from] {
            if (!window) {
                timer->deleteLater();
                return;
            }
            *y -= 8;
            if (*y > from - window->height() * 0.4) {
                sendMouse(window, QEvent::MouseMove, QPointF(x, *y), Qt::NoButton, Qt::LeftButton);
                return;
            }
            timer->deleteLater();
            // Held still before the finger lifts, so the list stops where it was dragged to.
            QTimer::singleShot(200, this, [this, x, y] {
                if (window)
                    sendMouse(window, QEvent::MouseButtonRelease, QPointF(x, *y), Qt::LeftButton, Qt::NoButton);
                next(300);
            });
        });
        timer->start();
    }

    void swipe(qreal y)
    {
        sendMouse(window, QEvent::MouseButtonPress, QPointF(340, y), Qt::LeftButton, Qt::LeftButton);
        auto x = std::make_shared<qreal>(340);
        auto *timer = new QTimer(this);
        timer->setInterval(16);
        connect(timer, &QTimer::timeout, this, [this, timer, x, y] {
            if (!window) {
                timer->deleteLater();
                return;
            }
            *x -= 15;
            if (*x > 120) {
                sendMouse(window, QEvent::MouseMove, QPointF(*x, y), Qt::NoButton, Qt::LeftButton);
                return;
            }
            sendMouse(window, QEvent::MouseButtonRelease, QPointF(120, y), Qt::LeftButton, Qt::NoButton);
            timer->deleteLater();
            waitedMs = 0;
            next(kAfterActionMs);
        });
        timer->start();
    }
};

} // namespace

QString WalkScript::shownText(QQuickItem *item, const char *name)
{
    const QVariant value = item->property(name);
    if (value.typeId() != QMetaType::QString)
        return {};
    QString text = value.toString();
    if (Qt::mightBeRichText(text)) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    return text.trimmed();
}

QList<QQuickItem *> WalkScript::shownItems(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    if (window && window->contentItem())
        collectShownItems(window->contentItem(), 1.0, QRectF(0, 0, window->width(), window->height()), items);
    return items;
}

bool WalkScript::isRunning()
{
    return g_running > 0;
}

bool WalkScript::stoppedShort()
{
    return g_stoppedShort;
}

QQuickItem *WalkScript::findShownText(QQuickWindow *window, const QString &text)
{
    QQuickItem *exact = nullptr;
    QQuickItem *containing = nullptr;
    const QLatin1String image("image:");
    for (QQuickItem *item : shownItems(window)) {
        if (text.startsWith(image)) {
            const QVariant source = item->property("source");
            if (source.typeId() == QMetaType::QUrl && item->metaObject()->indexOfProperty("sourceSize") >= 0
                && item->property("status").toInt() == 1 /* Image.Ready */
                && source.toUrl().fileName() == text.mid(image.size()))
                exact = item;
            continue;
        }
        for (const char *name : {"text", "placeholderText", "title"}) {
            const QString shown = shownText(item, name);
            if (shown.isEmpty())
                continue;
            if (shown == text)
                exact = item;
            else if (shown.contains(text))
                containing = item;
        }
    }
    return exact ? exact : containing;
}

QQuickItem *WalkScript::findShownItem(QQuickWindow *window, const QString &objectName)
{
    QQuickItem *found = nullptr;
    for (QQuickItem *item : shownItems(window))
        if (item->objectName() == objectName)
            found = item;
    return found;
}

void WalkScript::click(QQuickWindow *window, const QPointF &scenePos)
{
    sendMouse(window, QEvent::MouseButtonPress, scenePos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(window, QEvent::MouseButtonRelease, scenePos, Qt::LeftButton, Qt::NoButton);
}

void WalkScript::typeText(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text) {
        const int key = c.unicode() < 128 && c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window, &release);
    }
}

void WalkScript::addStep(const QString &name, const QList<Action> &actions, const QStringList &keyTexts, int mostMs)
{
    AppShell::addWalkStep({name, [name, actions](AppShell &shell) { run(shell.window(), name, actions); }, mostMs,
                           keyTexts, true});
}

void WalkScript::run(QQuickWindow *window, const QString &step, QList<Action> actions)
{
    if (!window)
        return;
    g_stoppedShort = false;
    auto *runner = new Runner;
    runner->setParent(window);
    runner->window = window;
    runner->step = step;
    runner->actions = std::move(actions);
    runner->next(0);
}

} // namespace kelo
