/*
 * Builds fake-server replies describing quick-earn tasks. taskOnOffer makes one task's detail
 * object, and serveOneTaskInProgress loads three paths with replies that agree on task 301: the
 * student's task list, the task's detail and its registration detail. A test calls
 * serveOneTaskInProgress before the screens under test request these paths.
 */
#pragma once
// Quick-earn tasks as the server gives them, for the tests that walk a task's road.
#include "FakeServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace kelo::test {

// A task's details as the server gives them.
inline QJsonObject taskOnOffer(int id, const QString &name, double postMoney)
{
    // Only id, name and postMoney come from the caller; every other field is fixed, with status 0
    // and an empty operation photo and task link.
    return QJsonObject{{"id", id},
                       {"logo", "/upload/task/t.png"},
                       {"name", name},
                       {"postMoney", postMoney},
                       {"operationPhoto", ""},
                       {"operationStep", QStringLiteral("完成后截图")},
                       {"verifyCondition", QStringLiteral("截图清晰")},
                       {"verifyTime", QStringLiteral("1天")},
                       {"iosTaskLink", ""},
                       {"status", 0}};
}

// The student's tasks hold one, in progress and waiting for its photos: task 301.
inline void serveOneTaskInProgress(fake::FakeServer &server)
{
    // One name serves both the list entry and the task detail, so the two replies agree.
    const QString name = QStringLiteral("下载支付宝并完成注册");
    // In the list entry, 900 is the entry's own id and jobId 301 is the task's id; count 1 matches
    // the list's single entry.
    server.setReplyData(QStringLiteral("microjob/regi/my"),
                        QJsonObject{{"count", 1},
                                    {"list", QJsonArray{QJsonObject{{"id", 900},
                                                                    {"jobId", 301},
                                                                    {"name", name},
                                                                    {"postMoney", 5.0},
                                                                    {"total", 3},
                                                                    {"status", 0},
                                                                    {"logo", "/upload/task/t.png"},
                                                                    {"offTime", 0}}}}});
    // This is the detail of the same task 301, with the same name and money as the list entry.
    server.setReplyData(QStringLiteral("microjob/detail"), taskOnOffer(301, name, 5.0));
    // Status 0 and an empty screenshot mean no photos have been sent yet.
    server.setReplyData(QStringLiteral("microjob/regi/detail"),
                        QJsonObject{{"carePoint", QStringLiteral("截图上传")},
                                    {"samplePhoto", ""},
                                    {"screenshot", ""},
                                    {"status", 0}});
}

} // namespace kelo::test
