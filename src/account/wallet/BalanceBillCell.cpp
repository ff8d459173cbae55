/*
 * Turns one paging record into a row form by checking its exact metatype. The creation time is
 * formatted through ProjectUtil and the amount with two decimals and a sign. The info is the user
 * name for income or a status text for withdrawals.
 */
#include "BalanceBillCell.h"

#include "records/ZRExpenseResponse.h"
#include "records/ZRIncomeResponse.h"
#include "text/ProjectUtilText.h"

namespace kelo::BalanceBillCell {

QVariantMap rowForm(const QVariant &record)
{
    // An exact metatype match: a record stored under any other type falls through to the empty
    // map.
    if (record.metaType() == QMetaType::fromType<ZRIncomeInfo>()) {
        const auto income = record.value<ZRIncomeInfo>();
        return {{QStringLiteral("timeText"), ProjectUtil::changeStandardDateStrWithSp(income.creatTime)},
                {QStringLiteral("infoText"), income.userName},
                {QStringLiteral("countText"), QStringLiteral("+") + QString::number(income.amount, 'f', 2)}};
    }
    if (record.metaType() == QMetaType::fromType<ZRExpenseInfo>()) {
        const auto expense = record.value<ZRExpenseInfo>();
        return {{QStringLiteral("timeText"), ProjectUtil::changeStandardDateStrWithSp(expense.creatTime)},
                {QStringLiteral("infoText"), ProjectUtil::getWithdrawStatusStrWithStatus(expense.status)},
                {QStringLiteral("countText"), QStringLiteral("-") + QString::number(expense.amount, 'f', 2)}};
    }
    return {};
}

} // namespace kelo::BalanceBillCell
