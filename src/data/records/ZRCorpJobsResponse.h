#pragma once
// The jobs of one employer.

#include "ZRJobBriefInfo.h"
#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// An employer's job: the card's fields only.
struct ZRCorpJobInfo : ZRJobBriefInfo {
    Q_GADGET
public:
    bool operator==(const ZRCorpJobInfo &) const = default; // for moc's MEMBER write only
};

struct ZRCorpJobsResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(QList<ZRCorpJobInfo> data MEMBER data)
public:
    QList<ZRCorpJobInfo> data;

    bool operator==(const ZRCorpJobsResponse &) const = default; // for moc's MEMBER write only
};
