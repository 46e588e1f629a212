#pragma once

#include "platform/component/Keys.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace platform {

// Which of a held key's auto-repeat presses may go straight from the X
// server's event stream to the window, past Qt's key path. A repeat costs
// Qt a key event, a shortcut lookup and a user-time write that the server
// echoes back as one more event; the game only needs another key-down.
//
// Keys reach the window in the server's order: a repeat goes straight only
// while no key event passed on to Qt is still on its way to the window.
// It goes as the key-down the window made of the last press of the same key
// with the same modifier state, so it arrives exactly as through Qt.
//
// Two streams meet here, as in ReleaseFilter: the server's events in their
// order, and the key events that reach the window through Qt later.
// Only for servers with detectable auto-repeat, where a repeat is a press of
// a key that is already down.
class HeldKeyRepeats {
public:
    struct KeyDown {
        std::uint16_t key;
        ShiftState shift;
        bool operator==(const KeyDown&) const = default;
    };

    // A press from the server. The key-down to deliver now when the press is
    // a repeat that may go straight; nothing when it goes through Qt.
    std::optional<KeyDown> serverPress(std::uint32_t keycode, std::uint32_t state, std::uint32_t time, bool windowTakesIt);
    // A release from the server: it goes through Qt.
    void serverRelease(std::uint32_t keycode, std::uint32_t time);
    // The keyboard focus moved: keys held now may come up elsewhere.
    void focusChanged();
    // Another keymap: a key may mean something else now.
    void keymapChanged();

    // A key event reaching the window through Qt: it, and whatever was passed
    // on before it, has arrived. A press brings what the window made of it.
    void pressArrived(std::uint32_t keycode, std::uint32_t state, std::uint32_t time, std::optional<KeyDown> made);
    void releaseArrived(std::uint32_t keycode, std::uint32_t time);

private:
    struct OnItsWay {
        bool press;
        std::uint32_t keycode;
        std::uint32_t time;
        bool operator==(const OnItsWay&) const = default;
    };
    struct Learned {
        std::uint32_t state;
        KeyDown made;
    };

    void passOn(const OnItsWay& event);
    void arrived(const OnItsWay& event);

    std::unordered_set<std::uint32_t> m_down;
    std::unordered_map<std::uint32_t, Learned> m_learned;
    // Key events passed on to Qt that the window has not seen yet, oldest
    // first. One the window never gets (Qt gave it to a box) is dropped
    // once a later one arrives.
    std::deque<OnItsWay> m_onItsWay;
};

} // namespace platform
