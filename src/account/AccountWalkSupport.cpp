#include "AccountWalk.h"

#include "AppShell.h"
#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace kelo::accountwalk {

namespace {
void collectTexts(QQuickItem *item, QStringList &texts)
{
    if (!item || !item->isVisible())
        return;
    for (const char *name : {"text", "placeholderText", "title"}) {
        const QVariant value = item->property(name);
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
            texts.append(value.toString());
    }
    for (QQuickItem *child : item->childItems())
        collectTexts(child, texts);
}
} // namespace

NavigationController *freshStack()
{
    AppDelegate *app = AppDelegate::shared();
    Window *window = app ? app->window() : Window::keyWindow();
    if (!window)
        return nullptr;
    // An action sheet left open by an earlier step is answered with its cancel button.
    for (AlertView *alert : window->alerts())
        if (alert->style() == AlertView::ActionSheet)
            alert->clickButtonAtIndex(int(alert->buttonTitles().size()) - 1);
    for (ViewController *presented : window->presentedViewControllers())
        window->dismissPresentedViewController(presented, false);
    auto *nav = qobject_cast<NavigationController *>(window->rootViewController());
    if (!nav) {
        if (!window->rootViewController())
            return nullptr;
        nav = new NavigationController(window->rootViewController());
        window->setRootViewController(nav);
    }
    nav->popToRootViewControllerAnimated(false);
    return nav;
}

ViewController *push(NavigationController *nav, const QString &identifier, const QString &title)
{
    if (!nav)
        return nullptr;
    ViewController *screen = Storyboard::main().instantiateViewControllerWithIdentifier(identifier);
    if (!screen)
        return nullptr;
    screen->setTitle(title);
    nav->pushViewController(screen, false);
    return screen;
}

void expectTexts(AppShell &shell, const QString &step, const QStringList &texts, int afterMs)
{
    QQuickWindow *window = shell.window();
    QTimer::singleShot(afterMs, qApp, [window, step, texts] {
        QStringList shown;
        if (window)
            collectTexts(window->contentItem(), shown);
        for (const QString &text : texts) {
            const bool found = std::any_of(shown.cbegin(), shown.cend(),
                                           [&](const QString &s) { return s.contains(text); });
            if (!found)
                std::fprintf(stderr, "kelo: walk step %s misses the text %s\n", qPrintable(step), qPrintable(text));
        }
    });
}

} // namespace kelo::accountwalk
