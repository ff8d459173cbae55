#include "JobDetailViewController.h"

#include "JobDetailActions.h"
#include "JobListPaging.h"
#include "base/LoginScreen.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/ResumeEditorScreen.h"
#include "base/Storyboard.h"
#include "client/ZRWebClientCombined.h"
#include "client/ZRWebClientEndpoints.h"
#include "db/LocalDicDataBaseManager.h"
#include "db/ZRCitySchoolDataManager.h"
#include "launch/PlatformClients.h"
#include "launch/ServiceKeys.h"
#include "map/MapPlace.h"
#include "base/PlatformServices.h"
#include "store/ProjectUtilStore.h"
#include "widgets/SharePanelViewController.h"
#include "widgets/ViewFeedback.h"
#include "widgets/ViewHelpers.h"

#include <QJsonArray>
#include <QMetaMethod>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace kelo {

using ProjectUtil::StyledText;

namespace {
QString dictName(int type, int id)
{
    return LocalDicDataBaseManager::getNameWithType(type, id);
}

using JobDetailActions::hand;
} // namespace

JobDetailViewController::JobDetailViewController(QObject *parent)
    : ModelViewController(parent), m_loadingView(new MyLoadingView(this)),
      m_jobListScrollView(new JobListScrollView(this))
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("JobDetailViewController")));
    m_jobListScrollView->jobListScrollViewDidSelected([this](int index) { jobListScrollViewDidSelected(index); });
}

void JobDetailViewController::setJobId(int jobId)
{
    if (m_jobId == jobId)
        return;
    m_jobId = jobId;
    emit jobIdChanged();
}

void JobDetailViewController::setScreenWidth(qreal width)
{
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    emit screenWidthChanged();
}

QString JobDetailViewController::customerServicePhone()
{
    return ServiceKeys::load().customerServicePhone;
}

void JobDetailViewController::layoutSubViews()
{
    m_bottomViewHidden = true;
}

void JobDetailViewController::firstLoad()
{
    getAllJobDetailInfo();
}

// ---- loading

void JobDetailViewController::getAllJobDetailInfo()
{
    QVariantMap params{{QStringLiteral("jobId"), m_jobId}, {QStringLiteral("type"), 1}};
    if (const auto stu = ProjectUtil::getLoginStuInfo())
        params.insert(QStringLiteral("stuId"), stu->id);
    QPointer<JobDetailViewController> self(this);
    JobDetailActions::loadDetail(
        this, m_loadingView, m_loadSerial, ZRWebClient::getAllJobDetailWithParams, params,
        [this](const ZRReply &reply) {
            const auto *all = reply.as<ZRAllJobDetailResponse>();
            if (all)
                showDetail(all->data);
            return all != nullptr;
        },
        [self] {
            if (self)
                self->getAllJobDetailInfo();
        });
}

void JobDetailViewController::showDetail(const ZRAllJobDetailInfo &info)
{
    m_detailInfo = info.detail;
    m_loaded = true;
    m_bottomViewHidden = false;
    setCollectSelected(info.isFavor == 1);
    JobDetailActions::fillStrip(m_jobListScrollView, info.similarJobs);
    rebuildRowTexts();
    emit detailChanged();
}

void JobDetailViewController::setCollectSelected(bool selected)
{
    m_topCollectSelected = selected;
    m_bottomCollectSelected = selected;
    emit collectChanged();
}

// ---- table

int JobDetailViewController::numberOfSections() const
{
    if (!m_loaded)
        return 0;
    return m_jobListScrollView->count() > 0 ? 3 : 2;
}

int JobDetailViewController::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return section == 1 ? 5 : 1;
}

qreal JobDetailViewController::heightForRow(int section, int row) const
{
    const QFont font = ViewHelpers::appFont(13);
    switch (section) {
    case 0:
        return 60;
    case 1:
        switch (row) {
        case 1:
            return 60 + ProjectUtil::getAddHeightWithStrArr(
                            {QVariant::fromValue(ProjectUtil::getAddressAttStrWithAddress(m_detailInfo.address))},
                            font, 17, m_screenWidth - 60);
        case 0:
            return 57 + ProjectUtil::getAddHeightWithStrArr({QVariant::fromValue(getWorkTimeStr())}, font, 17,
                                                            m_screenWidth - 20);
        case 2:
            return 57 + ProjectUtil::getAddHeightWithStrArr({QVariant::fromValue(getWorkDescription())}, font, 17,
                                                            m_screenWidth - 20);
        case 4:
            return 57 + ProjectUtil::getAddHeightWithStrArr({m_detailInfo.corpName}, font, 17, m_screenWidth - 20);
        default:
            return 57;
        }
    case 2:
        return 150;
    default:
        return 0;
    }
}

void JobDetailViewController::didSelectRow(int section, int row)
{
    if (!m_loaded || section != 1 || row != 4)
        return;
    const int corpId = m_detailInfo.corpId;
    pushStoryboardScreen(QStringLiteral("CorpDetailViewController"), QStringLiteral("商家信息"),
                         [corpId](ViewController *corp) { hand(corp, "setCorpId", "corpId", corpId); });
}

// ---- texts

QString JobDetailViewController::trimTrailingLineBreaks(const QString &text)
{
    QString trimmed = text;
    for (int i = 0; i < 2 && !trimmed.isEmpty(); ++i) {
        const QChar last = trimmed.back();
        if (last != QLatin1Char('\n') && last != QLatin1Char('\r'))
            break;
        trimmed.chop(1);
    }
    return trimmed;
}

StyledText JobDetailViewController::getWorkTimeStr() const
{
    const QString format = QStringLiteral("MM.dd");
    const QString info = QStringLiteral("%1~%2").arg(ProjectUtil::changeToDateWithSp(m_detailInfo.startTime, format),
                                                     ProjectUtil::changeToDateWithSp(m_detailInfo.endTime, format));
    return ProjectUtil::getJobDateAttStrWithInfoArr(
        {QVariantMap{{QStringLiteral("title"), QStringLiteral("工作日期  ")}, {QStringLiteral("info"), info}}});
}

StyledText JobDetailViewController::getWorkDescription() const
{
    const ZRJobDetailInfo &d = m_detailInfo;
    const QString conditions = ProjectUtil::getConditionsStrWithSex(d.sex, d.grade, d.height, d.minAge, d.maxAge);
    const QString settle = dictName(LocalDicDataBaseManager::LocalDicTypeJobSettleType, d.jobsettletypeId);
    auto item = [](const QString &title, const QString &info) {
        return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("info"), info}};
    };
    return ProjectUtil::getJobDescriptionWithInfoArr({item(QStringLiteral("招聘条件"), conditions),
                                                      item(QStringLiteral("工作内容"),
                                                           trimTrailingLineBreaks(d.workContent)),
                                                      item(QStringLiteral("结算方式"), settle)});
}

StyledText JobDetailViewController::salaryText() const
{
    return ProjectUtil::getPayAttStrWithJobPay(m_detailInfo.pay, m_detailInfo.payUnit);
}

QString JobDetailViewController::areaName() const
{
    if (m_detailInfo.areaId == 0)
        return QStringLiteral("全城");
    return ZRCitySchoolDataManager::getCityNameWithType(3, m_detailInfo.areaId);
}

int JobDetailViewController::remainingCount() const
{
    return qMax(0, m_detailInfo.count - m_detailInfo.regiNum);
}

StyledText JobDetailViewController::bottomInfoText() const
{
    return ProjectUtil::getJobInfoAttStrWithItemArr(
        {QVariantMap{{QStringLiteral("image"), QStringLiteral("home_job_qy")}, {QStringLiteral("title"), areaName()}},
         QVariantMap{{QStringLiteral("image"), QStringLiteral("home_job_syrs")},
                     {QStringLiteral("title"), QStringLiteral("还剩余%1人").arg(remainingCount())}}});
}

StyledText JobDetailViewController::phoneText() const
{
    StyledText text;
    text.append(QStringLiteral("联系电话  "), 13, QColor(133, 133, 133));
    text.append(QStringLiteral("报名后可见"), 13, QColor(0, 0, 0));
    return text;
}

void JobDetailViewController::rebuildRowTexts()
{
    m_rowTexts = QVariantMap{
        {QStringLiteral("name"), m_detailInfo.name},
        {QStringLiteral("salary"), salaryText().richText()},
        {QStringLiteral("bottomInfo"), bottomInfoText().richText()},
        {QStringLiteral("workTime"), getWorkTimeStr().richText()},
        {QStringLiteral("address"), ProjectUtil::getAddressAttStrWithAddress(m_detailInfo.address).richText()},
        {QStringLiteral("description"), getWorkDescription().richText()},
        {QStringLiteral("phone"), phoneText().richText()},
        {QStringLiteral("corpName"), m_detailInfo.corpName},
    };
}

// ---- sign-up

void JobDetailViewController::reportJobAction()
{
    QPointer<JobDetailViewController> self(this);
    if (JobDetailActions::passSignUpGates(this, kResumeAlertTag, [self] {
            if (self)
                self->reportJobAction();
        }))
        signUp();
}

void JobDetailViewController::openResumeEditor()
{
    QPointer<JobDetailViewController> self(this);
    JobDetailActions::openResumeEditor(this, [self] {
        if (self)
            self->reportJobAction();
    });
}

void JobDetailViewController::signUp()
{
    makeProgress(QStringLiteral("报名中..."));
    ZRWebClient::registerJobWithParams({{QStringLiteral("jobId"), m_jobId}}, this, [this](const ZRReply &reply) {
        hiddenProgress();
        if (reply.code() != ZRCodeSuccess) {
            handleErrorWithErrorResponse(reply);
            return;
        }
        ViewFeedback::window()->makeToast(QStringLiteral("报名成功"));
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
        NotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(UpdateJobListNotification));
    });
}

// ---- favourite

void JobDetailViewController::collectJobAction()
{
    QPointer<JobDetailViewController> self(this);
    if (!ProjectUtil::isLoggedIn()) {
        // After the login the job may already be a favourite of that account: ask first, so the
        // add is never sent twice.
        jumpToLoginAndSuccessAction([self] {
            if (!self)
                return;
            JobDetailActions::recheckFavoriteAfterLogin(
                self, self->m_jobId, 1, [self] { self->setCollectSelected(true); },
                [self] { self->sendAddFavorite(); });
        });
        return;
    }
    if (!m_topCollectSelected) {
        sendAddFavorite();
        return;
    }
    const auto stu = ProjectUtil::getLoginStuInfo();
    const QVariantMap params{
        {QStringLiteral("ids"), JobDetailActions::favoriteIdsJson({{1, m_jobId}})},
        {QStringLiteral("stuId"), stu ? stu->id : 0},
        {QStringLiteral("type"), 1}};
    makeProgress(QStringLiteral("取消中..."));
    ZRWebClient::deleteFavoriteJobWithParams(params, this, [this](const ZRReply &reply) {
        hiddenProgress();
        if (reply.code() != ZRCodeSuccess) {
            handleErrorWithErrorResponse(reply);
            return;
        }
        setCollectSelected(false);
        makeToast(QStringLiteral("取消收藏成功"));
    });
}

void JobDetailViewController::sendAddFavorite()
{
    const auto stu = ProjectUtil::getLoginStuInfo();
    makeProgress(QStringLiteral("收藏中..."));
    ZRWebClient::addFavoriteJobWithParams(
        {{QStringLiteral("jobId"), m_jobId}, {QStringLiteral("stuId"), stu ? stu->id : 0}, {QStringLiteral("type"), 1}},
        this, [this](const ZRReply &reply) {
            hiddenProgress();
            if (reply.code() != ZRCodeSuccess) {
                handleErrorWithErrorResponse(reply);
                return;
            }
            setCollectSelected(true);
            makeToast(QStringLiteral("收藏成功"));
        });
}

// ---- share

QString JobDetailViewController::shareLink() const
{
    return JobDetailActions::jobShareLink(QStringLiteral("detail"), m_detailInfo.id);
}

void JobDetailViewController::shareJobAction()
{
    if (m_loaded)
        JobDetailActions::shareJob(this, shareLink(), m_detailInfo.name, m_detailInfo.pay, m_detailInfo.payUnit);
}

// ---- contact, route, similar jobs

void JobDetailViewController::qqBtnAction()
{
    JobDetailActions::openQQChat(this, m_detailInfo.qq);
}

void JobDetailViewController::phoneBtnAction()
{
    JobDetailActions::callCustomerService(this);
}

void JobDetailViewController::routePlanAction()
{
    if (!m_loaded)
        return;
    JobDetailActions::openRoutePlan(this, m_detailInfo.lat, m_detailInfo.lon, m_detailInfo.address);
}

void JobDetailViewController::jobListScrollViewDidSelected(int index)
{
    JobDetailActions::openSimilarJobAt(this, m_jobListScrollView, index);
}

} // namespace kelo
