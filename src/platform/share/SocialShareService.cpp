#include "SocialShareService.h"

namespace kelo {

namespace {
struct NamedPlatform {
    SocialShareService::Platform platform;
    const char *name;
};
constexpr NamedPlatform kNames[] = {
    {SocialShareService::QQ, "qq"},
    {SocialShareService::Qzone, "qzone"},
    {SocialShareService::WechatSession, "wechat_session"},
    {SocialShareService::WechatTimeline, "wechat_timeline"},
    {SocialShareService::Sina, "sina"},
};
} // namespace

QString SocialShareService::platformName(Platform platform)
{
    for (const NamedPlatform &n : kNames)
        if (n.platform == platform)
            return QString::fromLatin1(n.name);
    return QString();
}

bool SocialShareService::platformFromName(const QString &name, Platform *platform)
{
    const QString wanted = name.trimmed().toLower();
    for (const NamedPlatform &n : kNames) {
        if (wanted == QLatin1String(n.name)) {
            if (platform)
                *platform = n.platform;
            return true;
        }
    }
    return false;
}

QString SocialShareService::platformTitle(Platform platform)
{
    switch (platform) {
    case QQ:
        return QStringLiteral("QQ");
    case Qzone:
        return QStringLiteral("QQ空间");
    case WechatSession:
        return QStringLiteral("微信好友");
    case WechatTimeline:
        return QStringLiteral("微信朋友圈");
    case Sina:
        return QStringLiteral("新浪微博");
    }
    return QString();
}

void SocialShareService::shareWithPlatform(Platform platform, const ShareContent &content)
{
    m_shared.append({platform, content});
    emit shared(platform, content);
}

LocalSocialShareService::LocalSocialShareService(QObject *parent) : SocialShareService(parent)
{
    const QList<Platform> all = allPlatforms();
    m_installed = QSet<Platform>(all.begin(), all.end());
}

void LocalSocialShareService::setAppKey(const QString &appKey)
{
    m_registration.appKey = appKey;
}

void LocalSocialShareService::setWXAppId(const QString &appId, const QString &appSecret, const QUrl &url)
{
    m_registration.wechatAppId = appId;
    m_registration.wechatAppSecret = appSecret;
    m_registration.wechatUrl = url;
}

void LocalSocialShareService::openNewSinaSSOWithRedirectURL(const QString &redirectUrl)
{
    m_registration.sinaSso = true;
    m_registration.sinaRedirectUrl = redirectUrl;
}

void LocalSocialShareService::setQQAppId(const QString &appId, const QString &appKey, const QUrl &url)
{
    m_registration.qqAppId = appId;
    m_registration.qqAppKey = appKey;
    m_registration.qqUrl = url;
}

void LocalSocialShareService::hiddenNotInstallPlatforms(const QList<Platform> &platforms)
{
    for (Platform p : platforms)
        if (!m_installed.contains(p))
            m_hidden.insert(p);
}

bool LocalSocialShareService::isInstalled(Platform platform) const
{
    return m_installed.contains(platform);
}

QList<SocialShareService::Platform> LocalSocialShareService::visiblePlatforms() const
{
    QList<Platform> visible;
    for (Platform p : allPlatforms())
        if (!m_hidden.contains(p))
            visible.append(p);
    return visible;
}

bool LocalSocialShareService::handleOpenURL(const QUrl &url)
{
    m_handledUrls.append(url);
    // The sharing apps call back with their own app id as the scheme; nothing else is ours.
    const QString scheme = url.scheme();
    if (scheme.isEmpty())
        return false;
    const QString wechat = m_registration.wechatAppId;
    const QString qq = QStringLiteral("tencent") + m_registration.qqAppId;
    return (!wechat.isEmpty() && scheme == wechat) || (!m_registration.qqAppId.isEmpty() && scheme == qq);
}

void LocalSocialShareService::applicationDidBecomeActive()
{
    ++m_activations;
}

} // namespace kelo
