#include "InviteFriendsViewController.h"

#include "AppContext.h"
#include "base/Storyboard.h"
#include "db/LocalDicDataBaseManager.h"
#include "launch/PlatformClients.h"

namespace kelo {

namespace {
// The platform's own content with the common text and image where it sets none.
ShareContent withCommon(ShareContent own, const QString &commonText, const QString &commonImage)
{
    if (own.text.isEmpty())
        own.text = commonText;
    if (own.image.isEmpty())
        own.image = commonImage;
    return own;
}
} // namespace

InviteFriendsViewController::InviteFriendsViewController(QObject *parent) : ModelTableViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("InviteFriendsViewController")));
}

QUrl InviteFriendsViewController::downloadUrl()
{
    return QUrl(AppContext::webBaseUrl() + QStringLiteral("/v1/api/apk/download?sc=0"));
}

std::optional<InviteFriendsViewController::Share> InviteFriendsViewController::shareFor(int tag)
{
    const QString title =
        LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeShareTitle, 98);
    const QString text =
        LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeShareTitle, 99);
    const QString link = downloadUrl().toString();
    ShareContent own;
    SocialShareService::Platform platform;
    switch (tag) {
    case TagQQ:
        platform = SocialShareService::QQ;
        own.url = link;
        own.title = title;
        break;
    case TagWechatSession:
        platform = SocialShareService::WechatSession;
        own.url = link;
        own.title = title;
        break;
    case TagWechatTimeline:
        platform = SocialShareService::WechatTimeline;
        own.url = link;
        own.title = QStringLiteral("%1\n%2").arg(title, text);
        break;
    case TagSina:
        // Weibo takes no link resource: the address goes into the text.
        platform = SocialShareService::Sina;
        own.text = title + text + link;
        break;
    default:
        return std::nullopt;
    }
    return Share{platform, withCommon(own, text, QStringLiteral("app_logo"))};
}

void InviteFriendsViewController::shareAction(int tag)
{
    if (const std::optional<Share> share = shareFor(tag))
        services::socialShare()->shareWithPlatform(share->platform, share->content);
}

} // namespace kelo
