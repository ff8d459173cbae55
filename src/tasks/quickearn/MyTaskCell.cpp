/*
 * Builds one task row's display data: the logo URL, a styled name with the reward, a
 * completed-count line, and the status text and colour.
 */
#include "MyTaskCell.h"

#include "QuickEarnCell.h"
#include "records/ZRStatuses.h"
#include "store/ProjectUtilStore.h"
#include "text/ProjectUtilText.h"

namespace kelo {

QColor MyTaskCell::getStatusColorWithStatus(int status)
{
    switch (status) {
    case TaskRegiStatusInProgress:
        return QColor(0, 136, 251);
    case TaskRegiStatusPendingReview:
        return QColor(138, 36, 210);
    case TaskRegiStatusRejected:
        return QColor(255, 0, 0);
    case TaskRegiStatusAwaitingPay:
        return QColor(20, 49, 116);
    case TaskRegiStatusPaid:
        return QColor(40, 178, 8);
    case TaskRegiStatusEnded:
        return QColor(153, 153, 153);
    // Unknown statuses get the same grey as the unit text. Ended gets a lighter grey.
    default:
        return QColor(133, 133, 133);
    }
}

MyTaskCellData MyTaskCell::fill(const ZRMyTaskInfo &task)
{
    MyTaskCellData row;
    row.logoUrl = ProjectUtil::getWholeImageUrlWithResponseUrl(task.logo);

    ProjectUtil::StyledText name;
    name.append(task.name, 14, QColor(0, 0, 0));
    // The reward has two decimals after two spaces, for example 5 becomes "  5.00". It is larger
    // and orange, and followed by the small grey unit.
    name.append(QString::asprintf("  %.2f", task.postMoney), 18, QColor(254, 121, 30));
    name.append(QStringLiteral("元"), 10, QColor(133, 133, 133));
    row.nameText = name.richText();

    // The completed count is styled by QuickEarnCell's helper, with the second argument passed as
    // given.
    row.detailText = QuickEarnCell::getQuickEeanAttStrWithString(QStringLiteral("已完成%1").arg(task.total),
                                                                 QStringLiteral("kzrw_rs"))
                         .richText();
    row.statusText = ProjectUtil::getTaskRegiStatusStrWithStatus(task.status);
    row.statusColor = getStatusColorWithStatus(task.status);
    return row;
}

} // namespace kelo
