#pragma once
// "职位详情" of one part-time sign-up: the job's head, its shifts with their statuses, the
// address with a transit route, conditions and content, the employer's phone and name, similar
// jobs, the tips area (report, QQ, customer service) and, by the status the list handed over, the
// bar to cancel ("取消") or to refuse or sign ("拒绝" / "签约"). A successful action tells the
// sign-up list to reload, then pops. MyJobPTDetailViewController.qml lays it out.
#include "detail/JobDetailScreen.h"
#include "records/ZRAllMyJobDetailResponse.h"
#include "text/ProjectUtilText.h"

#include <QStringList>
#include <QVariantMap>

namespace kelo {

class MyJobPTDetailViewController : public JobDetailScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(MyJobPTDetailController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int regiId READ regiId WRITE setRegiId NOTIFY idsChanged)
    Q_PROPERTY(int status READ status WRITE setStatus NOTIFY idsChanged)
    Q_PROPERTY(int jobId READ jobId WRITE setJobId NOTIFY idsChanged)
    Q_PROPERTY(QVariantMap rowTexts READ rowTexts NOTIFY detailChanged)
    // The bar's buttons, left to right ([] without a bar): "取消", or "拒绝" and "签约".
    Q_PROPERTY(QStringList footButtons READ footButtons NOTIFY detailChanged)
public:
    static constexpr int kCancelAlertTag = 101;
    static constexpr int kRefuseAlertTag = 102;
    static constexpr int kFootViewTag = 1000;

    Q_INVOKABLE explicit MyJobPTDetailViewController(QObject *parent = nullptr);

    int regiId() const { return m_regiId; }
    void setRegiId(int id);
    int status() const { return m_status; }
    void setStatus(int status);
    int jobId() const { return m_jobId; }
    void setJobId(int id);

    Q_INVOKABLE void getAllMyJobDetailInfo();
    const ZRMyPtJobDetailInfo &detailInfo() const { return m_detailInfo; }

    int numberOfRowsInSection(int section) const override;
    qreal heightForRow(int section, int row) const override;
    Q_INVOKABLE void didSelectRow(int section, int row);

    ProjectUtil::StyledText getWorkTimeStr() const;
    ProjectUtil::StyledText getWorkDescription() const;
    QVariantMap rowTexts() const { return m_rowTexts; }
    QStringList footButtons() const { return m_footButtons; }

    // The action bar by the handed-over status (built after every successful load).
    void creatFootView();
    Q_INVOKABLE void footButtonAction(int index);
    Q_INVOKABLE void cancelAction();
    Q_INVOKABLE void refuseAction();
    Q_INVOKABLE void confirmAction();
    Q_INVOKABLE void informAction();

signals:
    void idsChanged();

protected:
    void firstLoad() override;
    JobFacts jobFacts() const override;

private:
    enum class Action { Cancel, Refuse, Confirm };
    void send(Action action);
    void rebuildRowTexts();

    int m_regiId = 0;
    int m_status = 0;
    int m_jobId = 0;
    ZRMyPtJobDetailInfo m_detailInfo;
    QVariantMap m_rowTexts;
    QStringList m_footButtons;
};

} // namespace kelo
