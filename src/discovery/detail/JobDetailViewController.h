#pragma once
// The job detail ("职位详情"): one part-time job with its head, dates, address, description,
// telephone and publisher rows, the similar-jobs strip, the contact buttons (QQ, telephone), the
// favourite buttons (bar and bottom bar, always alike), share and sign-up.
// It loads once (getAllJobDetailWithParams: jobId, type 1, stuId when logged in); a reply without
// its `detail` shows the failure overlay with a reload. JobDetailViewController.qml lays it out.
#include "JobListScrollView.h"
#include "base/ModelViewController.h"
#include "records/ZRAllJobDetailResponse.h"
#include "text/ProjectUtilText.h"
#include "widgets/MyLoadingView.h"

#include <QVariantMap>

Q_MOC_INCLUDE("widgets/MyLoadingView.h")

namespace kelo {

class JobDetailViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(JobDetailController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int jobId READ jobId WRITE setJobId NOTIFY jobIdChanged)
    Q_PROPERTY(kelo::MyLoadingView *loadingView READ loadingView CONSTANT)
    Q_PROPERTY(kelo::JobListScrollView *jobListScrollView READ jobListScrollView CONSTANT)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY detailChanged)
    Q_PROPERTY(int numberOfSections READ numberOfSections NOTIFY detailChanged)
    // The texts of the rows: name, salary, bottomInfo, workTime, address, description, phone,
    // corpName (rich texts as HTML, corpName plain).
    Q_PROPERTY(QVariantMap rowTexts READ rowTexts NOTIFY detailChanged)
    Q_PROPERTY(bool bottomViewHidden READ isBottomViewHidden NOTIFY detailChanged)
    Q_PROPERTY(bool topCollectBtnSelected READ isTopCollectBtnSelected NOTIFY collectChanged)
    Q_PROPERTY(bool bottomCollectBtnSelected READ isBottomCollectBtnSelected NOTIFY collectChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY screenWidthChanged)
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
    bool isLoaded() const { return m_loaded; }
    const ZRJobDetailInfo &detailInfo() const { return m_detailInfo; }

    // --- table
    int numberOfSections() const;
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
    Q_INVOKABLE void shareJobAction();
    Q_INVOKABLE void qqBtnAction();
    Q_INVOKABLE void phoneBtnAction();
    Q_INVOKABLE void routePlanAction();
    void jobListScrollViewDidSelected(int index);

    // The job's share link, or an empty text when the share dictionary has no host for it.
    QString shareLink() const;

    // --- state
    MyLoadingView *loadingView() const { return m_loadingView; }
    JobListScrollView *jobListScrollView() const { return m_jobListScrollView; }
    bool isBottomViewHidden() const { return m_bottomViewHidden; }
    bool isTopCollectBtnSelected() const { return m_topCollectSelected; }
    bool isBottomCollectBtnSelected() const { return m_bottomCollectSelected; }
    qreal screenWidth() const { return m_screenWidth; }
    void setScreenWidth(qreal width);
    qreal bottmBtnWidth() const { return m_screenWidth / 4; }

    // The customer-service number phoneBtnAction dials (the services file's setting).
    static QString customerServicePhone();

signals:
    void jobIdChanged();
    void detailChanged();
    void collectChanged();
    void screenWidthChanged();

protected:
    void layoutSubViews() override;
    void firstLoad() override;

private:
    void showDetail(const ZRAllJobDetailInfo &info);
    void setCollectSelected(bool selected);
    void sendAddFavorite();
    void signUp();
    void openResumeEditor();
    void rebuildRowTexts();

    int m_jobId = 0;
    bool m_loaded = false;
    ZRJobDetailInfo m_detailInfo;
    QVariantMap m_rowTexts;
    MyLoadingView *m_loadingView = nullptr;
    JobListScrollView *m_jobListScrollView = nullptr;
    bool m_bottomViewHidden = true;
    bool m_topCollectSelected = false;
    bool m_bottomCollectSelected = false;
    qreal m_screenWidth = 375;
    int m_loadSerial = 0;
};

} // namespace kelo
