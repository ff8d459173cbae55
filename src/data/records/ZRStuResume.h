#pragma once
// The shape of the résumé object. The résumé reply is read raw (ZRNomalResponse);
// these records name its keys for whoever wants them typed.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

struct ZRStuResume {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int sex MEMBER sex)
    Q_PROPERTY(int height MEMBER height)
    Q_PROPERTY(QString birthday MEMBER birthday)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(int cityId MEMBER cityId)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(int schoolId MEMBER schoolId)
    Q_PROPERTY(QString school MEMBER school)
    Q_PROPERTY(QString major MEMBER major)
    Q_PROPERTY(int grade MEMBER grade)
    Q_PROPERTY(QString qq MEMBER qq)
    Q_PROPERTY(QString experience MEMBER experience)
    Q_PROPERTY(QString freeTimes MEMBER freeTimes)
    Q_PROPERTY(QString jobtypeids MEMBER jobtypeids)
public:
    int id = 0;
    QString name;
    int sex = 0;
    int height = 0;
    QString birthday;
    QString description;
    int cityId = 0;
    QString city;
    int schoolId = 0;
    QString school;
    QString major;
    int grade = 0;
    QString qq;
    QString experience;
    QString freeTimes;
    QString jobtypeids;

    bool operator==(const ZRStuResume &) const = default; // for moc's MEMBER write only
};

struct ZRResumeResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRStuResume data MEMBER data)
public:
    ZRStuResume data;

    bool operator==(const ZRResumeResponse &) const = default; // for moc's MEMBER write only
};
