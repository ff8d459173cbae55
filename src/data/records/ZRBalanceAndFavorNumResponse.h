#pragma once
// The merged balance-and-favourites load of the side bar and the Mine tab.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

struct ZRBalanceAndFavorNumInfo {
    Q_GADGET
    Q_PROPERTY(double balance MEMBER balance)
    Q_PROPERTY(int favornum MEMBER favornum)
public:
    double balance = 0.0;
    int favornum = 0;

    bool operator==(const ZRBalanceAndFavorNumInfo &) const = default; // for moc's MEMBER write only
};

struct ZRBalanceAndFavorNumResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRBalanceAndFavorNumInfo data MEMBER data)
public:
    ZRBalanceAndFavorNumInfo data;

    bool operator==(const ZRBalanceAndFavorNumResponse &) const = default; // for moc's MEMBER write only
};
