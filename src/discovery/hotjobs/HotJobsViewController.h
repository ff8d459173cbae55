#pragma once
// "热门职位": the hot items of the current city (hotsk/typeone, asked once) as up to six bubbles
// that rise from the bottom centre to their places over a full-screen picture; "换一批" brings the
// next six, running on from the end of the list to its start. A bubble's tap opens its link
// through the link router. Not a paged list: the items come in one reply.
// HotJobsViewController.qml lays it out and runs the rise.
#include "base/ModelViewController.h"

#include <QRectF>
#include <QVariantList>

namespace kelo {

class HotJobsViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(HotJobsController)
    QML_UNCREATABLE("screens are made in C++")
    // The batch on screen: [{name, clickUrl}], at most six.
    Q_PROPERTY(QVariantList dataArr READ dataArr NOTIFY batchChanged)
    // Grows with every batch shown, so the view lets the bubbles rise again.
    Q_PROPERTY(int batchSerial READ batchSerial NOTIFY batchChanged)
    Q_PROPERTY(bool changeButtonShown READ isChangeButtonShown NOTIFY changeButtonShownChanged)
public:
    static constexpr int kBatchSize = 6;
    static constexpr int kFirstTag = 1000;
    static constexpr int kRiseMs = 800;
    static constexpr qreal kBubbleWidth = 90;
    static constexpr qreal kBubbleHeight = 140;

    Q_INVOKABLE explicit HotJobsViewController(QObject *parent = nullptr);

    void getHotJobs();
    // Takes the next batch and shows it; also the action of "换一批".
    Q_INVOKABLE void updateDataArrAndReloadTableView();
    // A tap on the bubble with that tag (1000 + its place).
    Q_INVOKABLE void btnAction(int tag);

    // Bubble i's place in a page W wide and H high (H: the screen's height).
    Q_INVOKABLE static QRectF bubbleFrame(int index, qreal screenWidth, qreal screenHeight);
    // "换一批": 100 × 35, centred, 0.1 H + 310 from the top.
    Q_INVOKABLE static QRectF changeButtonFrame(qreal screenWidth, qreal screenHeight);

    QVariantList hotJobsArr() const { return m_hotJobsArr; }
    QVariantList dataArr() const { return m_dataArr; }
    int currentCount() const { return m_currentCount; }
    int batchSerial() const { return m_batchSerial; }
    bool isChangeButtonShown() const { return m_changeButtonShown; }
    // For tests: the items as if a reply had brought them.
    void setHotJobsArr(const QVariantList &items) { m_hotJobsArr = items; }

signals:
    void batchChanged();
    void changeButtonShownChanged();

protected:
    void firstLoad() override;

private:
    QVariantList m_hotJobsArr;
    QVariantList m_dataArr;
    int m_currentCount = 0;
    int m_batchSerial = 0;
    bool m_changeButtonShown = false;
};

} // namespace kelo
