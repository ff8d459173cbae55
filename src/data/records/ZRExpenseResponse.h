#pragma once
// Wallet withdrawals.

#include "ZRBillInfo.h"
#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// A withdrawal: the wallet row's fields only. `status`: 0 pending review, 1 settling, 2 done, 3 failed.
struct ZRExpenseInfo : ZRBillInfo {
    Q_GADGET
public:
    bool operator==(const ZRExpenseInfo &) const = default; // for moc's MEMBER write only
};

struct ZRExpenseData {
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(QList<ZRExpenseInfo> list MEMBER list)
public:
    int count = 0;
    QList<ZRExpenseInfo> list;

    bool operator==(const ZRExpenseData &) const = default; // for moc's MEMBER write only
};

struct ZRExpenseResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRExpenseData data MEMBER data)
public:
    ZRExpenseData data;

    bool operator==(const ZRExpenseResponse &) const = default; // for moc's MEMBER write only
};
