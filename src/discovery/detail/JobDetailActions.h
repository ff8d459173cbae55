#pragma once
// What the job detail, the express-job detail and the sign-up details do alike: the combined load,
// the sign-up gates (login, then résumé), the favourite button (with its re-check after a login),
// the share, the QQ chat and the customer-service call, the route screen, the similar-jobs strip,
// and handing values to a screen opened by identifier.
#include "client/ZRWebClientCore.h"
#include "records/ZRSimilarJobResponse.h"
#include "share/SharePanel.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace kelo {

class JobListScrollView;
class ModelController;
class MyLoadingView;
class ViewController;

namespace JobDetailActions {

// The combined load of a detail screen: the loading overlay while it runs; the reply of an older
// load (`serial` counts them) is dropped; a reply carrying `detail` goes to `show`, which returns
// false when it cannot read it. Any other reply shows the failure overlay with `reload`; with
// `LostSession::Relogin` a lost session (302/303/304) shows the session-lost overlay instead,
// which reloads after a login.
using DetailRequest = void (*)(const QVariantMap &, QObject *, ZRWebClient::Success);
enum class LostSession { Reload, Relogin };
void loadDetail(ModelController *screen, MyLoadingView *loadingView, int &serial, DetailRequest request,
                const QVariantMap &params, std::function<bool(const ZRReply &)> show, std::function<void()> reload,
                LostSession lost = LostSession::Reload);

// The jobs of a loaded record into its strip, as records of the strip (an empty list leaves the
// strip as it is).
void fillStrip(JobListScrollView *strip, const QVariantList &items);
template <class Job>
void fillStrip(JobListScrollView *strip, const QList<Job> &jobs)
{
    QVariantList items;
    for (const Job &job : jobs)
        items.append(QVariant::fromValue(job));
    fillStrip(strip, items);
}
// A tapped card of the strip: type 1 opens the job detail, 2 the express detail.
void openSimilarJobAt(ViewController *screen, JobListScrollView *strip, int index);

// The gates before a sign-up. A guest: the login screen opens with `retry` as its success action.
// A student without a complete résumé: the alert "提示" / "请完善简历后报名" ("取消", "去完善" with
// the tag), whose "去完善" opens the résumé editor with `retry` as its saved action. True when the
// sign-up may go out now.
bool passSignUpGates(ModelController *screen, int resumeAlertTag, std::function<void()> retry);
void openResumeEditor(ModelController *screen, std::function<void()> retry);

// After a login made for the favourite action: asks favor/is/exist (jobId, stuId, type) with the
// new student id, under the progress text, and gives `answered` whether that account holds the job
// (nullopt when the check failed).
void recheckFavoriteAfterLogin(ModelController *screen, int jobId, int type, const QString &progress,
                               std::function<void(std::optional<bool> held)> answered);

// The favourite button of a job page: the job, its favourite `type` (1 a part-time job, 2 an
// express job), `show` to set the button, and `failed` for a request the server refused.
struct FavoriteButton {
    int jobId = 0;
    int type = 0;
    std::function<void(bool)> show;
    std::function<void(const ZRReply &)> failed;
};
// A tap on the button showing `selected`. A guest logs in first, then recheckFavoriteAfterLogin
// asks about the account that logged in: an add is sent only when the tap was an add and that
// account does not hold the job (it is only shown selected when it does); a remove (a session
// lost under it) only shows what that account holds and never adds. A shown favourite is removed
// (favor/delete/multiple: ids, stuId, type; "取消中...", then "取消收藏成功"); any other is added.
void toggleFavorite(ModelController *screen, bool selected, const FavoriteButton &button);
// favor/add (jobId, stuId, type): "收藏中...", then "收藏成功".
void addFavorite(ModelController *screen, const FavoriteButton &button);

// The `ids` of favor/delete/multiple: [{"type": type, "id": jobId}] as indented JSON text.
QString favoriteIdsJson(const QList<QPair<int, int>> &typeAndIds);

// Whether a reply code means the session was lost on an action (302, 303, 304).
bool isSessionLost(int code);

// The share request of a job page: QQ, Qzone and WeChat chat get the link and the name, WeChat
// timeline the link and "name\npayText", Sina Weibo "<lead> \nname(payText) link" with the share
// image; the pay text is the share text.
ShareRequest jobShareRequest(const QString &link, const QString &name, const QString &payText);
// The share link "<share host>/wechat/#/<page>/share/<id>", or "" when the share dictionary has no
// valid host for it.
QString jobShareLink(const QString &page, int id);

// Shares a loaded job: the share panel with the link, the name and "<pay><pay unit>", or
// "暂时无法分享，请稍后再试" when the link is empty (no valid share host).
void shareJob(ViewController *screen, const QString &link, const QString &name, int pay, int payUnit);

// Dials the marketplace's customer service (the services file's number).
void callCustomerService(ModelController *screen);

// Opens the QQ chat with the number, or shows "您还未安装QQ客户端" / "暂无客服QQ" on the screen.
void openQQChat(ViewController *screen, const QString &qq);

// Pushes the route screen to the place (transit plan), untitled.
void openRoutePlan(ViewController *screen, double lat, double lon, const QString &address);

// A card of a similar-jobs strip: type 1 opens the job detail, 2 the express detail, others nothing.
void openSimilarJob(ViewController *screen, const ZRSimilarJobInfo &job);

} // namespace JobDetailActions
} // namespace kelo
