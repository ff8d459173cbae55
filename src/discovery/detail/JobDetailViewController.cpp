#include "JobDetailViewController.h"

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

// Sets a value on a screen opened by identifier: through its setter when it has one, else as a
// property of that name.
void hand(ViewController *screen, const char *setter, const char *property, const QVariant &value)
{
    const QMetaObject *meta = screen->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() == setter && method.parameterCount() == 1
            && method.parameterMetaType(0) == value.metaType()) {
            method.invoke(screen, Qt::DirectConnection,
                          QGenericArgument(method.parameterTypeName(0).constData(), value.constData()));
            return;
        }
    }
    screen->setProperty(property, value);
}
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
    m_loadingView->showWithLoadingStatus(MyLoadingView::LoadingStatusLoading);
    QVariantMap params{{QStringLiteral("jobId"), m_jobId}, {QStringLiteral("type"), 1}};
    if (const auto stu = ProjectUtil::getLoginStuInfo())
        params.insert(QStringLiteral("stuId"), stu->id);
    const int serial = ++m_loadSerial;
    ZRWebClient::getAllJobDetailWithParams(params, this, [this, serial](const ZRReply &reply) {
        if (serial != m_loadSerial)
            return;
        m_loadingView->hidden();
        const auto *all = reply.as<ZRAllJobDetailResponse>();
        // Only the job itself counts; a failed favourite check or similar-jobs part stays silent.
        if (all && reply.has(QStringLiteral("detail"))) {
            showDetail(all->data);
            return;
        }
        QPointer<JobDetailViewController> self(this);
        m_loadingView->showHandleReloadAction([self] {
            if (self)
                self->getAllJobDetailInfo();
        });
    });
}

void JobDetailViewController::showDetail(const ZRAllJobDetailInfo &info)
{
    m_detailInfo = info.detail;
    m_loaded = true;
    m_bottomViewHidden = false;
    setCollectSelected(info.isFavor == 1);
    if (!info.similarJobs.isEmpty()) {
        QVariantList items;
        for (const ZRSimilarJobInfo &job : info.similarJobs)
            items.append(QVariant::fromValue(job));
        m_jobListScrollView->setItemArr(items);
    }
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
    if (!ProjectUtil::isLoggedIn()) {
        jumpToLoginAndSuccessAction([self] {
            if (self)
                self->reportJobAction();
        });
        return;
    }
    const auto stu = ProjectUtil::getLoginStuInfo();
    if (!stu || stu->isResume != 1) {
        showAlert(QStringLiteral("提示"), QStringLiteral("请完善简历后报名"),
                  {QStringLiteral("取消"), QStringLiteral("去完善")}, kResumeAlertTag, [self](int index) {
                      if (self && index == 1)
                          self->openResumeEditor();
                  });
        return;
    }
    signUp();
}

void JobDetailViewController::openResumeEditor()
{
    QPointer<JobDetailViewController> self(this);
    pushStoryboardScreen(resumeEditorIdentifier(), resumeEditorTitle(), [self](ViewController *editor) {
        if (auto *screen = dynamic_cast<ResumeEditorScreen *>(editor)) {
            screen->handleUpdateResumeSuccessBack([self] {
                if (self)
                    self->reportJobAction();
            });
        }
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
            const auto stu = ProjectUtil::getLoginStuInfo();
            if (!stu)
                return;
            self->makeProgress(QStringLiteral("收藏中..."));
            ZRWebClient::getJobIsFavoriteWithParams(
                {{QStringLiteral("jobId"), self->m_jobId}, {QStringLiteral("stuId"), stu->id},
                 {QStringLiteral("type"), 1}},
                self, [self](const ZRReply &reply) {
                    self->hiddenProgress();
                    const auto *r = reply.as<ZRNomalResponse>();
                    if (reply.code() == ZRCodeSuccess && r && r->data.toVariant().toInt() == 1) {
                        self->setCollectSelected(true);
                        return;
                    }
                    self->sendAddFavorite();
                });
        });
        return;
    }
    if (!m_topCollectSelected) {
        sendAddFavorite();
        return;
    }
    const auto stu = ProjectUtil::getLoginStuInfo();
    const QJsonArray ids{QJsonObject{{QStringLiteral("type"), 1}, {QStringLiteral("id"), m_jobId}}};
    const QVariantMap params{
        {QStringLiteral("ids"), QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Indented))},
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
    const QString base = dictName(LocalDicDataBaseManager::LocalDicTypeShareTitle, 1);
    const QString link = QStringLiteral("%1/wechat/#/detail/share/%2").arg(base).arg(m_detailInfo.id);
    // A link without a host would lead the friends nowhere.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    return link;
}

void JobDetailViewController::shareJobAction()
{
    if (!m_loaded)
        return;
    const QString link = shareLink();
    if (link.isEmpty()) {
        makeToast(QStringLiteral("暂时无法分享，请稍后再试"));
        return;
    }
    const ZRJobDetailInfo &d = m_detailInfo;
    const QString unit = dictName(LocalDicDataBaseManager::LocalDicTypeJobPayUnit, d.payUnit);
    const QString payText = QString::number(d.pay) + unit;

    ShareRequest request;
    request.appKey = ServiceKeys::load().appKey;
    request.shareText = payText;
    request.shareImage = QStringLiteral("app_logo");
    using P = SocialShareService::Platform;
    request.platforms = {P::QQ, P::WechatSession, P::WechatTimeline, P::Qzone, P::Sina};
    for (P p : {P::QQ, P::Qzone, P::WechatSession})
        request.contents.insert(p, ShareContent{link, d.name, QString(), QString()});
    request.contents.insert(P::WechatTimeline, ShareContent{link, d.name + QLatin1Char('\n') + payText, {}, {}});
    const QString sinaText = QStringLiteral("%1 \n%2(%3%4) %5")
                                 .arg(dictName(LocalDicDataBaseManager::LocalDicTypeShareTitle, 2), d.name,
                                      QString::number(d.pay), unit, link);
    const QString sinaImage = ProjectUtil::getWholeImageUrlWithResponseUrl(
        dictName(LocalDicDataBaseManager::LocalDicTypeShareTitle, 3));
    request.contents.insert(P::Sina, ShareContent{QString(), QString(), sinaText, sinaImage});
    SharePanelViewController::present(this, request, services::socialShare());
}

// ---- contact, route, similar jobs

void JobDetailViewController::qqBtnAction()
{
    switch (services::qqChat()->openChat(m_detailInfo.qq, services::linkOpener())) {
    case QQChatClient::NoNumber:
        makeToast(QStringLiteral("暂无客服QQ"));
        break;
    case QQChatClient::NotInstalled:
        makeToast(QStringLiteral("您还未安装QQ客户端"));
        break;
    case QQChatClient::Opened:
        break;
    }
}

void JobDetailViewController::phoneBtnAction()
{
    callWithPhoneNum(customerServicePhone());
}

void JobDetailViewController::routePlanAction()
{
    if (!m_loaded)
        return;
    MapPlace end;
    end.pt = QGeoCoordinate(m_detailInfo.lat, m_detailInfo.lon);
    end.address = m_detailInfo.address;
    pushStoryboardScreen(QStringLiteral("JobRoutePlanViewController"), QString(), [end](ViewController *route) {
        hand(route, "setEndLocation", "endLocation", QVariant::fromValue(end));
        hand(route, "setPlanType", "planType", 2);
    });
}

void JobDetailViewController::jobListScrollViewDidSelected(int index)
{
    const QVariantList items = m_jobListScrollView->itemArr();
    if (index < 0 || index >= items.size())
        return;
    const auto similar = items.at(index).value<ZRSimilarJobInfo>();
    ZRJobInfo job;
    job.id = similar.id;
    job.type = similar.type;
    JobListPaging::openJob(this, job, true);
}

} // namespace kelo
