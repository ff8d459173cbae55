/*
 * Computes the geometry of the city picker's grid cells: three 40-high buttons a row, with the row
 * gap chosen by the city count.
 */
#include "CityListCell.h"

namespace kelo {

namespace {
qreal gapFor(int count)
{
    return count > 1 ? 10 : 5;
}
} // namespace

qreal CityListCell::heightForCount(int count)
{
    if (count <= 0)
        return 5;
    // Rounds up to whole rows: 4 cities give 2 rows, so the height is 40 * 2 + 10 * 3 = 110.
    const int rows = (count + 2) / 3;
    return 40 * rows + gapFor(count) * (rows + 1);
}

qreal CityListCell::calculateCellHeigtWithItemArr(const QList<ZRCityInfo> &itemArr)
{
    return heightForCount(int(itemArr.size()));
}

QRectF CityListCell::buttonFrame(int index, int count, qreal screenWidth)
{
    const qreal width = (screenWidth - 80) / 3;
    const qreal gap = gapFor(count);
    const int row = index / 3;
    const int column = index % 3;
    return QRectF(20 + (width + 20) * column, gap + (gap + 40) * row, width, 40);
}

} // namespace kelo
