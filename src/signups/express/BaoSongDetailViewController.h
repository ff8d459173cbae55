#pragma once
// The express-job detail ("保送详情"): the header with the type's picture, the date, address and
// description rows, the similar-jobs strip, the contact footer (QQ, telephone) and the bottom bar
// with favourite, share and the sign-up button ("马上抢" and the other states). It loads once
// (getAllBaoSongDetailWithParams: jobId, type 2, stuId when logged in); a reply without its
// `detail` shows the failure overlay with a reload. A sign-up passes the login, the résumé and,
// for an F-code job, the F code; a successful one pops the screen and tells the express tab.
// BaoSongDetailViewController.qml lays it out.
#include "BaoSongDetailInfoCell.h"
#include "detail/SignUpJobScreen.h"
#include "records/ZRAllBaoSongDetailResponse.h"

#include <QColor>
#include <QVariantMap>

namespace kelo {

class BaoSongDetailViewController : public SignUpJobScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(BaoSongDetailController)
    QML_UNCREATABLE("screens are made in C++")
    // header (name, salary, bottomInfo, bgSources, type), workTime, address, description.
    Q_PROPERTY(QVariantMap rowTexts READ rowTexts NOTIFY detailChanged)
    Q_PROPERTY(QString registerBtnTitle READ registerBtnTitle NOTIFY detailChanged)
    Q_PROPERTY(QColor registerBtnColor READ registerBtnColor NOTIFY detailChanged)
    Q_PROPERTY(bool registerBtnEnabled READ isRegisterBtnEnabled NOTIFY detailChanged)
public:
    static constexpr int kFCodeAlertTag = 101;
    static constexpr int kResumeAlertTag = 102;

    Q_INVOKABLE explicit BaoSongDetailViewController(QObject *parent = nullptr);

    // --- loading
    Q_INVOKABLE void getAllBaoSongDetailInfo();
    const ZRBaoSongDetailInfo &detailInfo() const { return m_detailInfo; }
    static BaoSongDetailFields fieldsOf(const ZRBaoSongDetailInfo &info);

    // --- table
    int numberOfRowsInSection(int section) const override;
    qreal heightForRow(int section, int row) const override;
    QVariantMap rowTexts() const { return m_rowTexts; }

    // --- the sign-up button by the status table
    QString registerBtnTitle() const;
    QColor registerBtnColor() const;
    bool isRegisterBtnEnabled() const;

    // --- actions
    Q_INVOKABLE void registerAction();
    void registBaosongJobWithFCode(const QString &fCode);
    // The F-code alert's answer: "确认" (index 1) with the typed code.
    void fCodeAlertAnswered(int buttonIndex, const QString &fCode);

protected:
    void firstLoad() override;
    JobFacts jobFacts() const override;
    // The error rule, then the login when the session was lost, the tap going on from there.
    void favoriteFailed(const ZRReply &reply) override;

private:
    void showDetail(const ZRAllBaoSongDetailInfo &info);
    void showFCodeAlert();
    // After the error rule: a session lost on an action opens the login with `retry`.
    void handleActionError(const ZRReply &reply, std::function<void()> retry);

    ZRBaoSongDetailInfo m_detailInfo;
    QVariantMap m_rowTexts;
};

} // namespace kelo
