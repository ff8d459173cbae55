#pragma once
// The express-job detail ("保送详情"): the header with the type's picture, the date, address and
// description rows, the similar-jobs strip, the contact footer (QQ, telephone) and the bottom bar
// with favourite, share and the sign-up button ("马上抢" and the other states). It loads once
// (getAllBaoSongDetailWithParams: jobId, type 2, stuId when logged in); a reply without its
// `detail` shows the failure overlay with a reload. A sign-up passes the login, the résumé and,
// for an F-code job, the F code; a successful one pops the screen and tells the express tab.
// BaoSongDetailViewController.qml lays it out.
#include "BaoSongDetailInfoCell.h"
#include "detail/JobDetailScreen.h"
#include "records/ZRAllBaoSongDetailResponse.h"

#include <QColor>
#include <QVariantMap>

namespace kelo {

class BaoSongDetailViewController : public JobDetailScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(BaoSongDetailController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int jobId READ jobId WRITE setJobId NOTIFY jobIdChanged)
    // header (name, salary, bottomInfo, bgSources, type), workTime, address, description.
    Q_PROPERTY(QVariantMap rowTexts READ rowTexts NOTIFY detailChanged)
    Q_PROPERTY(bool bottomViewHidden READ isBottomViewHidden NOTIFY detailChanged)
    Q_PROPERTY(bool bottomCollectBtnSelected READ isBottomCollectBtnSelected NOTIFY collectChanged)
    Q_PROPERTY(QString registerBtnTitle READ registerBtnTitle NOTIFY detailChanged)
    Q_PROPERTY(QColor registerBtnColor READ registerBtnColor NOTIFY detailChanged)
    Q_PROPERTY(bool registerBtnEnabled READ isRegisterBtnEnabled NOTIFY detailChanged)
    Q_PROPERTY(qreal bottmBtnWidth READ bottmBtnWidth NOTIFY screenWidthChanged)
public:
    static constexpr int kFCodeAlertTag = 101;
    static constexpr int kResumeAlertTag = 102;

    Q_INVOKABLE explicit BaoSongDetailViewController(QObject *parent = nullptr);

    int jobId() const { return m_jobId; }
    void setJobId(int jobId);

    // --- loading
    Q_INVOKABLE void getAllBaoSongDetailInfo();
    const ZRBaoSongDetailInfo &detailInfo() const { return m_detailInfo; }
    static BaoSongDetailFields fieldsOf(const ZRBaoSongDetailInfo &info);

    // --- table
    int numberOfRowsInSection(int section) const;
    Q_INVOKABLE qreal heightForRow(int section, int row) const;
    QVariantMap rowTexts() const { return m_rowTexts; }

    // --- the sign-up button by the status table
    QString registerBtnTitle() const;
    QColor registerBtnColor() const;
    bool isRegisterBtnEnabled() const;

    // --- actions
    Q_INVOKABLE void collectJobAction();
    Q_INVOKABLE void registerAction();
    void registBaosongJobWithFCode(const QString &fCode);
    // The F-code alert's answer: "确认" (index 1) with the typed code.
    void fCodeAlertAnswered(int buttonIndex, const QString &fCode);

    // --- state
    // The bottom bar stays hidden until the job is in.
    bool isBottomViewHidden() const { return !m_loaded; }
    bool isBottomCollectBtnSelected() const { return m_collectSelected; }
    qreal bottmBtnWidth() const { return screenWidth() / 4; }

signals:
    void jobIdChanged();
    void collectChanged();

protected:
    void firstLoad() override;
    JobFacts jobFacts() const override;

private:
    void showDetail(const ZRAllBaoSongDetailInfo &info);
    void setCollectSelected(bool selected);
    void showFCodeAlert();
    // After the error rule: a session lost on an action opens the login with `retry`.
    void handleActionError(const ZRReply &reply, std::function<void()> retry);

    int m_jobId = 0;
    ZRBaoSongDetailInfo m_detailInfo;
    QVariantMap m_rowTexts;
    bool m_collectSelected = false;
};

} // namespace kelo
