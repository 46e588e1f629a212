/*
 * Keeps one entry per held control, with the form and action it had at its press, and derives key
 * events from what the other entries still hold. Both release paths erase an entry before letGo()
 * searches the list, so it finds only other holds. Entries keep bare form pointers, so a form has
 * to outlive its entries or forget() has to run first.
 */
#include "platform/gamepad/PadKeys.h"

#include "platform/component/Controls.h"
#include "platform/component/Form.h"
#include "platform/component/Keys.h"

#include <algorithm>

namespace platform {

namespace {

bool isArrow(std::uint16_t key) { return key >= KeyLeft && key <= KeyDown; }

} // namespace

void PadKeys::press(PadId pad, PadControl control, Form* form)
{
    if (!form)
        return;
    // A second entry for the same control would outlast its one release and leave the key held.
    const bool alreadyHeld = std::any_of(m_held.begin(), m_held.end(),
        [&](const Held& h) { return h.pad == pad && h.control == control; });
    if (alreadyHeld)
        return;
    const PadAction action = actionFor(control, form->padScene());
    if (std::holds_alternative<std::monostate>(action))
        return;
    const auto* key = std::get_if<PadKey>(&action);
    // Asked before the new entry is added, which would otherwise match itself and suppress the
    // key-down.
    const bool keyWasDown = key && keyHeld(form, action);
    m_held.push_back({ pad, control, form, action });
    if (key && !keyWasDown)
        form->keyDown(key->key, 0);
}

void PadKeys::release(PadId pad, PadControl control)
{
    auto found = std::find_if(m_held.begin(), m_held.end(),
        [&](const Held& h) { return h.pad == pad && h.control == control; });
    if (found == m_held.end())
        return;
    const Held held = *found;
    m_held.erase(found);
    letGo(held);
}

void PadKeys::releaseAll(PadId pad)
{
    // The search starts afresh each round, because letGo() calls into forms, whose handlers may
    // change m_held and invalidate an iterator.
    while (true) {
        auto found = std::find_if(m_held.begin(), m_held.end(), [&](const Held& h) { return h.pad == pad; });
        if (found == m_held.end())
            return;
        const Held held = *found;
        m_held.erase(found);
        // Only holds end; what would act on the release never does.
        if (std::holds_alternative<PadKey>(held.action))
            letGo(held);
    }
}

void PadKeys::letGo(Held held)
{
    if (std::holds_alternative<PadClick>(held.action)) {
        if (held.form->visible() && held.form->padConfirm)
            held.form->padConfirm->click();
        return;
    }
    // Applies to taps too: of two controls with the same tap, only the last one released sends it.
    if (keyHeld(held.form, held.action))
        return;
    if (const auto* tap = std::get_if<PadTap>(&held.action)) {
        if (held.form->visible()) {
            held.form->keyDown(tap->key, 0);
            held.form->keyUp(tap->key, 0);
        }
        return;
    }
    const std::uint16_t key = std::get<PadKey>(held.action).key;
    held.form->keyUp(key, 0);
    if (!isArrow(key))
        return;
    // Gathered before any key-down, since a handler may change m_held. If Left comes up while two
    // controls hold Up, the form gets one Up key-down.
    std::vector<std::uint16_t> again;
    for (const Held& h : m_held) {
        const auto* other = std::get_if<PadKey>(&h.action);
        if (h.form == held.form && other && isArrow(other->key)
            && std::find(again.begin(), again.end(), other->key) == again.end())
            again.push_back(other->key);
    }
    for (std::uint16_t arrow : again)
        held.form->keyDown(arrow, 0);
}

bool PadKeys::keyHeld(const Form* form, const PadAction& action) const
{
    return std::any_of(m_held.begin(), m_held.end(), [&](const Held& h) { return h.form == form && h.action == action; });
}

} // namespace platform
