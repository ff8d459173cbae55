/*
 * Runs the part-time job detail. firstLoad asks for the job, and showDetail stores the record,
 * marks the screen loaded, sets the favourite state, fills the strip and rebuilds the row texts
 * before detailChanged, which also recomputes the row heights. heightForRow measures the same
 * styled texts that rebuildRowTexts renders, so the two must stay in step. Sign-up first passes
 * the gates in JobDetailActions and then posts the registration.
 */
#include "JobDetailViewController.h"

#include "base/Notifications.h"
#include "base/Storyboard.h"
#include "client/ZRWebClientCombined.h"
#include "client/ZRWebClientEndpoints.h"
#include "db/LocalDicDataBaseManager.h"
#include "db/ZRCitySchoolDataManager.h"
#include "launch/ServiceKeys.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewHelpers.h"

#include <QPointer>

namespace kelo {

using ProjectUtil::StyledText;

namespace {
QString dictName(int type, int id)
{
    return LocalDicDataBaseManager::getNameWithType(type, id);
}
} // namespace

JobDetailViewController::JobDetailViewController(QObject *parent) : SignUpJobScreen(1, parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("JobDetailViewController")));
}

QString JobDetailViewController::customerServicePhone()
{
    return ServiceKeys::load().customerServicePhone;
}

void JobDetailViewController::firstLoad()
{
    getAllJobDetailInfo();
}

// ---- loading

void JobDetailViewController::getAllJobDetailInfo()
{
    // type 1 marks a part-time job here; stuId is added only when a student is logged in.
    QVariantMap params{{QStringLiteral("jobId"), m_jobId}, {QStringLiteral("type"), 1}};
    if (const auto stu = ProjectUtil::getLoginStuInfo())
        params.insert(QStringLiteral("stuId"), stu->id);
    // The method itself is handed to loadDetail together with the endpoint and the success handler
    // that stores the record.
    loadDetail<ZRAllJobDetailResponse>(&JobDetailViewController::getAllJobDetailInfo,
                                       ZRWebClient::getAllJobDetailWithParams, params,
                                       [this](const ZRAllJobDetailInfo &info) { showDetail(info); });
}

void JobDetailViewController::showDetail(const ZRAllJobDetailInfo &info)
{
    m_detailInfo = info.detail;
    // m_loaded is set before detailChanged, so numberOfSections, the bottom bar and the actions
    // already see a loaded screen when listeners run.
    m_loaded = true;
    setCollectSelected(info.isFavor == 1);
    // The strip is filled before detailChanged, so the height pass triggered by that signal
    // already counts the similar-jobs section when it has cards.
    JobDetailActions::fillStrip(jobListScrollView(), info.similarJobs);
    rebuildRowTexts();
    emit detailChanged();
}

// ---- table

int JobDetailViewController::numberOfRowsInSection(int section) const
{
    // Sections out of range have no rows, and before the load that means every section. Section 1
    // holds the five detail rows; the head and the strip hold one each.
    if (section < 0 || section >= numberOfSections())
        return 0;
    return section == 1 ? 5 : 1;
}

qreal JobDetailViewController::heightForRow(int section, int row) const
{
    // The 13-point font matches the size the row texts are drawn in, so measured and drawn wraps
    // agree.
    const QFont font = ViewHelpers::appFont(13);
    switch (section) {
    case 0:
        return 60;
    case 1:
        switch (row) {
        // The address row wraps in a width 40 narrower than the other rows and starts from a base
        // of 60. On a 375-wide screen, the address wraps within 315 and the others within 355.
        case 1:
            return 60 + ProjectUtil::getAddHeightWithStrArr(
                            {QVariant::fromValue(ProjectUtil::getAddressAttStrWithAddress(m_detailInfo.address))},
                            font, 17, screenWidth() - 60);
        case 0:
            return 57 + ProjectUtil::getAddHeightWithStrArr({QVariant::fromValue(getWorkTimeStr())}, font, 17,
                                                            screenWidth() - 20);
        case 2:
            return 57 + ProjectUtil::getAddHeightWithStrArr({QVariant::fromValue(getWorkDescription())}, font, 17,
                                                            screenWidth() - 20);
        case 4:
            return 57 + ProjectUtil::getAddHeightWithStrArr({m_detailInfo.corpName}, font, 17,
                                                            screenWidth() - 20);
        // Row 3, the telephone row, keeps the bare base of 57, because its text is a fixed single
        // line.
        default:
            return 57;
        }
    case 2:
        // The strip section is 150 high: the strip's offset of 30 plus its height of 120.
        return 150;
    default:
        return 0;
    }
}

void JobDetailViewController::didSelectRow(int section, int row)
{
    // Only the publisher row (section 1, row 4) reacts, and only after the load, when corpId holds
    // the record's value.
    if (!m_loaded || section != 1 || row != 4)
        return;
    // The id is copied, so the setup lambda for the pushed screen does not capture this screen.
    const int corpId = m_detailInfo.corpId;
    pushStoryboardScreen(QStringLiteral("CorpDetailViewController"), QStringLiteral("商家信息"),
                         [corpId](ViewController *corp) { corp->handOver("corpId", corpId); });
}

// ---- texts

StyledText JobDetailViewController::getWorkTimeStr() const
{
    const QString format = QStringLiteral("MM.dd");
    // Both ends use the MM.dd format, so the line reads like "03.01~03.15".
    const QString info = QStringLiteral("%1~%2").arg(ProjectUtil::changeToDateWithSp(m_detailInfo.startTime, format),
                                                     ProjectUtil::changeToDateWithSp(m_detailInfo.endTime, format));
    return ProjectUtil::getJobDateAttStrWithInfoArr(
        {QVariantMap{{QStringLiteral("title"), QStringLiteral("工作日期  ")}, {QStringLiteral("info"), info}}});
}

StyledText JobDetailViewController::getWorkDescription() const
{
    const ZRJobDetailInfo &d = m_detailInfo;
    const QString conditions = ProjectUtil::getConditionsStrWithSex(d.sex, d.grade, d.height, d.minAge, d.maxAge);
    // The settlement type is shown by its name from the local dictionary, looked up by the
    // record's id.
    const QString settle = dictName(LocalDicDataBaseManager::LocalDicTypeJobSettleType, d.jobsettletypeId);
    auto item = [](const QString &title, const QString &info) {
        return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("info"), info}};
    };
    return ProjectUtil::getJobDescriptionWithInfoArr({item(QStringLiteral("招聘条件"), conditions),
                                                      item(QStringLiteral("工作内容"),
                                                           ProjectUtil::trimWorkContent(d.workContent)),
                                                      item(QStringLiteral("结算方式"), settle)});
}

StyledText JobDetailViewController::salaryText() const
{
    return ProjectUtil::getPayAttStrWithJobPay(m_detailInfo.pay, m_detailInfo.payUnit);
}

QString JobDetailViewController::areaName() const
{
    // An areaId of 0 means the job covers the whole city, so no district lookup is made.
    if (m_detailInfo.areaId == 0)
        return QStringLiteral("全城");
    return ZRCitySchoolDataManager::getCityNameWithType(3, m_detailInfo.areaId);
}

int JobDetailViewController::remainingCount() const
{
    return ProjectUtil::remainingPlaces(m_detailInfo.count, m_detailInfo.regiNum);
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
    // The number itself is never shown on this screen: a grey title is followed by a black notice.
    text.append(QStringLiteral("联系电话  "), 13, QColor(133, 133, 133));
    text.append(QStringLiteral("报名后可见"), 13, QColor(0, 0, 0));
    return text;
}

void JobDetailViewController::rebuildRowTexts()
{
    // The keys must match the rowTexts names the QML reads; rich texts are stored as HTML, while
    // name and corpName stay plain.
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
    // The gate callback re-enters reportJobAction so the gates are checked again. The QPointer
    // drops that retry if the screen has been destroyed meanwhile. When passSignUpGates returns
    // true, sign-up proceeds at once.
    QPointer<JobDetailViewController> self(this);
    if (JobDetailActions::passSignUpGates(this, kResumeAlertTag, [self] {
            if (self)
                self->reportJobAction();
        }))
        signUp();
}

void JobDetailViewController::signUp()
{
    // The progress indicator shows until the reply handler hides it.
    makeProgress(QStringLiteral("报名中..."));
    // A sign-up the server took is told on the window and the lists reload even when the student
    // left meanwhile.
    ZRWebClient::registerJobWithParams({{QStringLiteral("jobId"), m_jobId}}, nullptr,
                                       outlivingReply(toastOnSuccess(QStringLiteral("报名成功"),
                                                                     UpdateJobListNotification),
                                                      [this](const ZRReply &reply) {
                                                          // Progress is hidden on every reply, before
                                                          // goBackUnlessFailed looks at the reply.
                                                          hiddenProgress();
                                                          goBackUnlessFailed(reply);
                                                      }));
}

// ---- the record the shared actions use

JobDetailScreen::JobFacts JobDetailViewController::jobFacts() const
{
    const ZRJobDetailInfo &d = m_detailInfo;
    // "detail" is the share page for a part-time job. The values follow JobFacts' declaration
    // order, so reordering that struct would misplace them.
    return {QStringLiteral("detail"), d.id, d.name, d.pay, d.payUnit, d.qq, d.lat, d.lon, d.address};
}

} // namespace kelo
