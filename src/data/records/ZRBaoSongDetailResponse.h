#pragma once
// An express job's detail.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// The server spells the pay unit `payunit` here (lower-case u), unlike the other job records.
struct ZRBaoSongDetailInfo {
    Q_GADGET
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(int areaId MEMBER areaId)
    Q_PROPERTY(QString corpName MEMBER corpName)
    Q_PROPERTY(int height MEMBER height)
    Q_PROPERTY(int isFCode MEMBER isFCode)
    Q_PROPERTY(int jobDate MEMBER jobDate)
    Q_PROPERTY(int jobEndHM MEMBER jobEndHM)
    Q_PROPERTY(int jobId MEMBER jobId)
    Q_PROPERTY(QString jobName MEMBER jobName)
    Q_PROPERTY(int jobStartHM MEMBER jobStartHM)
    Q_PROPERTY(int jobtypeId MEMBER jobtypeId)
    Q_PROPERTY(int oddNum MEMBER oddNum)
    Q_PROPERTY(int postMoney MEMBER postMoney)
    Q_PROPERTY(int payunit MEMBER payunit)
    Q_PROPERTY(double lon MEMBER lon)
    Q_PROPERTY(double lat MEMBER lat)
    Q_PROPERTY(int sex MEMBER sex)
    Q_PROPERTY(int grade MEMBER grade)
    Q_PROPERTY(int maxAge MEMBER maxAge)
    Q_PROPERTY(int minAge MEMBER minAge)
    Q_PROPERTY(int regiEndTime MEMBER regiEndTime)
    Q_PROPERTY(int regiStartTime MEMBER regiStartTime)
    Q_PROPERTY(QString workContent MEMBER workContent)
    Q_PROPERTY(QString salaryDesc MEMBER salaryDesc)
    Q_PROPERTY(QString needKnow MEMBER needKnow)
    Q_PROPERTY(QString recommendReason MEMBER recommendReason)
    Q_PROPERTY(QString workRequire MEMBER workRequire)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(QString qq MEMBER qq)
public:
    QString address;
    int areaId = 0;
    QString corpName;
    int height = 0;
    int isFCode = 0;
    int jobDate = 0;
    int jobEndHM = 0;
    int jobId = 0;
    QString jobName;
    int jobStartHM = 0;
    int jobtypeId = 0;
    int oddNum = 0;
    int postMoney = 0;
    int payunit = 0;
    double lon = 0.0;
    double lat = 0.0;
    int sex = 0;
    int grade = 0;
    int maxAge = 0;
    int minAge = 0;
    int regiEndTime = 0;
    int regiStartTime = 0;
    QString workContent;
    QString salaryDesc;
    QString needKnow;
    QString recommendReason;
    QString workRequire;
    int status = 0;
    QString qq;

    bool operator==(const ZRBaoSongDetailInfo &) const = default; // for moc's MEMBER write only
};

struct ZRBaoSongDetailResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRBaoSongDetailInfo data MEMBER data)
public:
    ZRBaoSongDetailInfo data;

    bool operator==(const ZRBaoSongDetailResponse &) const = default; // for moc's MEMBER write only
};
