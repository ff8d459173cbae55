#pragma once
// "我的兼职": every sign-up, part-time and express mixed in the server's order, ten a page on the
// one paging mechanism; a card per sign-up (MyJobCell). A tap opens the part-time sign-up detail
// or the express sign-up detail. UpdateMyJobListNotification (a detail cancelled, refused or
// signed) loads page 1 again. A lost session shows the overlay that logs in again.
#include "base/ModelViewController.h"
#include "paging/ListPaging.h"
#include "records/ZRMyJobResponse.h"

namespace kelo {

class MyJobViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(MyJobController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::ListPaging *paging READ paging CONSTANT)
public:
    static QString emptyText() { return QStringLiteral("还没有报名过任何职位哦！"); }
    static QString headerText() { return QStringLiteral("已报名的兼职"); }

    Q_INVOKABLE explicit MyJobViewController(QObject *parent = nullptr);

    ListPaging *paging() const { return m_paging; }
    void getMyjobList() { m_paging->load(); }
    void updateMyJobListNotiAction() { m_paging->reloadFirstPage(); }
    // Opens the detail of a sign-up by its kind; nothing for another kind.
    ViewController *openSignUp(const ZRMyJobInfo &info);
    Q_INVOKABLE void didSelectRowAtIndex(int index) { m_paging->selectRow(index); }

protected:
    void firstLoad() override;

private:
    ListPaging *m_paging = nullptr;
};

} // namespace kelo
