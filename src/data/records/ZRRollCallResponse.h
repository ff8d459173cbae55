#pragma once
// The squad leader's roll-call sheet.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// `type` 2 is an assistant, anything else a student; `isRoll` 1 = already called.
struct ZRRollCallStuInfo {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(int isRoll MEMBER isRoll)
public:
    int id = 0;
    QString name;
    int type = 0;
    int isRoll = 0;

    bool operator==(const ZRRollCallStuInfo &) const = default; // for moc's MEMBER write only
};

// The server spells `payunit` in lower case here and sends 64-bit times.
struct ZRRollCallInfo {
    Q_GADGET
    Q_PROPERTY(QString corpName MEMBER corpName)
    Q_PROPERTY(QString jobName MEMBER jobName)
    Q_PROPERTY(int pay MEMBER pay)
    Q_PROPERTY(int payunit MEMBER payunit)
    Q_PROPERTY(qint64 jobDate MEMBER jobDate)
    Q_PROPERTY(qint64 jobStartHM MEMBER jobStartHM)
    Q_PROPERTY(qint64 jobEndHM MEMBER jobEndHM)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QList<ZRRollCallStuInfo> call MEMBER call)
    Q_PROPERTY(QList<ZRRollCallStuInfo> unCall MEMBER unCall)
public:
    QString corpName;
    QString jobName;
    int pay = 0;
    int payunit = 0;
    qint64 jobDate = 0;
    qint64 jobStartHM = 0;
    qint64 jobEndHM = 0;
    QString address;
    QList<ZRRollCallStuInfo> call;
    QList<ZRRollCallStuInfo> unCall;

    bool operator==(const ZRRollCallInfo &) const = default; // for moc's MEMBER write only
};

struct ZRRollCallResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRRollCallInfo data MEMBER data)
public:
    ZRRollCallInfo data;

    bool operator==(const ZRRollCallResponse &) const = default; // for moc's MEMBER write only
};
