/*
 * Sorts keys into bound and released ones once, at construction, and answers lookups from those,
 * with letters and digits as the fallback. Lookups go through the same KeyName identity as the
 * stored keys.
 */
#include "platform/keys/KeyBindings.h"

namespace platform {

namespace {

xkb_keysym_t identity(xkb_keysym_t symbol)
{
    const auto key = KeyName::of(symbol);
    return key ? key->symbol() : XKB_KEY_NoSymbol;
}

} // namespace

KeyBindings::KeyBindings()
    : KeyBindings(KeyTable())
{
}

KeyBindings::KeyBindings(const KeyTable& keys)
{
    // A key listed under two actions keeps the code of the later one.
    for (const KeyActionInfo& info : KeyActions)
        for (KeyName key : keys[info.action])
            m_bound[key.symbol()] = info.code;
    // Needs m_bound complete: a default key now bound to another action must not count as
    // released.
    for (const KeyList& defaults : defaultKeyLists())
        for (KeyName key : defaults)
            if (!m_bound.contains(key.symbol()))
                m_released.insert(key.symbol());
}

bool KeyBindings::decides(xkb_keysym_t symbol) const
{
    const xkb_keysym_t key = identity(symbol);
    return m_bound.contains(key) || m_released.contains(key);
}

std::optional<std::uint16_t> KeyBindings::virtualKey(xkb_keysym_t symbol) const
{
    const xkb_keysym_t key = identity(symbol);
    if (auto bound = m_bound.find(key); bound != m_bound.end())
        return bound->second;
    // Comes before the letter fallback, so an unbound default p yields nothing instead of its
    // letter code.
    if (m_released.contains(key))
        return std::nullopt;
    if (key >= XKB_KEY_a && key <= XKB_KEY_z)
        return static_cast<std::uint16_t>(key - XKB_KEY_a + 'A');
    if (key >= XKB_KEY_0 && key <= XKB_KEY_9)
        return static_cast<std::uint16_t>(key - XKB_KEY_0 + '0');
    return std::nullopt;
}

} // namespace platform
