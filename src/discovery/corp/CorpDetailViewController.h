#pragma once
// The employer's page ("商家信息"): its basic facts (with the logo when it has one), its
// introduction in full and the strip of its jobs, each opening the job detail. One load
// (getAllCorpDetailWithParams: corpId) brings the employer and its jobs; a reply without the
// employer shows the failure overlay with a reload. CorpDetailViewController.qml lays it out.
#include "base/ModelViewController.h"
#include "detail/JobListScrollView.h"
#include "records/ZRAllCorpDetailResponse.h"
#include "text/ProjectUtilText.h"
#include "widgets/MyLoadingView.h"

#include <QStringList>

Q_MOC_INCLUDE("widgets/MyLoadingView.h")

namespace kelo {

class CorpDetailViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(CorpDetailController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int corpId READ corpId WRITE setCorpId NOTIFY corpIdChanged)
    Q_PROPERTY(kelo::MyLoadingView *loadingView READ loadingView CONSTANT)
    Q_PROPERTY(kelo::JobListScrollView *jobListScrollView READ jobListScrollView CONSTANT)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY detailChanged)
    Q_PROPERTY(QStringList dataArr READ dataArr CONSTANT)
    Q_PROPERTY(QString logoUrl READ logoUrl NOTIFY detailChanged)
    Q_PROPERTY(QString corpInfoRichText READ corpInfoRichText NOTIFY detailChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY detailChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY screenWidthChanged)
public:
    // The logo keeps the first block's lines this far from the label's right edge.
    static constexpr qreal kLogoTailIndent = 70;

    Q_INVOKABLE explicit CorpDetailViewController(QObject *parent = nullptr);

    int corpId() const { return m_corpId; }
    void setCorpId(int corpId);

    Q_INVOKABLE void getAllCorpDetailInfo();
    bool isLoaded() const { return m_loaded; }
    const ZRCorpDetailInfo &detailInfo() const { return m_detailInfo; }

    // The basic facts: type 1 with the logo shown (the first block then keeps clear of it), else 0.
    ProjectUtil::StyledText getCorpInfoAttStrWithType(int type) const;

    QStringList dataArr() const { return m_dataArr; }
    int numberOfSections() const { return m_loaded ? int(m_dataArr.size()) : 0; }
    Q_INVOKABLE qreal heightForSection(int section) const;

    QString logoUrl() const;
    QString corpInfoRichText() const;
    QString intro() const { return m_detailInfo.intro; }
    MyLoadingView *loadingView() const { return m_loadingView; }
    JobListScrollView *jobListScrollView() const { return m_jobListScrollView; }
    qreal screenWidth() const { return m_screenWidth; }
    void setScreenWidth(qreal width);

signals:
    void corpIdChanged();
    void detailChanged();
    void screenWidthChanged();

protected:
    void layoutSubViews() override;
    void firstLoad() override;

private:
    void jobSelected(int index);

    int m_corpId = 0;
    bool m_loaded = false;
    ZRCorpDetailInfo m_detailInfo;
    QStringList m_dataArr;
    MyLoadingView *m_loadingView = nullptr;
    JobListScrollView *m_jobListScrollView = nullptr;
    qreal m_screenWidth = 375;
    int m_loadSerial = 0;
};

} // namespace kelo
