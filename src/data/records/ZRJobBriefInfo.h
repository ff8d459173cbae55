#pragma once
// The fields every job card starts with: which job, its kind of work and its pay.

#include <QObject>
#include <QString>

struct ZRJobBriefInfo {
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

    bool operator==(const ZRJobBriefInfo &) const = default; // for moc's MEMBER write only
};
