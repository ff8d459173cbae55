#pragma once
// Home and express-tab banners.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// `photoInfoUrl` is the link a tap opens (app link or web address).
struct ZRBannerInfo {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString photoUrl MEMBER photoUrl)
    Q_PROPERTY(QString photoInfoUrl MEMBER photoInfoUrl)
public:
    int id = 0;
    QString title;
    QString photoUrl;
    QString photoInfoUrl;

    bool operator==(const ZRBannerInfo &) const = default; // for moc's MEMBER write only
};

struct ZRBannerResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(QList<ZRBannerInfo> data MEMBER data)
public:
    QList<ZRBannerInfo> data;

    bool operator==(const ZRBannerResponse &) const = default; // for moc's MEMBER write only
};
