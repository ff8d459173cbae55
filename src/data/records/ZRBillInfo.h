#pragma once
// The fields every wallet row carries, income or withdrawal.

#include <QObject>
#include <QString>

// `creatTime` is spelled as the server sends it.
struct ZRBillInfo {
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

    bool operator==(const ZRBillInfo &) const = default; // for moc's MEMBER write only
};
