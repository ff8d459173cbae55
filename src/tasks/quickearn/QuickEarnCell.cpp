/*
 * Builds the task list's row data once per task. The type comes from the end time; the name,
 * count, reward and end time are made as StyledText rich text; and the count line's top offset is
 * set for each of the two layouts. The icon-and-text helper serves both the count and the end
 * time.
 */
#include "QuickEarnCell.h"

#include "store/ProjectUtilStore.h"

namespace kelo {

using ProjectUtil::StyledText;

namespace {
const QColor kGrey(133, 133, 133);
const QColor kAccent(254, 121, 30);
} // namespace

StyledText QuickEarnCell::getQuickEeanAttStrWithString(const QString &text, const QString &imageName)
{
    StyledText styled;
    styled.appendImage(imageName, 12, 12);
    styled.append(QStringLiteral(" ") + text, 13, kGrey);
    return styled;
}

StyledText QuickEarnCell::moneyText(double amount)
{
    StyledText styled;
    styled.append(QString::asprintf("%.2f", amount), 18, kAccent);
    styled.append(QStringLiteral("元"), 10, kGrey);
    return styled;
}

QuickEarnCellData QuickEarnCell::fill(const ZRQuickEarnListInfo &task)
{
    QuickEarnCellData row;
    row.type = typeOf(task);
    row.identifier = identifierOf(row.type);
    row.logoUrl = ProjectUtil::getWholeImageUrlWithResponseUrl(task.logo);

    StyledText name;
    name.append(task.name + QStringLiteral(" "), 15, QColor(0, 0, 0));
    // The hot mark appears only when isHot is exactly 1; any other value shows none.
    if (task.isHot == 1)
        name.appendImage(QStringLiteral("kzrw_hot"), 25, 10);
    row.nameText = name.richText();

    // The text already begins with a space and the helper adds one more, so two spaces separate
    // the icon from "已完成".
    row.doCountText = getQuickEeanAttStrWithString(QStringLiteral(" 已完成%1").arg(task.total),
                                                   QStringLiteral("kzrw_rs")).richText();
    row.salaryText = moneyText(task.postMoney).richText();
    if (row.type == 1) {
        const QString end = ProjectUtil::changeToDateWithSp(task.offTime, QStringLiteral("MM月dd日 HH:mm"));
        row.endTimeText = getQuickEeanAttStrWithString(end + QStringLiteral("结束"), QStringLiteral("kzrw_time")).richText();
        // 15 + 15 + 5 = 35 against 45 for type 0, so the count line sits 10 higher to leave room
        // for the end time.
        row.doCountTop = 15 + 15 + 5;
    } else {
        row.doCountTop = 15 + 15 + 15;
    }
    return row;
}

} // namespace kelo
