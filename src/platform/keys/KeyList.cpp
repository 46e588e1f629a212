/*
 * Turns the text of a key setting into a list of keys and the list back into text, either as X11
 * names or as labels. Keys from the constructor and from parse both pass through add, which keeps
 * the first occurrence of a key and ignores later ones.
 */
#include "platform/keys/KeyList.h"

#include <algorithm>

namespace platform {

KeyList::KeyList(std::initializer_list<KeyName> keys)
{
    for (KeyName key : keys)
        add(key);
}

KeyList::Parsed KeyList::parse(std::string_view text)
{
    Parsed parsed;
    constexpr std::string_view Separators = " \t,";
    std::size_t start = text.find_first_not_of(Separators);
    while (start != std::string_view::npos) {
        // The last name has no separator after it, so the search gives npos and min cuts it to the
        // text's end. In "Up, KP_Up" the names span 0 to 2 and 4 to 9.
        const std::size_t end = std::min(text.find_first_of(Separators, start), text.size());
        const std::string_view name = text.substr(start, end - start);
        const auto key = KeyName::named(name);
        if (!key) {
            // Parsing stops here: the keys read before the unknown name stay in the result, and
            // the names after it are not looked at.
            parsed.unknown = name;
            return parsed;
        }
        parsed.keys.add(*key);
        start = text.find_first_not_of(Separators, end);
    }
    return parsed;
}

std::string KeyList::text() const
{
    std::string text;
    for (KeyName key : m_keys)
        text += (text.empty() ? "" : " ") + key.name();
    return text;
}

std::string KeyList::labels() const
{
    std::string text;
    for (KeyName key : m_keys)
        text += (text.empty() ? "" : ", ") + key.label();
    return text;
}

void KeyList::add(KeyName key)
{
    if (!contains(key))
        m_keys.push_back(key);
}

bool KeyList::contains(KeyName key) const { return std::ranges::find(m_keys, key) != m_keys.end(); }

std::optional<KeyName> KeyList::sharedWith(const KeyList& other) const
{
    for (KeyName key : m_keys)
        if (other.contains(key))
            return key;
    return std::nullopt;
}

} // namespace platform
