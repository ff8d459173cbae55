// The home tab on its own, for bench_joblist: a program that links what the app links (and none of
// the benchmarks' or tests' libraries), shows the home tab's navigation bar and list, and prints
// "first-frame" at the first frame that shows page 1 from the server (KELO_API_BASE_URL), then quits.
#include "AppContext.h"
#include "HomeViewController.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "imagecache/RemoteImageCache.h"
#include "paging/ListPaging.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <cstdio>

using namespace kelo;

namespace {
const char kHomeQml[] = R"(
import QtQuick
import Kelo.Frame
import Kelo.Discovery
Window {
    width: 375; height: 667; visible: true; color: "#F0F0F0"
    NavigationBar {
        width: parent.width; height: 44; title: homeController.title
        leftItem: page.navigationBarLeftItem
        titleItem: page.navigationBarTitleItem
        rightItem: page.navigationBarRightItem
    }
    HomeViewController {
        id: page
        y: 44; width: parent.width; height: parent.height - 44 - 49
        controller: homeController
    }
}
)";
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("LC_ALL", "C.UTF-8");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    AppContext::setSettingsFilePath(dir.filePath("settings.ini"));
    AppContext::setDataDir(dir.filePath("documents"));
    AppContext::setCityDatabaseDir(QStringLiteral(KELO_SOURCE_DIR "/src/resources/db"));

    Window appWindow;
    auto *home = new HomeViewController;
    appWindow.setRootViewController(new NavigationController(home)); // the load starts here

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    RemoteImageCache::install(&engine, dir.filePath("images"));
    engine.rootContext()->setContextProperty("homeController", home);
    engine.loadData(kHomeQml);
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    bool filled = home->paging()->count() > 0;
    QObject::connect(home->paging(), &ListPaging::pageHandled, &app, [&filled, window](int, bool ok) {
        filled = ok;
        window->update();
    });
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&filled] {
        if (!filled)
            return;
        std::printf("first-frame\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec();
}
