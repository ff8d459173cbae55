/*
 * Configures a ListPaging for the student's favourites: an unpaged request keyed by the logged-in
 * student's id, records read as ZRMyFavoriteJobInfo, rows filled by MyCollectionCell, a tap
 * opening the job detail and a swipe removing the favourite. viewWillAppear restarts the paging.
 * deleteCollection asks for a login first when there is none, sends the removal, then shows a
 * toast and reloads page 1.
 */
#include "MyCollectionViewController.h"

#include "JobListPaging.h"
#include "MyCollectionCell.h"
#include "base/Storyboard.h"
#include "client/ZRWebClientEndpoints.h"
#include "detail/JobDetailActions.h"
#include "store/ProjectUtilStore.h"

#include <QPointer>
#include <QTimer>

namespace kelo {

MyCollectionViewController::MyCollectionViewController(QObject *parent) : ModelViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("MyCollectionViewController")));

    ListPagingConfig config;
    config.recordType = QMetaType::fromType<ZRMyFavoriteJobInfo>();
    config.pagingKeys = false;
    config.footerRule = ListPagingConfig::FooterRule::None;
    config.emptyFirstPageDropsHeader = true;
    config.emptyText = emptyText();
    config.sessionScreen = this;
    config.params = [] {
        const auto stu = ProjectUtil::getLoginStuInfo();
        // Without a login the id is 0; the request closure below stops such a call before it is
        // sent.
        return QVariantMap{{QStringLiteral("stuId"), stu ? stu->id : 0}};
    };
    config.request = [](const QVariantMap &params, QObject *context, ZRWebClient::Success done) {
        if (!ProjectUtil::getLoginStuInfo()) {
            // The login went away elsewhere: nothing goes out with an empty id; the reply of a
            // lost session brings the overlay that offers the login.
            ZRNomalResponse lost;
            // A made-up reply with code 303 is delivered on the next event-loop turn, so `done`
            // runs later like a real reply. Because the timer is bound to `context`, it does not
            // run at all once `context` is destroyed.
            lost.code = 303;
            QTimer::singleShot(0, context, [done = std::move(done), lost] { done(ZRReply::make(lost)); });
            return;
        }
        ZRWebClient::getMyFavoriteJobListWithParams(params, context, std::move(done));
    };
    config.readPage = [](const ZRReply &reply) -> std::optional<ListPage> {
        const auto *response = reply.as<ZRMyFavoriteJobListResponse>();
        // A reply of another type or a non-success code reads as no page.
        if (!response || reply.code() != ZRCodeSuccess)
            return std::nullopt;
        // The total is the list's own size, so the single reply holds every favourite and there is
        // nothing left to load.
        return ListPage::from(response->data, int(response->data.size()));
    };
    config.rowForm = [](const QVariant &record, const ListPaging &) {
        return QVariant::fromValue(MyCollectionCell::fill(record.value<ZRMyFavoriteJobInfo>()));
    };
    config.openRow = [this](const QVariant &record, int) {
        const auto favourite = record.value<ZRMyFavoriteJobInfo>();
        // Only the id and the type are copied into the ZRJobInfo; openJob receives nothing else
        // about the favourite.
        ZRJobInfo job;
        job.id = favourite.id;
        job.type = favourite.type;
        JobListPaging::openJob(this, job, true);
    };
    config.swipeActionTitle = QStringLiteral("取消收藏");
    // The record is decoded when the swipe commits, so the removal targets that row's favourite.
    config.swipeAction = [this](const QVariant &record) { deleteCollection(record.value<ZRMyFavoriteJobInfo>()); };
    m_paging = new ListPaging(std::move(config), this);
}

void MyCollectionViewController::viewWillAppear()
{
    // The base class handles its own appearance first, then the list is emptied and loaded again.
    ModelViewController::viewWillAppear();
    // Favourites removed on a detail screen must be gone when the student comes back.
    m_paging->restart();
}

void MyCollectionViewController::getCollectionList()
{
    m_paging->reloadFirstPage();
}

void MyCollectionViewController::didSelectRowAtIndex(int index)
{
    m_paging->selectRow(index);
}

void MyCollectionViewController::deleteCollection(const ZRMyFavoriteJobInfo &favourite)
{
    const auto stu = ProjectUtil::getLoginStuInfo();
    if (!stu) {
        // The QPointer guard lets the retry after the login do nothing if the screen has been
        // destroyed by then.
        QPointer<MyCollectionViewController> self(this);
        jumpToLoginAndSuccessAction([self, favourite] {
            if (self)
                self->deleteCollection(favourite);
        });
        return;
    }
    makeProgress(QStringLiteral("取消中..."));
    // `ids` is the JSON that favoriteIdsJson builds from this one (type, id) pair.
    const QVariantMap params{{QStringLiteral("ids"), JobDetailActions::favoriteIdsJson({{favourite.type, favourite.id}})},
                             {QStringLiteral("stuId"), stu->id}};
    const QString removed = QStringLiteral("取消收藏成功");
    // On a failure the progress is hidden and the error goes through handleErrorWithErrorResponse.
    // On success the toast shows and page 1 is loaded again, so the removed row disappears.
    const auto onScreen = [this, removed](const ZRReply &reply) {
        hiddenProgress();
        if (reply.code() != ZRCodeSuccess) {
            handleErrorWithErrorResponse(reply);
            return;
        }
        makeToast(removed);
        getCollectionList();
    };
    // A removal the server made is told on the window even when the student left meanwhile.
    ZRWebClient::deleteFavoriteJobWithParams(params, nullptr, outlivingReply({}, onScreen, toastOnSuccess(removed)));
}

} // namespace kelo
