#pragma once
// A part-time sign-up's detail with its work shifts.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// One work shift; `workTimes` is its length in hours.
struct ZRMyJobOrderInfo {
    Q_GADGET
    Q_PROPERTY(int workStartTime MEMBER workStartTime)
    Q_PROPERTY(int workTimes MEMBER workTimes)
    Q_PROPERTY(int workTimesUnit MEMBER workTimesUnit)
    Q_PROPERTY(int status MEMBER status)
public:
    int workStartTime = 0;
    int workTimes = 0;
    int workTimesUnit = 0;
    int status = 0;

    bool operator==(const ZRMyJobOrderInfo &) const = default; // for moc's MEMBER write only
};

struct ZRMyPtJobDetailInfo {
    Q_GADGET
    Q_PROPERTY(int corpId MEMBER corpId)
    Q_PROPERTY(int jobsettletypeId MEMBER jobsettletypeId)
    Q_PROPERTY(int jobtypeId MEMBER jobtypeId)
    Q_PROPERTY(QString corpName MEMBER corpName)
    Q_PROPERTY(QString jobName MEMBER jobName)
    Q_PROPERTY(int areaId MEMBER areaId)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(int regiNum MEMBER regiNum)
    Q_PROPERTY(int pay MEMBER pay)
    Q_PROPERTY(int payUnit MEMBER payUnit)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(double lon MEMBER lon)
    Q_PROPERTY(double lat MEMBER lat)
    Q_PROPERTY(QString tel MEMBER tel)
    Q_PROPERTY(QString qq MEMBER qq)
    Q_PROPERTY(int sex MEMBER sex)
    Q_PROPERTY(int grade MEMBER grade)
    Q_PROPERTY(int maxAge MEMBER maxAge)
    Q_PROPERTY(int minAge MEMBER minAge)
    Q_PROPERTY(int height MEMBER height)
    Q_PROPERTY(QString workContent MEMBER workContent)
    Q_PROPERTY(int startTime MEMBER startTime)
    Q_PROPERTY(int endTime MEMBER endTime)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(QList<ZRMyJobOrderInfo> orderTimeList MEMBER orderTimeList)
public:
    int corpId = 0;
    int jobsettletypeId = 0;
    int jobtypeId = 0;
    QString corpName;
    QString jobName;
    int areaId = 0;
    int count = 0;
    int regiNum = 0;
    int pay = 0;
    int payUnit = 0;
    QString address;
    double lon = 0.0;
    double lat = 0.0;
    QString tel;
    QString qq;
    int sex = 0;
    int grade = 0;
    int maxAge = 0;
    int minAge = 0;
    int height = 0;
    QString workContent;
    int startTime = 0;
    int endTime = 0;
    int status = 0;
    QList<ZRMyJobOrderInfo> orderTimeList;

    bool operator==(const ZRMyPtJobDetailInfo &) const = default; // for moc's MEMBER write only
};

struct ZRMyPTJobDetailResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRMyPtJobDetailInfo data MEMBER data)
public:
    ZRMyPtJobDetailInfo data;

    bool operator==(const ZRMyPTJobDetailResponse &) const = default; // for moc's MEMBER write only
};
