/*
 * Maps a pad control and a scene to a held key, a tapped key, a click or nothing. It keeps no
 * state, so the caller must remember the action chosen at the press. The table in inPlay serves
 * both play and stopped scenes, and actionFor decides where the confirming buttons depart from it.
 */
#include "platform/gamepad/PadAction.h"

#include "platform/component/Keys.h"

namespace platform {

namespace {

PadAction inPlay(PadControl control)
{
    switch (control) {
    case PadControl::DpadLeft:
    case PadControl::StickLeft:
        return PadKey { KeyLeft };
    case PadControl::DpadUp:
    case PadControl::StickUp:
        return PadKey { KeyUp };
    case PadControl::DpadRight:
    case PadControl::StickRight:
        return PadKey { KeyRight };
    case PadControl::DpadDown:
    case PadControl::StickDown:
        return PadKey { KeyDown };
    case PadControl::A:
    case PadControl::RightTrigger:
        return PadKey { KeySpace };
    case PadControl::B:
    case PadControl::LeftTrigger:
        return PadKey { KeyAlt };
    case PadControl::Start:
        return PadTap { KeyP };
    case PadControl::Back:
        return PadTap { KeyEscape };
    }
    return {};
}

} // namespace

PadAction actionFor(PadControl control, PadScene scene)
{
    const bool confirms = control == PadControl::A || control == PadControl::Start;
    switch (scene) {
    case PadScene::None:
        return {};
    case PadScene::Menu:
        // Other controls do nothing in a menu, Back included.
        return confirms ? PadAction { PadClick {} } : PadAction {};
    case PadScene::Stopped:
        // This comes before inPlay, which would turn A into a held Space and Start into a tap of
        // P. Back still taps Escape here.
        if (confirms)
            return PadTap { KeyEnter };
        return inPlay(control);
    case PadScene::Play:
        return inPlay(control);
    }
    return {};
}

} // namespace platform
