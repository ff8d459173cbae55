/*
 * Splits a head row's width: the salary keeps its fitted width, and the name gets what remains
 * after the gap, never below zero.
 */
#include "JobDetailInfoCell.h"

#include <QtGlobal>

namespace kelo {

JobDetailInfoCell::Constraints JobDetailInfoCell::needUpdateConstraints(qreal cellWidth, qreal salaryFittedWidth)
{
    Constraints c;
    c.salaryWidthConstraint = qMax<qreal>(0, salaryFittedWidth);
    c.jobInfoWidthConstraint = qMax<qreal>(0, cellWidth - c.salaryWidthConstraint - kNameGap);
    return c;
}

} // namespace kelo
