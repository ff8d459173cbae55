#pragma once
// All cities and the hot cities.

#include "ZRCityInfo.h"
#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// `citys` is spelled as the server sends it.
struct ZRCityListData {
    Q_GADGET
    Q_PROPERTY(QList<ZRCityInfo> citys MEMBER citys)
    Q_PROPERTY(QList<ZRCityInfo> hot MEMBER hot)
public:
    QList<ZRCityInfo> citys;
    QList<ZRCityInfo> hot;

    bool operator==(const ZRCityListData &) const = default; // for moc's MEMBER write only
};

struct ZRCityListResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRCityListData data MEMBER data)
public:
    ZRCityListData data;

    bool operator==(const ZRCityListResponse &) const = default; // for moc's MEMBER write only
};
