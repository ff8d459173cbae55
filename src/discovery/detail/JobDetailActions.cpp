/*
 * Implements the helpers shared by the detail pages as free functions. Replies arrive through
 * ZRWebClient callbacks. A detail load uses the screen as its context and is filtered by a serial
 * counter the caller owns. The sign-up and favourite flows hold the screen in a QPointer and do
 * nothing once it is gone. Favourite requests are sent without a context, and their replies go
 * through the screen's outlivingReply. Sharing reads the local dictionary and service keys, and QQ
 * chat, the route screen and similar jobs hand off to other services or screens.
 */
#include "JobDetailActions.h"

#include "JobListPaging.h"
#include "JobListScrollView.h"
#include "base/LoginScreen.h"
#include "base/ModelController.h"
#include "base/ResumeEditorScreen.h"
#include "client/ZRWebClientEndpoints.h"
#include "db/LocalDicDataBaseManager.h"
#include "launch/ServiceKeys.h"
#include "map/MapPlace.h"
#include "base/PlatformServices.h"
#include "launch/PlatformClients.h"
#include "share/QQChatClient.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyLoadingView.h"
#include "widgets/SharePanelViewController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>

namespace kelo::JobDetailActions {

void loadDetail(ModelController *screen, MyLoadingView *loadingView, int &serial, DetailRequest request,
                const QVariantMap &params, std::function<bool(const ZRReply &)> show, std::function<void()> reload,
                LostSession lost)
{
    loadingView->showWithLoadingStatus(MyLoadingView::LoadingStatusLoading);
    // Each call bumps the caller's counter. For example, with loads 1 and 2 in flight the counter
    // is 2, so load 1's late reply fails the check below and is ignored.
    const int mine = ++serial;
    // The screen is the reply's context: the reply never arrives after it is gone.
    request(params, screen,
            [screen, loadingView, &serial, mine, show = std::move(show), reload = std::move(reload), lost](
                const ZRReply &reply) {
                // The check compares against the counter's current value, not its value when the
                // request was sent, so only the newest load gets through.
                if (mine != serial)
                    return;
                // The overlay is hidden before the reply is judged; each failure branch below puts
                // it back in another state.
                loadingView->hidden();
                // Only the job itself counts; a failed favourite check or similar-jobs part stays silent.
                if (reply.has(QStringLiteral("detail")) && show(reply))
                    return;
                // Only callers that chose Relogin try the session-lost path; if handleSessionLost
                // declines, the plain reload overlay follows.
                if (lost == LostSession::Relogin && screen->handleSessionLost(reply, loadingView, reload))
                    return;
                loadingView->showHandleReloadAction(reload);
            });
}

void fillStrip(JobListScrollView *strip, const QVariantList &items)
{
    if (!items.isEmpty())
        strip->setItemArr(items);
}

void openSimilarJobAt(ViewController *screen, JobListScrollView *strip, int index)
{
    // Copied once so that the bounds check and the lookup see the same list. An out-of-range
    // index, such as 5 on a three-item strip, is ignored.
    const QVariantList items = strip->itemArr();
    if (index < 0 || index >= items.size())
        return;
    openSimilarJob(screen, items.at(index).value<ZRSimilarJobInfo>());
}

bool passSignUpGates(ModelController *screen, int resumeAlertTag, std::function<void()> retry)
{
    // The sign-up is not sent now; retry runs only after a successful login.
    if (!ProjectUtil::isLoggedIn()) {
        screen->jumpToLoginAndSuccessAction(std::move(retry));
        return false;
    }
    const auto stu = ProjectUtil::getLoginStuInfo();
    // A missing student record counts as an incomplete résumé, so it also gets the alert.
    if (stu && stu->isResume == 1)
        return true;
    QPointer<ModelController> guard(screen);
    screen->showAlert(QStringLiteral("提示"), QStringLiteral("请完善简历后报名"),
                      {QStringLiteral("取消"), QStringLiteral("去完善")}, resumeAlertTag,
                      [guard, retry = std::move(retry)](int index) {
                          // Index 1 is "去完善"; "取消" (index 0) only closes the alert, and nothing
                          // opens once the screen is gone.
                          if (guard && index == 1)
                              openResumeEditor(guard, retry);
                      });
    return false;
}

void openResumeEditor(ModelController *screen, std::function<void()> retry)
{
    // The editor receives retry as a ResumeSavedAction under "updateResumeSuccessBack", so saving
    // the résumé runs the sign-up again.
    screen->pushStoryboardScreen(resumeEditorIdentifier(), resumeEditorTitle(),
                                 [retry = std::move(retry)](ViewController *editor) {
                                     editor->handOver("updateResumeSuccessBack",
                                                      QVariant::fromValue(ResumeSavedAction(retry)));
                                 });
}

void recheckFavoriteAfterLogin(ModelController *screen, int jobId, int type, const QString &progress,
                               std::function<void(std::optional<bool> held)> answered)
{
    const auto stu = ProjectUtil::getLoginStuInfo();
    // Without a stored student nothing is asked and answered is never called, so the caller's
    // button keeps its state.
    if (!stu)
        return;
    screen->makeProgress(progress);
    QPointer<ModelController> guard(screen);
    ZRWebClient::getJobIsFavoriteWithParams(
        {{QStringLiteral("jobId"), jobId}, {QStringLiteral("stuId"), stu->id}, {QStringLiteral("type"), type}},
        screen, [guard, answered = std::move(answered)](const ZRReply &reply) {
            // A closed screen gets no answer at all, and its progress is left as it was.
            if (!guard)
                return;
            guard->hiddenProgress();
            const auto *r = reply.as<ZRNomalResponse>();
            // The job counts as held only on success with data reading 1. For example, data 0
            // gives false, while a failed code or an unreadable reply gives nullopt.
            if (reply.code() == ZRCodeSuccess && r)
                answered(r->data.toVariant().toInt() == 1);
            else
                answered(std::nullopt);
        });
}

namespace {
// The reply of a favourite request: the button shows `selected` with the toast, or `failed` runs.
// Once the student has left the page, the toast goes on the window and a failure is told there.
ZRWebClient::Success favoriteReply(ModelController *screen, const FavoriteButton &button, bool selected,
                                   const QString &toast)
{
    return screen->outlivingReply(
        {},
        [screen, button, selected, toast](const ZRReply &reply) {
            // Progress is hidden for both outcomes; a refused request leaves the button unchanged
            // and hands the reply to failed.
            screen->hiddenProgress();
            if (reply.code() != ZRCodeSuccess) {
                button.failed(reply);
                return;
            }
            button.show(selected);
            screen->makeToast(toast);
        },
        ModelController::toastOnSuccess(toast));
}
} // namespace

void toggleFavorite(ModelController *screen, bool selected, const FavoriteButton &button)
{
    if (!ProjectUtil::isLoggedIn()) {
        // The account that logs in may not be the one the button showed: ask it first, so an add
        // is never sent twice, and a remove never turns into an add for an account that did not
        // hold the job.
        QPointer<ModelController> guard(screen);
        // selected is the state shown before the tap, so a shown favourite means this tap was a
        // remove.
        const bool remove = selected;
        screen->jumpToLoginAndSuccessAction([guard, button, remove] {
            if (!guard)
                return;
            const QString progress = remove ? QStringLiteral("取消中...") : QStringLiteral("收藏中...");
            recheckFavoriteAfterLogin(guard, button.jobId, button.type, progress,
                                      [guard, button, remove](std::optional<bool> held) {
                                          if (remove) {
                                              // Unknown: the button stays as it was.
                                              if (held)
                                                  button.show(*held);
                                          } else if (held.value_or(false)) {
                                              button.show(true);
                                          } else {
                                              // value_or(false) makes a failed check (nullopt)
                                              // count as not held, so an add is sent in that case
                                              // too.
                                              addFavorite(guard, button);
                                          }
                                      });
        });
        return;
    }
    // When logged in, a job not shown as a favourite is simply added.
    if (!selected) {
        addFavorite(screen, button);
        return;
    }
    const auto stu = ProjectUtil::getLoginStuInfo();
    // The delete endpoint takes a JSON list. For example, type 1 and job 42 give
    // [{"type":1,"id":42}] in indented form.
    const QVariantMap params{{QStringLiteral("ids"), favoriteIdsJson({{button.type, button.jobId}})},
                             {QStringLiteral("stuId"), stu ? stu->id : 0},
                             {QStringLiteral("type"), button.type}};
    screen->makeProgress(QStringLiteral("取消中..."));
    // Sent without a context object; favoriteReply's outlivingReply decides what happens once the
    // page has gone.
    ZRWebClient::deleteFavoriteJobWithParams(
        params, nullptr, favoriteReply(screen, button, false, QStringLiteral("取消收藏成功")));
}

void addFavorite(ModelController *screen, const FavoriteButton &button)
{
    const auto stu = ProjectUtil::getLoginStuInfo();
    screen->makeProgress(QStringLiteral("收藏中..."));
    ZRWebClient::addFavoriteJobWithParams({{QStringLiteral("jobId"), button.jobId},
                                           {QStringLiteral("stuId"), stu ? stu->id : 0},
                                           {QStringLiteral("type"), button.type}},
                                          nullptr,
                                          favoriteReply(screen, button, true, QStringLiteral("收藏成功")));
}

QString favoriteIdsJson(const QList<QPair<int, int>> &typeAndIds)
{
    QJsonArray ids;
    // Each (type, id) pair becomes one object in input order; an empty input gives an empty array.
    for (const auto &[type, id] : typeAndIds)
        ids.append(QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("id"), id}});
    return QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Indented));
}

bool isSessionLost(int code)
{
    return code == 302 || code == 303 || code == 304;
}

QString jobShareLink(const QString &page, int id)
{
    // Entry 1 of the share-title dictionary is the link's base. For example, base B, page "job"
    // and id 7 give "B/wechat/#/job/share/7".
    const QString base = LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeShareTitle, 1);
    const QString link = QStringLiteral("%1/wechat/#/%2/share/%3").arg(base, page).arg(id);
    // A link without a host would lead the friends nowhere.
    const QUrl url(link, QUrl::StrictMode);
    // StrictMode rejects malformed text, and a base without a scheme and host parses with an empty
    // host. Both cases return an empty string, which shareJob turns into a toast.
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    return link;
}

ShareRequest jobShareRequest(const QString &link, const QString &name, const QString &payText)
{
    const auto shareDict = [](int entry) {
        return LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeShareTitle, entry);
    };
    ShareRequest request;
    // The app key is read from the service keys on each call, not cached.
    request.appKey = ServiceKeys::load().appKey;
    request.shareText = payText;
    request.shareImage = QStringLiteral("app_logo");
    using P = SocialShareService::Platform;
    request.platforms = {P::QQ, P::WechatSession, P::WechatTimeline, P::Qzone, P::Sina};
    // QQ, Qzone and WeChat chat get identical content, while the timeline folds the pay text into
    // the name on a second line.
    for (P p : {P::QQ, P::Qzone, P::WechatSession})
        request.contents.insert(p, ShareContent{link, name, QString(), QString()});
    request.contents.insert(P::WechatTimeline, ShareContent{link, name + QLatin1Char('\n') + payText, {}, {}});
    // Sina gets only text and an image: dictionary entry 2 as the lead, then the name, pay text
    // and link, with entry 3 made into a whole image URL.
    const QString sinaText = QStringLiteral("%1 \n%2(%3) %4").arg(shareDict(2), name, payText, link);
    const QString sinaImage = ProjectUtil::getWholeImageUrlWithResponseUrl(shareDict(3));
    request.contents.insert(P::Sina, ShareContent{QString(), QString(), sinaText, sinaImage});
    return request;
}

void shareJob(ViewController *screen, const QString &link, const QString &name, int pay, int payUnit)
{
    // jobShareLink returns an empty string for a bad host, so no panel opens in that case.
    if (link.isEmpty()) {
        screen->makeToast(QStringLiteral("暂时无法分享，请稍后再试"));
        return;
    }
    // The unit comes from the pay-unit dictionary. For example, pay 150 with a unit entry U gives
    // the share text "150U".
    const QString unit = LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeJobPayUnit, payUnit);
    SharePanelViewController::present(screen, jobShareRequest(link, name, QString::number(pay) + unit),
                                      services::socialShare());
}

void callCustomerService(ModelController *screen)
{
    screen->callWithPhoneNum(ServiceKeys::load().customerServicePhone);
}

void openQQChat(ViewController *screen, const QString &qq)
{
    // Only the two failure results show a toast; Opened needs nothing further.
    switch (services::qqChat()->openChat(qq, services::linkOpener())) {
    case QQChatClient::NoNumber:
        screen->makeToast(QStringLiteral("暂无客服QQ"));
        break;
    case QQChatClient::NotInstalled:
        screen->makeToast(QStringLiteral("您还未安装QQ客户端"));
        break;
    case QQChatClient::Opened:
        break;
    }
}

void openRoutePlan(ViewController *screen, double lat, double lon, const QString &address)
{
    MapPlace end;
    end.pt = QGeoCoordinate(lat, lon);
    end.address = address;
    // Pushed by identifier with an empty title; the destination and plan type reach the route
    // screen through handOver.
    screen->pushStoryboardScreen(QStringLiteral("JobRoutePlanViewController"), QString(), [end](ViewController *route) {
        route->handOver("endLocation", QVariant::fromValue(end));
        route->handOver("planType", 2);
    });
}

void openSimilarJob(ViewController *screen, const ZRSimilarJobInfo &similar)
{
    // Only id and type carry over from the similar job; every other field of the ZRJobInfo stays
    // at its default.
    ZRJobInfo job;
    job.id = similar.id;
    job.type = similar.type;
    JobListPaging::openJob(screen, job, true);
}

} // namespace kelo::JobDetailActions
