/*
 * Backs the my-tasks screen around a single ListPaging, which keeps the rows and does the loading.
 * The constructor configures it with the request, the parameters of the current tab, the page
 * reader, the row form, and the open and swipe actions. This class itself keeps only the selected
 * tab and the width used for the tab underline. firstLoad selects the first tab, which starts the
 * first load, and subscribes to the list-update notification. A tab change empties the list and
 * reloads it, and a deletion removes its row by id and reloads page 1.
 */
#include "MyTaskViewController.h"

#include "MyTaskCell.h"
#include "QuickEarnViewController.h"
#include "client/ZRWebClientEndpoints.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "records/ZRStatuses.h"

namespace kelo {

MyTaskViewController::MyTaskViewController(QObject *parent) : ModelViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Tasks"), QStringLiteral("MyTaskViewController")));
    setHidesBottomBarWhenPushed(true);

    ListPagingConfig config;
    config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
        ZRWebClient::getMyTaskListWithParams(params, context, std::move(done));
    };
    // Evaluated for every request, so each page asks for the tab that is current at that moment.
    config.params = [this] {
        // Signed: the first tab asks -1.
        return QVariantMap{{QStringLiteral("type"), myTaskListTypeForTag(m_taskType)}};
    };
    config.readPage = [](const ZRReply &reply) -> std::optional<ListPage> {
        const auto *response = reply.as<ZRMyTaskResponse>();
        // A reply without a "list" is not read as a page at all, rather than as an empty one.
        if (!response || !reply.has(QStringLiteral("list")))
            return std::nullopt;
        return ListPage::from(response->data.list, response->data.count);
    };
    config.recordType = QMetaType::fromType<ZRMyTaskInfo>();
    config.rowForm = [](const QVariant &record, const ListPaging &) {
        return QVariant::fromValue(MyTaskCell::fill(record.value<ZRMyTaskInfo>()));
    };
    // The detail opens with jobId, the task, and status, the student's status. The row's own id is
    // the application, which is what deleteTask sends.
    config.openRow = [this](const QVariant &record, int) {
        const auto task = record.value<ZRMyTaskInfo>();
        QuickEarnViewController::openTaskDetail(this, task.jobId, task.status);
    };
    config.sessionScreen = this;
    config.swipeActionTitle = deleteActionTitle();
    config.swipeAction = [this](const QVariant &record) { deleteTask(record); };
    m_paging = new ListPaging(std::move(config), this);
}

QStringList MyTaskViewController::tabTitles() const
{
    return {QStringLiteral("全部"), QStringLiteral("进行中"), QStringLiteral("已完成")};
}

void MyTaskViewController::firstLoad()
{
    // This takes effect because m_taskType starts at 0, which differs from tag 100. The
    // notification reloads page 1 without clearing, unlike a tab change.
    topBtnAction(kFirstTabTag);
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(UpdateMyTaskListNotification),
                                                     [this](const QVariant &) { m_paging->reloadFirstPage(); });
}

void MyTaskViewController::setScreenWidth(qreal width)
{
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    // lineWidth notifies on screenWidthChanged, while lineX notifies on taskTypeChanged, so a
    // width change emits both.
    emit screenWidthChanged();
    emit taskTypeChanged(); // the underline's place follows the tab width
}

qreal MyTaskViewController::lineX() const
{
    // Example: a width of 375 and tag 101 give index 1, so 375 / 3 * 1 + 10 = 135. Before any
    // selection, m_taskType is 0, so the underline sits at 10.
    const int index = m_taskType >= kFirstTabTag ? m_taskType - kFirstTabTag : 0;
    return m_screenWidth / kTabCount * index + 10;
}

void MyTaskViewController::topBtnAction(int tag)
{
    // Tags outside 100-102, such as 99 or 103, are ignored, as is the tab already selected.
    if (tag == m_taskType || tag < kFirstTabTag || tag >= kFirstTabTag + kTabCount)
        return;
    m_taskType = tag;
    emit taskTypeChanged();
    // The other tab's rows go at once and its late replies are dropped; the loading overlay
    // shows until this tab's first page arrives.
    m_paging->clear();
    m_paging->reloadFirstPage();
}

void MyTaskViewController::didSelectRowAtIndex(int index)
{
    m_paging->selectRow(index);
}

void MyTaskViewController::deleteTask(const QVariant &record)
{
    // The application's id, not jobId; the same id later finds the row again.
    const int applicationId = record.value<ZRMyTaskInfo>().id;
    makeProgress(QStringLiteral("删除中..."));
    const auto onScreen = [this, applicationId](const ZRReply &reply) {
        hiddenProgress();
        if (reply.code() != ZRCodeSuccess) {
            makeToast(reply.codeInfo());
            return;
        }
        makeToast(deletedText());
        // By its id now, not by where it was at the swipe: a refresh may have moved it.
        const QList<ZRMyTaskInfo> rows = m_paging->items<ZRMyTaskInfo>();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).id == applicationId) {
                m_paging->removeRowAt(i);
                break;
            }
        }
        // Page 1 is reloaded after the local removal, so rows and counts match the server again.
        m_paging->reloadFirstPage();
    };
    // A deletion the server made is told on the window even when the student left meanwhile.
    ZRWebClient::deleteMyTaskWithParams({{QStringLiteral("id"), applicationId}}, nullptr,
                                        outlivingReply({}, onScreen, toastOnSuccess(deletedText())));
}

} // namespace kelo
