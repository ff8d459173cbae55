/*
 * Sets up the map marker view of one job. The constructor names the QML bubble and callout, then
 * setUpFromAnnotation derives the type name, the styled job line and the view and callout sizes
 * from the bound JobPointAnnotation. Each rebind through setAnnotation runs that setup again. The
 * callout buttons pass the bound marker to the delegate.
 */
#include "JobAnnotationView.h"

#include "base/Storyboard.h"
#include "db/LocalDicDataBaseManager.h"
#include "widgets/MyStringCategory.h"

#include <cmath>

namespace kelo {

JobAnnotationView::JobAnnotationView(JobPointAnnotation *annotation, const QString &reuseIdentifier, QObject *parent)
    : MapPinAnnotationView(annotation, reuseIdentifier, parent)
{
    setContentSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("JobAnnotationBubble")));
    setCalloutSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("JobAnnotationCallout")));
    setCanShowCallout(true);
    setAnimatesDrop(true);
    setUpFromAnnotation();
}

void JobAnnotationView::setAnnotation(MapAnnotation *annotation)
{
    MapPinAnnotationView::setAnnotation(annotation);
    // A reused view is rebuilt here, so it shows the job of its new marker.
    setUpFromAnnotation();
}

JobPointAnnotation *JobAnnotationView::jobAnnotation() const
{
    return qobject_cast<JobPointAnnotation *>(annotation());
}

void JobAnnotationView::setDelegate(JobAnnotationViewDelegate *delegate)
{
    m_delegate = delegate;
    // The cast picks out a QObject delegate so that the QPointer can notice when it is destroyed.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

JobAnnotationViewDelegate *JobAnnotationView::delegate() const
{
    // A QObject delegate that has been destroyed leaves the QPointer null, so nullptr is returned
    // instead of the stale raw pointer. A plain delegate is returned as stored.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

qreal JobAnnotationView::styledWidth(const ProjectUtil::StyledText &text, qreal defaultSize)
{
    qreal width = 0;
    for (const ProjectUtil::StyledRun &run : text.runs) {
        // Image runs add their fixed width. Text runs are measured in their own font size, or in
        // defaultSize when that size is 0 or less.
        if (!run.image.isEmpty())
            width += run.imageWidth;
        else
            width += MyStringCategory::getSizeWithFont(run.text, appFont(run.fontSize > 0 ? run.fontSize : defaultSize)).width();
    }
    return width;
}

void JobAnnotationView::setUpFromAnnotation()
{
    const JobPointAnnotation *marker = jobAnnotation();
    // With no job marker bound, a default job record is used.
    const ZRJobInfo job = marker ? marker->info : ZRJobInfo();
    m_typeName = LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeJobType, job.jobtypeId);
    m_jobLine = getJobInfoAttStringWithName(job.name, job.pay, job.payUnit);
    // The measured width is capped at 2000 and then rounded up.
    m_jobLineWidth = std::ceil(std::min<qreal>(styledWidth(m_jobLine, 17), 2000));
    // The bubble is the type name's width at size 13, rounded up, plus 15; e.g. 40.2 gives 41 + 15
    // = 56.
    const qreal width = std::ceil(MyStringCategory::getSizeWithFont(m_typeName, appFont(13)).width()) + 15;
    setSize(QSizeF(width, kHeight));
    // The pointer's tip (the view's bottom) stands on the job's place.
    setCenterOffset(QPointF(0, -kHeight / 2));
    // The callout is 50 wider than the job line.
    setCalloutSize(QSizeF(m_jobLineWidth + 50, kCalloutHeight));
    emit contentChanged();
    setNeedsDisplay();
}

void JobAnnotationView::jumpToJobDetail()
{
    // With no delegate, or a destroyed one, the tap does nothing.
    if (JobAnnotationViewDelegate *d = delegate())
        d->jobAnnotationViewJumpToDetailWithJobPointAnnotation(jobAnnotation());
}

void JobAnnotationView::routePlanAction()
{
    if (JobAnnotationViewDelegate *d = delegate())
        d->jobAnnotationViewJumpToRoutePlanlWithJobPointAnnotation(jobAnnotation());
}

ProjectUtil::StyledText JobAnnotationView::getJobInfoAttStringWithName(const QString &name, int pay, int payUnit)
{
    ProjectUtil::StyledText line;
    line.append(QStringLiteral("%1  ").arg(name), 17, QColor(0, 0, 0));
    const ProjectUtil::StyledText payText = ProjectUtil::getPayAttStrWithJobPay(pay, payUnit);
    // The pay runs are appended as they are, keeping their own styles.
    line.runs.append(payText.runs);
    line.append(QStringLiteral("   "), 17, QColor(0, 0, 0));
    line.appendImage(QStringLiteral("sbjz_jt"), 12, 12);
    return line;
}

} // namespace kelo
