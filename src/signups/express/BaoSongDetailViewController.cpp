#include "BaoSongDetailViewController.h"

#include "base/Storyboard.h"
#include "base/Notifications.h"
#include "client/ZRWebClientCombined.h"
#include "client/ZRWebClientEndpoints.h"
#include "db/LocalDicDataBaseManager.h"
#include "detail/JobDetailActions.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewFeedback.h"

#include <QPointer>

namespace kelo {

namespace {
constexpr int ExpressJobStatusOpen = 2;
}

BaoSongDetailViewController::BaoSongDetailViewController(QObject *parent) : SignUpJobScreen(2, parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("BaoSongDetailViewController")));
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
    loadDetail<ZRAllBaoSongDetailResponse>(&BaoSongDetailViewController::getAllBaoSongDetailInfo,
                                           ZRWebClient::getAllBaoSongDetailWithParams, params,
                                           [this](const ZRAllBaoSongDetailInfo &info) { showDetail(info); });
}

BaoSongDetailFields BaoSongDetailViewController::fieldsOf(const ZRBaoSongDetailInfo &d)
{
    return baoSongDetailFields(d, d.payunit);
}

void BaoSongDetailViewController::showDetail(const ZRAllBaoSongDetailInfo &info)
{
    m_detailInfo = info.detail;
    m_loaded = true;
    setCollectSelected(info.isFavor == 1);
    JobDetailActions::fillStrip(jobListScrollView(), info.similarJobs);
    const BaoSongDetailFields f = fieldsOf(m_detailInfo);
    m_rowTexts = BaoSongDetailTexts::rowTexts(f, BaoSongDetailInfoCell::FCodeInline);
    emit detailChanged();
}

// ---- table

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
            return BaoSongDetailTexts::workTimeRowHeight(f, screenWidth());
        case 1:
            return BaoSongDetailTexts::addressRowHeight(f, screenWidth());
        case 2:
            return BaoSongDetailTexts::descriptionRowHeight(f, screenWidth());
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
    // A sign-up the server took is told on the window and the lists reload even when the student
    // left meanwhile.
    ZRWebClient::registerBaoSongJobWithParams(
        params, nullptr,
        outlivingReply(toastOnSuccess(QStringLiteral("报名成功"), UpdateBaoSongJobListNotification),
                       [this](const ZRReply &reply) {
                           hiddenProgress();
                           goBackUnlessFailed(reply, [this](const ZRReply &failure) {
                               QPointer<BaoSongDetailViewController> self(this);
                               handleActionError(failure, [self] {
                                   if (self)
                                       self->registerAction();
                               });
                           });
                       }));
}

void BaoSongDetailViewController::handleActionError(const ZRReply &reply, std::function<void()> retry)
{
    handleErrorWithErrorResponse(reply);
    // The error rule dropped the login without a word; the student logs in again and the tap
    // goes on from there, as for a guest. Not over a screen the student opened meanwhile: there
    // the login is dropped as after back.
    if (JobDetailActions::isSessionLost(reply.code()) && !ProjectUtil::isLoggedIn() && isInWindow())
        jumpToLoginAndSuccessAction(std::move(retry));
}

// ---- favourite

void BaoSongDetailViewController::favoriteFailed(const ZRReply &reply)
{
    handleErrorWithErrorResponse(reply);
    // The error rule dropped the login: the tap goes on as a guest's does, through the login and
    // the re-check of the account that logs in, so a job it already holds is not added twice.
    if (JobDetailActions::isSessionLost(reply.code()) && !ProjectUtil::isLoggedIn() && isInWindow())
        collectJobAction();
}

// ---- the record the shared actions use

JobDetailScreen::JobFacts BaoSongDetailViewController::jobFacts() const
{
    const ZRBaoSongDetailInfo &d = m_detailInfo;
    return {QStringLiteral("expressDetail"), d.jobId, d.jobName, d.postMoney, d.payunit,
            d.qq, d.lat, d.lon, d.address};
}

} // namespace kelo
