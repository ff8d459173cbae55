#include "HomeWalk.h"

#include "AppShell.h"
#include "HomeViewController.h"
#include "base/NavigationController.h"
#include "base/Window.h"
#include "imagecache/RemoteImageCache.h"
#include "records/ZRCityInfo.h"
#include "records/ZRJobListResponse.h"
#include "store/ProjectUtilStore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <memory>
#include <optional>

namespace kelo {

namespace {

constexpr int kSettleMs = 1500;
// The most a step that waits for a server's answer waits for it to show.
constexpr int kServerWaitMs = 8000;

const char kHostQml[] = R"(
import QtQuick
import Kelo.Frame
import Kelo.Discovery
Rectangle {
    id: host
    required property var homeController
    readonly property ListView list: page.list
    width: parent ? parent.width : 375
    height: parent ? parent.height : 667
    color: "#F0F0F0"
    z: 900 // over the app
    NavigationBar {
        id: bar
        width: parent.width
        height: 44
        title: host.homeController.title
        leftItem: page.navigationBarLeftItem
        titleItem: page.navigationBarTitleItem
        rightItem: page.navigationBarRightItem
    }
    HomeViewController {
        id: page
        y: 44
        width: parent.width
        height: parent.height - 44
        controller: host.homeController
    }
}
)";

// What the walk changes and puts back.
struct HomeWalk {
    Window *window = nullptr;
    NavigationController *nav = nullptr;
    HomeViewController *home = nullptr;
    QPointer<QQuickItem> item;
    std::optional<ZRCityInfo> savedCity;
    QByteArray savedApiBase;
};

HomeWalk &walk()
{
    static HomeWalk state;
    return state;
}

void saveCity(int id, const QString &name)
{
    ZRCityInfo city;
    city.id = id;
    city.name = name;
    city.level = 2;
    ProjectUtil::saveCurrentCityInfo(city);
}

// The home tab appears again (another screen was over it), as after the city picker.
void reappear()
{
    HomeWalk &w = walk();
    auto *cover = new ModelViewController;
    w.nav->pushViewController(cover, false);
    w.nav->popViewControllerAnimated(false);
}

QQuickItem *listOf(const HomeWalk &w)
{
    return w.item ? w.item->property("list").value<QQuickItem *>() : nullptr;
}

void start(AppShell &shell)
{
    HomeWalk &w = walk();
    w.savedCity = ProjectUtil::getCurrentCityInfo();
    w.savedApiBase = qgetenv("KELO_API_BASE_URL");
    saveCity(ProjectUtil::DefaultCityId, ProjectUtil::defaultCityName());
    ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsHomeTip, true);

    RemoteImageCache::install(shell.engine());
    w.window = new Window(&shell);
    w.home = new HomeViewController;
    w.nav = new NavigationController(w.home);
    w.window->setRootViewController(w.nav);

    QQmlComponent component(shell.engine());
    component.setData(kHostQml, QUrl(QStringLiteral("qrc:/kelo/walk/HomeWalk.qml")));
    QObject *made = component.createWithInitialProperties(
        {{QStringLiteral("homeController"), QVariant::fromValue<QObject *>(w.home)}});
    w.item = qobject_cast<QQuickItem *>(made);
    if (!w.item) {
        qWarning().noquote() << "kelo: the home walk could not show the home tab:" << component.errorString();
        delete made;
        return;
    }
    // In the window's own content item (an ApplicationWindow's, when it is one).
    auto *content = shell.window()->property("contentItem").value<QQuickItem *>();
    w.item->setParentItem(content ? content : shell.window()->contentItem());
}

void finish()
{
    HomeWalk &w = walk();
    qputenv("KELO_API_BASE_URL", w.savedApiBase);
    if (w.savedCity)
        ProjectUtil::saveCurrentCityInfo(*w.savedCity);
    else
        ProjectUtil::removeSetting(ProjectUtil::SettingsKey::CurrentCity);
    // "isHomeTip" stays set, so the later screens of the walk are not covered by the coach marks
    // until the first start of the action walk brings them.
    delete w.item.data();
    delete w.window;
    w = HomeWalk{};
}

} // namespace

void addHomeWalkSteps()
{
    AppShell::addWalkStep({QStringLiteral("home-01-banners-and-jobs"), start, kSettleMs + 500,
                           {QStringLiteral("精选推荐"), QStringLiteral("热门职位"), QStringLiteral("身边兼职"), QStringLiteral("宅赚任务"), QStringLiteral("汉堡店兼职服务员"), QStringLiteral("image:winter.jpg")}});
    AppShell::addWalkStep({QStringLiteral("home-02-express-row"),
                           [](AppShell &) {
                               // The express job with both badges and a red packet, in view.
                               QQuickItem *list = listOf(walk());
                               const QList<ZRJobInfo> jobs = walk().home ? walk().home->paging()->items<ZRJobInfo>()
                                                                         : QList<ZRJobInfo>();
                               int at = 0;
                               for (int i = 0; i < jobs.size(); ++i) {
                                   const ZRJobInfo &j = jobs.at(i);
                                   if (j.type == 2 && j.isElite == 1 && j.isRecommend == 1 && j.redpaper != 0) {
                                       at = i;
                                       break;
                                   }
                               }
                               if (list)
                                   QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, at), Q_ARG(int, 1)); // ListView.Center
                           },
                           kSettleMs, {QStringLiteral("车展礼仪保送（包食宿）"), QStringLiteral("还剩余6人")}});
    AppShell::addWalkStep({QStringLiteral("home-04-city-without-jobs"),
                           [](AppShell &) {
                               HomeWalk &w = walk();
                               if (!w.home)
                                   return;
                               saveCity(387, QStringLiteral("阿拉尔市"));
                               reappear();
                           },
                           kSettleMs, {QStringLiteral("阿拉尔市"), QStringLiteral("该城市还没有任何职位哦！")}});
    AppShell::WalkStep unreachable{QStringLiteral("home-05-server-unreachable"),
                                   [](AppShell &) {
                                       HomeWalk &w = walk();
                                       if (!w.home)
                                           return;
                                       // Nothing listens on the discard port: the load fails at
                                       // once. The address is put back as soon as the failure is in.
                                       qputenv("KELO_API_BASE_URL", "http://127.0.0.1:9");
                                       auto connection = std::make_shared<QMetaObject::Connection>();
                                       *connection = QObject::connect(w.home->paging(), &ListPaging::pageHandled,
                                                                      [connection] {
                                                                          qputenv("KELO_API_BASE_URL", walk().savedApiBase);
                                                                          QObject::disconnect(*connection);
                                                                      });
                                       saveCity(ProjectUtil::DefaultCityId, ProjectUtil::defaultCityName());
                                       reappear();
                                   },
                                   kServerWaitMs, {QStringLiteral("vez，你的网络不给力哦！"), QStringLiteral("点击重新加载")}};
    unreachable.takeWhenShown = true;
    // The rest (the address too, should the failure never have come) is put back once the
    // picture is taken, before the next step sends anything.
    unreachable.after = finish;
    AppShell::addWalkStep(unreachable);
}

} // namespace kelo
