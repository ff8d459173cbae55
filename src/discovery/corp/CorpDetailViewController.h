#pragma once
// The employer's page ("商家信息"): its basic facts (with the logo when it has one), its
// introduction in full and the strip of its jobs, each opening the job detail. One load
// (getAllCorpDetailWithParams: corpId) brings the employer and its jobs; a reply without the
// employer shows the failure overlay with a reload. CorpDetailViewController.qml lays it out.
#include "detail/DetailScreen.h"
#include "records/ZRAllCorpDetailResponse.h"
#include "text/ProjectUtilText.h"

#include <QStringList>

namespace kelo {

class CorpDetailViewController : public DetailScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(CorpDetailController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int corpId READ corpId WRITE setCorpId NOTIFY corpIdChanged)
    Q_PROPERTY(QStringList dataArr READ dataArr CONSTANT)
    Q_PROPERTY(QString logoUrl READ logoUrl NOTIFY detailChanged)
    Q_PROPERTY(QString corpInfoRichText READ corpInfoRichText NOTIFY detailChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY detailChanged)
public:
    // The logo keeps the first block's lines this far from the label's right edge.
    static constexpr qreal kLogoTailIndent = 70;

    Q_INVOKABLE explicit CorpDetailViewController(QObject *parent = nullptr);

    int corpId() const { return m_corpId; }
    void setCorpId(int corpId);

    Q_INVOKABLE void getAllCorpDetailInfo();
    const ZRCorpDetailInfo &detailInfo() const { return m_detailInfo; }

    // The basic facts: type 1 with the logo shown (the first block then keeps clear of it), else 0.
    ProjectUtil::StyledText getCorpInfoAttStrWithType(int type) const;

    QStringList dataArr() const { return m_dataArr; }
    int numberOfSections() const { return m_loaded ? int(m_dataArr.size()) : 0; }
    Q_INVOKABLE qreal heightForSection(int section) const;

    QString logoUrl() const;
    QString corpInfoRichText() const;
    QString intro() const { return m_detailInfo.intro; }

    // A tapped job of the employer opens its job detail.
    void jobListScrollViewDidSelected(int index) override;

signals:
    void corpIdChanged();

protected:
    void layoutSubViews() override;
    void firstLoad() override;

private:
    int m_corpId = 0;
    ZRCorpDetailInfo m_detailInfo;
    QStringList m_dataArr;
};

} // namespace kelo
