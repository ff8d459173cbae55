#include "BaoSongDetailViewController.h"

#include "base/Storyboard.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "base/PlatformServices.h"
#include "launch/PlatformClients.h"
#include "client/ZRWebClientCombined.h"
#include "client/ZRWebClientEndpoints.h"
#include "db/LocalDicDataBaseManager.h"
#include "detail/JobDetailActions.h"
#include "detail/JobDetailViewController.h"
#include "store/ProjectUtilStore.h"
#include "widgets/SharePanelViewController.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>

namespace kelo {

namespace {
constexpr int ExpressJobStatusOpen = 2;
}

BaoSongDetailViewController::BaoSongDetailViewController(QObject *parent)
    : ModelViewController(parent), m_loadingView(new MyLoadingView(this)),
      m_jobListScrollView(new JobListScrollView(this))
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("BaoSongDetailViewController")));
    m_jobListScrollView->jobListScrollViewDidSelected([this](int index) { jobListScrollViewDidSelected(index); });
}

void BaoSongDetailViewController::setJobId(int jobId)
{
    if (m_jobId == jobId)
        return;
    m_jobId = jobId;
    emit jobIdChanged();
}

void BaoSongDetailViewController::setScreenWidth(qreal width)
{
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    emit screenWidthChanged();
}

void BaoSongDetailViewController::layoutSubViews()
{
    m_bottomViewHidden = true;
}

void BaoSongDetailViewController::firstLoad()
{
    getAllBaoSongDetailInfo();
}

// ---- loading

void BaoSongDetailViewController::getAllBaoSongDetailInfo()
{
    QVariantMap params{{QStringLiteral("jobId"), m_jobId}, {QStringLiteral("type"), 2}};
    if (const auto stu = ProjectUtil::getLoginStuInfo())
        params.insert(QStringLiteral("stuId"), stu->id);
    QPointer<BaoSongDetailViewController> self(this);
    JobDetailActions::loadDetail(
        this, m_loadingView, m_loadSerial, ZRWebClient::getAllBaoSongDetailWithParams, params,
        [this](const ZRReply &reply) {
            const auto *all = reply.as<ZRAllBaoSongDetailResponse>();
            if (all)
                showDetail(all->data);
            return all != nullptr;
        },
        [self] {
            if (self)
                self->getAllBaoSongDetailInfo();
        });
}

BaoSongDetailFields BaoSongDetailViewController::fieldsOf(const ZRBaoSongDetailInfo &d)
{
    return baoSongDetailFields(d, d.payunit);
}

void BaoSongDetailViewController::showDetail(const ZRAllBaoSongDetailInfo &info)
{
    m_detailInfo = info.detail;
    m_loaded = true;
    m_bottomViewHidden = false;
    setCollectSelected(info.isFavor == 1);
    JobDetailActions::fillStrip(m_jobListScrollView, info.similarJobs);
    const BaoSongDetailFields f = fieldsOf(m_detailInfo);
    m_rowTexts = BaoSongDetailTexts::rowTexts(f, BaoSongDetailInfoCell::FCodeInline);
    emit detailChanged();
}

void BaoSongDetailViewController::setCollectSelected(bool selected)
{
    if (m_collectSelected == selected)
        return;
    m_collectSelected = selected;
    emit collectChanged();
}

// ---- table

int BaoSongDetailViewController::numberOfSections() const
{
    if (!m_loaded)
        return 0;
    return m_jobListScrollView->count() > 0 ? 3 : 2;
}

int BaoSongDetailViewController::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return section == 1 ? 3 : 1;
}

qreal BaoSongDetailViewController::heightForRow(int section, int row) const
{
    const BaoSongDetailFields f = fieldsOf(m_detailInfo);
    switch (section) {
    case 0:
        return 150;
    case 1:
        switch (row) {
        case 0:
            return BaoSongDetailTexts::workTimeRowHeight(f, m_screenWidth);
        case 1:
            return BaoSongDetailTexts::addressRowHeight(f, m_screenWidth);
        case 2:
            return BaoSongDetailTexts::descriptionRowHeight(f, m_screenWidth);
        default:
            return 0;
        }
    case 2:
        return 155;
    default:
        return 0;
    }
}

// ---- the sign-up button

QString BaoSongDetailViewController::registerBtnTitle() const
{
    if (!m_loaded)
        return QString();
    return ProjectUtil::getBaoSongStatusStrWithStatus(m_detailInfo.status, m_detailInfo.oddNum);
}

bool BaoSongDetailViewController::isRegisterBtnEnabled() const
{
    return m_loaded && m_detailInfo.status == ExpressJobStatusOpen && m_detailInfo.oddNum >= 1;
}

QColor BaoSongDetailViewController::registerBtnColor() const
{
    return isRegisterBtnEnabled() ? QColor(254, 121, 30) : QColor(209, 209, 209);
}

// ---- sign-up

void BaoSongDetailViewController::registerAction()
{
    if (!isRegisterBtnEnabled())
        return;
    QPointer<BaoSongDetailViewController> self(this);
    if (!JobDetailActions::passSignUpGates(this, kResumeAlertTag, [self] {
            if (self)
                self->registerAction();
        }))
        return;
    if (m_detailInfo.isFCode == 1) {
        showFCodeAlert();
        return;
    }
    registBaosongJobWithFCode(QString());
}

void BaoSongDetailViewController::showFCodeAlert()
{
    QPointer<BaoSongDetailViewController> self(this);
    showTextAlert(QStringLiteral("请输入F码"), QString(), QStringLiteral("请输入F码"),
                  {QStringLiteral("取消"), QStringLiteral("确认")}, kFCodeAlertTag,
                  [self](int index, const QString &text) {
                      if (self)
                          self->fCodeAlertAnswered(index, text);
                  });
}

void BaoSongDetailViewController::fCodeAlertAnswered(int buttonIndex, const QString &fCode)
{
    if (buttonIndex != 1)
        return;
    // Sent as typed: whether a code is right is the server's to say.
    if (fCode.isEmpty()) {
        ViewFeedback::window()->makeToast(QStringLiteral("请输入F码"));
        return;
    }
    registBaosongJobWithFCode(fCode);
}

void BaoSongDetailViewController::registBaosongJobWithFCode(const QString &fCode)
{
    makeProgress(QStringLiteral("报名中..."));
    const QVariantMap params{{QStringLiteral("jobId"), m_jobId}, {QStringLiteral("fCode"), fCode}};
    ZRWebClient::registerBaoSongJobWithParams(params, this, [this](const ZRReply &reply) {
        hiddenProgress();
        if (reply.code() != ZRCodeSuccess) {
            QPointer<BaoSongDetailViewController> self(this);
            handleActionError(reply, [self] {
                if (self)
                    self->registerAction();
            });
            return;
        }
        ViewFeedback::window()->makeToast(QStringLiteral("报名成功"));
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
        NotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(UpdateBaoSongJobListNotification));
    });
}

void BaoSongDetailViewController::handleActionError(const ZRReply &reply, std::function<void()> retry)
{
    handleErrorWithErrorResponse(reply);
    // The error rule dropped the login without a word; the student logs in again and the tap
    // goes on from there, as for a guest.
    if (JobDetailActions::isSessionLost(reply.code()) && !ProjectUtil::isLoggedIn())
        jumpToLoginAndSuccessAction(std::move(retry));
}

// ---- favourite

void BaoSongDetailViewController::collectJobAction()
{
    QPointer<BaoSongDetailViewController> self(this);
    if (!ProjectUtil::isLoggedIn()) {
        // The job may already be a favourite of the account that logs in: ask first, so the add
        // is never sent twice.
        jumpToLoginAndSuccessAction([self] {
            if (!self)
                return;
            JobDetailActions::recheckFavoriteAfterLogin(
                self, self->m_jobId, 2, [self] { self->setCollectSelected(true); },
                [self] { self->sendAddFavorite(); });
        });
        return;
    }
    if (!m_collectSelected) {
        sendAddFavorite();
        return;
    }
    const auto stu = ProjectUtil::getLoginStuInfo();
    const QVariantMap params{{QStringLiteral("ids"), JobDetailActions::favoriteIdsJson({{2, m_jobId}})},
                             {QStringLiteral("stuId"), stu ? stu->id : 0},
                             {QStringLiteral("type"), 2}};
    makeProgress(QStringLiteral("取消中..."));
    ZRWebClient::deleteFavoriteJobWithParams(params, this, [this, self](const ZRReply &reply) {
        hiddenProgress();
        if (reply.code() != ZRCodeSuccess) {
            handleActionError(reply, [self] {
                if (self)
                    self->collectJobAction();
            });
            return;
        }
        setCollectSelected(false);
        makeToast(QStringLiteral("取消收藏成功"));
    });
}

void BaoSongDetailViewController::sendAddFavorite()
{
    const auto stu = ProjectUtil::getLoginStuInfo();
    makeProgress(QStringLiteral("收藏中..."));
    QPointer<BaoSongDetailViewController> self(this);
    ZRWebClient::addFavoriteJobWithParams(
        {{QStringLiteral("jobId"), m_jobId}, {QStringLiteral("stuId"), stu ? stu->id : 0}, {QStringLiteral("type"), 2}},
        this, [this, self](const ZRReply &reply) {
            hiddenProgress();
            if (reply.code() != ZRCodeSuccess) {
                handleActionError(reply, [self] {
                    if (self)
                        self->collectJobAction();
                });
                return;
            }
            setCollectSelected(true);
            makeToast(QStringLiteral("收藏成功"));
        });
}

// ---- share, contact, route, similar jobs

QString BaoSongDetailViewController::shareLink() const
{
    return JobDetailActions::jobShareLink(QStringLiteral("expressDetail"), m_detailInfo.jobId);
}

void BaoSongDetailViewController::shareJobAction()
{
    if (m_loaded)
        JobDetailActions::shareJob(this, shareLink(), m_detailInfo.jobName, m_detailInfo.postMoney, m_detailInfo.payunit);
}

void BaoSongDetailViewController::qqBtnAction()
{
    JobDetailActions::openQQChat(this, m_detailInfo.qq);
}

void BaoSongDetailViewController::phoneBtnAction()
{
    JobDetailActions::callCustomerService(this);
}

void BaoSongDetailViewController::routePlanAction()
{
    if (!m_loaded)
        return;
    JobDetailActions::openRoutePlan(this, m_detailInfo.lat, m_detailInfo.lon, m_detailInfo.address);
}

void BaoSongDetailViewController::jobListScrollViewDidSelected(int index)
{
    JobDetailActions::openSimilarJobAt(this, m_jobListScrollView, index);
}

} // namespace kelo
