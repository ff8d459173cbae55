/*
 * Base behaviour of the job detail screens. It recomputes the per-section row heights from the
 * subclass's row counts and heights whenever the record or the width changes. The contact, route
 * and share buttons go to JobDetailActions with the facts the subclass supplies.
 */
#include "JobDetailScreen.h"

namespace kelo {

JobDetailScreen::JobDetailScreen(QObject *parent) : DetailScreen(parent)
{
    connect(this, &DetailScreen::detailChanged, this, &JobDetailScreen::updateRowHeights);
    connect(this, &DetailScreen::screenWidthChanged, this, &JobDetailScreen::updateRowHeights);
}

void JobDetailScreen::updateRowHeights()
{
    QVariantList heights;
    for (int section = 0; section < numberOfSections(); ++section) {
        QVariantList rows;
        for (int row = 0; row < numberOfRowsInSection(section); ++row)
            rows.append(heightForRow(section, row));
        heights.append(QVariant(rows));
    }
    // Comparing with the stored list means rowHeightsChanged fires only when some height really
    // moved, not on every reload or width signal.
    if (heights == m_rowHeights)
        return;
    m_rowHeights = heights;
    emit rowHeightsChanged();
}

int JobDetailScreen::numberOfSections() const
{
    if (!m_loaded)
        return 0;
    return jobListScrollView()->count() > 0 ? 3 : 2;
}

void JobDetailScreen::qqBtnAction()
{
    JobDetailActions::openQQChat(this, jobFacts().qq);
}

void JobDetailScreen::phoneBtnAction()
{
    JobDetailActions::callCustomerService(this);
}

void JobDetailScreen::routePlanAction()
{
    if (!m_loaded)
        return;
    // The facts are built once here, because jobFacts is virtual and returns a fresh record on
    // each call.
    const JobFacts job = jobFacts();
    JobDetailActions::openRoutePlan(this, job.lat, job.lon, job.address);
}

QString JobDetailScreen::shareLink() const
{
    const JobFacts job = jobFacts();
    return JobDetailActions::jobShareLink(job.sharePage, job.shareId);
}

void JobDetailScreen::shareJobAction()
{
    if (!m_loaded)
        return;
    const JobFacts job = jobFacts();
    JobDetailActions::shareJob(this, shareLink(), job.name, job.pay, job.payUnit);
}

} // namespace kelo
