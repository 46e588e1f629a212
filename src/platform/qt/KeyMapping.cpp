#include "platform/qt/KeyMapping.h"

#include <Qt>

namespace platform {

std::optional<std::uint16_t> virtualKeyFor(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: // the keypad's
        return KeyEnter;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta: // Alt with Shift held
        return KeyAlt;
    case Qt::Key_Escape:
        return KeyEscape;
    case Qt::Key_Space:
        return KeySpace;
    case Qt::Key_Left:
        return KeyLeft;
    case Qt::Key_Up:
        return KeyUp;
    case Qt::Key_Right:
        return KeyRight;
    case Qt::Key_Down:
        return KeyDown;
    default:
        break;
    }
    // Qt's letter and digit keys carry their upper-case ASCII codes already.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<std::uint16_t>(qtKey);
    return std::nullopt;
}

ShiftState shiftStateFor(unsigned qtModifiers)
{
    ShiftState state = 0;
    if (qtModifiers & Qt::ShiftModifier)
        state |= ShiftDown;
    if (qtModifiers & Qt::AltModifier)
        state |= AltDown;
    if (qtModifiers & Qt::ControlModifier)
        state |= CtrlDown;
    return state;
}

} // namespace platform
