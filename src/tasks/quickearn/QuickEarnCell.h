#pragma once
// The row of the task list (80 high), laid out by QuickEarnCell.qml from what this works out once
// per row: the logo, the name with the hot mark, the completed count, the reward and, for a task
// that ends, its end time. A task without end time is the form "QuickEarnCell", one with it
// "QuickEarnEndCell" (its count line sits higher to make room for the end time).
#include "records/ZRQuickEarnListResponse.h"
#include "text/ProjectUtilText.h"

#include <QString>

namespace kelo {

struct QuickEarnCellData {
    Q_GADGET
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString identifier MEMBER identifier)
    Q_PROPERTY(QString logoUrl MEMBER logoUrl)
    Q_PROPERTY(QString nameText MEMBER nameText)
    Q_PROPERTY(QString doCountText MEMBER doCountText)
    Q_PROPERTY(QString salaryText MEMBER salaryText)
    Q_PROPERTY(QString endTimeText MEMBER endTimeText)
    Q_PROPERTY(qreal doCountTop MEMBER doCountTop)
public:
    int type = 0;           // 0 without end time, 1 with it
    QString identifier;
    QString logoUrl;
    QString nameText;       // rich text: the name and, for a hot task, "kzrw_hot"
    QString doCountText;    // rich text: "kzrw_rs" and " 已完成N"
    QString salaryText;     // rich text: "%.2f" in the accent colour, then "元"
    QString endTimeText;    // rich text: "kzrw_time" and "MM月dd日 HH:mm结束"; "" for type 0
    qreal doCountTop = 45;  // 15 below the name in type 0, 5 below in type 1
    bool operator==(const QuickEarnCellData &) const = default;
};

class QuickEarnCell {
public:
    static constexpr qreal kRowHeight = 80;

    // 0 for a task without end (offTime below 1), else 1.
    static int typeOf(const ZRQuickEarnListInfo &task) { return task.offTime < 1 ? 0 : 1; }
    static QString identifierOf(int type) { return type == 0 ? QStringLiteral("QuickEarnCell") : QStringLiteral("QuickEarnEndCell"); }
    static QuickEarnCellData fill(const ZRQuickEarnListInfo &task);

    // An icon and a text in 13 grey: the image at 12 x 12, then " " and the text.
    static ProjectUtil::StyledText getQuickEeanAttStrWithString(const QString &text, const QString &imageName);
    // "%.2f" of the amount in 18 accent, then "元" in 10 grey (money on every task screen).
    static ProjectUtil::StyledText moneyText(double amount);
};

} // namespace kelo
