#pragma once
// A place as the map kit hands it around: coordinate, name, address. A text that was never given is
// the null QString (isNull), as a place without a name or address must read.
#include <QGeoCoordinate>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace kelo {

struct MapPlace {
    Q_GADGET
    Q_PROPERTY(QGeoCoordinate pt MEMBER pt)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString address MEMBER address)
public:
    QGeoCoordinate pt;
    QString name;
    QString address;
    bool operator==(const MapPlace &) const = default;
};

} // namespace kelo

Q_DECLARE_METATYPE(kelo::MapPlace)
