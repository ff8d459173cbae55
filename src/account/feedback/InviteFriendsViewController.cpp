#include "InviteFriendsViewController.h"

#include "AppContext.h"
#include "base/Storyboard.h"
#include "db/LocalDicDataBaseManager.h"
#include "launch/PlatformClients.h"

namespace kelo {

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
    const QUrl link = downloadUrl();
    ShareContent own;
    SocialShareService::Platform platform;
    switch (tag) {
    case TagQQ:
        platform = SocialShareService::QQ;
        own.link = link;
        own.title = title;
        break;
    case TagWechatSession:
        platform = SocialShareService::WechatSession;
        own.link = link;
        own.title = title;
        break;
    case TagWechatTimeline:
        platform = SocialShareService::WechatTimeline;
        own.link = link;
        own.title = QStringLiteral("%1\n%2").arg(title, text);
        break;
    case TagSina:
        // Weibo takes no link resource: the address goes into the text.
        platform = SocialShareService::Sina;
        own.text = title + text + link.toString();
        break;
    default:
        return std::nullopt;
    }
    ShareContent common;
    common.text = text;
    common.image = QStringLiteral("app_logo");
    return Share{platform, own.withCommon(common)};
}

void InviteFriendsViewController::shareAction(int tag)
{
    if (const std::optional<Share> share = shareFor(tag))
        services::socialShare()->directShare(share->platform, share->content, this);
}

} // namespace kelo
