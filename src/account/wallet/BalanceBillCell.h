#pragma once
// The wallet's row, as one form for both lists: the time ("yyyy-MM-dd HH:mm:ss"), the info (an income's
// userName, or a withdrawal's status text: 0 "待审核", 1 "结算中", 2 "成功", 3 "失败", else "") and the
// amount ("+%.2f" for income, "-%.2f" for withdrawals). BalanceBillCell.qml draws it, 65 points high.
#include <QVariant>
#include <QVariantMap>

namespace kelo::BalanceBillCell {

inline constexpr int kRowHeight = 65;

// {timeText, infoText, countText} of a ZRIncomeInfo or ZRExpenseInfo; an empty map for anything else.
QVariantMap rowForm(const QVariant &record);

} // namespace kelo::BalanceBillCell
