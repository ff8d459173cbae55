#pragma once
// "我的任务": the tasks the student applied for, in three tabs (tags 100, 101, 102 ask the types
// -1, 0 and 1), ten a page; the selected tab is underlined. A row opens the task's detail with the
// student's status; a swipe deletes the application. The list needs a session: 302-304 show the
// session-lost overlay, and login reloads page 1 of the same tab. UpdateMyTaskListNotification
// (after a photo submission) reloads page 1 without emptying the list.
#include "base/ModelViewController.h"
#include "paging/ListPaging.h"
#include "records/ZRMyTaskResponse.h"

namespace kelo {

class MyTaskViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(MyTaskController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::ListPaging *paging READ paging CONSTANT)
    Q_PROPERTY(int taskType READ taskType NOTIFY taskTypeChanged)
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY screenWidthChanged)
    Q_PROPERTY(qreal lineX READ lineX NOTIFY taskTypeChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth NOTIFY screenWidthChanged)
public:
    static constexpr int kFirstTabTag = 100;
    static constexpr int kTabCount = 3;
    static QString deleteActionTitle() { return QStringLiteral("删除任务"); }
    static QString deletedText() { return QStringLiteral("删除成功"); }

    Q_INVOKABLE explicit MyTaskViewController(QObject *parent = nullptr);

    ListPaging *paging() const { return m_paging; }
    // The selected tab's tag (100-102); 0 before the first selection.
    int taskType() const { return m_taskType; }
    QStringList tabTitles() const;
    qreal screenWidth() const { return m_screenWidth; }
    void setScreenWidth(qreal width);
    // The underline of the selected tab: a third of the width less 20, 10 in from the tab's left.
    qreal lineX() const;
    qreal lineWidth() const { return m_screenWidth / kTabCount - 20; }

    // A tab was tapped; the selected one does nothing.
    Q_INVOKABLE void topBtnAction(int tag);
    Q_INVOKABLE void didSelectRowAtIndex(int index);
    // Deletes the application of that row ("删除中..."); on success the row leaves the list by its
    // application id, whatever moved meanwhile, and page 1 is loaded again.
    Q_INVOKABLE void deleteTask(const QVariant &record);

signals:
    void taskTypeChanged();
    void screenWidthChanged();

protected:
    void firstLoad() override;

private:
    ListPaging *m_paging = nullptr;
    int m_taskType = 0;
    qreal m_screenWidth = 375;
};

} // namespace kelo
