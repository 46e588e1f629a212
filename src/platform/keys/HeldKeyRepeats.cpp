/*
 * Remembers which keycodes are down and what the window last made of each, so a press without a
 * release in between counts as a repeat and can be answered from memory.
 */
#include "platform/keys/HeldKeyRepeats.h"

namespace platform {

std::optional<HeldKeyRepeats::KeyDown> HeldKeyRepeats::serverPress(std::uint32_t keycode, std::uint32_t state, bool mayGoStraight)
{
    const bool repeat = !m_down.insert(keycode).second;
    if (!repeat || !mayGoStraight)
        return std::nullopt;
    auto learned = m_learned.find(keycode);
    if (learned == m_learned.end() || learned->second.state != state)
        return std::nullopt;
    return learned->second.made;
}

void HeldKeyRepeats::serverRelease(std::uint32_t keycode) { m_down.erase(keycode); }

void HeldKeyRepeats::focusChanged() { m_down.clear(); }

void HeldKeyRepeats::keymapChanged() { m_learned.clear(); }

void HeldKeyRepeats::learn(std::uint32_t keycode, std::uint32_t state, std::optional<KeyDown> made)
{
    // A press that made no key-down also removes the older answer, so repeats stop replaying it.
    if (made)
        m_learned[keycode] = { state, *made };
    else
        m_learned.erase(keycode);
}

} // namespace platform
