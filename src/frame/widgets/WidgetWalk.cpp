#include "WidgetWalk.h"

#include "AppShell.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace kelo {

namespace {
const char *const kGalleryQml = "qrc:/qt/qml/Kelo/Frame/widgets/WidgetGallery.qml";
constexpr int kSettleMs = 600;

// Lays the gallery page over the window and takes it away once its screenshot is saved.
void showGalleryPage(AppShell &shell, const QString &page)
{
    QQuickWindow *window = shell.window();
    if (!window || !shell.engine())
        return;
    QQmlComponent component(shell.engine(), QUrl(QString::fromLatin1(kGalleryQml)));
    QObject *object = component.createWithInitialProperties({{QStringLiteral("page"), page}});
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qWarning("widget walk: %s", qPrintable(component.errorString()));
        delete object;
        return;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(window->contentItem());
    item->setParentItem(window->contentItem());
    QPointer<QQuickItem> guard(item);
    QTimer::singleShot(kSettleMs + 300, window, [guard] {
        if (guard)
            guard->deleteLater();
    });
}
} // namespace

void addWidgetWalkSteps()
{
    struct Page {
        QString name, page;
        QStringList keyTexts;
    };
    const QList<Page> pages = {
        {QStringLiteral("widgets-1-loading"), QStringLiteral("loading"), {QStringLiteral("兼职列表")}},
        {QStringLiteral("widgets-2-nodata"), QStringLiteral("nodata"), {QStringLiteral("vez，没有你想要的数据哦！")}},
        {QStringLiteral("widgets-3-failed"), QStringLiteral("failed"), {QStringLiteral("vez，你的网络不给力哦！"), QStringLiteral("点击重新加载")}},
        {QStringLiteral("widgets-4-refreshing"), QStringLiteral("refreshing"), {QStringLiteral("商场促销员（1）"), QStringLiteral("100元/天")}},
        {QStringLiteral("widgets-5-nomoredata"), QStringLiteral("nomoredata"), {QStringLiteral("已加载全部职位")}},
        {QStringLiteral("widgets-6-datepicker"), QStringLiteral("datepicker"), {QStringLiteral("出生年月"), QStringLiteral("1990年"), QStringLiteral("确认")}},
    };
    // Not a structured binding: clang before 16 cannot capture one in a lambda.
    for (const Page &entry : pages) {
        const QString page = entry.page;
        AppShell::addWalkStep(
            {entry.name, [page](AppShell &shell) { showGalleryPage(shell, page); }, kSettleMs, entry.keyTexts});
    }
}

} // namespace kelo
