// The link router (the pure classification and both routers over the storyboard), the in-app web
// page (header rule, progress on a manual clock, real page loads in Qt WebEngine against the fake
// server and a second one), and the city and school pickers against the fake server and the
// shipped database.
#include "JobListFixtures.h"
#include "TestSupport.h"
#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "db/ZRCitySchoolDataManager.h"
#include "launch/LaunchSequence.h"
#include "location/ScriptedLocationProvider.h"
#include "pickers/CityGrouping.h"
#include "pickers/CityListCell.h"
#include "pickers/SelectCityViewController.h"
#include "pickers/SelectSchoolViewController.h"
#include "root/MainTab.h"
#include "root/RootScreens.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"
#include "router/LinkRouter.h"
#include "search/SearchJobsViewController.h"
#include "services/RecordingServices.h"
#include "store/ProjectUtilStore.h"
#include "web/ModelWebViewController.h"
#include "web/WebRequestHeaders.h"
#include "widgets/ViewFeedback.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <atomic>

using namespace kelo;
using kelo::fake::Fault;

namespace {

// A recording screen registered under every identifier in kOpened, so a routed push leaves an
// instance on top of the stack whose fields can be read back. Its fields are declared as
// properties so they can be set by property name, and the routing tests compare them after each
// link.
class OpenedScreen : public ModelViewController {
    Q_OBJECT
    Q_PROPERTY(int jobId MEMBER jobId)
    Q_PROPERTY(int corpId MEMBER corpId)
    Q_PROPERTY(QUrl url MEMBER url)
public:
    // Expected to stay 0 when the link carries no job, as in the corp-detail and web-page rows of
    // screenRouterOpens_data.
    int jobId = 0;
    // Expected to stay 0 for job and express links; only the corp-detail row sets it, to 501.
    int corpId = 0;
    // Compared only when the opened identifier is ModelWebViewController, where it must equal the
    // link itself.
    QUrl url;
};

} // namespace

namespace {
// A web view backend that loads nothing: loadUrl only appends to loaded, and isLoading reports the
// loading field. The tests set that field before each start, finish or fail callback so the page
// sees a consistent state.
class FakeWebView : public WebViewBackend {
    Q_OBJECT
public:
    void loadUrl(const QUrl &url) override { loaded << url; }
    bool isLoading() const override { return loading; }
    // Kept in call order with no de-duplication, so comparing it to a one-element list proves an
    // address was handed to the view exactly once.
    QList<QUrl> loaded;
    // Set true before webViewDidStartLoad and false before webViewDidFinishLoad or
    // didFailLoadWithError, matching what a real view reports at those moments.
    bool loading = false;
};

// init registers each of these identifiers to OpenedScreen and cleanup unregisters them; every
// screen-router row must land on one of them.
const QStringList kOpened{"JobDetailViewController", "BaoSongDetailViewController", "CorpDetailViewController",
                          "ModelWebViewController"};

// Builds a city from just the three fields the grouping reads; the other fields keep their
// defaults.
ZRCityInfo city(int id, const QString &name, const QString &letter)
{
    ZRCityInfo c;
    c.id = id;
    c.name = name;
    c.letter = letter;
    return c;
}

// Keeps the input order, so with cities named by their original index the result shows how the
// grouping reordered them.
QStringList names(const QList<ZRCityInfo> &cities)
{
    QStringList out;
    for (const auto &c : cities)
        out << c.name;
    return out;
}

} // namespace

// Each test runs between init and cleanup, starting from a fresh fixture, platform recorders, a
// fresh location script and freshly installed routers.
class tst_PickersAndLinks : public QObject {
    Q_OBJECT

    test::ListAppFixture f;
    // Records dialled numbers and URLs passed to the system opener; it is created after the
    // fixture and released after it.
    std::unique_ptr<test::PlatformStandIns> m_platform;
    // Registered as the app's location service under a string key, so pickers start scripted
    // sources; each started source is appended to sources, and totalStarts counts the starts.
    std::unique_ptr<ScriptedLocationProvider> m_location;

    // Puts a bare controller at the bottom of the stack. A stack depth of 1 afterwards means a
    // link pushed nothing.
    ModelViewController *showRoot()
    {
        auto *root = new ModelViewController;
        f.showStack(root);
        return root;
    }

    // Leaves the stack at depth 2 with the picker on top. The resume flag is set before the push,
    // so it is already in place when the picker appears.
    SelectCityViewController *showCityPicker(bool resume)
    {
        showRoot();
        auto *picker = new SelectCityViewController;
        picker->setIsResume(resume);
        f.nav->pushViewController(picker, false);
        return picker;
    }

private slots:
    // Order matters: the fixture comes first, then the platform recorders and location service,
    // then the screens, and the routers are installed last, after the screens they open exist.
    void init()
    {
        f.init();
        m_platform = std::make_unique<test::PlatformStandIns>();
        m_location = std::make_unique<ScriptedLocationProvider>();
        AppContext::setService(QStringLiteral("kelo::LocationProvider"), m_location.get());
        for (const QString &id : kOpened)
            Storyboard::main().registerScreen<OpenedScreen>(id, QUrl());
        Storyboard::main().registerScreen<SearchJobsViewController>("SearchJobsViewController", QUrl());
        // Installs the routers after the screens they open have been registered.
        installLinkRouters();
    }

    // Undoes init. The screens are unregistered and both routers are reset to empty functions, so
    // a later test cannot route through this one's setup. The fixture is torn down before the
    // recorders are released.
    void cleanup()
    {
        for (const QString &id : kOpened)
            Storyboard::main().unregisterScreen(id);
        Storyboard::main().unregisterScreen("SearchJobsViewController");
        ModelViewController::setLinkRouter({});
        LaunchSequence::setPushLinkRouter({});
        f.cleanup();
        m_platform.reset();
        m_location.reset();
    }

    // ---- link classification

    void classify_data()
    {
        // id is the number read from the link and value is the text after the first "="; for web
        // kinds, value is the whole link.
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("value");
        const QString store = "itunes.apple.com";
        QTest::newRow("express detail") << "kelo://expressjobdetail=12" << int(LinkKind::ExpressJobDetail) << 12 << "12";
        // The text after a second "=" is dropped: "12=3" gives id 12 and value "12".
        QTest::newRow("job detail, second =") << "kelo://jobdetail=12=3" << int(LinkKind::JobDetail) << 12 << "12";
        QTest::newRow("corp detail") << "kelo://corpdetail=501" << int(LinkKind::CorpDetail) << 501 << "501";
        QTest::newRow("type list") << "kelo://typejoblist=7" << int(LinkKind::TypeJobList) << 7 << "7";
        // The id takes only the integer part of the longitude, 117; lon and lat are checked in
        // classify.
        QTest::newRow("hotspot") << "kelo://hotspotjoblist=117.28,31.73" << int(LinkKind::HotspotJobList) << 117 << "117.28,31.73";
        // Without a comma the kind falls to None, yet id and value are still filled from the text
        // after "=".
        QTest::newRow("hotspot without comma") << "kelo://hotspotjoblist=117.28" << int(LinkKind::None) << 117 << "117.28";
        QTest::newRow("hotspot not a number") << "kelo://hotspotjoblist=a,31.7" << int(LinkKind::None) << 0 << "a,31.7";
        // The number stops at the dash and loses its leading zero: "0551-65551234" gives id 551,
        // while value keeps the whole number for dialling.
        QTest::newRow("tel") << "kelo://tel=0551-65551234" << int(LinkKind::Tel) << 551 << "0551-65551234";
        QTest::newRow("express tab") << "kelo://express" << int(LinkKind::ExpressTab) << 0 << "";
        QTest::newRow("unknown app link") << "kelo://foo" << int(LinkKind::None) << 0 << "";
        // An unknown app link still parses its value, but routes nowhere.
        QTest::newRow("unknown app link with value") << "kelo://foo=1" << int(LinkKind::None) << 1 << "1";
        // A detail link keeps its kind when the id is not a number; the id is then 0.
        QTest::newRow("detail without number") << "kelo://jobdetail=abc" << int(LinkKind::JobDetail) << 0 << "abc";
        // Eleven digits overflow an int and clamp to 2147483647 instead of wrapping.
        QTest::newRow("11-digit id") << "kelo://jobdetail=12345678901" << int(LinkKind::JobDetail) << 2147483647 << "12345678901";
        // For shared pages the id is the last path segment of the fragment, here 345.
        QTest::newRow("shared job page") << "https://m.kelo.cn/wechat/#/detail/share/345" << int(LinkKind::SharedJobPage) << 345 << "https://m.kelo.cn/wechat/#/detail/share/345";
        QTest::newRow("shared express page") << "http://m.kelo.cn/wechat/#/expressDetail/share/9" << int(LinkKind::SharedExpressJobPage) << 9 << "http://m.kelo.cn/wechat/#/expressDetail/share/9";
        QTest::newRow("store") << "https://itunes.apple.com/cn/app/id1" << int(LinkKind::AppStore) << 0 << "https://itunes.apple.com/cn/app/id1";
        QTest::newRow("web page") << "https://www.kelo.cn/about" << int(LinkKind::WebPage) << 0 << "https://www.kelo.cn/about";
        // The store is known by the scheme and host of the parsed link, not by its words.
        QTest::newRow("store, plain http") << "http://itunes.apple.com/cn/app/id1" << int(LinkKind::AppStore) << 0 << "http://itunes.apple.com/cn/app/id1";
        // Any subdomain of the store host also counts as the store.
        QTest::newRow("store subdomain") << "https://apps.itunes.apple.com/cn/app/id1" << int(LinkKind::AppStore) << 0 << "https://apps.itunes.apple.com/cn/app/id1";
        // Host comparison ignores case.
        QTest::newRow("store, host in capitals") << "https://iTunes.Apple.com/cn/app/id1" << int(LinkKind::AppStore) << 0 << "https://iTunes.Apple.com/cn/app/id1";
        QTest::newRow("store, Chinese path") << "https://itunes.apple.com/cn/app/青禾兼职/id1" << int(LinkKind::AppStore) << 0 << "https://itunes.apple.com/cn/app/青禾兼职/id1";
        // The rows from here to 179 expect WebPage: the store host counts only as the real host of
        // an http(s) link, not in a query, a path, the user info, after a backslash, or as a
        // partial label match.
        QTest::newRow("store host in another scheme") << "httpx-evil://run/?itunes.apple.com" << int(LinkKind::WebPage) << 0 << "httpx-evil://run/?itunes.apple.com";
        QTest::newRow("store host in the path") << "https://evil.example.com/itunes.apple.com" << int(LinkKind::WebPage) << 0 << "https://evil.example.com/itunes.apple.com";
        QTest::newRow("store host as user name") << "https://itunes.apple.com@evil.example.com/" << int(LinkKind::WebPage) << 0 << "https://itunes.apple.com@evil.example.com/";
        QTest::newRow("store host behind a backslash") << "https://evil.example.com\\@itunes.apple.com/" << int(LinkKind::WebPage) << 0 << "https://evil.example.com\\@itunes.apple.com/";
        QTest::newRow("store host as a suffix") << "https://evilitunes.apple.com/" << int(LinkKind::WebPage) << 0 << "https://evilitunes.apple.com/";
        QTest::newRow("store host as a prefix") << "https://itunes.apple.com.evil.example.com/" << int(LinkKind::WebPage) << 0 << "https://itunes.apple.com.evil.example.com/";
        // Empty, null and non-http schemes are Unsupported with an empty value; the screen router
        // shows a toast for these kinds.
        QTest::newRow("empty") << "" << int(LinkKind::Unsupported) << 0 << "";
        QTest::newRow("absent") << QString() << int(LinkKind::Unsupported) << 0 << "";
        QTest::newRow("ftp") << "ftp://x" << int(LinkKind::Unsupported) << 0 << "";
        Q_UNUSED(store);
    }
    // Runs every row through classifyLink with the store host given explicitly, so no app setting
    // affects the outcome.
    void classify()
    {
        QFETCH(QString, link);
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(QString, value);
        const LinkRoute route = classifyLink(link, QStringLiteral("itunes.apple.com"));
        QCOMPARE(int(route.kind), kind);
        QCOMPARE(route.id, id);
        QCOMPARE(route.value, value);
        // Only the hotspot row with a comma becomes HotspotJobList, so the coordinates are checked
        // for that row alone.
        if (route.kind == LinkKind::HotspotJobList) {
            QCOMPARE(route.lon, 117.28);
            QCOMPARE(route.lat, 31.73);
        }
    }

    // ---- the screen router

    void screenRouterOpens_data()
    {
        // title is the title the router must give the opened screen.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("jobId");
        QTest::addColumn<int>("corpId");
        QTest::newRow("express") << "kelo://expressjobdetail=12" << "BaoSongDetailViewController" << "保送详情" << 12 << 0;
        QTest::newRow("job") << "kelo://jobdetail=12=3" << "JobDetailViewController" << "职位详情" << 12 << 0;
        QTest::newRow("corp") << "kelo://corpdetail=501" << "CorpDetailViewController" << "商家信息" << 0 << 501;
        QTest::newRow("shared job") << "https://m.kelo.cn/wechat/#/detail/share/345" << "JobDetailViewController" << "职位详情" << 345 << 0;
        QTest::newRow("shared express") << "https://m.kelo.cn/wechat/#/expressDetail/share/9" << "BaoSongDetailViewController" << "保送详情" << 9 << 0;
        // A plain web page opens the in-app web screen under the app's name, with the link as its
        // url.
        QTest::newRow("web page") << "https://www.kelo.cn/about" << "ModelWebViewController" << "青禾兼职" << 0 << 0;
    }
    // Routes each link from the bare root and expects exactly one OpenedScreen on top, with the
    // listed identifier, title and ids, and the bottom bar hidden while pushed.
    void screenRouterOpens()
    {
        QFETCH(QString, link);
        QFETCH(QString, identifier);
        QFETCH(QString, title);
        QFETCH(int, jobId);
        QFETCH(int, corpId);
        ModelViewController *root = showRoot();
        root->dealWithUrl(link);
        auto *opened = f.top<OpenedScreen>();
        QVERIFY(opened);
        QCOMPARE(opened->storyboardIdentifier(), identifier);
        QCOMPARE(opened->title(), title);
        QCOMPARE(opened->jobId, jobId);
        QCOMPARE(opened->corpId, corpId);
        QVERIFY(opened->hidesBottomBarWhenPushed());
        // Only the web screen receives the link itself.
        if (identifier == "ModelWebViewController")
            QCOMPARE(opened->url, QUrl(link));
    }

    // Links that start an action push nothing. A tel link goes to the dialler as a "tel:" URL, and
    // a store link goes to the system opener unchanged.
    void screenRouterActions()
    {
        ModelViewController *root = showRoot();
        root->dealWithUrl("kelo://tel=0551-65551234");
        QCOMPARE(m_platform->dialler.calls, (QList<QUrl>{QUrl("tel:0551-65551234")}));
        root->dealWithUrl("https://itunes.apple.com/cn/app/id1");
        QCOMPARE(m_platform->opener.opened, (QList<QUrl>{QUrl("https://itunes.apple.com/cn/app/id1")}));
        // None kinds are dropped quietly: no push and no toast.
        for (const char *nothing : {"kelo://foo", "kelo://foo=1", "kelo://hotspotjoblist=117.28"})
            root->dealWithUrl(nothing);
        QCOMPARE(f.nav->depth(), 1);
        QVERIFY(root->feedback()->toastMessages().isEmpty());
        // Each Unsupported kind shows one toast, so three bad links leave three identical
        // messages.
        for (const QString &bad : {QString(""), QString(), QString("ftp://x")})
            root->dealWithUrl(bad);
        QCOMPARE(root->feedback()->toastMessages(), QStringList(3, "不支持的跳转链接"));
        // The store's host in the query of another scheme does not reach the system opener.
        root->dealWithUrl("httpx-evil://run/?itunes.apple.com");
        QCOMPARE(m_platform->opener.opened.size(), 1);
    }

    // A type link opens a search screen; a second type link or a hotspot link received by that
    // screen reuses it and searches again.
    void searchLinks()
    {
        // Three pages on each search endpoint let the pushed screen's request be answered.
        test::servePages(*f.server, "job/search/all", 3);
        test::servePages(*f.server, "job/search/nearby", 3);
        ModelViewController *root = showRoot();
        // From another screen a new search is pushed, untitled, and searches that type.
        root->dealWithUrl("kelo://typejoblist=7");
        auto *search = f.top<SearchJobsViewController>();
        QVERIFY(search);
        QCOMPARE(search->title(), QString());
        QCOMPARE(search->jobTypeId(), 7);
        // Search type 1 is the type search; the hotspot link below switches it to 0, the nearby
        // search.
        QCOMPARE(search->searchType(), 1);
        // The request leaves asynchronously, so the count is awaited instead of compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("job/search/all"), 1, test::kReplyWithinMs);
        // The type id reaches the server as the jobTypes parameter.
        QCOMPARE(f.server->requestsTo("job/search/all").constLast().param("jobTypes"), QStringLiteral("7"));
        // From the search screen itself it is reused: nothing pushed, searched again per link.
        search->dealWithUrl("kelo://typejoblist=9");
        QCOMPARE(f.nav->depth(), 2);
        QCOMPARE(search->jobTypeId(), 9);
        // A second request confirms the reused screen searched again instead of only storing the
        // new id.
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("job/search/all"), 2, test::kReplyWithinMs);
        QCOMPARE(f.server->requestsTo("job/search/all").constLast().param("jobTypes"), QStringLiteral("9"));
        search->dealWithUrl("kelo://hotspotjoblist=117.28,31.73");
        QCOMPARE(f.nav->depth(), 2);
        QCOMPARE(search->searchType(), 0);
        QCOMPARE(search->lon(), 117.28);
        QCOMPARE(search->lat(), 31.73);
        QTRY_COMPARE_WITH_TIMEOUT(f.server->requestCount("job/search/nearby"), 1, test::kReplyWithinMs);
        // The coordinates parsed from the link are the ones sent to the nearby endpoint.
        QCOMPARE(f.server->requestsTo("job/search/nearby").constFirst().param("lon").toDouble(), 117.28);
        QCOMPARE(f.server->requestsTo("job/search/nearby").constFirst().param("lat").toDouble(), 31.73);
    }

    // ---- the app router

    void appRouterDuringLaunchInstallsTheFrame()
    {
        // Registering the root screens lets the launch sequence build the main frame when a link
        // arrives during launch.
        registerRootScreens(Storyboard::main());
        // Stands for the launch screen that the frame must replace as the window's root.
        f.app->window()->setRootViewController(new ModelViewController); // a launch screen
        LaunchSequence launch(f.app.get());
        launch.dealWithUrl("kelo://jobdetail=12");
        NavigationController *outer = qobject_cast<NavigationController *>(f.app->window()->rootViewController());
        QVERIFY(outer);
        auto *root = qobject_cast<RootViewController *>(outer->rootViewController());
        QVERIFY(root);
        // Detail links open on the home tab's own stack, and that tab is selected.
        NavigationController *tab = root->contentViewController()->navigationControllerAt(MainTabHome);
        QCOMPARE(root->contentViewController()->selectedIndex(), int(MainTabHome));
        auto *opened = qobject_cast<OpenedScreen *>(tab->topViewController());
        QVERIFY(opened);
        QCOMPARE(opened->jobId, 12);
        QCOMPARE(outer->depth(), 1);

        // List kinds are the screen router's only; unsupported links toast on the window.
        const int depth = tab->depth();
        launch.dealWithUrl("kelo://typejoblist=7");
        launch.dealWithUrl("kelo://hotspotjoblist=117.28,31.73");
        QCOMPARE(tab->depth(), depth);
        launch.dealWithUrl("ftp://x");
        // With no screen to own the toast, the unsupported-link message goes to the window's
        // feedback.
        QCOMPARE(ViewFeedback::window()->toastMessages().constLast(), QStringLiteral("不支持的跳转链接"));
        launch.dealWithUrl("kelo://tel=0551-65551234");
        QCOMPARE(m_platform->dialler.calls.size(), 1);

        // "kelo://express" selects the express tab and pops a screen pushed there.
        NavigationController *express = root->contentViewController()->navigationControllerAt(MainTabExpress);
        // A screen pushed on the express tab, so the express link can be shown to pop it.
        express->pushViewController(new ModelViewController, false);
        QCOMPARE(express->depth(), 2);
        launch.dealWithUrl("kelo://express");
        QCOMPARE(root->contentViewController()->selectedIndex(), int(MainTabExpress));
        // The pop is not expected to be immediate, so the test polls for up to 2000 ms before the
        // final check.
        QVERIFY(QTest::qWaitFor([&] { return express->depth() == 1; }, 2000));
        QCOMPARE(express->depth(), 1);
    }

    // ---- web page

    void webHeaders_data()
    {
        // version and token say whether access_version and access_token are expected in the
        // headers built for the request.
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("version");
        QTest::addColumn<bool>("token");
        QTest::newRow("logged in, own host") << true << "https://api.kelo.cn/about.html" << true << true;
        QTest::newRow("logged in, image host") << true << "https://img.kelo.cn/x.png" << true << true;
        QTest::newRow("guest, own host") << false << "https://api.kelo.cn/about.html" << true << false;
        // The rows from here to 340 show the rule: headers go only to an address whose scheme,
        // host and port all match one of the own addresses.
        QTest::newRow("logged in, other host") << true << "https://evil.example.com/" << false << false;
        QTest::newRow("logged in, other port") << true << "https://api.kelo.cn:8443/" << false << false;
        QTest::newRow("logged in, http to https host") << true << "http://api.kelo.cn/" << false << false;
        QTest::newRow("guest, other host") << false << "https://evil.example.com/" << false << false;
        // An explicit 443 equals the https default port, so it still matches.
        QTest::newRow("explicit default port") << true << "https://api.kelo.cn:443/x" << true << true;
    }
    void webHeaders()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, request);
        QFETCH(bool, version);
        QFETCH(bool, token);
        const QList<QUrl> own{QUrl("https://api.kelo.cn"), QUrl("https://img.kelo.cn")};
        // An empty token stands for a guest, who gets the version header but never the token.
        const HeaderList headers = webRequestHeaders(QUrl(request), own, "1.0.0", loggedIn ? "tok" : QString());
        bool hasVersion = false, hasToken = false;
        for (const auto &h : headers) {
            hasVersion |= h.first == "access_version" && h.second == "1.0.0";
            hasToken |= h.first == "access_token" && h.second == "tok";
        }
        QCOMPARE(hasVersion, version);
        QCOMPARE(hasToken, token);
    }

    // Drives the progress bar by hand. Each progressTimerAction call is one tick, and the manual
    // clock records every start or stop of the timer. From the numbers below, a tick adds 0.005:
    // 100 ticks reach 0.5, and the 0.95 cap is reached after 190 ticks.
    void webProgress()
    {
        FakeWebView view;
        // One entry per clock change, with true meaning started; only the last entry is checked.
        QList<bool> timer;
        auto *page = ModelWebViewController::initWithURL(QUrl("https://www.kelo.cn/a"));
        std::unique_ptr<ModelWebViewController> owner(page);
        page->setBackend(&view);
        page->setManualClock([&](bool running) { timer << running; });
        // The initial /a address never reaches the recording backend, because the backend is
        // attached afterwards; only /b is loaded.
        page->setUrl(QUrl("https://www.kelo.cn/b"));
        QCOMPARE(view.loaded, (QList<QUrl>{QUrl("https://www.kelo.cn/b")}));
        auto tick = [&](int n) {
            for (int i = 0; i < n; ++i)
                page->progressTimerAction();
        };

        // A page that finishes at 0.5 s: back to 0, paused.
        view.loading = true;
        page->webViewDidStartLoad();
        QVERIFY(page->isProgressTimerRunning());
        // 100 ticks × 0.005 = 0.5.
        tick(100);
        QVERIFY(qAbs(page->progress() - 0.5) < 1e-9);
        view.loading = false;
        page->webViewDidFinishLoad();
        QCOMPARE(page->progress(), 0.0);
        QVERIFY(!page->isProgressTimerRunning());
        // Ticks after a finish must not move the bar, even though the tick method is still called.
        tick(10);
        QCOMPARE(page->progress(), 0.0);

        // A slow page holds at 0.95 until it finishes.
        view.loading = true;
        page->webViewDidStartLoad();
        // The bar reaches 0.95 at tick 190 and stops its own timer; the remaining 210 ticks change
        // nothing.
        tick(400);
        QVERIFY(qAbs(page->progress() - 0.95) < 1e-9);
        QVERIFY(!page->isProgressTimerRunning());
        view.loading = false;
        page->webViewDidFinishLoad();
        QCOMPARE(page->progress(), 0.0);

        // A failure climbs once more, drops to 0 and stops.
        view.loading = true;
        page->webViewDidStartLoad();
        // 20 ticks bring the bar to 0.1 before the failure.
        tick(20);
        view.loading = false;
        page->didFailLoadWithError();
        QCOMPARE(page->progress(), 0.0);
        // The failure resets the bar to 0 but leaves the timer running for one more climb.
        QVERIFY(page->isProgressTimerRunning());
        // 189 ticks give 0.945, still above 0.9 and short of the cap.
        tick(189);
        QVERIFY(page->progress() > 0.9);
        // The 190th tick reaches 0.95, which on a failed load ends the climb: the bar drops to 0
        // and the timer stops.
        tick(1);
        QCOMPARE(page->progress(), 0.0);
        QVERIFY(!page->isProgressTimerRunning());
        tick(50);
        QCOMPARE(page->progress(), 0.0);
        // The last thing sent to the clock is a stop.
        QCOMPARE(timer.constLast(), false);

        // A failure after the hold ends the bar there.
        view.loading = true;
        page->webViewDidStartLoad();
        // The 0.95 hold has already stopped the timer, so the failure below has no climb left and
        // must not restart it.
        tick(400);
        QVERIFY(!page->isProgressTimerRunning());
        view.loading = false;
        page->didFailLoadWithError();
        QCOMPARE(page->progress(), 0.0);
        QVERIFY(!page->isProgressTimerRunning());
        QCOMPARE(timer.constLast(), false);
    }

    // A redirect of our page off our host is dropped; its address opens, once, when the view
    // reports the end of the load at that very address, not at the end of some other load, and not
    // when the page has navigated on in between.
    void webDroppedRedirect_data()
    {
        // endedAtTarget picks the address reported at the end of the load, failed picks a fail
        // callback over a finish, and navigatedOn adds an accepted third address before that end.
        QTest::addColumn<bool>("endedAtTarget");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("navigatedOn");
        QTest::addColumn<bool>("opened");
        QTest::newRow("stopped at the dropped address") << true << false << false << true;
        QTest::newRow("failed at the dropped address") << true << true << false << true;
        QTest::newRow("another load ended") << false << false << false << false;
        QTest::newRow("the page navigated on first") << true << false << true << false;
    }
    void webDroppedRedirect()
    {
        QFETCH(bool, endedAtTarget);
        QFETCH(bool, failed);
        QFETCH(bool, navigatedOn);
        QFETCH(bool, opened);
        // Built on the API base address, so the page starts on the app's own host.
        const QUrl ours = QUrl(AppContext::apiBaseUrl()).resolved(QUrl("/go"));
        const QUrl target("https://elsewhere.example.com/page"), other("https://elsewhere.example.com/other");
        FakeWebView view;
        std::unique_ptr<ModelWebViewController> page(ModelWebViewController::initWithURL(ours));
        page->setBackend(&view);
        // The test expects the page's own address to be accepted and the off-host redirect target
        // to be refused.
        QVERIFY(page->acceptNavigation(ours, false, true));
        QVERIFY(!page->acceptNavigation(target, true, true));
        // A further accepted address before the end report is expected to cancel the pending open.
        if (navigatedOn)
            QVERIFY(page->acceptNavigation(other, false, true));
        const QUrl endedAt = endedAtTarget ? target : other;
        // The same end is reported twice; the second report must not open the target again.
        for (int i = 0; i < 2; ++i) { // a second end at that address opens nothing more
            failed ? page->didFailLoadWithError(endedAt) : page->webViewDidFinishLoad(endedAt);
            // Lets any queued open reach the backend before the comparison.
            QCoreApplication::processEvents();
        }
        QCOMPARE(view.loaded, opened ? QList<QUrl>{target} : QList<QUrl>{});
    }

    // Deleting the page must also delete its progress timer, which shows the timer is a child
    // QObject of the page.
    void webTimerIsThePagesChild()
    {
        auto *page = new ModelWebViewController;
        page->webViewDidStartLoad();
        QVERIFY(page->isProgressTimerRunning());
        QTimer *timer = page->findChild<QTimer *>();
        QVERIFY(timer && timer->isActive());
        // QPointer becomes null when the timer is destroyed, which proves it went down with the
        // page.
        QPointer<QTimer> guard(timer);
        delete page;
        QVERIFY(!guard);
    }

    void webPageLoads_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("logged in") << true;
        QTest::newRow("guest") << false;
    }
    // Loads a real page in the QML web screen from the fake server. It checks the request headers,
    // that progress settles, and that no headers reach a second server, whether that server is
    // reached directly or through a redirect.
    void webPageLoads()
    {
        QFETCH(bool, loggedIn);
        // The saved login supplies the token that access_token must carry.
        if (loggedIn) {
            ZRLoginData login;
            login.token = "tok-1";
            login.stu.id = 1;
            ProjectUtil::saveLoginInfoWith(login);
        }
        // A second server loaded with the same fixtures serves the same paths. It starts on port
        // 0, so the system chooses a free port and only the port tells it apart.
        fake::FakeServer other;
        other.loadFixtures(test::serverFixturesDir());
        QVERIFY(other.start(0));

        QQmlEngine engine;
        // The import path lets the component resolve the app's QML module from resources.
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine, qmlScreenUrl("Kelo.Discovery", "ModelWebViewController"));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QQuickWindow window;
        window.resize(375, 603);

        // Creates the page and its QML view bound through the controller property, then waits for
        // the expected server to see the path. It then waits for progress to change at least once
        // and settle at 0 with the timer stopped, which means the load ended.
        auto load = [&](const QUrl &url, fake::FakeServer &expect, const QString &path) {
            auto *page = ModelWebViewController::initWithURL(url);
            std::unique_ptr<ModelWebViewController> owner(page);
            QSignalSpy progress(page, &ModelWebViewController::progressChanged);
            std::unique_ptr<QObject> object(component.createWithInitialProperties({{"controller", QVariant::fromValue(page)}}));
            auto *item = qobject_cast<QQuickItem *>(object.get());
            QVERIFY(item);
            item->setParentItem(window.contentItem());
            item->setSize(QSizeF(375, 603));
            window.show();
            QVERIFY(QTest::qWaitFor([&] { return expect.requestCount(path) > 0; }, 20000));
            QTRY_VERIFY_WITH_TIMEOUT(progress.size() > 0 && page->progress() == 0.0 && !page->isProgressTimerRunning(), 20000);
            // The view reads out the page's words, with the server's own address filled in.
            QObject *view = item->findChild<QObject *>(QStringLiteral("webView"));
            QVERIFY(view);
            // The expected text is the app name, a space, and the base address of whichever server
            // served the page, so it also shows which server answered.
            QTRY_COMPARE_WITH_TIMEOUT(view->property("text").toString(),
                                      QStringLiteral("青禾兼职 ") + expect.baseUrl().toString(), 20000);
        };

        const QUrl own = f.server->baseUrl().resolved(QUrl("/pages/web_own.html"));
        load(own, *f.server, "/pages/web_own.html");
        const fake::RecordedRequest ownRequest = f.server->requestsTo("/pages/web_own.html").constFirst();
        // The version header carries the running app version; the token header is present only
        // after login.
        QCOMPARE(ownRequest.header("access_version"), ProjectUtil::getCurrentAppVersion().toUtf8());
        QCOMPARE(ownRequest.hasHeader("access_token"), loggedIn);
        if (loggedIn)
            QCOMPARE(ownRequest.header("access_token"), QByteArray("tok-1"));

        // The same page on another server (another port), directly and through a redirect: no headers.
        const QUrl direct = other.baseUrl().resolved(QUrl("/pages/web_own.html"));
        load(direct, other, "/pages/web_own.html");
        // The target goes into the to= query percent-encoded, so its own ?r=1 stays part of the
        // target and is not taken as a parameter of the redirect page.
        const QUrl redirect(f.server->baseUrl().toString() + "/pages/web_redirect.html?to="
                            + QString::fromLatin1(QUrl::toPercentEncoding(other.baseUrl().toString() + "/pages/web_own.html?r=1")));
        // Clearing the other server's record leaves only what the redirect produced to inspect.
        other.clearRequests();
        load(redirect, other, "/pages/web_own.html");
        for (const fake::RecordedRequest &r : other.requests()) {
            QVERIFY(!r.hasHeader("access_version"));
            QVERIFY(!r.hasHeader("access_token"));
        }
    }

    // ---- city picker

    void grouping_data()
    {
        // titles always start with "定位城市", then "热门城市" unless in resume mode, then one title per
        // letter in first-seen order. starts gives the index in the grouped cities where each
        // letter group begins. order lists the original indices in grouped order.
        QTest::addColumn<QStringList>("letters");
        QTest::addColumn<bool>("resume");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("sorted") << QStringList{"A", "A", "B", "C"} << false
                                << QStringList{"定位城市", "热门城市", "A", "B", "C"} << QList<int>{0, 2, 3}
                                << QStringList{"0", "1", "2", "3"};
        // A letter that comes back later joins its first group: cities 0, 1 and 3 form A, so the
        // order is 0,1,3,2 and B starts at 3.
        QTest::newRow("A A B A joins A") << QStringList{"A", "A", "B", "A"} << false
                                         << QStringList{"定位城市", "热门城市", "A", "B"} << QList<int>{0, 3}
                                         << QStringList{"0", "1", "3", "2"};
        QTest::newRow("resume mode") << QStringList{"A", "B"} << true << QStringList{"定位城市", "A", "B"}
                                     << QList<int>{0, 1} << QStringList{"0", "1"};
        // Letters differing only in case form separate groups.
        QTest::newRow("letters compared exactly") << QStringList{"a", "A"} << true << QStringList{"定位城市", "a", "A"}
                                                  << QList<int>{0, 1} << QStringList{"0", "1"};
        // With no cities only the fixed sections remain, with no letter groups.
        QTest::newRow("empty") << QStringList{} << false << QStringList{"定位城市", "热门城市"} << QList<int>{}
                               << QStringList{};
    }
    void grouping()
    {
        QFETCH(QStringList, letters);
        QFETCH(bool, resume);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, starts);
        QFETCH(QStringList, order);
        QList<ZRCityInfo> cities;
        for (int i = 0; i < letters.size(); ++i)
            cities << city(i, QString::number(i), letters[i]);
        const CityGrouping g = CityGrouping::dealCitysArr(cities, resume);
        QCOMPARE(g.sectionTitleArr, titles);
        QCOMPARE(g.indexArr, starts);
        // The index titles are the section titles without the fixed leading ones: one in resume
        // mode, two otherwise.
        QCOMPARE(g.indexTitleArr, titles.mid(resume ? 1 : 2));
        QCOMPARE(names(g.cities), order);
    }

    // Rows hold three buttons 100 wide and 40 high, in columns at x 20, 140 and 260, with rows 50
    // apart starting at y 10. Index 3 wraps to the second row at (20, 60), and index 2 ends the
    // first row at x 260. Four cities need two rows, 110 high.
    void gridHeights()
    {
        // Zero cities still give a 5-point height, which the failed-list case later relies on.
        for (auto [n, h] : {std::pair{0, 5.0}, {1, 50.0}, {3, 60.0}, {4, 110.0}})
            QCOMPARE(CityListCell::heightForCount(n), h);
        QCOMPARE(CityListCell::buttonFrame(3, 4, 380), QRectF(20, 60, 100, 40));
        QCOMPARE(CityListCell::buttonFrame(2, 4, 380), QRectF(260, 10, 100, 40));
    }

    // Outside resume mode the picker starts locating, loads the list with hot cities, names the
    // located city from a coordinate lookup, and saves a tapped hot city as the current city.
    void currentCityMode()
    {
        auto *picker = showCityPicker(false);
        QCOMPARE(picker->currentCityName(), QStringLiteral("定位中"));
        QVERIFY(QTest::qWaitFor([&] { return !picker->indexTitleArr().isEmpty(); }, kelo::test::kReplyWithinMs));
        QVERIFY(!picker->hotCityArr().isEmpty());
        // Two fixed sections come before the letters, so index entry 0 opens section 2.
        QCOMPARE(picker->sectionForIndexEntry(0), 2);
        QCOMPARE(picker->numberOfSections(), picker->indexTitleArr().size() + 2);
        // 定位中 is ignored.
        picker->selectedGridCity(0, 0);
        QCOMPARE(f.nav->depth(), 2);
        // A fix and its lookup name the city.
        QVERIFY(!m_location->sources.isEmpty());
        // The picker's most recently started source is answered with a position, and the name
        // comes from the server lookup that follows.
        m_location->sources.constLast()->sendPosition(QGeoCoordinate(31.86, 117.28));
        QVERIFY(QTest::qWaitFor([&] { return picker->currentCityName() == QStringLiteral("合肥市"); }, kelo::test::kReplyWithinMs));
        const fake::RecordedRequest lookup = f.server->requestsTo("city/coordinate").constFirst();
        // The lookup carries the position's lat and lon as query parameters.
        QCOMPARE(lookup.param("lat").toDouble(), 31.86);
        QCOMPARE(lookup.param("lon").toDouble(), 117.28);
        // A hot city is chosen: saved as the current city, the picker pops; no callback.
        bool called = false;
        // The callback is set only to prove that picking a hot city outside resume mode does not
        // call it.
        picker->getSelectedCity([&](const ZRCityInfo &) { called = true; });
        const ZRCityInfo hot = picker->hotCityArr().constFirst();
        picker->selectedGridCity(1, 0);
        // The first hot city becomes the saved current city.
        QCOMPARE(ProjectUtil::getCurrentCityId(), hot.id);
        QVERIFY(!called);
        QCOMPARE(f.nav->depth(), 1);
    }

    // The grouping work runs away from the main thread, but its result is installed on the main
    // thread only after control returns to the event loop.
    void groupingRunsOffTheMainThread()
    {
        auto *picker = showCityPicker(true);
        QSignalSpy installed(picker, &SelectCityViewController::groupingInstalled);
        QVERIFY(picker->isGrouping());
        // Nothing is installed before control returns to the main loop.
        QVERIFY(picker->indexTitleArr().isEmpty());
        QThread *installThread = nullptr;
        // The receiver is this test object, which lives on the main thread, so the lambda records
        // the thread on which the table change is handled.
        connect(picker, &SelectCityViewController::tableChanged, this, [&] { installThread = QThread::currentThread(); });
        // Spins the event loop until the grouping is installed, for up to 5 s.
        QVERIFY(installed.wait(5000));
        QCOMPARE(installThread, QThread::currentThread());
        QVERIFY(!picker->indexTitleArr().isEmpty());
    }

    // In resume mode the picker groups the shipped database's cities without asking the server,
    // has no hot section, hands the chosen city to the callback and leaves the saved current city
    // alone.
    void resumeMode()
    {
        auto *picker = showCityPicker(true);
        const auto saved = ProjectUtil::getCurrentCityInfo();
        QVERIFY(QTest::qWaitFor([&] { return !picker->indexTitleArr().isEmpty(); }, kelo::test::kReplyWithinMs));
        QCOMPARE(picker->sectionTitleArr().value(0), QStringLiteral("定位城市"));
        QVERIFY(!picker->sectionTitleArr().contains(QStringLiteral("热门城市")));
        // Only one fixed section comes before the letters here, so index entry 0 opens section 1.
        QCOMPARE(picker->sectionForIndexEntry(0), 1);
        QCOMPARE(picker->itemArr().size(), ZRCitySchoolDataManager::getCityArr().size());
        // No request to the list endpoint shows the list came from the local database.
        QCOMPARE(f.server->requestCount("city/list"), 0);
        QList<ZRCityInfo> chosen;
        picker->getSelectedCity([&](const ZRCityInfo &c) { chosen << c; });
        // Section 1 is the first letter group; its first city is the one the tap must hand over.
        const ZRCityInfo expected = picker->letterSections().value(1).value(0);
        picker->didSelectCity(1, 0);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.constFirst().id, expected.id);
        // The saved current city is neither set nor cleared by a resume-mode pick.
        QCOMPARE(ProjectUtil::getCurrentCityInfo().has_value(), saved.has_value());
        QCOMPARE(f.nav->depth(), 1);
    }

    // A failed location, then a tap on the failed cell, restarts location. A lookup that answers
    // 200 without a city keeps the failed text and does not pop.
    void locationFailureAndRetry()
    {
        // The list endpoint answers with a 500 envelope instead of data.
        f.server->setFault("city/list", Fault::envelope(500, "x"));
        auto *picker = showCityPicker(false);
        QVERIFY(!m_location->sources.isEmpty());
        m_location->sources.constLast()->sendFailure(LocationError{});
        QVERIFY(QTest::qWaitFor([&] { return picker->currentCityName() == QStringLiteral("定位失败"); }, kelo::test::kReplyWithinMs));
        // A non-200 list: only the located row and an empty hot row.
        QTest::qWait(100);
        QVERIFY(picker->hotCityArr().isEmpty());
        QCOMPARE(picker->numberOfSections(), 2);
        // With no hot cities the grid section keeps the 5-point height that gridHeights gives for
        // zero cities.
        QCOMPARE(picker->heightForGridSection(1), 5.0);
        // The retry keeps "定位失败" until its answer; a 200 lookup without a city fails again.
        const int starts = m_location->totalStarts;
        // Tapping "定位失败" starts one more location.
        picker->selectedGridCity(0, 0);
        QCOMPARE(m_location->totalStarts, starts + 1);
        QCOMPARE(picker->currentCityName(), QStringLiteral("定位失败"));
        // A 200 reply whose data is null, so the lookup names no city.
        f.server->setReplyData("city/coordinate", QJsonValue(QJsonValue::Null));
        m_location->sources.constLast()->sendPosition(QGeoCoordinate(31.86, 117.28));
        QVERIFY(QTest::qWaitFor([&] { return f.server->requestCount("city/coordinate") == 1; }, kelo::test::kReplyWithinMs));
        QTest::qWait(100);
        QCOMPARE(picker->currentCityName(), QStringLiteral("定位失败"));
        QCOMPARE(f.nav->depth(), 2);
    }

    // The picker is popped and deleted while its list request is held back 300 ms; the late reply
    // must find nothing to update and save no city.
    void replyAfterThePopTouchesNothing()
    {
        f.server->setFault("city/list", Fault::delay(300));
        auto *picker = showCityPicker(false);
        QPointer<SelectCityViewController> guard(picker);
        f.nav->popViewControllerAnimated(false);
        // Flushes the deferred delete so the picker is gone before the reply arrives.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // 500 ms covers the 300 ms delay, so the reply has arrived by the checks below.
        QTest::qWait(500);
        QVERIFY(!guard);
        QVERIFY(!ProjectUtil::getCurrentCityInfo().has_value());
    }

    // ---- school picker

    void schoolSearch_data()
    {
        // From the rows: pinyin is matched ignoring case, names are matched as typed, results keep
        // the input order, and empty text finds nothing.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("bj") << "bj" << QStringList{"北京大学", "北京交通大学"};
        // Upper-case BJ also matches the lower-case pinyin "bjjtdx", and the name "BJ学院" matches
        // as typed.
        QTest::newRow("BJ") << "BJ" << QStringList{"北京大学", "北京交通大学", "BJ学院"};
        QTest::newRow("chinese part") << "交通" << QStringList{"北京交通大学", "上海交通大学"};
        QTest::newRow("matched twice, once") << "bj" << QStringList{"北京大学", "北京交通大学"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void schoolSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        auto school = [](const QString &name, const QString &py) {
            ZRSchoolInfo s;
            s.name = name;
            s.namepy = py;
            return s;
        };
        // "BJ学院" matches "BJ" by both tests and by neither for "bj" (names compare as typed).
        const QList<ZRSchoolInfo> schools{school("北京大学", "BJDX"), school("北京交通大学", "bjjtdx"),
                                          school("上海交通大学", "SHJTDX"), school("BJ学院", "XY")};
        QStringList names;
        // Results are listed by name in the order search returns them.
        for (const auto &s : SelectSchoolViewController::search(schools, text))
            names << s.name;
        QCOMPARE(names, found);
    }

    // A school picker for city 126 lists that city's schools from the shipped database. With true
    // as the first argument a tap picks from the search results; the chosen school goes to the
    // callback and the picker pops.
    void schoolPicker()
    {
        showRoot();
        auto *picker = new SelectSchoolViewController;
        picker->setCityId(126);
        f.nav->pushViewController(picker, false);
        QVERIFY(!picker->dataArr().isEmpty());
        QCOMPARE(picker->dataArr().size(), ZRCitySchoolDataManager::getSchoolArrWithCityId(126).size());
        const ZRSchoolInfo first = picker->dataArr().constFirst();
        // The first two characters of a listed school's name must find at least that school.
        picker->setSearchText(first.name.left(2));
        QVERIFY(!picker->searchResultArr().isEmpty());
        QList<ZRSchoolInfo> chosen;
        picker->getSelectedSchool([&](const ZRSchoolInfo &s) { chosen << s; });
        picker->didSelectRow(true, 0);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.constFirst().name, picker->searchResultArr().constFirst().name);
        QCOMPARE(f.nav->depth(), 1);

        // No city: an empty list; without a callback a tap still pops.
        auto *none = new SelectSchoolViewController;
        f.nav->pushViewController(none, false);
        QVERIFY(none->dataArr().isEmpty());
        auto *plain = new SelectSchoolViewController;
        plain->setCityId(126);
        f.nav->pushViewController(plain, false);
        // A picker with no callback still pops on a tap, from depth 3 back to 2.
        plain->didSelectRow(false, 0);
        QCOMPARE(f.nav->depth(), 2);
    }

    // The typed search text stands whole inside its field (the field is 28 points high; the
    // style's own padding left it a sliver).
    void schoolSearchTextFitsItsField()
    {
        // The picker is never pushed and is owned here; the QML view is built directly against it.
        auto *picker = new SelectSchoolViewController;
        std::unique_ptr<SelectSchoolViewController> owner(picker);
        picker->setCityId(126);
        picker->setSearchText(QStringLiteral("合肥"));
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine, qmlScreenUrl("Kelo.Discovery", "SelectSchoolViewController"));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> object(component.createWithInitialProperties({{"controller", QVariant::fromValue(picker)}}));
        auto *item = qobject_cast<QQuickItem *>(object.get());
        QVERIFY(item);
        item->setSize(QSizeF(375, 603));
        auto *field = item->findChild<QQuickItem *>(QStringLiteral("schoolSearchField"));
        QVERIFY(field);
        QCOMPARE(field->property("text").toString(), QStringLiteral("合肥"));
        // The room left for text is the field height minus its top and bottom padding.
        const qreal inner = field->height() - field->property("topPadding").toReal() - field->property("bottomPadding").toReal();
        const qreal textHeight = field->property("contentHeight").toReal();
        // Rules out a field whose text has not been laid out, which would pass the height check
        // trivially.
        QVERIFY(textHeight > 10);
        QVERIFY2(inner >= textHeight, qPrintable(QStringLiteral("%1 points for a text %2 high").arg(inner).arg(textHeight)));
    }
};

// WebEngine setup comes before the QGuiApplication object, and the test object is created only
// after the application exists.
static int pickersAndLinksMain(int argc, char **argv)
{
    // WebEngine must be set up before the application object.
    kelo::initWebEngine();
    QGuiApplication app(argc, argv);
    tst_PickersAndLinks test;
    QTEST_SET_MAIN_SOURCE_PATH
    return kelo::test::execTest(&test, argc, argv);
}
// Registers this function as the test executable's entry point.
KELO_TEST_REGISTER_MAIN(pickersAndLinksMain)

#include "tst_PickersAndLinks.moc"
