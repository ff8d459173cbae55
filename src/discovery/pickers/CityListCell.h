#pragma once
// The grid row of the city picker (located city, hot cities): three white buttons a row, 40 high,
// (screen width - 80) / 3 wide, 20 apart; the gap between rows is 10 with more than one city, else 5.
// CityListCell.qml draws it; the picker asks its height here.
#include <QList>
#include <QRectF>

#include "records/ZRCityInfo.h"

namespace kelo {

class CityListCell {
public:
    static qreal calculateCellHeigtWithItemArr(const QList<ZRCityInfo> &itemArr);
    static qreal heightForCount(int count);
    // The frame of button `index` in a cell of that width holding `count` cities.
    static QRectF buttonFrame(int index, int count, qreal screenWidth);
};

} // namespace kelo
