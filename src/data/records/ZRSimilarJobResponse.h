#pragma once
// The similar-jobs strip under a detail.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// `type` (JobKind) decides which detail screen the card opens.
struct ZRSimilarJobInfo {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int jobtypeId MEMBER jobtypeId)
    Q_PROPERTY(int pay MEMBER pay)
    Q_PROPERTY(int payUnit MEMBER payUnit)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString corpLogo MEMBER corpLogo)
public:
    int id = 0;
    QString name;
    int jobtypeId = 0;
    int pay = 0;
    int payUnit = 0;
    int type = 0;
    QString corpLogo;

    bool operator==(const ZRSimilarJobInfo &) const = default; // for moc's MEMBER write only
};

struct ZRSimilarJobResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(QList<ZRSimilarJobInfo> data MEMBER data)
public:
    QList<ZRSimilarJobInfo> data;

    bool operator==(const ZRSimilarJobResponse &) const = default; // for moc's MEMBER write only
};
