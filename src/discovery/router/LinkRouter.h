#pragma once
// Links from the server (banner addresses, hot searches, hot-job bubbles, push payloads) turned into
// screens or actions. classifyLink decides what a link asks for, without side effects; two routers
// act on it:
//  - the screen router (ModelViewController::dealWithUrl): on the routing screen's own stack; it
//    knows the job-list links and reuses a search screen that routes one;
//  - the app router (push links, LaunchSequence::dealWithUrl): installs the root frame when the
//    window shows none, then works on the selected tab's stack; it ignores the job-list links and
//    shows its toasts on the window.
// Screens are opened by storyboard identifier with the tab bar hidden, animated.
#include <QString>

namespace kelo {

class ModelViewController;
class NavigationController;
class ViewController;
class Window;

enum class LinkKind {
    None,                 // a "kelo://" link of no known kind: nothing happens
    ExpressTab,           // kelo://express...
    ExpressJobDetail,     // kelo://...expressjobdetail=<id>
    JobDetail,            // kelo://...jobdetail=<id>
    CorpDetail,           // kelo://...corpdetail=<id>
    TypeJobList,          // kelo://...typejoblist=<job type id>
    HotspotJobList,       // kelo://...hotspotjoblist=<lon>,<lat>
    Tel,                  // kelo://...tel=<number>
    SharedJobPage,        // http...wechat/#/detail/share/<id>
    SharedExpressJobPage, // http...wechat/#/expressDetail/share/<id>
    AppStore,             // http(s) on the app store's host (or a subdomain of it)
    WebPage,              // any other http(s) link
    Unsupported,          // anything else, a missing link included
};

struct LinkRoute {
    LinkKind kind = LinkKind::Unsupported;
    QString value; // the text between the first and the second "=" of an app link
    int id = 0;    // the id of a detail or the job type (leading digits; 0 when none)
    double lon = 0;
    double lat = 0;
};

// Kinds are tested in a fixed order (see LinkKind). A hotspot value without a comma or with a part
// that is not a number gives None. `storeHost` marks the app store's links.
LinkRoute classifyLink(const QString &link, const QString &storeHost);

// The integer of a text's leading digits: 0 when there are none, saturating at the int range so a
// long id never wraps into another job's.
int leadingInt(const QString &text);

// The app store's host name (the services file's setting).
QString appStoreHost();

// Routes on `screen`'s stack (the screen router).
void routeLinkFromScreen(ModelViewController *screen, const QString &link);
// Routes a push link from the window (the app router).
void routeLinkFromApp(Window *window, const QString &link);

// Installs both routers (ModelViewController::setLinkRouter, LaunchSequence::setPushLinkRouter).
void installLinkRouters();

inline QString unsupportedLinkText()
{
    return QStringLiteral("不支持的跳转链接");
}

} // namespace kelo
