#pragma once
// The merged home / express-tab load: banners plus one page of jobs.

#include "ZRBannerResponse.h"
#include "ZRJobListResponse.h"
#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// `jobsum` is the list's paging total, `nowtime` its server time.
struct ZRBannerAndJobDataInfo {
    Q_GADGET
    Q_PROPERTY(QList<ZRBannerInfo> banners MEMBER banners)
    Q_PROPERTY(QList<ZRJobInfo> jobs MEMBER jobs)
    Q_PROPERTY(int jobsum MEMBER jobsum)
    Q_PROPERTY(int nowtime MEMBER nowtime)
public:
    QList<ZRBannerInfo> banners;
    QList<ZRJobInfo> jobs;
    int jobsum = 0;
    int nowtime = 0;

    bool operator==(const ZRBannerAndJobDataInfo &) const = default; // for moc's MEMBER write only
};

struct ZRBannerAndJobDataResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRBannerAndJobDataInfo data MEMBER data)
public:
    ZRBannerAndJobDataInfo data;

    bool operator==(const ZRBannerAndJobDataResponse &) const = default; // for moc's MEMBER write only
};
