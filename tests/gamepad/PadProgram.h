#pragma once

#include "PlayStates.h"
#include "VirtualPad.h"

#include "platform/gamepad/Gamepads.h"

#include <memory>

// The game program with the gamepad service acting on the form shown last,
// as the player's window with the keyboard, and a pad plugged in from the start.
class PadProgram : public PlayStates {
protected:
    explicit PadProgram(platform::GamepadOptions options = {}, const platform::HotplugSources& hotplug = {});

    // A control pressed or released, and the service taking it in at once.
    void hold(SDL_GameControllerButton button);
    void letGo(SDL_GameControllerButton button);
    void tap(SDL_GameControllerButton button);
    void tilt(SDL_GameControllerAxis axis, int position);
    void pull(SDL_GameControllerAxis trigger, bool pulled) { tilt(trigger, pulled ? 32767 : -32768); }

    struct RealPadsIgnored {
        RealPadsIgnored() { VirtualPad::ignoreRealPads(); }
    } realPadsIgnored;
    platform::Gamepads gamepads;
    std::unique_ptr<VirtualPad> pad;
};
