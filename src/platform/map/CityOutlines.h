#pragma once
// The district outlines and names of the demo cities, bundled as one small vector file per city
// (outlines/<cityId>.json, made by tools/citydb/map_outlines.sh from the same packaged outlines as
// the city database). Loaded once, on first use, from the resources; paths are in map points.
#include "MapTypes.h"

#include <QList>
#include <QPainterPath>
#include <QString>

namespace kelo {

struct CityDistrictOutline {
    int cityId = 0;
    QString cityName;
    QString name;
    MapPoint labelPoint;
    QPainterPath path;   // map points
    MapRect bounds;
};

namespace CityOutlines {
const QList<CityDistrictOutline> &districts();
} // namespace CityOutlines

} // namespace kelo
