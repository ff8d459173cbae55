#pragma once
// The student's own express sign-up ("职位详情"): the express job's header, date, address and
// description rows and similar jobs as on the express detail, a share button in the bar, a footer
// that sends the student to customer service to cancel, and one bottom button: the roll call for
// the squad leader of an active sign-up, else a call to the squad leader. It loads once
// (getAllMyBaoSongDetailWithParams: regiId, type 2, jobId); a failed load offers a reload, a lost
// session the login. MyBaoSongDetailViewController.qml lays it out.
#include "detail/JobDetailScreen.h"
#include "express/BaoSongDetailInfoCell.h"
#include "records/ZRAllMyBaoSongDetailResponse.h"

#include <QVariantMap>

namespace kelo {

class MyBaoSongDetailViewController : public JobDetailScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(MyBaoSongDetailController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int regiId READ regiId WRITE setRegiId NOTIFY idsChanged)
    Q_PROPERTY(int jobId READ jobId WRITE setJobId NOTIFY idsChanged)
    Q_PROPERTY(QVariantMap rowTexts READ rowTexts NOTIFY detailChanged)
    Q_PROPERTY(QString bottomBtnTitle READ bottomBtnTitle NOTIFY detailChanged)
    Q_PROPERTY(bool bottomBtnEnabled READ isBottomBtnEnabled NOTIFY detailChanged)
public:
    static QString cancelNote() { return QStringLiteral("如需取消本次工作请联系禾姐"); }

    Q_INVOKABLE explicit MyBaoSongDetailViewController(QObject *parent = nullptr);

    int regiId() const { return m_regiId; }
    void setRegiId(int regiId);
    int jobId() const { return m_jobId; }
    void setJobId(int jobId);

    Q_INVOKABLE void getAllMyBaoSongDetailInfo();
    const ZRMyBaoSongInfo &detailInfo() const { return m_detailInfo; }
    static BaoSongDetailFields fieldsOf(const ZRMyBaoSongInfo &info);

    int numberOfRowsInSection(int section) const override;
    qreal heightForRow(int section, int row) const override;
    QVariantMap rowTexts() const { return m_rowTexts; }

    // "小队长点名" for the squad leader of an active sign-up, else "联系小队长" ("" before the load).
    QString bottomBtnTitle() const;
    // "联系小队长" without a number that can be dialled is grey and ignores taps.
    bool isBottomBtnEnabled() const;
    Q_INVOKABLE void bottomBtnAction();

signals:
    void idsChanged();

protected:
    void firstLoad() override;
    JobFacts jobFacts() const override;

private:
    void showDetail(const ZRAllMyBaoSongDetailInfo &info);

    int m_regiId = 0;
    int m_jobId = 0;
    ZRMyBaoSongInfo m_detailInfo;
    QVariantMap m_rowTexts;
};

} // namespace kelo
