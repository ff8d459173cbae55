#include "LeaderRollCallViewController.h"

#include "base/Storyboard.h"
#include "client/ZRWebClientEndpoints.h"
#include "db/LocalDicDataBaseManager.h"
#include "text/ProjectUtilText.h"
#include "detail/JobDetailActions.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewHelpers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace kelo {

namespace {
// A member of type 2 is an assistant; any other type a student.
constexpr int RollCallMemberAssistant = 2;
} // namespace

LeaderRollCallViewController::LeaderRollCallViewController(QObject *parent)
    : ModelViewController(parent), m_loadingView(new MyLoadingView(this)), m_rollNameView(new RollCallNameView(this))
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Signups"), QStringLiteral("LeaderRollCallViewController")));
}

void LeaderRollCallViewController::setJobId(int jobId)
{
    if (m_jobId == jobId)
        return;
    m_jobId = jobId;
    emit jobIdChanged();
}

void LeaderRollCallViewController::setScreenWidth(qreal width)
{
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    emit rowsChanged();
}

void LeaderRollCallViewController::firstLoad()
{
    getRollCallInfo();
}

void LeaderRollCallViewController::getRollCallInfo()
{
    QPointer<LeaderRollCallViewController> self(this);
    auto reload = [self] {
        if (self)
            self->getRollCallInfo();
    };
    const auto stu = ProjectUtil::getLoginStuInfo();
    if (!stu) {
        // The login went away elsewhere: nothing goes out with an empty id.
        showSessionLostOverlay(m_loadingView, reload);
        return;
    }
    m_loadingView->hidden();
    const int serial = ++m_loadSerial;
    const QVariantMap params{{QStringLiteral("stuId"), stu->id}, {QStringLiteral("jobId"), m_jobId}};
    ZRWebClient::getRollCallInfoWithParams(params, this, [this, serial, reload](const ZRReply &reply) {
        if (serial != m_loadSerial)
            return;
        const auto *response = reply.as<ZRRollCallResponse>();
        if (response && reply.code() == ZRCodeSuccess) {
            showInfo(response->data);
            return;
        }
        // An empty sheet would read as a job without members: say what went wrong instead.
        if (!handleSessionLost(reply, m_loadingView, reload))
            m_loadingView->showHandleReloadAction(reload);
    });
}

void LeaderRollCallViewController::showInfo(const ZRRollCallInfo &d)
{
    using ProjectUtil::changeToDateWithSp;
    const QString unit = LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeJobPayUnit, d.payunit);
    const QString hm = QStringLiteral("HH:mm");
    auto row = [](const QString &title, const QString &info) {
        return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("info"), info}};
    };
    m_dataArr = {row(QStringLiteral("商家名称"), d.corpName),
                 row(QStringLiteral("职位名称"), d.jobName),
                 row(QStringLiteral("薪   资"), QString::number(d.pay) + unit),
                 row(QStringLiteral("工作日期"), changeToDateWithSp(d.jobDate, QStringLiteral("yyyy.MM.dd"))),
                 row(QStringLiteral("工作时间"),
                     QStringLiteral("%1~%2").arg(changeToDateWithSp(d.jobStartHM, hm), changeToDateWithSp(d.jobEndHM, hm))),
                 row(QStringLiteral("工作地点"), d.address)};
    emit rowsChanged();
    m_rollNameView->setItemArr(d.call + d.unCall);
}

qreal LeaderRollCallViewController::heightForRow(int row) const
{
    if (row != 5 || row >= m_dataArr.size())
        return 44;
    // Measured as shown, title included: the address alone would leave its last line out.
    return 44 + ProjectUtil::getAddHeightWithStrArr({rowText(row)}, ViewHelpers::appFont(14), 44, m_screenWidth - 30);
}

QString LeaderRollCallViewController::rowText(int row) const
{
    const QVariantMap entry = m_dataArr.at(row).toMap();
    return QStringLiteral("%1:   %2").arg(entry.value(QStringLiteral("title")).toString(),
                                         entry.value(QStringLiteral("info")).toString());
}

QVariantList LeaderRollCallViewController::rows() const
{
    QVariantList list;
    for (int i = 0; i < m_dataArr.size(); ++i) {
        QVariantMap row = m_dataArr.at(i).toMap();
        row.insert(QStringLiteral("text"), rowText(i));
        row.insert(QStringLiteral("height"), heightForRow(i));
        list.append(row);
    }
    return list;
}

QString LeaderRollCallViewController::rollCallData(int leaderId, int jobId, const QList<ZRRollCallStuInfo> &selected)
{
    QStringList students;
    QStringList assistants;
    for (const ZRRollCallStuInfo &member : selected) {
        QStringList &list = member.type == RollCallMemberAssistant ? assistants : students;
        const QString id = QString::number(member.id);
        if (!list.contains(id))
            list.append(id);
    }
    const QJsonObject data{{QStringLiteral("leaderId"), leaderId},
                           {QStringLiteral("jobId"), jobId},
                           {QStringLiteral("stuIds"), students.join(QLatin1Char(','))},
                           {QStringLiteral("assistIds"), assistants.join(QLatin1Char(','))}};
    return QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Indented));
}

void LeaderRollCallViewController::applyAction()
{
    const QList<ZRRollCallStuInfo> selected = m_rollNameView->selectedArr();
    if (selected.isEmpty()) {
        makeToast(QStringLiteral("请至少选择一个人"));
        return;
    }
    const auto stu = ProjectUtil::getLoginStuInfo();
    if (!stu) {
        QPointer<LeaderRollCallViewController> self(this);
        jumpToLoginAndSuccessAction([self] {
            if (self)
                self->applyAction();
        });
        return;
    }
    makeProgress(QStringLiteral("点名中..."));
    const QVariantMap params{{QStringLiteral("data"), rollCallData(stu->id, m_jobId, selected)}};
    // A roll call the server took is told on the window even when the student left meanwhile.
    ZRWebClient::rollCallWithParams(params, nullptr,
                                    outlivingReply(toastOnSuccess(QStringLiteral("点名成功")),
                                                   [this](const ZRReply &reply) {
                                                       hiddenProgress();
                                                       goBackUnlessFailed(reply);
                                                   }));
}

} // namespace kelo
