/*
 * Checks how a Qt key and the symbol it wrote become one of the game's virtual keys. Each case is
 * asked twice, with the standard bindings and with Torpedo moved to left Ctrl and Pause to the
 * Pause key. The answer is the virtual key of the bound action, not of the key pressed, so left
 * Ctrl gives KeyAlt once Torpedo is on it.
 */
#include "platform/component/Keys.h"
#include "platform/qt/KeyMapping.h"

#include <gtest/gtest.h>

#include <Qt>

#include <map>
#include <optional>
#include <string>

namespace platform {
namespace {

// Expected where the key press must give no virtual key.
constexpr std::optional<std::uint16_t> none = std::nullopt;

// A key event as a window system without an X keymap reports it: Qt's name
// for the key and the symbol it wrote (0 where none is told).
struct QtKeyCase {
    const char* name;
    int qtKey;
    std::uint32_t symbol;
    std::optional<std::uint16_t> standard;
    std::optional<std::uint16_t> withTorpedoOnCtrlAndPauseOnPause;
};

void PrintTo(const QtKeyCase& c, std::ostream* out) { *out << c.name; }

class QtKeys : public testing::TestWithParam<QtKeyCase> { };

TEST_P(QtKeys, GoByTheSymbolWhereTheBindingsNameItElseByQtsName)
{
    const QtKeyCase& c = GetParam();
    KeyTable::Choices choices;
    choices[static_cast<std::size_t>(KeyAction::Torpedo)] = KeyList { *KeyName::named("Control_L") };
    choices[static_cast<std::size_t>(KeyAction::Pause)] = KeyList { *KeyName::named("Pause") };
    // Neither chosen key is in a default list, so settling has nothing to undo; if it did, the
    // second column would test other bindings than it names.
    const KeyBindings chosen(KeyTable::settle(choices, [](const KeyTable::Undone&) { FAIL(); }));
    EXPECT_EQ(virtualKeyFor(c.qtKey, c.symbol, KeyBindings()), c.standard);
    EXPECT_EQ(virtualKeyFor(c.qtKey, c.symbol, chosen), c.withTorpedoOnCtrlAndPauseOnPause);
}

// With Torpedo on Control_L, right Ctrl still gives nothing, because its symbol tells the sides
// apart though Qt's name is the same. P gives nothing once Pause has left it, while the unbound Q
// and 7 pass through as themselves.
INSTANTIATE_TEST_SUITE_P(, QtKeys,
    testing::Values(QtKeyCase { "Enter", Qt::Key_Return, XKB_KEY_Return, KeyEnter, KeyEnter },
        QtKeyCase { "KeypadEnterWithNoSymbol", Qt::Key_Enter, 0, KeyEnter, KeyEnter },
        QtKeyCase { "LeftAlt", Qt::Key_Alt, XKB_KEY_Alt_L, KeyAlt, none },
        QtKeyCase { "AltWithShiftWithNoSymbol", Qt::Key_Meta, 0, KeyAlt, none },
        QtKeyCase { "LeftCtrl", Qt::Key_Control, XKB_KEY_Control_L, none, KeyAlt },
        QtKeyCase { "RightCtrl", Qt::Key_Control, XKB_KEY_Control_R, none, none },
        QtKeyCase { "PWithShift", Qt::Key_P, XKB_KEY_P, KeyP, none },
        QtKeyCase { "PWithNoSymbol", Qt::Key_P, 0, KeyP, none },
        QtKeyCase { "PauseKey", Qt::Key_Pause, XKB_KEY_Pause, none, KeyP },
        QtKeyCase { "AnotherLetter", Qt::Key_Q, XKB_KEY_q, 'Q', 'Q' },
        QtKeyCase { "Digit", Qt::Key_7, XKB_KEY_7, '7', '7' },
        QtKeyCase { "Arrow", Qt::Key_Down, XKB_KEY_Down, KeyDown, KeyDown },
        QtKeyCase { "Tab", Qt::Key_Tab, XKB_KEY_Tab, none, none }),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace platform
