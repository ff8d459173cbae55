#pragma once
// The marker of one job on the nearby map: at the job's lat/lon, with the job record.
#include "map/MapAnnotation.h"
#include "records/ZRJobListResponse.h"

namespace kelo {

class JobPointAnnotation : public MapAnnotation {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("markers are made in C++")
public:
    explicit JobPointAnnotation(const ZRJobInfo &info = ZRJobInfo(), QObject *parent = nullptr);
    ZRJobInfo info;
};

} // namespace kelo
