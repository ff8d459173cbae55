#pragma once
// The job detail ("职位详情"): one part-time job with its head, dates, address, description,
// telephone and publisher rows, the similar-jobs strip, the contact buttons (QQ, telephone), the
// favourite buttons (bar and bottom bar, always alike), share and sign-up.
// It loads once (getAllJobDetailWithParams: jobId, type 1, stuId when logged in); a reply without
// its `detail` shows the failure overlay with a reload. JobDetailViewController.qml lays it out.
#include "JobDetailScreen.h"
#include "records/ZRAllJobDetailResponse.h"
#include "text/ProjectUtilText.h"

#include <QVariantMap>

namespace kelo {

class JobDetailViewController : public JobDetailScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(JobDetailController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int jobId READ jobId WRITE setJobId NOTIFY jobIdChanged)
    // The texts of the rows: name, salary, bottomInfo, workTime, address, description, phone,
    // corpName (rich texts as HTML, corpName plain).
    Q_PROPERTY(QVariantMap rowTexts READ rowTexts NOTIFY detailChanged)
    Q_PROPERTY(bool bottomViewHidden READ isBottomViewHidden NOTIFY detailChanged)
    Q_PROPERTY(bool topCollectBtnSelected READ isTopCollectBtnSelected NOTIFY collectChanged)
    Q_PROPERTY(bool bottomCollectBtnSelected READ isBottomCollectBtnSelected NOTIFY collectChanged)
    Q_PROPERTY(qreal bottmBtnWidth READ bottmBtnWidth NOTIFY screenWidthChanged)
public:
    static constexpr int kResumeAlertTag = 101;
    static constexpr qreal kStripY = 30;
    static constexpr qreal kStripHeight = 120;

    Q_INVOKABLE explicit JobDetailViewController(QObject *parent = nullptr);

    int jobId() const { return m_jobId; }
    void setJobId(int jobId);

    // --- loading
    Q_INVOKABLE void getAllJobDetailInfo();
    const ZRJobDetailInfo &detailInfo() const { return m_detailInfo; }

    // --- table
    int numberOfRowsInSection(int section) const;
    Q_INVOKABLE qreal heightForRow(int section, int row) const;
    Q_INVOKABLE void didSelectRow(int section, int row);

    // --- texts
    ProjectUtil::StyledText getWorkTimeStr() const;
    ProjectUtil::StyledText getWorkDescription() const;
    ProjectUtil::StyledText salaryText() const;
    ProjectUtil::StyledText bottomInfoText() const;
    ProjectUtil::StyledText phoneText() const;
    QString areaName() const;
    int remainingCount() const;
    QVariantMap rowTexts() const { return m_rowTexts; }
    // Up to two line breaks at the end removed; a line break before them stays.
    static QString trimTrailingLineBreaks(const QString &text);

    // --- actions
    Q_INVOKABLE void reportJobAction();
    Q_INVOKABLE void collectJobAction();

    // --- state
    // The bottom bar stays hidden until the job is in.
    bool isBottomViewHidden() const { return !m_loaded; }
    bool isTopCollectBtnSelected() const { return m_topCollectSelected; }
    bool isBottomCollectBtnSelected() const { return m_bottomCollectSelected; }
    qreal bottmBtnWidth() const { return screenWidth() / 4; }

    // The customer-service number phoneBtnAction dials (the services file's setting).
    static QString customerServicePhone();

signals:
    void jobIdChanged();
    void collectChanged();

protected:
    void firstLoad() override;
    JobFacts jobFacts() const override;

private:
    void showDetail(const ZRAllJobDetailInfo &info);
    void setCollectSelected(bool selected);
    JobDetailActions::FavoriteButton favoriteButton();
    void signUp();
    void rebuildRowTexts();

    int m_jobId = 0;
    ZRJobDetailInfo m_detailInfo;
    QVariantMap m_rowTexts;
    bool m_topCollectSelected = false;
    bool m_bottomCollectSelected = false;
};

} // namespace kelo
