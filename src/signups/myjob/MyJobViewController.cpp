/*
 * Wires a ListPaging for the student's sign-ups. Requests go through getMyJobListWithParams, and
 * each page is read with its list, the server's total count and the server time. Rows are built by
 * MyJobCell against the paging's current time. firstLoad loads page 1 and then subscribes to the
 * update notification. A tap opens the detail screen that matches the sign-up's kind.
 */
#include "MyJobViewController.h"

#include "MyJobCell.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "client/ZRWebClientEndpoints.h"
#include "records/ZRMyJobResponse.h"
#include "records/ZRStatuses.h"

namespace kelo {

MyJobViewController::MyJobViewController(QObject *parent) : ModelViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("MyJobViewController")));
    setHidesBottomBarWhenPushed(true);

    ListPagingConfig config;
    config.recordType = QMetaType::fromType<ZRMyJobInfo>();
    config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
        ZRWebClient::getMyJobListWithParams(params, context, std::move(done));
    };
    config.readPage = [](const ZRReply &reply) -> std::optional<ListPage> {
        const auto *response = reply.as<ZRMyJobResponse>();
        if (!response || reply.code() != ZRCodeSuccess)
            return std::nullopt;
        // The server's count, not the list length, decides whether more pages remain, and `now`
        // comes along as the page's server time.
        return ListPage::from(response->data.list, response->data.count, std::optional<qint64>(response->data.now));
    };
    config.footerRule = ListPagingConfig::FooterRule::ReplaceWhileMore;
    config.emptyText = emptyText();
    config.sessionScreen = this;
    config.remakeRowsOnNewServerTime = true;
    config.rowForm = [](const QVariant &record, const ListPaging &paging) {
        return QVariant::fromValue(MyJobCell::fill(record.value<ZRMyJobInfo>(), paging.nowTime()));
    };
    config.openRow = [this](const QVariant &record, int) { openSignUp(record.value<ZRMyJobInfo>()); };
    m_paging = new ListPaging(std::move(config), this);
    // Every express row counts down against the latest page's server time.
    connect(m_paging, &ListPaging::pageHandled, this, [this](int, bool ok) {
        // A failed page leaves the rows as they were; only a handled page rebuilds every row form.
        if (ok)
            m_paging->remakeRowForms();
    });
}

void MyJobViewController::firstLoad()
{
    m_paging->reloadFirstPage();
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(UpdateMyJobListNotification),
                                                     [this](const QVariant &) { updateMyJobListNotiAction(); });
}

ViewController *MyJobViewController::openSignUp(const ZRMyJobInfo &info)
{
    // The three values are copied into locals so each callback captures only these ints rather
    // than the whole record.
    const int regiId = info.regiId;
    const int jobId = info.jobId;
    const int status = info.status;
    if (info.type == JobKindPartTime)
        return pushStoryboardScreen(QStringLiteral("MyJobPTDetailViewController"), QStringLiteral("职位详情"),
                                    [=](ViewController *detail) {
                                        // The part-time detail receives regiId, status and jobId;
                                        // the express detail below receives only regiId and jobId.
                                        detail->handOver("regiId", regiId);
                                        detail->handOver("status", status);
                                        detail->handOver("jobId", jobId);
                                    });
    if (info.type == JobKindExpress)
        return pushStoryboardScreen(QStringLiteral("MyBaoSongDetailViewController"), QStringLiteral("职位详情"),
                                    [=](ViewController *detail) {
                                        detail->handOver("regiId", regiId);
                                        detail->handOver("jobId", jobId);
                                    });
    // Any other kind pushes nothing and the caller gets nullptr.
    return nullptr;
}

} // namespace kelo
