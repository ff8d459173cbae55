#include "PlatformClients.h"

#include "AppContext.h"
#include "ServiceKeys.h"
#include "push/LocalPushClient.h"

namespace kelo::services {

namespace {
template <class T> QString serviceName()
{
    return QString::fromLatin1(T::staticMetaObject.className());
}
} // namespace

PushClient *pushClient()
{
    if (auto *c = AppContext::service<PushClient>())
        return c;
    static LocalPushClient *local = new LocalPushClient;
    return local;
}

AnalyticsClient *analyticsClient()
{
    if (auto *c = AppContext::service<AnalyticsClient>())
        return c;
    static LocalAnalyticsClient *local = new LocalAnalyticsClient;
    return local;
}

SocialShareService *socialShare()
{
    if (auto *s = AppContext::service<SocialShareService>())
        return s;
    static LocalSocialShareService *local = [] {
        auto *service = new LocalSocialShareService;
        service->setInstalledPlatforms(ServiceKeys::load().installedSharePlatforms);
        return service;
    }();
    return local;
}

AppBadge *appBadge()
{
    if (auto *b = AppContext::service<AppBadge>())
        return b;
    static AppBadge *local = new AppBadge;
    return local;
}

QQChatClient *qqChat()
{
    if (auto *c = AppContext::service<QQChatClient>())
        return c;
    static QQChatClient *local = new QQChatClient;
    return local;
}

void setQQChat(QQChatClient *client)
{
    AppContext::setService(serviceName<QQChatClient>(), client);
}

void setPushClient(PushClient *client)
{
    AppContext::setService(serviceName<PushClient>(), client);
}
void setAnalyticsClient(AnalyticsClient *client)
{
    AppContext::setService(serviceName<AnalyticsClient>(), client);
}
void setSocialShare(SocialShareService *service)
{
    AppContext::setService(serviceName<SocialShareService>(), service);
}
void setAppBadge(AppBadge *badge)
{
    AppContext::setService(serviceName<AppBadge>(), badge);
}

} // namespace kelo::services
