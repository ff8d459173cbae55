#pragma once
// The squad leader's roll call ("小队长点名"): the job's six summary rows, the grid of members'
// names (called ones preselected) and the apply button, which sends the selection as students'
// and assistants' ids. It loads once (express/job/regi/namelist: stuId, jobId); a failed load
// offers a reload, a lost session (or no login record) the login. LeaderRollCallViewController.qml
// lays it out.
#include "RollCallNameView.h"
#include "base/ModelViewController.h"
#include "widgets/MyLoadingView.h"

#include <QVariantList>

Q_MOC_INCLUDE("widgets/MyLoadingView.h")

namespace kelo {

class LeaderRollCallViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(LeaderRollCallController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int jobId READ jobId WRITE setJobId NOTIFY jobIdChanged)
    Q_PROPERTY(kelo::MyLoadingView *loadingView READ loadingView CONSTANT)
    Q_PROPERTY(kelo::RollCallNameView *rollNameView READ rollNameView CONSTANT)
    // {title, info, text ("%@:   %@"), height} per summary row.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY rowsChanged)
public:
    Q_INVOKABLE explicit LeaderRollCallViewController(QObject *parent = nullptr);

    int jobId() const { return m_jobId; }
    void setJobId(int jobId);

    Q_INVOKABLE void getRollCallInfo();
    Q_INVOKABLE void applyAction();
    // The `data` text of a roll call: indented JSON {leaderId, jobId, stuIds, assistIds}, the ids
    // in the order of the selection, each once.
    static QString rollCallData(int leaderId, int jobId, const QList<ZRRollCallStuInfo> &selected);

    QVariantList dataArr() const { return m_dataArr; }
    QVariantList rows() const;
    qreal heightForRow(int row) const;
    MyLoadingView *loadingView() const { return m_loadingView; }
    RollCallNameView *rollNameView() const { return m_rollNameView; }
    qreal screenWidth() const { return m_screenWidth; }
    void setScreenWidth(qreal width);

signals:
    void jobIdChanged();
    void rowsChanged();

protected:
    void firstLoad() override;

private:
    void showInfo(const ZRRollCallInfo &info);
    // The text a row shows: "<title>:   <info>".
    QString rowText(int row) const;

    int m_jobId = 0;
    QVariantList m_dataArr;
    MyLoadingView *m_loadingView = nullptr;
    RollCallNameView *m_rollNameView = nullptr;
    qreal m_screenWidth = 375;
    int m_loadSerial = 0;
};

} // namespace kelo
