#include "LaunchSequence.h"

#include "AppContext.h"
#include "AppStyle.h"
#include "DictionarySync.h"
#include "GuideViewController.h"
#include "PlatformClients.h"
#include "RootFrame.h"
#include "StartAdViewController.h"
#include "app/AppDelegate.h"
#include "base/ModelViewController.h"
#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "base/Window.h"
#include "client/ZRWebClient.h"
#include "db/LocalDicDataBaseManager.h"
#include "location/LocationHelper.h"
#include "core/RecordMapper.h"
#include "records/ZRCityInfoResponse.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLaunch, "kelo.launch")

namespace kelo {

namespace {
QPointer<LaunchSequence> &sharedRef()
{
    static QPointer<LaunchSequence> shared;
    return shared;
}

LaunchSequence::LinkRouter &pushLinkRouter()
{
    static LaunchSequence::LinkRouter router;
    return router;
}
} // namespace

LaunchSequence::LaunchSequence(AppDelegate *appDelegate, QObject *parent)
    : QObject(parent), m_app(appDelegate), m_keys(ServiceKeys::load())
{
    sharedRef() = this;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationDidBecomeActive();
            else if (state == Qt::ApplicationInactive)
                applicationWillResignActive();
        });
    }
}

LaunchSequence::~LaunchSequence() = default;

LaunchSequence *LaunchSequence::shared()
{
    return sharedRef();
}

Window *LaunchSequence::window() const
{
    return m_app ? m_app->window() : Window::keyWindow();
}

bool LaunchSequence::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    setAppStyle();
    checkLocalAppVersion();
    synchronizeLocalDic();
    registerSocialSharing();
    startAnalytics();
    startPushClient(launchOptions);
    addUMessage();
    // Pushes that arrive while the app is active are shown by our own alert, not the client's.
    services::pushClient()->setAutoAlert(false);
    locateAndGetLocationInfo();
    jumpNextVC();
    return true;
}

void LaunchSequence::setAppStyle()
{
    AppStyle::instance()->apply();
}

void LaunchSequence::checkLocalAppVersion()
{
    const QString current = ProjectUtil::getCurrentAppVersion();
    const QString stored = ProjectUtil::getLocalVersion();
    if (stored.isNull()) {
        ProjectUtil::saveLocalVersion(current);
        return;
    }
    if (stored == current)
        return;
    // After an update the student starts logged out and the dictionaries are fetched anew.
    removeLocalDatabaseFolder();
    ProjectUtil::saveLocalVersion(current);
    ProjectUtil::deleteLoginInfo();
}

bool LaunchSequence::removeLocalDatabaseFolder()
{
    const QString documents = AppContext::dataDir();
    const QFileInfo info(documents);
    QDir documentsDir(QDir::cleanPath(documents));
    if (documents.trimmed().isEmpty() || info.isRelative() || documentsDir.isRoot()) {
        qCWarning(lcLaunch)
            << "the local database folder is not deleted: the data folder is empty, relative or a root";
        return false;
    }
    // Only ever <data folder>/localdb, the folder the database managers use.
    const QString expected = QDir::cleanPath(documentsDir.filePath(QStringLiteral("localdb")));
    const QString used = QDir::cleanPath(QFileInfo(LocalDicDataBaseManager::localDicDBPath()).absolutePath());
    if (used != expected) {
        qCWarning(lcLaunch) << "the local database folder is not deleted: it is not below the data folder";
        return false;
    }
    return DataBaseManager::removeLocalDBFolder();
}

void LaunchSequence::synchronizeLocalDic()
{
    // The tables exist before any screen can read them; making them is cheap when they do.
    DataBaseManager::creatLocalTables();
    auto *sync = findChild<DictionarySync *>(QString(), Qt::FindDirectChildrenOnly);
    if (!sync) {
        sync = new DictionarySync(
            [this](const ZRReply &reply) {
                if (!isUsableStartUpReply(reply))
                    return;
                const auto *normal = reply.as<ZRNomalResponse>();
                if (!normal || !normal->data.isArray())
                    return;
                const QJsonArray tables = normal->data.toArray();
                if (!tables.isEmpty())
                    LocalDicDataBaseManager::insertLocalDicDataWith(tables);
            },
            this);
    }
    sync->send();
}

void LaunchSequence::registerSocialSharing()
{
    SocialShareService *share = services::socialShare();
    share->setAppKey(m_keys.appKey);
    share->setWXAppId(m_keys.wechatAppId, m_keys.wechatAppSecret, m_keys.appStorePage);
    share->openNewSinaSSOWithRedirectURL(QString());
    share->setQQAppId(m_keys.qqAppId, m_keys.qqAppKey, m_keys.appStorePage);
    share->hiddenNotInstallPlatforms(SocialShareService::allPlatforms());
}

void LaunchSequence::startAnalytics()
{
    AnalyticsClient *analytics = services::analyticsClient();
    analytics->startWithAppkey(m_keys.appKey, AnalyticsClient::ReportPolicyBatch, QString());
    analytics->setAppVersion(ProjectUtil::getCurrentAppVersion());
}

void LaunchSequence::startPushClient(const QVariantMap &launchOptions)
{
    connectPushClient();
    services::pushClient()->startWithAppkey(m_keys.appKey, launchOptions);
}

void LaunchSequence::connectPushClient()
{
    if (m_pushConnected)
        return;
    m_pushConnected = true;
    PushClient *push = services::pushClient();
    connect(push, &PushClient::deviceTokenArrived, this,
            &LaunchSequence::didRegisterForRemoteNotificationsWithDeviceToken);
    connect(push, &PushClient::registrationFailed, this,
            &LaunchSequence::didFailToRegisterForRemoteNotificationsWithError);
    connect(push, &PushClient::notificationArrived, this, &LaunchSequence::didReceiveRemoteNotification);
}

void LaunchSequence::addUMessage()
{
    connectPushClient();
    PushNotificationAction accept;
    accept.identifier = QStringLiteral("action1_identifier");
    accept.title = QStringLiteral("Accept");
    accept.activatesInForeground = true;

    PushNotificationAction reject;
    reject.identifier = QStringLiteral("action2_identifier");
    reject.title = QStringLiteral("Reject");
    reject.activatesInForeground = false;
    reject.authenticationRequired = true;
    reject.destructive = true;

    PushNotificationCategory category;
    category.identifier = QStringLiteral("category1");
    category.actions = {accept, reject};

    PushClient *push = services::pushClient();
    push->registerForRemoteNotifications(PushClient::Badge | PushClient::Sound | PushClient::Alert,
                                         {category});
    // The client's log could print the key and the token: it stays off.
    push->setLogEnabled(false);
}

void LaunchSequence::locateAndGetLocationInfo()
{
    m_lhelper = LocationHelper::shareHelper();
    m_lhelper->startLocation(
        [this](const QGeoCoordinate &fix) {
            const double lon = fix.longitude();
            const double lat = fix.latitude();
            const QVariantMap params{{QStringLiteral("lon"), lon}, {QStringLiteral("lat"), lat}};
            ZRWebClient::getCityInfoWithParams(params, this, [this, lon, lat](const ZRReply &reply) {
                if (!isUsableStartUpReply(reply))
                    return;
                // A reply without a city keeps the stored one: the device's point alone is no city.
                if (const auto *city = reply.as<ZRCityInfoResponse>();
                    city && reply.hasData() && !RecordMapper::isEmpty(city->data)) {
                    ZRCityInfo located = city->data;
                    located.lat = lat;
                    located.lon = lon;
                    ProjectUtil::saveCurrentCityInfo(located);
                }
            });
            releaseLocationHelper();
        },
        [this](const LocationError &) { releaseLocationHelper(); });
}

void LaunchSequence::releaseLocationHelper()
{
    // Called from inside the helper's own callback: the helper is let go only after it returned.
    if (m_lhelper)
        m_lhelper.release()->deleteLater();
}

void LaunchSequence::jumpNextVC()
{
    Window *w = window();
    if (!w)
        return;
    const bool guideDone = ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsNotFirstStart);
    const QString identifier =
        guideDone ? QStringLiteral("StartAdViewController") : QStringLiteral("GuideViewController");
    ViewController *first = Storyboard::main().instantiateViewControllerWithIdentifier(identifier);
    if (!first)
        first = guideDone ? static_cast<ViewController *>(new StartAdViewController)
                          : static_cast<ViewController *>(new GuideViewController);
    w->setRootViewController(first);
}

void LaunchSequence::showUpdateAlert(const QString &message, const QJsonValue &updateUrl)
{
    if (m_app)
        m_app->showUpdateAlertViewWithMessage(message, updateUrl);
}

bool LaunchSequence::isUsableStartUpReply(const ZRReply &reply)
{
    if (reply.code() == ZRCodeForceUpdate) {
        const auto *normal = reply.as<ZRNomalResponse>();
        showUpdateAlert(reply.codeInfo(), normal ? normal->data : QJsonValue());
        return false;
    }
    return reply.code() == ZRCodeSuccess;
}

// ---- notices from the system

QString LaunchSequence::deviceTokenText(const QString &tokenDescription)
{
    QString text;
    text.reserve(tokenDescription.size());
    for (const QChar c : tokenDescription)
        if (c != QLatin1Char('<') && c != QLatin1Char('>') && !c.isSpace())
            text.append(c);
    return text;
}

void LaunchSequence::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    services::pushClient()->registerDeviceToken(deviceToken);
    ProjectUtil::saveUMengDeviceToken(deviceTokenText(PushClient::deviceTokenDescription(deviceToken)));
}

void LaunchSequence::didFailToRegisterForRemoteNotificationsWithError(const QString &)
{
    // A token from an earlier run stays; without one the requests send an empty um_device_token.
}

void LaunchSequence::didReceiveRemoteNotification(const QVariantMap &payload)
{
    AppBadge *badge = services::appBadge();
    badge->setNumber(1);
    services::pushClient()->didReceiveRemoteNotification(payload);

    const QString link = payload.value(QStringLiteral("url")).toString();
    if (!isApplicationActive()) {
        dealWithUrl(link);
    } else if (Window *w = window()) {
        m_jumpUrl = link;
        const QVariant alert = payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert"));
        // The alert is a text, or a dictionary with its text under "body".
        const QString message = alert.typeId() == QMetaType::QVariantMap
                                    ? alert.toMap().value(QStringLiteral("body")).toString()
                                    : alert.toString();
        auto *view = new AlertView(QStringLiteral("新消息"), message,
                                   {QStringLiteral("取消"), QStringLiteral("去查看")}, 0, AlertView::Alert);
        view->setTag(kNewMessageAlertTag);
        QPointer<LaunchSequence> self(this);
        view->setHandler([self](int buttonIndex) {
            // Only the link of the latest push is opened, whichever alert is answered.
            if (self && buttonIndex == 1)
                self->dealWithUrl(self->m_jumpUrl);
        });
        w->showAlert(view);
    }
    badge->setNumber(0);
}

bool LaunchSequence::openURL(const QUrl &url)
{
    return services::socialShare()->handleOpenURL(url);
}

void LaunchSequence::applicationDidBecomeActive()
{
    services::socialShare()->applicationDidBecomeActive();
}

void LaunchSequence::applicationWillResignActive() {}

bool LaunchSequence::isApplicationActive() const
{
    if (m_isActive)
        return m_isActive();
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void LaunchSequence::setPushLinkRouter(LinkRouter router)
{
    pushLinkRouter() = std::move(router);
}

void LaunchSequence::dealWithUrl(const QString &link)
{
    if (const LinkRouter &router = pushLinkRouter()) {
        router(link);
        return;
    }
    // No push router yet: a push link still leads into the app's frame, and the screen router of
    // the screen the student sees answers it: the top of the selected tab's stack once the frame
    // is open (the frame itself routes nothing).
    Window *w = window();
    NavigationController *navigation = rootFrameNavigation(w);
    if (!navigation)
        navigation = openRootFrame(w);
    if (!navigation)
        return;
    ViewController *shown = navigation->topViewController();
    for (int depth = 0; shown && depth < 16; ++depth) {
        const QList<ViewController *> children = shown->shownChildViewControllers();
        if (children.isEmpty() || !children.constLast())
            break;
        shown = children.constLast(); // the content, not the side menu beside it
    }
    if (auto *screen = qobject_cast<ModelViewController *>(shown))
        screen->dealWithUrl(link);
    else
        w->feedback()->makeToast(notYetAvailableText());
}

} // namespace kelo
