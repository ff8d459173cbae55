#pragma once
// The task list "宅赚任务": the quick-earn tasks on offer, ten a page, under a header picture;
// "我的任务" in the bar opens the student's tasks (the login screen "登陆" for a guest, without a
// success action: the student taps again after logging in). A row opens the task's detail. After
// a photo submission started from here, JumpToMyTaskListNotification invites the student to look
// at the tasks. QuickEarnViewController.qml lays it out.
#include "base/ModelViewController.h"
#include "base/ScrollTopRule.h"
#include "paging/ListPaging.h"

namespace kelo {

class QuickEarnViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(QuickEarnController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::ListPaging *paging READ paging CONSTANT)
    Q_PROPERTY(bool scrollTopBtnShown READ isScrollTopBtnShown NOTIFY scrollTopBtnShownChanged)
public:
    static constexpr int kSubmittedAlertTag = 100;
    // The back-to-top button shows while the list moves up from further down than this.
    static constexpr qreal kScrollTopThreshold = 5;

    Q_INVOKABLE explicit QuickEarnViewController(QObject *parent = nullptr);

    ListPaging *paging() const { return m_paging; }

    // The bar's "我的任务" and the notice's "去瞅瞅".
    Q_INVOKABLE void myTaskAction();
    Q_INVOKABLE void didSelectRowAtIndex(int index);
    Q_INVOKABLE void scrollViewDidScroll(qreal offset);
    Q_INVOKABLE void scrollToTopBtnAction();
    bool isScrollTopBtnShown() const { return m_scrollTop.isShown(); }

    // Opens the detail of a task as the list and my tasks do.
    static void openTaskDetail(ViewController *from, int taskId, int regiStatus);

signals:
    void scrollTopBtnShownChanged();
    void scrollToTopRequested();

protected:
    void firstLoad() override;

private:
    void showSubmittedNotice();

    ListPaging *m_paging = nullptr;
    ScrollTopRule m_scrollTop{kScrollTopThreshold};
};

} // namespace kelo
