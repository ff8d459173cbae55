#include "MyBaoSongDetailViewController.h"

#include "base/NavigationController.h"
#include "base/Storyboard.h"
#include "client/ZRWebClientCombined.h"
#include "records/ZRStatuses.h"
#include "rollcall/LeaderRollCallViewController.h"

namespace kelo {

MyBaoSongDetailViewController::MyBaoSongDetailViewController(QObject *parent) : JobDetailScreen(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("MyBaoSongDetailViewController")));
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

void MyBaoSongDetailViewController::firstLoad()
{
    getAllMyBaoSongDetailInfo();
}

void MyBaoSongDetailViewController::getAllMyBaoSongDetailInfo()
{
    const QVariantMap params{{QStringLiteral("regiId"), m_regiId},
                             {QStringLiteral("type"), 2},
                             {QStringLiteral("jobId"), m_jobId}};
    loadDetail<ZRAllMyBaoSongDetailResponse>(
        &MyBaoSongDetailViewController::getAllMyBaoSongDetailInfo,
        ZRWebClient::getAllMyBaoSongDetailWithParams, params, [this](const ZRAllMyBaoSongDetailInfo &info) { showDetail(info); },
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
    JobDetailActions::fillStrip(jobListScrollView(), info.similarJobs);
    const BaoSongDetailFields f = fieldsOf(m_detailInfo);
    m_rowTexts = BaoSongDetailTexts::rowTexts(f, BaoSongDetailInfoCell::FCodeItem);
    emit detailChanged();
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
            return BaoSongDetailTexts::workTimeRowHeight(f, screenWidth());
        if (row == 1)
            return BaoSongDetailTexts::addressRowHeight(f, screenWidth());
        if (row == 2)
            return BaoSongDetailTexts::descriptionRowHeight(f, screenWidth());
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

JobDetailScreen::JobFacts MyBaoSongDetailViewController::jobFacts() const
{
    const ZRMyBaoSongInfo &d = m_detailInfo;
    // The sign-up's record carries no job id: the one handed over names the job.
    return {QStringLiteral("expressDetail"), m_jobId, d.jobName, d.postMoney, d.payUnit,
            d.qq, d.lat, d.lon, d.address};
}

} // namespace kelo
