#pragma once
// A part-time job's detail.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

struct ZRJobDetailInfo {
    Q_GADGET
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(int areaId MEMBER areaId)
    Q_PROPERTY(int corpId MEMBER corpId)
    Q_PROPERTY(QString corpName MEMBER corpName)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(int endTime MEMBER endTime)
    Q_PROPERTY(int grade MEMBER grade)
    Q_PROPERTY(int height MEMBER height)
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(int jobsettletypeId MEMBER jobsettletypeId)
    Q_PROPERTY(int jobtypeId MEMBER jobtypeId)
    Q_PROPERTY(int maxAge MEMBER maxAge)
    Q_PROPERTY(int minAge MEMBER minAge)
    Q_PROPERTY(double lon MEMBER lon)
    Q_PROPERTY(double lat MEMBER lat)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int pay MEMBER pay)
    Q_PROPERTY(int payUnit MEMBER payUnit)
    Q_PROPERTY(int regiNum MEMBER regiNum)
    Q_PROPERTY(QString salaryDesc MEMBER salaryDesc)
    Q_PROPERTY(int sex MEMBER sex)
    Q_PROPERTY(int startTime MEMBER startTime)
    Q_PROPERTY(QString workContent MEMBER workContent)
    Q_PROPERTY(QString qq MEMBER qq)
public:
    QString address;
    int areaId = 0;
    int corpId = 0;
    QString corpName;
    int count = 0;
    int endTime = 0;
    int grade = 0;
    int height = 0;
    int id = 0;
    int jobsettletypeId = 0;
    int jobtypeId = 0;
    int maxAge = 0;
    int minAge = 0;
    double lon = 0.0;
    double lat = 0.0;
    QString name;
    int pay = 0;
    int payUnit = 0;
    int regiNum = 0;
    QString salaryDesc;
    int sex = 0;
    int startTime = 0;
    QString workContent;
    QString qq;

    bool operator==(const ZRJobDetailInfo &) const = default; // for moc's MEMBER write only
};

struct ZRJobDetailResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRJobDetailInfo data MEMBER data)
public:
    ZRJobDetailInfo data;

    bool operator==(const ZRJobDetailResponse &) const = default; // for moc's MEMBER write only
};
