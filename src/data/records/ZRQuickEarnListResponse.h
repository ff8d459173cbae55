#pragma once
// The quick-earn task list.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// `offTime` 0 means the task has no end.
struct ZRQuickEarnListInfo {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(int isHot MEMBER isHot)
    Q_PROPERTY(QString logo MEMBER logo)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int offTime MEMBER offTime)
    Q_PROPERTY(double postMoney MEMBER postMoney)
    Q_PROPERTY(int total MEMBER total)
public:
    int id = 0;
    int isHot = 0;
    QString logo;
    QString name;
    int offTime = 0;
    double postMoney = 0.0;
    int total = 0;

    bool operator==(const ZRQuickEarnListInfo &) const = default; // for moc's MEMBER write only
};

struct ZRQuickEarnListData {
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(QList<ZRQuickEarnListInfo> list MEMBER list)
public:
    int count = 0;
    QList<ZRQuickEarnListInfo> list;

    bool operator==(const ZRQuickEarnListData &) const = default; // for moc's MEMBER write only
};

struct ZRQuickEarnListResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRQuickEarnListData data MEMBER data)
public:
    ZRQuickEarnListData data;

    bool operator==(const ZRQuickEarnListResponse &) const = default; // for moc's MEMBER write only
};
