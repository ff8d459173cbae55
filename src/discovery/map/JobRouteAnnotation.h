#pragma once
// A marker of a drawn route: start, end, or a step whose picture tells the kind of step; walking
// and driving pictures are turned by `degree`.
#include "map/MapAnnotation.h"

namespace kelo {

enum JobRouteAnnotationType {
    JobRouteAnnotationTypeStart = 0,
    JobRouteAnnotationTypeEnd = 1,
    JobRouteAnnotationTypeBus = 2,
    JobRouteAnnotationTypeRail = 3,
    JobRouteAnnotationTypeDrive = 4,
    JobRouteAnnotationTypeWalk = 5,
    JobRouteAnnotationTypeWaypoint = 6,
};

class JobRouteAnnotation : public MapAnnotation {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("markers are made in C++")
public:
    using MapAnnotation::MapAnnotation;
    int type = 0;
    int degree = 0;

    // Recycling key and picture of a type ("" for a type outside 0–6).
    static QString reuseIdentifierForType(int type);
    static QString imageForType(int type);
};

} // namespace kelo
