// The photo submission, the album picker and the photo browser in the --screenshots walk.
#include "TasksScreens.h"

#include "AppContext.h"
#include "AppShell.h"
#include "app/AppDelegate.h"
#include "base/AlertView.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "dotask/DoTaskViewController.h"
#include "photobrowser/PVPhotoBrowser.h"
#include "photos/PhotoLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace kelo {

namespace {

QPointer<DoTaskViewController> g_editable;

// A download that is a while in coming: the page shows its ring at 40 %.
class WalkStalledPhoto : public PVPhoto {
public:
    WalkStalledPhoto() : PVPhoto(QUrl(QStringLiteral("https://example.invalid/slow.jpg"))) {}
    void performLoadUnderlyingImageAndNotify() override { postProgress(0.4); }
};

QString demoPicturesDir()
{
    const QString configured = PhotoLibrary::picturesFolder();
    if (QFileInfo(configured).isDir())
        return configured;
#ifdef KELO_DEMO_PICTURES_DIR
    return QStringLiteral(KELO_DEMO_PICTURES_DIR);
#else
    return configured;
#endif
}

PhotoLibrary *walkLibrary()
{
    static LocalPhotoLibrary *library = nullptr;
    if (!library)
        library = new LocalPhotoLibrary(demoPicturesDir());
    PhotoLibrary::install(library);
    return library;
}

Window *appWindow()
{
    AppDelegate *app = AppDelegate::shared();
    return app ? app->window() : nullptr;
}

void closePresented()
{
    Window *window = appWindow();
    if (!window)
        return;
    // Alerts left by earlier steps (a push) are answered with their cancel button.
    const QList<AlertView *> alerts = window->alerts();
    for (AlertView *alert : alerts)
        alert->clickButtonAtIndex(alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0);
    const QList<ViewController *> presented = window->presentedViewControllers();
    for (auto it = presented.crbegin(); it != presented.crend(); ++it)
        window->dismissPresentedViewController(*it, false);
}

NavigationController *walkStack()
{
    return AppShell::shownStack();
}

DoTaskViewController *pushSubmission(int taskId, const QString &name)
{
    NavigationController *nav = walkStack();
    if (!nav)
        return nullptr;
    auto *screen = new DoTaskViewController();
    screen->setTitle(QStringLiteral("上传图片"));
    screen->setTask(taskId, name, 2.5);
    nav->pushViewController(screen, false);
    return screen;
}

void addDemoPhotos(DoTaskViewController *screen, int upTo)
{
    if (!screen || !screen->uploadImagesView())
        return;
    const QList<QUrl> assets = LocalPhotoLibrary::listAssets(demoPicturesDir());
    auto *library = qobject_cast<LocalPhotoLibrary *>(walkLibrary());
    for (int i = 0; screen->uploadImagesView()->count() < upTo && i < assets.size(); ++i) {
        const QImage image = PhotoLibrary::decodeFullScreen(library->pathForUrl(assets.at(i)));
        screen->uploadImagesView()->appendEntry(QUrl(), image);
    }
    screen->uploadImagesView()->reloadData();
}

void collectTexts(QQuickItem *item, QStringList &texts)
{
    if (!item || !item->isVisible() || item->opacity() <= 0)
        return;
    const QVariant text = item->property("text");
    if (text.isValid() && text.typeId() == QMetaType::QString)
        texts.append(text.toString());
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collectTexts(child, texts);
}

bool hasVisibleItem(QQuickItem *item, const QString &objectName)
{
    if (!item || !item->isVisible())
        return false;
    if (item->objectName() == objectName)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        if (hasVisibleItem(child, objectName))
            return true;
    return false;
}

// Checked just before the picture is taken (the shell checks the key texts): a missing item is
// reported on stderr.
void expectOnScreen(AppShell &shell, const QString &step, int afterMs, const QStringList &texts,
                    const QStringList &items = {})
{
    QQuickWindow *window = shell.window();
    QTimer::singleShot(afterMs, window, [window, step, texts, items] {
        QStringList shown;
        collectTexts(window->contentItem(), shown);
        const QString all = shown.join(QLatin1Char('\n'));
        for (const QString &text : texts)
            if (!all.contains(text))
                std::fprintf(stderr, "walk: %s is missing \"%s\" (shown: %s)\n", qPrintable(step), qPrintable(text),
                             qPrintable(shown.join(QLatin1Char('|')).left(300)));
        for (const QString &item : items)
            if (!hasVisibleItem(window->contentItem(), item))
                std::fprintf(stderr, "walk: %s is missing the item %s\n", qPrintable(step), qPrintable(item));
    });
}

PVPhotoBrowser *presentBrowser(const QList<PVPhotoPtr> &photos)
{
    NavigationController *nav = walkStack();
    if (!nav)
        return nullptr;
    auto *browser = new PVPhotoBrowser(photos);
    browser->displayActionButton = true;
    browser->enableSwipeToDismiss = false;
    browser->presentFrom(nav->topViewController() ? nav->topViewController() : nav, false);
    return browser;
}

} // namespace

void addTasksWalkSteps()
{
    AppShell::addWalkStep({QStringLiteral("tasks-1-submit-editable"),
                           [](AppShell &shell) {
                               closePresented();
                               walkLibrary();
                               DoTaskViewController *screen = pushSubmission(1, QStringLiteral("下载青禾APP并注册"));
                               g_editable = screen;
                               if (!screen)
                                   return;
                               QObject::connect(screen, &DoTaskViewController::loadedChanged, screen,
                                                [screen] { addDemoPhotos(screen, 4); });
                               expectOnScreen(shell, QStringLiteral("tasks-1-submit-editable"), 1480, {}, {QStringLiteral("uploadAddTile"), QStringLiteral("uploadPhotoTile")});
                           },
                           1500,
                           {QStringLiteral("上传图片"), QStringLiteral("提交"), QStringLiteral("上传说明")}});
    AppShell::addWalkStep({QStringLiteral("tasks-2-picker-grid"),
                           [](AppShell &shell) {
                               if (g_editable)
                                   g_editable->actionSheetClickedButtonAtIndex(1);
                               Q_UNUSED(shell); // the album answers from a worker: the title is the check
                           },
                           2500,
                           {QStringLiteral("选择上传图片"), QStringLiteral("完成")}});
    AppShell::addWalkStep({QStringLiteral("tasks-3-browser-page"),
                           [](AppShell &shell) {
                               closePresented();
                               // Without the submission's reply there is no photo view: the step
                               // then fails by its key texts.
                               if (g_editable && g_editable->uploadImagesView()) {
                                   addDemoPhotos(g_editable, 7);
                                   g_editable->uploadImagesView()->tileTapped(2);
                               }
                               expectOnScreen(shell, QStringLiteral("tasks-3-browser-page"), 1180, {}, {QStringLiteral("pageImage")});
                           },
                           1200,
                           {QStringLiteral("3 of 7"), QStringLiteral("完成")}});
    AppShell::addWalkStep({QStringLiteral("tasks-4-loading-ring"),
                           [](AppShell &shell) {
                               closePresented();
                               presentBrowser({PVPhoto::share(new WalkStalledPhoto())});
                               expectOnScreen(shell, QStringLiteral("tasks-4-loading-ring"), 780, {}, {QStringLiteral("loadingRing")});
                           },
                           800,
                           {QStringLiteral("完成")}});
    AppShell::addWalkStep({QStringLiteral("tasks-5-failure-image"),
                           [](AppShell &shell) {
                               closePresented();
                               presentBrowser({PVPhoto::photoWithURL(
                                   QUrl(AppContext::imageBaseUrl() + QStringLiteral("/upload/task/no-such-photo.jpg")))});
                               expectOnScreen(shell, QStringLiteral("tasks-5-failure-image"), 1180, {}, {QStringLiteral("failureImage")});
                           },
                           1200,
                           {QStringLiteral("完成")}});
    AppShell::addWalkStep({QStringLiteral("tasks-6-submit-readonly"),
                           [](AppShell &shell) {
                               closePresented();
                               if (NavigationController *nav = walkStack(); nav && g_editable)
                                   nav->popViewControllerAnimated(false);
                               pushSubmission(3, QStringLiteral("填写大学生消费问卷"));
                               expectOnScreen(shell, QStringLiteral("tasks-6-submit-readonly"), 1480, {}, {QStringLiteral("uploadShotTile")});
                           },
                           1500,
                           {QStringLiteral("待审核"), QStringLiteral("图片参考")}});
}

} // namespace kelo
