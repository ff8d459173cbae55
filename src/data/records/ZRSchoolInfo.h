#pragma once
// A school; made from the shipped city and school database, never from a reply.

#include <QList>
#include <QObject>
#include <QString>

struct ZRSchoolInfo {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString namepy MEMBER namepy)
    Q_PROPERTY(QString grade MEMBER grade)
    Q_PROPERTY(int cityId MEMBER cityId)
public:
    int id = 0;
    QString name;
    QString namepy;
    QString grade;
    int cityId = 0;

    bool operator==(const ZRSchoolInfo &) const = default; // for moc's MEMBER write only
};
