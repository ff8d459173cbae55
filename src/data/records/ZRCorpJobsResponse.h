#pragma once
// The jobs of one employer.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

struct ZRCorpJobInfo {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int jobtypeId MEMBER jobtypeId)
    Q_PROPERTY(int pay MEMBER pay)
    Q_PROPERTY(int payUnit MEMBER payUnit)
public:
    int id = 0;
    QString name;
    int jobtypeId = 0;
    int pay = 0;
    int payUnit = 0;

    bool operator==(const ZRCorpJobInfo &) const = default; // for moc's MEMBER write only
};

struct ZRCorpJobsResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(QList<ZRCorpJobInfo> data MEMBER data)
public:
    QList<ZRCorpJobInfo> data;

    bool operator==(const ZRCorpJobsResponse &) const = default; // for moc's MEMBER write only
};
