/*
 * Registers the three quick-earn screens with the storyboard and adds a scripted walk through them
 * to AppShell. Each step has a name, an action, a number and the texts of the screen it leads to.
 * The steps share screens through the QPointer globals, which Qt sets to null when their object is
 * destroyed, so a step whose earlier screen is gone does nothing. The steps build on one another
 * in order: the list stack, a detail on it, a demo login and application, my tasks, its finished
 * tab, then a swipe.
 */
#include "QuickEarnScreens.h"

#include "AppShell.h"
#include "MyTaskDetailViewController.h"
#include "MyTaskViewController.h"
#include "QuickEarnViewController.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "client/ZRWebClientEndpoints.h"
#include "records/ZRLoginResponse.h"
#include "store/ProjectUtilStore.h"

#include <QDebug>
#include <QPointer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>

namespace kelo {

namespace {
QUrl tasksQml(const char *name)
{
    return qmlScreenUrl(QStringLiteral("Kelo.Tasks"), QString::fromLatin1(name));
}

// What the walk keeps between its steps.
QPointer<NavigationController> g_nav;
QPointer<MyTaskDetailViewController> g_detail;
QPointer<MyTaskViewController> g_myTasks;

Window *appWindow()
{
    AppDelegate *app = AppDelegate::shared();
    return app ? app->window() : nullptr;
}

// The task list as the root of a fresh stack, as the home tab's shortcut pushes it.
void showTaskList()
{
    Window *window = appWindow();
    if (!window)
        return;
    auto *list = new QuickEarnViewController;
    list->setTitle(QStringLiteral("宅赚任务"));
    g_nav = new NavigationController(list);
    window->setRootViewController(g_nav);
}

void pushOnWalkStack(ViewController *screen)
{
    // With no window, no stack can be built, so the screen is deleted rather than left without an
    // owner.
    if (!g_nav)
        showTaskList();
    if (g_nav)
        g_nav->pushViewController(screen, false);
    else
        delete screen;
}

// Delegates hang below their list as visual children only, so the search walks those.
QQuickItem *findVisibleItem(QQuickItem *item, const char *objectName)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == QLatin1String(objectName))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findVisibleItem(child, objectName))
            return found;
    }
    return nullptr;
}

} // namespace

void registerQuickEarnScreens(Storyboard &storyboard)
{
    storyboard.registerScreen<QuickEarnViewController>(QStringLiteral("QuickEarnViewController"),
                                                       tasksQml("QuickEarnViewController"));
    storyboard.registerScreen<MyTaskViewController>(QStringLiteral("MyTaskViewController"),
                                                    tasksQml("MyTaskViewController"));
    storyboard.registerScreen<MyTaskDetailViewController>(QStringLiteral("MyTaskDetailViewController"),
                                                          tasksQml("MyTaskDetailViewController"));
}

void addQuickEarnWalkSteps()
{
    AppShell::addWalkStep({QStringLiteral("tasks-1-list"), [](AppShell &) { showTaskList(); }, 1500,
                           {QStringLiteral("宅赚任务"), QStringLiteral("我的任务"), QStringLiteral("下载青禾APP并完成注册")}});
    // The id and status are set before the screen is pushed, so it already holds them when it is
    // shown.
    AppShell::addWalkStep({QStringLiteral("tasks-2-detail"), [](AppShell &) {
                               // A task with a link and sample photos, not applied for yet.
                               auto *detail = new MyTaskDetailViewController;
                               detail->setTitle(QStringLiteral("任务说明"));
                               detail->setTaskId(8);
                               detail->setRegiStatus(-1);
                               g_detail = detail;
                               pushOnWalkStack(detail);
                           },
                           1500,
                           {QStringLiteral("任务说明"), QStringLiteral("绑定银行卡领取新人礼"), QStringLiteral("打开链接"),
                            QStringLiteral("执行任务")}});
    AppShell::addWalkStep({QStringLiteral("tasks-3-apply-alert"), [](AppShell &) {
                               // Logs in first, so actionBtnAction passes its login check and,
                               // under the apply title, sends the application.
                               AppShell::logInToDemo([] {
                                   if (g_detail)
                                       g_detail->actionBtnAction();
                               });
                           },
                           1500,
                           {QStringLiteral("任务申请成功，可在\"我的任务\"中查看"), QStringLiteral("去查看")}});
    AppShell::addWalkStep({QStringLiteral("tasks-4-my-tasks"), [](AppShell &) {
                               // "去查看" of the apply alert opens my tasks, as the student would.
                               if (Window *window = appWindow(); window && window->currentAlert()) {
                                   window->currentAlert()->clickButtonAtIndex(0);
                               } else {
                                   auto *tasks = new MyTaskViewController;
                                   tasks->setTitle(QStringLiteral("我的任务"));
                                   pushOnWalkStack(tasks);
                               }
                               if (g_nav)
                                   g_myTasks = qobject_cast<MyTaskViewController *>(g_nav->topViewController());
                           },
                           1500,
                           {QStringLiteral("全部"), QStringLiteral("下载青禾APP并完成注册"), QStringLiteral("进行中")}});
    AppShell::addWalkStep({QStringLiteral("tasks-5-my-tasks-finished"), [](AppShell &) {
                               if (g_myTasks)
                                   g_myTasks->topBtnAction(102);
                           },
                           1500,
                           {QStringLiteral("已完成"), QStringLiteral("待审核"), QStringLiteral("已结束")}});
    AppShell::addWalkStep({QStringLiteral("tasks-6-swipe-delete"), [](AppShell &shell) {
                               // The first row swiped open, as a finger would (-1: the action on the right shows).
                               QQuickWindow *window = shell.window();
                               QQuickItem *row = window ? findVisibleItem(window->contentItem(), "pagedSwipeRow") : nullptr;
                               if (row) {
                                   // Evaluated in the row's own QML context, so "swipe" resolves
                                   // against that row. Errors are only logged.
                                   QQmlExpression open(qmlContext(row), row, QStringLiteral("swipe.open(-1)"));
                                   open.evaluate();
                                   if (open.hasError())
                                       qWarning().noquote() << "kelo: walk could not swipe:" << open.error().toString();
                               }
                           },
                           1200,
                           {QStringLiteral("删除任务")}});
}

} // namespace kelo
