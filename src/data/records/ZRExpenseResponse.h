#pragma once
// Wallet withdrawals.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// `status`: 0 pending review, 1 settling, 2 done, 3 failed.
struct ZRExpenseInfo {
    Q_GADGET
    Q_PROPERTY(int creatTime MEMBER creatTime)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(QString memo MEMBER memo)
public:
    int creatTime = 0;
    double amount = 0.0;
    int id = 0;
    int status = 0;
    QString memo;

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
