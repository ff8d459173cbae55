#pragma once
// The merged express-detail load.

#include "ZRBaoSongDetailResponse.h"
#include "ZRSimilarJobResponse.h"
#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

struct ZRAllBaoSongDetailInfo {
    Q_GADGET
    Q_PROPERTY(ZRBaoSongDetailInfo detail MEMBER detail)
    Q_PROPERTY(int isFavor MEMBER isFavor)
    Q_PROPERTY(QList<ZRSimilarJobInfo> similarJobs MEMBER similarJobs)
public:
    ZRBaoSongDetailInfo detail;
    int isFavor = 0;
    QList<ZRSimilarJobInfo> similarJobs;

    bool operator==(const ZRAllBaoSongDetailInfo &) const = default; // for moc's MEMBER write only
};

struct ZRAllBaoSongDetailResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRAllBaoSongDetailInfo data MEMBER data)
public:
    ZRAllBaoSongDetailInfo data;

    bool operator==(const ZRAllBaoSongDetailResponse &) const = default; // for moc's MEMBER write only
};
