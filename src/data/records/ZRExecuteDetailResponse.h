#pragma once
// What a task submission needs and what was submitted.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

// Image paths are joined by "|".
struct ZRExecuteDetailInfo {
    Q_GADGET
    Q_PROPERTY(QString carePoint MEMBER carePoint)
    Q_PROPERTY(QString samplePhoto MEMBER samplePhoto)
    Q_PROPERTY(QString screenshot MEMBER screenshot)
    Q_PROPERTY(int status MEMBER status)
public:
    QString carePoint;
    QString samplePhoto;
    QString screenshot;
    int status = 0;

    bool operator==(const ZRExecuteDetailInfo &) const = default; // for moc's MEMBER write only
};

struct ZRExecuteDetailResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRExecuteDetailInfo data MEMBER data)
public:
    ZRExecuteDetailInfo data;

    bool operator==(const ZRExecuteDetailResponse &) const = default; // for moc's MEMBER write only
};
