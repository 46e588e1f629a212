#pragma once

#include "platform/component/Keys.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace platform {

// Which of a held key's auto-repeat presses may go straight from the X
// server's event stream to the window, past Qt's key path, and as what. A
// repeat costs Qt a key event, a shortcut lookup and a user-time write that
// the server echoes back as one more event; the game only needs another key-down.
//
// A repeat goes as the key-down the window made of the last press of the same
// key with the same modifier state, so it arrives exactly as through Qt.
// Only for servers with detectable auto-repeat, where a repeat is a press of
// a key that is already down. Whether a repeat going straight keeps the keys
// in their order is for KeyEventOrder to say.
class HeldKeyRepeats {
public:
    struct KeyDown {
        std::uint16_t key;
        ShiftState shift;
        bool operator==(const KeyDown&) const = default;
    };

    // A press from the server. The key-down to deliver straight when the press
    // is a repeat that may go so; nothing when it goes through Qt.
    std::optional<KeyDown> serverPress(std::uint32_t keycode, std::uint32_t state, bool mayGoStraight);
    void serverRelease(std::uint32_t keycode);
    // The keyboard focus moved: keys held now may come up elsewhere.
    void focusChanged();
    // Another keymap: a key may mean something else now.
    void keymapChanged();

    // A press reached the window through Qt, which made `made` of it.
    void learn(std::uint32_t keycode, std::uint32_t state, std::optional<KeyDown> made);

private:
    struct Learned {
        std::uint32_t state;
        KeyDown made;
    };

    std::unordered_set<std::uint32_t> m_down;
    std::unordered_map<std::uint32_t, Learned> m_learned;
};

} // namespace platform
