#include "MyBaoSongDetailViewController.h"

#include "base/Storyboard.h"
#include "base/PlatformServices.h"
#include "client/ZRWebClientCombined.h"
#include "db/LocalDicDataBaseManager.h"
#include "detail/JobDetailActions.h"
#include "detail/JobDetailViewController.h"
#include "launch/PlatformClients.h"
#include "records/ZRStatuses.h"
#include "rollcall/LeaderRollCallViewController.h"
#include "base/NavigationController.h"
#include "widgets/SharePanelViewController.h"

#include <QPointer>

namespace kelo {

MyBaoSongDetailViewController::MyBaoSongDetailViewController(QObject *parent)
    : ModelViewController(parent), m_loadingView(new MyLoadingView(this)),
      m_jobListScrollView(new JobListScrollView(this))
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("MyBaoSongDetailViewController")));
    m_jobListScrollView->jobListScrollViewDidSelected([this](int index) { jobListScrollViewDidSelected(index); });
}

void MyBaoSongDetailViewController::setRegiId(int regiId)
{
    if (m_regiId == regiId)
        return;
    m_regiId = regiId;
    emit idsChanged();
}

void MyBaoSongDetailViewController::setJobId(int jobId)
{
    if (m_jobId == jobId)
        return;
    m_jobId = jobId;
    emit idsChanged();
}

void MyBaoSongDetailViewController::setScreenWidth(qreal width)
{
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    emit screenWidthChanged();
}

void MyBaoSongDetailViewController::firstLoad()
{
    getAllMyBaoSongDetailInfo();
}

void MyBaoSongDetailViewController::getAllMyBaoSongDetailInfo()
{
    const QVariantMap params{{QStringLiteral("regiId"), m_regiId},
                             {QStringLiteral("type"), 2},
                             {QStringLiteral("jobId"), m_jobId}};
    QPointer<MyBaoSongDetailViewController> self(this);
    JobDetailActions::loadDetail(
        this, m_loadingView, m_loadSerial, ZRWebClient::getAllMyBaoSongDetailWithParams, params,
        [this](const ZRReply &reply) {
            const auto *all = reply.as<ZRAllMyBaoSongDetailResponse>();
            if (all)
                showDetail(all->data);
            return all != nullptr;
        },
        [self] {
            if (self)
                self->getAllMyBaoSongDetailInfo();
        },
        JobDetailActions::LostSession::Relogin);
}

BaoSongDetailFields MyBaoSongDetailViewController::fieldsOf(const ZRMyBaoSongInfo &d)
{
    return baoSongDetailFields(d, d.payUnit);
}

void MyBaoSongDetailViewController::showDetail(const ZRAllMyBaoSongDetailInfo &info)
{
    m_detailInfo = info.detail;
    m_loaded = true;
    JobDetailActions::fillStrip(m_jobListScrollView, info.similarJobs);
    const BaoSongDetailFields f = fieldsOf(m_detailInfo);
    m_rowTexts = BaoSongDetailTexts::rowTexts(f, BaoSongDetailInfoCell::FCodeItem);
    emit detailChanged();
}

int MyBaoSongDetailViewController::numberOfSections() const
{
    if (!m_loaded)
        return 0;
    return m_jobListScrollView->count() > 0 ? 3 : 2;
}

int MyBaoSongDetailViewController::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return section == 1 ? 3 : 1;
}

qreal MyBaoSongDetailViewController::heightForRow(int section, int row) const
{
    const BaoSongDetailFields f = fieldsOf(m_detailInfo);
    switch (section) {
    case 0:
        return 150;
    case 1:
        if (row == 0)
            return BaoSongDetailTexts::workTimeRowHeight(f, m_screenWidth);
        if (row == 1)
            return BaoSongDetailTexts::addressRowHeight(f, m_screenWidth);
        if (row == 2)
            return BaoSongDetailTexts::descriptionRowHeight(f, m_screenWidth);
        return 0;
    case 2:
        return 155;
    default:
        return 0;
    }
}

QString MyBaoSongDetailViewController::bottomBtnTitle() const
{
    if (!m_loaded)
        return QString();
    if (m_detailInfo.isLeader == 1 && m_detailInfo.status == ExpressRegiStatusActive)
        return QStringLiteral("小队长点名");
    return QStringLiteral("联系小队长");
}

bool MyBaoSongDetailViewController::isBottomBtnEnabled() const
{
    const QString title = bottomBtnTitle();
    if (title == QStringLiteral("小队长点名"))
        return true;
    return title == QStringLiteral("联系小队长") && !m_detailInfo.leaderPhone.isEmpty()
           && isDiallable(m_detailInfo.leaderPhone);
}

void MyBaoSongDetailViewController::bottomBtnAction()
{
    if (!isBottomBtnEnabled())
        return;
    if (bottomBtnTitle() == QStringLiteral("小队长点名")) {
        auto *rollCall = new LeaderRollCallViewController;
        rollCall->setTitle(QStringLiteral("小队长点名"));
        rollCall->setJobId(m_jobId);
        if (NavigationController *nav = navigationController())
            nav->pushViewController(rollCall, true);
        else
            delete rollCall;
        return;
    }
    callWithPhoneNum(m_detailInfo.leaderPhone);
}

void MyBaoSongDetailViewController::shareJobAction()
{
    if (m_loaded)
        JobDetailActions::shareJob(this, JobDetailActions::jobShareLink(QStringLiteral("expressDetail"), m_jobId),
                                   m_detailInfo.jobName, m_detailInfo.postMoney, m_detailInfo.payUnit);
}

void MyBaoSongDetailViewController::qqBtnAction()
{
    JobDetailActions::openQQChat(this, m_detailInfo.qq);
}

void MyBaoSongDetailViewController::phoneBtnAction()
{
    JobDetailActions::callCustomerService(this);
}

void MyBaoSongDetailViewController::routePlanAction()
{
    if (!m_loaded)
        return;
    JobDetailActions::openRoutePlan(this, m_detailInfo.lat, m_detailInfo.lon, m_detailInfo.address);
}

void MyBaoSongDetailViewController::jobListScrollViewDidSelected(int index)
{
    JobDetailActions::openSimilarJobAt(this, m_jobListScrollView, index);
}

} // namespace kelo
