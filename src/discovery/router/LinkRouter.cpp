/*
 * Turns server links into LinkRoute values and acts on them. classifyLink matches prefixes and
 * substrings in a fixed order. Both routers first try openCommon for the detail, web and store
 * kinds, then handle the remaining kinds their own way. The screen router works on the routing
 * screen's stack. The app router first makes sure the window has a root frame, then works on the
 * top screen of the selected tab. installLinkRouters registers both.
 */
#include "LinkRouter.h"

#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "launch/LaunchSequence.h"
#include "launch/RootFrame.h"
#include "launch/ServiceKeys.h"
#include "root/MainTab.h"
#include "root/RootViewController.h"
#include "root/TabBarController.h"
#include "widgets/ViewFeedback.h"

#include <QUrl>
#include <limits>

namespace kelo {

namespace {

// Values given to the search screen as searchType and to searchJobWithSearchJobType.
constexpr int kSearchTypeNearby = 0;
constexpr int kSearchTypeJobType = 1;

const QString kKeloScheme = QStringLiteral("kelo://");

bool parseNumber(const QString &text, double *value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok;
}

// The tab bar of the root frame in the window, or null.
TabBarController *rootTabBar(Window *window)
{
    // Searches the root frame's stack for the RootViewController and returns the tab bar it holds.
    NavigationController *outer = rootFrameNavigation(window);
    if (!outer)
        return nullptr;
    for (ViewController *screen : outer->viewControllers())
        if (auto *root = qobject_cast<RootViewController *>(screen))
            return root->contentViewController();
    return nullptr;
}

void showExpressTab(Window *window)
{
    TabBarController *tabs = rootTabBar(window);
    if (!tabs)
        return;
    // If the express tab's stack is topped by anything other than the express list screen, it is
    // popped back to its root.
    tabs->selectTab(MainTabExpress);
    NavigationController *nav = tabs->navigationControllerAt(MainTabExpress);
    if (nav && nav->topViewController() && !nav->topViewController()->isKindOfClass(QStringLiteral("BaoSongViewController")))
        nav->popToRootViewControllerAnimated(true);
}

// Opens a screen by identifier above `from` with the tab bar hidden.
ViewController *open(ViewController *from, const QString &identifier, const QString &title,
                     const std::function<void(ViewController *)> &configure = {})
{
    // The tab bar is hidden before the caller's configure runs.
    return from->pushStoryboardScreen(identifier, title, [configure](ViewController *screen) {
        screen->setHidesBottomBarWhenPushed(true);
        if (configure)
            configure(screen);
    });
}

// The setter is invoked only when there is no jobId property and a setJobId(int) method exists.
// Otherwise the property is set, which Qt turns into a dynamic property when neither exists.
void setJobId(ViewController *screen, int jobId)
{
    // The express detail may take the id by its setter only.
    if (screen->metaObject()->indexOfProperty("jobId") < 0
        && screen->metaObject()->indexOfMethod("setJobId(int)") >= 0)
        QMetaObject::invokeMethod(screen, "setJobId", Q_ARG(int, jobId));
    else
        screen->setProperty("jobId", jobId);
}

// What both routers do alike. Returns false when the kind is left to the caller.
bool openCommon(ViewController *from, const LinkRoute &route)
{
    // Shared web pages open the same detail screens as app links, using the id taken from the
    // URL's last path segment.
    switch (route.kind) {
    case LinkKind::ExpressJobDetail:
    case LinkKind::SharedExpressJobPage:
        open(from, QStringLiteral("BaoSongDetailViewController"), QStringLiteral("保送详情"),
             [id = route.id](ViewController *s) { setJobId(s, id); });
        return true;
    case LinkKind::JobDetail:
    case LinkKind::SharedJobPage:
        open(from, QStringLiteral("JobDetailViewController"), QStringLiteral("职位详情"),
             [id = route.id](ViewController *s) { setJobId(s, id); });
        return true;
    case LinkKind::CorpDetail:
        open(from, QStringLiteral("CorpDetailViewController"), QStringLiteral("商家信息"),
             [id = route.id](ViewController *s) { s->setProperty("corpId", id); });
        return true;
    case LinkKind::WebPage:
        open(from, QStringLiteral("ModelWebViewController"), QStringLiteral("青禾兼职"),
             [url = route.value](ViewController *s) { s->setProperty("url", QUrl(url)); });
        return true;
    case LinkKind::AppStore:
        // A store link leaves the app through the platform link opener; no screen is pushed.
        services::linkOpener()->openUrl(QUrl(route.value));
        return true;
    default:
        // None, ExpressTab, the two job lists, Tel and Unsupported are left to the caller.
        return false;
    }
}

void searchJobs(ModelViewController *screen, const LinkRoute &route)
{
    // Only TypeJobList sets a job type. Any other route, HotspotJobList here, becomes a nearby
    // search by lon and lat.
    const bool byType = route.kind == LinkKind::TypeJobList;
    auto configure = [route, byType](ViewController *search) {
        if (byType) {
            search->setProperty("jobTypeId", route.id);
        } else {
            search->setProperty("lon", route.lon);
            search->setProperty("lat", route.lat);
        }
        search->setProperty("searchType", byType ? kSearchTypeJobType : kSearchTypeNearby);
    };
    // A search screen that routes a job-list link is reconfigured and searches again in place,
    // instead of pushing another search screen.
    if (screen->isKindOfClass(QStringLiteral("SearchJobsViewController"))) {
        configure(screen);
        QMetaObject::invokeMethod(screen, "searchJobWithSearchJobType",
                                  Q_ARG(int, byType ? kSearchTypeJobType : kSearchTypeNearby));
        return;
    }
    open(screen, QStringLiteral("SearchJobsViewController"), QString(), configure);
}

// A store link is an http(s) address on the store's host or one of its subdomains; the host name
// appearing elsewhere (a path, a query, another scheme) does not make one.
bool isStoreLink(const QString &link, const QString &storeHost)
{
    // With an empty host nothing counts as a store link, so such addresses open as web pages.
    const QString store = storeHost.trimmed().toLower();
    if (store.isEmpty())
        return false;
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    const QString host = url.host().toLower();
    // Either the exact host or a dot-separated subdomain: for host h, "a.h" matches but "ah" does
    // not.
    return host == store || host.endsWith(QLatin1Char('.') + store);
}

} // namespace

int leadingInt(const QString &text)
{
    // Digits accumulate in a qint64, so the overflow check runs before the int cast. "12ab" gives
    // 12, "ab" gives 0, and 2147483648 gives 2147483647.
    qint64 value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return int(value);
}

LinkRoute classifyLink(const QString &link, const QString &storeHost)
{
    LinkRoute route;
    if (link.startsWith(kKeloScheme)) {
        route.kind = LinkKind::None;
        if (!link.contains(QLatin1Char('='))) {
            if (link.startsWith(QStringLiteral("kelo://express")))
                route.kind = LinkKind::ExpressTab;
            return route;
        }
        route.value = link.split(QLatin1Char('=')).value(1);
        route.id = leadingInt(route.value);
        // Order matters: "expressjobdetail" contains "jobdetail", so it is tested first. Every
        // test searches the whole link, value included.
        if (link.contains(QStringLiteral("expressjobdetail"))) {
            route.kind = LinkKind::ExpressJobDetail;
        } else if (link.contains(QStringLiteral("jobdetail"))) {
            route.kind = LinkKind::JobDetail;
        } else if (link.contains(QStringLiteral("corpdetail"))) {
            route.kind = LinkKind::CorpDetail;
        } else if (link.contains(QStringLiteral("typejoblist"))) {
            route.kind = LinkKind::TypeJobList;
        } else if (link.contains(QStringLiteral("hotspotjoblist"))) {
            const QStringList parts = route.value.split(QLatin1Char(','));
            // Both parts must parse: "116.4,39.9" gives lon 116.4 and lat 39.9, while "116.4"
            // alone leaves None.
            if (parts.size() >= 2 && parseNumber(parts.at(0), &route.lon) && parseNumber(parts.at(1), &route.lat))
                route.kind = LinkKind::HotspotJobList;
        } else if (link.contains(QStringLiteral("tel"))) {
            route.kind = LinkKind::Tel;
        }
        return route;
    }
    // Any link starting with "http", https included, keeps the whole link as its value.
    if (link.startsWith(QStringLiteral("http"))) {
        route.value = link;
        // The id comes from the leading digits of the last "/" segment: ".../share/57?x=1" gives
        // "57?x=1" and then 57.
        const QString last = link.section(QLatin1Char('/'), -1);
        if (link.contains(QStringLiteral("wechat/#/detail/share"))) {
            route.kind = LinkKind::SharedJobPage;
            route.id = leadingInt(last);
        } else if (link.contains(QStringLiteral("wechat/#/expressDetail/share"))) {
            route.kind = LinkKind::SharedExpressJobPage;
            route.id = leadingInt(last);
        } else if (isStoreLink(link, storeHost)) {
            route.kind = LinkKind::AppStore;
        } else {
            route.kind = LinkKind::WebPage;
        }
        return route;
    }
    // Anything else, empty text included, keeps the default kind Unsupported.
    return route; // Unsupported
}

QString appStoreHost()
{
    return ServiceKeys::load().appStoreHost;
}

void routeLinkFromScreen(ModelViewController *screen, const QString &link)
{
    if (!screen)
        return;
    // appStoreHost is called again for each routed link.
    const LinkRoute route = classifyLink(link, appStoreHost());
    if (openCommon(screen, route))
        return;
    switch (route.kind) {
    case LinkKind::ExpressTab:
        // Falls back to the key window when the screen has no window.
        showExpressTab(screen->window() ? screen->window() : Window::keyWindow());
        break;
    case LinkKind::TypeJobList:
    case LinkKind::HotspotJobList:
        searchJobs(screen, route);
        break;
    case LinkKind::Tel:
        // Tel goes to the screen's own call helper with the raw value.
        screen->callWithPhoneNum(route.value);
        break;
    // None falls through silently; only Unsupported shows a toast.
    case LinkKind::Unsupported:
        screen->makeToast(unsupportedLinkText());
        break;
    default:
        break;
    }
}

void routeLinkFromApp(Window *window, const QString &link)
{
    if (!window)
        return;
    // A window whose root is not a navigation controller gets the root frame first, so there is a
    // stack to route on.
    if (!qobject_cast<NavigationController *>(window->rootViewController()))
        openRootFrame(window);
    const LinkRoute route = classifyLink(link, appStoreHost());
    switch (route.kind) {
    case LinkKind::Unsupported:
        ViewFeedback::window()->makeToast(unsupportedLinkText());
        return;
    case LinkKind::ExpressTab:
        showExpressTab(window);
        return;
    case LinkKind::Tel:
        // The number is dialled only when isDiallable accepts it, percent-encoded into a tel: URL;
        // otherwise nothing is shown.
        if (ModelController::isDiallable(route.value))
            services::dialler()->dial(QUrl(QStringLiteral("tel:")
                                           + QString::fromLatin1(QUrl::toPercentEncoding(route.value))));
        return;
    // The job-list kinds and None reach openCommon, which does nothing for them.
    default:
        break;
    }
    TabBarController *tabs = rootTabBar(window);
    // Prefers the selected tab's stack, and otherwise uses the root frame's own navigation.
    NavigationController *nav = tabs ? tabs->selectedViewController() : rootFrameNavigation(window);
    ViewController *top = nav ? nav->topViewController() : nullptr;
    // Without a top screen the link is dropped.
    if (top)
        openCommon(top, route);
}

void installLinkRouters()
{
    // Both routers take plain functions, so one call sets up all link routing.
    ModelViewController::setLinkRouter(routeLinkFromScreen);
    LaunchSequence::setPushLinkRouter(
        [](const QString &link) { routeLinkFromApp(AppDelegate::sharedWindow(), link); });
}

} // namespace kelo
