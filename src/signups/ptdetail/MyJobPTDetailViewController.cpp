#include "MyJobPTDetailViewController.h"

#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "client/ZRWebClientCombined.h"
#include "client/ZRWebClientEndpoints.h"
#include "db/LocalDicDataBaseManager.h"
#include "db/ZRCitySchoolDataManager.h"
#include "detail/JobDetailActions.h"
#include "detail/JobDetailViewController.h"
#include "records/ZRStatuses.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"
#include "widgets/ViewHelpers.h"

#include <QPointer>

namespace kelo {

using ProjectUtil::StyledText;

namespace {
QString dictName(int type, int id) { return LocalDicDataBaseManager::getNameWithType(type, id); }
} // namespace

MyJobPTDetailViewController::MyJobPTDetailViewController(QObject *parent) : JobDetailScreen(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("MyJobPTDetailViewController")));
    setHidesBottomBarWhenPushed(true);
}

void MyJobPTDetailViewController::setRegiId(int id)
{
    m_regiId = id;
    emit idsChanged();
}

void MyJobPTDetailViewController::setStatus(int status)
{
    m_status = status;
    emit idsChanged();
}

void MyJobPTDetailViewController::setJobId(int id)
{
    m_jobId = id;
    emit idsChanged();
}

void MyJobPTDetailViewController::firstLoad()
{
    getAllMyJobDetailInfo();
}

void MyJobPTDetailViewController::getAllMyJobDetailInfo()
{
    const QVariantMap params{{QStringLiteral("regiId"), m_regiId}, {QStringLiteral("type"), 1},
                             {QStringLiteral("jobId"), m_jobId}};
    // The detail part's lost session reaches the screen, so a login can bring the detail back.
    loadDetail<ZRAllMyJobDetailResponse>(
        &MyJobPTDetailViewController::getAllMyJobDetailInfo, ZRWebClient::getAllMyJobDetailWithParams, params,
        [this](const ZRAllMyJobDetailInfo &info) {
            m_detailInfo = info.detail;
            m_loaded = true;
            JobDetailActions::fillStrip(jobListScrollView(), info.similarJobs);
            creatFootView();
            rebuildRowTexts();
            emit detailChanged();
        },
        JobDetailActions::LostSession::Relogin);
}

int MyJobPTDetailViewController::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return section == 1 ? 5 : 1;
}

qreal MyJobPTDetailViewController::heightForRow(int section, int row) const
{
    const QFont font = ViewHelpers::appFont(13);
    const qreal width = screenWidth();
    switch (section) {
    case 0:
        return 60;
    case 1:
        switch (row) {
        case 0:
            return 57 + ProjectUtil::getAddHeightWithStrArr({QVariant::fromValue(getWorkTimeStr())}, font, 17, width - 20);
        case 1:
            return 60 + ProjectUtil::getAddHeightWithStrArr(
                            {QVariant::fromValue(ProjectUtil::getAddressAttStrWithAddress(m_detailInfo.address))},
                            font, 17, width - 60);
        case 2:
            return 57 + ProjectUtil::getAddHeightWithStrArr({QVariant::fromValue(getWorkDescription())}, font, 17,
                                                            width - 20);
        default: // the telephone and the publisher keep one line's height
            return 57;
        }
    case 2:
        return 155;
    default:
        return 0;
    }
}

void MyJobPTDetailViewController::didSelectRow(int section, int row)
{
    if (!m_loaded || section != 1)
        return;
    if (row == 3) {
        callWithPhoneNum(m_detailInfo.tel);
    } else if (row == 4) {
        const int corpId = m_detailInfo.corpId;
        pushStoryboardScreen(QStringLiteral("CorpDetailViewController"), QStringLiteral("商家信息"),
                             [corpId](ViewController *corp) { corp->handOver("corpId", corpId); });
    }
}

StyledText MyJobPTDetailViewController::getWorkTimeStr() const
{
    StyledText text;
    const QList<ZRMyJobOrderInfo> &shifts = m_detailInfo.orderTimeList;
    if (shifts.isEmpty()) {
        text.append(QStringLiteral("工作日期  "), 13, QColor(133, 133, 133));
        text.append(dictName(LocalDicDataBaseManager::LocalDicTypeJobRegiStatus, m_status), 13, QColor(0, 0, 0));
        return text;
    }
    for (const ZRMyJobOrderInfo &shift : shifts) {
        text.append(QStringLiteral("%1  共%2小时  ")
                        .arg(ProjectUtil::changeToDateWithSp(shift.workStartTime, QStringLiteral("yyyy.MM.dd HH:mm")))
                        .arg(shift.workTimes),
                    14, QColor(0, 0, 0));
        QColor colour(254, 121, 30);
        if (shift.status == 3)
            colour = QColor(102, 197, 103);
        else if (shift.status == 4)
            colour = QColor(133, 133, 133);
        text.append(ProjectUtil::getOrderStatusStrWithStatus(shift.status), 14, colour);
        if (shifts.size() > 1)
            text.append(QStringLiteral("\n"), 14, QColor(0, 0, 0));
    }
    return text;
}

StyledText MyJobPTDetailViewController::getWorkDescription() const
{
    const ZRMyPtJobDetailInfo &d = m_detailInfo;
    const auto item = [](const QString &title, const QString &info) {
        return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("info"), info}};
    };
    return ProjectUtil::getJobDescriptionWithInfoArr(
        {item(QStringLiteral("招聘条件"), ProjectUtil::getConditionsStrWithSex(d.sex, d.grade, d.height, d.minAge, d.maxAge)),
         item(QStringLiteral("工作内容"), ProjectUtil::trimWorkContent(d.workContent)),
         item(QStringLiteral("结算方式"), dictName(LocalDicDataBaseManager::LocalDicTypeJobSettleType, d.jobsettletypeId))});
}

void MyJobPTDetailViewController::rebuildRowTexts()
{
    const ZRMyPtJobDetailInfo &d = m_detailInfo;
    const QString area = d.areaId == 0 ? QStringLiteral("全城") : ZRCitySchoolDataManager::getCityNameWithType(3, d.areaId);
    const StyledText bottom = ProjectUtil::getJobInfoAttStrWithItemArr(
        {QVariantMap{{QStringLiteral("image"), QStringLiteral("home_job_qy")}, {QStringLiteral("title"), area}},
         QVariantMap{{QStringLiteral("image"), QStringLiteral("home_job_syrs")},
                     {QStringLiteral("title"), QStringLiteral("还剩余%1人").arg(ProjectUtil::remainingPlaces(d.count, d.regiNum))}}});
    StyledText phone;
    phone.append(QStringLiteral("联系电话  "), 13, QColor(133, 133, 133));
    phone.append(d.tel, 13, QColor(0, 0, 0));
    m_rowTexts = QVariantMap{
        {QStringLiteral("name"), d.jobName},
        {QStringLiteral("salary"), ProjectUtil::getPayAttStrWithJobPay(d.pay, d.payUnit).richText()},
        {QStringLiteral("bottomInfo"), bottom.richText()},
        {QStringLiteral("workTime"), getWorkTimeStr().richText()},
        {QStringLiteral("address"), ProjectUtil::getAddressAttStrWithAddress(d.address).richText()},
        {QStringLiteral("description"), getWorkDescription().richText()},
        {QStringLiteral("phone"), phone.richText()},
        {QStringLiteral("corpName"), d.corpName},
    };
}

// ---- the action bar

void MyJobPTDetailViewController::creatFootView()
{
    // The handed-over status decides, not the reply's: the list knew what the student saw.
    if (m_status == JobRegiStatusPending)
        m_footButtons = {QStringLiteral("取消")};
    else if (m_status == JobRegiStatusInvited)
        m_footButtons = {QStringLiteral("拒绝"), QStringLiteral("签约")};
    else
        m_footButtons.clear();
}

void MyJobPTDetailViewController::footButtonAction(int index)
{
    const QString title = m_footButtons.value(index);
    if (title == QStringLiteral("取消"))
        cancelAction();
    else if (title == QStringLiteral("拒绝"))
        refuseAction();
    else if (title == QStringLiteral("签约"))
        confirmAction();
}

void MyJobPTDetailViewController::cancelAction()
{
    QPointer<MyJobPTDetailViewController> self(this);
    showAlert(QStringLiteral("取消后将无法再报该职位，您确认取消吗？"), QString(),
              {QStringLiteral("取消"), QStringLiteral("确认")}, kCancelAlertTag, [self](int index) {
                  if (self && index != 0)
                      self->send(Action::Cancel);
              });
}

void MyJobPTDetailViewController::refuseAction()
{
    QPointer<MyJobPTDetailViewController> self(this);
    showAlert(QStringLiteral("您确认拒绝该兼职邀约吗？"), QString(), {QStringLiteral("取消"), QStringLiteral("确认")},
              kRefuseAlertTag, [self](int index) {
                  if (self && index != 0)
                      self->send(Action::Refuse);
              });
}

void MyJobPTDetailViewController::confirmAction()
{
    send(Action::Confirm);
}

void MyJobPTDetailViewController::send(Action action)
{
    QString progress, toast;
    void (*request)(const QVariantMap &, QObject *, ZRWebClient::Success) = nullptr;
    switch (action) {
    case Action::Cancel:
        progress = QStringLiteral("取消中...");
        toast = QStringLiteral("取消成功");
        request = ZRWebClient::cancelMyJobRegisterWithParams;
        break;
    case Action::Refuse:
        progress = QStringLiteral("拒绝中...");
        toast = QStringLiteral("拒绝成功");
        request = ZRWebClient::refuseMyJobRegisterWithParams;
        break;
    case Action::Confirm:
        progress = QStringLiteral("签约中...");
        toast = QStringLiteral("签约成功");
        request = ZRWebClient::agreeMyJobRegisterWithParams;
        break;
    }
    makeProgress(progress);
    // The server's change is told on the window and the sign-up list reloads even when the student
    // left meanwhile.
    request({{QStringLiteral("id"), m_regiId}}, nullptr,
            outlivingReply(toastOnSuccess(toast, UpdateMyJobListNotification), [this](const ZRReply &reply) {
                hiddenProgress();
                goBackUnlessFailed(reply);
            }));
}

// ---- tips area, and the record the shared actions use

void MyJobPTDetailViewController::informAction()
{
    const int regiId = m_regiId;
    pushStoryboardScreen(QStringLiteral("ComplainJobViewController"), QStringLiteral("举报职位"),
                         [regiId](ViewController *complain) { complain->handOver("regiId", regiId); });
}

JobDetailScreen::JobFacts MyJobPTDetailViewController::jobFacts() const
{
    const ZRMyPtJobDetailInfo &d = m_detailInfo;
    return {QStringLiteral("detail"), m_jobId, d.jobName, d.pay, d.payUnit, d.qq, d.lat, d.lon, d.address};
}

} // namespace kelo
