/*
 * Makes the map marker of a job at its lat/lon, titled with the job's name.
 */
#include "JobPointAnnotation.h"

namespace kelo {

JobPointAnnotation::JobPointAnnotation(const ZRJobInfo &job, QObject *parent) : MapAnnotation(parent), info(job)
{
    setCoordinate(QGeoCoordinate(job.lat, job.lon));
    setTitle(job.name);
}

} // namespace kelo
