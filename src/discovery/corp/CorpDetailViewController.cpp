#include "CorpDetailViewController.h"

#include "base/Storyboard.h"

#include "JobListPaging.h"
#include "client/ZRWebClientCombined.h"
#include "db/LocalDicDataBaseManager.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewHelpers.h"

namespace kelo {

using ProjectUtil::ParagraphBlock;
using ProjectUtil::StyledText;

CorpDetailViewController::CorpDetailViewController(QObject *parent) : DetailScreen(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("CorpDetailViewController")));
}

void CorpDetailViewController::setCorpId(int corpId)
{
    if (m_corpId == corpId)
        return;
    m_corpId = corpId;
    emit corpIdChanged();
}

void CorpDetailViewController::layoutSubViews()
{
    m_dataArr = {QStringLiteral("基本信息"), QStringLiteral("商家简介"), QStringLiteral("商家职位")};
}

void CorpDetailViewController::firstLoad()
{
    getAllCorpDetailInfo();
}

void CorpDetailViewController::getAllCorpDetailInfo()
{
    // Only the employer itself counts; a failed job list leaves the strip empty.
    loadDetail<ZRAllCorpDetailResponse>(
        &CorpDetailViewController::getAllCorpDetailInfo, ZRWebClient::getAllCorpDetailWithParams,
        {{QStringLiteral("corpId"), m_corpId}}, [this](const ZRAllCorpDetailInfo &info) {
            m_detailInfo = info.detail;
            m_loaded = true;
            JobDetailActions::fillStrip(jobListScrollView(), info.jobs);
            emit detailChanged();
        });
}

StyledText CorpDetailViewController::getCorpInfoAttStrWithType(int type) const
{
    const QColor grey(133, 133, 133);
    const QColor black(0, 0, 0);
    auto dict = [](int dicType, int id) { return LocalDicDataBaseManager::getNameWithType(dicType, id); };
    StyledText text;
    auto line = [&](const QString &title, const QString &value) {
        text.append(title, 13, grey);
        text.append(value + QLatin1Char('\n'), 13, black);
    };
    ParagraphBlock first;
    first.headIndent = 60;
    first.lineSpacing = 1;
    first.paragraphSpacing = 3;
    first.tailIndent = type == 1 ? kLogoTailIndent : 0;
    first.from = 0;
    line(QStringLiteral("商家全称  "), m_detailInfo.name);
    line(QStringLiteral("商家属性  "), dict(LocalDicDataBaseManager::LocalDicTypeCorpProperty, m_detailInfo.propertyId));
    line(QStringLiteral("所属行业  "), dict(LocalDicDataBaseManager::LocalDicTypeCorpIndustry, m_detailInfo.industryId));
    ParagraphBlock second = first;
    second.tailIndent = 0;
    second.from = text.length();
    line(QStringLiteral("员工人数  "), dict(LocalDicDataBaseManager::LocalDicTypeCorpSize, m_detailInfo.sizeId));
    line(QStringLiteral("商家地址  "), m_detailInfo.address);
    text.blocks = {first, second};
    return text;
}

QString CorpDetailViewController::logoUrl() const
{
    return m_detailInfo.logo.isEmpty() ? QString() : ProjectUtil::getWholeImageUrlWithResponseUrl(m_detailInfo.logo);
}

QString CorpDetailViewController::corpInfoRichText() const
{
    return getCorpInfoAttStrWithType(m_detailInfo.logo.isEmpty() ? 0 : 1).richText();
}

qreal CorpDetailViewController::heightForSection(int section) const
{
    switch (section) {
    case 0:
        return 80 + ProjectUtil::getAddHeightWithStrArr(
                        {QVariant::fromValue(getCorpInfoAttStrWithType(m_detailInfo.logo.isEmpty() ? 0 : 1))},
                        ViewHelpers::appFont(14), 60, screenWidth() - 20);
    case 1:
        return 37 + ProjectUtil::getAddHeightWithStrArr({m_detailInfo.intro}, ViewHelpers::appFont(13), 17,
                                                        screenWidth() - 20);
    case 2:
        return 120;
    default:
        return 0;
    }
}

void CorpDetailViewController::jobListScrollViewDidSelected(int index)
{
    const QVariantList items = jobListScrollView()->itemArr();
    if (index < 0 || index >= items.size())
        return;
    ZRJobInfo job;
    job.id = items.at(index).value<ZRCorpJobInfo>().id;
    // Every job of an employer is a part-time job.
    JobListPaging::openJob(this, job, false);
}

} // namespace kelo
