#pragma once
// The app's start and the notices the system sends the app while it runs, on behalf of the app
// delegate (which owns the window and the forced-update alert).
//
// didFinishLaunchingWithOptions runs, in this order, on the main thread:
//  1. setAppStyle: the look of bars;
//  2. checkLocalAppVersion: "localVersion" against the app's version; after an update the local
//     database folder and the login record go;
//  3. synchronizeLocalDic: the local tables are made (if missing) before any screen can read them,
//     then the local versions are posted to dict/sync; a reply with entries is applied in one
//     transaction, a 301 shows the update alert. The launch does not wait for the reply. A sync
//     that fails is tried again, silently, until one is answered (DictionarySync);
//  4.-8. social sharing, analytics and push are registered (category "category1" with "Accept"
//     and "Reject"); the push client's own alert and log stay off;
//  9. locateAndGetLocationInfo: one location fix, then the city at that point becomes the current
//     city with the device's coordinate (a 301 shows the update alert);
// 10. jumpNextVC: the start advert when "isNotFirstStart" is set, else the first-run guide.
//
// Pushes: the badge goes to 1, the payload to the push client; while the app is active the alert
// "新消息" (tag 102, "取消"/"去查看") keeps the link for "去查看", otherwise the link is routed at
// once; the badge goes back to 0.
#include "ServiceKeys.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

class LocationHelper;
class ZRReply;

namespace kelo {

class AppDelegate;
class Window;

class LaunchSequence : public QObject {
    Q_OBJECT
public:
    static constexpr int kNewMessageAlertTag = 102;

    // Reads the service keys file at construction.
    explicit LaunchSequence(AppDelegate *appDelegate, QObject *parent = nullptr);
    ~LaunchSequence() override;

    // The sequence of the running app (the most recent one alive), for the shell and the demo.
    static LaunchSequence *shared();

    AppDelegate *appDelegate() const { return m_app; }
    Window *window() const;

    // ---- the launch
    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions = {});
    void setAppStyle();
    void checkLocalAppVersion();
    void synchronizeLocalDic();
    void registerSocialSharing();
    void startAnalytics();
    void startPushClient(const QVariantMap &launchOptions);
    void addUMessage();
    void locateAndGetLocationInfo();
    void jumpNextVC();

    // Deletes the local database folder, but never when the data folder is empty, relative or a
    // file-system root, or when the folder is not <data folder>/localdb. False when refused.
    static bool removeLocalDatabaseFolder();

    // ---- notices from the system
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    void didFailToRegisterForRemoteNotificationsWithError(const QString &error);
    void didReceiveRemoteNotification(const QVariantMap &payload);
    // An address the app was opened with: only the sharing apps' callbacks are answered; app links
    // from outside are not routed.
    bool openURL(const QUrl &url);
    void applicationDidBecomeActive();
    void applicationWillResignActive();

    // The token's text form without "<", ">" and blanks, as it is stored and sent.
    static QString deviceTokenText(const QString &tokenDescription);

    // The link of the last push that arrived while the app was active.
    QString jumpUrl() const { return m_jumpUrl; }
    // True while the launch location fix runs.
    bool isLocating() const { return bool(m_lhelper); }

    // Routes a push link. The app's push router is installed here by the module that builds it;
    // until then the root frame is opened and the link goes to the router of its top screen.
    using LinkRouter = std::function<void(const QString &link)>;
    static void setPushLinkRouter(LinkRouter router);
    void dealWithUrl(const QString &link);

    // Whether the app is active (in front, taking input). Default: the application's state.
    void setApplicationActiveProvider(std::function<bool()> provider) { m_isActive = std::move(provider); }
    bool isApplicationActive() const;

    const ServiceKeys &serviceKeys() const { return m_keys; }
    void setServiceKeys(const ServiceKeys &keys) { m_keys = keys; }

private:
    void connectPushClient();
    void releaseLocationHelper();
    void showUpdateAlert(const QString &message, const QJsonValue &updateUrl);
    // What both start-up requests do first: a 301 shows the update alert with the reply's data as
    // the address. True only for a 200, which the caller goes on with.
    bool isUsableStartUpReply(const ZRReply &reply);

    QPointer<AppDelegate> m_app;
    ServiceKeys m_keys;
    std::unique_ptr<LocationHelper> m_lhelper;
    QString m_jumpUrl;
    std::function<bool()> m_isActive;
    bool m_pushConnected = false;
};

} // namespace kelo
