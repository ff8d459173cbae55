/*
 * Builds the share of a quick-earn task. The link is built on the API base URL. The title, the
 * lead and the Weibo image come from numbered entries of the local share-title dictionary. Each
 * platform gets its own content from these. present hands the built request, together with the
 * social share service, to the share panel over the host screen.
 */
#include "TaskShare.h"

#include "AppContext.h"
#include "db/LocalDicDataBaseManager.h"
#include "launch/PlatformClients.h"
#include "launch/ServiceKeys.h"
#include "store/ProjectUtilStore.h"
#include "widgets/SharePanelViewController.h"

namespace kelo::TaskShare {

namespace {
QString shareEntry(int id)
{
    // Entries are looked up by number in the share-title dictionary; this file uses entries 2 to
    // 5.
    return LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeShareTitle, id);
}
} // namespace

QString link(int taskId)
{
    // The two arg calls fill the base and then the id; for example, id 37 ends in
    // "/microjobDetail/share/37".
    return QStringLiteral("%1/wechat/#/microjobDetail/share/%2").arg(AppContext::apiBaseUrl()).arg(taskId);
}

ShareRequest request(int taskId, const QString &name, double postMoney)
{
    const QString url = link(taskId);
    const QString title = shareEntry(4);
    // Always two decimals: 12.5 gives "12.50".
    const QString money = QString::asprintf("%.2f", postMoney);
    // Gives, for example, "<name> 12.50元 <entry 5>".
    const QString text = QStringLiteral("%1 %2元 %3").arg(name, money, shareEntry(5));

    ShareRequest request;
    request.appKey = ServiceKeys::load().appKey;
    request.shareText = text;
    request.shareImage = QStringLiteral("app_logo");
    using P = SocialShareService::Platform;
    // These are the platforms the panel offers; each one gets an entry in contents below.
    request.platforms = {P::QQ, P::WechatSession, P::WechatTimeline, P::Qzone, P::Sina};
    for (P p : {P::QQ, P::Qzone, P::WechatSession})
        request.contents.insert(p, ShareContent{url, title, QString(), QString()});
    // The timeline has only the title field, so the title and the text are joined there by a
    // newline.
    request.contents.insert(P::WechatTimeline, ShareContent{url, title + QLatin1Char('\n') + text, QString(), QString()});
    const QString sinaText = QStringLiteral("%1 \n%2 %3元 %4").arg(shareEntry(2), name, money, url);
    // Sina gets no link or title fields, so its text carries the URL itself; the image path of
    // entry 3 is made whole by ProjectUtil.
    request.contents.insert(P::Sina, ShareContent{QString(), QString(), sinaText,
                                                  ProjectUtil::getWholeImageUrlWithResponseUrl(shareEntry(3))});
    return request;
}

void present(ViewController *host, int taskId, const QString &name, double postMoney)
{
    SharePanelViewController::present(host, request(taskId, name, postMoney), services::socialShare());
}

} // namespace kelo::TaskShare
