#pragma once
// An express sign-up's detail.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// Spelled `payUnit` here, while the express job's own detail has `payunit`. It carries no job id.
struct ZRMyBaoSongInfo {
    Q_GADGET
    Q_PROPERTY(int jobsettletypeId MEMBER jobsettletypeId)
    Q_PROPERTY(QString corpName MEMBER corpName)
    Q_PROPERTY(int jobtypeId MEMBER jobtypeId)
    Q_PROPERTY(int areaId MEMBER areaId)
    Q_PROPERTY(int oddNum MEMBER oddNum)
    Q_PROPERTY(int postMoney MEMBER postMoney)
    Q_PROPERTY(int payUnit MEMBER payUnit)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(double lon MEMBER lon)
    Q_PROPERTY(double lat MEMBER lat)
    Q_PROPERTY(QString leaderPhone MEMBER leaderPhone)
    Q_PROPERTY(QString qq MEMBER qq)
    Q_PROPERTY(int sex MEMBER sex)
    Q_PROPERTY(int grade MEMBER grade)
    Q_PROPERTY(int maxAge MEMBER maxAge)
    Q_PROPERTY(int minAge MEMBER minAge)
    Q_PROPERTY(int height MEMBER height)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(int jobDate MEMBER jobDate)
    Q_PROPERTY(int jobStartHM MEMBER jobStartHM)
    Q_PROPERTY(int jobEndHM MEMBER jobEndHM)
    Q_PROPERTY(int regiEndTime MEMBER regiEndTime)
    Q_PROPERTY(QString workContent MEMBER workContent)
    Q_PROPERTY(QString salaryDesc MEMBER salaryDesc)
    Q_PROPERTY(QString needKnow MEMBER needKnow)
    Q_PROPERTY(QString recommendReason MEMBER recommendReason)
    Q_PROPERTY(QString workRequire MEMBER workRequire)
    Q_PROPERTY(int isLeader MEMBER isLeader)
    Q_PROPERTY(int isFCode MEMBER isFCode)
    Q_PROPERTY(QString jobName MEMBER jobName)
public:
    int jobsettletypeId = 0;
    QString corpName;
    int jobtypeId = 0;
    int areaId = 0;
    int oddNum = 0;
    int postMoney = 0;
    int payUnit = 0;
    QString address;
    double lon = 0.0;
    double lat = 0.0;
    QString leaderPhone;
    QString qq;
    int sex = 0;
    int grade = 0;
    int maxAge = 0;
    int minAge = 0;
    int height = 0;
    int status = 0;
    int jobDate = 0;
    int jobStartHM = 0;
    int jobEndHM = 0;
    int regiEndTime = 0;
    QString workContent;
    QString salaryDesc;
    QString needKnow;
    QString recommendReason;
    QString workRequire;
    int isLeader = 0;
    int isFCode = 0;
    QString jobName;

    bool operator==(const ZRMyBaoSongInfo &) const = default; // for moc's MEMBER write only
};

struct ZRMyBaoSongResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRMyBaoSongInfo data MEMBER data)
public:
    ZRMyBaoSongInfo data;

    bool operator==(const ZRMyBaoSongResponse &) const = default; // for moc's MEMBER write only
};
