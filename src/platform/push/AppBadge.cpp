#include "AppBadge.h"

namespace kelo {

void AppBadge::setNumber(int number)
{
    m_history.append(number);
    if (number == m_number)
        return;
    m_number = number;
    emit numberChanged(number);
}

} // namespace kelo
