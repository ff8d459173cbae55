#pragma once
// Rows of the two lists that have a swipe action: 我的任务 (删除任务) and 我的收藏 (取消收藏).
#include <QJsonObject>
#include <QString>

namespace kelo::test {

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

} // namespace kelo::test
