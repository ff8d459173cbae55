#pragma once
// Rows of the two lists that have a swipe action: 我的任务 (删除任务) and 我的收藏 (取消收藏), as the
// server holds them, and each list's screen loaded in the app.
#include "AppFixture.h"
#include "FakeServer.h"
#include "base/ModelViewController.h"
#include "favourites/MyCollectionViewController.h"
#include "paging/ListPaging.h"
#include "quickearn/MyTaskViewController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QString>
#include <QtTest>

#include <memory>

namespace kelo::test {

enum class SwipeList { MyTasks, Favourites };

inline QJsonObject myTaskJson(int applicationId)
{
    return QJsonObject{{"id", applicationId}, {"jobId", applicationId - 100}, {"logo", ""},
                       {"name", QStringLiteral("任务%1").arg(applicationId)}, {"postMoney", 3.0},
                       {"total", 10}, {"status", 0}, {"offTime", 0}};
}

inline QJsonObject favouriteJson(int id)
{
    return QJsonObject{{"type", 1}, {"id", id}, {"name", QStringLiteral("收藏%1").arg(id)}, {"corpLogo", ""},
                       {"jobtypeId", 3}, {"pay", 15}, {"payUnit", 2}, {"regiNum", 2}, {"count", 10},
                       {"startTime", 1735603200}, {"endTime", 1735689600}, {"areaId", 0}, {"redPaperMoney", 0},
                       {"isElite", 0}, {"isRecommend", 0}, {"status", 2}, {"now", 1735603200}, {"oddNum", 4},
                       {"statusStr", QStringLiteral("招聘中")}};
}

// The server holds five rows of `list`, their ids from 5501 down; a deletion takes its row off.
inline void serveSwipeRows(fake::FakeServer &server, SwipeList list)
{
    auto ids = std::make_shared<QList<int>>(QList<int>{5501, 5500, 5499, 5498, 5497});
    if (list == SwipeList::MyTasks) {
        server.setHandler("microjob/regi/my", [ids](const fake::RecordedRequest &) {
            QJsonArray rows;
            for (int id : *ids)
                rows.append(myTaskJson(id));
            return QJsonObject{{"code", 200}, {"codeInfo", ""},
                               {"data", QJsonObject{{"count", int(ids->size())}, {"list", rows}}}};
        });
        server.setHandler("microjob/regi/delete", [ids](const fake::RecordedRequest &request) {
            ids->removeAll(request.param("id").toInt());
            return QJsonObject{{"code", 200}, {"codeInfo", ""}};
        });
    } else {
        server.setHandler("favor/list", [ids](const fake::RecordedRequest &) {
            QJsonArray rows;
            for (int id : *ids)
                rows.append(favouriteJson(id));
            return QJsonObject{{"code", 200}, {"codeInfo", ""}, {"data", rows}};
        });
        server.setHandler("favor/delete/multiple", [ids](const fake::RecordedRequest &request) {
            for (const QJsonValue &v : QJsonDocument::fromJson(request.param("ids").toUtf8()).array())
                ids->removeAll(v.toObject().value("id").toInt());
            return QJsonObject{{"code", 200}, {"codeInfo", ""}};
        });
    }
}

// The ids the app asked the server to delete from `list`, in order.
inline QList<int> swipeDeletesAsked(const fake::FakeServer &server, SwipeList list)
{
    QList<int> ids;
    if (list == SwipeList::MyTasks) {
        for (const fake::RecordedRequest &r : server.requestsTo("microjob/regi/delete"))
            ids << r.param("id").toInt();
    } else {
        for (const fake::RecordedRequest &r : server.requestsTo("favor/delete/multiple"))
            for (const QJsonValue &v : QJsonDocument::fromJson(r.param("ids").toUtf8()).array())
                ids << v.toObject().value("id").toInt();
    }
    return ids;
}

// The screen of `list` pushed over a plain screen of a stack in the app's window, the server's five
// rows in; its paging in `paging`. Null, the test failed, when they do not come.
inline ModelViewController *pushSwipeList(AppFixture &f, SwipeList list, ListPaging *&paging, int loadsWithinMs)
{
    serveSwipeRows(*f.server, list);
    ModelViewController *screen = nullptr;
    if (list == SwipeList::MyTasks) {
        auto *tasks = new MyTaskViewController;
        paging = tasks->paging();
        screen = tasks;
    } else {
        auto *favourites = new MyCollectionViewController;
        favourites->setTitle(QStringLiteral("我的收藏"));
        paging = favourites->paging();
        screen = favourites;
    }
    f.showStack(new ModelViewController);
    QSignalSpy loaded(paging, &ListPaging::pageHandled);
    f.nav->pushViewController(screen, false);
    const bool in = loaded.wait(loadsWithinMs) && paging->count() == 5;
    if (!in)
        QTest::qFail("the list's five rows do not come", __FILE__, __LINE__);
    return in ? screen : nullptr;
}

} // namespace kelo::test

Q_DECLARE_METATYPE(kelo::test::SwipeList)
