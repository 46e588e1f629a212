/*
 * Builds the table of keys per action from the defaults and the player's choices, undoing choices
 * until clashesIn finds no shared key.
 */
#include "platform/keys/KeyTable.h"

namespace platform {

KeyLists defaultKeyLists()
{
    KeyLists lists;
    for (const KeyActionInfo& info : KeyActions)
        lists[static_cast<std::size_t>(info.action)] = KeyList::parse(info.defaults).keys;
    return lists;
}

// Pairs are ordered by first action, then second. A key held by actions 0, 1 and 2 is reported
// three times: for 0 and 1, 0 and 2, and 1 and 2.
std::vector<KeyClash> clashesIn(const KeyLists& lists)
{
    std::vector<KeyClash> found;
    for (std::size_t first = 0; first < lists.size(); ++first)
        for (std::size_t second = first + 1; second < lists.size(); ++second)
            for (KeyName key : lists[first])
                if (lists[second].contains(key))
                    found.push_back({ key, static_cast<KeyAction>(first), static_cast<KeyAction>(second) });
    return found;
}

KeyTable::KeyTable()
    : m_lists(defaultKeyLists())
{
}

KeyTable KeyTable::settle(const Choices& chosen, const std::function<void(const Undone&)>& undone)
{
    const KeyLists defaults = defaultKeyLists();
    KeyLists lists = defaults;
    // Marks the lists that are still a player's choice; a list back on its defaults is unmarked.
    std::array<bool, KeyActions.size()> own {};
    for (std::size_t at = 0; at < chosen.size(); ++at) {
        if (chosen[at]) {
            lists[at] = *chosen[at];
            own[at] = true;
        }
    }
    // Clashes are searched afresh after each undo, because the restored defaults can collide with
    // another choice. Each pass unmarks one choice, which bounds the loop as long as the defaults
    // share no key.
    for (auto clashes = clashesIn(lists); !clashes.empty(); clashes = clashesIn(lists)) {
        const KeyClash& clash = clashes.front();
        // If the second action is on its defaults, the first must be the chosen one, since two
        // default lists do not clash.
        const bool secondGoes = own[static_cast<std::size_t>(clash.second)];
        const KeyAction goes = secondGoes ? clash.second : clash.first;
        const KeyAction keeper = secondGoes ? clash.first : clash.second;
        undone({ goes, clash.key, keeper });
        lists[static_cast<std::size_t>(goes)] = defaults[static_cast<std::size_t>(goes)];
        own[static_cast<std::size_t>(goes)] = false;
    }
    return KeyTable(lists);
}

} // namespace platform
