#pragma once

#include "platform/gamepad/PadAction.h"

#include <cstdint>
#include <vector>

namespace platform {

class Form;

// Turns controls of any number of pads going down and up into key events and
// clicks on forms. A key goes down with the first control that holds it and
// comes up with the last one that lets it go, on the form that got its press;
// a tapped key goes down and up then. A pad that is gone ends its holds and
// taps and clicks nothing.
// Releasing one arrow stops the ship on both axes, so arrows still held go
// down again at once, as a keyboard's repeat of a held key would.
class PadKeys {
public:
    using PadId = std::int32_t;

    // The control went down on the pad while `form` had the keyboard (none: nothing happens).
    void press(PadId pad, PadControl control, Form* form);
    void release(PadId pad, PadControl control);
    // The pad is gone: its held keys come up; its taps and clicks never happen.
    void releaseAll(PadId pad);
    // Forgets every held control without a key event: the forms are going away.
    void forget() { m_held.clear(); }

private:
    struct Held {
        PadId pad;
        PadControl control;
        Form* form;
        PadAction action;
    };

    void letGo(Held held);
    // Whether another control on the form still holds the same key.
    bool keyHeld(const Form* form, const PadAction& action) const;

    std::vector<Held> m_held;
};

} // namespace platform
