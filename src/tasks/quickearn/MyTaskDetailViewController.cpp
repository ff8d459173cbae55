/*
 * Backs the task detail screen. loadDetail fetches the detail for m_taskId, keeps it in
 * m_detailInfo and splits its sample photo field into m_itemArr. Every display getter reads those
 * two and returns empty text or a base height until a detail has arrived. The bottom bar's look is
 * set from the task's status and the regiStatus given before the load, and the apply reply changes
 * it later. actionBtnAction chooses what a tap does by comparing the bar's current title, so the
 * title also serves as the button's state. The screen is also the photo browser's delegate over
 * m_itemArr.
 */
#include "MyTaskDetailViewController.h"

#include "MyTaskViewController.h"
#include "QuickEarnCell.h"
#include "TaskShare.h"
#include "photobrowser/PVPhotoBrowser.h"
#include "client/ZRWebClientEndpoints.h"
#include "base/NavigationController.h"
#include "base/Notifications.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "records/ZRStatuses.h"
#include "store/ProjectUtilStore.h"
#include "text/ProjectUtilText.h"
#include "widgets/MyLoadingView.h"
#include "widgets/MyStringCategory.h"

#include <QJsonObject>
#include <QUrl>

namespace kelo {

using ProjectUtil::StyledText;

namespace {
// kActionRed fills every enabled action button; kDisabledGrey is used only for the one disabled
// look in actionLookFor.
const QColor kActionRed(248, 94, 55);
const QColor kDisabledGrey(209, 209, 209);
const QColor kGrey(133, 133, 133);
const QColor kBlack(0, 0, 0);

// actionBtnAction compares m_actionTitle with these three texts. A title made anywhere else, such
// as the grey one in actionLookFor, matches none of them, so a tap on it does nothing.
QString applyTitle() { return QStringLiteral("执行任务"); }
QString continueTitle() { return QStringLiteral("继续任务"); }
QString viewTitle() { return QStringLiteral("查看"); }

// The status in a 7500 reply's data; an unknown status when it holds none.
int appliedStatusOf(const ZRReply &reply)
{
    const auto *response = reply.as<ZRNomalResponse>();
    if (!response || !response->data.isObject())
        return TaskRegiStatusNone;
    const QJsonValue status = response->data.toObject().value(QStringLiteral("status"));
    if (status.isDouble())
        return status.toInt(TaskRegiStatusNone);
    if (status.isString()) {
        bool ok = false;
        const int value = status.toString().toInt(&ok);
        return ok ? value : TaskRegiStatusNone;
    }
    return TaskRegiStatusNone;
}
} // namespace

// The loading view is made with this screen as its parent, so it exists for as long as the screen
// does.
MyTaskDetailViewController::MyTaskDetailViewController(QObject *parent)
    : ModelViewController(parent), m_loadingView(new MyLoadingView(this))
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Tasks"), QStringLiteral("MyTaskDetailViewController")));
    setHidesBottomBarWhenPushed(true);
}

// Each setter emits only on a real change, so writing the same value from QML does not recompute
// every detail property.
void MyTaskDetailViewController::setTaskId(int taskId)
{
    if (taskId == m_taskId)
        return;
    m_taskId = taskId;
    emit detailChanged();
}

// The bar's look reads m_regiStatus only when the detail arrives, so a status set after the load
// does not change the button.
void MyTaskDetailViewController::setRegiStatus(int status)
{
    if (status == m_regiStatus)
        return;
    m_regiStatus = status;
    emit detailChanged();
}

// A width of zero or below is ignored, so the default 375 stays in use until a real width is
// reported. A new width changes the wrap test in detailText and both row heights, which is why
// this emits detailChanged.
void MyTaskDetailViewController::setScreenWidth(qreal width)
{
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    emit detailChanged();
}

// Runs once, on the first appearance. After that, only the failure overlay's reload action calls
// loadDetail again.
void MyTaskDetailViewController::firstLoad()
{
    loadDetail();
}

void MyTaskDetailViewController::loadDetail()
{
    m_loadingView->showWithLoadingStatus(MyLoadingView::LoadingStatusLoading);
    // On failure the overlay's reload action calls loadDetail again. Each retry shows the loading
    // overlay anew and replaces the previous result.
    ZRWebClient::getQUickEarnTaskDetailWithParams({{QStringLiteral("id"), m_taskId}}, this, [this](const ZRReply &reply) {
        m_loadingView->hidden();
        const auto *response = reply.as<ZRQuickEarnTaskDetailResponse>();
        // A 200 without a detail would show an empty task as if the server had sent one.
        if (reply.code() != ZRCodeSuccess || !response || !reply.hasData()) {
            m_loadingView->showHandleReloadAction([this] { loadDetail(); });
            return;
        }
        m_detailInfo = response->data;
        // Cleared before it is refilled, so a reload does not add the photos a second time.
        m_itemArr.clear();
        if (!m_detailInfo->operationPhoto.isEmpty()) {
            const QStringList parts = m_detailInfo->operationPhoto.split(QLatin1Char('|'));
            for (const QString &part : parts)
                m_itemArr.append(ProjectUtil::getWholeImageUrlWithResponseUrl(part));
        }
        // m_bottomBarShown becomes true only here. The bar therefore stays hidden while loading
        // and after a failure.
        setActionLook(actionLookFor(m_detailInfo->status, m_regiStatus));
        m_bottomBarShown = true;
        emit detailChanged();
        // Still needed after setActionLook: that call emitted bottomBarChanged before
        // m_bottomBarShown turned true, so QML would not yet have seen the bar as shown.
        emit bottomBarChanged();
    });
}

// The link section needs a non-empty iosTaskLink. The photos section needs m_itemArr, which is
// non-empty exactly when operationPhoto is non-empty.
QStringList MyTaskDetailViewController::sections() const
{
    if (!m_detailInfo)
        return {};
    QStringList sections{QStringLiteral("top"), QStringLiteral("steps")};
    if (!m_detailInfo->iosTaskLink.isEmpty())
        sections.append(QStringLiteral("link"));
    if (!m_itemArr.isEmpty())
        sections.append(QStringLiteral("photos"));
    return sections;
}

QString MyTaskDetailViewController::logoUrl() const
{
    return m_detailInfo ? ProjectUtil::getWholeImageUrlWithResponseUrl(m_detailInfo->logo) : QString();
}

// For the name "A" and postMoney 3.5, this builds "A", then "  3.50" in 18 orange, then "元" in 10
// grey.
QString MyTaskDetailViewController::titleText() const
{
    if (!m_detailInfo)
        return {};
    StyledText title;
    title.append(m_detailInfo->name, 14, kBlack);
    title.append(QString::asprintf("  %.2f", m_detailInfo->postMoney), 18, QColor(254, 121, 30));
    title.append(QStringLiteral("元"), 10, kGrey);
    return title.richText();
}

namespace {
// Asks ProjectUtil for the height a text adds at font 13 and line height kLineHeight within the
// given width. Callers take a result above 0 to mean that the text wraps.
qreal extraHeight(const QVariant &text, qreal width)
{
    return ProjectUtil::getAddHeightWithStrArr({text}, appFont(13), MyTaskDetailViewController::kLineHeight, width);
}

// The separator alone decides whether the review time follows the condition on the same line,
// after three spaces, or starts a new line.
StyledText detailStyled(const ZRQuickEarnTaskDetailInfo &info, const QString &separator)
{
    StyledText text;
    text.append(QStringLiteral("申请条件："), 13, kGrey);
    text.append(info.verifyCondition, 13, kBlack);
    text.append(separator, 13, kGrey);
    text.append(info.verifyTime, 13, kBlack);
    return text;
}

const QString kSameLine = QStringLiteral("   审核时间：");
const QString kNewLine = QStringLiteral("\n审核时间：");
} // namespace

// The width, the screen less 90, must stay equal to the one in topRowHeight, or the text and its
// row height will disagree about wrapping.
QString MyTaskDetailViewController::detailText() const
{
    if (!m_detailInfo)
        return {};
    // The review time starts a line of its own once the text wraps.
    const bool wraps = extraHeight(QVariant::fromValue(detailStyled(*m_detailInfo, kSameLine)), m_screenWidth - 90) > 0;
    return detailStyled(*m_detailInfo, wraps ? kNewLine : kSameLine).richText();
}

// If the same-line form wraps, the row is measured again in the new-line form that detailText then
// shows. Example: a 375 screen measures in 285; if the new-line form adds 34, the row is 114.
qreal MyTaskDetailViewController::topRowHeight() const
{
    if (!m_detailInfo)
        return 80;
    const qreal width = m_screenWidth - 90;
    qreal extra = extraHeight(QVariant::fromValue(detailStyled(*m_detailInfo, kSameLine)), width);
    if (extra > 0)
        extra = extraHeight(QVariant::fromValue(detailStyled(*m_detailInfo, kNewLine)), width);
    return 80 + extra;
}

// The steps are measured in the screen width less 30. When they fit on one line the row stays at
// 40.
qreal MyTaskDetailViewController::stepsRowHeight() const
{
    if (!m_detailInfo)
        return 40;
    return 40 + extraHeight(QVariant(m_detailInfo->operationStep), m_screenWidth - 30);
}

// For an online task: no status gives apply, a status that accepts photos gives continue, and any
// other gives view. For an offline task: a status that accepts photos gives a grey, disabled
// button, and anything else, TaskRegiStatusNone included, gives an enabled view.
MyTaskDetailViewController::ActionLook MyTaskDetailViewController::actionLookFor(int taskStatus, int regiStatus)
{
    if (isTaskOnline(taskStatus)) {
        if (regiStatus == TaskRegiStatusNone)
            return {applyTitle(), kActionRed, true};
        if (taskRegiStatusAcceptsPhotos(regiStatus))
            return {continueTitle(), kActionRed, true};
        return {viewTitle(), kActionRed, true};
    }
    if (taskRegiStatusAcceptsPhotos(regiStatus))
        return {QStringLiteral("已下架"), kDisabledGrey, false};
    return {viewTitle(), kActionRed, true};
}

// This does not touch m_bottomBarShown, so calling it before the detail arrives leaves the bar
// hidden.
void MyTaskDetailViewController::setActionLook(const ActionLook &look)
{
    m_actionTitle = look.title;
    m_actionColor = look.color;
    m_actionEnabled = look.enabled;
    emit bottomBarChanged();
}

void MyTaskDetailViewController::actionBtnAction()
{
    if (!m_actionEnabled)
        return;
    if (!ProjectUtil::getLoginInfo()) {
        // No success action: the student comes back here and taps again.
        pushStoryboardScreen(QStringLiteral("LoginViewController"), QStringLiteral("登陆"));
        return;
    }
    // Only the apply title sends an application. Continue and view both open the submission
    // screen.
    if (m_actionTitle == applyTitle())
        applyTask();
    else if (m_actionTitle == continueTitle() || m_actionTitle == viewTitle())
        openSubmission();
}

void MyTaskDetailViewController::applyTask()
{
    makeProgress(QStringLiteral("执行中..."));
    // The application carries the task id and the city currently chosen in the app.
    const QVariantMap params{{QStringLiteral("id"), m_taskId}, {QStringLiteral("cityId"), ProjectUtil::getCurrentCityId()}};
    // An application the server took reloads my tasks and is told on the window even when the
    // student left meanwhile; the alert whose buttons lead on from this screen shows only on it.
    ZRWebClient::executeTaskWithParams(params, nullptr,
                                       outlivingReply(toastOnSuccess({}, UpdateMyTaskListNotification),
                                                      [this](const ZRReply &reply) { handleApplyReply(reply); },
                                                      toastOnSuccess(appliedText())));
}

void MyTaskDetailViewController::handleApplyReply(const ZRReply &reply)
{
    // The progress is hidden first, so every branch below ends with it gone.
    hiddenProgress();
    // Covered by a screen the student opened meanwhile: told on the window as after back, and
    // nothing leads on from here over what covers it.
    const bool covered = !isInWindow();
    if (reply.code() == ZRCodeSuccess) {
        // The button becomes continue before anything else. Even when the screen is covered, the
        // student finds the submission button on returning.
        setActionLook({continueTitle(), kActionRed, true});
        if (covered) {
            makeToast(appliedText());
            return;
        }
        showAlert(QStringLiteral("提示"), appliedText(),
                  {QStringLiteral("去查看"), continueTitle()}, kApplySuccessAlertTag, [this](int index) {
                      // Button 0 opens my tasks and button 1 the submission; any other index does
                      // nothing.
                      if (index == 0)
                          openMyTasks();
                      else if (index == 1)
                          openSubmission();
                  });
        return;
    }
    if (reply.code() == ZRCodeTaskAlreadyApplied) {
        // Applied before: the button follows the status the server has, and the submission opens.
        const int status = appliedStatusOf(reply);
        // Example: data with status "3" gives continue if status 3 accepts photos, and view
        // otherwise.
        setActionLook({taskRegiStatusAcceptsPhotos(status) ? continueTitle() : viewTitle(), kActionRed, true});
        if (covered)
            handleErrorWithoutScreen(reply); // the reply's word, as once the screen is gone
        else
            openSubmission();
        return;
    }
    // A dead token is dropped, so the next tap opens login instead of failing again.
    if (isSessionLost(reply.code()))
        deleteLoginOf(reply);
    // Every other failure, a lost session included, ends with a toast of the reply's message.
    makeToast(reply.codeInfo());
}

void MyTaskDetailViewController::openSubmission()
{
    if (!m_detailInfo)
        return;
    // The detail and the id are copied into the lambda by value, so the handover does not read
    // this screen's members when it runs.
    const ZRQuickEarnTaskDetailInfo info = *m_detailInfo;
    const int taskId = m_taskId;
    // Only the id, name and reward are handed to the submission screen; it gets nothing else of
    // the detail.
    pushStoryboardScreen(QStringLiteral("DoTaskViewController"), QStringLiteral("上传图片"), [info, taskId](ViewController *screen) {
        screen->handOver("taskId", taskId);
        screen->handOver("name", info.name);
        screen->handOver("postMoney", info.postMoney);
    });
}

void MyTaskDetailViewController::openMyTasks()
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // Made only after a navigation controller was found. Without one, nothing is created.
    auto *tasks = new MyTaskViewController;
    tasks->setTitle(QStringLiteral("我的任务"));
    nav->pushViewController(tasks);
}

void MyTaskDetailViewController::openTaskLink()
{
    if (!m_detailInfo)
        return;
    // Only web addresses leave the app: a file, script or other app's address is not opened.
    const QUrl url(m_detailInfo->iosTaskLink, QUrl::StrictMode);
    // "https" with a host passes this test; an address without a host or with another scheme
    // fails. A failed test, a missing opener, or an opener that refuses or fails all end in the
    // same toast.
    const bool web = url.isValid() && !url.host().isEmpty()
                     && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    LinkOpener *opener = services::linkOpener();
    if (!web || !opener || !opener->canOpenUrl(url) || !opener->openUrl(url))
        makeToast(QStringLiteral("不支持的跳转链接"));
}

int MyTaskDetailViewController::samplePhotoCount() const
{
    // Uses the same split as loadDetail, so this count equals m_itemArr's size and every index
    // below it has an address.
    return m_detailInfo && !m_detailInfo->operationPhoto.isEmpty()
               ? int(m_detailInfo->operationPhoto.split(QLatin1Char('|')).size())
               : 0;
}

QString MyTaskDetailViewController::samplePhotoUrlAtIndex(int index) const
{
    // An index out of range gives an empty address rather than failing an assertion in at().
    if (index < 0 || index >= m_itemArr.size())
        return {};
    return m_itemArr.at(index);
}

int MyTaskDetailViewController::numberOfPhotosInPhotoBrowser(PVPhotoBrowser *)
{
    return samplePhotoCount();
}

PVPhotoPtr MyTaskDetailViewController::photoBrowserPhotoAtIndex(PVPhotoBrowser *, int index)
{
    if (index < 0 || index >= m_itemArr.size())
        return {};
    return PVPhoto::photoWithURL(QUrl(m_itemArr.at(index)));
}

void MyTaskDetailViewController::samplePhotoTapped(int index)
{
    if (index < 0 || index >= m_itemArr.size())
        return;
    // The browser opens at the tapped photo, with its action button and arrows shown, no swipe to
    // dismiss and no grid. An out-of-range index opens nothing.
    auto *browser = new PVPhotoBrowser(this, this);
    browser->displayActionButton = true;
    browser->displayNavArrows = true;
    browser->enableSwipeToDismiss = false;
    browser->autoPlayOnAppear = false;
    browser->enableGrid = false;
    browser->setStartOnGrid(false);
    browser->setCurrentPhotoIndex(index);
    browser->presentFrom(this, true);
}

void MyTaskDetailViewController::shareAction()
{
    // Nothing is shared before the detail arrives, because the name and reward come from it.
    if (!m_detailInfo)
        return;
    TaskShare::present(this, m_taskId, m_detailInfo->name, m_detailInfo->postMoney);
}

} // namespace kelo
