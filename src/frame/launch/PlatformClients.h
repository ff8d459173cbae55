#pragma once
// The push, analytics and social-sharing stand-ins and the app badge, read from the app context
// (main() or a test puts them there) with a local one of each as the default. The same shape as
// the dialler and link opener in base/PlatformServices.h.
#include "analytics/AnalyticsClient.h"
#include "push/AppBadge.h"
#include "push/PushClient.h"
#include "share/QQChatClient.h"
#include "share/SocialShareService.h"

namespace kelo::services {

PushClient *pushClient();
AnalyticsClient *analyticsClient();
// The default one counts the platforms of the service keys file as installed.
SocialShareService *socialShare();
AppBadge *appBadge();
// The QQ client stand-in (records its chat requests).
QQChatClient *qqChat();

// Not owned; nullptr goes back to the default.
void setPushClient(PushClient *client);
void setAnalyticsClient(AnalyticsClient *client);
void setSocialShare(SocialShareService *service);
void setAppBadge(AppBadge *badge);
void setQQChat(QQChatClient *client);

} // namespace kelo::services
