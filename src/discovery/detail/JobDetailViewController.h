#pragma once
// The job detail ("职位详情"): one part-time job with its head, dates, address, description,
// telephone and publisher rows, the similar-jobs strip, the contact buttons (QQ, telephone), the
// favourite buttons (bar and bottom bar, always alike), share and sign-up.
// It loads once (getAllJobDetailWithParams: jobId, type 1, stuId when logged in); a reply without
// its `detail` shows the failure overlay with a reload. JobDetailViewController.qml lays it out.
#include "SignUpJobScreen.h"
#include "records/ZRAllJobDetailResponse.h"
#include "text/ProjectUtilText.h"

#include <QVariantMap>

namespace kelo {

class JobDetailViewController : public SignUpJobScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(JobDetailController)
    QML_UNCREATABLE("screens are made in C++")
    // The texts of the rows: name, salary, bottomInfo, workTime, address, description, phone,
    // corpName (rich texts as HTML, corpName plain).
    Q_PROPERTY(QVariantMap rowTexts READ rowTexts NOTIFY detailChanged)
    // The bar's favourite button, always as the bottom bar's.
    Q_PROPERTY(bool topCollectBtnSelected READ isTopCollectBtnSelected NOTIFY collectChanged)
public:
    static constexpr int kResumeAlertTag = 101;
    static constexpr qreal kStripY = 30;
    static constexpr qreal kStripHeight = 120;

    Q_INVOKABLE explicit JobDetailViewController(QObject *parent = nullptr);

    // --- loading
    Q_INVOKABLE void getAllJobDetailInfo();
    const ZRJobDetailInfo &detailInfo() const { return m_detailInfo; }

    // --- table
    int numberOfRowsInSection(int section) const override;
    qreal heightForRow(int section, int row) const override;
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

    // --- actions
    Q_INVOKABLE void reportJobAction();

    // --- state
    bool isTopCollectBtnSelected() const { return isBottomCollectBtnSelected(); }

    // The customer-service number phoneBtnAction dials (the services file's setting).
    static QString customerServicePhone();

protected:
    void firstLoad() override;
    JobFacts jobFacts() const override;

private:
    void showDetail(const ZRAllJobDetailInfo &info);
    void signUp();
    void rebuildRowTexts();

    ZRJobDetailInfo m_detailInfo;
    QVariantMap m_rowTexts;
};

} // namespace kelo
