#pragma once
// Wallet income entries.

#include "ZRBillInfo.h"
#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// An income entry: the wallet row's fields, then who paid.
struct ZRIncomeInfo : ZRBillInfo {
    Q_GADGET
    Q_PROPERTY(QString userName MEMBER userName)
public:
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
