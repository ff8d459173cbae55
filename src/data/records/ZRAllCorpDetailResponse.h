#pragma once
// The merged employer load: the employer and its jobs.

#include "ZRCorpDetailResponse.h"
#include "ZRCorpJobsResponse.h"
#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

struct ZRAllCorpDetailInfo {
    Q_GADGET
    Q_PROPERTY(ZRCorpDetailInfo detail MEMBER detail)
    Q_PROPERTY(QList<ZRCorpJobInfo> jobs MEMBER jobs)
public:
    ZRCorpDetailInfo detail;
    QList<ZRCorpJobInfo> jobs;

    bool operator==(const ZRAllCorpDetailInfo &) const = default; // for moc's MEMBER write only
};

struct ZRAllCorpDetailResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRAllCorpDetailInfo data MEMBER data)
public:
    ZRAllCorpDetailInfo data;

    bool operator==(const ZRAllCorpDetailResponse &) const = default; // for moc's MEMBER write only
};
