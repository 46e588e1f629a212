#include "platform/qt/KeyMapping.h"

#include <Qt>

namespace platform {

namespace {

// The symbol of a key the game has always known, by Qt's name for it.
std::optional<xkb_keysym_t> symbolFor(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
        return XKB_KEY_Return;
    case Qt::Key_Enter: // the keypad's
        return XKB_KEY_KP_Enter;
    case Qt::Key_Alt:
        return XKB_KEY_Alt_L;
    case Qt::Key_AltGr:
        return XKB_KEY_ISO_Level3_Shift;
    case Qt::Key_Meta: // Alt with Shift held
        return XKB_KEY_Meta_L;
    case Qt::Key_Escape:
        return XKB_KEY_Escape;
    case Qt::Key_Space:
        return XKB_KEY_space;
    case Qt::Key_Left:
        return XKB_KEY_Left;
    case Qt::Key_Up:
        return XKB_KEY_Up;
    case Qt::Key_Right:
        return XKB_KEY_Right;
    case Qt::Key_Down:
        return XKB_KEY_Down;
    default:
        break;
    }
    // Qt's letter and digit keys carry their upper-case ASCII codes.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<xkb_keysym_t>(qtKey - Qt::Key_A + XKB_KEY_a);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<xkb_keysym_t>(qtKey - Qt::Key_0 + XKB_KEY_0);
    return std::nullopt;
}

} // namespace

std::optional<std::uint16_t> virtualKeyFor(int qtKey, std::uint32_t symbol, const KeyBindings& bindings)
{
    if (symbol != 0 && bindings.decides(symbol))
        return bindings.virtualKey(symbol);
    const auto known = symbolFor(qtKey);
    return known ? bindings.virtualKey(*known) : std::nullopt;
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
