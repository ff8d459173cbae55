#pragma once
// The measuring of the job head row (JobDetailInfoCell.qml): the salary label is sized to its
// text, and the name takes the room left of it. QML reads the rule as DetailCellRules.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class JobDetailInfoCell : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DetailCellRules)
    QML_SINGLETON
public:
    static constexpr qreal kSalaryRightInset = 15;
    static constexpr qreal kNameGap = 15;

    struct Constraints {
        qreal salaryWidthConstraint = 0;
        qreal jobInfoWidthConstraint = 0;
    };
    // needUpdateConstraints: the salary label's fitted width, and the name's width (the cell's
    // width less the salary and 15, never below 0).
    static Constraints needUpdateConstraints(qreal cellWidth, qreal salaryFittedWidth);

    Q_INVOKABLE static qreal jobInfoWidth(qreal cellWidth, qreal salaryFittedWidth)
    {
        return needUpdateConstraints(cellWidth, salaryFittedWidth).jobInfoWidthConstraint;
    }
};

} // namespace kelo
