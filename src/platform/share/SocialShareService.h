#pragma once
// The social-sharing service: registered at launch with the app key and each platform's id and
// key; platforms whose app is not installed are hidden from the share panel. It also answers the
// addresses that the sharing apps open the app with.
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "ShareContent.h"

namespace kelo {

class SocialShareService : public QObject {
    Q_OBJECT
public:
    // The share panel's platforms, in its order.
    enum Platform { QQ, Qzone, WechatSession, WechatTimeline, Sina };
    Q_ENUM(Platform)

    using QObject::QObject;

    static QList<Platform> allPlatforms() { return {QQ, Qzone, WechatSession, WechatTimeline, Sina}; }
    // "qq", "qzone", "wechat_session", "wechat_timeline", "sina" (the names settings use).
    static QString platformName(Platform platform);
    static bool platformFromName(const QString &name, Platform *platform);

    virtual void setAppKey(const QString &appKey) = 0;
    virtual void setWXAppId(const QString &appId, const QString &appSecret, const QUrl &url) = 0;
    // Sina Weibo single sign-on; an empty redirect address means none.
    virtual void openNewSinaSSOWithRedirectURL(const QString &redirectUrl) = 0;
    virtual void setQQAppId(const QString &appId, const QString &appKey, const QUrl &url) = 0;
    // Hides, of the given platforms, those whose app is not installed.
    virtual void hiddenNotInstallPlatforms(const QList<Platform> &platforms) = 0;
    virtual bool isInstalled(Platform platform) const = 0;
    // The platforms the share panel offers.
    virtual QList<Platform> visiblePlatforms() const = 0;

    // An address a sharing app opened the app with: true when it was the service's.
    virtual bool handleOpenURL(const QUrl &url) = 0;
    virtual void applicationDidBecomeActive() = 0;

    // Shares the content to one platform (from the share panel, or directly without it). Nothing
    // reaches a sharing app on this machine: the share is recorded and announced.
    struct Shared {
        Platform platform = QQ;
        ShareContent content;
        bool operator==(const Shared &) const = default;
    };
    virtual void shareWithPlatform(Platform platform, const ShareContent &content);
    QList<Shared> sharedItems() const { return m_shared; }
    void clearSharedItems() { m_shared.clear(); }
    // The panel's title of a platform ("QQ", "微信好友", "微信朋友圈", "QQ空间", "新浪微博").
    static QString platformTitle(Platform platform);

signals:
    void shared(kelo::SocialShareService::Platform platform, const kelo::ShareContent &content);

private:
    QList<Shared> m_shared;
};

// Reaches no service: keeps the registration in memory (never printed) and takes the installed
// platforms from the app's settings.
class LocalSocialShareService : public SocialShareService {
    Q_OBJECT
public:
    explicit LocalSocialShareService(QObject *parent = nullptr);

    void setInstalledPlatforms(const QSet<Platform> &installed) { m_installed = installed; }
    QSet<Platform> installedPlatforms() const { return m_installed; }

    void setAppKey(const QString &appKey) override;
    void setWXAppId(const QString &appId, const QString &appSecret, const QUrl &url) override;
    void openNewSinaSSOWithRedirectURL(const QString &redirectUrl) override;
    void setQQAppId(const QString &appId, const QString &appKey, const QUrl &url) override;
    void hiddenNotInstallPlatforms(const QList<Platform> &platforms) override;
    bool isInstalled(Platform platform) const override;
    QList<Platform> visiblePlatforms() const override;
    bool handleOpenURL(const QUrl &url) override;
    void applicationDidBecomeActive() override;

    // What was registered.
    struct Registration {
        QString appKey;
        QString wechatAppId, wechatAppSecret;
        QUrl wechatUrl;
        bool sinaSso = false;
        QString sinaRedirectUrl;
        QString qqAppId, qqAppKey;
        QUrl qqUrl;
    };
    const Registration &registration() const { return m_registration; }
    QList<QUrl> handledUrls() const { return m_handledUrls; }
    int activations() const { return m_activations; }

private:
    QSet<Platform> m_installed;
    QSet<Platform> m_hidden;
    Registration m_registration;
    QList<QUrl> m_handledUrls;
    int m_activations = 0;
};

} // namespace kelo
