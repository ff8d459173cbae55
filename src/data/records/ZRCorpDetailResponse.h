#pragma once
// An employer.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

struct ZRCorpDetailInfo {
    Q_GADGET
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(int industryId MEMBER industryId)
    Q_PROPERTY(QString intro MEMBER intro)
    Q_PROPERTY(QString logo MEMBER logo)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int propertyId MEMBER propertyId)
    Q_PROPERTY(int sizeId MEMBER sizeId)
public:
    QString address;
    int industryId = 0;
    QString intro;
    QString logo;
    QString name;
    int propertyId = 0;
    int sizeId = 0;

    bool operator==(const ZRCorpDetailInfo &) const = default; // for moc's MEMBER write only
};

struct ZRCorpDetailResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRCorpDetailInfo data MEMBER data)
public:
    ZRCorpDetailInfo data;

    bool operator==(const ZRCorpDetailResponse &) const = default; // for moc's MEMBER write only
};
