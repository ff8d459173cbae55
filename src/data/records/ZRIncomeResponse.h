#pragma once
// Wallet income entries.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// `creatTime` is spelled as the server sends it.
struct ZRIncomeInfo {
    Q_GADGET
    Q_PROPERTY(int creatTime MEMBER creatTime)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(QString memo MEMBER memo)
    Q_PROPERTY(QString userName MEMBER userName)
public:
    int creatTime = 0;
    double amount = 0.0;
    int id = 0;
    int status = 0;
    QString memo;
    QString userName;

    bool operator==(const ZRIncomeInfo &) const = default; // for moc's MEMBER write only
};

struct ZRIncomeData {
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(QList<ZRIncomeInfo> list MEMBER list)
public:
    int count = 0;
    QList<ZRIncomeInfo> list;

    bool operator==(const ZRIncomeData &) const = default; // for moc's MEMBER write only
};

struct ZRIncomeResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRIncomeData data MEMBER data)
public:
    ZRIncomeData data;

    bool operator==(const ZRIncomeResponse &) const = default; // for moc's MEMBER write only
};
