#include "JobViewController.h"

#include "base/Storyboard.h"
#include "DiscoveryImages.h"
#include "JobFilter.h"
#include "JobListPaging.h"
#include "base/NotificationCenter.h"
#include "base/Notifications.h"
#include "store/ProjectUtilStore.h"

namespace kelo {

JobViewController::JobViewController(QObject *parent)
    : CityTabScreen(discoveryImageUrl(QStringLiteral("home_face")), kScrollTopThreshold, parent),
      m_selectedView(new JobSelectedView(this))
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("JobViewController")));

    ListPagingConfig config = JobListPaging::configFor(JobListPaging::JobsTab, this);
    // The filter values are worked out on a worker from copies of the selections taken as each
    // load starts: a tap in the panel after that never changes a request already on its way, and
    // a load that a newer one replaced while its values were made is never sent.
    config.paramsOnWorker = [this] {
        const JobFilterSelections selections = currentSelections();
        return ListPagingConfig::ParamsJob([selections] { return filterParams(selections); });
    };
    m_paging = new ListPaging(std::move(config), this);

    m_selectedView->getJobSelectedResult([this](const QVariantList &selected) {
        storeSelection(m_selectedView->tag(), selected);
    });
    m_selectedView->confirmAction([this] {
        // The list empties at once and page 1 comes with the new filters; a reply still on its
        // way for the old ones is dropped.
        m_paging->restart();
    });
}

JobViewController::~JobViewController() = default;

void JobViewController::firstLoad()
{
    clearSelections();
    m_paging->setCurrentPage(1);
    getJobList();
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(UpdateJobListNotification),
                                                     [this](const QVariant &) { updateJobListNotiAction(); });
}

void JobViewController::cityDidChange()
{
    // A new city's districts differ: the filters start empty, and a panel left open over the
    // picker would still list the old city's districts, so it closes.
    clearSelections();
    m_selectedView->dismissView();
    m_paging->reloadFirstPage();
}

void JobViewController::getJobList()
{
    m_paging->load();
}

JobFilterSelections JobViewController::currentSelections() const
{
    return {m_jobTypeSelectedArr, m_areaSelectedArr, m_autoChooseSelectedArr, ProjectUtil::getCurrentCityId()};
}

QString JobViewController::dealWithTypeArr(const QVariantList &selected, int type)
{
    if (selected.isEmpty())
        return QString();
    const int tag = JobFilter::tagOfIndex(type);
    return JobFilter::valueFor(selected, JobFilter::sourceFor(tag, ProjectUtil::getCurrentCityId()));
}

QVariantMap JobViewController::filterParams(const JobFilterSelections &s)
{
    const auto value = [&s](const QVariantList &selected, int tag) {
        return selected.isEmpty() ? QString() : JobFilter::valueFor(selected, JobFilter::sourceFor(tag, s.cityId));
    };
    return QVariantMap{
        {QStringLiteral("cityId"), s.cityId},
        {QStringLiteral("jobtypes"), value(s.jobTypes, JobFilterKindJobType)},
        {QStringLiteral("areas"), value(s.areas, JobFilterKindArea)},
        {QStringLiteral("pattern"), value(s.conditions, JobFilterKindScreenCondition)},
    };
}

void JobViewController::updateJobListNotiAction()
{
    // Filters and rows stay until the reply.
    m_paging->reloadFirstPage();
}

void JobViewController::clearSelections()
{
    m_jobTypeSelectedArr.clear();
    m_areaSelectedArr.clear();
    m_autoChooseSelectedArr.clear();
}

void JobViewController::storeSelection(int tag, const QVariantList &selected)
{
    switch (tag) {
    case JobFilterKindJobType:
        m_jobTypeSelectedArr = selected;
        break;
    case JobFilterKindArea:
        m_areaSelectedArr = selected;
        break;
    case JobFilterKindScreenCondition:
        m_autoChooseSelectedArr = selected;
        break;
    default:
        break;
    }
}

void JobViewController::topBtnAction(int tag)
{
    QVariantList selected;
    switch (tag) {
    case JobFilterKindJobType:
        selected = m_jobTypeSelectedArr;
        break;
    case JobFilterKindArea:
        selected = m_areaSelectedArr;
        break;
    case JobFilterKindScreenCondition:
        selected = m_autoChooseSelectedArr;
        break;
    default:
        return;
    }
    m_selectedView->setTag(tag);
    m_selectedView->setSelectedArr(selected);
    m_selectedView->setItemArr(JobFilter::sourceFor(tag, ProjectUtil::getCurrentCityId()));
    m_selectedView->setSelectedAllBtnTitle(JobFilter::allEntryTitle(tag));
    // Already shown (the buttons stay tappable above it): only the content changes.
    m_selectedView->showFromView();
}

QVariantList JobViewController::filterButtons() const
{
    QVariantList buttons;
    for (int tag = JobFilterKindJobType; tag <= JobFilterKindScreenCondition; ++tag)
        buttons.append(QVariantMap{{QStringLiteral("tag"), tag},
                                   {QStringLiteral("title"), JobFilter::buttonTitle(tag)},
                                   {QStringLiteral("image"), discoveryImageUrl(JobFilter::buttonImage(tag))}});
    return buttons;
}

void JobViewController::didSelectRowAtIndex(int index)
{
    m_paging->selectRow(index);
}

} // namespace kelo
