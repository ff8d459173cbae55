#pragma once
// The job rows of every job list (home, jobs tab, search, nearby, express tab).

#include "ZRJobBriefInfo.h"
#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// One job row: the card's fields, then the rest; `type` is the JobKind (1 part-time, 2 express), times are Unix seconds.
struct ZRJobInfo : ZRJobBriefInfo {
    Q_GADGET
    Q_PROPERTY(int areaId MEMBER areaId)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString corpLogo MEMBER corpLogo)
    Q_PROPERTY(int oddNum MEMBER oddNum)
    Q_PROPERTY(int isElite MEMBER isElite)
    Q_PROPERTY(int isRecommend MEMBER isRecommend)
    Q_PROPERTY(int redpaper MEMBER redpaper)
    Q_PROPERTY(int startTime MEMBER startTime)
    Q_PROPERTY(int endTime MEMBER endTime)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(double lat MEMBER lat)
    Q_PROPERTY(double lon MEMBER lon)
public:
    int areaId = 0;
    int type = 0;
    QString corpLogo;
    int oddNum = 0;
    int isElite = 0;
    int isRecommend = 0;
    int redpaper = 0;
    int startTime = 0;
    int endTime = 0;
    QString address;
    double lat = 0.0;
    double lon = 0.0;

    bool operator==(const ZRJobInfo &) const = default; // for moc's MEMBER write only
};

// `count` is the paging total, `t` the server's current time.
struct ZRJobListData {
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(QList<ZRJobInfo> list MEMBER list)
    Q_PROPERTY(int t MEMBER t)
public:
    int count = 0;
    QList<ZRJobInfo> list;
    int t = 0;

    bool operator==(const ZRJobListData &) const = default; // for moc's MEMBER write only
};

struct ZRJobListResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRJobListData data MEMBER data)
public:
    ZRJobListData data;

    bool operator==(const ZRJobListResponse &) const = default; // for moc's MEMBER write only
};
