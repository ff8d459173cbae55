#pragma once
// The merged part-time sign-up detail load.

#include "ZRMyPTJobDetailResponse.h"
#include "ZRSimilarJobResponse.h"
#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

struct ZRAllMyJobDetailInfo {
    Q_GADGET
    Q_PROPERTY(ZRMyPtJobDetailInfo detail MEMBER detail)
    Q_PROPERTY(QList<ZRSimilarJobInfo> similarJobs MEMBER similarJobs)
public:
    ZRMyPtJobDetailInfo detail;
    QList<ZRSimilarJobInfo> similarJobs;

    bool operator==(const ZRAllMyJobDetailInfo &) const = default; // for moc's MEMBER write only
};

struct ZRAllMyJobDetailResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRAllMyJobDetailInfo data MEMBER data)
public:
    ZRAllMyJobDetailInfo data;

    bool operator==(const ZRAllMyJobDetailResponse &) const = default; // for moc's MEMBER write only
};
