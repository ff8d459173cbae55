#pragma once
// A quick-earn task's detail.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// `operationPhoto` holds image paths joined by "|"; `status` 0 is online, anything else taken off.
struct ZRQuickEarnTaskDetailInfo {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString logo MEMBER logo)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double postMoney MEMBER postMoney)
    Q_PROPERTY(QString operationPhoto MEMBER operationPhoto)
    Q_PROPERTY(QString operationStep MEMBER operationStep)
    Q_PROPERTY(QString verifyCondition MEMBER verifyCondition)
    Q_PROPERTY(QString verifyTime MEMBER verifyTime)
    Q_PROPERTY(QString iosTaskLink MEMBER iosTaskLink)
    Q_PROPERTY(int status MEMBER status)
public:
    int id = 0;
    QString logo;
    QString name;
    double postMoney = 0.0;
    QString operationPhoto;
    QString operationStep;
    QString verifyCondition;
    QString verifyTime;
    QString iosTaskLink;
    int status = 0;

    bool operator==(const ZRQuickEarnTaskDetailInfo &) const = default; // for moc's MEMBER write only
};

struct ZRQuickEarnTaskDetailResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRQuickEarnTaskDetailInfo data MEMBER data)
public:
    ZRQuickEarnTaskDetailInfo data;

    bool operator==(const ZRQuickEarnTaskDetailResponse &) const = default; // for moc's MEMBER write only
};
