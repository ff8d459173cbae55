#pragma once
// The favourites ("我的收藏"): part-time and express favourites in one unpaged list, emptied and
// loaded again at every appearance. A swipe offers "取消收藏", which removes that row's favourite on
// the server and reloads; a tap opens the job's detail. The list is a ListPaging without paging
// keys or footer; MyCollectionViewController.qml lays it out.
#include "base/ModelViewController.h"
#include "paging/ListPaging.h"
#include "records/ZRMyFavoriteJobListResponse.h"

namespace kelo {

class MyCollectionViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(MyCollectionController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::ListPaging *paging READ paging CONSTANT)
public:
    static QString emptyText() { return QStringLiteral("还没有收藏过任何职位哦！"); }

    Q_INVOKABLE explicit MyCollectionViewController(QObject *parent = nullptr);

    Q_INVOKABLE void getCollectionList();
    // The swipe action: removes the favourite of that record (the row's own, taken when the action
    // was committed), whatever the list holds by then.
    void deleteCollection(const ZRMyFavoriteJobInfo &favourite);
    Q_INVOKABLE void didSelectRowAtIndex(int index);

    ListPaging *paging() const { return m_paging; }

protected:
    void viewWillAppear() override;

private:
    ListPaging *m_paging = nullptr;
};

} // namespace kelo
