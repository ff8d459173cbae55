#include "CorpDetailViewController.h"

#include "base/Storyboard.h"

#include "JobListPaging.h"
#include "client/ZRWebClientCombined.h"
#include "db/LocalDicDataBaseManager.h"
#include "store/ProjectUtilStore.h"
#include "widgets/ViewHelpers.h"

#include <QPointer>

namespace kelo {

using ProjectUtil::ParagraphBlock;
using ProjectUtil::StyledText;

CorpDetailViewController::CorpDetailViewController(QObject *parent)
    : ModelViewController(parent), m_loadingView(new MyLoadingView(this)),
      m_jobListScrollView(new JobListScrollView(this))
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("CorpDetailViewController")));
    m_jobListScrollView->jobListScrollViewDidSelected([this](int index) { jobSelected(index); });
}

void CorpDetailViewController::setCorpId(int corpId)
{
    if (m_corpId == corpId)
        return;
    m_corpId = corpId;
    emit corpIdChanged();
}

void CorpDetailViewController::setScreenWidth(qreal width)
{
    if (width <= 0 || qFuzzyCompare(width, m_screenWidth))
        return;
    m_screenWidth = width;
    emit screenWidthChanged();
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
    m_loadingView->showWithLoadingStatus(MyLoadingView::LoadingStatusLoading);
    const int serial = ++m_loadSerial;
    ZRWebClient::getAllCorpDetailWithParams({{QStringLiteral("corpId"), m_corpId}}, this,
                                            [this, serial](const ZRReply &reply) {
        if (serial != m_loadSerial)
            return;
        m_loadingView->hidden();
        const auto *all = reply.as<ZRAllCorpDetailResponse>();
        // Only the employer itself counts; a failed job list leaves the strip empty.
        if (all && reply.has(QStringLiteral("detail"))) {
            m_detailInfo = all->data.detail;
            m_loaded = true;
            if (!all->data.jobs.isEmpty()) {
                QVariantList items;
                for (const ZRCorpJobInfo &job : all->data.jobs)
                    items.append(QVariant::fromValue(job));
                m_jobListScrollView->setItemArr(items);
            }
            emit detailChanged();
            return;
        }
        QPointer<CorpDetailViewController> self(this);
        m_loadingView->showHandleReloadAction([self] {
            if (self)
                self->getAllCorpDetailInfo();
        });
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
                        ViewHelpers::appFont(14), 60, m_screenWidth - 20);
    case 1:
        return 37 + ProjectUtil::getAddHeightWithStrArr({m_detailInfo.intro}, ViewHelpers::appFont(13), 17,
                                                        m_screenWidth - 20);
    case 2:
        return 120;
    default:
        return 0;
    }
}

void CorpDetailViewController::jobSelected(int index)
{
    const QVariantList items = m_jobListScrollView->itemArr();
    if (index < 0 || index >= items.size())
        return;
    ZRJobInfo job;
    job.id = items.at(index).value<ZRCorpJobInfo>().id;
    // Every job of an employer is a part-time job.
    JobListPaging::openJob(this, job, false);
}

} // namespace kelo
