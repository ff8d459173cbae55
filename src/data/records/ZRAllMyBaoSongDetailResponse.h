#pragma once
// The merged express sign-up detail load.

#include "ZRMyBaoSongResponse.h"
#include "ZRSimilarJobResponse.h"
#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

struct ZRAllMyBaoSongDetailInfo {
    Q_GADGET
    Q_PROPERTY(QList<ZRSimilarJobInfo> similarJobs MEMBER similarJobs)
    Q_PROPERTY(ZRMyBaoSongInfo detail MEMBER detail)
public:
    QList<ZRSimilarJobInfo> similarJobs;
    ZRMyBaoSongInfo detail;

    bool operator==(const ZRAllMyBaoSongDetailInfo &) const = default; // for moc's MEMBER write only
};

struct ZRAllMyBaoSongDetailResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRAllMyBaoSongDetailInfo data MEMBER data)
public:
    ZRAllMyBaoSongDetailInfo data;

    bool operator==(const ZRAllMyBaoSongDetailResponse &) const = default; // for moc's MEMBER write only
};
