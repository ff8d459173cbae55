#pragma once
// The tasks the student applied for.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// `id` is the application, `jobId` the task.
struct ZRMyTaskInfo {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString logo MEMBER logo)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int offTime MEMBER offTime)
    Q_PROPERTY(double postMoney MEMBER postMoney)
    Q_PROPERTY(int total MEMBER total)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(int jobId MEMBER jobId)
public:
    int id = 0;
    QString logo;
    QString name;
    int offTime = 0;
    double postMoney = 0.0;
    int total = 0;
    int status = 0;
    int jobId = 0;

    bool operator==(const ZRMyTaskInfo &) const = default; // for moc's MEMBER write only
};

struct ZRMyTaskData {
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(QList<ZRMyTaskInfo> list MEMBER list)
public:
    int count = 0;
    QList<ZRMyTaskInfo> list;

    bool operator==(const ZRMyTaskData &) const = default; // for moc's MEMBER write only
};

struct ZRMyTaskResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRMyTaskData data MEMBER data)
public:
    ZRMyTaskData data;

    bool operator==(const ZRMyTaskResponse &) const = default; // for moc's MEMBER write only
};
