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
    const QList<QPair<QString, QString>> pages = {
        {QStringLiteral("widgets-1-loading"), QStringLiteral("loading")},
        {QStringLiteral("widgets-2-nodata"), QStringLiteral("nodata")},
        {QStringLiteral("widgets-3-failed"), QStringLiteral("failed")},
        {QStringLiteral("widgets-4-refreshing"), QStringLiteral("refreshing")},
        {QStringLiteral("widgets-5-nomoredata"), QStringLiteral("nomoredata")},
        {QStringLiteral("widgets-6-datepicker"), QStringLiteral("datepicker")},
    };
    for (const auto &[name, page] : pages)
        AppShell::addWalkStep({name, [page](AppShell &shell) { showGalleryPage(shell, page); }, kSettleMs});
}

} // namespace kelo
