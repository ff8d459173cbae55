#pragma once
// The merged job-detail load: detail, favourite flag, similar jobs.

#include "ZRJobDetailResponse.h"
#include "ZRSimilarJobResponse.h"
#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// `isFavor` stays 0 for a guest (no favourite check is sent) or when that check failed.
struct ZRAllJobDetailInfo {
    Q_GADGET
    Q_PROPERTY(ZRJobDetailInfo detail MEMBER detail)
    Q_PROPERTY(int isFavor MEMBER isFavor)
    Q_PROPERTY(QList<ZRSimilarJobInfo> similarJobs MEMBER similarJobs)
public:
    ZRJobDetailInfo detail;
    int isFavor = 0;
    QList<ZRSimilarJobInfo> similarJobs;

    bool operator==(const ZRAllJobDetailInfo &) const = default; // for moc's MEMBER write only
};

struct ZRAllJobDetailResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRAllJobDetailInfo data MEMBER data)
public:
    ZRAllJobDetailInfo data;

    bool operator==(const ZRAllJobDetailResponse &) const = default; // for moc's MEMBER write only
};
