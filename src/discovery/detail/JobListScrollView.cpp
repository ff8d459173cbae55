/*
 * Builds the strip's card maps. setItemArr keeps the raw records for taps and turns each record
 * into a {name, salary, sources} map through cardFor, which recognises similar-job and
 * employer-job records by their stored type. A tap reaches the host's callback with the card's
 * index.
 */
#include "JobListScrollView.h"

#include "db/LocalDicDataBaseManager.h"
#include "records/ZRCorpJobsResponse.h"
#include "records/ZRSimilarJobResponse.h"
#include "store/ProjectUtilStore.h"

namespace kelo {

namespace {
QString typeLogoUrl(int jobtypeId)
{
    const QString path =
        LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeJobTypeLogo, jobtypeId);
    // A job type with no logo path gives an empty address instead of a whole URL built from
    // nothing.
    return path.isEmpty() ? QString() : ProjectUtil::getWholeImageUrlWithResponseUrl(path);
}

QVariantMap card(const QString &name, int pay, int payUnit, const QStringList &sources)
{
    return QVariantMap{{QStringLiteral("name"), name},
                       {QStringLiteral("salary"), JobListScrollView::payText(pay, payUnit)},
                       {QStringLiteral("sources"), sources}};
}
} // namespace

JobListScrollView::JobListScrollView(QObject *parent) : QObject(parent) {}

QString JobListScrollView::payText(int pay, int payUnit)
{
    return QString::number(pay)
           + LocalDicDataBaseManager::getNameWithType(LocalDicDataBaseManager::LocalDicTypeJobPayUnit, payUnit);
}

QVariantMap JobListScrollView::cardFor(const QVariant &record)
{
    if (record.metaType() == QMetaType::fromType<ZRSimilarJobInfo>()) {
        const auto job = record.value<ZRSimilarJobInfo>();
        QStringList sources;
        // A similar job lists the employer's logo first and the type logo after it as the
        // fallback. Without an employer logo, only the type logo remains.
        if (!job.corpLogo.isEmpty())
            sources << ProjectUtil::getWholeImageUrlWithResponseUrl(job.corpLogo);
        sources << typeLogoUrl(job.jobtypeId);
        return card(job.name, job.pay, job.payUnit, sources);
    }
    if (record.metaType() == QMetaType::fromType<ZRCorpJobInfo>()) {
        const auto job = record.value<ZRCorpJobInfo>();
        return card(job.name, job.pay, job.payUnit, {typeLogoUrl(job.jobtypeId)});
    }
    // An unknown record still yields a card (an empty map), so card indexes stay aligned with
    // itemArr.
    return {};
}

void JobListScrollView::setItemArr(const QVariantList &items)
{
    m_itemArr = items;
    m_cards.clear();
    for (const QVariant &item : items)
        m_cards.append(cardFor(item));
    emit itemArrChanged();
}

void JobListScrollView::didSelectItemAtIndex(int index)
{
    // Indexes outside the records, or a tap with no callback set, are ignored.
    if (index < 0 || index >= m_itemArr.size() || !m_selected)
        return;
    m_selected(index);
}

} // namespace kelo
