#pragma once
// "任务说明": one quick-earn task — the reward, who may apply and when the work is reviewed, the
// steps, an optional link the task is done through, and sample photos — above a bottom bar with
// "分享" and one action button. The action applies for the task ("执行任务"), or goes on to the
// photo submission ("继续任务", "查看"); a guest gets the login screen "登陆" and taps again.
// The detail is loaded once; only a failure offers a reload.
#include "base/ModelViewController.h"
#include "photobrowser/PVPhotoBrowserDelegate.h"
#include "records/ZRQuickEarnTaskDetailResponse.h"
#include "text/ProjectUtilText.h"

#include <QColor>
#include <QStringList>
#include <optional>

namespace kelo {

class MyLoadingView;

class MyTaskDetailViewController : public ModelViewController, public PVPhotoBrowserDelegate {
    Q_OBJECT
    QML_NAMED_ELEMENT(MyTaskDetailController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int taskId READ taskId WRITE setTaskId NOTIFY detailChanged)
    Q_PROPERTY(int regiStatus READ regiStatus WRITE setRegiStatus NOTIFY detailChanged)
    Q_PROPERTY(kelo::MyLoadingView *loadingView READ loadingView CONSTANT)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY detailChanged)
    // "top", "steps", then "link" and "photos" where the task has them.
    Q_PROPERTY(QStringList sections READ sections NOTIFY detailChanged)
    Q_PROPERTY(QString logoUrl READ logoUrl NOTIFY detailChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY detailChanged)
    Q_PROPERTY(QString detailText READ detailText NOTIFY detailChanged)
    Q_PROPERTY(QString operationStep READ operationStep NOTIFY detailChanged)
    Q_PROPERTY(qreal topRowHeight READ topRowHeight NOTIFY detailChanged)
    Q_PROPERTY(qreal stepsRowHeight READ stepsRowHeight NOTIFY detailChanged)
    Q_PROPERTY(QStringList itemArr READ itemArr NOTIFY detailChanged)
    Q_PROPERTY(bool bottomBarShown READ isBottomBarShown NOTIFY bottomBarChanged)
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY bottomBarChanged)
    Q_PROPERTY(QColor actionColor READ actionColor NOTIFY bottomBarChanged)
    Q_PROPERTY(bool actionEnabled READ isActionEnabled NOTIFY bottomBarChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY detailChanged)
    Q_PROPERTY(QString shareIconUrl READ shareIconUrl CONSTANT)
public:
    static constexpr int kApplySuccessAlertTag = 100;
    // What the student is told of an application the server took.
    static QString appliedText() { return QStringLiteral("任务申请成功，可在\"我的任务\"中查看"); }
    static constexpr qreal kLineHeight = 17;

    Q_INVOKABLE explicit MyTaskDetailViewController(QObject *parent = nullptr);

    int taskId() const { return m_taskId; }
    void setTaskId(int taskId);
    int regiStatus() const { return m_regiStatus; }
    void setRegiStatus(int status);

    MyLoadingView *loadingView() const { return m_loadingView; }
    bool isLoaded() const { return m_detailInfo.has_value(); }
    const std::optional<ZRQuickEarnTaskDetailInfo> &detailInfo() const { return m_detailInfo; }
    QStringList sections() const;
    QString logoUrl() const;
    QString titleText() const;
    QString detailText() const;
    QString operationStep() const { return m_detailInfo ? m_detailInfo->operationStep : QString(); }
    qreal topRowHeight() const;
    qreal stepsRowHeight() const;
    // The sample photos' addresses, one per "|"-separated part (an empty part still counts).
    QStringList itemArr() const { return m_itemArr; }
    qreal screenWidth() const { return m_screenWidth; }
    void setScreenWidth(qreal width);

    QString shareIconUrl() const { return ProjectUtil::imageUrl(QStringLiteral("rwxq_fx")); }
    bool isBottomBarShown() const { return m_bottomBarShown; }
    QString actionTitle() const { return m_actionTitle; }
    QColor actionColor() const { return m_actionColor; }
    bool isActionEnabled() const { return m_actionEnabled; }

    // The bar's title, fill and state for a task status and the student's status.
    struct ActionLook {
        QString title;
        QColor color;
        bool enabled = true;
    };
    static ActionLook actionLookFor(int taskStatus, int regiStatus);

    Q_INVOKABLE void loadDetail();
    Q_INVOKABLE void actionBtnAction();
    Q_INVOKABLE void openTaskLink();
    Q_INVOKABLE void shareAction();
    // A sample photo tap: the photo browser on that photo.
    Q_INVOKABLE void samplePhotoTapped(int index);

    // What the photo browser is told: one photo per sample part; an address for an index
    // below the strip's count, none past it.
    int samplePhotoCount() const;
    QString samplePhotoUrlAtIndex(int index) const;
    int numberOfPhotosInPhotoBrowser(PVPhotoBrowser *browser) override;
    PVPhotoPtr photoBrowserPhotoAtIndex(PVPhotoBrowser *browser, int index) override;

signals:
    void detailChanged();
    void bottomBarChanged();

protected:
    void firstLoad() override;

private:
    void applyTask();
    void handleApplyReply(const ZRReply &reply);
    void openSubmission();
    void openMyTasks();
    void setActionLook(const ActionLook &look);

    int m_taskId = 0;
    int m_regiStatus = -1;
    MyLoadingView *m_loadingView = nullptr;
    std::optional<ZRQuickEarnTaskDetailInfo> m_detailInfo;
    QStringList m_itemArr;
    qreal m_screenWidth = 375;
    bool m_bottomBarShown = false;
    QString m_actionTitle;
    QColor m_actionColor;
    bool m_actionEnabled = false;
};

} // namespace kelo
