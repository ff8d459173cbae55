#pragma once
// The similar-jobs strip under a detail.

#include "ZRJobBriefInfo.h"
#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// The card's fields, then `type` (JobKind), which decides which detail screen the card opens.
struct ZRSimilarJobInfo : ZRJobBriefInfo {
    Q_GADGET
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString corpLogo MEMBER corpLogo)
public:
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
