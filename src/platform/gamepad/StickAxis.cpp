#include "platform/gamepad/StickAxis.h"

namespace platform {

StickAxis::Side StickAxis::move(int position)
{
    // Leaving a side takes a bigger way back than reaching it took.
    const int toPositive = m_side == Positive ? CentredWithin : PointsBeyond;
    const int toNegative = m_side == Negative ? CentredWithin : PointsBeyond;
    if (position > toPositive)
        m_side = Positive;
    else if (position < -toNegative)
        m_side = Negative;
    else
        m_side = Centre;
    return m_side;
}

} // namespace platform
