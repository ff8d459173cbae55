// A later session of the logged-in demo student, tapped through the real screens (WalkScript), for
// what the rest of the walk does not show: where a push link and a web link lead, the progress
// overlay while a request runs and the toast of its answer, the located city of the city picker,
// the place search of the nearby map as a search leaves it, and the forced-update alert.
//
// Two steps need the demo server to answer otherwise for a moment: the server offers its variants
// under a prefix of the API address ("/slow": the same replies, late; "/force-update": code 301 to
// everything), and the step points the app at one only while it sends the requests it shows.
#include "FrameWalk.h"

#include "AppContext.h"
#include "AppShell.h"
#include "WalkScript.h"
#include "app/AppDelegate.h"
#include "launch/LaunchScreens.h"
#include "launch/LaunchSequence.h"
#include "location/ScriptedLocationProvider.h"

#include <QCoreApplication>
#include <QGeoCoordinate>
#include <QPointer>

namespace kelo {

namespace {

using S = WalkScript;

const char kLocationService[] = "kelo::LocationProvider";
// The demo's job of the push, and the message its server gives with a forced update.
const QString kPushedJob = QStringLiteral("汉堡店兼职服务员");
const QString kUpdateMessage = QStringLiteral("当前版本已停止服务，请升级到最新版本");

// ---- the API address: one of the demo server's variants, and back

// The address the app was started with, kept while a variant is used (unset: the built-in one).
struct PlainApiBase {
    bool kept = false;
    bool wasSet = false;
    QByteArray value;
};

PlainApiBase &plainApiBase()
{
    static PlainApiBase base;
    return base;
}

void restorePlainApiBase()
{
    PlainApiBase &plain = plainApiBase();
    if (!plain.kept)
        return;
    if (plain.wasSet)
        qputenv("KELO_API_BASE_URL", plain.value);
    else
        qunsetenv("KELO_API_BASE_URL");
    plain = PlainApiBase{};
}

S::Action useServerVariant(const char *prefix)
{
    return S::call([prefix] {
        restorePlainApiBase();
        PlainApiBase &plain = plainApiBase();
        plain.kept = true;
        plain.wasSet = qEnvironmentVariableIsSet("KELO_API_BASE_URL");
        plain.value = qgetenv("KELO_API_BASE_URL");
        QByteArray base = AppContext::apiBaseUrl().toUtf8();
        while (base.endsWith('/'))
            base.chop(1);
        qputenv("KELO_API_BASE_URL", base + prefix);
    });
}

S::Action usePlainServer()
{
    return S::call(restorePlainApiBase);
}

// ---- the location: a stand-in that answers every fix with one point, and back

struct Location {
    ScriptedLocationProvider *standIn = nullptr;
    QPointer<QObject> previous;
    bool installed = false;
};

Location &location()
{
    static Location l;
    return l;
}

S::Action locateAt(const QGeoCoordinate &point)
{
    return S::call([point] {
        Location &l = location();
        if (!l.standIn)
            l.standIn = new ScriptedLocationProvider(qApp);
        if (!l.installed) {
            l.previous = AppContext::service(QString::fromLatin1(kLocationService));
            l.installed = true;
        }
        l.standIn->autoAnswer = point;
        AppContext::setService(QString::fromLatin1(kLocationService), l.standIn);
    });
}

S::Action locateAsBefore()
{
    return S::call([] {
        Location &l = location();
        if (l.installed)
            AppContext::setService(QString::fromLatin1(kLocationService), l.previous.data());
        l.installed = false;
    });
}

// A push with a job link arrives while the app is in use (in its root frame): the new-message alert.
S::Action pushJobLink()
{
    return S::call([] {
        deliverWalkPush(QStringLiteral("你身边有新的兼职，快去看看吧"), QStringLiteral("kelo://jobdetail=1001"));
    });
}

} // namespace

void addFrameWalkSteps()
{
    // ---- links: a push's job link, through its alert's "去查看", and a hot search's web link
    S::addStep(QStringLiteral("link-1-push-job"),
         {S::call([] { AppShell::logInToDemo([] {}); }), S::back(), pushJobLink(), S::waitFor(QStringLiteral("去查看")),
          S::tapItem(QStringLiteral("alertButton1")), S::waitFor(kPushedJob)},
         {QStringLiteral("职位详情"), kPushedJob, QStringLiteral("禾味汉堡（合肥长江西路店）"), QStringLiteral("我要报名")},
         9000);

    // ---- the progress overlay while the favourite goes to a slow server, then the answer's toast.
    // The demo favourites were all removed earlier in the walk, so the job is not one.
    S::addStep(QStringLiteral("toast-1-progress"),
         {S::waitFor(QStringLiteral("收藏")), useServerVariant("/slow"), S::tap(QStringLiteral("收藏")), usePlainServer(),
          S::waitFor(QStringLiteral("收藏中..."))},
         {QStringLiteral("收藏中..."), kPushedJob}, 4000);
    S::addStep(QStringLiteral("toast-2-message"), {S::waitFor(QStringLiteral("收藏成功"))},
         {QStringLiteral("收藏成功"), QStringLiteral("已收藏")}, 6000);

    S::addStep(QStringLiteral("link-2-web-page"),
         {S::back(), S::tapTab(0), S::tapItem(QStringLiteral("searchBtn")), S::waitFor(QStringLiteral("热门搜索")),
          S::tap(QStringLiteral("寒假攻略"))},
         {QStringLiteral("青禾兼职"), QStringLiteral("寒假兼职季"), QStringLiteral("日结周结")}, 9000);

    // ---- the city picker of the home tab, located in 芜湖 (the demo server knows that point)
    S::addStep(QStringLiteral("city-3-located"),
         {S::back(), S::tapTab(0), locateAt(QGeoCoordinate(31.340619, 118.383133)),
          S::tapItem(QStringLiteral("chooseCityBtn")), S::waitFor(QStringLiteral("芜湖市"))},
         {QStringLiteral("选择城市"), QStringLiteral("定位城市"), QStringLiteral("芜湖市"), QStringLiteral("热门城市")},
         9000);

    // ---- the nearby map from the home tab (at the centre of 合肥): a typed search, the Return key,
    // then the picked place
    S::addStep(QStringLiteral("map-07-place-search-done"),
         {S::back(), S::tapTab(0), locateAt(QGeoCoordinate(31.8463, 117.2479)), S::tap(QStringLiteral("身边兼职")),
          S::tapItem(QStringLiteral("searchBox")), S::type(QStringLiteral("searchField"), QStringLiteral("安徽大学")),
          S::key(Qt::Key_Return), S::waitFor(QStringLiteral("磬苑校区"))},
         {QStringLiteral("安徽大学(磬苑校区)"), QStringLiteral("安徽大学(龙河校区)")}, 9000);
    S::addStep(QStringLiteral("map-08-picked-place"),
         {S::tap(QStringLiteral("安徽大学(磬苑校区)")), S::waitFor(QStringLiteral("传单派发")), S::wait(500), locateAsBefore()},
         {QStringLiteral("请输入地址"), QStringLiteral("image:sbjz_wdwz.svg"), QStringLiteral("传单派发")}, 6000);

    // ---- last, since it shows once a run and stays: a later start while the server demands an
    // update, so the dictionary sync and the city lookup both get code 301 (and one alert shows)
    S::addStep(QStringLiteral("update-1-forced-update"),
         {S::back(), locateAt(QGeoCoordinate(31.8463, 117.2479)), useServerVariant("/force-update"), S::call([] {
              if (LaunchSequence *launch = LaunchSequence::shared()) {
                  launch->synchronizeLocalDic();
                  launch->locateAndGetLocationInfo();
                  launch->jumpNextVC();
              }
          }),
          S::wait(500), usePlainServer(), locateAsBefore(), S::waitFor(QStringLiteral("立即升级"))},
         {QStringLiteral("提示"), kUpdateMessage, QStringLiteral("退出"), QStringLiteral("立即升级")}, 9000);
}

} // namespace kelo
