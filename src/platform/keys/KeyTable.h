#pragma once

#include "platform/keys/KeyActions.h"
#include "platform/keys/KeyList.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// The keys of every action, in the order of KeyAction, as a player may be
// choosing them: two actions may share a key.
using KeyLists = std::array<KeyList, KeyActions.size()>;

// Every action on its default keys.
KeyLists defaultKeyLists();

// A key that two actions share.
struct KeyClash {
    KeyName key;
    KeyAction first;
    KeyAction second;
};

// Every key two actions share, each pair of actions once, in their order.
std::vector<KeyClash> clashesIn(const KeyLists& lists);

// The keys of every action, no key bound to two actions.
class KeyTable {
public:
    // The actions' own choices, where they made one.
    using Choices = std::array<std::optional<KeyList>, KeyActions.size()>;

    // A choice that went: `action` is back on its default keys, as `key` is
    // also `keeper`'s.
    struct Undone {
        KeyAction action;
        KeyName key;
        KeyAction keeper;
    };

    // Every action on its default keys.
    KeyTable();

    // The defaults with the actions' choices. Of two actions that share a
    // key, the one the player chose goes back to its defaults (the later,
    // where both were chosen), told to `undone`. That default may meet
    // another choice, so this repeats; the defaults share no key, so it ends.
    static KeyTable settle(const Choices& chosen, const std::function<void(const Undone&)>& undone);

    const KeyList& operator[](KeyAction action) const { return m_lists[static_cast<std::size_t>(action)]; }
    const KeyLists& lists() const { return m_lists; }

    friend bool operator==(const KeyTable&, const KeyTable&) = default;

private:
    explicit KeyTable(const KeyLists& lists)
        : m_lists(lists)
    {
    }

    KeyLists m_lists;
};

} // namespace platform
