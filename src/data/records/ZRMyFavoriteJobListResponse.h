#pragma once
// The student's favourite jobs: one plain list, no paging.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

struct ZRMyFavoriteJobInfo {
    Q_GADGET
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString corpLogo MEMBER corpLogo)
    Q_PROPERTY(int jobtypeId MEMBER jobtypeId)
    Q_PROPERTY(int pay MEMBER pay)
    Q_PROPERTY(int payUnit MEMBER payUnit)
    Q_PROPERTY(int regiNum MEMBER regiNum)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(int startTime MEMBER startTime)
    Q_PROPERTY(int endTime MEMBER endTime)
    Q_PROPERTY(int areaId MEMBER areaId)
    Q_PROPERTY(int redPaperMoney MEMBER redPaperMoney)
    Q_PROPERTY(int isElite MEMBER isElite)
    Q_PROPERTY(int isRecommend MEMBER isRecommend)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(int now MEMBER now)
    Q_PROPERTY(int oddNum MEMBER oddNum)
    Q_PROPERTY(QString statusStr MEMBER statusStr)
public:
    int type = 0;
    int id = 0;
    QString name;
    QString corpLogo;
    int jobtypeId = 0;
    int pay = 0;
    int payUnit = 0;
    int regiNum = 0;
    int count = 0;
    int startTime = 0;
    int endTime = 0;
    int areaId = 0;
    int redPaperMoney = 0;
    int isElite = 0;
    int isRecommend = 0;
    int status = 0;
    int now = 0;
    int oddNum = 0;
    QString statusStr;

    bool operator==(const ZRMyFavoriteJobInfo &) const = default; // for moc's MEMBER write only
};

struct ZRMyFavoriteJobListResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(QList<ZRMyFavoriteJobInfo> data MEMBER data)
public:
    QList<ZRMyFavoriteJobInfo> data;

    bool operator==(const ZRMyFavoriteJobListResponse &) const = default; // for moc's MEMBER write only
};
