/*
 * The quick-earn task list screen builds a ListPaging in its constructor from four callbacks: the
 * list request, the reading of a reply into a page, the row form made by QuickEarnCell, and the
 * opening of a row's task detail. firstLoad loads the first page and starts listening for
 * JumpToMyTaskListNotification. Each notification shows an alert whose second button leads into
 * myTaskAction. myTaskAction sends a guest to login and a logged-in student to my tasks. Scroll
 * offsets go through a ScrollTopRule, and QML is told when the back-to-top button's state changes.
 */
#include "QuickEarnViewController.h"

#include "MyTaskDetailViewController.h"
#include "MyTaskViewController.h"
#include "QuickEarnCell.h"
#include "client/ZRWebClientEndpoints.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "records/ZRQuickEarnListResponse.h"
#include "records/ZRStatuses.h"
#include "store/ProjectUtilStore.h"

namespace kelo {

// The whole paging config is filled in before ListPaging is built, because the config is moved
// into it at the end.
QuickEarnViewController::QuickEarnViewController(QObject *parent) : ModelViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Tasks"), QStringLiteral("QuickEarnViewController")));
    setHidesBottomBarWhenPushed(true);

    ListPagingConfig config;
    // The paging passes its own parameters and completion straight to the list endpoint; the
    // callback is moved on rather than copied.
    config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
        ZRWebClient::getQuickEarnListWithParams(params, context, std::move(done));
    };
    // A page is a reply that carries a list, whatever its code; every other reply (the transport
    // failure included) empties the screen under the failure overlay. No login is needed, so the
    // session codes get nothing special.
    config.readPage = [](const ZRReply &reply) -> std::optional<ListPage> {
        // A reply of another type or without a "list" key gives no page, so the paging shows the
        // failure state instead of a list.
        const auto *response = reply.as<ZRQuickEarnListResponse>();
        if (!response || !reply.has(QStringLiteral("list")))
            return std::nullopt;
        return ListPage::from(response->data.list, response->data.count);
    };
    // Records are kept as QVariants of ZRQuickEarnListInfo, and rowForm and openRow unwrap them
    // with value<> of that same type.
    config.recordType = QMetaType::fromType<ZRQuickEarnListInfo>();
    config.rowForm = [](const QVariant &record, const ListPaging &) {
        return QVariant::fromValue(QuickEarnCell::fill(record.value<ZRQuickEarnListInfo>()));
    };
    // The list always passes TaskRegiStatusNone, whatever the task is; only the task id comes from
    // the row.
    config.openRow = [this](const QVariant &record, int) {
        openTaskDetail(this, record.value<ZRQuickEarnListInfo>().id, TaskRegiStatusNone);
    };
    // The paging is parented to the screen, so from here on m_paging is non-null, as firstLoad and
    // didSelectRowAtIndex assume.
    m_paging = new ListPaging(std::move(config), this);
}

void QuickEarnViewController::firstLoad()
{
    m_paging->reloadFirstPage();
    // The observer is added only on the first load, so the submitted notice can appear only once
    // the screen has loaded.
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(JumpToMyTaskListNotification),
                                                     [this](const QVariant &) { showSubmittedNotice(); });
}

void QuickEarnViewController::openTaskDetail(ViewController *from, int taskId, int regiStatus)
{
    // With a null `from`, or a screen outside a navigation stack, the call opens nothing.
    NavigationController *nav = from ? from->navigationController() : nullptr;
    if (!nav)
        return;
    // Title, task id and status are all set before the push, so the detail already has them when
    // it is shown.
    auto *detail = new MyTaskDetailViewController;
    detail->setTitle(QStringLiteral("任务说明"));
    detail->setTaskId(taskId);
    detail->setRegiStatus(regiStatus);
    nav->pushViewController(detail);
}

void QuickEarnViewController::myTaskAction()
{
    // A guest gets the login screen and nothing else; my tasks is not opened after login.
    if (!ProjectUtil::getLoginInfo()) {
        // The task screens open login themselves, titled as they always were, and come back
        // without running anything: the student taps again.
        pushStoryboardScreen(QStringLiteral("LoginViewController"), QStringLiteral("登陆"));
        return;
    }
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    auto *tasks = new MyTaskViewController;
    tasks->setTitle(QStringLiteral("我的任务"));
    nav->pushViewController(tasks);
}

void QuickEarnViewController::showSubmittedNotice()
{
    // Button 0 is "不需要" and button 1 is "去瞅瞅"; kSubmittedAlertTag identifies this alert.
    showAlert(QStringLiteral("任务提交成功"), QStringLiteral("快点击右上角的\"我的任务\"查看吧！"),
              {QStringLiteral("不需要"), QStringLiteral("去瞅瞅")}, kSubmittedAlertTag,
              [this](int index) {
                  // Only "去瞅瞅" acts, and it takes the same path as the bar button, login check
                  // included; index 0 just closes the alert.
                  if (index == 1)
                      myTaskAction();
              });
}

void QuickEarnViewController::didSelectRowAtIndex(int index)
{
    m_paging->selectRow(index);
}

void QuickEarnViewController::scrollViewDidScroll(qreal offset)
{
    // The signal goes out only when scrolledTo returns true, which is when QML re-reads
    // scrollTopBtnShown.
    if (m_scrollTop.scrolledTo(offset))
        emit scrollTopBtnShownChanged();
}

void QuickEarnViewController::scrollToTopBtnAction()
{
    // The C++ side does not scroll; the QML list reacts to this signal.
    emit scrollToTopRequested();
}

} // namespace kelo
