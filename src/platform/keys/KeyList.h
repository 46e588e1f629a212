#pragma once

#include "platform/keys/KeyName.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The keys of one action, each once, in the order they were named.
class KeyList {
public:
    KeyList() = default;
    KeyList(std::initializer_list<KeyName> keys);

    // The keys of a value such as "Up KP_Up" or "Up, KP_Up": names split at
    // commas, spaces and tabs.
    struct Parsed;
    static Parsed parse(std::string_view text);

    // The names as the settings file keeps them: "Up KP_Up".
    std::string text() const;
    // The keys as people know them: "Up arrow, Keypad Up".
    std::string labels() const;

    void add(KeyName key);
    bool contains(KeyName key) const;
    bool empty() const { return m_keys.empty(); }
    auto begin() const { return m_keys.begin(); }
    auto end() const { return m_keys.end(); }

    // The first of these keys that `other` has too.
    std::optional<KeyName> sharedWith(const KeyList& other) const;

    friend bool operator==(const KeyList&, const KeyList&) = default;

private:
    std::vector<KeyName> m_keys;
};

struct KeyList::Parsed {
    KeyList keys;
    // The first name that is no key, or empty.
    std::string unknown;
};

} // namespace platform
