#pragma once
// A city: from the server (city by coordinate, city list), from the shipped city database, and the
// stored current city (settings key "current_city").
#include <QObject>
#include <QString>

struct ZRCityInfo {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString letter MEMBER letter)
    Q_PROPERTY(int parentId MEMBER parentId)
    Q_PROPERTY(int level MEMBER level)
    Q_PROPERTY(QString ename MEMBER ename)
    Q_PROPERTY(int isExpress MEMBER isExpress)
    Q_PROPERTY(double lon MEMBER lon)
    Q_PROPERTY(double lat MEMBER lat)
public:
    int id = 0; // sent as cityId
    QString name;
    QString letter; // index letter of the city list
    int parentId = 0;
    int level = 0;
    QString ename;
    int isExpress = 0;
    double lon = 0; // for the located current city: the device's own coordinate
    double lat = 0;
    bool operator==(const ZRCityInfo &) const = default;
};
