#pragma once
// The student's sign-ups.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// `regiId` is the sign-up's own id; `status` reads by `type` (part-time or express statuses).
struct ZRMyJobInfo {
    Q_GADGET
    Q_PROPERTY(int jobId MEMBER jobId)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString jobName MEMBER jobName)
    Q_PROPERTY(QString corpLogo MEMBER corpLogo)
    Q_PROPERTY(QString corpName MEMBER corpName)
    Q_PROPERTY(int jobtypeId MEMBER jobtypeId)
    Q_PROPERTY(int regiTime MEMBER regiTime)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(int areaId MEMBER areaId)
    Q_PROPERTY(int isElite MEMBER isElite)
    Q_PROPERTY(int isRecommend MEMBER isRecommend)
    Q_PROPERTY(int pay MEMBER pay)
    Q_PROPERTY(int payUnit MEMBER payUnit)
    Q_PROPERTY(int startTime MEMBER startTime)
    Q_PROPERTY(int endTime MEMBER endTime)
    Q_PROPERTY(int jobDate MEMBER jobDate)
    Q_PROPERTY(int redPaperMoney MEMBER redPaperMoney)
    Q_PROPERTY(int oddNum MEMBER oddNum)
    Q_PROPERTY(int regiId MEMBER regiId)
public:
    int jobId = 0;
    int type = 0;
    QString jobName;
    QString corpLogo;
    QString corpName;
    int jobtypeId = 0;
    int regiTime = 0;
    int status = 0;
    int areaId = 0;
    int isElite = 0;
    int isRecommend = 0;
    int pay = 0;
    int payUnit = 0;
    int startTime = 0;
    int endTime = 0;
    int jobDate = 0;
    int redPaperMoney = 0;
    int oddNum = 0;
    int regiId = 0;

    bool operator==(const ZRMyJobInfo &) const = default; // for moc's MEMBER write only
};

struct ZRMyJobData {
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(QList<ZRMyJobInfo> list MEMBER list)
    Q_PROPERTY(int now MEMBER now)
public:
    int count = 0;
    QList<ZRMyJobInfo> list;
    int now = 0;

    bool operator==(const ZRMyJobData &) const = default; // for moc's MEMBER write only
};

struct ZRMyJobResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRMyJobData data MEMBER data)
public:
    ZRMyJobData data;

    bool operator==(const ZRMyJobResponse &) const = default; // for moc's MEMBER write only
};
