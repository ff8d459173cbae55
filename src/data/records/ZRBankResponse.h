#pragma once
// The withdrawal account.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

struct ZRBankInfo {
    Q_GADGET
    Q_PROPERTY(QString banknumber MEMBER banknumber)
    Q_PROPERTY(QString name MEMBER name)
public:
    QString banknumber;
    QString name;

    bool operator==(const ZRBankInfo &) const = default; // for moc's MEMBER write only
};

struct ZRBankResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRBankInfo data MEMBER data)
public:
    ZRBankInfo data;

    bool operator==(const ZRBankResponse &) const = default; // for moc's MEMBER write only
};
