/*
 * Loads the city's hot items once, then hands out batches of six. updateDataArrAndReloadTableView
 * walks a cursor round the list and bumps batchSerial so the view replays the rise. Bubble and
 * button frames are pure geometry from the screen size.
 */
#include "HotJobsViewController.h"

#include "base/Storyboard.h"
#include "client/ZRWebClientEndpoints.h"
#include "search/HotItems.h"
#include "store/ProjectUtilStore.h"

#include <QVariantMap>

namespace kelo {

HotJobsViewController::HotJobsViewController(QObject *parent) : ModelViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Discovery"), QStringLiteral("HotJobsViewController")));
}

void HotJobsViewController::firstLoad()
{
    // Resetting the cursor makes the first batch start at the list's first item.
    m_currentCount = 0;
    getHotJobs();
}

void HotJobsViewController::getHotJobs()
{
    const QVariantMap params{{QStringLiteral("cityId"), ProjectUtil::getCurrentCityId()}};
    ZRWebClient::getHotJobsWithParams(params, this, [this](const ZRReply &reply) {
        // On failure, only the error handling runs; the items and the change button stay as they
        // were.
        if (reply.code() != ZRCodeSuccess) {
            handleErrorWithErrorResponse(reply); // the picture alone stays; no reload
            return;
        }
        const auto *response = reply.as<ZRNomalResponse>();
        // A reply without a normal response body leaves an empty list.
        m_hotJobsArr = response ? hotItemsFrom(response->data) : QVariantList();
        updateDataArrAndReloadTableView();
        if (!m_changeButtonShown) {
            m_changeButtonShown = true;
            emit changeButtonShownChanged();
        }
    });
}

void HotJobsViewController::updateDataArrAndReloadTableView()
{
    const int n = int(m_hotJobsArr.size());
    // With more than six items, the cursor wraps round. With 8 items, batches are 0–5, then 6, 7,
    // 0, 1, 2, 3, leaving the cursor at 4.
    if (n > kBatchSize) {
        m_dataArr.clear();
        for (int i = 0; i < kBatchSize; ++i) {
            m_dataArr.append(m_hotJobsArr.at(m_currentCount));
            m_currentCount = m_currentCount + 1 >= n ? 0 : m_currentCount + 1;
        }
    } else {
        // Six items or fewer are all shown every time, and the cursor does not move.
        m_dataArr = m_hotJobsArr;
    }
    ++m_batchSerial;
    emit batchChanged();
}

void HotJobsViewController::btnAction(int tag)
{
    const int index = tag - kFirstTag;
    // Tags outside the batch on screen do nothing.
    if (index < 0 || index >= m_dataArr.size())
        return;
    dealWithUrl(m_dataArr.at(index).toMap().value(QStringLiteral("clickUrl")).toString());
}

QRectF HotJobsViewController::bubbleFrame(int index, qreal w, qreal h)
{
    const qreal top = 0.1 * h;
    const qreal centreLeft = (w - kBubbleWidth) / 2;
    // The side columns sit 140 left and 50 right of centre, which with 90-wide bubbles is
    // symmetric. For w = 375, the lefts are 47.5, 142.5 and 237.5.
    const qreal left = w / 2 - 140;
    const qreal right = w / 2 + 50;
    switch (index) {
    case 0: return QRectF(centreLeft, top, kBubbleWidth, kBubbleHeight);
    case 1: return QRectF(left, top + 40, kBubbleWidth, kBubbleHeight);
    case 2: return QRectF(right, top + 40, kBubbleWidth, kBubbleHeight);
    case 3: return QRectF(centreLeft, top + 80, kBubbleWidth, kBubbleHeight);
    case 4: return QRectF(left, top + 120, kBubbleWidth, kBubbleHeight);
    case 5: return QRectF(right, top + 120, kBubbleWidth, kBubbleHeight);
    default: return QRectF();
    }
}

QRectF HotJobsViewController::changeButtonFrame(qreal w, qreal h)
{
    // 310 clears the lowest bubbles, which end at 0.1 H + 260, with a 50 gap.
    return QRectF((w - 100) / 2, 0.1 * h + 310, 100, 35);
}

} // namespace kelo
